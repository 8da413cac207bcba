/*
 * Runs the click handler Command1_Click on controls held in memory and checks the texts it leaves
 * behind. Index 0 reads the two inputs and writes the multiplication table to the result box,
 * index 1 clears, and the other indexes tried change nothing. The handler reports trouble by
 * throwing RuntimeError, which the tests catch through raisedNumber or receive as a value from
 * runClick. Slots build their own forms, so they do not depend on each other's order. Much of the
 * checking is about what stays after a failure: products leave the box alone until the table is
 * ready, while clear writes as it goes.
 */
#include "clicks.h"
#include "memorycontrols.h"
#include "procedures.h"
#include "qttext.h"
#include "runtimeerror.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace vindrel;

namespace {

// Ends with a space and no line break, because each table line brings its own break in front. It
// is also the whole result when the table has no lines.
const QString header = QStringLiteral("Резултатът от произведенията е: ");

// The in-memory form with the two input texts set as a user would type them.
struct Form {
    // Starts with the description's texts, so the result box holds the statement until a click
    // replaces it.
    MemoryControls controls;
    Form(const QString& a, const QString& b)
    {
        controls.Text2(0).setText(toText(a));
        controls.Text2(1).setText(toText(b));
    }
    QString result() { return qs(controls.Text1(0).text()); }
    QString a() { return qs(controls.Text2(0).text()); }
    QString b() { return qs(controls.Text2(1).text()); }
};

// The in-memory form in which one element fails on every access, as a control whose window
// has gone would.
class FailingControls : public MemoryControls {
public:
    explicit FailingControls(ControlId failing) : failing_(failing) {}

protected:
    // Accessors such as Text2(1) reach their control through this lookup, so handing out another
    // pointer makes one element fail while the rest work as usual. The lookup itself succeeds and
    // the error comes when the text is read or written, unlike a missing element, where the
    // accessor raises 340.
    Control* find(ControlArray array, std::int16_t index) override
    {
        if (ControlId{array, index} == failing_)
            return &broken_;
        return MemoryControls::find(array, index);
    }

private:
    class Broken : public Control {
    public:
        // Reading and writing raise the same number, so a test gets 424 whichever the handler
        // tries first.
        Text text() const override { throw RuntimeError(424, u"Необходим е обект"); }
        void setText(TextView) override { throw RuntimeError(424, u"Необходим е обект"); }
    };
    ControlId failing_;
    // Kept as a member so that the pointer find hands out stays valid as long as the controls do.
    Broken broken_;
};

// Gives 0 when the action raises nothing. An exception of another type is not caught here and
// passes on to the caller.
int raisedNumber(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& error) {
        return error.number();
    }
    return 0;
}

} // namespace

// Slots that use MemoryControls directly begin with the start-up inputs, 4 in A and 3 in B; those
// that use Form set both inputs themselves.
class TestProcedures : public QObject {
    Q_OBJECT

private slots:
    void exactTable_data();
    void exactTable();
    void shortestEntryIsTheEntryOfOneAndOne();
    void tableShape_data();
    void tableShape();
    void productsTwiceGiveTheSameText();
    void productsReplaceTheStatement();
    void clear();
    void clearThenProducts();
    void otherIndexChangesNothing_data();
    void otherIndexChangesNothing();
    void overflowOfBLeavesTheBox_data();
    void overflowOfBLeavesTheBox();
    void tooLongATableLeavesTheBox();
    void failingInputLeavesTheBox();
    void failingResultBoxLeavesTheInputs();
    void clearStopsAtAFailingInput();
    void missingElementRaises340();
    void clickRunnerHandsBackTheError();
    void writtenControlsAreNotedOnce();
};

