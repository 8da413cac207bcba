/*
 * Checks the conversions between text, doubles and 16-bit integers by running rows of inputs
 * through textToNumber, numberToText, appendNumberText and roundToInt16. A function whose name
 * ends in _data fills a table, and QtTest then calls the function of the same name once for each
 * row, where QFETCH reads the columns by name. Values too large to convert have tables of their
 * own, because there the expected result is a thrown RuntimeError and not a number.
 */
#include "conversions.h"
#include "qttext.h"
#include "runtimeerror.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace vindrel;

class TestConversions : public QObject {
    Q_OBJECT

private slots:
    void leadingNumber_data();
    void leadingNumber();
    void leadingNumberOverflow_data();
    void leadingNumberOverflow();
    void signPosition_data();
    void signPosition();
    void wholeNumbersReadBack();
    void roundToInt16_data();
    void roundToInt16();
    void roundToInt16Overflow_data();
    void roundToInt16Overflow();
};

void TestConversions::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // The one-character texts the window's input boxes can hold.
    QTest::newRow("empty") << QString() << 0.0;
    for (int digit = 0; digit <= 9; ++digit)
        QTest::addRow("digit %d", digit) << QString::number(digit) << double(digit);
    QTest::newRow("Latin letter") << QStringLiteral("a") << 0.0;
    QTest::newRow("Latin capital E") << QStringLiteral("E") << 0.0;
    QTest::newRow("Cyrillic letter") << QStringLiteral("я") << 0.0;
    QTest::newRow("minus") << QStringLiteral("-") << 0.0;
    QTest::newRow("plus") << QStringLiteral("+") << 0.0;
    QTest::newRow("point") << QStringLiteral(".") << 0.0;
    QTest::newRow("space") << QStringLiteral(" ") << 0.0;
    QTest::newRow("tab") << QStringLiteral("\t") << 0.0;
    // Only the digits 0 to 9 count: other characters to which Unicode gives a digit value read as
    // 0, as a letter does.
    QTest::newRow("Arabic-Indic three") << QStringLiteral("٣") << 0.0;
    QTest::newRow("fullwidth five") << QStringLiteral("５") << 0.0;
    QTest::newRow("superscript two") << QStringLiteral("²") << 0.0;

    // Longer texts.
    QTest::newRow("two digits") << QStringLiteral("42") << 42.0;
    QTest::newRow("leading zeros") << QStringLiteral("007") << 7.0;
    QTest::newRow("trailing letters") << QStringLiteral("12abc") << 12.0;
    QTest::newRow("leading blanks") << QStringLiteral(" \t 8") << 8.0;
    QTest::newRow("blank inside stops") << QStringLiteral("1 2") << 1.0;
    QTest::newRow("negative") << QStringLiteral("-3") << -3.0;
    QTest::newRow("plus sign") << QStringLiteral("+7") << 7.0;
    // Blanks are skipped before the sign but not after it, so no digit follows the minus and the
    // result is 0.
    QTest::newRow("sign then blank") << QStringLiteral("- 5") << 0.0;
    QTest::newRow("fraction") << QStringLiteral("2.5") << 2.5;
    QTest::newRow("fraction only") << QStringLiteral(".25") << 0.25;
    QTest::newRow("point after digits") << QStringLiteral("5.") << 5.0;
    QTest::newRow("second point stops") << QStringLiteral("1.5.2") << 1.5;
    QTest::newRow("exponent") << QStringLiteral("1e3") << 1000.0;
    QTest::newRow("exponent capital, signed") << QStringLiteral("25E-1") << 2.5;
    QTest::newRow("exponent without digits") << QStringLiteral("3e") << 3.0;
    // An exponent counts only with at least one digit; otherwise reading ends before the e, and 3
    // stays.
    QTest::newRow("exponent sign without digits") << QStringLiteral("3e+x") << 3.0;
    QTest::newRow("hexadecimal is not read") << QStringLiteral("0x10") << 0.0;
    QTest::newRow("Cyrillic then digit") << QStringLiteral("я5") << 0.0;
    // Too small a value becomes 0 without an error, whereas 1e400 in the overflow table raises
    // one.
    QTest::newRow("underflow gives zero") << QStringLiteral("1e-400") << 0.0;
    QTest::newRow("largest double")
        << QStringLiteral("1.7976931348623157e308") << std::numeric_limits<double>::max();
}

void TestConversions::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(textToNumber(toText(text)), expected);
}

void TestConversions::leadingNumberOverflow_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("exponent too large") << QStringLiteral("1e400");
    QTest::newRow("negative, too large") << QStringLiteral("-2e308");
    // No exponent is needed to overflow: 400 nines are about 1e400, past a double's limit of about
    // 1.8e308.
    QTest::newRow("four hundred digits") << QString(400, QLatin1Char('9'));
}

