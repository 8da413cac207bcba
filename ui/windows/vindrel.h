#pragma once

#include "accessibility.h"
#include "clicks.h"
#include "formdescription.h"
#include "handles.h"
#include "startuphook.h"
#include "twips.h"
#include "windowcontrols.h"

#include <windows.h>

namespace vindrel {

class RuntimeError;

// The form Vindrel on the Windows API: one top-level window of a fixed client size, built from
// the form's description at the window's resolution and laid out again when that changes.
// A click on an element of the Command1 array, by mouse or keyboard, runs the Click handler
// with the element's index (runClick); an error the handler raises is shown in a message box
// and the window goes on with every text as the error left it.
// Colours: the description's backgrounds, with text in the system's colour wherever that is
// readable on them and in black or white where it is not. Under high contrast (Windows'
// setting, or system colours whose text is lighter than the window) every control takes the
// system's colours, backgrounds too; either is chosen again when the system's colours or
// settings change. A focused text box has a ring around it, on the window.
class Vindrel {
public:
    explicit Vindrel(HINSTANCE instance, const FormDescription& form = vindrelForm());
    // Destroys the window if it is still there.
    ~Vindrel();
    Vindrel(const Vindrel&) = delete;
    Vindrel& operator=(const Vindrel&) = delete;

    // Creates the window and shows it; false when Windows refuses.
    bool create(int showCommand);

    HWND window() const { return window_; }
    Controls& controls() { return controls_; }
    // The child window of a control; nullptr when the form has no such control.
    HWND control(ControlId id) const { return controls_.window(id); }

    // The handler clicks are routed to; Command1_Click unless replaced.
    void setCommand(ClickHandler command) { command_ = std::move(command); }
    // Told as each step of making the window ends; none unless set.
    void setStartupHook(StartupHook* hook) { startupHook_ = hook; }

    // Runs the message loop of the thread until the window is closed; the exit code.
    static int run(HWND window);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    BOOL onCreate(HWND window, LPCREATESTRUCTW create);
    void onCommand(HWND window, int id, HWND control, UINT code);
    void onDrawItem(HWND window, const DRAWITEMSTRUCT* item);
    HBRUSH onColourStatic(HWND window, HDC dc, HWND control, int type);
    BOOL onEraseBackground(HWND window, HDC dc);
    void onActivate(HWND window, UINT state, HWND other, BOOL minimized);
    void onSysCommand(HWND window, UINT command, int x, int y);
    void onSize(HWND window, UINT state, int width, int height);
    void rememberFocus();
    void onSetFocus(HWND window, HWND previous);
    void onDpiChanged(UINT dpi, const RECT* suggested);
    void onEndSession(HWND window, BOOL ending);
    void onDestroy(HWND window);
    void onColoursChanged();

    // How a label or button is drawn under the current colours.
    struct Look {
        HBRUSH brush;
        COLORREF background;
        COLORREF text;
    };
    Look lookOf(const WindowControls::Element& element) const;
    HBRUSH windowBrush() const;
    // The ring around a focused text box, and the area it takes.
    void drawFocusRing(HDC dc) const;
    Edge boxEdge() const;
    RECT ringAround(HWND control) const;

    // The controls, in their places at dpi and in the form's font (font_).
    void makeControls(UINT dpi);
    // Everything that depends on the resolution, made again when it changes.
    void applyDpi(UINT dpi);
    void setIcons(UINT dpi);
    void placeControls(UINT dpi, HFONT font);
    void uncoverInputs(UINT dpi);
    void fitClientArea(UINT dpi);
    PixelRect clientSize(UINT dpi) const;
    SIZE windowSizeForClient(UINT dpi) const;
    void reportError(const RuntimeError& error);
    // Tells a screen reader what a click did, the focus staying on the button.
    void announce(const Text& text);
    // Keeps what the result box draws from the screen, or lets it draw again and draws it.
    void coverResultBox(bool covered);

    HINSTANCE instance_;
    const FormDescription& form_;
    StartupHook* startupHook_ = nullptr;
    HWND window_ = nullptr;
    UniqueFont font_;
    UniqueBrush background_;
    UniqueIcon bigIcon_; // the window's own, where its resolution is not the class icons'
    UniqueIcon smallIcon_;
    Accessibility accessibility_; // before the controls, whose result box uses it
    WindowControls controls_;
    bool followSystemColours_ = false;
    HWND focus_ = nullptr;      // where the focus goes back to when the window is activated again
    HWND liveRegion_ = nullptr; // made at the first announcement
    ClickHandler command_;
};

} // namespace vindrel