// These rows spell out whole results. A table line is a line break followed by its entries, and an
// entry ends in a space, so two spaces stand between neighbours: the one that ends an entry and
// the one that begins the next.
void TestProcedures::exactTable_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one by one") << "1"
                                << "1" << header + "\r\n 1 *  1 =  1; ";
    QTest::newRow("two by two") << "2"
                                << "2"
                                << header + "\r\n 1 *  1 =  1;  1 *  2 =  2; "
                                            "\r\n 2 *  1 =  2;  2 *  2 =  4; ";
    QTest::newRow("start-up values 4 and 3")
        << "4"
        << "3"
        << header + "\r\n 1 *  1 =  1;  1 *  2 =  2;  1 *  3 =  3; "
                    "\r\n 2 *  1 =  2;  2 *  2 =  4;  2 *  3 =  6; "
                    "\r\n 3 *  1 =  3;  3 *  2 =  6;  3 *  3 =  9; "
                    "\r\n 4 *  1 =  4;  4 *  2 =  8;  4 *  3 =  12; ";
    // A text that is no number counts as zero. With A zero there are no lines, so B adds nothing
    // and the header stands alone.
    QTest::newRow("both empty") << ""
                                << "" << header;
    QTest::newRow("A empty") << ""
                             << "5" << header;
    QTest::newRow("A zero") << "0"
                            << "9" << header;
    QTest::newRow("A a Latin letter") << "x"
                                      << "9" << header;
    QTest::newRow("A a Cyrillic letter") << "ж"
                                         << "9" << header;
    QTest::newRow("A minus") << "-"
                             << "9" << header;
    QTest::newRow("A point") << "."
                             << "9" << header;
    QTest::newRow("A space") << " "
                             << "9" << header;
    // A decides the number of lines and B what is on them: with A 3 and B zero the three lines are
    // still made, each a bare line break.
    QTest::newRow("B empty, A 3") << "3"
                                  << "" << header + "\r\n\r\n\r\n";
    QTest::newRow("B zero, A 3") << "3"
                                 << "0" << header + "\r\n\r\n\r\n";
    QTest::newRow("B a letter, A 3") << "3"
                                     << "b" << header + "\r\n\r\n\r\n";
    QTest::newRow("B minus, A 3") << "3"
                                  << "-" << header + "\r\n\r\n\r\n";
}

// The length rule, which the length limit and the fuzz target go by, agrees with the writer.
void TestProcedures::shortestEntryIsTheEntryOfOneAndOne()
{
    Form form(QStringLiteral("1"), QStringLiteral("1"));
    Command1_Click(form.controls, 0);
    // The 2 is the CR LF in front of the entry. What remains is " 1 *  1 =  1; ", 14 characters.
    // shortestEntryLength returns a double, hence the conversion, since QCOMPARE wants the same
    // type on both sides.
    const qsizetype entry = form.result().size() - header.size() - 2;
    QCOMPARE(double(entry), shortestEntryLength());
}

void TestProcedures::exactTable()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    Form form(a, b);
    Command1_Click(form.controls, 0);
    QCOMPARE(form.result(), expected);
    // The inputs have to come out as they went in: a products click reads them and does not tidy
    // them, not even when they are no number.
    QCOMPARE(form.a(), a);
    QCOMPARE(form.b(), b);
}

// For tables too long to spell out, a row gives the number of lines, the entries on each line and
// the last entry. An empty last entry matches whatever the text ends with, so those rows rest on
// the two counts.
void TestProcedures::tableShape_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("lastEntry");

    QTest::newRow("nine by nine") << "9"
                                  << "9" << 9 << 9 << " 9 *  9 =  81; ";
    QTest::newRow("five by two") << "5"
                                 << "2" << 5 << 2 << " 5 *  2 =  10; ";
    QTest::newRow("nine by one") << "9"
                                 << "1" << 9 << 1 << " 9 *  1 =  9; ";
    // Longer texts than the window allows.
    QTest::newRow("fractional A stops below it") << "2.9"
                                                 << "3" << 2 << 3 << " 2 *  3 =  6; ";
    QTest::newRow("B 2.5 rounds to even 2") << "3"
                                            << "2.5" << 3 << 2 << " 3 *  2 =  6; ";
    QTest::newRow("B 3.5 rounds to even 4") << "3"
                                            << "3.5" << 3 << 4 << " 3 *  4 =  12; ";
    // A negative B leaves two empty lines, while a negative A in the next row leaves no line.
    QTest::newRow("negative B") << "2"
                                << "-3" << 2 << 0 << "";
    QTest::newRow("negative A") << "-2"
                                << "3" << 0 << 0 << "";
    QTest::newRow("two-digit factors") << "12"
                                       << "11" << 12 << 11 << " 12 *  11 =  132; ";
    // The top of the 16-bit range for B; 32768 already raises Overflow, as overflowOfBLeavesTheBox
    // checks.
    QTest::newRow("largest B") << "1"
                               << "32767" << 1 << 32767 << " 1 *  32767 =  32767; ";
}

