// Writes the shared table of character classes as JSON, for the browser tests, which type and
// paste the same rows as the desktop windows' tests, with the table the products command shows
// for each pair of inputs that are empty or a digit, by the core's own rules, and what a screen
// reader is told of that click, and the form as its description gives it (its title, size and
// colour; each control's text, place in pixels at 96 dots per inch, colour and the name it is
// given where its text gives none; the table's header, the clear button's prompt and what a
// screen reader is told of the products button's click as the form opens):
//   charactertable OUTPUT.json
// Each text is written as its UTF-16 code units, so that unpaired surrogates survive.

#include "characterclasses.h"
#include "expectedtable.h"
#include "formdescription.h"
#include "memorycontrols.h"
#include "procedures.h"
#include "twips.h"
#include "wholefile.h"

#include <cstdio>
#include <string>

namespace {

std::string units(std::u16string_view text)
{
    std::string out = "[";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i)
            out += ',';
        out += std::to_string(int(text[i]));
    }
    return out + "]";
}

std::string colour(const std::optional<vindrel::Rgb>& rgb)
{
    if (!rgb)
        return "null";
    std::string out = "[";
    out += std::to_string(rgb->red) + "," + std::to_string(rgb->green) + "," +
           std::to_string(rgb->blue) + "]";
    return out;
}

// The form, with each control under the name the browser tests know it by.
std::string form()
{
    using namespace vindrel;
    const FormDescription& description = vindrelForm();
    const std::pair<const char*, ControlId> named[] = {
        {"title", titleLabel},  {"labelA", labelA},   {"A", inputA},
        {"labelB", labelB},     {"B", inputB},        {"products", productsButton},
        {"clear", clearButton}, {"result", resultBox}};
    // Appended piece by piece: GCC 12 warns (falsely, -Wrestrict) of a literal + a string.
    std::string json = "{\"title\": ";
    json += units(description.title);
    json += ", \"size\": [";
    json += std::to_string(twipsToPixels(description.clientWidth));
    json += ",";
    json += std::to_string(twipsToPixels(description.clientHeight));
    json += "], \"background\": ";
    json += colour(description.background);
    json += ", \"header\": ";
    json += units(tableHeader);
    json += ", \"prompt\": ";
    json += units(clearPrompt);
    // What a screen reader is told of a click on the products button as the form opens.
    MemoryControls opening;
    json += ", \"openingAnnouncement\": ";
    json += units(Command1_Click(opening, productsButton.index));
    json += ", \"controls\": {";
    bool first = true;
    for (const auto& [name, id] : named) {
        const ControlDescription& control = *description.find(id);
        const PixelRect place =
            twipsToPixels(control.left, control.top, control.width, control.height);
        json += first ? "\n  \"" : ",\n  \"";
        json += name;
        json += "\": {\"text\": ";
        json += units(control.text);
        json += ", \"place\": [";
        json += std::to_string(place.x);
        json += ",";
        json += std::to_string(place.y);
        json += ",";
        json += std::to_string(place.width);
        json += ",";
        json += std::to_string(place.height);
        json += "], \"background\": ";
        json += colour(control.background);
        json += ", \"accessibleName\": ";
        json += units(control.accessibleName);
        json += "}";
        first = false;
    }
    return json + "}}";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: charactertable OUTPUT.json\n");
        return 2;
    }
    std::string json = "{\"characterClasses\": [\n";
    bool first = true;
    for (const auto& row : vindrel::testing::characterClasses) {
        if (!first)
            json += ",\n";
        json += std::string("  {\"name\": \"") + row.name +
                "\", \"entered\": " + units(row.entered) + ", \"kept\": " + units(row.kept) +
                ", \"lines\": " + std::to_string(row.lines) +
                ", \"typed\": " + (row.typed() ? "true" : "false") +
                ", \"pasted\": " + (row.pasted() ? "true" : "false") +
                ", \"over\": " + units(row.over) + "}";
        first = false;
    }
    json += "\n],\n\"tables\": [\n";
    const std::u16string_view inputs[] = {u"",  u"0", u"1", u"2", u"3", u"4",
                                          u"5", u"6", u"7", u"8", u"9"};
    first = true;
    for (const auto a : inputs) {
        for (const auto b : inputs) {
            if (!first)
                json += ",\n";
            // The table, and what a screen reader is told of the click that writes it.
            const vindrel::testing::ProductsClick click = vindrel::testing::productsClickFor(a, b);
            json += "  {\"a\": \"" + vindrel::toUtf8(a) + "\", \"b\": \"" + vindrel::toUtf8(b) +
                    "\", \"text\": " + units(click.table) +
                    ", \"announcement\": " + units(click.announcement) + "}";
            first = false;
        }
    }
    json += "\n],\n\"form\": " + form() + "}\n";
    return vindrel::writeWholeFile(argv[1], json) ? 0 : 1;
}
