/*
 * Enters each class of character into both input boxes of one shared window, by typing and by
 * pasting, and checks what the box keeps and what the table then shows. The rows come from
 * testing::characterClasses and say which ways of entry apply. For each pass the box is emptied or
 * preloaded, the entry is made and the held text is checked; then the products button is clicked
 * and the result compared with testing::tableFor.
 */
#include "characterclasses.h"
#include "expectedtable.h"
#include "inputlineedit.h"
#include "qttext.h"
#include "typing.h"
#include "vindrel.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTextBoundaryFinder>

#include <memory>

using namespace vindrel;

namespace {

// The finder starts at 0 and returns -1 past the last boundary, so an empty text counts 0 and a
// letter with a combining accent counts 1.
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
    // A high half followed by a low half is stepped over as one pair; a half alone, such as a high
    // one cut off at the end, is broken.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

QString tableFor(const QString& a, const QString& b)
{
    return qs(testing::tableFor(toText(a), toText(b)));
}

} // namespace

// Every class of character a Bulgarian user's keyboard and clipboard can bring, typed and
// pasted into both inputs of one window, as a child would, which the clear button resets
// before each row.
class TestInputs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void characters_data();
    void characters();

private:
    std::unique_ptr<Vindrel> form_;
};

void TestInputs::initTestCase()
{
    form_ = std::make_unique<Vindrel>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void TestInputs::init()
{
    QTest::mouseClick(form_->widget(clearButton), Qt::LeftButton);
    QVERIFY(form_->controls().element(inputA).text().empty());
    QVERIFY(form_->controls().element(inputB).text().empty());
}

void TestInputs::characters_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("lines"); // of the table with this in A and 3 in B
    QTest::addColumn<bool>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("over"); // what the box holds, all selected

    for (const testing::CharacterClass& row : testing::characterClasses)
        QTest::newRow(row.name) << qs(row.entered) << qs(row.kept) << row.lines << row.typed()
                                << row.pasted() << qs(row.over);
}

void TestInputs::characters()
{
    QFETCH(QString, entered);
    QFETCH(QString, kept);
    QFETCH(int, lines);
    QFETCH(bool, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, over);

    for (const ControlId input : {inputA, inputB}) {
        for (const bool paste : {false, true}) {
            if (paste ? !pasted : !typed)
                continue;
            const QString how = QStringLiteral("%1 into Text2(%2)")
                                    .arg(paste ? "pasted" : "typed")
                                    .arg(input.index);
            Vindrel& form = *form_;
            auto* edit = qobject_cast<QLineEdit*>(form.widget(input));
            QVERIFY(edit);
            // Typing and pasting share the box, so without this the pasted text would meet what
            // typing had left.
            edit->clear();
            if (!over.isEmpty()) {
                edit->setText(over);
                // With everything selected the entry replaces the old text; unselected, it would
                // be inserted beside it.
                edit->selectAll();
            }
            if (paste) {
                QApplication::clipboard()->setText(entered);
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                typeText(edit, entered);
            }
            const QString held = edit->text();
            QVERIFY2(graphemeCount(held) <= 1, qPrintable(how));
            QVERIFY2(!hasBrokenSurrogate(held), qPrintable(how));
            // The bytes in hexadecimal tell apart characters that look alike or show nothing: я
            // appears as d1 8f.
            QVERIFY2(held == kept, qPrintable(how + ": " + held.toUtf8().toHex(' ')));

            // The products button shows what the rules give for what the boxes hold.
            QTest::mouseClick(form.widget(productsButton), Qt::LeftButton);
            const QString a = qs(form.controls().element(inputA).text());
            const QString b = qs(form.controls().element(inputB).text());
            const QString shown = qs(form.controls().element(resultBox).text());
            QCOMPARE(shown, tableFor(a, b));
            // The row's line count is given for the entry in A, so it is not checked in the passes
            // over B.
            if (input.index == 0)
                QCOMPARE(shown.count(QStringLiteral("\r\n")), lines);
        }
    }
}

QTEST_MAIN(TestInputs)
#include "tst_inputs.moc"
