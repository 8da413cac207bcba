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
// clusters of the Indic scripts (Devanagari's Extended-A block too, which Qt 6.8 even cuts
// inside its surrogate pairs), Thai, Tibetan, Myanmar and Khmer by syllable rules of its own,
// and takes U+FEFF and U+FFFE for byte-order marks.
bool tailoredByQt(char32_t code)
{
    const std::pair<char32_t, char32_t> scripts[] = {
        {0x0900, 0x0DFF}, {0x0E00, 0x0E7F},   {0x0F00, 0x0FFF},   {0x1000, 0x109F},
        {0x1780, 0x17FF}, {0x19E0, 0x19FF},   {0xA8E0, 0xA8FF},   {0xA9E0, 0xA9FF},
        {0xAA60, 0xAA7F}, {0x111E0, 0x111FF}, {0x11B00, 0x11B5F}, {0x11FC0, 0x11FFF},
        {0xFEFF, 0xFEFF}, {0xFFFE, 0xFFFE},
    };
    for (const auto& [first, last] : scripts) {
        if (code >= first && code <= last)
            return true;
    }
    return false;
}

// The code points that Unicode ignores where it cannot show them, beyond the format
// characters: Other_Default_Ignorable_Code_Point and the variation selectors (PropList.txt).
bool ignorableBeyondFormat(char32_t code)
{
    const std::pair<char32_t, char32_t> ranges[] = {
        {0x034F, 0x034F},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180D},
        {0x180F, 0x180F},   {0x2065, 0x2065},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},
        {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8},   {0xE0000, 0xE0000}, {0xE0002, 0xE001F},
        {0xE0080, 0xE00FF}, {0xE0100, 0xE01EF}, {0xE01F0, 0xE0FFF},
    };
    for (const auto& [first, last] : ranges) {
        if (code >= first && code <= last)
            return true;
    }
    return false;
}

// The Unicode versions from 13.0 on, in the order of Qt's enumeration, which has each in turn.
constexpr std::pair<int, int> unicodeVersions[] = {{13, 0}, {14, 0}, {15, 0},
                                                   {15, 1}, {16, 0}, {17, 0}};

// Qt's name of the Unicode version that the rule's tables are of; a version beyond this list
// (a later table than this test knows) counts as the newest one listed.
int ruleVersionInQt()
{
    const UnicodeVersion rule = characterRuleUnicodeVersion();
    int index = 0;
    while (index + 1 < int(std::size(unicodeVersions)) &&
           unicodeVersions[index + 1] <= std::pair(rule.major, rule.minor))
        ++index;
    return int(QChar::Unicode_13_0) + index;
}

// Why the rule cannot be held to Qt's segmentation: a Qt of a later Unicode than the tables
// (a newer Debian release than they were made for) also gives characters that both know other
// properties (Qt 6.11, of Unicode 17.0, parts U+2388 from a letter otherwise than 15.1 does). Empty
// when Qt's Unicode is the tables' or an older one; then the rule is held to Qt over the characters
// both know, and otherwise to its own table of classes (characterclasses.h) alone.
QString qtNewerThanTables()
{
    if (int(QChar::currentUnicodeVersion()) <= ruleVersionInQt())
        return {};
    const UnicodeVersion rule = characterRuleUnicodeVersion();
    return QStringLiteral("Qt follows a later Unicode than the rule's tables, %1.%2, whose "
                          "properties differ for some characters: scripts/make-character-tables "
                          "makes them anew")
        .arg(rule.major)
        .arg(rule.minor);
}

// Whether Qt and the rule both know what code is: a character that Qt knows and that Unicode
// assigned in the rule's version or before, or a code point that Unicode keeps ignorable before
// it assigns it. The rule is held to Qt over these alone, since Unicode gives a character that
// it assigns in a later version properties of its own; a Qt of a later Unicode than the tables
// (Debian's next release) knows more characters, which the rule takes as unassigned.
bool bothKnow(char32_t code)
{
    const QChar::UnicodeVersion version = QChar::unicodeVersion(code);
    return (version != QChar::Unicode_Unassigned && int(version) <= ruleVersionInQt()) ||
           ignorableBeyondFormat(code);
}

} // namespace

