/*
 * Narrows the DLL search before running the form with Command1_Click as its click handler.
 */
#include "procedures.h"
#include "program.h"
#include "systemlibraries.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    vindrel::restrictDllSearch();
    return vindrel::runProgram(instance, showCommand, vindrel::Command1_Click);
}
