#include "applicationsetup.h"
#include "formdescription.h"
#include "vindrel.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace vindrel;

// The picture that software centres show (packaging/screenshots/main.png, which the metainfo
// names): the window as the products button leaves it, with the table for A = 4 and B = 3, the
// texts the window opens with. The test compares the window with the committed picture; with
// VINDREL_SCREENSHOT_OUT set it writes the window's picture there instead (the build's target
// vindrel_screenshot), which is how the committed one is made.
//
// The picture records the Qt it was drawn with. Drawn by the same Qt (the same Debian release),
// the window must give the same picture: compared in squares of 8 by 8 pixels, each square's
// mean colour may differ by no more than a rounding. Another release draws the same window with
// another Qt, FreeType and Liberation Serif, which move letters by a pixel and smooth them
// otherwise (Debian 13 against 12: up to 9 of 255 in squares of 16 by 16 pixels); there the
// squares are of 16 by 16 pixels and may differ by 14, which a renamed button (20), another
// number in a box (38) or a moved control still exceed.
class TestScreenshot : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void matchesTheWindow();
};

namespace {

const QString drawnWith = QStringLiteral("Qt " QT_VERSION_STR);

struct Mean {
    double red = 0, green = 0, blue = 0;
};

Mean meanOf(const QImage& image, int left, int top, int square)
{
    Mean mean;
    int count = 0;
    for (int y = top; y < std::min(top + square, image.height()); ++y) {
        for (int x = left; x < std::min(left + square, image.width()); ++x) {
            const QColor colour = image.pixelColor(x, y);
            mean.red += colour.red();
            mean.green += colour.green();
            mean.blue += colour.blue();
            ++count;
        }
    }
    mean.red /= count;
    mean.green /= count;
    mean.blue /= count;
    return mean;
}

} // namespace

void TestScreenshot::initTestCase()
{
    prepareApplication(*qApp);
}

void TestScreenshot::matchesTheWindow()
{
    Vindrel form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.widget(productsButton), Qt::LeftButton);
    QCoreApplication::processEvents();
    QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const FormDescription& description = vindrelForm();
    // The form's size in pixels at 96 dots per inch, 15 twips each.
    QCOMPARE(shown.size(), QSize(description.clientWidth / 15, description.clientHeight / 15));

    if (const char* out = std::getenv("VINDREL_SCREENSHOT_OUT")) {
        shown.setText(QStringLiteral("Software"), drawnWith);
        QVERIFY2(shown.save(QString::fromLocal8Bit(out), "PNG"), out);
        qInfo("written: %s", out);
        return;
    }
    const QString committedPath = QString::fromLocal8Bit(std::getenv("VINDREL_SCREENSHOT"));
    QImage committed(committedPath);
    QVERIFY2(!committed.isNull(), qPrintable(committedPath + QStringLiteral(" is no picture")));
    const bool sameQt = committed.text(QStringLiteral("Software")) == drawnWith;
    const int square = sameQt ? 8 : 16;
    // The largest difference of a square's mean in any channel, of 255, that counts as the same.
    const double sameMean = sameQt ? 2 : 14;
    qInfo("the picture was drawn with %s, the window with %s: squares of %d pixels, %.0f of 255",
          qPrintable(committed.text(QStringLiteral("Software"))), qPrintable(drawnWith), square,
          sameMean);
    committed = committed.convertToFormat(QImage::Format_RGB32);
    QVERIFY2(committed.size() == shown.size(),
             qPrintable(QStringLiteral("the committed picture is %1 x %2, the window %3 x %4")
                            .arg(committed.width())
                            .arg(committed.height())
                            .arg(shown.width())
                            .arg(shown.height())));
    int differing = 0;
    QString first;
    double largest = 0;
    for (int top = 0; top < shown.height(); top += square) {
        for (int left = 0; left < shown.width(); left += square) {
            const Mean a = meanOf(shown, left, top, square);
            const Mean b = meanOf(committed, left, top, square);
            const double difference = std::max(
                {std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
            largest = std::max(largest, difference);
            if (difference > sameMean) {
                if (!differing++)
                    first = QStringLiteral("(%1, %2)").arg(left).arg(top);
            }
        }
    }
    qInfo("the largest difference of a square's mean colour: %.1f of 255", largest);
    QVERIFY2(differing == 0,
             qPrintable(QStringLiteral("%1 squares of %2 x %2 pixels differ from %3, the first at "
                                       "%4: make it anew with the target vindrel_screenshot")
                            .arg(differing)
                            .arg(square)
                            .arg(committedPath, first)));
}

QTEST_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
