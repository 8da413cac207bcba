/*
 * Gives a control an accessible name of its own, and marks a control as a live region. Both calls
 * share one table of functions from oleacc, oleaut32 and ole32, built by whichever call comes
 * first, and both give up when COM did not start. For a name, the control's standard accessible
 * object is wrapped in a proxy that answers the name itself and forwards the other accessibility
 * questions; the proxy is then turned into the LRESULT that answers WM_GETOBJECT. For a live
 * region, the property services object sets one property on the control's window.
 */
#include "accessibility.h"

#include "handles.h"
#include "systemlibraries.h"
#include "wintext.h"

#include <initguid.h>

#include <oleacc.h>

namespace vindrel {

// Active Accessibility, COM and OLE Automation.
struct Accessibility::Library {
    // The pointers start null, so that a function that was not found can be told by a test before
    // it is called.
    HRESULT(WINAPI* createStdAccessibleObject)(HWND, LONG, REFIID, void**) = nullptr;
    LRESULT(WINAPI* lresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    BSTR(WINAPI* sysAllocStringLen)(const OLECHAR*, UINT) = nullptr;
    HRESULT(WINAPI* coInitializeEx)(LPVOID, DWORD) = nullptr;
    // Not among the functions the constructor insists on: only markLiveRegion needs it and tests
    // it there, so naming a control works without it.
    HRESULT(WINAPI* coCreateInstance)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*) = nullptr;
    void(WINAPI* coUninitialize)() = nullptr;
    // True after S_OK and also after S_FALSE (COM was already started on this thread), since both
    // must be matched by a CoUninitialize. It stays false when the thread already has another
    // apartment model, or when one of the five functions tested below is missing; so true also
    // means that those five can be called.
    bool comStarted = false;

    Library()
    {
        // The destructor does not free these modules: a NamedAccessible keeps sysAllocStringLen
        // and may outlive this table while a client still holds a reference to it.
        HMODULE oleacc = loadSystemLibrary(L"oleacc.dll");
        HMODULE oleaut32 = loadSystemLibrary(L"oleaut32.dll");
        HMODULE ole32 = loadSystemLibrary(L"ole32.dll");
        loadFunction(oleacc, "CreateStdAccessibleObject", createStdAccessibleObject);
        loadFunction(oleacc, "LresultFromObject", lresultFromObject);
        loadFunction(oleaut32, "SysAllocStringLen", sysAllocStringLen);
        loadFunction(ole32, "CoInitializeEx", coInitializeEx);
        loadFunction(ole32, "CoCreateInstance", coCreateInstance);
        loadFunction(ole32, "CoUninitialize", coUninitialize);
        // The accessible object travels to the screen reader through COM.
        if (createStdAccessibleObject && lresultFromObject && sysAllocStringLen && coInitializeEx &&
            coUninitialize)
            comStarted = SUCCEEDED(coInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }
    // COM is started per thread, so this must run on the thread that ran the constructor.
    ~Library()
    {
        if (comStarted)
            coUninitialize();
    }
    // A copy would end COM twice for one start.
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
};

namespace {

using AllocString = BSTR(WINAPI*)(const OLECHAR*, UINT);

// The standard accessible object of a control with a name of its own; everything else is
// the standard object's.
class NamedAccessible : public IAccessible {
public:
    // The DLLs stay loaded for good, so allocString may be kept.
    NamedAccessible(UniqueCom<IAccessible> standard, const Text& name, AllocString allocString)
        : standard_(std::move(standard)), name_(name), allocString_(allocString)
    {
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        // Only the interfaces this class implements are answered. Passing another request on to
        // standard_ would hand out a pointer that leads back to the standard object and its name,
        // not to this one.
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because the member is gone once the object has deleted
        // itself.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return ULONG(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override
    {
        return standard_->GetIDsOfNames(riid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override
    {
        return standard_->Invoke(id, riid, locale, flags, parameters, result, exception, argument);
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        // CHILDID_SELF, 0, asks about the control itself. A child id of 1, say, asks about a part
        // of it and goes to the standard object.
        if (child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
            *name = allocString_(wide(name_), UINT(name_.size()));
            return *name ? S_OK : E_OUTOFMEMORY;
        }
        return standard_->get_accName(child, name);
    }
    // This and the IAccessible methods after it pass arguments and result through unchanged, so
    // role, state, value and place are whatever the standard object reports at the time of the
    // call.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override
    {
        return standard_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override
    {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override
    {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override
    {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return standard_->accDoDefaultAction(child);
    }
    // Does not touch name_: get_accName goes on answering the name given at construction.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return standard_->put_accValue(child, value);
    }

private:
    // Private, so that the object can be neither put on the stack nor deleted from outside;
    // Release is the one way to end it.
    virtual ~NamedAccessible() = default;

    UniqueCom<IAccessible> standard_;
    // Held by value, because a client's reference can keep this object alive after the caller's
    // text has gone.
    Text name_;
    AllocString allocString_;
    // The first reference belongs to whoever calls new; objectNamed gives it to its holder at
    // once.
    LONG references_ = 1;
};

} // namespace

// UI Automation's LiveSetting property, and its value for a polite live region
// (UIAutomationClient.h, which mingw-w64 does not have for Windows 7).
constexpr GUID liveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG politeLiveSetting = 1;

// Defined here and not in the header, where Library is incomplete and unique_ptr could not delete
// it.
Accessibility::Accessibility() = default;
Accessibility::~Accessibility() = default;

LRESULT Accessibility::objectNamed(HWND control, const Text& name, WPARAM wParam)
{
    // Built once, whatever the outcome: if COM did not start, later calls find comStarted false
    // and are not tried again.
    if (!library_)
        library_ = std::make_unique<Library>();
    const Library& functions = *library_;
    UniqueCom<IAccessible> standard;
    // comStarted is tested first, as it vouches for the function pointer called after it.
    if (!functions.comStarted || FAILED(functions.createStdAccessibleObject(
                                     control, OBJID_CLIENT, IID_IAccessible, ComOut(standard))))
        return 0;
    // LresultFromObject takes a reference of its own; this one goes with the holder.
    const UniqueCom<NamedAccessible> named(
        new NamedAccessible(std::move(standard), name, functions.sysAllocStringLen));
    // wParam must be the one that came with WM_GETOBJECT, unchanged.
    const LRESULT result = functions.lresultFromObject(IID_IAccessible, wParam, named.get());
    // A failure comes back as a negative HRESULT, such as E_FAIL (0x80004005). It becomes 0, on
    // which the result box lets the default handling answer.
    return result > 0 ? result : 0;
}

bool Accessibility::markLiveRegion(HWND control)
{
    if (!library_)
        library_ = std::make_unique<Library>();
    const Library& functions = *library_;
    UniqueCom<IAccPropServices> services;
    if (!functions.comStarted || !functions.coCreateInstance ||
        FAILED(functions.coCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IAccPropServices, ComOut(services))))
        return false;
    VARIANT value{}; // as VariantInit leaves it, without importing OLE Automation for it
    // The type tag tells the reader of the VARIANT that lVal is the member in use.
    value.vt = VT_I4;
    value.lVal = politeLiveSetting;
    // OBJID_CLIENT is the signed number -4, so the cast gives 0xFFFFFFFC, the same bits in the
    // unsigned type the call takes. With CHILDID_SELF it names the client object as a whole.
    const HRESULT set = services->SetHwndProp(control, DWORD(OBJID_CLIENT), CHILDID_SELF,
                                              liveSettingProperty, value);
    return SUCCEEDED(set);
}

} // namespace vindrel