class TestCharacters : public QObject {
    Q_OBJECT

private slots:
    void charactersNewerThanTables();
    void characterClasses_data();
    void characterClasses();
    void edits_data();
    void edits();
    void pastes_data();
    void pastes();
    void boundariesAsQt();
    void invisiblesAsQt();
    void charactersEnd();
};

void TestCharacters::characterClasses_data()
{
    QTest::addColumn<QString>("over");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("pasted");
    for (const testing::CharacterClass& row : testing::characterClasses) {
        if (row.typed())
            QTest::addRow("%s, as typed", row.name)
                << qs(row.over) << qs(row.entered) << qs(row.kept) << false;
        if (row.pasted())
            QTest::addRow("%s, as pasted", row.name)
                << qs(row.over) << qs(row.entered) << qs(row.kept) << true;
    }
}

// Into an empty box, or over the box's whole text selected: typed, a key at a time, each
// edit judged against the box it found; pasted, all at once.
void TestCharacters::characterClasses()
{
    QFETCH(QString, over);
    QFETCH(QString, entered);
    QFETCH(QString, kept);
    QFETCH(bool, pasted);
    BoxState box{toText(over), 0, toText(over).size()};
    if (pasted) {
        const std::optional<Text> held = pastedEdit(box, toText(entered));
        QVERIFY(held);
        QCOMPARE(qs(*held), kept);
        return;
    }
    const Text text = toText(entered);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length =
            at + 1 < text.size() && isHighSurrogate(text[at]) && isLowSurrogate(text[at + 1])
                ? 2
                : 1; // a key brings a code point
        const Text edited = box.text.substr(0, box.selectionStart) + text.substr(at, length) +
                            box.text.substr(box.selectionEnd);
        if (const std::optional<Text> held = oneCharacterEdit(box, edited))
            box = {*held, held->size(), held->size()};
        at += length;
    }
    QCOMPARE(qs(box.text), kept);
}

void TestCharacters::edits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from"); // the selection before the edit
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<std::optional<QString>>("held");

    const std::optional<QString> refused;
    QTest::newRow("typed beside the digit") << "4" << 1 << 1 << "45" << refused;
    QTest::newRow("typed before the digit") << "4" << 0 << 0 << "54" << refused;
    QTest::newRow("emoji beside the digit") << "4" << 1 << 1 << "4😀" << refused;
    QTest::newRow("typed over the selected digit")
        << "4" << 0 << 1 << "5" << std::optional<QString>("5");
    QTest::newRow("typed into the empty box") << "" << 0 << 0 << "5" << std::optional<QString>("5");
    QTest::newRow("pasted over the selected digit")
        << "4" << 0 << 1 << "12" << std::optional<QString>("1");
    QTest::newRow("deleted") << "4" << 1 << 1 << "" << std::optional<QString>("");
    QTest::newRow("selection deleted") << "4" << 0 << 1 << "" << std::optional<QString>("");
    QTest::newRow("combining mark typed after the letter")
        << QStringLiteral("и") << 1 << 1 << QStringLiteral("и\u0306")
        << std::optional<QString>(QStringLiteral("и\u0306"));
    QTest::newRow("skin tone typed after the emoji")
        << "👍" << 2 << 2 << "👍🏽" << std::optional<QString>("👍🏽");
    QTest::newRow("invisible typed beside the digit")
        << "4" << 1 << 1 << QStringLiteral("4\u200B") << std::optional<QString>("4");
    QTest::newRow("invisible typed over the selected digit")
        << "4" << 0 << 1 << QStringLiteral("\u200B") << refused;
    QTest::newRow("direction mark typed over the selected digit")
        << "4" << 0 << 1 << QStringLiteral("\u200F") << refused;
    QTest::newRow("invisibles inserted at once over the selected digit, as a paste")
        << "4" << 0 << 1 << QStringLiteral("\u200B\u200B") << std::optional<QString>("");
    QTest::newRow("line break pasted beside the digit") << "4" << 1 << 1 << "4\r\n"
                                                        << std::optional<QString>("4");
    QTest::newRow("white space then a digit inserted at once, as a paste")
        << "" << 0 << 0 << QStringLiteral(" \t7") << std::optional<QString>("7");
    QTest::newRow("space typed") << "" << 0 << 0 << " " << std::optional<QString>(" ");
    QTest::newRow("undone to what was there, the caret elsewhere")
        << "1" << 1 << 1 << "4" << std::optional<QString>("4");
    QTest::newRow("a text set whole over a full box, nothing selected")
        << "4" << 1 << 1 << "123" << refused;
}

