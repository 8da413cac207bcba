#pragma once

#include <QWidget>

namespace vindrel {

// Tells a screen reader something while the focus stays where it is: what a click did. An
// accessible notification, out of sight below the window's client area, that is shown afresh
// with each text; Orca speaks a notification when it is shown. Nothing of it can be seen.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    // Says text; the same text twice is said twice.
    void say(const QString& text);
};

} // namespace vindrel
