/*
 * Holds the description of the window: title, size, colours, font and a table of nine controls
 * with their places, roles and starting texts. vindrelForm hands it out as one shared read-only
 * object, put together from the constants here on first use. Both lookups walk the table from the
 * front, so the order of the entries is data too: it follows the tab positions and decides which
 * control firstFocus picks.
 */
#include "formdescription.h"

#include "vindrelconfig.h"

#include <array>
#include <iterator>

namespace vindrel {

namespace {

// Shared by the title label and both input labels, so one change reaches all three; the buttons
// have colours of their own in the table.
constexpr Rgb labelColour{255, 192, 128};

// Used twice, as the text of Label1(0) and as the end of the window title, so the two cannot drift
// apart.
constexpr TextView caption = u"Математика - таблица за умножение";

// clang-format off: data tables, laid out by hand
constexpr TextView exerciseStatement =
    u"Едноцифрени числа - таблица за умножение\r\n"
    u"\r\n"
    u"Да се реализира проект, осъществяващ междупредметна връзка между Математика и "
    u"Информатика.\r\n"
    u"Проектът да представя таблицата за умножение между две едноцифрени естествени числа.\r\n"
    u"Всички произведения, имащи един и същ множител да се поместят в един ред от текстово "
    u"поле.\r\n"
    u"Да се използва съвкупност от следните обекти:\r\n"
    u"а) 3 текстови полета - 1 бр. за условие/резултат, 2 бр. за входни данни; \r\n"
    u"б) 2 бр. командни бутона - за пресмятане на всички възможни произведения от 1 до въведените "
    u"цифри, както и за изчистване на въведените входни данни/изведените резултати.\r\n";
constexpr TextView saying = u"Ученето е светлина,\r\n"
                            u"а неученето -\r\n"
                            u"тъмнина.";

using enum ControlArray;

// In the order of the tab positions, which the description promises.
const std::array controls{
    ControlDescription{.id = {Text1, 0},
                       .role = ControlRole::ResultBox,
                       .left = 120,
                       .top = 1680,
                       .width = 6735,
                       .height = 2775,
                       .text = exerciseStatement,
                       .scrollBars = ScrollBars::Both,
                       .accessibleName = u"Резултат"},
    ControlDescription{.id = {Text1, 1},
                       .role = ControlRole::HiddenBox,
                       .left = 600,
                       .top = 3240,
                       .width = 6735,
                       .height = 1815,
                       .text = saying,
                       .scrollBars = ScrollBars::Vertical},
    ControlDescription{.id = {Label1, 0},
                       .role = ControlRole::Label,
                       .left = 840,
                       .top = 0,
                       .width = 5295,
                       .height = 375,
                       .text = caption,
                       .background = labelColour,
                       .centred = true,
                       .heading = true},
    ControlDescription{.id = {Label2, 0},
                       .role = ControlRole::Label,
                       .left = 120,
                       .top = 720,
                       .width = 495,
                       .height = 375,
                       .text = u"A=",
                       .background = labelColour,
                       .centred = true,
                       .labelFor = ControlId{Text2, 0}},
    ControlDescription{.id = {Text2, 0},
                       .role = ControlRole::Input,
                       .left = 600,
                       .top = 720,
                       .width = 495,
                       .height = 405,
                       .text = u"4",
                       .centred = true},
    ControlDescription{.id = {Label2, 1},
                       .role = ControlRole::Label,
                       .left = 1440,
                       .top = 720,
                       .width = 495,
                       .height = 375,
                       .text = u"B=",
                       .background = labelColour,
                       .centred = true,
                       .labelFor = ControlId{Text2, 1}},
    ControlDescription{.id = {Text2, 1},
                       .role = ControlRole::Input,
                       .left = 1920,
                       .top = 720,
                       .width = 495,
                       .height = 405,
                       .text = u"3",
                       .centred = true},
    ControlDescription{.id = {Command1, 0},
                       .role = ControlRole::Button,
                       .left = 2760,
                       .top = 720,
                       .width = 2535,
                       .height = 495,
                       .text = u"Произведение A*B",
                       .background = Rgb{128, 255, 128}},
    ControlDescription{.id = {Command1, 1},
                       .role = ControlRole::Button,
                       .left = 5640,
                       .top = 720,
                       .width = 1095,
                       .height = 495,
                       .text = u"Чисти",
                       .background = Rgb{255, 128, 128}},
};
// clang-format on

Text makeTitle()
{
    // The address goes through fromAscii, so it has to be plain ASCII, while the caption is UTF-16
    // already. Joining them makes a new Text, which is why the title is built by a function.
    return fromAscii(VINDREL_PUBLISHER_ADDRESS) + u" " + Text(caption);
}

} // namespace

// In a member function, controls means the form's own member, which hides the array of that name
// above. The result points into that table, so the caller does not own it, and it is nullptr for
// an id without an entry, such as Text2(2).
const ControlDescription* FormDescription::find(ControlId id) const
{
    for (const ControlDescription& control : controls) {
        if (control.id == id)
            return &control;
    }
    return nullptr;
}

// The first entry whose takesFocus is true wins, so moving an entry in the table can move the
// starting focus. The result is nullptr when no entry takes it.
const ControlDescription* FormDescription::firstFocus() const
{
    for (const ControlDescription& control : controls) {
        if (control.takesFocus())
            return &control;
    }
    return nullptr;
}

const FormDescription& vindrelForm()
{
    // A local static is initialised once, on the first call, even if several threads arrive
    // together. The notice exactly fills the gap between the buttons and the result box: the
    // buttons end at 720 + 495 = 1215, its top, and 1215 + 465 = 1680 is the box's top. Moving
    // either one means adjusting the notice as well.
    static const FormDescription form{
        .name = u"Vindrel",
        .title = makeTitle(),
        .clientWidth = 7005,
        .clientHeight = 4740,
        .background = {192, 192, 255},
        .font = {.family = u"Times New Roman",
                 .points = 12,
                 .weight = 400,
                 .italic = false,
                 .underline = false,
                 .strikeOut = false,
                 .script = FontScript::Cyrillic},
        // Below the buttons, over the result box's width.
        .notice = {.left = 120, .top = 1215, .width = 6735, .height = 465},
        .controls = controls,
    };
    return form;
}

} // namespace vindrel
