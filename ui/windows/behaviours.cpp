#include "behaviours.h"

#include "handles.h"

#include "accessibility.h"
#include "characters.h"
#include "clipboard.h"
#include "wintext.h"

#include <commctrl.h>

#include <optional>

namespace vindrel {

// Each behaviour is its own subclass procedure; one id serves them all.
constexpr UINT_PTR subclassId = 1;

Behaviour::Behaviour(HWND window, SUBCLASSPROC procedure) : window_(window), procedure_(procedure)
{
    SetWindowSubclass(window, procedure, subclassId, DWORD_PTR(this));
}

Behaviour::~Behaviour()
{
    // Already gone with the window (WM_NCDESTROY) when the window went first.
    RemoveWindowSubclass(window_, procedure_, subclassId);
}

namespace {

constexpr wchar_t ctrlA = 0x01;

bool controlHeld()
{
    return GetKeyState(VK_CONTROL) < 0;
}

bool isSelectAll(UINT message, WPARAM wParam)
{
    return message == WM_KEYDOWN && wParam == 'A' && controlHeld() && GetKeyState(VK_MENU) >= 0;
}

// The box as an edit finds it: its text and its selection.
BoxState stateOf(HWND edit)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    return {windowText(edit), start, end};
}

// Sets the box's text past the rule, for a text the rule has already judged. Only from within
// the box's subclass procedure.
void setJudgedText(HWND edit, const Text& text)
{
    DefSubclassProc(edit, WM_SETTEXT, 0, LPARAM(wide(text)));
}

Text textOf(LPARAM lParam)
{
    const auto* text = reinterpret_cast<const char16_t*>(lParam);
    return text ? Text(text) : Text();
}

// Runs one edit of the box through the one-character rule: lets the edit control make the
// change, then keeps it, cuts it down, or takes it back.
LRESULT guardedEdit(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    const BoxState before = stateOf(edit);
    const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
    const Text after = windowText(edit);
    if (after == before.text)
        return result;
    const std::optional<Text> kept = oneCharacterEdit(before, after);
    if (!kept) {
        setJudgedText(edit, before.text);
        SendMessageW(edit, EM_SETSEL, before.selectionStart, before.selectionEnd);
    } else if (*kept != after) {
        setJudgedText(edit, *kept);
        SendMessageW(edit, EM_SETSEL, kept->size(), kept->size());
    }
    return result;
}

// Puts brought into the box in place of the selection by the rule of a paste: a one-line edit
// would take only up to the first line break; the box takes the first character that can be
// seen of the whole text. What the box keeps goes in as one edit that Undo takes back whole, to
// what was there before, even where the rule cut the text down (unless canUndo is FALSE).
void insertBrought(HWND edit, const Text& brought, WPARAM canUndo = TRUE)
{
    const BoxState before = stateOf(edit);
    const std::optional<Text> kept = pastedEdit(before, brought);
    if (!kept || *kept == before.text)
        return;
    SendMessageW(edit, EM_SETSEL, 0, -1);
    DefSubclassProc(edit, EM_REPLACESEL, canUndo, LPARAM(wide(*kept)));
}

LRESULT CALLBACK inputBoxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data);

class InputBox : public Behaviour {
public:
    explicit InputBox(HWND edit) : Behaviour(edit, inputBoxProc) {}
    // The high half of a character beyond the 16-bit range, waiting for its low half: the two
    // arrive as two WM_CHAR messages and are inserted as one. Anything else that happens in
    // between (another key, a click, a paste, the focus moving) ends the wait, so that a half
    // typed long ago never pairs with one typed now.
    wchar_t pendingHigh = 0;
};

// Whether a message to an input box comes between the two halves of a typed character only when
// something else has happened: a key other than the packet that brings a half, a click, a paste
// or another edit, the focus coming or going.
bool interruptsCharacter(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return wParam != VK_PACKET;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_PASTE:
    case WM_SETTEXT:
    case EM_REPLACESEL:
    case WM_UNDO:
    case EM_UNDO:
    case WM_CUT:
    case WM_CLEAR:
    case WM_IME_CHAR:
    case WM_IME_COMPOSITION:
        return true;
    default:
        return false;
    }
}

