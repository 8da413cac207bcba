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

// What a one-character box holds after an edit (typing, pasting, dropping) that would leave the
// text edited, where wasEmpty and wasWhollySelected tell the box's state before the edit. As in
// a box with a maximum length of one: what cannot be seen is dropped first; then an edit that
// leaves one character at most is kept, an edit beside the character that is there is refused
// (nullopt), and when the box was empty or wholly selected, all of edited is what was
// inserted, and its first character is kept.
std::optional<Text> oneCharacterEdit(TextView edited, bool wasEmpty, bool wasWhollySelected);

// What a one-character box that holds current keeps when text is pasted or dropped in place of
// current's code units [from, to) (from == to: at that place): pastedText(brought) goes there,
// by the rule of oneCharacterEdit. nullopt when the rule refuses it. from and to are clamped to
// current.
std::optional<Text> pastedEdit(TextView current, std::size_t from, std::size_t to,
                               TextView brought);

} // namespace vindrel