void TestProcedures::tableShape()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, lines);
    QFETCH(int, entries);
    QFETCH(QString, lastEntry);

    Form form(a, b);
    Command1_Click(form.controls, 0);
    const QString result = form.result();
    VINDREL_VERIFY_STARTS_WITH(result, header);
    VINDREL_VERIFY_ENDS_WITH(result, lastEntry);

    const QStringList rows = result.mid(header.size()).split(QStringLiteral("\r\n"));
    // Each line starts with a break, so the split gives one piece more than there are lines. With
    // no lines, an empty string still splits into one empty piece, which makes 0 + 1. The check
    // also keeps rows.at(i) below within range.
    QCOMPARE(rows.size(), lines + 1);
    QVERIFY(rows.first().isEmpty()); // nothing between the header and the first line break

    // Every entry is " i *  j =  p; " with numbers written without leading zeros, signs,
    // points or exponents, and p really the product.
    static const QRegularExpression entry(
        QStringLiteral(" ([1-9][0-9]*) \\*  ([1-9][0-9]*) =  ([1-9][0-9]*); "));
    for (int i = 1; i <= lines; ++i) {
        const QString& row = rows.at(i);
        int count = 0;
        qsizetype at = 0;
        // globalMatch passes over text that does not match, so the position is followed by hand: a
        // match has to begin where the one before it ended, and after the loop that position has
        // to be the end of the row. For " 1 *  1 =  1;  1 *  2 =  2; " it goes 0, 14, 28.
        for (auto matches = entry.globalMatch(row); matches.hasNext();) {
            const auto match = matches.next();
            QCOMPARE(match.capturedStart(), at); // nothing between entries
            ++count;
            // The first factor is the number of the line, and the second counts up from 1 along
            // it.
            QCOMPARE(match.captured(1).toInt(), i);
            QCOMPARE(match.captured(2).toInt(), count);
            QCOMPARE(match.captured(3).toInt(), i * count);
            at = match.capturedEnd();
        }
        QCOMPARE(at, row.size());
        QCOMPARE(count, entries);
    }
}

void TestProcedures::productsTwiceGiveTheSameText()
{
    Form form(QStringLiteral("7"), QStringLiteral("6"));
    Command1_Click(form.controls, 0);
    const QString first = form.result();
    // The box now holds a table instead of the statement; the second click has to replace it and
    // not add to it.
    Command1_Click(form.controls, 0);
    QCOMPARE(form.result(), first);
}

void TestProcedures::productsReplaceTheStatement()
{
    MemoryControls controls;
    VINDREL_VERIFY_STARTS_WITH(qs(controls.Text1(0).text()), QStringLiteral("Едноцифрени числа"));
    Command1_Click(controls, 0);
    const QString result = qs(controls.Text1(0).text());
    VINDREL_VERIFY_STARTS_WITH(result, header + "\r\n 1 *  1 =  1; ");
    VINDREL_VERIFY_ENDS_WITH(result,
                             QStringLiteral("\r\n 4 *  1 =  4;  4 *  2 =  8;  4 *  3 =  12; "));
    // One break for each of the four lines, and none left of the statement's eight.
    QCOMPARE(result.count(QStringLiteral("\r\n")), 4);
}

void TestProcedures::clear()
{
    MemoryControls controls;
    const Text label = controls.Label2(0).text();
    Command1_Click(controls, 1);
    VINDREL_COMPARE_TEXT(qs(controls.Text1(0).text()), QStringLiteral("Въведете множители!"));
    VINDREL_COMPARE_TEXT(qs(controls.Text2(0).text()), QString());
    VINDREL_COMPARE_TEXT(qs(controls.Text2(1).text()), QString());
    QCOMPARE(controls.Label2(0).text(), label);
    // Read after the first clear, so the comparison at the end covers the second one.
    const Text hidden = controls.Text1(1).text();

    // A second clear changes nothing.
    Command1_Click(controls, 1);
    VINDREL_COMPARE_TEXT(qs(controls.Text1(0).text()), QStringLiteral("Въведете множители!"));
    VINDREL_COMPARE_TEXT(qs(controls.Text2(0).text()), QString());
    VINDREL_COMPARE_TEXT(qs(controls.Text2(1).text()), QString());
    QCOMPARE(controls.Text1(1).text(), hidden);
}

