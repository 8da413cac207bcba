#pragma once

#include <string_view>

namespace vindrel::testing {

// Every class of character a Bulgarian user's keyboard and clipboard can bring into an input
// box, and what a one-character box keeps of it, typed or pasted into an empty box, or over
// the box's text wholly selected. Shared by the tests of the rule itself, of both windows and
// of the page in both browsers, so that every front end is held to the same table.
// How a row's text comes in: typed, pasted, or either with the same outcome.
enum class EnteredBy { TypingOrPasting, Typing, Pasting };

struct CharacterClass {
    const char* name;
    std::u16string_view entered;
    std::u16string_view kept;
    int lines; // of the table with this in A and 3 in B
    EnteredBy by = EnteredBy::TypingOrPasting;
    std::u16string_view over = {}; // what the box holds, all selected; empty: an empty box

    bool typed() const { return by != EnteredBy::Pasting; }
    bool pasted() const { return by != EnteredBy::Typing; }
};

// clang-format off
inline constexpr CharacterClass characterClasses[] = {
    {"digit 0", u"0", u"0", 0},
    {"digit 1", u"1", u"1", 1},
    {"digit 2", u"2", u"2", 2},
    {"digit 3", u"3", u"3", 3},
    {"digit 4", u"4", u"4", 4},
    {"digit 5", u"5", u"5", 5},
    {"digit 6", u"6", u"6", 6},
    {"digit 7", u"7", u"7", 7},
    {"digit 8", u"8", u"8", 8},
    {"digit 9", u"9", u"9", 9},
    {"two digits", u"12", u"1", 1},
    {"Latin letter", u"q", u"q", 0},
    {"Latin capital E", u"E", u"E", 0},
    {"Cyrillic letter", u"ж", u"ж", 0},
    {"Cyrillic capital hard sign", u"Ъ", u"Ъ", 0},
    {"Cyrillic word", u"пет", u"п", 0},
    {"й precomposed", u"й", u"й", 0},
    {"й decomposed", u"и\u0306", u"и\u0306", 0},
    {"minus", u"-", u"-", 0},
    {"minus and digit", u"-5", u"-", 0},
    {"plus", u"+", u"+", 0},
    {"point", u".", u".", 0},
    {"comma", u",", u",", 0},
    {"asterisk", u"*", u"*", 0},
    {"space, typed", u" ", u" ", 0, EnteredBy::Typing},
    {"space, pasted", u" ", u"", 0, EnteredBy::Pasting},
    {"space then digit, typed", u" 5", u" ", 0, EnteredBy::Typing},
    {"space then digit, pasted", u" 5", u"5", 5, EnteredBy::Pasting},
    {"no-break space, typed", u"\u00A0", u"\u00A0", 0, EnteredBy::Typing},
    {"no-break space then digit, pasted", u"\u00A05", u"5", 5, EnteredBy::Pasting},
    {"line breaks, tab and spaces then digit, typed", u"\r\n\t  7", u" ", 0, EnteredBy::Typing},
    {"line breaks, tab and spaces then digit, pasted", u"\r\n\t  7", u"7", 7, EnteredBy::Pasting},
    {"tab then digit", u"\t7", u"7", 7},
    {"line break alone", u"\n", u"", 0},
    {"CR LF then digit", u"\r\n5", u"5", 5},
    {"digit then line break", u"6\r\n", u"6", 6},
    {"NUL", std::u16string_view(u"\0", 1), u"", 0},
    {"escape", u"\x1b", u"", 0},
    {"byte-order mark then digit", u"\uFEFF8", u"8", 8},
    {"zero-width space then digit", u"\u200B3", u"3", 3},
    {"right-to-left mark", u"\u200F", u"", 0},
    {"line separator then digit", u"\u20282", u"2", 2},
    {"Arabic-Indic three", u"٣", u"٣", 0},
    {"Devanagari five", u"५", u"५", 0},
    {"fullwidth five", u"５", u"５", 0},
    {"superscript two", u"²", u"²", 0},
    {"Roman numeral", u"Ⅻ", u"Ⅻ", 0},
    {"euro sign", u"€", u"€", 0},
    {"emoji", u"😀", u"😀", 0},
    {"emoji then digit", u"😀4", u"😀", 0},
    {"emoji with skin tone", u"👍🏽", u"👍🏽", 0},
    {"flag", u"🇧🇬", u"🇧🇬", 0},
    {"two flags", u"🇧🇬🇬🇧", u"🇧🇬", 0},
    {"family sequence", u"👨\u200D👩\u200D👧", u"👨\u200D👩\u200D👧", 0},
    {"keycap one", u"1\uFE0F\u20E3", u"1\uFE0F\u20E3", 1},
    {"mathematical bold one", u"𝟏", u"𝟏", 0},
    {"Hangul syllable then letter", u"한글", u"한", 0},
    {"Thai letter with vowel", u"กำ", u"กำ", 0},
    {"England's flag", u"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F",
        u"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F", 0},
    {"lone variation selector then digit", u"\uFE0F5", u"5", 5},
    {"lone joiner then digit", u"\u200D6", u"6", 6},
    {"word joiner then digit", u"\u20607", u"7", 7},
    {"combining grapheme joiner then digit", u"\u034F2", u"2", 2},
    {"Hangul filler then digit", u"\u31643", u"3", 3},
    {"halfwidth Hangul filler", u"\uFFA0", u"", 0},
    {"Hangul choseong filler", u"\u115F", u"", 0},
    {"Mongolian variation selector then digit", u"\u180B8", u"8", 8},
    {"Khmer inherent vowel", u"\u17B4", u"", 0},
    {"supplementary variation selector then digit", u"\U000E01009", u"9", 9},
    {"tag alone then digit", u"\U000E00674", u"4", 4},
    {"Arabic number sign and digit", u"\u0600\u0661", u"\u0600\u0661", 0},
    {"digit with 31 marks", u"4\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301"
        u"\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301"
        u"\u0301\u0301\u0301\u0301\u0301\u0301\u0301",
        u"4\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301"
        u"\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301"
        u"\u0301\u0301", 4},
    {"unpaired high surrogate", u"\xD83D", u"", 0},
    {"unpaired low surrogate with a mark then digit", u"\xDE00\u0900" u"5", u"\u0900", 0},
    {"unpaired low surrogate then digit", u"\xDE00" u"9", u"9", 9},
    {"zero-width space over the selected 4, typed", u"\u200B", u"4", 4, EnteredBy::Typing, u"4"},
    {"zero-width space over the selected 4, pasted", u"\u200B", u"", 0, EnteredBy::Pasting, u"4"},
    {"digit over the selected 4", u"7", u"7", 7, EnteredBy::TypingOrPasting, u"4"},
};
// clang-format on

} // namespace vindrel::testing
