#pragma once

#include "text.h"

#include <cstddef>
#include <optional>

namespace vindrel {

// The rule of the one-character input boxes, the same in every front end. A character is what
// the user sees as one: a grapheme cluster (Unicode's extended grapheme clusters), so a letter
// with its combining marks, an emoji with its modifiers, a flag or a keycap is never cut apart.
// A character ends after the most marks that follow its base in Unicode's stream-safe text
// format; the next mark starts another character, so that no character grows without end.
inline constexpr std::size_t maxMarksPerCharacter = 30;

// The version of Unicode whose character properties the rule follows, on every platform.
struct UnicodeVersion {
    int major;
    int minor;
};
UnicodeVersion characterRuleUnicodeVersion();

// The length, in UTF-16 code units, of the first character of text; 0 when text is empty.
std::size_t firstCharacterLength(TextView text);

// text without the characters that show nothing in a one-line box: those made only of code
// points that are ignored where they cannot be shown (Unicode's Default_Ignorable_Code_Point:
// a zero-width space, a byte-order mark, a lone joiner, variation selector or tag, a Hangul
// filler), control characters (tab, line breaks), format characters, line and paragraph
// separators, and unpaired surrogates. A character with something visible is kept whole,
// with the invisible parts that belong to it (an emoji's variation selector, the joiners of a
// family, the tags of a subdivision flag), and so is a prepended mark with what it precedes.
Text withoutInvisibles(TextView text);

// What a paste or a drop brings into a box: its text without what cannot be seen, and without
// the white space before its first character (spaces, no-break spaces, as well as the tabs and
// line breaks that are dropped anyway), which would look like an empty box that refuses every
// key. A space that the user types stays as typed.
Text pastedText(TextView text);

// A one-character box as an edit finds it: its text, and its selection as the code units
// [selectionStart, selectionEnd) of text; both are the caret's place when nothing is selected.
// Places beyond the text are taken as its end.
struct BoxState {
    Text text;
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;
};

// What a one-character box holds after an edit (typing, a paste, a drop, an input method's
// commit, an undo, a text set from outside) that changed it from before to edited; nullopt
// when the rule refuses the edit and the box keeps before. As in a box with a maximum length
// of one: what cannot be seen is dropped first; then an edit that leaves one character at most
// is kept, an edit beside the character that is there is refused, and when the box was empty
// or wholly selected, the first character of what was inserted is kept. More than one
// character inserted at once is taken as a paste (pastedText); typing only what cannot be seen
// over a selection is refused, since it would only delete the selection.
std::optional<Text> oneCharacterEdit(const BoxState& before, TextView edited);

// What a one-character box keeps when text is pasted or dropped in place of before's selection:
// pastedText(brought) goes there, by the rule of oneCharacterEdit. nullopt when the rule
// refuses it.
std::optional<Text> pastedEdit(const BoxState& before, TextView brought);

} // namespace vindrel
