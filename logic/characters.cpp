#include "characters.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace vindrel {

namespace {

enum class GraphemeClass : std::uint8_t {
    Other,
    CR,
    LF,
    Control,
    Extend,
    Zwj,
    RegionalIndicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
    ExtendedPictographic,
};

struct GraphemeRange {
    char32_t first;
    char32_t last;
    GraphemeClass value;
};

struct CodeRange {
    char32_t first;
    char32_t last;
};

#include "charactertables.inc"

template <typename Range, std::size_t size>
const Range* findRange(const Range (&ranges)[size], char32_t code)
{
    const Range* end = std::end(ranges);
    const Range* found = std::upper_bound(std::begin(ranges), end, code,
                                          [](char32_t c, const Range& r) { return c < r.first; });
    if (found == std::begin(ranges))
        return nullptr;
    --found;
    return code <= found->last ? found : nullptr;
}

GraphemeClass graphemeClass(char32_t code)
{
    constexpr char32_t hangulFirst = 0xAC00;
    constexpr char32_t hangulLast = 0xD7A3;
    constexpr char32_t hangulTrailingCount = 28;
    // An unpaired surrogate (code points of its own here) is a character of its own, as a
    // control is, so that nothing joins it to a character that is kept.
    if (code >= 0xD800 && code <= 0xDFFF)
        return GraphemeClass::Control;
    if (code >= hangulFirst && code <= hangulLast)
        return (code - hangulFirst) % hangulTrailingCount == 0 ? GraphemeClass::LV
                                                               : GraphemeClass::LVT;
    const GraphemeRange* range = findRange(graphemeRanges, code);
    return range ? range->value : GraphemeClass::Other;
}

bool isControl(GraphemeClass c)
{
    return c == GraphemeClass::Control || c == GraphemeClass::CR || c == GraphemeClass::LF;
}

// Whether there is no boundary between before and after (the rules of Unicode's text
// segmentation for extended grapheme clusters). pictographicThenZwj: the text so far ends in
// a pictographic character, any extending marks and a joiner; oddRegionalIndicators: it ends
// in an odd number of regional indicators.
bool staysTogether(GraphemeClass before, GraphemeClass after, bool pictographicThenZwj,
                   bool oddRegionalIndicators)
{
    using enum GraphemeClass;
    if (before == CR && after == LF)
        return true;
    if (isControl(before) || isControl(after))
        return false;
    if (before == L && (after == L || after == V || after == LV || after == LVT))
        return true;
    if ((before == LV || before == V) && (after == V || after == T))
        return true;
    if ((before == LVT || before == T) && after == T)
        return true;
    if (after == Extend || after == Zwj || after == SpacingMark || before == Prepend)
        return true;
    if (before == Zwj && after == ExtendedPictographic && pictographicThenZwj)
        return true;
    if (before == RegionalIndicator && after == RegionalIndicator && oddRegionalIndicators)
        return true;
    return false;
}

// The end of the character that starts at text[start]: of its grapheme cluster, but for
// marks beyond the most a character takes, which start the next.
std::size_t characterEnd(TextView text, std::size_t start)
{
    auto [code, length] = codePointAt(text, start);
    GraphemeClass before = graphemeClass(code);
    bool inPictographic = before == GraphemeClass::ExtendedPictographic;
    bool pictographicThenZwj = false;
    bool oddRegionalIndicators = before == GraphemeClass::RegionalIndicator;
    std::size_t marks = 0;
    std::size_t end = start + length;
    while (end < text.size()) {
        const CodePoint next = codePointAt(text, end);
        code = next.code;
        length = next.length;
        const GraphemeClass after = graphemeClass(code);
        if (!staysTogether(before, after, pictographicThenZwj, oddRegionalIndicators))
            break;
        // Marks that show something count; variation selectors and tags do not.
        if ((after == GraphemeClass::Extend || after == GraphemeClass::SpacingMark) &&
            !findRange(invisibleRanges, code) && ++marks > maxMarksPerCharacter)
            break;
        end += length;
        // A pictographic sequence goes on through extending marks, and ends in a joiner.
        pictographicThenZwj = inPictographic && after == GraphemeClass::Zwj;
        inPictographic = after == GraphemeClass::ExtendedPictographic ||
                         (inPictographic && after == GraphemeClass::Extend);
        oddRegionalIndicators = after == GraphemeClass::RegionalIndicator && !oddRegionalIndicators;
        before = after;
    }
    return end;
}

// Whether any code point of a character shows something.
bool showsSomething(TextView character)
{
    for (std::size_t at = 0; at < character.size();) {
        const auto [code, length] = codePointAt(character, at);
        const bool unpaired = length == 1 && isSurrogate(character[at]);
        if (!unpaired && !findRange(invisibleRanges, code))
            return true;
        at += length;
    }
    return false;
}

} // namespace

