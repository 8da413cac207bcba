/*
 * Drives the real window through Qt's test library and checks its look, its typing and paste
 * rules, its focus order, its clicks, its error report and what it tells accessibility tools.
 * Expected values come partly from vindrelForm(), the description the window must match, and
 * partly from figures and texts written out here. The tests act on widgets as a user would, with
 * keys, mouse clicks and drop events, then read the result either from the widget or through
 * form.controls(), the same interface Command1_Click works on. Each test builds its own Vindrel,
 * so texts changed in one don't reach the next; the application object and the clipboard are
 * shared.
 */
#include "applicationsetup.h"
#include "commandbutton.h"
#include "expectedtable.h"
#include "failingcommand.h"
#include "formdescription.h"
#include "procedures.h"
#include "qttext.h"
#include "runtimeerror.h"
#include "twips.h"
#include "typing.h"
#include "vindrel.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using namespace vindrel;

// Lets ControlId be a column type for QTest::addColumn and QFETCH, which store values in QVariant.
// It has to stand outside any namespace and ahead of the first use in layout_data().
Q_DECLARE_METATYPE(vindrel::ControlId)

namespace {

// Expected texts converted once to QString, so that they compare directly with what text()
// returns.
const QString header = qs(tableHeader);
const QString prompt = qs(clearPrompt);

// A control's text as the form's description gives it.
QString described(ControlId id)
{
    // The result of find() is dereferenced unchecked, so id must be a control that the description
    // holds.
    return qs(vindrelForm().find(id)->text);
}

// Reads a text through the form's controls, not through the widget. For the result box the two
// differ: here the lines keep their CR LF, while the widget's own text has no CR.
QString text(Vindrel& form, ControlId id)
{
    return qs(form.controls().element(id).text());
}

// nullptr when the control is missing or of another kind: callers check it with QVERIFY.
template <typename T> T* widget(Vindrel& form, ControlId id)
{
    // The cast gives nullptr for a widget of another class as well as for a null pointer, so one
    // QVERIFY in the caller covers both cases.
    return qobject_cast<T*>(form.widget(id));
}

// The name an accessibility tool would be given. A widget without an interface gives an empty
// string, so a comparison with a real name fails instead of crashing.
QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace

// Qt Test runs each private slot as a test, in the order declared. A slot whose name ends in _data
// supplies the rows for the slot of the same name without that ending, so the two must be renamed
// together; initTestCase() runs once, before all the others.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void window();
    void layout_data();
    void layout();
    void inputTyping_data();
    void inputTyping();
    void inputPaste_data();
    void inputPaste();
    void cutDownEditUndone_data();
    void cutDownEditUndone();
    void invisibleOverSelectionRefused();
    void drops_data();
    void drops();
    void resultBoxIsReadOnlyButNavigable();
    void resultBoxShowsLinesAndCopiesThem();
    void focusOrder();
    void mouseClicks();
    void keyboardClicks_data();
    void keyboardClicks();
    void enterAndEscapeElsewhereClickNothing();
    void routing();
    void errorReport();
    void accessibleNames();
    void qtOwnTextsInBulgarian();
};

void TestWindow::initTestCase()
{
    // The application object already exists, since QTEST_MAIN constructs it first, but no form has
    // been built yet, so every test's form is created in the prepared application.
    prepareApplication(*qApp);
}

void TestWindow::window()
{
    Vindrel form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.isWindow());
    QCOMPARE(form.size(), QSize(467, 316));
    // Equal limits mean that the user can't resize the window, which keeps the fixed pixel
    // positions sampled below valid.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.windowTitle(), qs(vindrelForm().title));
    QCOMPARE(form.font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(form.font().pointSize(), 12);
    QCOMPARE(form.font().weight(), QFont::Normal);
    QVERIFY(!form.font().italic() && !form.font().underline() && !form.font().strikeOut());
    const QList<QSize> iconSizes = form.windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(16, 16)));
    QVERIFY(iconSizes.contains(QSize(32, 32)));

    // The window is drawn into an image and judged by its pixels, so a colour that is set but
    // painted over would be noticed.
    const QImage shot = form.grab().toImage();
    for (const QPoint at : {QPoint(2, 2), QPoint(460, 100), QPoint(3, 310), QPoint(120, 90)})
        QCOMPARE(shot.pixelColor(at), QColor(192, 192, 255));
    // Each input box covers the last pixel column of its label.
    for (const QPoint at : {QPoint(40, 70), QPoint(128, 70)}) {
        // For the first input, x = 39 must still show the label's orange and x = 40, the box's
        // first column, must not.
        QCOMPARE(shot.pixelColor(at.x() - 1, at.y()), QColor(255, 192, 128));
        QVERIFY(shot.pixelColor(at) != QColor(255, 192, 128));
    }
}

