#include "applicationsetup.h"
#include "controls.h"
#include "expectedtable.h"
#include "formdescription.h"
#include "qttext.h"
#include "vindrel.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstring>

using namespace vindrel;

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return QStringLiteral("failed: %1 did not start: %2").arg(program, process.errorString());
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Starts the program with a runtime folder of its own, as a desktop session gives it one.
bool startProgram(QProcess& program, const QTemporaryDir& runtimeDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VINDREL_BINARY), {});
    return program.waitForStarted();
}

// The ids of the mapped windows of a process that carry the program's title.
QStringList visibleWindows(qint64 pid)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--all"),
                  QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid),
                  QStringLiteral("--name"),
                  QLatin1Char('^') + QRegularExpression::escape(qs(vindrelForm().title)) +
                      QLatin1Char('$')});
    // xdotool fails when it finds nothing.
    if (!search.waitForFinished(10000) || search.exitCode() != 0)
        return {};
    return QString::fromUtf8(search.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// The colour of one pixel of a window, as the X server holds it; invalid when unreadable.
QColor pixel(xcb_window_t window, int x, int y)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    QColor colour;
    if (!xcb_connection_has_error(connection)) {
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(connection,
                                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                              std::int16_t(x), std::int16_t(y), 1, 1, ~0u),
                                nullptr);
        // A 24-bit TrueColor visual: one pixel as 32 bits, blue in the lowest byte.
        if (image && xcb_get_image_data_length(image) >= 4) {
            const std::uint8_t* data = xcb_get_image_data(image);
            colour = QColor(data[2], data[1], data[0]);
        }
        std::free(image);
    }
    xcb_disconnect(connection);
    return colour;
}

// Returns once the X server has carried out every request sent so far on the connection. A
// client that disconnects straight after a flush may have its last requests dropped by the
// server (seen for a client message about once in twenty).
void waitForServer(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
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
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    waitForServer(connection);
    xcb_disconnect(connection);
    return true;
}

// Makes another program (xclip) the owner of an X selection ("primary" or "clipboard") that
// holds text, as a browser or a terminal holds what the user selected or copied. It serves the
// selection until it is stopped.
bool serveSelection(QProcess& owner, const QString& selection, const QString& text)
{
    owner.start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                          selection, QStringLiteral("-in")});
    if (!owner.waitForStarted())
        return false;
    owner.write(text.toUtf8());
    owner.closeWriteChannel();
    return true;
}

// A pointer click of button at a place of the screen, through the server.
QString clickAt(QPoint place, int button)
{
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QString::number(place.x()), QString::number(place.y()),
                QStringLiteral("click"), QString::number(button)});
}

} // namespace

// The window on a real X server (xcb), seen and clicked from outside the program.
class TestXWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsAndClicks();
    void pastesOfOtherProgramsGoByTheRule();
    void programClosesWithStatusZero();
    void programScalesWithXftDpi();
};

void TestXWindow::initTestCase()
{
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
    QVERIFY2(info.contains(QLatin1Char('"') + qs(vindrelForm().title) + QLatin1Char('"')),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Width: 467\\b"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Height: 316\\b"))), qPrintable(info));
    const QString wmClass =
        run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_CLASS")});
    // The launcher is matched to the running window by its class.
    QSettings desktopEntry(QStringLiteral(VINDREL_DESKTOP_FILE), QSettings::IniFormat);
    const QString startupClass =
        desktopEntry.value(QStringLiteral("Desktop Entry/StartupWMClass")).toString();
    QVERIFY(!startupClass.isEmpty());
    QVERIFY2(wmClass.trimmed().endsWith(QStringLiteral(", \"%1\"").arg(startupClass)),
             qPrintable(wmClass));

    // A real pointer click through the server on the products button.
    const QRect button = form.widget({ControlArray::Command1, 0})->geometry();
    const QString clicked =
        run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--window"), id,
             QString::number(button.center().x()), QString::number(button.center().y()),
             QStringLiteral("click"), QStringLiteral("1")});
    QVERIFY2(!clicked.startsWith(QStringLiteral("failed")), qPrintable(clicked));
    auto result = [&] { return QString::fromStdU16String(form.controls().Text1(0).text()); };
    // The table of the inputs the window opens with.
    QTRY_COMPARE(result(), qs(testing::tableFor(vindrelForm().find(inputA)->text,
                                                vindrelForm().find(inputB)->text)));
}

