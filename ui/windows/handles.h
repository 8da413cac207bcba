#pragma once

#include <windows.h>

#include <unknwn.h>

#include <memory>
#include <type_traits>

namespace vindrel {

// Owned GDI and user handles, freed once when their holder goes.
struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};

using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using UniqueBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;
// A memory device context (CreateCompatibleDC).
using UniqueMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;
// A region until a window takes it over (SetWindowRgn), which then frees it itself.
using UniqueRegion = std::unique_ptr<std::remove_pointer_t<HRGN>, GdiObjectDeleter>;

// An owned reference to a COM object, released once when its holder goes.
struct ComReleaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface> using UniqueCom = std::unique_ptr<Interface, ComReleaser>;

// The place where a COM function puts the object it gives: the holder takes it over.
template <typename Interface> class ComOut {
public:
    explicit ComOut(UniqueCom<Interface>& holder) : holder_(holder) {}
    ~ComOut() { holder_.reset(object_); }
    ComOut(const ComOut&) = delete;
    ComOut& operator=(const ComOut&) = delete;
    operator void**() { return reinterpret_cast<void**>(&object_); }

private:
    UniqueCom<Interface>& holder_;
    Interface* object_ = nullptr;
};

} // namespace vindrel
