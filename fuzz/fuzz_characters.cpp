// The one-character rule of the input boxes on any UTF-16 text, whatever the box held before.
//
// Input: the first byte is how many code units of the rest the box held before the edit; the
// next two are where its selection starts and ends (taken modulo its length plus one); the rest
// are UTF-16 code units, two bytes each, low byte first: the box before, then the text the edit
// leaves.

#include "characters.h"
#include "check.h"

#include <cstdint>

using namespace vindrel;

namespace {

// No unit is a surrogate without its partner.
bool wellFormed(TextView text)
{
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint point = codePointAt(text, i);
        if (point.length == 1 && isSurrogate(text[i]))
            return false;
        i += point.length;
    }
    return true;
}

// A box's text as the rule may leave it: one whole character at most, all of it visible.
bool heldByTheRule(TextView text)
{
    return firstCharacterLength(text) == text.size() && wellFormed(text) &&
           withoutInvisibles(text) == text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    Text units;
    for (std::size_t i = 3; i + 1 < size; i += 2)
        units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    const std::size_t split = std::min<std::size_t>(data[0], units.size());
    BoxState before{units.substr(0, split), 0, 0};
    before.selectionStart = data[1] % (before.text.size() + 1);
    before.selectionEnd = data[2] % (before.text.size() + 1);
    const TextView edited = TextView(units).substr(split);

    const std::size_t first = firstCharacterLength(edited);
    FUZZ_CHECK(first <= edited.size());
    FUZZ_CHECK(edited.empty() == (first == 0));
    // A character never ends between the halves of a pair.
    FUZZ_CHECK(first == edited.size() || first == 0 ||
               !(isLowSurrogate(edited[first]) && isHighSurrogate(edited[first - 1])));

    const Text visible = withoutInvisibles(edited);
    FUZZ_CHECK(visible.size() <= edited.size());
    FUZZ_CHECK(wellFormed(visible));
    FUZZ_CHECK(withoutInvisibles(visible) == visible);

    if (const auto kept = oneCharacterEdit(before, edited)) {
        FUZZ_CHECK(heldByTheRule(*kept));
        // What the rule keeps, judged again as the box's own text, stays.
        FUZZ_CHECK(oneCharacterEdit({*kept, kept->size(), kept->size()}, *kept) == kept);
    }
    const auto pasted = pastedEdit(before, edited);
    // A paste over the whole box, or into an empty one, is never refused.
    if (before.text.empty() ||
        (before.selectionStart == 0 && before.selectionEnd == before.text.size()))
        FUZZ_CHECK(pasted.has_value());
    if (pasted)
        FUZZ_CHECK(heldByTheRule(*pasted));
    return 0;
}
