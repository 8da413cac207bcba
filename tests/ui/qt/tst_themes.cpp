#include "applicationsetup.h"
#include "colours.h"
#include "vindrel.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QTest>

#include <map>
#include <vector>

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
    void labelOfNoColour();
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

// The pixels along the inside of rect's four sides, each with the one just outside it.
std::vector<std::pair<QPoint, QPoint>> edgeOf(QRect rect)
{
    std::vector<std::pair<QPoint, QPoint>> edge;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        edge.push_back({{x, rect.top()}, {x, rect.top() - 1}});
        edge.push_back({{x, rect.bottom()}, {x, rect.bottom() + 1}});
    }
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        edge.push_back({{rect.left(), y}, {rect.left() - 1, y}});
        edge.push_back({{rect.right(), y}, {rect.right() + 1, y}});
    }
    return edge;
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

        // Its focus rectangle stands out against the button, and crosses none of the caption's
        // letters: every pixel it draws on was the button's own colour.
        const QImage focused = shotWithFocusOn(form, id);
        const std::vector<QPoint> changed = changedIn(shot, focused, area);
        QVERIFY2(changed.size() > 40, qPrintable(QString::number(changed.size())));
        const Rgb background = backgroundIn(shot, area);
        for (const QPoint at : changed) {
            const QString where =
                QStringLiteral("button %1 at %2, %3").arg(id.index).arg(at.x()).arg(at.y());
            QVERIFY2(contrastRatio(rgbAt(focused, at), background) >= indicatorContrast,
                     qPrintable(where));
            QVERIFY2(rgbAt(shot, at) == background, qPrintable(where + ", on the caption"));
        }
    }

    // Each text box: its edge stands out against what is around it, on all four sides, with no
    // box focused; focused, a ring just outside it, whole on all four sides (over the label an
    // input overlaps too), stands out against the box and against what it covers.
    const QImage away = shotWithFocusOn(form, productsButton);
    for (const ControlId id : {inputA, inputB, resultBox}) {
        const QRect box = form.widget(id)->geometry();
        const QString name = id == inputA ? "A" : id == inputB ? "B" : "the result box";
        const std::vector<std::pair<QPoint, QPoint>> edge = edgeOf(box);
        for (const auto& [on, beside] : edge) {
            const double contrast = contrastRatio(rgbAt(away, on), rgbAt(away, beside));
            QVERIFY2(contrast >= indicatorContrast,
                     qPrintable(QStringLiteral("%1's edge at %2, %3: %4:1")
                                    .arg(name)
                                    .arg(on.x())
                                    .arg(on.y())
                                    .arg(contrast)));
        }
        const QImage inBox = shotWithFocusOn(form, id);
        const Rgb inside = backgroundIn(inBox, box.adjusted(3, 3, -3, -3));
        for (const int distance : {1, 2}) {
            for (const auto& [on, beside] :
                 edgeOf(box.adjusted(-distance, -distance, distance, distance))) {
                const QString where =
                    QStringLiteral("%1's ring at %2, %3").arg(name).arg(on.x()).arg(on.y());
                QVERIFY2(away.pixel(on) != inBox.pixel(on), qPrintable(where + ": not drawn"));
                QVERIFY2(contrastRatio(rgbAt(inBox, on), rgbAt(away, on)) >= indicatorContrast,
                         qPrintable(where));
                QVERIFY2(contrastRatio(rgbAt(inBox, on), inside) >= indicatorContrast,
                         qPrintable(where));
            }
        }
    }
}

// A label the description gives no colour of its own is drawn in the system's window colour,
// with the system's text on it, in light and dark themes: it never lets the form's colour
// through.
void TestThemes::labelOfNoColour()
{
    for (const QPalette& palette : {original, darkScheme()}) {
        QApplication::setPalette(palette);
        FormDescription description = vindrelForm();
        std::vector<ControlDescription> controls(description.controls.begin(),
                                                 description.controls.end());
        for (ControlDescription& control : controls)
            if (control.id == titleLabel)
                control.background.reset();
        description.controls = controls;
        Vindrel form(description);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage shot = form.grab().toImage();
        const QRect label = form.widget(titleLabel)->geometry();
        const QColor system = palette.color(QPalette::Window);
        QCOMPARE(backgroundIn(shot, label),
                 (Rgb{std::uint8_t(system.red()), std::uint8_t(system.green()),
                      std::uint8_t(system.blue())}));
        QVERIFY(textContrastIn(shot, label) >= textContrast);
    }
}

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
