/*
 * Checks the form's fixed description, the nine controls that vindrelForm hands out, for the rules
 * other code can lean on: unique ids, the order of focus, the traits that follow from a role, and
 * a layout that fits. The slots read the same description and leave it as it is; where a different
 * form is needed, a copy is pointed at its own list of controls. MemoryControls comes in where the
 * start-up texts are read back through controls.
 */
#include "formdescription.h"
#include "memorycontrols.h"
#include "qttext.h"
#include "vindrelconfig.h"

#include <QTest>

#include <algorithm>
#include <set>

using namespace vindrel;

class TestFormDescription : public QObject {
    Q_OBJECT

private slots:
    void startUpTexts();
    void exerciseStatement();
    void everyControlOnceWithItsOwnTabPosition();
    void focusVisitsTheFiveControlsInOrder();
    void rolesSayWhatEachControlIs();
    void hiddenBoxHoldsThreeLines();
    void noticeLiesOverNoControl();
    void title();
};

void TestFormDescription::startUpTexts()
{
    // The texts themselves are the description's to decide; what holds of them is checked here:
    // the controls start with them, every label and button says something, each input holds one
    // digit, and each of the inputs' labels names its input.
    MemoryControls controls;
    for (const ControlDescription& control : vindrelForm().controls) {
        const QString text = qs(control.text);
        VINDREL_COMPARE_TEXT(qs(controls.element(control.id).text()), text);
        // There is no default branch, so a compiler that warns about unhandled enumerators points
        // here when a role is added.
        switch (control.role) {
        case ControlRole::Label:
        case ControlRole::Button:
            QVERIFY2(!text.trimmed().isEmpty(), "a label or a button without a text");
            break;
        case ControlRole::Input:
            // The size is checked first because front() needs a string that is not empty, and a
            // failed QCOMPARE leaves the slot.
            QCOMPARE(text.size(), 1);
            QVERIFY2(text.front().isDigit(), qPrintable(text));
            break;
        case ControlRole::ResultBox:
        case ControlRole::HiddenBox:
            break;
        }
    }
    // labelFor is optional, so the expected id is wrapped to give QCOMPARE the same type on both
    // sides.
    QCOMPARE(vindrelForm().find(labelA)->labelFor, std::optional<ControlId>(inputA));
    QCOMPARE(vindrelForm().find(labelB)->labelFor, std::optional<ControlId>(inputB));
}

void TestFormDescription::exerciseStatement()
{
    const QString statement = qs(MemoryControls().Text1(0).text());
    // size() counts UTF-16 units, and a line break counts as two of them.
    QCOMPARE(statement.size(), 607);
    VINDREL_VERIFY_ENDS_WITH(statement, QStringLiteral("\r\n"));
    // Eight of each, together with the nine pieces below, mean that the breaks are whole CR LF
    // pairs: a lone CR or LF would be counted here but would not split the text.
    QCOMPARE(statement.count(QLatin1Char('\r')), 8);
    QCOMPARE(statement.count(QLatin1Char('\n')), 8);

    const QStringList lines = statement.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 9);
    VINDREL_COMPARE_TEXT(lines.at(0), QStringLiteral("Едноцифрени числа - таблица за умножение"));
    QVERIFY(lines.at(1).isEmpty());
    VINDREL_COMPARE_TEXT(lines.at(5),
                         QStringLiteral("Да се използва съвкупност от следните обекти:"));
    VINDREL_VERIFY_ENDS_WITH(lines.at(6), QStringLiteral("входни данни; "));
    // The list letters are Cyrillic.
    QCOMPARE(lines.at(6).front(), QChar(0x0430));
    // Compared by code point because letters of the two alphabets can look the same: 0x0430 looks
    // like the Latin 0x0061.
    QCOMPARE(lines.at(7).front(), QChar(0x0431));
    // The text ends in a line break, which leaves an empty last piece.
    QVERIFY(lines.at(8).isEmpty());
}

void TestFormDescription::everyControlOnceWithItsOwnTabPosition()
{
    const FormDescription& form = vindrelForm();
    QCOMPARE(form.controls.size(), std::size_t(9));
    std::set<ControlId> ids;
    for (const ControlDescription& control : form.controls) {
        ids.insert(control.id);
        // Addresses are compared, so find has to return the element of the description itself, not
        // a copy or another control with the same id.
        QCOMPARE(form.find(control.id), &control);
        // Everything lies inside the client area except the box that is never shown.
        if (control.visible()) {
            QVERIFY(control.left + control.width <= form.clientWidth);
            QVERIFY(control.top + control.height <= form.clientHeight);
        }
    }
    // A set drops duplicates, so nine ids from nine controls mean that none repeats.
    QCOMPARE(ids.size(), std::size_t(9));
    // For an id that no control has, find answers with null.
    QCOMPARE(form.find({ControlArray::Command1, 2}), nullptr);
}