void TestCharacters::edits()
{
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, edited);
    QFETCH(std::optional<QString>, held);
    const std::optional<Text> result =
        oneCharacterEdit({toText(before), std::size_t(from), std::size_t(to)}, toText(edited));
    QCOMPARE(result.has_value(), held.has_value());
    if (result)
        QCOMPARE(qs(*result), *held);
}

void TestCharacters::pastes_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("brought");
    QTest::addColumn<std::optional<QString>>("held");

    const std::optional<QString> refused;
    QTest::newRow("a word over the selected 9")
        << "9" << 0 << 1 << "xyz" << std::optional<QString>("x");
    QTest::newRow("beside the 9") << "9" << 1 << 1 << "xyz" << refused;
    QTest::newRow("line breaks, tab and spaces then 7 into the empty box")
        << "" << 0 << 0 << QStringLiteral("\r\n\t  7") << std::optional<QString>("7");
    QTest::newRow("only white space into the empty box")
        << "" << 0 << 0 << QStringLiteral(" \u00A0") << std::optional<QString>("");
    QTest::newRow("only invisibles over the selected 9, which empties it")
        << "9" << 0 << 1 << QStringLiteral("\u200B") << std::optional<QString>("");
    QTest::newRow("places beyond the text, taken as its end")
        << "" << 5 << 9 << "8" << std::optional<QString>("8");
}

// A paste or a drop in place of current's [from, to).
void TestCharacters::pastes()
{
    QFETCH(QString, current);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, brought);
    QFETCH(std::optional<QString>, held);
    const std::optional<Text> result =
        pastedEdit({toText(current), std::size_t(from), std::size_t(to)}, toText(brought));
    QCOMPARE(result.has_value(), held.has_value());
    if (result)
        QCOMPARE(qs(*result), *held);
}

// A Qt of a later Unicode than the tables (a newer Debian release than they were made for)
// knows characters that the tables do not; the rule takes each as an unassigned code point,
// which is one character of its own, visible: a box keeps it whole, as typed or pasted. The
// other cases hold the rule to Qt over the characters of the tables' version.
void TestCharacters::charactersNewerThanTables()
{
    int newer = 0;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        const QChar::UnicodeVersion version = QChar::unicodeVersion(code);
        if (version == QChar::Unicode_Unassigned || int(version) <= ruleVersionInQt() ||
            ignorableBeyondFormat(code) || (code >= 0xD800 && code <= 0xDFFF))
            continue;
        ++newer;
        const QString character = QString::fromUcs4(&code, 1);
        const Text text = toText(character + character);
        QVERIFY2(
            firstCharacterLength(text) == std::size_t(character.size()),
            qPrintable(
                QStringLiteral("U+%1 is not one character").arg(uint(code), 4, 16, QChar(u'0'))));
        QVERIFY2(
            qs(pastedText(toText(character))) == character,
            qPrintable(
                QStringLiteral("U+%1 is not kept by a paste").arg(uint(code), 4, 16, QChar(u'0'))));
    }
    const UnicodeVersion rule = characterRuleUnicodeVersion();
    if (newer == 0)
        QSKIP(qPrintable(
            QStringLiteral("Qt knows no character after Unicode %1.%2, the tables' version")
                .arg(rule.major)
                .arg(rule.minor)));
    qInfo("Qt knows %d characters after Unicode %d.%d, the tables' version: each is one character",
          newer, rule.major, rule.minor);
}

