/*
 * Checks the colour functions contrastRatio, readableOn, indicatorBetween, edgeOn and isDarkScheme
 * on fixed colours, without a window. Qt Test calls a slot ending in _data first and then runs the
 * slot of the same name once per row, so a row's values must follow the order and types of the
 * addColumn calls. The slots share nothing but the constant colours. Those that choose a colour
 * measure the result again with contrastRatio, so they rest on what ratios checks.
 */
#include "colours.h"

#include <QTest>

using namespace vindrel;

// Qt has to know the type as a metatype before addColumn and QFETCH can carry it. The macro
// specialises a Qt template, so it stands at global scope and gives the full name.
Q_DECLARE_METATYPE(vindrel::Rgb)

// The colour rules: WCAG's contrast ratio, and the colours chosen where a theme's own would
// not be readable over the form's fixed backgrounds.
class TestColours : public QObject {
    Q_OBJECT

private slots:
    void ratios_data();
    void ratios();
    void textColours_data();
    void textColours();
    void indicators_data();
    void indicators();
    void edges_data();
    void edges();
    void schemes();
};

namespace {
constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};
constexpr Rgb lavender{192, 192, 255}; // the window
constexpr Rgb apricot{255, 192, 128};  // the labels
constexpr Rgb green{128, 255, 128};    // products
constexpr Rgb coral{255, 128, 128};    // clear
constexpr Rgb darkGrey{53, 53, 53};    // a dark scheme's window
constexpr Rgb yellow{255, 255, 0};     // High Contrast Black's highlight
} // namespace

void TestColours::ratios_data()
{
    QTest::addColumn<Rgb>("first");
    QTest::addColumn<Rgb>("second");
    QTest::addColumn<double>("ratio");

    QTest::newRow("black on white, the most") << black << white << 21.0;
    QTest::newRow("either order") << white << black << 21.0;
    QTest::newRow("a colour with itself") << green << green << 1.0;
    // #767676 is the lightest grey that passes on white; #777777 just fails.
    QTest::newRow("#767676 on white") << Rgb{118, 118, 118} << white << 4.54;
    QTest::newRow("#777777 on white") << Rgb{119, 119, 119} << white << 4.48;
    QTest::newRow("white on the window") << white << lavender << 1.72;
    QTest::newRow("black on the labels") << black << apricot << 13.1;
    QTest::newRow("white on products") << white << green << 1.27;
}

void TestColours::ratios()
{
    QFETCH(Rgb, first);
    QFETCH(Rgb, second);
    QFETCH(double, ratio);
    // The expected ratios are rounded to two decimals, hence the tolerance: white on lavender is
    // 1.05 / 0.611, about 1.718, and is given as 1.72.
    QVERIFY2(std::abs(contrastRatio(first, second) - ratio) < 0.01,
             QByteArray::number(contrastRatio(first, second)));
}

void TestColours::textColours_data()
{
    QTest::addColumn<Rgb>("background");
    QTest::addColumn<Rgb>("wanted");
    QTest::addColumn<Rgb>("drawn");

    QTest::newRow("the default theme's black stays") << apricot << black << black;
    QTest::newRow("a dark theme's white on the labels") << apricot << white << black;
    QTest::newRow("white on products") << green << white << black;
    QTest::newRow("white on clear") << coral << white << black;
    QTest::newRow("a readable dark blue stays") << lavender << Rgb{0, 0, 128} << Rgb{0, 0, 128};
    // This grey has a contrast of about 2.3 with lavender, black about 12.2.
    QTest::newRow("grey too light on the window") << lavender << Rgb{128, 128, 128} << black;
    QTest::newRow("white on dark grey stays") << darkGrey << white << white;
    QTest::newRow("black on dark grey") << darkGrey << black << white;
}

