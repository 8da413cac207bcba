#include "twips.h"

#include <QTest>

using namespace vindrel;

// Twips to pixels: 1440 twips an inch, rounded to the nearest pixel with halves away from zero,
// and rectangles converted by their edges.
class TestTwips : public QObject {
    Q_OBJECT

private slots:
    void positions_data();
    void positions();
    void rectangles_data();
    void rectangles();
};

void TestTwips::positions_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("pixels");

    QTest::newRow("zero") << 0 << 96 << 0;
    QTest::newRow("one pixel at 96") << 15 << 96 << 1;
    QTest::newRow("just under half a pixel at 96") << 7 << 96 << 0;
    QTest::newRow("just over half a pixel at 96") << 8 << 96 << 1;
    QTest::newRow("half a pixel at 120, up") << 6 << 120 << 1;
    QTest::newRow("half a pixel at 120, negative, away from zero") << -6 << 120 << -1;
    QTest::newRow("one and a half at 144, up") << 15 << 144 << 2;
    QTest::newRow("client width at 96") << 7005 << 96 << 467;
    QTest::newRow("client height at 96") << 4740 << 96 << 316;
    QTest::newRow("client width at 120") << 7005 << 120 << 584;
    QTest::newRow("client width at 144, a half") << 7005 << 144 << 701;
    QTest::newRow("client height at 144") << 4740 << 144 << 474;
    QTest::newRow("client width at 192") << 7005 << 192 << 934;
    QTest::newRow("client width at 288") << 7005 << 288 << 1401;
    QTest::newRow("an inch at every resolution, 168") << 1440 << 168 << 168;
    QTest::newRow("large, no overflow") << 2000000000 << 288 << 400000000;
}

void TestTwips::positions()
{
    QFETCH(int, twips);
    QFETCH(int, dpi);
    QFETCH(int, pixels);
    QCOMPARE(twipsToPixels(twips, dpi), pixels);
}

void TestTwips::rectangles_data()
{
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QRect>("pixels");

    // The title label, 840, 0, 5295 x 375 twips.
    QTest::newRow("title at 96") << QRect(840, 0, 5295, 375) << 96 << QRect(56, 0, 353, 25);
    // 6135 twips is 613.5 pixels: the right edge rounds up, the size follows the edges.
    QTest::newRow("title at 144") << QRect(840, 0, 5295, 375) << 144 << QRect(84, 0, 530, 38);
    QTest::newRow("label A at 96") << QRect(120, 720, 495, 375) << 96 << QRect(8, 48, 33, 25);
    QTest::newRow("input A at 96") << QRect(600, 720, 495, 405) << 96 << QRect(40, 48, 33, 27);
    QTest::newRow("label A at 144") << QRect(120, 720, 495, 375) << 144 << QRect(12, 72, 50, 38);
    QTest::newRow("input A at 144") << QRect(600, 720, 495, 405) << 144 << QRect(60, 72, 50, 41);
    QTest::newRow("empty") << QRect(100, 100, 0, 0) << 120 << QRect(8, 8, 0, 0);
}

// Edges are converted, not sizes: the 15 twips by which an input box overlaps its label stay an
// overlap at every resolution, as the rows of label A and input A show.
void TestTwips::rectangles()
{
    QFETCH(QRect, twips);
    QFETCH(int, dpi);
    QFETCH(QRect, pixels);
    const PixelRect r = twipsToPixels(twips.x(), twips.y(), twips.width(), twips.height(), dpi);
    QCOMPARE(QRect(r.x, r.y, r.width, r.height), pixels);
}

QTEST_GUILESS_MAIN(TestTwips)
#include "tst_twips.moc"
