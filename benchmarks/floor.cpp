// The floor: what any Qt Widgets program pays to show a window of the form's client size with
// one label in it, and nothing else.

#include "formdescription.h"
#include "twips.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    const vindrel::FormDescription& form = vindrel::vindrelForm();
    window.setFixedSize(vindrel::twipsToPixels(form.clientWidth),
                        vindrel::twipsToPixels(form.clientHeight));
    QLabel label(QStringLiteral("Таблица"), &window);
    label.move(8, 8);
    window.show();
    return QApplication::exec();
}
