// Writes the web start-up benchmark's floor: the least page that shows what the form's first
// frame must, the title's label and the exercise statement in a text box, in the form's font,
// colours and places, with no script. From the form's description, as the page is.
//   floorpage OUTPUT.html

#include "formdescription.h"
#include "html.h"
#include "twips.h"
#include "wholefile.h"

#include <cstdio>
#include <string>

namespace {

using namespace vindrel;

std::string px(int pixels)
{
    return std::to_string(pixels) + "px";
}

// The place of a control as CSS: left, top, width and height in pixels at 96 dots per inch.
std::string place(const ControlDescription& control)
{
    const PixelRect r = twipsToPixels(control.left, control.top, control.width, control.height);
    return "position: absolute; left: " + px(r.x) + "; top: " + px(r.y) +
           "; width: " + px(r.width) + "; height: " + px(r.height) + ";";
}

std::string floorPage()
{
    const FormDescription& form = vindrelForm();
    const ControlDescription& title = *form.find(titleLabel);
    const ControlDescription& statement = *form.find(resultBox);
    const PixelRect client = twipsToPixels(0, 0, form.clientWidth, form.clientHeight);
    std::string html = "<!DOCTYPE html>\n<html lang=\"bg\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    html += "<title>" + htmlEscaped(form.title) + "</title>\n<style>\n";
    html += "body { margin: 0; }\nmain { position: relative; width: " + px(client.width) +
            "; height: " + px(client.height) +
            "; margin: 0 auto; background: " + cssColour(form.background) +
            "; font: " + px(form.font.points * 4 / 3) + " " + fontFamilies(form) + "; }\n";
    html += "h1 { " + place(title) + " margin: 0; font: inherit; text-align: center; background: " +
            cssColour(*title.background) + "; }\n";
    html += "textarea { " + place(statement) +
            " margin: 0; box-sizing: border-box; font: inherit; white-space: pre; "
            "overflow: scroll; }\n";
    html += "</style>\n</head>\n<body>\n<main>\n<h1>" + htmlEscaped(title.text) +
            "</h1>\n<textarea readonly aria-label=\"" + htmlEscaped(statement.accessibleName) +
            "\">\n" + htmlEscaped(statement.text) + "</textarea>\n</main>\n</body>\n</html>\n";
    return html;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: floorpage OUTPUT.html\n");
        return 2;
    }
    return vindrel::writeWholeFile(argv[1], floorPage()) ? 0 : 1;
}
