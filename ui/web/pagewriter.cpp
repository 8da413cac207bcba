// Writes the web page of the form from its description: the markup, the style sheet and the
// web app manifest, so that the first frame needs no script and nothing is copied by hand.
//   pagewriter OUTPUT_DIR
// A tool of the build machine, run while the web page is built.

#include "formdescription.h"
#include "twips.h"

#include <cstdio>
#include <string>

namespace {

using namespace vindrel;

const FormDescription& form = vindrelForm();

// UTF-8, as the page is written.
std::string utf8(TextView text)
{
    return toUtf8(text);
}

// Text for an HTML element's content or a quoted attribute.
std::string escaped(TextView text)
{
    std::string out;
    for (const char c : utf8(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\r':
            break; // a textarea's lines end in LF alone
        default:
            out += c;
        }
    }
    return out;
}

// A JSON string's content (the manifest).
std::string jsonEscaped(TextView text)
{
    std::string out;
    for (const char c : utf8(text)) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// The element id of a control, as Text2_1 for Text2(1).
std::string elementId(ControlId id)
{
    static const char* const arrays[] = {"Text1", "Text2", "Command1", "Label1", "Label2"};
    return std::string(arrays[int(id.array)]) + "_" + std::to_string(id.index);
}

std::string colour(Rgb rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
    return text;
}

// A length of the form in CSS pixels at 1:1, scaled with the form (--u is one pixel of it).
std::string length(int pixels)
{
    return "calc(" + std::to_string(pixels) + " * var(--u))";
}

std::string markup()
{
    std::string html = "<!DOCTYPE html>\n<html lang=\"bg\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // Everything comes from the page's own origin; WebAssembly needs compiling.
    html += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'self'; "
            "script-src 'self' 'wasm-unsafe-eval'; object-src 'none'; base-uri 'none'; "
            "form-action 'none'\">\n";
    html += "<title>" + escaped(form.title) + "</title>\n";
    html += "<meta name=\"theme-color\" content=\"" + colour(form.background) + "\">\n";
    html += "<link rel=\"icon\" href=\"favicon.ico\" sizes=\"16x16 32x32\">\n";
    html += "<link rel=\"apple-touch-icon\" href=\"icon-192.png\">\n";
    html += "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n";
    html += "<link rel=\"stylesheet\" href=\"vindrel.css\">\n";
    html += "<script type=\"module\" src=\"vindrel.js\"></script>\n";
    html += "</head>\n<body>\n";
    html += "<main id=\"" + utf8(form.name) + "\" class=\"form\">\n";
    // In the description's order, that of the tab positions: the order Tab visits them in, and
    // a later control is drawn over an earlier one, as each input box over its label's edge.
    for (const ControlDescription& control : form.controls) {
        const std::string id = elementId(control.id);
        const std::string text = escaped(control.text);
        switch (control.role) {
        case ControlRole::Label:
            if (control.labelFor)
                html += "<label id=\"" + id + "\" for=\"" + elementId(*control.labelFor) + "\">" +
                        text + "</label>\n";
            else
                html += "<h1 id=\"" + id + "\">" + text + "</h1>\n";
            break;
        case ControlRole::Input:
            // The digit keyboard on phones, which suggests digits and restricts nothing.
            html += "<input id=\"" + id +
                    "\" type=\"text\" inputmode=\"numeric\" autocomplete=\"off\" "
                    "autocapitalize=\"off\" spellcheck=\"false\" value=\"" +
                    text + "\">\n";
            break;
        case ControlRole::ResultBox:
            html += "<textarea id=\"" + id + "\" readonly wrap=\"off\" spellcheck=\"false\"";
            if (!control.accessibleName.empty())
                html += " aria-label=\"" + escaped(control.accessibleName) + "\"";
            if (form.firstFocus() == &control)
                html += " autofocus";
            // A newline just after the tag would be dropped; one is kept as the text's own.
            html += ">\n" + text + "</textarea>\n";
            break;
        case ControlRole::HiddenBox:
            html += "<textarea id=\"" + id + "\" hidden readonly tabindex=\"-1\">\n" + text +
                    "</textarea>\n";
            break;
        case ControlRole::Button:
            html += "<button id=\"" + id + "\" type=\"button\">" + text + "</button>\n";
            break;
        }
    }
    html += "</main>\n";
    // The report of an error; the script fills it in.
    html +=
        "<dialog id=\"error\" aria-labelledby=\"error-title\" aria-describedby=\"error-text\">\n"
        "<h2 id=\"error-title\">" +
        escaped(form.title) +
        "</h2>\n<p id=\"error-text\"></p>\n"
        "<form method=\"dialog\"><button id=\"error-ok\" autofocus>OK</button></form>\n"
        "</dialog>\n";
    html += "</body>\n</html>\n";
    return html;
}

std::string styleSheet()
{
    const PixelRect client = twipsToPixels(0, 0, form.clientWidth, form.clientHeight);
    const std::string family = "\"" + utf8(form.font.family) + "\"";
    std::string css;
    css += "/* Written from the form's description. */\n";
    // Where neither Times New Roman nor Liberation Serif is installed, a subset of Liberation
    // Serif under a name of its own; shown as soon as it is there, never waited for.
    css += "@font-face {\n  font-family: \"Vindrel Serif\";\n"
           "  src: local(\"Liberation Serif\"), local(\"LiberationSerif\"),\n"
           "    url(\"vindrel-serif.woff2\") format(\"woff2\");\n  font-display: swap;\n}\n";
    // One pixel of the form: 1 CSS pixel where the form fits, less on a smaller screen, so that
    // all of it is shown with its proportions kept.
    css += ":root {\n  --u: min(1px, calc(100vw / " + std::to_string(client.width) +
           "), calc(100vh / " + std::to_string(client.height) + "));\n}\n";
    css += "html, body {\n  margin: 0;\n  padding: 0;\n  background: Canvas;\n}\n";
    css += ".form {\n  position: relative;\n  margin: 0 auto;\n  overflow: hidden;\n"
           "  width: " +
           length(client.width) + ";\n  height: " + length(client.height) +
           ";\n  background: " + colour(form.background) + ";\n  font-family: " + family +
           ", \"Liberation Serif\", \"Vindrel Serif\", serif;\n  font-size: " +
           length(form.font.points * 4 / 3) +
           ";\n  font-weight: " + std::to_string(form.font.weight) + ";\n  color: CanvasText;\n}\n";
    css += ".form > * {\n  position: absolute;\n  box-sizing: border-box;\n  margin: 0;\n"
           "  font: inherit;\n  line-height: normal;\n}\n";
    css += ".form h1, .form label {\n  padding: 0;\n  color: CanvasText;\n}\n";
    css += ".form input, .form textarea {\n  padding: 0 calc(2 * var(--u));\n"
           "  border: calc(2 * var(--u)) inset ButtonBorder;\n  background: Field;\n"
           "  color: FieldText;\n}\n";
    css += ".form textarea {\n  resize: none;\n  white-space: pre;\n  overflow: scroll;\n}\n";
    css += ".form button {\n  padding: 0;\n  border: calc(2 * var(--u)) outset ButtonBorder;\n"
           "  color: ButtonText;\n  cursor: pointer;\n}\n";
    css += ".form button:active {\n  border-style: inset;\n}\n";
    css += ".form [hidden] {\n  display: none;\n}\n";
    for (const ControlDescription& control : form.controls) {
        const PixelRect place =
            twipsToPixels(control.left, control.top, control.width, control.height);
        css += "#" + elementId(control.id) + " {\n  left: " + length(place.x) +
               ";\n  top: " + length(place.y) + ";\n  width: " + length(place.width) +
               ";\n  height: " + length(place.height) + ";\n";
        if (control.centred)
            css += "  text-align: center;\n";
        if (control.background)
            css += "  background: " + colour(*control.background) + ";\n";
        css += "}\n";
    }
    css += "dialog {\n  font-family: " + family +
           ", \"Liberation Serif\", \"Vindrel Serif\", serif;\n  font-size: 16px;\n"
           "  max-width: 90vw;\n}\n";
    css += "dialog h2 {\n  margin: 0 0 0.5em;\n  font-size: 1em;\n}\n";
    css += "dialog p {\n  white-space: pre-line;\n}\n";
    css += "dialog form {\n  text-align: right;\n}\n";
    return css;
}

std::string manifest()
{
    const std::string name = jsonEscaped(form.find(titleLabel)->text);
    std::string json = "{\n";
    json += "  \"name\": \"" + jsonEscaped(form.title) + "\",\n";
    json += "  \"short_name\": \"" + name + "\",\n";
    json += "  \"lang\": \"bg\",\n  \"dir\": \"ltr\",\n";
    json += "  \"start_url\": \"./\",\n  \"scope\": \"./\",\n  \"display\": \"standalone\",\n";
    json += "  \"background_color\": \"" + colour(form.background) + "\",\n";
    json += "  \"theme_color\": \"" + colour(form.background) + "\",\n";
    json += "  \"icons\": [\n"
            "    {\"src\": \"icon-192.png\", \"sizes\": \"192x192\", \"type\": \"image/png\"},\n"
            "    {\"src\": \"icon-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\"}\n"
            "  ]\n}\n";
    return json;
}

bool write(const std::string& folder, const char* name, const std::string& content)
{
    const std::string path = folder + "/" + name;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out || std::fwrite(content.data(), 1, content.size(), out) != content.size() ||
        std::fclose(out) != 0) {
        std::perror(path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pagewriter OUTPUT_DIR\n");
        return 2;
    }
    return write(argv[1], "index.html", markup()) && write(argv[1], "vindrel.css", styleSheet()) &&
                   write(argv[1], "manifest.webmanifest", manifest())
               ? 0
               : 1;
}