void TestProcedures::clearThenProducts()
{
    MemoryControls controls;
    Command1_Click(controls, 1);
    Command1_Click(controls, 0);
    // The cleared inputs are empty and count as zero, so the table has no lines.
    VINDREL_COMPARE_TEXT(qs(controls.Text1(0).text()), header);

    Command1_Click(controls, 1);
    // New inputs after a clear give a full table again, five lines of two entries, with nothing
    // left of the prompt in the box.
    controls.Text2(0).setText(u"5");
    controls.Text2(1).setText(u"2");
    Command1_Click(controls, 0);
    QCOMPARE(qs(controls.Text1(0).text()), header + "\r\n 1 *  1 =  1;  1 *  2 =  2; "
                                                    "\r\n 2 *  1 =  2;  2 *  2 =  4; "
                                                    "\r\n 3 *  1 =  3;  3 *  2 =  6; "
                                                    "\r\n 4 *  1 =  4;  4 *  2 =  8; "
                                                    "\r\n 5 *  1 =  5;  5 *  2 =  10; ");
}

void TestProcedures::otherIndexChangesNothing_data()
{
    // The column is an int, which the slot narrows to the handler's 16-bit index; the two ends of
    // that range are among the rows.
    QTest::addColumn<int>("index");
    QTest::newRow("2") << 2;
    QTest::newRow("-1") << -1;
    QTest::newRow("largest") << 32767;
    QTest::newRow("smallest") << -32768;
}

void TestProcedures::otherIndexChangesNothing()
{
    QFETCH(int, index);
    MemoryControls controls;
    // A second form that no click touches supplies the expected texts, so the labels and the
    // hidden box are compared too.
    MemoryControls untouched;
    Command1_Click(controls, static_cast<std::int16_t>(index));
    for (const ControlDescription& control : vindrelForm().controls)
        QCOMPARE(controls.element(control.id).text(), untouched.element(control.id).text());
}

void TestProcedures::overflowOfBLeavesTheBox_data()
{
    QTest::addColumn<QString>("b");
    QTest::newRow("just above the range") << QStringLiteral("32768");
    QTest::newRow("below the range") << QStringLiteral("-40000");
    // Rounding comes before the range is checked: 32767.5 lies halfway between 32767 and 32768,
    // goes to the even 32768 and so overflows.
    QTest::newRow("a half rounding up out of it") << QStringLiteral("32767.5");
    // The exponent is read as part of the number; stopping at the letter would give 1 and no
    // error.
    QTest::newRow("an exponent") << QStringLiteral("1e10");
}

void TestProcedures::overflowOfBLeavesTheBox()
{
    QFETCH(QString, b);
    Form form(QStringLiteral("3"), b);
    // The box still holds the statement here. For it to come through unchanged, B has to be
    // converted before the box is written.
    const QString before = form.result();
    QCOMPARE(raisedNumber([&] { Command1_Click(form.controls, 0); }), int(RuntimeError::Overflow));
    QCOMPARE(form.result(), before);
    QCOMPARE(form.b(), b);
}

void TestProcedures::tooLongATableLeavesTheBox()
{
    // A thousand million lines of nine entries, with at least 14 characters in each entry, would
    // come to more than 1.2e11 characters.
    Form form(QStringLiteral("1e9"), QStringLiteral("9"));
    const QString before = form.result();
    QCOMPARE(raisedNumber([&] { Command1_Click(form.controls, 0); }),
             int(RuntimeError::OutOfStringSpace));
    QCOMPARE(form.result(), before);

    // A huge A with nothing on its lines is still a huge text.
    form.controls.Text2(1).setText(u"0");
    // Each of the 1e9 lines still needs its CR LF, which makes 2e9 characters without a single
    // entry.
    QCOMPARE(raisedNumber([&] { Command1_Click(form.controls, 0); }),
             int(RuntimeError::OutOfStringSpace));
    QCOMPARE(form.result(), before);
}