void TestWindow::layout_data()
{
    QTest::addColumn<ControlId>("id");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("takesFocus");
    QTest::addColumn<QColor>("background"); // invalid: the system's colours

    // Every control as the description gives it: the window must show what it says.
    for (const ControlDescription& control : vindrelForm().controls) {
        // The description measures in twips and QWidget in pixels, so the expected rectangle is
        // converted before it is compared.
        const PixelRect place =
            twipsToPixels(control.left, control.top, control.width, control.height);
        // Gives each row a name made of the array's name and the index in brackets, such as one
        // ending in "(0)", so that a failure points to its control.
        const QByteArray name = QByteArray(arrayName(control.id.array)) + '(' +
                                QByteArray::number(control.id.index) + ')';
        // The values must be streamed in the order of the addColumn calls above. A control without
        // a background of its own gets an invalid QColor, which layout() takes as the sign to
        // compare with the system's colours.
        QTest::newRow(name.constData())
            << control.id << QRect(place.x, place.y, place.width, place.height) << qs(control.text)
            << control.visible() << control.takesFocus()
            << (control.background ? QColor(control.background->red, control.background->green,
                                            control.background->blue)
                                   : QColor());
    }
}

void TestWindow::layout()
{
    QFETCH(ControlId, id);
    QFETCH(QRect, geometry);
    QFETCH(QString, startText);
    QFETCH(bool, visible);
    QFETCH(bool, takesFocus);
    QFETCH(QColor, background);

    Vindrel form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget* control = form.widget(id);
    // Everything after this dereferences control, so a missing widget has to end the test here,
    // with the row's name in the message.
    QVERIFY2(
        control,
        qPrintable(
            QStringLiteral("no widget for %1").arg(QString::fromUtf8(QTest::currentDataTag()))));
    QCOMPARE(control->parentWidget(), &form);
    QCOMPARE(control->geometry(), geometry);
    VINDREL_COMPARE_TEXT(text(form, id), startText);
    // isVisible() is false for every child of a window that isn't shown, so this means something
    // only because the form was shown first.
    QCOMPARE(control->isVisible(), visible);
    QCOMPARE(control->focusPolicy() != Qt::NoFocus, takesFocus);
    QCOMPARE(control->font(), form.font());

    // A hidden control draws nothing, so the pixels at its place belong to whatever else is there
    // and say nothing about it.
    if (!visible)
        return;
    const QImage shot = form.grab().toImage();
    // Inside the control, off its caption: just right of the left edge, low down.
    const QPoint inside = geometry.topLeft() + QPoint(3, geometry.height() - 4);
    // A control with its own colour is checked by its pixel. One without is checked by its
    // palette, since the system's colours vary, and then by a pixel that must at least differ from
    // the form's.
    if (background.isValid()) {
        QCOMPARE(shot.pixelColor(inside), background);
    } else {
        // QApplication::palette(control) is the palette the application gives widgets of this
        // class, so equality shows that the form's colours weren't passed down to the control.
        QCOMPARE(control->palette().color(QPalette::Base),
                 QApplication::palette(control).color(QPalette::Base));
        QCOMPARE(control->palette().color(QPalette::Text),
                 QApplication::palette(control).color(QPalette::Text));
        QVERIFY2(shot.pixelColor(inside) != QColor(192, 192, 255),
                 "the control shows the form's own background, not the system's");
    }
}

