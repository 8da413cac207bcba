// The core as the web page sees it: a few plain functions over the form's controls held in
// memory, which the page's script keeps in step with its elements. Texts cross as UTF-16 code
// units, as the core holds them: the script writes a text into the buffer that
// vindrel_buffer gives and reads one back from vindrel_result and vindrel_result_length.

#include "bindings.h"

#include "characters.h"
#include "formdescription.h"
#include "memorycontrols.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

using namespace vindrel;

namespace {

MemoryControls& form()
{
    static MemoryControls controls;
    return controls;
}

Text incoming; // written by the script
Text outgoing; // read by the script

// The control the script names by the numbers the page gives it, or nullptr when the form has
// none; looked up in the description first, so that the lookup itself raises nothing.
Control* controlOf(int array, int index)
{
    for (const ControlDescription& control : vindrelForm().controls) {
        if (int(control.id.array) == array && control.id.index == index)
            return &form().element(control.id);
    }
    return nullptr;
}

std::size_t unsignedOf(int value)
{
    return std::size_t(value < 0 ? 0 : value);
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

// 1 with kept in the result, or 0 when the rule refused the edit.
int keep(const std::optional<Text>& kept)
{
    if (!kept)
        return 0;
    outgoing = *kept;
    return 1;
}

} // namespace

extern "C" {

// Room for length code units of a text the script then writes; valid until the next call.
EMSCRIPTEN_KEEPALIVE char16_t* vindrel_buffer(int length)
{
    incoming.assign(std::size_t(length < 0 ? 0 : length), u'\0');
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

// Sets a control's text from the buffer; 0, or the error number when there is no such control.
EMSCRIPTEN_KEEPALIVE int vindrel_set_text(int array, int index)
{
    Control* control = controlOf(array, index);
    if (!control)
        return RuntimeError::NoSuchControlArrayElement;
    control->setText(incoming);
    return 0;
}

// A control's text into the result; 0, or the error number when there is no such control.
EMSCRIPTEN_KEEPALIVE int vindrel_text(int array, int index)
{
    const Control* control = controlOf(array, index);
    if (!control)
        return RuntimeError::NoSuchControlArrayElement;
    outgoing = control->text();
    return 0;
}

// A click on element index of Command1: 0 when the handler ran to its end, with what a screen
// reader is told of it in the result; otherwise the error number, with the error's report in
// the result. The texts stay as the handler left them.
EMSCRIPTEN_KEEPALIVE int vindrel_click(int index)
{
    const ClickOutcome outcome =
        runClick(pageClickHandler(), form(), static_cast<std::int16_t>(index));
    if (!outcome.error) {
        outgoing = outcome.announcement;
        return 0;
    }
    outgoing = outcome.error->report();
    return outcome.error->number();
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
