#include "application.h"
#include "vindrel.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace vindrel;

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// The window on a real X server (xcb), seen and clicked from outside the program.
class TestXWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsAndClicks();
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
    QVERIFY2(info.contains(QStringLiteral("\"vindrel.example Математика - таблица за умножение\"")),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Width: 467\\b"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Height: 316\\b"))), qPrintable(info));
    const QString wmClass = run(QStringLiteral("xprop"), {QStringLiteral("-id"), id,
                                                          QStringLiteral("WM_CLASS")});
    QVERIFY2(wmClass.contains(QStringLiteral("\"Vindrel\"")), qPrintable(wmClass));

    // A real pointer click through the server on the products button.
    const QRect button = form.widget({ControlArray::Command1, 0})->geometry();
    const QString clicked = run(
        QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--window"), id,
         QString::number(button.center().x()), QString::number(button.center().y()),
         QStringLiteral("click"), QStringLiteral("1")});
    QVERIFY2(!clicked.startsWith(QStringLiteral("failed")), qPrintable(clicked));
    auto result = [&] {
        return QString::fromStdU16String(form.controls().Text1(0).text());
    };
    QTRY_VERIFY(result().startsWith(QStringLiteral("Резултатът от произведенията е: \r\n")));
    QVERIFY(result().endsWith(QStringLiteral(" 4 *  3 =  12; ")));
}

QTEST_MAIN(TestXWindow)
#include "tst_xwindow.moc"