UnicodeVersion characterRuleUnicodeVersion()
{
    return {unicodeMajor, unicodeMinor};
}

std::size_t firstCharacterLength(TextView text)
{
    return text.empty() ? 0 : characterEnd(text, 0);
}

Text withoutInvisibles(TextView text)
{
    Text kept;
    kept.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = characterEnd(text, at);
        if (const TextView character = text.substr(at, end - at); showsSomething(character))
            kept.append(character);
        at = end;
    }
    return kept;
}

Text pastedText(TextView text)
{
    const auto isWhiteSpace = [](char32_t code) {
        return code == 0x20 || code == 0x85 || code == 0xA0 || code == 0x1680 ||
               (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x2029 ||
               code == 0x202F || code == 0x205F || code == 0x3000;
    };
    const Text visible = withoutInvisibles(text);
    std::size_t start = 0;
    while (start < visible.size() && isWhiteSpace(codePointAt(visible, start).code))
        start = characterEnd(visible, start);
    return visible.substr(start);
}

namespace {

// The box's text before and after its selection, places beyond the text taken as its end.
std::pair<TextView, TextView> outsideSelection(const BoxState& box)
{
    const TextView text = box.text;
    const std::size_t start = std::min(box.selectionStart, text.size());
    const std::size_t end = std::clamp(box.selectionEnd, start, text.size());
    return {text.substr(0, start), text.substr(end)};
}

// The rule once the box's state before the edit and the text it leaves are known. brought:
// whether what was inserted is brought as a whole, as a paste or a drop is, rather than typed.
std::optional<Text> judgedEdit(const BoxState& before, TextView edited, bool brought)
{
    const TextView text = before.text;
    const auto [head, tail] = outsideSelection(before);
    const bool selected = head.size() + tail.size() < text.size();
    // Whether the edit put something in place of the selection (or at the caret) and left the
    // rest as it was; an edit that does not (an undo, a text set whole) is judged by what it
    // leaves alone.
    if (edited.size() >= head.size() + tail.size() && edited.substr(0, head.size()) == head &&
        edited.substr(edited.size() - tail.size()) == tail) {
        const TextView inserted =
            edited.substr(head.size(), edited.size() - head.size() - tail.size());
        if (!brought && firstCharacterLength(inserted) < inserted.size()) {
            // More than one character at once comes from a paste, whatever made it.
            return judgedEdit(before, Text(head) + pastedText(inserted) + Text(tail), true);
        }
        // Typed over a selection, what shows nothing would only delete it: refused.
        if (!brought && selected && !inserted.empty() && withoutInvisibles(inserted).empty())
            return std::nullopt;
    }
    Text visible = withoutInvisibles(edited);
    const std::size_t first = firstCharacterLength(visible);
    if (first == visible.size())
        return visible;
    const bool wasEmpty = text.empty();
    const bool wasWhollySelected = !text.empty() && head.empty() && tail.empty();
    if (!wasEmpty && !wasWhollySelected)
        return std::nullopt;
    visible.resize(first);
    return visible;
}

} // namespace

std::optional<Text> oneCharacterEdit(const BoxState& before, TextView edited)
{
    return judgedEdit(before, edited, false);
}

std::optional<Text> pastedEdit(const BoxState& before, TextView brought)
{
    const auto [head, tail] = outsideSelection(before);
    Text edited(head);
    edited += pastedText(brought);
    edited += tail;
    return judgedEdit(before, edited, true);
}

} // namespace vindrel
