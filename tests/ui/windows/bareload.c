/* Loads a DLL by its bare name, as a program that does not restrict its DLL search would:
   shows that a DLL planted beside this program is found first.
     bareload NAME.DLL      exit code 0 when some DLL of that name was loaded */

#include <windows.h>

int wmain(int argc, wchar_t* argv[])
{
    return argc == 2 && LoadLibraryW(argv[1]) ? 0 : 1;
}