// The rows describe a box that holds one character. When it is full, typing changes nothing
// wherever the caret is; a selection or a backspace makes room first. For "^7" on "4", the 4 is
// selected and the 7 replaces it; for "56" on an empty box, the 5 goes in and the 6 is refused.
void TestWindow::inputTyping_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys"); // "^" selects all, "<" goes home, "#" is a backspace
    QTest::addColumn<QString>("after");

    QTest::newRow("typing when full, caret after") << "4"
                                                   << "5"
                                                   << "4";
    QTest::newRow("typing when full, caret before") << "4"
                                                    << "<5"
                                                    << "4";
    QTest::newRow("typing over the selection") << "4"
                                               << "^7"
                                               << "7";
    QTest::newRow("typing two into an empty box") << ""
                                                  << "56"
                                                  << "5";
    QTest::newRow("Cyrillic letter") << ""
                                     << "ж"
                                     << "ж";
    QTest::newRow("backspace empties") << "4"
                                       << "#"
                                       << "";
    QTest::newRow("backspace then type") << "4"
                                         << "#9"
                                         << "9";
}

void TestWindow::inputTyping()
{
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, after);

    // Both inputs must follow the same rule, and each pass has a fresh form so that the first
    // can't affect the second.
    for (ControlId id : {inputA, inputB}) {
        Vindrel form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* edit = widget<QLineEdit>(form, id);
        QVERIFY(edit);
        edit->setText(before);
        // Puts the caret after the text with nothing selected, the starting point that the "caret
        // after" row needs; "<" then moves it to the front for the other row.
        edit->end(false);
        // The string is walked one UTF-16 unit at a time, so a row can't type an emoji, nor the
        // three marks themselves as text.
        for (const QChar key : keys) {
            if (key == QLatin1Char('^'))
                edit->selectAll();
            else if (key == QLatin1Char('<'))
                QTest::keyClick(edit, Qt::Key_Home);
            else if (key == QLatin1Char('#'))
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                typeText(edit, key);
        }
        QCOMPARE(edit->text(), after);
    }
}

// A paste is cut down to its first character where there is room for it, and refused where there
// is none. With "4" in the box and "78" on the clipboard, the result is "7" if the 4 is selected
// and stays "4" if it isn't.
void TestWindow::inputPaste_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");

    QTest::newRow("into an empty box keeps the first") << "" << false << "78"
                                                       << "7";
    QTest::newRow("over the selection keeps the first") << "4" << true << "78"
                                                        << "7";
    QTest::newRow("into a full box is refused") << "4" << false << "78"
                                                << "4";
    QTest::newRow("one character over the selection") << "4" << true << "6"
                                                      << "6";
    // The emoji takes two UTF-16 units, so cutting after one unit would leave half of it. The
    // whole emoji stays and the 9 goes.
    QTest::newRow("emoji is kept whole") << "" << false << "😀9"
                                         << "😀";
    // Here one visible character is two code points, the letter and its combining breve. Both are
    // kept and the following letter is dropped.
    QTest::newRow("letter with combining mark kept whole")
        << "" << false << QStringLiteral("и\u0306а") << QStringLiteral("и\u0306");
}

void TestWindow::inputPaste()
{
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);

    Vindrel form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* edit = widget<QLineEdit>(form, inputA);
    QVERIFY(edit);
    edit->setText(before);
    // Without this step setText() leaves the caret at the end and nothing selected, which is the
    // case of a plain insertion.
    if (selectAll)
        edit->selectAll();
    QApplication::clipboard()->setText(clipboard);
    // The real shortcut is pressed instead of calling paste(), so the widget's key handling is
    // tested too.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), after);
}

void TestWindow::cutDownEditUndone_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::newRow("two digits over the selected 6") << "6"
                                                    << "89"
                                                    << "8";
    QTest::newRow("a word over the selected 9") << "9"
                                                << "xyz"
                                                << "x";
    QTest::newRow("a digit over the selected 6") << "6"
                                                 << "9"
                                                 << "9";
}

// A paste that the rule cuts down is one edit, which Ctrl+Z takes back to what was there.
void TestWindow::cutDownEditUndone()
{
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    Vindrel form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* edit = widget<QLineEdit>(form, inputA);
    QVERIFY(edit);
    edit->clear();
    // The text is typed and not set because setText() would clear the undo history. Typing leaves
    // a step of its own there, so a single Ctrl+Z has to undo the paste and stop: "6" becomes "8"
    // and then "6" again, not an empty box.
    typeText(edit, before);
    edit->selectAll();
    QApplication::clipboard()->setText(clipboard);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), after);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), before);
}

