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

struct FontDescription {
    TextView family;
    int points;
    int weight; // 400 is normal
    bool italic;
    bool underline;
    bool strikeOut;
    int charset; // 204 is Cyrillic
};

enum class ControlKind { Label, TextBox, CommandButton };

enum class ScrollBars { None, Vertical, Both };

struct ControlId {
    ControlArray array;
    std::int16_t index;
    friend bool operator==(const ControlId&, const ControlId&) = default;
};

struct ControlDescription {
    ControlId id;
    ControlKind kind;
    int left;
    int top;
    int width;
    int height;
    TextView text;                      // start-up text or caption; lines end in CR LF
    std::optional<Rgb> background = {}; // none: the system's colour
    bool centred = false;
    bool multiLine = false;
    ScrollBars scrollBars = ScrollBars::None;
    int maxLength = 0; // in characters; 0: no limit
    bool readOnly = false;
    bool visible = true;
    bool takesFocus = true;
    int tabIndex = 0;
    // What assistive technology calls the control where its own text does not name it.
    TextView accessibleName = {};
    // For a label: the control it names.
    std::optional<ControlId> labelFor = {};
};

// XPM image data, as written in an .xpm file.
using XpmImage = std::span<const char* const>;

struct FormDescription {
    TextView name;
    Text title;
    int clientWidth;
    int clientHeight;
    Rgb background;
    FontDescription font;
    XpmImage icon32;
    XpmImage icon16;
    std::span<const ControlDescription> controls;

    // nullptr when the form has no such control.
    const ControlDescription* find(ControlId id) const;
};

// The form Vindrel. Its title starts with the publisher's web address, a build setting.
const FormDescription& vindrelForm();

} // namespace vindrel
