// Writes the web page of the form from its description: the markup, the style sheet (from its
// template, page.css.in) and the web app manifest, so that the first frame needs no script and
// nothing is copied by hand.
//   pagewriter STYLE_TEMPLATE OUTPUT_DIR
// A tool of the build machine, run while the web page is built.

#include "formdescription.h"
#include "html.h"
#include "twips.h"
#include "wholefile.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace vindrel;

const FormDescription& form = vindrelForm();

// A JSON string's content (the manifest).
std::string jsonEscaped(TextView text)
{
    std::string out;
    for (const char c : toUtf8(text)) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// A control's element: its id, by which the core names it, and what the page's script does
// with it: an input holds the one-character rule and its text goes with every click, a button's
// click runs in the core, and the result box's caret moves by the keyboard, as in the desktop
// windows.
std::string controlAttributes(const ControlDescription& control)
{
    std::string out = "id=\"" + elementId(control.id) + "\"";
    if (control.holdsOneCharacter())
        out += " data-one-character";
    if (control.role == ControlRole::Button)
        out += " data-click";
    if (control.role == ControlRole::ResultBox)
        out += " data-caret";
    return out;
}

// The SHA-256 digest of text in base64 (OpenSSL's): what a content security policy names an
// inline style sheet by.
std::string sha256Base64(const std::string& text)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    unsigned char encoded[4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1];
    const int length = EVP_EncodeBlock(encoded, digest, SHA256_DIGEST_LENGTH);
    return std::string(reinterpret_cast<const char*>(encoded), std::size_t(length));
}

// A length of the form in CSS pixels at 1:1, scaled with the form (--u is one pixel of it).
std::string length(int pixels)
{
    return "calc(" + std::to_string(pixels) + " * var(--u))";
}

// Said where the script does not run: turned off, or refused by the server (a wrong type, a
// policy that allows no script), or broken on the way.
constexpr const char* noScriptText = "Страницата не може да работи: включете JavaScript в браузъра "
                                     "или съобщете на администратора на сайта.";

// The name under an icon on a home screen, which shows about 12 characters.
constexpr const char* shortName = "Умножение";

// A control's element.
std::string controlElement(const ControlDescription& control)
{
    const std::string attributes = controlAttributes(control);
    const std::string text = htmlEscaped(control.text);
    switch (control.role) {
    case ControlRole::Label:
        if (control.labelFor)
            return "<label " + attributes + " for=\"" + elementId(*control.labelFor) + "\">" +
                   text + "</label>\n";
        if (control.heading)
            return "<h1 " + attributes + ">" + text + "</h1>\n";
        return "<p " + attributes + " class=\"label\">" + text + "</p>\n";
    case ControlRole::Input:
        // The digit keyboard on phones, which suggests digits and restricts nothing. Until the
        // script has the core in, the browser holds the box to one code unit, which never keeps
        // more than the rule would; the script then takes the limit away, as the rule keeps a
        // character of two code units whole.
        return "<input " + attributes +
               " type=\"text\" inputmode=\"numeric\" autocomplete=\"off\" "
               "autocapitalize=\"off\" spellcheck=\"false\" maxlength=\"1\" value=\"" +
               text + "\">\n";
    case ControlRole::ResultBox: {
        std::string html =
            "<textarea " + attributes + " readonly wrap=\"off\" spellcheck=\"false\"";
        if (!control.accessibleName.empty())
            html += " aria-label=\"" + htmlEscaped(control.accessibleName) + "\"";
        if (form.firstFocus() == &control)
            html += " autofocus";
        // A newline just after the tag would be dropped; one is kept as the text's own.
        return html + ">\n" + text + "</textarea>\n";
    }
    case ControlRole::HiddenBox:
        return "<textarea " + attributes + " hidden readonly tabindex=\"-1\">\n" + text +
               "</textarea>\n";
    case ControlRole::Button:
        // Not to be clicked until the script is here to answer it, which enables the buttons.
        return "<button " + attributes + " type=\"button\" disabled>" + text + "</button>\n";
    }
    return {};
}