// Typing what cannot be seen over the selected character would only delete it.
void TestWindow::invisibleOverSelectionRefused()
{
    Vindrel form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* edit = widget<QLineEdit>(form, inputA);
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("4"));
    edit->selectAll();
    // A zero width space: it counts as a character in the string but shows nothing.
    typeText(edit, QStringLiteral("\u200B"));
    QCOMPARE(edit->text(), QStringLiteral("4"));
    // The refusal must not leave a step in the undo history that would change the text now.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("4"));
    // Backspace and Delete still delete it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString());
}

// A refused row gives action 0, which drops() doesn't compare.
void TestWindow::drops_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("action"); // what the source is told to do
    QTest::addColumn<QString>("after");
    QTest::newRow("onto the full box, refused") << "3"
                                                << "7" << false << 0 << "3";
    // The source offers a move and would delete its whole text afterwards. Only the "a" of "ab" is
    // taken, so the answer has to be a copy, or the "b" would be lost on both sides.
    QTest::newRow("cut down into the empty box, a copy")
        << ""
        << "ab" << true << int(Qt::CopyAction) << "a";
    // The whole text fits, so nothing is lost when the source deletes its own and the move can
    // stand.
    QTest::newRow("whole into the empty box, a move") << ""
                                                      << "7" << true << int(Qt::MoveAction) << "7";
    QTest::newRow("nothing visible, refused") << ""
                                              << "\u200B" << false << 0 << "";
}

