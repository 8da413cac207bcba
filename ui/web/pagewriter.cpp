// Writes the web page of the form from its description: the markup, the style sheet and the
// web app manifest, so that the first frame needs no script and nothing is copied by hand.
//   pagewriter OUTPUT_DIR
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

std::string styleSheet();

std::string markup()
{
    // The style sheet is in the page, so that the first frame waits for no other file; the
    // policy names it by its digest.
    const std::string css = styleSheet();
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
    html += "<main id=\"" + toUtf8(form.name) + "\" class=\"form\" data-form>\n";
    // The title first, where a screen reader's reading starts; then the rest in the
    // description's order, that of the tab positions: the order Tab visits them in, and a later
    // control is drawn over an earlier one, as each input box over its label's edge. The focus
    // still starts in the result box (autofocus).
    std::vector<const ControlDescription*> order;
    for (const ControlDescription& control : form.controls)
        order.push_back(&control);
    std::stable_partition(order.begin(), order.end(), [](const ControlDescription* control) {
        return control->role == ControlRole::Label && !control->labelFor;
    });
    for (const ControlDescription* described : order) {
        const ControlDescription& control = *described;
        const std::string attributes = controlAttributes(control);
        const std::string text = htmlEscaped(control.text);
        switch (control.role) {
        case ControlRole::Label:
            if (control.labelFor)
                html += "<label " + attributes + " for=\"" + elementId(*control.labelFor) + "\">" +
                        text + "</label>\n";
            else
                html += "<h1 " + attributes + ">" + text + "</h1>\n";
            break;
        case ControlRole::Input:
            // The digit keyboard on phones, which suggests digits and restricts nothing.
            html += "<input " + attributes +
                    " type=\"text\" inputmode=\"numeric\" autocomplete=\"off\" "
                    "autocapitalize=\"off\" spellcheck=\"false\" value=\"" +
                    text + "\">\n";
            break;
        case ControlRole::ResultBox:
            html += "<textarea " + attributes + " readonly wrap=\"off\" spellcheck=\"false\"";
            if (!control.accessibleName.empty())
                html += " aria-label=\"" + htmlEscaped(control.accessibleName) + "\"";
            if (form.firstFocus() == &control)
                html += " autofocus";
            // A newline just after the tag would be dropped; one is kept as the text's own.
            html += ">\n" + text + "</textarea>\n";
            break;
        case ControlRole::HiddenBox:
            html += "<textarea " + attributes + " hidden readonly tabindex=\"-1\">\n" + text +
                    "</textarea>\n";
            break;
        case ControlRole::Button:
            html += "<button " + attributes + " type=\"button\">" + text + "</button>\n";
            break;
        }
    }
    // Where the script does not run, the page says so, in the window's own space below the
    // buttons: the script takes the words away as it starts, and they show only when it has not
    // started for a while (<noscript> would say nothing of a script that failed to load).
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

std::string styleSheet()
{
    const PixelRect client = twipsToPixels(0, 0, form.clientWidth, form.clientHeight);
    const std::string families = fontFamilies(form, "Vindrel Serif");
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
           ";\n  background: " + cssColour(form.background) + ";\n  font-family: " + families +
           ";\n  font-size: " + length(form.font.points * 4 / 3) +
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
        css += '#';
        css += elementId(control.id) + " {\n  left: " + length(place.x) +
               ";\n  top: " + length(place.y) + ";\n  width: " + length(place.width) +
               ";\n  height: " + length(place.height) + ";\n";
        if (control.centred)
            css += "  text-align: center;\n";
        if (control.background)
            css += "  background: " + cssColour(*control.background) + ";\n";
        css += "}\n";
    }
    css += "dialog {\n  font-family: " + families +
           ";\n  font-size: 16px;\n"
           "  max-width: 90vw;\n}\n";
    css += "dialog h2 {\n  margin: 0 0 0.5em;\n  font-size: 1em;\n}\n";
    css += "#error-text {\n  white-space: pre-line;\n}\n";
    css += "dialog .buttons {\n  margin: 0;\n  text-align: right;\n}\n";
    const ControlDescription& firstButton = *form.find(productsButton);
    const ControlDescription& box = *form.find(resultBox);
    const PixelRect below = twipsToPixels(box.left, firstButton.top + firstButton.height, box.width,
                                          box.top - firstButton.top - firstButton.height);
    css += ".noscript {\n  position: absolute;\n  margin: 0;\n  left: " + length(below.x) +
           ";\n  top: " + length(below.y) + ";\n  width: " + length(below.width) +
           ";\n  height: " + length(below.height) +
           ";\n  display: flex;\n  align-items: center;\n  font-size: " + length(12) +
           ";\n  color: CanvasText;\n  visibility: hidden;\n"
           "  animation: vindrel-no-script 0s 3s forwards;\n}\n";
    css += "@keyframes vindrel-no-script {\n  to {\n    visibility: visible;\n  }\n}\n";
    // Out of sight, but read: the accessibility tree keeps it.
    css += ".announcement {\n  position: absolute;\n  width: 1px;\n  height: 1px;\n"
           "  overflow: hidden;\n  clip-path: inset(50%);\n  white-space: nowrap;\n}\n";
    css += ".printed {\n  display: none;\n}\n";
    // On paper: the title and the whole result, every line and every entry of the largest
    // table across an A4 page turned sideways, in the form's font; no buttons, no inputs.
    css += "@page {\n  size: A4 landscape;\n  margin: 12mm;\n}\n";
    css += "@media print {\n"
           "  html, body, .form {\n    background: none;\n  }\n"
           "  .form {\n    width: auto;\n    height: auto;\n    overflow: visible;\n  }\n"
           "  .form > * {\n    display: none;\n  }\n"
           // Over the places each control's own rule gives it on the screen.
           "  .form > h1 {\n    display: block;\n    position: static !important;\n"
           "    width: auto !important;\n    height: auto !important;\n"
           "    background: none !important;\n    text-align: left !important;\n"
           "    font-size: 14pt;\n    margin: 0 0 4mm;\n  }\n"
           "  .printed {\n    display: block;\n    margin: 0;\n    font-family: " +
           families +
           ";\n"
           "    font-size: 9pt;\n    line-height: 1.4;\n    white-space: pre;\n  }\n"
           "  dialog, .announcement {\n    display: none;\n  }\n}\n";
    return css;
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: pagewriter OUTPUT_DIR\n");
        return 2;
    }
    return write(argv[1], "index.html", markup()) &&
                   write(argv[1], "manifest.webmanifest", manifest())
               ? 0
               : 1;
}
