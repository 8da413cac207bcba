#pragma once

#include <windows.h>

namespace vindrel {

// DLLs loaded while the program runs come from Windows' own folder only. The program may be
// started from a USB stick or a Downloads folder, where a DLL of the same name as one of
// Windows' could lie beside it; Windows would search the program's folder first.

// Restricts the DLL search of the whole process to the system folder, for the libraries that
// Windows itself loads later on the program's behalf too. Called first thing at start-up.
// Windows 7 without its update of 2011 (KB2533623) lacks the function; there the current
// folder is at least taken out of the search.
void restrictDllSearch();

// A DLL of the system folder by its file name; nullptr when it cannot be loaded.
HMODULE loadSystemLibrary(const wchar_t* name);

// Looks a function up in a module by name; function is nullptr when either is missing.
template <typename Function> void loadFunction(HMODULE module, const char* name, Function& function)
{
    function =
        module
            ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)))
            : nullptr;
}

} // namespace vindrel