LRESULT CALLBACK inputBoxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data)
{
    auto& pendingHigh = static_cast<InputBox*>(reinterpret_cast<Behaviour*>(data))->pendingHigh;
    if (interruptsCharacter(message, wParam))
        pendingHigh = 0;
    if (isSelectAll(message, wParam)) {
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return 0;
    }
    switch (message) {
    case WM_CHAR: {
        const auto unit = char16_t(wParam);
        if (unit == ctrlA)
            return 0;
        if (isHighSurrogate(unit)) {
            pendingHigh = wchar_t(unit);
            return 0;
        }
        if (isLowSurrogate(unit) && pendingHigh) {
            const wchar_t pair[] = {pendingHigh, wchar_t(unit), L'\0'};
            pendingHigh = 0;
            return guardedEdit(edit, EM_REPLACESEL, TRUE, LPARAM(pair));
        }
        pendingHigh = 0;
        return guardedEdit(edit, message, wParam, lParam);
    }
    case WM_PASTE:
        insertBrought(edit, clipboardText());
        return 0;
    case WM_KEYDOWN:
        // The edit control pastes Shift+Insert itself, without WM_PASTE: it goes the same way.
        if (wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && !controlHeld() &&
            GetKeyState(VK_MENU) >= 0) {
            insertBrought(edit, clipboardText());
            return 0;
        }
        return guardedEdit(edit, message, wParam, lParam);
    case WM_SETTEXT: {
        // A text set whole, by this program or any other, is a paste over the whole box.
        const Text text = windowText(edit);
        const std::optional<Text> kept = pastedEdit({text, 0, text.size()}, textOf(lParam));
        return DefSubclassProc(edit, message, wParam, LPARAM(wide(kept.value_or(text))));
    }
    case EM_REPLACESEL: {
        // More than one character at once, from another program, is a paste.
        const Text brought = textOf(lParam);
        if (firstCharacterLength(brought) < brought.size()) {
            insertBrought(edit, brought, wParam);
            return 0;
        }
        return guardedEdit(edit, message, wParam, lParam);
    }
    // Every other message by which text gets into the box: each change is checked once made.
    case WM_UNDO:
    case EM_UNDO:
    case WM_IME_CHAR:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_CUT:
    case WM_CLEAR:
        return guardedEdit(edit, message, wParam, lParam);
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, inputBoxProc, subclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

LRESULT CALLBACK resultBoxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data);

void paintInOnePicture(HWND edit)
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(edit, &paint);
    RECT client;
    GetClientRect(edit, &client);
    const UniqueMemoryDc memory(CreateCompatibleDC(target));
    const UniqueBitmap bitmap(CreateCompatibleBitmap(target, client.right, client.bottom));
    // Out of GDI objects, it is drawn straight onto the screen, as the edit control would.
    HDC canvas = memory && bitmap ? memory.get() : target;
    const HGDIOBJ old = canvas == target ? nullptr : SelectObject(canvas, bitmap.get());
    DefSubclassProc(edit, WM_ERASEBKGND, WPARAM(canvas), 0);
    DefSubclassProc(edit, WM_PRINTCLIENT, WPARAM(canvas), PRF_CLIENT | PRF_ERASEBKGND);
    if (canvas != target) {
        BitBlt(target, 0, 0, client.right, client.bottom, canvas, 0, 0, SRCCOPY);
        SelectObject(canvas, old);
    }
    EndPaint(edit, &paint);
}

class ResultBox : public Behaviour {
public:
    ResultBox(HWND edit, const Text& name, Accessibility& accessibility)
        : Behaviour(edit, resultBoxProc), name(name), accessibility(accessibility)
    {
    }
    Text name;
    Accessibility& accessibility;
};