void TestConversions::leadingNumberOverflow()
{
    QFETCH(QString, text);
    try {
        textToNumber(toText(text));
        QFAIL("no error raised");
    } catch (const RuntimeError& error) {
        QCOMPARE(error.number(), 6);
        QCOMPARE(QString::fromStdU16String(error.message()), QStringLiteral("Препълване"));
    }
}

void TestConversions::signPosition_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // A number that is not negative starts with a space where the minus would stand.
    QTest::newRow("zero") << 0.0 << QStringLiteral(" 0");
    QTest::newRow("negative zero") << -0.0 << QStringLiteral(" 0");
    QTest::newRow("one") << 1.0 << QStringLiteral(" 1");
    QTest::newRow("twelve") << 12.0 << QStringLiteral(" 12");
    QTest::newRow("eighty-one") << 81.0 << QStringLiteral(" 81");
    QTest::newRow("negative") << -5.0 << QStringLiteral("-5");
    QTest::newRow("hundred thousand") << 100000.0 << QStringLiteral(" 100000");
    // Fifteen digits are still written out; 1e15, with sixteen, changes to an exponent with a sign
    // and at least two digits.
    QTest::newRow("largest without exponent")
        << 999999999999999.0 << QStringLiteral(" 999999999999999");
    QTest::newRow("1E15") << 1e15 << QStringLiteral(" 1E+15");
    QTest::newRow("negative 1E20") << -1e20 << QStringLiteral("-1E+20");
    QTest::newRow("a half") << 0.5 << QStringLiteral(" 0.5");
    QTest::newRow("negative fraction") << -2.25 << QStringLiteral("-2.25");
    QTest::newRow("tiny") << 1e-5 << QStringLiteral(" 1E-05");
}

void TestConversions::signPosition()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdU16String(numberToText(value)), expected);

    // The text starts out non-empty, so a function that replaced the contents instead of appending
    // would fail.
    Text appended = u"x";
    appendNumberText(appended, value);
    QCOMPARE(QString::fromStdU16String(appended), QLatin1Char('x') + expected);
}

void TestConversions::wholeNumbersReadBack()
{
    for (double value : {0.0, 1.0, 9.0, 10.0, 81.0, 32767.0, -32768.0, 123456789.0,
                         999999999999999.0, 1e15, -4e18}) {
        const Text text = numberToText(value);
        // A whole number below 1e15 in size must have neither a point nor a plus; larger ones are
        // excused because 1E+15 contains a plus.
        QVERIFY2(text.find_first_of(u"+.") == Text::npos || value >= 1e15 || value <= -1e15,
                 qPrintable(QString::fromStdU16String(text)));
        // The space that numberToText puts before 0 and up does no harm here, as textToNumber
        // skips leading blanks.
        QCOMPARE(textToNumber(text), value);
    }
}

void TestConversions::roundToInt16_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("zero") << 0.0 << 0;
    // Rounding by adding 0.5 and cutting off would give 1 here and 3 for 2.5, so these rows tell
    // the two ways apart.
    QTest::newRow("0.5 to even 0") << 0.5 << 0;
    QTest::newRow("1.5 to even 2") << 1.5 << 2;
    QTest::newRow("2.5 to even 2") << 2.5 << 2;
    QTest::newRow("3.5 to even 4") << 3.5 << 4;
    QTest::newRow("-0.5 to even 0") << -0.5 << 0;
    QTest::newRow("-1.5 to even -2") << -1.5 << -2;
    QTest::newRow("-2.5 to even -2") << -2.5 << -2;
    QTest::newRow("below a half") << 2.4999 << 2;
    QTest::newRow("above a half") << 2.5001 << 3;
    QTest::newRow("negative above a half") << -2.5001 << -3;
    QTest::newRow("largest") << 32767.0 << 32767;
    QTest::newRow("rounds down to largest") << 32767.49 << 32767;
    QTest::newRow("smallest") << -32768.0 << -32768;
    // The range applies to the rounded value: -32768.5 lies below the smallest integer but rounds
    // to -32768, which fits, while 32767.5 rounds to 32768, which does not.
    QTest::newRow("half below smallest, to even") << -32768.5 << -32768;
}

void TestConversions::roundToInt16()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    // The qualified name is needed: inside this class a bare roundToInt16 finds the test slot of
    // that name, which takes no argument and hides the function under test.
    QCOMPARE(int(vindrel::roundToInt16(value)), expected);
}

void TestConversions::roundToInt16Overflow_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("half above largest, to even") << 32767.5;
    QTest::newRow("one above largest") << 32768.0;
    QTest::newRow("below smallest") << -32768.51;
    QTest::newRow("one below smallest") << -32769.0;
    QTest::newRow("huge") << 1e300;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    // Every ordering comparison with NaN is false, so a range check that only asked whether the
    // value is above 32767 or below -32768 would let it through.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestConversions::roundToInt16Overflow()
{
    QFETCH(double, value);
    try {
        vindrel::roundToInt16(value);
        QFAIL("no error raised");
    } catch (const RuntimeError& error) {
        QCOMPARE(error.number(), int(RuntimeError::Overflow));
    }
}

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