std::string markup(const std::string& css)
{
    // The style sheet is in the page, so that the first frame waits for no other file; the
    // policy names it by its digest.
    std::string html = "<!DOCTYPE html>\n<html lang=\"bg\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // Everything comes from the page's own origin; WebAssembly needs compiling.
    html += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'self'; "
            "script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'sha256-" +
            sha256Base64(css) + "'; object-src 'none'; base-uri 'none'; form-action 'none'\">\n";
    html += "<title>" + htmlEscaped(form.title) + "</title>\n";
    html += "<meta name=\"theme-color\" content=\"" + cssColour(form.background) + "\">\n";
    html += "<link rel=\"icon\" href=\"favicon.ico\" sizes=\"16x16 32x32\">\n";
    html += "<link rel=\"apple-touch-icon\" href=\"icon-192.png\">\n";
    html += "<style>" + css + "</style>\n";
    // A classic script, which a page opened from the file system may run too.
    html += "<script src=\"vindrel.js\" defer></script>\n";
    html += "</head>\n<body>\n";
    // Busy for a screen reader from the start, until the script has the core in: set here rather
    // than by the script, so that no change of it comes while the document itself loads.
    html += "<main id=\"" + toUtf8(form.name) + "\" class=\"form\" data-form " +
            "aria-busy=\"true\">\n";
    // The heading first, where a screen reader's reading starts; then the rest in the
    // description's order, that of the tab positions: the order Tab visits them in, and a later
    // control is drawn over an earlier one, as each input box over its label's edge. The focus
    // still starts in the result box (autofocus).
    std::vector<const ControlDescription*> order;
    for (const ControlDescription& control : form.controls)
        order.push_back(&control);
    std::stable_partition(order.begin(), order.end(), [](const ControlDescription* control) {
        return control->role == ControlRole::Label && control->heading;
    });
    for (const ControlDescription* control : order)
        html += controlElement(*control);
    // Where the script does not run, the page says so, in the place the form keeps free for it:
    // the script takes the words away as it starts, and they show only when it has not started
    // for a while (<noscript> would say nothing of a script that failed to load).
    html += "<p id=\"no-script\" class=\"noscript\">" + std::string(noScriptText) + "</p>\n";
    html += "</main>\n";
    // What a click did, for a screen reader, outside the form and never seen; the script says it.
    html += "<div id=\"announcement\" class=\"announcement\" role=\"status\" "
            "aria-live=\"polite\"></div>\n";
    // The result as it prints: all of it, which a text box cuts to its own size.
    for (const ControlDescription& control : form.controls) {
        if (control.role == ControlRole::ResultBox)
            html += "<pre id=\"printed-result\" class=\"printed\" aria-hidden=\"true\" "
                    "data-copy-of=\"" +
                    elementId(control.id) + "\"></pre>\n";
    }
    // The report of an error; the script fills it in.
    html +=
        "<dialog id=\"error\" aria-labelledby=\"error-title\" aria-describedby=\"error-text\">\n"
        "<h2 id=\"error-title\">" +
        htmlEscaped(form.title) +
        "</h2>\n<p id=\"error-text\"></p>\n"
        "<p class=\"buttons\"><button id=\"error-ok\" type=\"button\" autofocus>OK</button></p>\n"
        "</dialog>\n";
    html += "</body>\n</html>\n";
    return html;
}

// The template with its comments left out, and the lines they leave blank.
std::string withoutComments(const std::string& text)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find("/*", at);
        const std::size_t end = start == std::string::npos ? start : text.find("*/", start + 2);
        out += text.substr(at, start == std::string::npos ? std::string::npos : start - at);
        if (end == std::string::npos)
            break;
        at = end + 2;
    }
    std::string lines;
    for (std::size_t begin = 0; begin < out.size();) {
        const std::size_t end = std::min(out.find('\n', begin), out.size());
        const std::string line = out.substr(begin, end - begin);
        if (line.find_first_not_of(' ') != std::string::npos)
            lines += line + "\n";
        begin = end + 1;
    }
    return lines;
}

// The rule of each control: its place, and its alignment and background where it has them.
std::string controlRules()
{
    std::string css;
    for (const ControlDescription& control : form.controls) {
        const PixelRect place =
            twipsToPixels(control.left, control.top, control.width, control.height);
        css += '#';
        css += elementId(control.id) + " {\n  left: " + length(place.x) +
               ";\n  top: " + length(place.y) + ";\n  width: " + length(place.width) +
               ";\n  height: " + length(place.height) + ";\n";
        if (control.centred)
            css += "  text-align: center;\n";
        if (control.background)
            css += "  background: " + cssColour(*control.background) + ";\n";
        css += "}";
        if (&control != &form.controls.back())
            css += '\n';
    }
    return css;
}