LRESULT CALLBACK resultBoxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data)
{
    auto& box = *static_cast<ResultBox*>(reinterpret_cast<Behaviour*>(data));
    if (isSelectAll(message, wParam)) {
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return 0;
    }
    switch (message) {
    // Drawn in one picture: the background and the text into a bitmap, then the bitmap onto the
    // screen, so that the screen never shows the box half drawn.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paintInOnePicture(edit);
        return 0;
    case WM_CHAR:
        if (wParam == ctrlA)
            return 0;
        break;
    case WM_GETDLGCODE: {
        // A multi-line edit asks for every key, Tab too; this one leaves Tab, Enter and Escape
        // to the dialog manager, and is not selected whole when the focus arrives.
        if (const auto* msg = reinterpret_cast<const MSG*>(lParam);
            msg && msg->message == WM_KEYDOWN &&
            (msg->wParam == VK_TAB || msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
            return DLGC_WANTCHARS | DLGC_WANTARROWS;
        return DefSubclassProc(edit, message, wParam, lParam) &
               ~LRESULT(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE | DLGC_HASSETSEL);
    }
    case WM_GETOBJECT:
        if (LONG(lParam) == OBJID_CLIENT) {
            if (const LRESULT object = box.accessibility.objectNamed(edit, box.name, wParam))
                return object;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, resultBoxProc, subclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

LRESULT CALLBACK commandButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_GETDLGCODE:
        if (lParam) {
            const auto* msg = reinterpret_cast<const MSG*>(lParam);
            if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
                return DefSubclassProc(button, message, wParam, lParam) | DLGC_WANTMESSAGE;
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && !controlHeld() && GetKeyState(VK_SHIFT) >= 0 &&
            GetKeyState(VK_MENU) >= 0) {
            SendMessageW(GetParent(button), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), LPARAM(button));
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r')
            return 0;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(button, commandButtonProc, subclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

LRESULT CALLBACK boxEdgeProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data);

class BoxEdge : public Behaviour {
public:
    BoxEdge(HWND edit, std::function<Edge()> edge)
        : Behaviour(edit, boxEdgeProc), edge(std::move(edge))
    {
    }
    std::function<Edge()> edge;
};

// The edge over the frame, from the window's outermost pixels inwards.
void drawEdge(HWND edit, Edge edge)
{
    HDC dc = GetWindowDC(edit);
    if (!dc)
        return;
    RECT outer;
    GetWindowRect(edit, &outer);
    OffsetRect(&outer, -outer.left, -outer.top);
    const UniqueBrush brush(CreateSolidBrush(edge.colour));
    for (int i = 0; i < edge.width; ++i) {
        FrameRect(dc, &outer, brush.get());
        InflateRect(&outer, -1, -1);
    }
    ReleaseDC(edit, dc);
}

LRESULT CALLBACK boxEdgeProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data)
{
    const auto& box = *static_cast<BoxEdge*>(reinterpret_cast<Behaviour*>(data));
    switch (message) {
    case WM_NCPAINT: {
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        drawEdge(edit, box.edge());
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, boxEdgeProc, subclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

} // namespace

std::unique_ptr<Behaviour> makeBoxEdge(HWND edit, std::function<Edge()> edge)
{
    return std::make_unique<BoxEdge>(edit, std::move(edge));
}

std::unique_ptr<Behaviour> makeInputBox(HWND edit)
{
    return std::make_unique<InputBox>(edit);
}

std::unique_ptr<Behaviour> makeResultBox(HWND edit, const Text& accessibleName,
                                         Accessibility& accessibility)
{
    return std::make_unique<ResultBox>(edit, accessibleName, accessibility);
}

std::unique_ptr<Behaviour> makeCommandButton(HWND button)
{
    struct CommandButton : Behaviour {
        explicit CommandButton(HWND button) : Behaviour(button, commandButtonProc) {}
    };
    return std::make_unique<CommandButton>(button);
}

} // namespace vindrel
