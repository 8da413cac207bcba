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

enum class ControlKind { Label, TextBox, CommandButton };

// What a control is for in the form, which the kind alone does not tell: a front end gives
// each role its behaviour (the one-character rule of an input, the result box's navigation and
// name, a button's click).
enum class ControlRole { Label, Input, ResultBox, HiddenBox, Button };

enum class ScrollBars { None, Vertical, Both };

struct ControlDescription {
    ControlId id;
    ControlKind kind;
    ControlRole role;
    int left;
    int top;
    int width;
    int height;
    TextView text;                      // start-up text or caption; lines end in CR LF
    std::optional<Rgb> background = {}; // none: the system's colour
    bool centred = false;
    bool multiLine = false;
    ScrollBars scrollBars = ScrollBars::None;
    // In characters; 0: no limit. 1 is the one-character rule of the core: one whole character
    // as the user sees it (characters.h), not one code unit.
    int maxLength = 0;
    bool readOnly = false;
    bool visible = true;
    bool takesFocus = true;
    int tabIndex = 0;
    // What assistive technology calls the control where its own text does not name it.
    TextView accessibleName = {};
    // For a label: the control it names.
    std::optional<ControlId> labelFor = {};

    // Whether the box holds the core's one-character rule, which every front end applies to
    // every edit of it.
    bool holdsOneCharacter() const { return maxLength == 1; }
};

struct FormDescription {
    TextView name;
    Text title;
    int clientWidth;
    int clientHeight;
    Rgb background;
    FontDescription font;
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