// The width the column is laid out for, in the form's pixels: 320 CSS pixels (a phone's, or a
// window at 400 % zoom) with room for a scroll bar.
constexpr int narrowWidth = 300;
// The space between two lines of one row of the form that the column breaks apart.
constexpr int lineGap = 16;

// A control's place in the column, where whole: as wide as the column, less the margins.
struct NarrowPlace {
    const ControlDescription* control;
    PixelRect place;
    bool whole = false;
};

// The form laid out in a column, for a window narrower than the form: the description's rows (the
// controls that start at the same top) one under another with the gaps they have, each row's
// controls left to right with theirs, but a control that no longer fits begins a line of its own
// under the row; an input stays beside the label it overlaps, and a control wider than the column
// spans it.
std::vector<NarrowPlace> narrowLayout()
{
    std::vector<std::pair<const ControlDescription*, PixelRect>> shown;
    for (const ControlDescription& control : form.controls) {
        if (control.visible())
            shown.emplace_back(
                &control, twipsToPixels(control.left, control.top, control.width, control.height));
    }
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        return a.second.y != b.second.y ? a.second.y < b.second.y : a.second.x < b.second.x;
    });
    int margin = narrowWidth;
    for (const auto& [control, place] : shown)
        margin = std::min(margin, place.x);
    const int limit = narrowWidth - margin;
    std::vector<NarrowPlace> out;
    int lineBottom = 0;
    int rowBottom = 0; // of the row as the description has it
    for (std::size_t first = 0; first < shown.size();) {
        std::size_t end = first;
        while (end < shown.size() && shown[end].second.y == shown[first].second.y)
            ++end;
        int lineTop =
            first == 0 ? shown[first].second.y : lineBottom + shown[first].second.y - rowBottom;
        lineBottom = lineTop;
        int x = margin;
        for (std::size_t at = first; at < end; ++at) {
            const PixelRect place = shown[at].second;
            const int gap =
                at == first ? 0 : place.x - (shown[at - 1].second.x + shown[at - 1].second.width);
            // The control and the inputs that overlap it, kept on one line.
            int together = place.width;
            for (std::size_t next = at + 1; next < end; ++next) {
                const PixelRect& after = shown[next].second;
                const PixelRect& previous = shown[next - 1].second;
                if (after.x >= previous.x + previous.width)
                    break;
                together += after.x + after.width - (previous.x + previous.width);
            }
            const bool whole = place.width > limit - margin;
            if (at != first && gap >= 0 && (whole || x + gap + together > limit)) {
                lineTop = lineBottom + lineGap;
                x = margin;
            } else {
                x += gap;
            }
            out.push_back({shown[at].first,
                           {x, lineTop, whole ? limit - margin : place.width, place.height},
                           whole});
            x += out.back().place.width;
            lineBottom = std::max(lineBottom, lineTop + place.height);
            rowBottom = std::max(rowBottom, place.y + place.height);
        }
        first = end;
    }
    return out;
}

// Where the script does not run, the words that say so in the column: under the last control,
// in room of their own at the column's foot, which holds three lines.
constexpr int narrowNoScriptHeight = 48;

// The rules of the column: each control's place in it, and the words for a page whose script
// does not run; height: the column's.
std::string narrowRules(int& height)
{
    std::string css;
    const std::vector<NarrowPlace> places = narrowLayout();
    int bottom = 0;
    int margin = narrowWidth;
    for (const NarrowPlace& at : places) {
        bottom = std::max(bottom, at.place.y + at.place.height);
        margin = std::min(margin, at.place.x);
    }
    css += ".noscript {\n  left: " + length(margin) + ";\n  top: " + length(bottom) +
           ";\n  width: calc(100% - " + length(2 * margin) +
           ");\n  height: " + length(narrowNoScriptHeight) + ";\n}\n";
    height = bottom + narrowNoScriptHeight + margin;
    for (const NarrowPlace& at : places) {
        css += '#' + elementId(at.control->id) + " {\n  left: " + length(at.place.x) +
               ";\n  top: " + length(at.place.y) + ";\n  width: " +
               (at.whole ? "calc(100% - " + length(2 * at.place.x) + ")" : length(at.place.width)) +
               ";\n}\n";
    }
    return css;
}

// The size of text a browser shows by default (medium), in CSS pixels: one pixel of the form is
// a sixteenth of the size the page's text is shown at.
constexpr int browserTextSize = 16;

