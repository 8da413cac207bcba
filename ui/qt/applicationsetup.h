#pragma once

class QApplication;

namespace vindrel {

// Names the application (the window's class and Wayland app id follow from it) and puts
// Qt's own texts (context menus, standard buttons, accessible actions) into Bulgarian.
// Call once, right after the QApplication is made.
void prepareApplication(QApplication& application);

} // namespace vindrel