// The middle button's paste of the primary selection and the context menu's Paste take the
// first character that can be seen, as Ctrl+V does: never the white space before it.
void TestXWindow::pastesOfOtherProgramsGoByTheRule()
{
    Vindrel form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* a = qobject_cast<QLineEdit*>(form.widget(inputA));
    auto* b = qobject_cast<QLineEdit*>(form.widget(inputB));
    QVERIFY(a && b);
    QProcess primary;
    QProcess clipboard;
    QVERIFY(serveSelection(primary, QStringLiteral("primary"), QStringLiteral("\u00A05")));
    QVERIFY(serveSelection(clipboard, QStringLiteral("clipboard"), QStringLiteral("\u00A07")));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection),
                 QStringLiteral("\u00A05"));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("\u00A07"));

    b->clear();
    const QString middle = clickAt(b->mapToGlobal(b->rect().center()), 2);
    QVERIFY2(!middle.startsWith(QStringLiteral("failed")), qPrintable(middle));
    QTRY_COMPARE(b->text(), QStringLiteral("5"));

    // The menu runs an event loop of its own: it is found and its Paste clicked from there.
    a->clear();
    QString chosen;
    bool menuChosen = false;
    QTimer choose;
    connect(&choose, &QTimer::timeout, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste") &&
                action->isEnabled()) {
                choose.stop();
                chosen = clickAt(menu->mapToGlobal(menu->actionGeometry(action).center()), 1);
                menuChosen = true;
            }
        }
    });
    choose.start(50);
    const QString right = clickAt(a->mapToGlobal(a->rect().center()), 3);
    QVERIFY2(!right.startsWith(QStringLiteral("failed")), qPrintable(right));
    QTRY_VERIFY(menuChosen);
    QVERIFY2(!chosen.startsWith(QStringLiteral("failed")), qPrintable(chosen));
    QTRY_COMPARE(a->text(), QStringLiteral("7"));

    for (QProcess* owner : {&primary, &clipboard}) {
        owner->kill();
        owner->waitForFinished();
    }
}

void TestXWindow::programClosesWithStatusZero()
{
    QTemporaryDir runtimeDir;
    QProcess program;
    QVERIFY(startProgram(program, runtimeDir));

    // Two at once run as independent windows.
    QProcess second;
    QVERIFY(startProgram(second, runtimeDir));

    // Each program's own window, found by its process (not by its title alone, which the
    // windows of other processes on this display may share). With no window manager both
    // open at the same place, so the second is moved aside, as a manager would place it.
    QStringList windows;
    for (QProcess* process : {&program, &second}) {
        QStringList found;
        QTRY_VERIFY_WITH_TIMEOUT(!(found = visibleWindows(process->processId())).isEmpty(), 10000);
        QCOMPARE(found.size(), 1);
        windows.append(found.first());
    }
    const QString moved =
        run(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), windows.last(),
                                        QStringLiteral("500"), QStringLiteral("0")});
    QVERIFY2(!moved.startsWith(QStringLiteral("failed")), qPrintable(moved));
    for (const QString& window : windows) {
        // Closed as a person would close it: once it shows, its background drawn.
        QTRY_COMPARE_WITH_TIMEOUT(pixel(window.toUInt(), 2, 2), QColor(192, 192, 255), 10000);
        QVERIFY(sendDeleteWindow(window.toUInt()));
    }

    // One close each is enough.
    for (QProcess* process : {&program, &second}) {
        QTRY_COMPARE_WITH_TIMEOUT(process->state(), QProcess::NotRunning, 10000);
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(process->readAllStandardError()), QString());
    }
}

void TestXWindow::programScalesWithXftDpi()
{
    // Xft.dpi: 144 in the server's resources, as a desktop set to 150 % writes it.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(connection));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const QByteArray resources("Xft.dpi:\t144\n");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, XCB_ATOM_RESOURCE_MANAGER,
                        XCB_ATOM_STRING, 8, std::uint32_t(resources.size()), resources.constData());
    waitForServer(connection);

    QTemporaryDir runtimeDir;
    QProcess program;
    QVERIFY(startProgram(program, runtimeDir));
    QStringList windows;
    QTRY_VERIFY_WITH_TIMEOUT(!(windows = visibleWindows(program.processId())).isEmpty(), 10000);
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windows.first()});

    xcb_delete_property(connection, root, XCB_ATOM_RESOURCE_MANAGER);
    waitForServer(connection);
    xcb_disconnect(connection);
    program.terminate();
    QVERIFY(program.waitForFinished(10000));

    // 467 x 316 device-independent pixels at a scale of 1.5.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Width: 70[01]\\b"))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Height: 474\\b"))), qPrintable(info));
}

QTEST_MAIN(TestXWindow)
#include "tst_xwindow.moc"
