#include "systemlibraries.h"

#include <string>

namespace vindrel {

void restrictDllSearch()
{
    BOOL(WINAPI * setDefaultDllDirectories)(DWORD) = nullptr;
    loadFunction(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories",
                 setDefaultDllDirectories);
    if (!setDefaultDllDirectories || !setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
        SetDllDirectoryW(L"");
}

HMODULE loadSystemLibrary(const wchar_t* name)
{
    if (HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
        return module;
    // Windows 7 without KB2533623 refuses the flag: by the full path there, and the DLL's own
    // imports from beside it.
    if (GetLastError() != ERROR_INVALID_PARAMETER)
        return nullptr;
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    const std::wstring path = std::wstring(folder, length) + L'\\' + name;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

} // namespace vindrel