void TestFormDescription::focusVisitsTheFiveControlsInOrder()
{
    // The description keeps its controls in the order of their tab positions, which the front
    // ends make them in.
    const FormDescription& form = vindrelForm();
    std::vector<ControlId> focusable;
    for (const ControlDescription& control : form.controls) {
        if (control.takesFocus())
            focusable.push_back(control.id);
    }
    const std::vector<ControlId> expected{resultBox, inputA, inputB, productsButton, clearButton};
    QVERIFY(focusable == expected);
    QVERIFY(form.firstFocus());
    QVERIFY(form.firstFocus()->id == resultBox);

    // Without the result box the focus starts in A; with nothing to take it, nowhere.
    std::vector<ControlDescription> fewer(form.controls.begin(), form.controls.end());
    // The result box comes first, as the expected order above shows, so erasing the first element
    // leaves inputA in front.
    fewer.erase(fewer.begin());
    FormDescription partial = form;
    // The description now refers to the vector's elements and does not own them: the role changes
    // below are seen through partial without a new assignment. The vector must therefore outlive
    // partial, and must not be resized while partial is in use.
    partial.controls = fewer;
    QVERIFY(partial.firstFocus() && partial.firstFocus()->id == inputA);
    for (ControlDescription& control : fewer)
        control.role = ControlRole::Label;
    QCOMPARE(partial.firstFocus(), nullptr);
}

void TestFormDescription::rolesSayWhatEachControlIs()
{
    for (const ControlDescription& control : vindrelForm().controls) {
        // This has to hold in both directions: an input that does not report it fails, and so does
        // another control that does.
        QCOMPARE(control.holdsOneCharacter(), control.role == ControlRole::Input);
        switch (control.role) {
        case ControlRole::Label:
            QCOMPARE(control.id.array == ControlArray::Label1 ||
                         control.id.array == ControlArray::Label2,
                     true);
            QVERIFY(!control.isTextBox() && !control.takesFocus());
            break;
        case ControlRole::Button:
            QCOMPARE(control.id.array, ControlArray::Command1);
            QVERIFY(!control.isTextBox() && control.takesFocus());
            break;
        case ControlRole::Input:
            QCOMPARE(control.id.array, ControlArray::Text2);
            QVERIFY(control.isTextBox() && !control.multiLine() && !control.readOnly());
            break;
        case ControlRole::ResultBox:
        case ControlRole::HiddenBox:
            // Both boxes belong to Text1 and have the same traits; visibility is what tells them
            // apart.
            QCOMPARE(control.id.array, ControlArray::Text1);
            QVERIFY(control.isTextBox() && control.multiLine() && control.readOnly());
            QCOMPARE(control.visible(), control.role == ControlRole::ResultBox);
            break;
        }
    }
    // One heading, the title's label; only a label is one.
    std::vector<ControlId> headings;
    for (const ControlDescription& control : vindrelForm().controls) {
        if (control.heading) {
            headings.push_back(control.id);
            QCOMPARE(control.role, ControlRole::Label);
            QVERIFY(!control.labelFor);
        }
    }
    // The whole list is compared, so a second heading fails as surely as a missing one.
    QVERIFY(headings == std::vector<ControlId>{titleLabel});
    QCOMPARE(vindrelForm().find(resultBox)->role, ControlRole::ResultBox);
    QCOMPARE(vindrelForm().find(hiddenBox)->role, ControlRole::HiddenBox);
}

void TestFormDescription::hiddenBoxHoldsThreeLines()
{
    const ControlDescription* hidden = vindrelForm().find(hiddenBox);
    QVERIFY(hidden);
    QVERIFY(!hidden->visible());
    QVERIFY(!hidden->takesFocus());
    // Three pieces mean two line breaks; a break at the end would count as one more, empty piece.
    QCOMPARE(qs(hidden->text).split(QStringLiteral("\r\n")).size(), 3);
}

void TestFormDescription::noticeLiesOverNoControl()
{
    const FormDescription& form = vindrelForm();
    const TwipsRect& notice = form.notice;
    QVERIFY(notice.width > 0 && notice.height > 0);
    QVERIFY(notice.left >= 0 && notice.top >= 0 && notice.left + notice.width <= form.clientWidth &&
            notice.top + notice.height <= form.clientHeight);
    for (const ControlDescription& control : form.controls) {
        // Two rectangles overlap when each begins before the other ends, on both axes. The
        // comparisons are strict, so touching edges are allowed: a control that ends at 1000
        // beside a notice that begins at 1000 gives 1000 < 1000, which is false.
        const bool over = control.left < notice.left + notice.width &&
                          notice.left < control.left + control.width &&
                          control.top < notice.top + notice.height &&
                          notice.top < control.top + control.height;
        // A hidden control may lie there. The text is cut to 20 characters before it is encoded as
        // UTF-8, so the cut does not split a Cyrillic letter's bytes.
        QVERIFY2(!control.visible() || !over,
                 ("the control " + qs(control.text).left(20).toUtf8() +
                  " lies in the place kept free for the notice; move one of them")
                     .constData());
    }
}

// The address is a macro set by the build and is read as Latin-1, one character per byte; a single
// space joins it to the caption.
void TestFormDescription::title()
{
    // The publisher's address as the build was given it, then the caption the form shows.
    QCOMPARE(qs(vindrelForm().title), QLatin1String(VINDREL_PUBLISHER_ADDRESS) + QLatin1Char(' ') +
                                          qs(vindrelForm().find(titleLabel)->text));
}

QTEST_GUILESS_MAIN(TestFormDescription)
#include "tst_formdescription.moc"
