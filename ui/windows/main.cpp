#include "application.h"
#include "procedures.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    return vindrel::runApplication(instance, showCommand, vindrel::Command1_Click);
}