// A drop from another program, offered as a move (Shift held), as its source would offer it.
void TestWindow::drops()
{
    QFETCH(QString, before);
    QFETCH(QString, dropped);
    QFETCH(bool, accepted);
    QFETCH(int, action);
    QFETCH(QString, after);
    Vindrel form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* edit = widget<QLineEdit>(form, inputB);
    QVERIFY(edit);
    edit->setText(before);
    QMimeData data;
    data.setText(dropped);
    const QPointF at = QRectF(edit->rect()).center();
    // The enter event goes first, as in a real drag, and must already give the same answer as the
    // drop, since it decides whether the user is shown that dropping is possible. Both events only
    // point to data, which has to outlive them.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::ShiftModifier);
    // sendEvent() delivers at once, so the event's accepted flag can be read on the next line.
    QApplication::sendEvent(edit, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
    // The drop starts out as a move, so a copy read back below can only have been set by the
    // widget.
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(edit, &drop);
    QCOMPARE(drop.isAccepted(), accepted);
    if (accepted)
        QCOMPARE(int(drop.dropAction()), action);
    QCOMPARE(edit->text(), after);
}

void TestWindow::resultBoxIsReadOnlyButNavigable()
{
    Vindrel form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* box = widget<QPlainTextEdit>(form, resultBox);
    QVERIFY(box);
    const QString before = text(form, resultBox);

    // Typing, Delete and Backspace are tried separately, as each could change the text in its own
    // way.
    QTest::keyClicks(box, QStringLiteral("xyz"));
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Backspace);
    VINDREL_COMPARE_TEXT(text(form, resultBox), before);

    // The caret moves and selects from the keyboard.
    QCOMPARE(box->textCursor().position(), 0);
    // Lines don't wrap, so each Down moves by one whole line: from block 0, two presses reach
    // block 2.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->textCursor().blockNumber(), 2);
    // Selects from the caret to the end of that line, so the selected text is the third line's.
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    VINDREL_VERIFY_STARTS_WITH(box->textCursor().selectedText(), QStringLiteral("Да се реализира"));

    // Lines do not wrap; both scroll bars are there and the long lines are reached sideways.
    QCOMPARE(box->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // A maximum above zero means that the text is larger than the view in that direction, so there
    // is something to scroll to.
    QVERIFY(box->horizontalScrollBar()->maximum() > 0);
    QVERIFY(box->verticalScrollBar()->maximum() > 0);
    QCOMPARE(box->verticalScrollBar()->value(), 0);
    // Ctrl+End takes the caret to the last line and brings that line into view (where the
    // view scrolls to, by a margin or not, is the toolkit's own).
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    // The caret's place is checked before the scrolling, so that a failure shows which of the two
    // went wrong.
    QVERIFY(box->textCursor().atEnd());
    QCOMPARE(box->textCursor().blockNumber(), box->document()->blockCount() - 1);
    QVERIFY2(box->viewport()->rect().contains(box->cursorRect()),
             qPrintable(QStringLiteral("the last line at %1, %2 is out of the view of height %3")
                            .arg(box->cursorRect().top())
                            .arg(box->cursorRect().bottom())
                            .arg(box->viewport()->height())));
}

void TestWindow::resultBoxShowsLinesAndCopiesThem()
{
    Vindrel form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* box = widget<QPlainTextEdit>(form, resultBox);
    QVERIFY(box);
    // Eight lines each ended by CR LF: nine lines on screen, the last one empty.
    QCOMPARE(box->document()->blockCount(), 9);
    QCOMPARE(box->document()->findBlockByNumber(0).text(),
             QStringLiteral("Едноцифрени числа - таблица за умножение"));
    QVERIFY(box->document()->findBlockByNumber(1).text().isEmpty());
    // The widget keeps its lines as blocks and joins them with LF alone, whatever line ends it was
    // given.
    QVERIFY(!box->toPlainText().contains(QLatin1Char('\r')));

    // The procedure is called directly with 0, the index that the products button passes, so this
    // test doesn't depend on the click reaching it.
    Command1_Click(form.controls(), 0);
    QCOMPARE(box->document()->blockCount(), 5);
    QCOMPARE(box->document()->findBlockByNumber(0).text(), header);
    box->selectAll();
    box->copy();
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(!copied.contains(QLatin1Char('\r')));
    // The form opens with 4 and 3 in its inputs, so this is the table for the untouched form.
    const QString opening = qs(testing::tableFor(u"4", u"3"));
    // replace() changes the string it is called on, so it works on a copy; opening must keep its
    // CR LF for the last comparison.
    VINDREL_COMPARE_TEXT(copied,
                         QString(opening).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // And the model reads back the very text it wrote.
    VINDREL_COMPARE_TEXT(text(form, resultBox), opening);
}

void TestWindow::focusOrder()
{
    Vindrel form;
    form.show();
    form.activateWindow();
    // No widget has the keyboard focus until the window is active, so being exposed isn't enough
    // here.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.widget(resultBox));

    // The first input comes again at the end to prove that Tab leaves the result box and wraps
    // round, instead of being taken by the box as a character.
    const QList<ControlId> cycle{inputA, inputB, productsButton, clearButton, resultBox, inputA};
    for (ControlId next : cycle) {
        // The key goes to whichever widget has the focus now, so each step starts from where the
        // last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.widget(next));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form.widget(resultBox));
}

void TestWindow::mouseClicks()
{
    Vindrel form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.widget(productsButton), Qt::LeftButton);
    QString table = text(form, resultBox);
    // The expected table is built from the description's own input texts, which the form must have
    // opened with.
    QCOMPARE(table, qs(testing::tableFor(vindrelForm().find(inputA)->text,
                                         vindrelForm().find(inputB)->text)));

    QTest::mouseClick(form.widget(clearButton), Qt::LeftButton);
    VINDREL_COMPARE_TEXT(text(form, resultBox), prompt);
    VINDREL_COMPARE_TEXT(text(form, inputA), QString());
    VINDREL_COMPARE_TEXT(text(form, inputB), QString());

    // The clear button has just emptied both inputs. In a full box these digits would be refused.
    QTest::keyClicks(form.widget(inputA), QStringLiteral("5"));
    QTest::keyClicks(form.widget(inputB), QStringLiteral("2"));
    QTest::mouseClick(form.widget(productsButton), Qt::LeftButton);
    table = text(form, resultBox);
    QCOMPARE(table, qs(testing::tableFor(u"5", u"2")));
    // The focus stays on the clicked button.
    QCOMPARE(QApplication::focusWidget(), form.widget(productsButton));
}

void TestWindow::keyboardClicks_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

// Each key must click both buttons: first clear, whose prompt proves the click, then products,
// whose table needs the digits typed in between.
void TestWindow::keyboardClicks()
{
    QFETCH(int, key);
    Vindrel form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    form.widget(clearButton)->setFocus();
    QTest::keyClick(form.widget(clearButton), Qt::Key(key));
    // QTRY_COMPARE keeps running the event loop until the texts match or time runs out, so it
    // doesn't matter whether the key clicks the button at once or a moment later.
    QTRY_COMPARE(text(form, resultBox), prompt);

    QTest::keyClicks(form.widget(inputA), QStringLiteral("2"));
    QTest::keyClicks(form.widget(inputB), QStringLiteral("2"));
    form.widget(productsButton)->setFocus();
    // A real keypad Enter arrives with the keypad modifier, so the test sends it that way.
    QTest::keyClick(form.widget(productsButton), Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QTRY_COMPARE(text(form, resultBox), qs(testing::tableFor(u"2", u"2")));
}

void TestWindow::enterAndEscapeElsewhereClickNothing()
{
    Vindrel form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* products = widget<QPushButton>(form, productsButton);
    auto* clear = widget<QPushButton>(form, clearButton);
    QVERIFY(products && clear);
    QVERIFY(!products->isDefault());
    // A default or auto-default button in a dialog is clicked by Enter pressed in another widget,
    // which would overwrite the result while the user is still typing.
    QVERIFY(!products->autoDefault());
    QVERIFY(!clear->autoDefault());
    // The spies count signals from here on, so a click is noticed even if it leaves the texts
    // unchanged.
    QSignalSpy productsClicks(products, &QPushButton::clicked);
    QSignalSpy clearClicks(clear, &QPushButton::clicked);
    const QString before = text(form, resultBox);
    for (ControlId id : {resultBox, inputA, inputB}) {
        form.widget(id)->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(form.widget(id), key);
    }
    // Whatever the keys posted has been delivered.
    QCoreApplication::sendPostedEvents();
    // Without this a click still waiting in the queue would be missed, and the zero counts below
    // would prove nothing.
    QCoreApplication::processEvents();
    QCOMPARE(productsClicks.count(), 0);
    QCOMPARE(clearClicks.count(), 0);
    VINDREL_COMPARE_TEXT(text(form, resultBox), before);
    VINDREL_COMPARE_TEXT(text(form, inputA), QStringLiteral("4"));
    // Escape closes a dialog by default; this window must stay open.
    QVERIFY(form.isVisible());
}

void TestWindow::routing()
{
    Vindrel form;
    QList<int> indexes;
    // Puts a recorder in place of the form's command. It notes the index of each click, so the
    // test sees the routing alone, without the procedure's effect on the texts.
    form.setCommand([&](Controls&, std::int16_t index) {
        indexes.append(index);
        return Text();
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.widget(clearButton), Qt::LeftButton);
    QTest::mouseClick(form.widget(productsButton), Qt::LeftButton);
    QTest::mouseClick(form.widget(productsButton), Qt::LeftButton);
    // Clear was clicked once and then products twice, so this checks the index of each button, the
    // order, and that one click makes one call.
    QCOMPARE(indexes, (QList<int>{1, 0, 0}));
    // Neither labels nor the boxes route anything.
    QTest::mouseClick(form.widget(titleLabel), Qt::LeftButton);
    QTest::mouseClick(form.widget(inputA), Qt::LeftButton);
    QCOMPARE(indexes.size(), 3);
}

// The failing command writes to the result box and then reports an error; the form must show it in
// a message box and carry on afterwards.
void TestWindow::errorReport()
{
    Vindrel form;
    form.setCommand(testing::failingCommand);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QString shownText;
    QString shownTitle;
    // The starting values differ from the expected ones, so if no box appears the comparisons
    // after the click fail.
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    bool modal = false;
    // Must be set before the click: the message box runs its own event loop and mouseClick()
    // doesn't return until it closes. The timer fires inside that loop, reads the box and closes
    // it; without accept() the test would hang there.
    QTimer::singleShot(0, &form, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Inside the lambda this returns from the lambda only, not from the test; the comparisons
        // below then fail on the values left unset.
        QVERIFY(box);
        shownText = box->text();
        shownTitle = box->windowTitle();
        shownIcon = box->icon();
        modal = box->isModal();
        box->accept();
    });
    QTest::mouseClick(form.widget(productsButton), Qt::LeftButton);
    VINDREL_COMPARE_TEXT(shownText, QStringLiteral("Грешка при изпълнение '6':\n\nПрепълване"));
    QCOMPARE(shownTitle, form.windowTitle());
    QCOMPARE(shownIcon, QMessageBox::Critical);
    QVERIFY(modal);

    // The program goes on, with the texts as the error left them.
    QVERIFY(form.isVisible());
    VINDREL_COMPARE_TEXT(text(form, resultBox), QStringLiteral("до грешката"));
    VINDREL_COMPARE_TEXT(text(form, inputA), QStringLiteral("4"));
    // With the real procedure back, the same form must still answer a click, which shows that the
    // error left it usable.
    form.setCommand(Command1_Click);
    QTest::mouseClick(form.widget(clearButton), Qt::LeftButton);
    VINDREL_COMPARE_TEXT(text(form, resultBox), prompt);
}

// Names are compared with the description's texts, so a caption changed there needs no change
// here.
void TestWindow::accessibleNames()
{
    Vindrel form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // An input is named by its label, the result box by its own name, a button by its caption.
    QCOMPARE(accessibleName(form.widget(inputA)), described(labelA));
    QCOMPARE(accessibleName(form.widget(inputB)), described(labelB));
    QCOMPARE(accessibleName(form.widget(resultBox)),
             qs(vindrelForm().find(resultBox)->accessibleName));
    QCOMPARE(accessibleName(form.widget(productsButton)), described(productsButton));
    QCOMPARE(accessibleName(form.widget(clearButton)), described(clearButton));
    QCOMPARE(accessibleName(form.widget(labelA)), described(labelA));
    QCOMPARE(accessibleName(&form), form.windowTitle());
    // Announced as a window (a frame to AT-SPI) with the controls as its children.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    QCOMPARE(window->role(), QAccessible::Window);
    for (const ControlId id : {resultBox, inputA, productsButton, clearButton}) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(form.widget(id));
        // indexOfChild() gives -1 for an interface that isn't a child, so it is checked before it
        // is used. Looking the child up again by that index tests the tree in both directions.
        const int index = window->indexOfChild(control);
        QVERIFY(index >= 0);
        QCOMPARE(window->child(index)->text(QAccessible::Name), accessibleName(form.widget(id)));
    }

    // Each input is labelled by its label.
    for (auto [input, label] : {std::pair{inputA, labelA}, std::pair{inputB, labelB}}) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(form.widget(input));
        QVERIFY(iface);
        // Asks which objects label this one. The count is checked first because first() on an
        // empty list is not allowed.
        const auto labels = iface->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), form.widget(label));
        QCOMPARE(iface->role(), QAccessible::EditableText);
    }
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(form.widget(resultBox));
    QVERIFY(box->state().readOnly);

    // The hidden box is not shown to anyone.
    QAccessibleInterface* hiddenAccessible =
        QAccessible::queryAccessibleInterface(form.widget(hiddenBox));
    // The hidden box still has a widget and an interface, so tools must be told by its state that
    // it can't be seen.
    QVERIFY(hiddenAccessible->state().invisible);
}

void TestWindow::qtOwnTextsInBulgarian()
{
    Vindrel form;
    auto* edit = widget<QLineEdit>(form, inputA);
    QVERIFY(edit);
    // The caller owns the menu that createStandardContextMenu() returns. It is declared after
    // form, so it is destroyed before the line edit it belongs to.
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // Qt puts the shortcut after a tab in the action's text. A key name such as Ctrl has Latin
        // letters, so it would fail the check below even in a fully translated menu.
        if (!action->isSeparator())
            texts.append(action->text().section(QLatin1Char('\t'), 0, 0)); // not the shortcut
    }
    // With no texts the loop below would pass without checking anything.
    QVERIFY(!texts.isEmpty());
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const QString& text : texts)
        QVERIFY2(!text.contains(latin), qPrintable(texts.join(QLatin1Char(','))));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Vindrel"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(VINDREL_APP_ID));
}

// Makes the QApplication, runs the slots and returns the number of failures as the exit code. The
// moc output is included below because a class with Q_OBJECT is defined in a source file and not
// in a header.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