void TestProcedures::failingInputLeavesTheBox()
{
    // B fails when it is read, so this holds the products click to reading both inputs before it
    // writes the box.
    FailingControls controls({ControlArray::Text2, 1});
    const Text before = controls.Text1(0).text();
    QCOMPARE(raisedNumber([&] { Command1_Click(controls, 0); }), 424);
    QCOMPARE(controls.Text1(0).text(), before);
}

void TestProcedures::failingResultBoxLeavesTheInputs()
{
    FailingControls controls({ControlArray::Text1, 0});
    // Both inputs can be read here, so the error comes from the result box, and the inputs must
    // still hold their start-up texts.
    QCOMPARE(raisedNumber([&] { Command1_Click(controls, 0); }), 424);
    VINDREL_COMPARE_TEXT(qs(controls.Text2(0).text()), QStringLiteral("4"));
    VINDREL_COMPARE_TEXT(qs(controls.Text2(1).text()), QStringLiteral("3"));

    // The clear command fails at its first write and changes nothing either.
    QCOMPARE(raisedNumber([&] { Command1_Click(controls, 1); }), 424);
    VINDREL_COMPARE_TEXT(qs(controls.Text2(0).text()), QStringLiteral("4"));
}

void TestProcedures::clearStopsAtAFailingInput()
{
    // Writes made before the error stay.
    FailingControls controls({ControlArray::Text2, 1});
    // Clear writes the result box, then A, then B, and takes nothing back: with B failing, the
    // prompt is already in the box and A is already empty.
    QCOMPARE(raisedNumber([&] { Command1_Click(controls, 1); }), 424);
    VINDREL_COMPARE_TEXT(qs(controls.Text1(0).text()), QStringLiteral("Въведете множители!"));
    VINDREL_COMPARE_TEXT(qs(controls.Text2(0).text()), QString());
}

void TestProcedures::missingElementRaises340()
{
    MemoryControls controls;
    // Here the accessor itself throws, before a text is read or written. A negative index raises
    // the same error as one past the end.
    QCOMPARE(raisedNumber([&] { controls.Text2(2); }), 340);
    QCOMPARE(raisedNumber([&] { controls.Text1(-1); }), 340);
    QCOMPARE(raisedNumber([&] { controls.Label1(1); }), 340);

    // A form without the second input box.
    const FormDescription& full = vindrelForm();
    std::vector<ControlDescription> fewer;
    for (const ControlDescription& control : full.controls) {
        if (control.id != inputB)
            fewer.push_back(control);
    }
    FormDescription partial = full;
    // The description refers to the elements of fewer and does not own them, so fewer has to live
    // as long as partial and the controls made from it.
    partial.controls = fewer;
    MemoryControls partialControls(partial);
    const Text before = partialControls.Text1(0).text();
    // The products click needs B before it writes, so the missing element leaves the box as it
    // was.
    QCOMPARE(raisedNumber([&] { Command1_Click(partialControls, 0); }), 340);
    QCOMPARE(partialControls.Text1(0).text(), before);
    try {
        Command1_Click(partialControls, 1);
        // Reached when the click raises nothing; without it, a clear that passed over the missing
        // input would go unnoticed.
        QFAIL("no error raised");
    } catch (const RuntimeError& error) {
        QCOMPARE(qs(error.message()),
                 QStringLiteral("Елементът на масива от контроли не съществува"));
    }
}

