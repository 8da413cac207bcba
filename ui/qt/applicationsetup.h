#pragma once

class QApplication;

namespace vindrel {

// Call first in main, before the QApplication is made. Until prepareApplication runs, Qt's
// start-up messages are held back, and a fatal one (no display to connect to, no platform
// plugin that can start) is reported in Bulgarian on standard error instead, and the process
// ends with status 1 rather than aborting. Once the application has started, the messages
// held back go out as usual.
void guardStartup();

// Names the application (the window's class and Wayland app id follow from it) and puts
// Qt's own texts (context menus, standard buttons, accessible actions) into Bulgarian.
// Call once, right after the QApplication is made.
void prepareApplication(QApplication& application);

} // namespace vindrel
