/*
 * Checks the window through an X server with command-line tools and raw xcb requests. One test
 * opens the form inside the test process, reads its properties back from the server and clicks its
 * button. The other starts the built program twice, finds both windows by title, asks each to
 * close and then checks how the processes ended.
 */
#include "application.h"
#include "vindrel.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstring>

using namespace vindrel;

namespace {

// A program that cannot start, takes over 10 seconds or exits with a non-zero code gives a text
// that begins with "failed", which callers can test for.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The 0 lets the server create the atom if the name is new to it. The reply is allocated by xcb
// and must be freed here; without one the result is XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// What a window manager sends when the user closes a window.
bool sendDeleteWindow(xcb_window_t window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return false;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events that client has selected.
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    xcb_disconnect(connection);
    return true;
}

} // namespace

// The window on a real X server (xcb), seen and clicked from outside the program.
class TestXWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsAndClicks();
    void programClosesWithStatusZero();
};

void TestXWindow::initTestCase()
{
    // On another platform winId() would not be an X window id for the tools to use; a failure here
    // keeps the test functions from running.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    prepareApplication(*qApp);
}

void TestXWindow::showsAndClicks()
{
    Vindrel form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString id = QString::number(form.winId());

    // What the X server holds: the title and the client area's size.
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    QVERIFY2(info.contains(QStringLiteral("\"vindrel.example Математика - таблица за умножение\"")),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Width: 467\\b"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Height: 316\\b"))), qPrintable(info));
    const QString wmClass = run(QStringLiteral("xprop"), {QStringLiteral("-id"), id,
                                                          QStringLiteral("WM_CLASS")});
    // The launcher is matched to the running window by its class.
    QSettings desktopEntry(QStringLiteral(VINDREL_DESKTOP_FILE), QSettings::IniFormat);
    const QString startupClass =
        desktopEntry.value(QStringLiteral("Desktop Entry/StartupWMClass")).toString();
    QVERIFY(!startupClass.isEmpty());
    // xprop prints the instance name first and the class second, so the end of the line is what
    // must match.
    QVERIFY2(wmClass.trimmed().endsWith(QStringLiteral(", \"%1\"").arg(startupClass)),
             qPrintable(wmClass));

    // A real pointer click through the server on the products button.
    const QRect button = form.widget({ControlArray::Command1, 0})->geometry();
    // geometry() is relative to the button's parent, while --window counts from the window's
    // corner, so the two agree only while that parent starts at the corner.
    const QString clicked = run(
        QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--window"), id,
         QString::number(button.center().x()), QString::number(button.center().y()),
         QStringLiteral("click"), QStringLiteral("1")});
    QVERIFY2(!clicked.startsWith(QStringLiteral("failed")), qPrintable(clicked));
    auto result = [&] {
        return QString::fromStdU16String(form.controls().Text1(0).text());
    };
    // The click cannot be handled while run() blocks. This macro processes events between its
    // tries, which lets the button react.
    QTRY_VERIFY(result().startsWith(QStringLiteral("Резултатът от произведенията е: \r\n")));
    QVERIFY(result().endsWith(QStringLiteral(" 4 *  3 =  12; ")));
}

void TestXWindow::programClosesWithStatusZero()
{
    // Declared before the processes, so the folder is removed only after both objects are
    // destroyed.
    QTemporaryDir runtimeDir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VINDREL_BINARY), {});
    QVERIFY(program.waitForStarted());

    // Two at once are independent windows with the start-up texts.
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(VINDREL_BINARY), {});
    QVERIFY(second.waitForStarted());

    QStringList windows;
    // The windows take time to appear, so the search repeats until it gives exactly two ids, one
    // per line. The assignment inside the condition keeps the last result for the loop below.
    QTRY_VERIFY_WITH_TIMEOUT(
        (windows = run(QStringLiteral("xdotool"),
                       {QStringLiteral("search"), QStringLiteral("--name"),
                        QStringLiteral("^vindrel.example Математика - таблица за умножение$")})
                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                .size() == 2,
        10000);
    for (const QString& window : windows)
        QVERIFY(sendDeleteWindow(window.toUInt()));

    for (QProcess* process : {&program, &second}) {
        QVERIFY(process->waitForFinished(10000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
        // Any output on the error stream, even a Qt warning, fails the test.
        QCOMPARE(QString::fromLocal8Bit(process->readAllStandardError()), QString());
    }
}

QTEST_MAIN(TestXWindow)
#include "tst_xwindow.moc"
