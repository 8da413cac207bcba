#include "applicationsetup.h"
#include "colours.h"
#include "vindrel.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QTest>

#include <map>

using namespace vindrel;

// The window under the default theme, a dark scheme and a light theme whose text is too pale,
// each set while the window is open: every label's and button's text must reach 4.5:1 against
// its own background, and each focus indicator 3:1 against what is beside it, measured on the
// window as drawn.
class TestThemes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void themes_data();
    void themes();
};

namespace {

Rgb rgbAt(const QImage& shot, QPoint at)
{
    const QColor colour = shot.pixelColor(at);
    return {std::uint8_t(colour.red()), std::uint8_t(colour.green()), std::uint8_t(colour.blue())};
}

// The colour most of area is drawn in.
Rgb backgroundIn(const QImage& shot, QRect area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y)];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto a, auto b) { return a.second < b.second; });
    return {std::uint8_t(qRed(most->first)), std::uint8_t(qGreen(most->first)),
            std::uint8_t(qBlue(most->first))};
}

// The contrast of the text in area against the area's background: that of its strongest
// pixel, the core of a stroke, which antialiasing leaves at the text's own colour.
double textContrastIn(const QImage& shot, QRect area)
{
    const Rgb background = backgroundIn(shot, area);
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrastRatio(rgbAt(shot, {x, y}), background));
    return best;
}

// The pixels of area that differ between two shots: what the focus added.
std::vector<QPoint> changedIn(const QImage& before, const QImage& after, QRect area)
{
    std::vector<QPoint> changed;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed.push_back({x, y});
    return changed;
}

QImage shotWithFocusOn(Vindrel& form, ControlId id)
{
    form.widget(id)->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    return form.grab().toImage();
}

QPalette darkScheme()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(42, 42, 42));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, QColor(53, 53, 53));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

QPalette paleText(const QPalette& base)
{
    QPalette palette = base;
    palette.setColor(QPalette::WindowText, QColor(170, 170, 170));
    palette.setColor(QPalette::ButtonText, Qt::white);
    return palette;
}

QPalette original;

} // namespace

void TestThemes::initTestCase()
{
    prepareApplication(*qApp);
    original = QApplication::palette();
}

void TestThemes::cleanup()
{
    QApplication::setPalette(original);
}

void TestThemes::themes_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("followsTheme");

    QTest::newRow("the default theme") << original << false;
    QTest::newRow("a dark scheme") << darkScheme() << true;
    QTest::newRow("a light theme with pale text") << paleText(original) << false;
}

void TestThemes::themes()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, followsTheme);

    Vindrel form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();

    const QImage shot = shotWithFocusOn(form, inputA);
    const Rgb window = rgbAt(shot, {2, 2});
    const QColor wanted = followsTheme ? palette.color(QPalette::Window) : QColor(192, 192, 255);
    QCOMPARE(shot.pixelColor(2, 2), wanted);

    for (const ControlId id : {titleLabel, labelA, labelB}) {
        const QRect area = form.widget(id)->geometry().adjusted(0, 0, -2, 0);
        const double contrast = textContrastIn(shot, area);
        QVERIFY2(contrast >= textContrast,
                 qPrintable(QStringLiteral("%1: %2:1").arg(id.index).arg(contrast)));
        if (followsTheme)
            QCOMPARE(backgroundIn(shot, area), window);
    }

    for (const ControlId id : {productsButton, clearButton}) {
        const QRect area = form.widget(id)->geometry().adjusted(4, 4, -4, -4);
        const double contrast = textContrastIn(shot, area);
        QVERIFY2(contrast >= textContrast,
                 qPrintable(QStringLiteral("button %1: %2:1").arg(id.index).arg(contrast)));

        // Its focus rectangle stands out against the button.
        const QImage focused = shotWithFocusOn(form, id);
        const std::vector<QPoint> changed = changedIn(shot, focused, area);
        QVERIFY2(changed.size() > 40, qPrintable(QString::number(changed.size())));
        const Rgb background = backgroundIn(shot, area);
        for (const QPoint at : changed)
            QVERIFY2(
                contrastRatio(rgbAt(focused, at), background) >= indicatorContrast,
                qPrintable(
                    QStringLiteral("button %1 at %2, %3").arg(id.index).arg(at.x()).arg(at.y())));
    }

    // The result box's ring, on the window just outside it, stands out against both.
    const QImage away = shotWithFocusOn(form, productsButton);
    const QImage inBox = shotWithFocusOn(form, resultBox);
    const QRect box = form.widget(resultBox)->geometry();
    std::vector<QPoint> ring;
    for (const QPoint at : changedIn(away, inBox, box.adjusted(-4, -4, 4, 4)))
        if (!box.contains(at))
            ring.push_back(at);
    QVERIFY2(ring.size() >= std::size_t(2 * (box.width() + box.height())),
             qPrintable(QString::number(ring.size())));
    const Rgb inside = backgroundIn(inBox, box.adjusted(2, 2, -2, -2));
    for (const QPoint at : ring) {
        QVERIFY(contrastRatio(rgbAt(inBox, at), window) >= indicatorContrast);
        QVERIFY(contrastRatio(rgbAt(inBox, at), inside) >= indicatorContrast);
    }
}

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
