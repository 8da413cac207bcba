#include "characterclasses.h"
#include "memorycontrols.h"
#include "onecharacteredit.h"
#include "procedures.h"
#include "typing.h"
#include "vindrel.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTextBoundaryFinder>

using namespace vindrel;

namespace {

int graphemeCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

bool hasBrokenSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

// What the products button must show for two input texts, by the rules alone.
QString tableFor(const QString& a, const QString& b)
{
    MemoryControls model;
    model.Text2(0).setText(a.toStdU16String());
    model.Text2(1).setText(b.toStdU16String());
    Command1_Click(model, 0);
    return QString::fromStdU16String(model.Text1(0).text());
}

} // namespace

// Every class of character a Bulgarian user's keyboard and clipboard can bring, typed and
// pasted into both inputs.
class TestInputs : public QObject {
    Q_OBJECT

private slots:
    void characters_data();
    void characters();
};

void TestInputs::characters_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("lines"); // of the table with this in A and 3 in B

    for (const testing::CharacterClass& row : testing::characterClasses)
        QTest::newRow(row.name) << QString::fromStdU16String(std::u16string(row.entered))
                                << QString::fromStdU16String(std::u16string(row.kept)) << row.lines;
}

void TestInputs::characters()
{
    QFETCH(QString, entered);
    QFETCH(QString, kept);
    QFETCH(int, lines);

    for (const ControlId input :
         {ControlId{ControlArray::Text2, 0}, ControlId{ControlArray::Text2, 1}}) {
        for (const bool paste : {false, true}) {
            const QString how = QStringLiteral("%1 into Text2(%2)")
                                    .arg(paste ? "pasted" : "typed")
                                    .arg(input.index);
            Vindrel form;
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            auto* edit = qobject_cast<QLineEdit*>(form.widget(input));
            QVERIFY(edit);
            edit->clear();
            if (paste) {
                QApplication::clipboard()->setText(entered);
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                typeText(edit, entered);
            }
            const QString held = edit->text();
            QVERIFY2(graphemeCount(held) <= 1, qPrintable(how));
            QVERIFY2(!hasBrokenSurrogate(held), qPrintable(how));
            QVERIFY2(held == kept, qPrintable(how + ": " + held.toUtf8().toHex(' ')));

            // The products button shows what the rules give for what the boxes hold.
            QTest::mouseClick(form.widget({ControlArray::Command1, 0}), Qt::LeftButton);
            const QString a =
                qobject_cast<QLineEdit*>(form.widget({ControlArray::Text2, 0}))->text();
            const QString b =
                qobject_cast<QLineEdit*>(form.widget({ControlArray::Text2, 1}))->text();
            const QString shown = QString::fromStdU16String(form.controls().Text1(0).text());
            QCOMPARE(shown, tableFor(a, b));
            if (input.index == 0)
                QCOMPARE(shown.count(QStringLiteral("\r\n")), lines);
        }
    }
}

QTEST_MAIN(TestInputs)
#include "tst_inputs.moc"
