// Writes the web page of the form from its description: the markup, the style sheet and the
// web app manifest, so that the first frame needs no script and nothing is copied by hand.
//   pagewriter OUTPUT_DIR
//   pagewriter --floor OUTPUT.html     the start-up benchmark's floor: one label and the
//                                      statement in a text box, no script
// A tool of the build machine, run while the web page is built.

#include "formdescription.h"
#include "twips.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using namespace vindrel;

const FormDescription& form = vindrelForm();

// Text for an HTML element's content or a quoted attribute.
std::string escaped(TextView text)
{
    std::string out;
    for (const char c : toUtf8(text)) {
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
    for (const char c : toUtf8(text)) {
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

// The SHA-256 digest of text (FIPS 180-4), in base64: what a content security policy names an
// inline style sheet by.
std::string sha256Base64(const std::string& text)
{
    static constexpr std::uint32_t k[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4,
        0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
        0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
        0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
        0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc,
        0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
        0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116,
        0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
        0xc67178f2};
    std::array<std::uint32_t, 8> h{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::string message = text;
    const std::uint64_t bits = std::uint64_t(text.size()) * 8;
    message += char(0x80);
    while (message.size() % 64 != 56)
        message += char(0);
    for (int shift = 56; shift >= 0; shift -= 8)
        message += char((bits >> shift) & 0xff);
    const auto rotate = [](std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };
    for (std::size_t block = 0; block < message.size(); block += 64) {
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i) {
            w[i] = 0;
            for (int j = 0; j < 4; ++j)
                w[i] = (w[i] << 8) | std::uint8_t(message[block + std::size_t(4 * i + j)]);
        }
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 =
                rotate(w[i - 15], 7) ^ rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rotate(w[i - 2], 17) ^ rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::array<std::uint32_t, 8> v = h;
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t s1 = rotate(v[4], 6) ^ rotate(v[4], 11) ^ rotate(v[4], 25);
            const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
            const std::uint32_t t1 = v[7] + s1 + choice + k[i] + w[i];
            const std::uint32_t s0 = rotate(v[0], 2) ^ rotate(v[0], 13) ^ rotate(v[0], 22);
            const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            const std::uint32_t t2 = s0 + majority;
            v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
        }
        for (int i = 0; i < 8; ++i)
            h[std::size_t(i)] += v[std::size_t(i)];
    }
    std::string digest;
    for (const std::uint32_t word : h)
        for (int shift = 24; shift >= 0; shift -= 8)
            digest += char((word >> shift) & 0xff);

    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < digest.size(); i += 3) {
        std::uint32_t group = std::uint32_t(std::uint8_t(digest[i])) << 16;
        if (i + 1 < digest.size())
            group |= std::uint32_t(std::uint8_t(digest[i + 1])) << 8;
        if (i + 2 < digest.size())
            group |= std::uint8_t(digest[i + 2]);
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
        out += i + 1 < digest.size() ? alphabet[(group >> 6) & 63] : '=';
        out += i + 2 < digest.size() ? alphabet[group & 63] : '=';
    }
    return out;
}

// A length of the form in CSS pixels at 1:1, scaled with the form (--u is one pixel of it).
std::string length(int pixels)
{
    return "calc(" + std::to_string(pixels) + " * var(--u))";
}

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
    html += "<title>" + escaped(form.title) + "</title>\n";
    html += "<meta name=\"theme-color\" content=\"" + colour(form.background) + "\">\n";
    html += "<link rel=\"icon\" href=\"favicon.ico\" sizes=\"16x16 32x32\">\n";
    html += "<link rel=\"apple-touch-icon\" href=\"icon-192.png\">\n";
    html += "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n";
    html += "<style>" + css + "</style>\n";
    html += "<script type=\"module\" src=\"vindrel.js\"></script>\n";
    html += "</head>\n<body>\n";
    html += "<main id=\"" + toUtf8(form.name) + "\" class=\"form\">\n";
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
        "<p class=\"buttons\"><button id=\"error-ok\" type=\"button\" autofocus>OK</button></p>\n"
        "</dialog>\n";
    html += "</body>\n</html>\n";
    return html;
}

std::string styleSheet()
{
    const PixelRect client = twipsToPixels(0, 0, form.clientWidth, form.clientHeight);
    const std::string family = "\"" + toUtf8(form.font.family) + "\"";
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
        css += '#';
        css += elementId(control.id) + " {\n  left: " + length(place.x) +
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
    css += "#error-text {\n  white-space: pre-line;\n}\n";
    css += "dialog .buttons {\n  margin: 0;\n  text-align: right;\n}\n";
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

// The least page that shows what the form's first frame must: the title's label and the
// exercise statement in a text box, in the form's font and colours, with no script.
std::string floorPage()
{
    const ControlDescription& statement = *form.find(resultBox);
    std::string html = "<!DOCTYPE html>\n<html lang=\"bg\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    html += "<title>" + escaped(form.title) + "</title>\n<style>\n";
    html += "body { margin: 0; }\nmain { position: relative; width: 467px; height: 316px; "
            "margin: 0 auto; background: " +
            colour(form.background) +
            "; font: 16px \"Times New Roman\", \"Liberation Serif\", "
            "serif; }\n";
    html += "h1 { position: absolute; left: 56px; top: 0; width: 353px; height: 25px; margin: 0; "
            "font: inherit; text-align: center; background: " +
            colour(*form.find(titleLabel)->background) + "; }\n";
    html += "textarea { position: absolute; left: 8px; top: 112px; width: 449px; height: 185px; "
            "box-sizing: border-box; font: inherit; white-space: pre; overflow: scroll; }\n";
    html += "</style>\n</head>\n<body>\n<main>\n<h1>" + escaped(form.find(titleLabel)->text) +
            "</h1>\n<textarea readonly aria-label=\"" + escaped(statement.accessibleName) +
            "\">\n" + escaped(statement.text) + "</textarea>\n</main>\n</body>\n</html>\n";
    return html;
}

bool write(const std::string& folder, const char* name, const std::string& content)
{
    const std::string path = folder.empty() ? name : folder + "/" + name;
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
    if (argc == 3 && std::string(argv[1]) == "--floor")
        return write("", argv[2], floorPage()) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: pagewriter OUTPUT_DIR | pagewriter --floor OUTPUT.html\n");
        return 2;
    }
    return write(argv[1], "index.html", markup()) &&
                   write(argv[1], "manifest.webmanifest", manifest())
               ? 0
               : 1;
}
