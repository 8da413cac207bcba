#pragma once

#include "text.h"

#include <windows.h>

namespace vindrel {

// What the form's controls do beyond the standard controls of Windows, each added to one
// control by subclassing it.

// An input box that holds one whole character at most, whether it is typed, pasted or brought
// back by undo: the rule of the one-character boxes. Ctrl+A selects all.
void makeOneCharacterEdit(HWND edit);

// The result box: Tab and Shift+Tab move on from it rather than being kept by it, arriving in it
// selects nothing, and Ctrl+A selects all. Assistive technology reads it by accessibleName,
// as no label names it.
void makeResultBox(HWND edit, const Text& accessibleName);

// A command button that Enter clicks while it has the focus, as Space does.
void makeCommandButton(HWND button);

} // namespace vindrel
