#include "applicationsetup.h"
#include "vindrel.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    vindrel::prepareApplication(application);
    vindrel::Vindrel window;
    window.show();
    return QApplication::exec();
}
