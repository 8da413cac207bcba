// The core as the web page sees it: one plain function per operation, over texts that the page
// sends and gets back; the page's elements are the only state. Texts cross as UTF-16 code
// units, as the core holds them: the script writes them into the buffer that vindrel_buffer
// gives and reads what comes back from vindrel_result and vindrel_result_length. Where an
// operation takes or gives several texts, each comes after its length in two code units, the
// high half first.

#include "bindings.h"

#include "characters.h"
#include "formdescription.h"
#include "html.h"
#include "memorycontrols.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

using namespace vindrel;

namespace {

Text incoming; // written by the script
Text outgoing; // read by the script

std::size_t unsignedOf(int value)
{
    return std::size_t(value < 0 ? 0 : value);
}

// The texts of the buffer, each after its length; a length beyond the buffer takes the rest.
std::vector<TextView> bufferTexts()
{
    std::vector<TextView> texts;
    const TextView buffer = incoming;
    std::size_t at = 0;
    while (at + 2 <= buffer.size()) {
        const std::size_t length = std::size_t(buffer[at]) << 16 | buffer[at + 1];
        at += 2;
        texts.push_back(buffer.substr(at, length));
        at += texts.back().size();
    }
    return texts;
}

void appendResultText(TextView text)
{
    outgoing += char16_t(text.size() >> 16);
    outgoing += char16_t(text.size() & 0xFFFF);
    outgoing += text;
}

// The control whose element on the page has the id given; nullptr when the form has none.
const ControlDescription* controlOfElement(TextView id)
{
    const std::string wanted = toUtf8(id);
    for (const ControlDescription& control : vindrelForm().controls) {
        if (elementId(control.id) == wanted)
            return &control;
    }
    return nullptr;
}

// 1 with kept in the result, or 0 when the rule refused the edit.
int keep(const std::optional<Text>& kept)
{
    if (!kept)
        return 0;
    outgoing = *kept;
    return 1;
}

// The buffer as a box's state, its first length code units with [from, to) selected, and the
// text after them.
std::pair<BoxState, TextView> splitBuffer(int length, int from, int to)
{
    const TextView buffer = incoming;
    const std::size_t split = std::min(unsignedOf(length), buffer.size());
    return {BoxState{Text(buffer.substr(0, split)), unsignedOf(from), unsignedOf(to)},
            buffer.substr(split)};
}

} // namespace

extern "C" {

// Room for length code units of the texts the script then writes; valid until the next call.
EMSCRIPTEN_KEEPALIVE char16_t* vindrel_buffer(int length)
{
    incoming.assign(unsignedOf(length), u'\0');
    return incoming.data();
}

EMSCRIPTEN_KEEPALIVE const char16_t* vindrel_result()
{
    return outgoing.data();
}

EMSCRIPTEN_KEEPALIVE int vindrel_result_length()
{
    return int(outgoing.size());
}

// A click on a button. The buffer holds the texts: the id of the button's element, then the id
// and the text of each element whose text the page holds for the form (the inputs'). 0 when
// the handler ran to its end, otherwise the error's number. Either way the result holds the
// texts: first what a screen reader is told of the click, or the error's report, then the id
// and the new text of each element the handler wrote, which the page shows as they stand.
EMSCRIPTEN_KEEPALIVE int vindrel_click()
{
    const std::vector<TextView> texts = bufferTexts();
    MemoryControls form; // at its start-up texts, then the inputs' as the page holds them
    for (std::size_t i = 1; i + 1 < texts.size(); i += 2) {
        if (const ControlDescription* control = controlOfElement(texts[i]))
            form.take(control->id, texts[i + 1]);
    }
    const ControlDescription* button = texts.empty() ? nullptr : controlOfElement(texts[0]);
    const ClickOutcome outcome =
        button && button->role == ControlRole::Button
            ? runClick(pageClickHandler(), form, button->id.index)
            : ClickOutcome{RuntimeError::fromNumber(RuntimeError::NoSuchControlArrayElement), {}};
    outgoing.clear();
    appendResultText(outcome.error ? outcome.error->report() : outcome.announcement);
    for (const ControlId id : form.written()) {
        appendResultText(fromAscii(elementId(id)));
        appendResultText(form.element(id).text());
    }
    return outcome.error ? outcome.error->number() : 0;
}

// The one-character rule for an edit of an input box (see oneCharacterEdit): the buffer holds
// the box before the edit, its first beforeLength code units, whose [from, to) was selected,
// then the text the edit leaves. 1 with what the box keeps in the result, or 0 when the rule
// refuses the edit.
EMSCRIPTEN_KEEPALIVE int vindrel_one_character_edit(int beforeLength, int from, int to)
{
    const auto [before, edited] = splitBuffer(beforeLength, from, to);
    return keep(oneCharacterEdit(before, edited));
}

// A paste or a drop by the one-character rule (pastedEdit): the buffer holds the box's text,
// its first currentLength code units, then the text brought, which goes in place of the box's
// [from, to). 1 with what the box keeps in the result, or 0 when the rule refuses it.
EMSCRIPTEN_KEEPALIVE int vindrel_pasted_edit(int currentLength, int from, int to)
{
    const auto [before, brought] = splitBuffer(currentLength, from, to);
    return keep(pastedEdit(before, brought));
}

} // extern "C"
