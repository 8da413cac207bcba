#pragma once

#include "text.h"

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>

namespace vindrel {

class Accessibility;

// What the form's controls do beyond the standard controls of Windows, each added to one
// control by subclassing it. The form owns each behaviour with the state it keeps; the
// subclass is removed when the control's window goes or the behaviour does.
class Behaviour {
public:
    virtual ~Behaviour();
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

protected:
    Behaviour(HWND window, SUBCLASSPROC procedure);

private:
    HWND window_;
    SUBCLASSPROC procedure_;
};

// An input box that holds one whole character at most, by the core's rule of the one-character
// boxes, whichever way the text comes in: typed, pasted, brought back by undo, or sent by
// another program (WM_SETTEXT, EM_REPLACESEL). Ctrl+A selects all.
std::unique_ptr<Behaviour> makeInputBox(HWND edit);

// The result box: Tab and Shift+Tab move on from it rather than being kept by it, arriving in it
// selects nothing, and Ctrl+A selects all. Assistive technology reads it by accessibleName,
// as no label names it, through accessibility, which must outlive the behaviour.
std::unique_ptr<Behaviour> makeResultBox(HWND edit, const Text& accessibleName,
                                         Accessibility& accessibility);

// A command button that Enter clicks while it has the focus, as Space does.
std::unique_ptr<Behaviour> makeCommandButton(HWND button);

// How a text box's edge is drawn: its colour and its width in pixels.
struct Edge {
    COLORREF colour;
    int width;
};

// A text box whose outermost pixels, over the frame Windows draws, are drawn as edge() says at
// the moment: an edge that shows where the box is, which Windows' own frame may hardly do
// against the window.
std::unique_ptr<Behaviour> makeBoxEdge(HWND edit, std::function<Edge()> edge);

} // namespace vindrel
