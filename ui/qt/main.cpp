/*
 * Shows the one window and returns the event loop's exit status.
 */
#include "applicationsetup.h"
#include "vindrel.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    vindrel::guardStartup();
    QApplication application(argc, argv);
    vindrel::prepareApplication(application);
    // Declared after application, so destroyed before it.
    vindrel::Vindrel window;
    window.show();
    return QApplication::exec();
}
