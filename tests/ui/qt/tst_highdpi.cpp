#include "vindrel.h"

#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <QWindow>

using namespace vindrel;

// Run with QT_SCALE_FACTOR=2: the window and its fonts grow with the scale, the layout in
// device-independent pixels stays as it is.
class TestHighDpi : public QObject {
    Q_OBJECT

private slots:
    void scalesWithTheScreen();
};

void TestHighDpi::scalesWithTheScreen()
{
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
    Vindrel form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowHandle()->devicePixelRatio(), 2.0);

    QCOMPARE(form.size(), QSize(467, 316));
    const QImage shot = form.grab().toImage();
    QCOMPARE(shot.size(), QSize(934, 632));

    // A label's colour covers twice its logical rectangle in device pixels.
    QWidget* label = form.widget({ControlArray::Label1, 0});
    QCOMPARE(label->geometry(), QRect(56, 0, 353, 25));
    QCOMPARE(shot.pixelColor(2 * 56 + 1, 2 * 25 - 2), QColor(255, 192, 128));
    QCOMPARE(shot.pixelColor(2 * 56 - 2, 2 * 25 - 2), QColor(192, 192, 255));
    QCOMPARE(shot.pixelColor(2 * 56 + 1, 2 * 25 + 1), QColor(192, 192, 255));

    // 12 points stay 16 logical pixels, so 32 device pixels.
    QCOMPARE(QFontInfo(form.font()).pixelSize(), 16);
    const QImage title = label->grab().toImage();
    int inkTop = title.height();
    int inkBottom = -1;
    for (int y = 0; y < title.height(); ++y) {
        for (int x = 0; x < title.width(); ++x) {
            if (qGray(title.pixel(x, y)) < 100) {
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
        }
    }
    // Capitals and descenders of a 32-pixel font span well over 16 device pixels.
    QVERIFY2(inkBottom - inkTop > 18, qPrintable(QString::number(inkBottom - inkTop)));
}

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
