#include "application.h"
#include "procedures.h"
#include "systemlibraries.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    vindrel::restrictDllSearch();
    return vindrel::runApplication(instance, showCommand, vindrel::Command1_Click);
}
