#include "characterclasses.h"
#include "characters.h"
#include "qttext.h"

#include <QTest>
#include <QTextBoundaryFinder>

#include <optional>

using namespace vindrel;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

Text fromCodePoint(char32_t code)
{
    if (code < 0x10000)
        return Text(1, char16_t(code));
    code -= 0x10000;
    return {char16_t(0xD800 + (code >> 10)), char16_t(0xDC00 + (code & 0x3FF))};
}

// Qt's own segmentation, the reference the rule is held to.
std::size_t qtFirstCharacterLength(const Text& text)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, qs(text));
    const qsizetype end = graphemes.toNextBoundary();
    return end < 0 ? text.size() : std::size_t(end);
}

// Where Qt's segmentation is not Unicode's default, which the box follows: Qt forms the
// clusters of the Indic scripts, Thai, Tibetan, Myanmar and Khmer by syllable rules of its own,
// and takes U+FEFF and U+FFFE for byte-order marks.
bool tailoredByQt(char32_t code)
{
    const std::pair<char32_t, char32_t> scripts[] = {
        {0x0900, 0x0DFF}, {0x0E00, 0x0E7F},   {0x0F00, 0x0FFF},   {0x1000, 0x109F},
        {0x1780, 0x17FF}, {0x19E0, 0x19FF},   {0xA8E0, 0xA8FF},   {0xA9E0, 0xA9FF},
        {0xAA60, 0xAA7F}, {0x111E0, 0x111FF}, {0x11FC0, 0x11FFF}, {0xFEFF, 0xFEFF},
        {0xFFFE, 0xFFFE},
    };
    for (const auto& [first, last] : scripts) {
        if (code >= first && code <= last)
            return true;
    }
    return false;
}

} // namespace

class TestCharacters : public QObject {
    Q_OBJECT

private slots:
    void characterClasses_data();
    void characterClasses();
    void edits_data();
    void edits();
    void boundariesAsQt();
    void invisiblesAsQt();
};

void TestCharacters::characterClasses_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("kept");
    for (const testing::CharacterClass& row : testing::characterClasses)
        QTest::newRow(row.name) << qs(row.entered) << qs(row.kept);
}

// Typed or pasted into an empty box.
void TestCharacters::characterClasses()
{
    QFETCH(QString, entered);
    QFETCH(QString, kept);
    const std::optional<Text> held = oneCharacterEdit(entered.toStdU16String(), true, false);
    QVERIFY(held);
    QCOMPARE(qs(*held), kept);
}

void TestCharacters::edits_data()
{
    QTest::addColumn<QString>("edited");
    QTest::addColumn<bool>("wasEmpty");
    QTest::addColumn<bool>("wasWhollySelected");
    QTest::addColumn<std::optional<QString>>("held");

    const std::optional<QString> refused;
    QTest::newRow("typed beside the digit") << "45" << false << false << refused;
    QTest::newRow("typed before the digit") << "54" << false << false << refused;
    QTest::newRow("emoji beside the digit") << "4😀" << false << false << refused;
    QTest::newRow("typed over the selected digit")
        << "5" << false << true << std::optional<QString>("5");
    QTest::newRow("pasted over the selected digit")
        << "12" << false << true << std::optional<QString>("1");
    QTest::newRow("deleted") << "" << false << false << std::optional<QString>("");
    QTest::newRow("combining mark typed after the letter")
        << QStringLiteral("и\u0306") << false << false
        << std::optional<QString>(QStringLiteral("и\u0306"));
    QTest::newRow("skin tone typed after the emoji")
        << "👍🏽" << false << false << std::optional<QString>("👍🏽");
    QTest::newRow("invisible typed beside the digit")
        << QStringLiteral("4\u200B") << false << false << std::optional<QString>("4");
    QTest::newRow("line break pasted beside the digit")
        << "4\r\n"
        << false << false << std::optional<QString>("4");
}

void TestCharacters::edits()
{
    QFETCH(QString, edited);
    QFETCH(bool, wasEmpty);
    QFETCH(bool, wasWhollySelected);
    QFETCH(std::optional<QString>, held);
    const std::optional<Text> result =
        oneCharacterEdit(edited.toStdU16String(), wasEmpty, wasWhollySelected);
    QCOMPARE(result.has_value(), held.has_value());
    if (result)
        QCOMPARE(qs(*result), *held);
}

// Every code point, before and after a character of each class the boundary rules tell apart,
// splits where Qt's segmentation splits it, but in the scripts that Qt segments by rules of
// its own.
void TestCharacters::boundariesAsQt()
{
    const char32_t neighbours[] = {
        U'a',   U'\r',  U'\n',  0x0001, 0x0301, 0x200D,  0x1B04,  0x1100,
        0x1161, 0x11A8, 0xAC00, 0xAC01, 0x0600, 0x1F1E6, 0x1F600, 0x1F3FD,
    };
    int checked = 0;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (code >= 0x3FFFF && code < 0xE0000)
            code = 0xE0000; // unassigned planes: nothing there to tell apart
        if (tailoredByQt(code))
            continue;
        const Text c = fromCodePoint(code);
        for (const char32_t neighbour : neighbours) {
            for (const Text& text : {c + fromCodePoint(neighbour) + u'x',
                                     fromCodePoint(neighbour) + c + u'x', u"😀\u200D" + c + u'x'}) {
                if (firstCharacterLength(text) != qtFirstCharacterLength(text))
                    QFAIL(qPrintable(QStringLiteral("U+%1 next to U+%2: %3 against Qt's %4")
                                         .arg(uint(code), 4, 16, QLatin1Char('0'))
                                         .arg(uint(neighbour), 4, 16, QLatin1Char('0'))
                                         .arg(firstCharacterLength(text))
                                         .arg(qtFirstCharacterLength(text))));
                ++checked;
            }
        }
    }
    QVERIFY(checked > 1000000);
}

// A character is dropped exactly when Qt calls it a control, a format character (but for a
// joiner after something kept) or a line or paragraph separator.
void TestCharacters::invisiblesAsQt()
{
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF)
            continue; // surrogates stand in pairs; unpaired ones are in the table of classes
        const QChar::Category category = QChar::category(code);
        const bool invisible =
            category == QChar::Other_Control || category == QChar::Other_Format ||
            category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
        const Text c = fromCodePoint(code);
        const bool joiner = code == 0x200D;
        QCOMPARE(withoutInvisibles(u"a" + c) == u"a", invisible && !joiner);
        QCOMPARE(withoutInvisibles(c + u"a") == u"a", invisible);
    }
}

QTEST_GUILESS_MAIN(TestCharacters)
#include "tst_characters.moc"
