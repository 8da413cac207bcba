// Writes the shared table of character classes as JSON, for the browser tests, which type and
// paste the same rows as the desktop windows' tests:
//   charactertable OUTPUT.json
// Each text is written as its UTF-16 code units, so that unpaired surrogates survive.

#include "characterclasses.h"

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
    std::string json = "[\n";
    bool first = true;
    for (const auto& row : vindrel::testing::characterClasses) {
        if (!first)
            json += ",\n";
        json += std::string("  {\"name\": \"") + row.name +
                "\", \"entered\": " + units(row.entered) + ", \"kept\": " + units(row.kept) +
                ", \"lines\": " + std::to_string(row.lines) +
                ", \"typed\": " + (row.typed() ? "true" : "false") +
                ", \"pasted\": " + (row.pasted() ? "true" : "false") + "}";
        first = false;
    }
    json += "\n]\n";
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(json.data(), 1, json.size(), out) != json.size() ||
        std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