// Every code point that Qt knows, before and after a character of each class the boundary rules
// tell apart, splits where Qt's segmentation splits it, but in the scripts that Qt segments by
// rules of its own.
void TestCharacters::boundariesAsQt()
{
    if (const QString why = qtNewerThanTables(); !why.isEmpty())
        QSKIP(qPrintable(why));
    const char32_t neighbours[] = {
        U'a',   U'\r',  U'\n',  0x0001, 0x0301, 0x200D,  0x1B04,  0x1100,
        0x1161, 0x11A8, 0xAC00, 0xAC01, 0x0600, 0x1F1E6, 0x1F600, 0x1F3FD,
    };
    int checked = 0;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (code >= 0x3FFFF && code < 0xE0000)
            code = 0xE0000; // unassigned planes: nothing there to tell apart
        // Unicode makes an unpaired surrogate a control, a character of its own; Qt joins marks
        // to it. The table of classes holds the box to Unicode's.
        if (tailoredByQt(code) || (code >= 0xD800 && code <= 0xDFFF) || !bothKnow(code))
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

// A code point alone is dropped exactly when Qt calls it a control, a format character or a
// line or paragraph separator, or Unicode ignores it where it cannot show it; but for a
// prepended mark, which Qt's segmentation joins to the letter after it. After a letter it is
// kept, with the letter, where the letter takes it as a part (a mark, a joiner, a variation
// selector).
void TestCharacters::invisiblesAsQt()
{
    if (const QString why = qtNewerThanTables(); !why.isEmpty())
        QSKIP(qPrintable(why));
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF)
            continue; // surrogates stand in pairs; unpaired ones are in the table of classes
        if (!bothKnow(code))
            continue;
        const QChar::Category category = QChar::category(code);
        const Text c = fromCodePoint(code);
        const bool prepended = qtFirstCharacterLength(c + u"a") > c.size();
        const bool invisible =
            !prepended && (category == QChar::Other_Control || category == QChar::Other_Format ||
                           category == QChar::Separator_Line ||
                           category == QChar::Separator_Paragraph || ignorableBeyondFormat(code));
        if ((withoutInvisibles(c + u"a") == u"a") != invisible)
            QFAIL(qPrintable(QStringLiteral("U+%1 before a letter").arg(uint(code), 4, 16)));
        const bool part = qtFirstCharacterLength(u"a" + c) > 1 && !tailoredByQt(code);
        if (!tailoredByQt(code) && (withoutInvisibles(u"a" + c) == u"a") != (invisible && !part))
            QFAIL(qPrintable(QStringLiteral("U+%1 after a letter").arg(uint(code), 4, 16)));
    }
}

void TestCharacters::charactersEnd()
{
    // A character takes at most 30 marks after its base; the next mark starts another.
    const Text base = u"4";
    const Text marks30(maxMarksPerCharacter, u'\u0301');
    QCOMPARE(firstCharacterLength(base + marks30), std::size_t(31));
    QCOMPARE(firstCharacterLength(base + marks30 + u"\u0301"), std::size_t(31));
    const BoxState full{base + marks30, 31, 31};
    QVERIFY(!oneCharacterEdit(full, base + marks30 + u"\u0301"));
    QCOMPARE(qs(*oneCharacterEdit({base, 1, 1}, base + marks30)), qs(base + marks30));
    // A paste of half a million marks keeps one character, not the box's limit.
    const Text flood(500000, u'\u0301');
    QCOMPARE(pastedEdit({}, u"4" + flood)->size(), std::size_t(31));
}

QTEST_GUILESS_MAIN(TestCharacters)
#include "tst_characters.moc"
