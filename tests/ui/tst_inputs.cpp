/*
 * Puts many kinds of characters into the two input boxes of a real window and checks what stays
 * there. Each data row gives the text entered, the text that must remain and a line count for the
 * resulting table. The test function repeats a row for both boxes, typed and pasted, with a new
 * form each time. It then clicks the button and compares the shown text with what Command1_Click
 * writes into an in-memory model that holds the same two texts.
 */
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

// Counts characters as a reader sees them, not UTF-16 units: и followed by U+0306 is two units but
// gives 1. After the last boundary toNextBoundary returns -1, so an empty text gives 0.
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
        // The extra step jumps over the low half of a whole pair, which the branch below would
        // otherwise report. A half without its partner, such as D83D at the end of the text, does
        // reach that branch.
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

// Qt Test calls this before characters() because of the _data suffix. The values of a row must
// follow the order of the columns, and the column names must match the QFETCH lines.
void TestInputs::characters_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("lines"); // of the table with this in A and 3 in B; -1: not checked

    for (int digit = 0; digit <= 9; ++digit)
        QTest::addRow("digit %d", digit)
            << QString::number(digit) << QString::number(digit) << digit;
    QTest::newRow("two digits") << "12"
                                << "1" << 1;
    QTest::newRow("Latin letter") << "q"
                                  << "q" << 0;
    QTest::newRow("Latin capital E") << "E"
                                     << "E" << 0;
    QTest::newRow("Cyrillic letter") << "ж"
                                     << "ж" << 0;
    QTest::newRow("Cyrillic capital hard sign") << "Ъ"
                                                << "Ъ" << 0;
    QTest::newRow("Cyrillic word") << "пет"
                                   << "п" << 0;
    QTest::newRow("й precomposed") << "й"
                                   << "й" << 0;
    // The box must keep the letter and its combining breve together, and must not compose them
    // into the single й of the row above.
    QTest::newRow("й decomposed") << QStringLiteral("и\u0306") << QStringLiteral("и\u0306") << 0;
    QTest::newRow("minus") << "-"
                           << "-" << 0;
    QTest::newRow("minus and digit") << "-5"
                                     << "-" << 0;
    QTest::newRow("plus") << "+"
                          << "+" << 0;
    QTest::newRow("point") << "."
                           << "." << 0;
    QTest::newRow("comma") << ","
                           << "," << 0;
    QTest::newRow("asterisk") << "*"
                              << "*" << 0;
    QTest::newRow("space") << " "
                           << " " << 0;
    // A space takes the one place and the digit is lost, unlike the tab and line breaks below,
    // which are dropped so that the digit after them is kept.
    QTest::newRow("space then digit") << " 5"
                                      << " " << 0;
    QTest::newRow("no-break space") << QStringLiteral("\u00A0") << QStringLiteral("\u00A0") << 0;
    QTest::newRow("tab then digit") << "\t7"
                                    << "7" << 7;
    QTest::newRow("line break alone") << "\n"
                                      << "" << 0;
    QTest::newRow("CR LF then digit") << "\r\n5"
                                      << "5" << 5;
    QTest::newRow("digit then line break") << "6\r\n"
                                           << "6" << 6;
    // Built from a QChar because a plain string literal would end at the NUL and give an empty
    // text.
    QTest::newRow("NUL") << QString(QChar(0)) << "" << 0;
    QTest::newRow("escape") << "\x1b"
                            << "" << 0;
    QTest::newRow("byte-order mark then digit") << QStringLiteral("\uFEFF8") << "8" << 8;
    // The escape takes exactly four hex digits, so the 3 is a character of its own.
    QTest::newRow("zero-width space then digit") << QStringLiteral("\u200B3") << "3" << 3;
    QTest::newRow("right-to-left mark") << QStringLiteral("\u200F") << "" << 0;
    QTest::newRow("line separator then digit") << QStringLiteral("\u20282") << "2" << 2;
    QTest::newRow("Arabic-Indic three") << "٣"
                                        << "٣" << 0;
    QTest::newRow("Devanagari five") << "५"
                                     << "५" << 0;
    QTest::newRow("fullwidth five") << "５"
                                    << "５" << 0;
    QTest::newRow("superscript two") << "²"
                                     << "²" << 0;
    QTest::newRow("Roman numeral") << "Ⅻ"
                                   << "Ⅻ" << 0;
    QTest::newRow("euro sign") << "€"
                               << "€" << 0;
    QTest::newRow("emoji") << "😀"
                           << "😀" << 0;
    QTest::newRow("emoji then digit") << "😀4"
                                      << "😀" << 0;
    QTest::newRow("emoji with skin tone") << "👍🏽"
                                          << "👍🏽" << 0;
    QTest::newRow("flag") << "🇧🇬"
                          << "🇧🇬" << 0;
    QTest::newRow("family sequence")
        << QStringLiteral("👨\u200D👩\u200D👧") << QStringLiteral("👨\u200D👩\u200D👧") << 0;
    // All three code points form one visible character and stay together, yet the table still has
    // one line, as for a plain 1.
    QTest::newRow("keycap one") << QStringLiteral("1\uFE0F\u20E3")
                                << QStringLiteral("1\uFE0F\u20E3") << 1;
    QTest::newRow("mathematical bold one") << "𝟏"
                                           << "𝟏" << 0;
    QTest::newRow("unpaired high surrogate") << QString(QChar(0xD83D)) << "" << 0;
    // The lone low half is dropped without using up the one place, so the 9 is kept.
    QTest::newRow("unpaired low surrogate then digit") << QString(QChar(0xDE00)) + "9"
                                                       << "9" << 9;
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
            // A new form for each pass brings the other box back to its opening text; the line
            // counts rely on B holding 3 while A is tested.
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
            // The hex bytes make invisible characters readable in a failure message: a held ж
            // prints as d0 b6.
            QVERIFY2(held == kept, qPrintable(how + ": " + held.toUtf8().toHex(' ')));

            // The products button shows what the rules give for what the boxes hold.
            QTest::mouseClick(form.widget({ControlArray::Command1, 0}), Qt::LeftButton);
            const QString a =
                qobject_cast<QLineEdit*>(form.widget({ControlArray::Text2, 0}))->text();
            const QString b =
                qobject_cast<QLineEdit*>(form.widget({ControlArray::Text2, 1}))->text();
            const QString shown = QString::fromStdU16String(form.controls().Text1(0).text());
            QCOMPARE(shown, tableFor(a, b));
            // The row's count is stated for 3 in B, so it cannot be used when B is the box being
            // changed. For 7 in A the shown text must contain seven CR LF pairs.
            if (input.index == 0 && lines >= 0)
                QCOMPARE(shown.count(QStringLiteral("\r\n")), lines);
        }
    }
}

QTEST_MAIN(TestInputs)
#include "tst_inputs.moc"
