// vindrel.exe as a test build whose products command raises an error (failingcommand.h).

#include "failingcommand.h"
#include "program.h"
#include "systemlibraries.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    vindrel::restrictDllSearch();
    return vindrel::runProgram(instance, showCommand, vindrel::testing::failingCommand);
}