void TestProcedures::clickRunnerHandsBackTheError()
{
    // A click that runs to its end hands back nothing.
    Form form(QStringLiteral("2"), QStringLiteral("2"));
    // runClick calls the handler with the controls and the index and returns an outcome, made of
    // an optional error and an announcement, so the caller needs no try block.
    QVERIFY(!runClick(Command1_Click, form.controls, 0).error);
    VINDREL_VERIFY_STARTS_WITH(form.result(), header);

    // The error of a failing control, with the writes made before it kept.
    FailingControls failing(inputB);
    // Index 1 is the clear command, which gets as far as the box and A before B fails.
    const std::optional<RuntimeError> error = runClick(Command1_Click, failing, 1).error;
    QVERIFY(error);
    QCOMPARE(error->number(), 424);
    VINDREL_COMPARE_TEXT(qs(failing.Text1(0).text()), QStringLiteral("Въведете множители!"));

    // No exception escapes: each of the standard library's is reported as the runtime's error
    // of its kind, anything else as an internal error.
    const struct {
        // Each entry raises in its own way. Reserving more than max_size makes a standard string
        // throw std::length_error, reported as 14, apart from bad_alloc, which is 7. out_of_range
        // and a thrown int both end as 51.
        std::function<void()> raise;
        int number;
        QString message;
    } foreign[] = {
        {[] { throw std::bad_alloc(); }, 7, QStringLiteral("Недостатъчно памет")},
        {[] { Text().reserve(Text().max_size() + 1); }, 14,
         QStringLiteral("Недостатъчно място за низове")},
        {[] { throw std::out_of_range("index"); }, 51, QStringLiteral("Вътрешна грешка")},
        {[] { throw 42; }, 51, QStringLiteral("Вътрешна грешка")},
    };
    // The lambda below uses raise, a structured binding, and C++ lets a lambda capture one from
    // C++20 on.
    for (const auto& [raise, number, message] : foreign) {
        const std::optional<RuntimeError> raised = runClick(
                                                       [&](Controls&, std::int16_t) -> Text {
                                                           raise();
                                                           // Not reached, since raise has thrown by then; the
                                                           // handler must still return a Text on paper.
                                                           return u"unsaid";
                                                       },
                                                       form.controls, 0)
                                                       .error;
        QVERIFY(raised);
        QCOMPARE(raised->number(), number);
        // For the first entry the report reads "Грешка при изпълнение '7':", then an empty line,
        // then "Недостатъчно памет".
        QCOMPARE(qs(raised->report()),
                 QStringLiteral("Грешка при изпълнение '%1':\n\n%2").arg(number).arg(message));
    }

    // The handler gets the index it was given, and what it says is handed back.
    std::int16_t seen = 0;
    // No button has the index -5; runClick passes it on as given and leaves it to the handler to
    // judge.
    const ClickOutcome outcome = runClick(
        [&](Controls&, std::int16_t index) -> Text {
            seen = index;
            return u"said";
        },
        form.controls, -5);
    QVERIFY(!outcome.error);
    QCOMPARE(seen, std::int16_t(-5));
    VINDREL_COMPARE_TEXT(qs(outcome.announcement), QStringLiteral("said"));
}

// What a click wrote is what the page shows of it: each control once, in the order first
// written, and nothing of the texts taken from outside.
void TestProcedures::writtenControlsAreNotedOnce()
{
    MemoryControls controls;
    // take sets a text without noting the control as written, which sets it apart from the writes
    // of a click. An id that no control has is ignored here, where the accessors raise 340.
    controls.take(inputA, u"4");
    controls.take(inputB, u"3");
    controls.take({ControlArray::Text2, 7}, u"5"); // no such control: nothing
    QCOMPARE(controls.written().size(), std::size_t(0));
    VINDREL_COMPARE_TEXT(qs(controls.Text2(0).text()), QStringLiteral("4"));

    Command1_Click(controls, 0);
    // The products click reads the inputs without writing them, so the result box is the one
    // control noted.
    QCOMPARE(controls.written(), std::vector<ControlId>{resultBox});
    VINDREL_VERIFY_STARTS_WITH(qs(controls.Text1(0).text()), header + "\r\n 1 *  1 =  1;");
    // Clear writes the box, A and B, and the next table writes the box once more. The box keeps
    // its first place in the list and is not added again.
    Command1_Click(controls, 1);
    Command1_Click(controls, 0);
    // The outer parentheses keep the commas between the braces from being taken as separators of
    // the macro's arguments.
    QCOMPARE(controls.written(), (std::vector<ControlId>{resultBox, inputA, inputB}));
}

// These tests need no display either, since the controls exist in memory and not as windows.
QTEST_GUILESS_MAIN(TestProcedures)
#include "tst_procedures.moc"