// A length of the form in em, the browser's default text size, as a media query takes it.
std::string emOfForm(int pixels)
{
    char text[32];
    std::snprintf(text, sizeof text, "%gem", double(pixels) / browserTextSize);
    return text;
}

// The style sheet from its template (page.css.in), every @NAME@ of it filled in from the form's
// description; empty when the template names one that is not known here.
std::string styleSheet(const std::string& styleTemplate)
{
    const PixelRect client = twipsToPixels(0, 0, form.clientWidth, form.clientHeight);
    // The place of the words for a page whose script does not run, which the form keeps free.
    const PixelRect below =
        twipsToPixels(form.notice.left, form.notice.top, form.notice.width, form.notice.height);
    int narrowHeight = 0;
    const std::string narrow = narrowRules(narrowHeight);
    const std::pair<const char*, std::string> values[] = {
        {"CLIENT_WIDTH", std::to_string(client.width)},
        {"CLIENT_HEIGHT", std::to_string(client.height)},
        {"FORM_WIDTH", length(client.width)},
        {"FORM_HEIGHT", length(client.height)},
        {"BACKGROUND", cssColour(form.background)},
        {"FONT_FAMILIES", fontFamilies(form, "Vindrel Serif")},
        {"FONT_SIZE", length(form.font.points * 4 / 3)},
        {"FONT_WEIGHT", std::to_string(form.font.weight)},
        {"CONTROL_RULES", controlRules()},
        {"BROWSER_TEXT_SIZE", std::to_string(browserTextSize)},
        {"NARROW_BELOW", emOfForm(client.width)},
        {"NARROW_WIDTH", length(narrowWidth)},
        {"NARROW_HEIGHT", length(narrowHeight)},
        {"NARROW_RULES", narrow},
        {"NOSCRIPT_LEFT", length(below.x)},
        {"NOSCRIPT_TOP", length(below.y)},
        {"NOSCRIPT_WIDTH", length(below.width)},
        {"NOSCRIPT_HEIGHT", length(below.height)},
        {"NOSCRIPT_FONT_SIZE", length(12)},
    };
    std::string css = withoutComments(styleTemplate);
    for (std::size_t at = css.find('@'); at != std::string::npos; at = css.find('@', at)) {
        const std::size_t end = css.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_", at + 1);
        if (end == std::string::npos || end == at + 1 || css[end] != '@') {
            ++at; // a rule of CSS's own, such as @media
            continue;
        }
        const std::string name = css.substr(at + 1, end - at - 1);
        const auto value = std::find_if(std::begin(values), std::end(values),
                                        [&](const auto& entry) { return name == entry.first; });
        if (value == std::end(values)) {
            std::fprintf(stderr, "pagewriter: the style sheet's template names @%s@\n",
                         name.c_str());
            return {};
        }
        css.replace(at, end + 1 - at, value->second);
        at += value->second.size();
    }
    return "/* Written from the form's description. */\n" + css;
}

std::string manifest()
{
    std::string json = "{\n";
    json += "  \"name\": \"" + jsonEscaped(form.title) + "\",\n";
    json += "  \"short_name\": \"" + std::string(shortName) + "\",\n";
    json += "  \"lang\": \"bg\",\n  \"dir\": \"ltr\",\n";
    json += "  \"start_url\": \"./\",\n  \"scope\": \"./\",\n  \"display\": \"standalone\",\n";
    json += "  \"background_color\": \"" + cssColour(form.background) + "\",\n";
    json += "  \"theme_color\": \"" + cssColour(form.background) + "\",\n";
    json += "  \"icons\": [\n"
            "    {\"src\": \"icon-192.png\", \"sizes\": \"192x192\", \"type\": \"image/png\"},\n"
            "    {\"src\": \"icon-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\"}\n"
            "  ]\n}\n";
    return json;
}

bool write(const std::string& folder, const char* name, const std::string& content)
{
    const std::string path = folder.empty() ? name : folder + "/" + name;
    return writeWholeFile(path.c_str(), content);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pagewriter STYLE_TEMPLATE OUTPUT_DIR\n");
        return 2;
    }
    std::string styleTemplate;
    if (!readWholeFile(argv[1], styleTemplate)) {
        std::fprintf(stderr, "pagewriter: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string css = styleSheet(styleTemplate);
    return !css.empty() && write(argv[2], "index.html", markup(css)) &&
                   write(argv[2], "manifest.webmanifest", manifest())
               ? 0
               : 1;
}
