// The floor: what any Qt Widgets program pays to show a window of the same client size with
// one label in it, and nothing else.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(467, 316);
    QLabel label(QStringLiteral("Таблица"), &window);
    label.move(8, 8);
    window.show();
    return QApplication::exec();
}
