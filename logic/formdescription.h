#pragma once

#include "controls.h"

#include <cstdint>
#include <optional>
#include <span>

namespace vindrel {

// The stored description of the form Vindrel: the window and each of its controls, once.
// Plain data, so that any toolkit can build the same window from it. Geometry is in twips
// (1/1440 inch; 15 twips make one pixel at 96 dots per inch), from the top left corner of
// the client area.

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The script a font must cover: what a toolkit picks a font's character set or coverage by.
enum class FontScript { Cyrillic };

struct FontDescription {
    TextView family;
    int points;
    int weight; // 400 is normal
    bool italic;
    bool underline;
    bool strikeOut;
    FontScript script;
};

// What a control is in the form; everything else of its kind follows from it. A front end
// makes each role's control, and gives it the role's behaviour: a label (which takes no focus),
// an input (a text box with the one-character rule), the result box (read-only, navigable,
// named), the hidden box (never shown, never focused) and a button (a click).
enum class ControlRole { Label, Input, ResultBox, HiddenBox, Button };

enum class ScrollBars { None, Vertical, Both };

struct ControlDescription {
    ControlId id;
    ControlRole role;
    int left;
    int top;
    int width;
    int height;
    TextView text;                      // start-up text or caption; lines end in CR LF
    std::optional<Rgb> background = {}; // none: the system's window colour, a dialog's surface
    bool centred = false;
    ScrollBars scrollBars = ScrollBars::None;
    // What assistive technology calls the control where its own text does not name it.
    TextView accessibleName = {};
    // For a label: the control it names.
    std::optional<ControlId> labelFor = {};
    // For a label: the form's heading, which names the whole form (on the page, its <h1>, read
    // first). A label that is neither a heading nor names a control is a plain label.
    bool heading = false;

    // A text box of some kind: an input, the result box or the hidden box.
    bool isTextBox() const
    {
        return role == ControlRole::Input || role == ControlRole::ResultBox ||
               role == ControlRole::HiddenBox;
    }
    bool visible() const { return role != ControlRole::HiddenBox; }
    // The result box and the hidden box hold lines and are only read; an input is one line that
    // the user edits.
    bool multiLine() const
    {
        return role == ControlRole::ResultBox || role == ControlRole::HiddenBox;
    }
    bool readOnly() const { return multiLine(); }
    // Whether the keyboard visits it (Tab, and the first focus).
    bool takesFocus() const { return visible() && role != ControlRole::Label; }
    // Whether the box holds the core's one-character rule: one whole character as the user sees
    // it (characters.h), not one code unit, which every front end applies to every edit of it.
    bool holdsOneCharacter() const { return role == ControlRole::Input; }
};

// A place on the form in twips.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

struct FormDescription {
    TextView name;
    Text title;
    int clientWidth;
    int clientHeight;
    Rgb background;
    FontDescription font;
    // A place that no visible control takes, where a front end may speak of itself: the page's
    // words when its script cannot run.
    TwipsRect notice;
    // In the order of their tab positions: the order the keyboard visits them in, and the order
    // a front end makes them in.
    std::span<const ControlDescription> controls;

    // nullptr when the form has no such control.
    const ControlDescription* find(ControlId id) const;
    // The control the window opens with the focus in: the first visible one that takes it.
    const ControlDescription* firstFocus() const;
};

// The form Vindrel. Its title starts with the publisher's web address, a build setting.
const FormDescription& vindrelForm();

} // namespace vindrel
