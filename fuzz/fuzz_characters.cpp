// The one-character rule of the input boxes on any UTF-16 text, whatever the box held before.
//
// Input: the first byte's two low bits are whether the box was empty and whether it was wholly
// selected; the rest are UTF-16 code units, two bytes each, low byte first.

#include "characters.h"
#include "check.h"

#include <cstdint>

using namespace vindrel;

namespace {

bool isSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// No unit is a surrogate without its partner.
bool wellFormed(TextView text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
            text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;
        else if (isSurrogate(text[i]))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool wasEmpty = data[0] & 1;
    const bool wasWhollySelected = data[0] & 2;
    Text edited;
    for (std::size_t i = 1; i + 1 < size; i += 2)
        edited += static_cast<char16_t>(data[i] | (data[i + 1] << 8));

    const std::size_t first = firstCharacterLength(edited);
    FUZZ_CHECK(first <= edited.size());
    FUZZ_CHECK(edited.empty() == (first == 0));
    // A character never ends between the halves of a pair.
    FUZZ_CHECK(first == edited.size() || first == 0 ||
               !(edited[first] >= 0xDC00 && edited[first] <= 0xDFFF &&
                 edited[first - 1] >= 0xD800 && edited[first - 1] <= 0xDBFF));

    const Text visible = withoutInvisibles(edited);
    FUZZ_CHECK(visible.size() <= edited.size());
    FUZZ_CHECK(wellFormed(visible));
    FUZZ_CHECK(withoutInvisibles(visible) == visible);

    const auto kept = oneCharacterEdit(edited, wasEmpty, wasWhollySelected);
    if (wasEmpty || wasWhollySelected)
        FUZZ_CHECK(kept.has_value());
    if (kept) {
        // At most one whole character, all of it visible, taken from the start of what is.
        FUZZ_CHECK(firstCharacterLength(*kept) == kept->size());
        FUZZ_CHECK(wellFormed(*kept));
        FUZZ_CHECK(visible.compare(0, kept->size(), *kept) == 0);
        FUZZ_CHECK(oneCharacterEdit(*kept, false, false) == kept);
    }
    return 0;
}
