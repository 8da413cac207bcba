// vindrel.exe as a test build: the products command writes into the result box and then
// raises the overflow error, as a command can; the clear command is the program's own.

#include "application.h"
#include "procedures.h"
#include "runtimeerror.h"
#include "systemlibraries.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    vindrel::restrictDllSearch();
    return vindrel::runApplication(
        instance, showCommand, [](vindrel::Controls& controls, std::int16_t index) {
            if (index == 0) {
                controls.Text1(0).setText(u"до грешката");
                throw vindrel::RuntimeError::fromNumber(vindrel::RuntimeError::Overflow);
            }
            vindrel::Command1_Click(controls, index);
        });
}
