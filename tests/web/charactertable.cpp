// Writes the shared table of character classes as JSON, for the browser tests, which type and
// paste the same rows as the desktop windows' tests, with the table the products command shows
// for each pair of inputs that are empty or a digit, by the core's own rules:
//   charactertable OUTPUT.json
// Each text is written as its UTF-16 code units, so that unpaired surrogates survive.

#include "characterclasses.h"
#include "expectedtable.h"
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
            json += "  {\"a\": \"" + vindrel::toUtf8(a) + "\", \"b\": \"" + vindrel::toUtf8(b) +
                    "\", \"text\": " + units(vindrel::testing::tableFor(a, b)) + "}";
            first = false;
        }
    }
    json += "\n]}\n";
    return vindrel::writeWholeFile(argv[1], json) ? 0 : 1;
}
