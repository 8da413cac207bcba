#pragma once

#include "text.h"

#include <cstddef>
#include <optional>

namespace vindrel {

// The rule of the one-character input boxes, the same in every front end. A character is what
// the user sees as one: a grapheme cluster (Unicode's extended grapheme clusters), so a letter
// with its combining marks, an emoji with its modifiers or a flag is never cut apart.

// The length, in UTF-16 code units, of the first character of text; 0 when text is empty.
std::size_t firstCharacterLength(TextView text);

// text without what cannot be seen in a one-line box: control characters (tab, line breaks),
// line and paragraph separators, format characters such as a byte-order mark or a zero-width
// space (but for a joiner after something kept, which binds the parts of an emoji sequence),
// and unpaired surrogates.
Text withoutInvisibles(TextView text);

// What a one-character box holds after an edit (typing, pasting, dropping) that would leave the
// text edited, where wasEmpty and wasWhollySelected tell the box's state before the edit. As in
// a box with a maximum length of one: what cannot be seen is dropped first; then an edit that
// leaves one character at most is kept, an edit beside the character that is there is refused
// (nullopt), and when the box was empty or wholly selected, all of edited is what was
// inserted, and its first character is kept.
std::optional<Text> oneCharacterEdit(TextView edited, bool wasEmpty, bool wasWhollySelected);

} // namespace vindrel