void TestColours::textColours()
{
    QFETCH(Rgb, background);
    QFETCH(Rgb, wanted);
    QFETCH(Rgb, drawn);
    // The exact colour is compared first and its contrast after it, so a row that expected an
    // unreadable colour would fail too.
    QCOMPARE(readableOn(background, wanted), drawn);
    QVERIFY(contrastRatio(readableOn(background, wanted), background) >= textContrast);
}

void TestColours::indicators_data()
{
    QTest::addColumn<Rgb>("inside");
    QTest::addColumn<Rgb>("outside");
    QTest::addColumn<Rgb>("wanted");
    QTest::addColumn<Rgb>("drawn");

    QTest::newRow("black between white and the window") << white << lavender << black << black;
    // The blue reaches about 3.7 against white but about 2.1 against lavender; one good side is
    // not enough.
    QTest::newRow("Fusion's blue is too light beside the window")
        << white << lavender << Rgb{48, 140, 198} << black;
    QTest::newRow("yellow between black and black") << black << black << yellow << yellow;
    // Black has a ratio of 1 with black and about 1.7 with dark grey, while white has 21 and about
    // 12.3.
    QTest::newRow("black between black and dark grey") << black << darkGrey << black << white;
}

void TestColours::indicators()
{
    QFETCH(Rgb, inside);
    QFETCH(Rgb, outside);
    QFETCH(Rgb, wanted);
    QFETCH(Rgb, drawn);
    const Rgb chosen = indicatorBetween(inside, outside, wanted);
    QCOMPARE(chosen, drawn);
    QVERIFY(contrastRatio(chosen, inside) >= indicatorContrast);
    QVERIFY(contrastRatio(chosen, outside) >= indicatorContrast);
}

void TestColours::edges_data()
{
    // There is no column for the drawn colour: the slot checks properties of the edge, enough
    // contrast and no needless change, and not an exact value.
    QTest::addColumn<Rgb>("outside");
    QTest::addColumn<Rgb>("wanted");

    // This grey has about 1.5 against lavender and about 4.7 against dark grey, so the same wanted
    // colour is changed here and kept in the next row.
    QTest::newRow("a mid grey on the window, darkened") << lavender << Rgb{160, 160, 160};
    QTest::newRow("a mid grey on dark grey, as it is") << darkGrey << Rgb{160, 160, 160};
    QTest::newRow("dark grey on dark grey, lightened") << darkGrey << Rgb{80, 80, 80};
    QTest::newRow("white on white: black") << white << white;
}

void TestColours::edges()
{
    QFETCH(Rgb, outside);
    QFETCH(Rgb, wanted);
    const Rgb edge = edgeOn(outside, wanted);
    QVERIFY2(contrastRatio(edge, outside) >= indicatorContrast,
             qPrintable(QStringLiteral("%1, %2, %3").arg(edge.red).arg(edge.green).arg(edge.blue)));
    // An edge that had to move is tried halfway back to the wanted colour, and that point must
    // miss the contrast. The sums are made as int, so 255 + 255 halves to 255 and does not wrap.
    if (contrastRatio(wanted, outside) >= indicatorContrast)
        QCOMPARE(edge, wanted);
    else // no further from the wanted colour than it has to be: a step back falls short
        QVERIFY(contrastRatio(Rgb{std::uint8_t((edge.red + wanted.red) / 2),
                                  std::uint8_t((edge.green + wanted.green) / 2),
                                  std::uint8_t((edge.blue + wanted.blue) / 2)},
                              outside) < indicatorContrast ||
                edge == wanted);
}

void TestColours::schemes()
{
    QVERIFY(!isDarkScheme(Rgb{239, 239, 239}, black)); // Fusion's light palette
    QVERIFY(isDarkScheme(darkGrey, white));
    QVERIFY(isDarkScheme(black, white));  // High Contrast Black
    QVERIFY(!isDarkScheme(white, black)); // High Contrast White
}

// The guiless main makes a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestColours)
#include "tst_colours.moc"
