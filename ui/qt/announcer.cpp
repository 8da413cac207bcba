#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace vindrel {

namespace {

// Qt gives a plain widget no role of its own; this one is a notification, named by its text.
QAccessibleInterface* announcerAccessible(const QString&, QObject* object)
{
    if (auto* announcer = qobject_cast<Announcer*>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    static const bool installed = (QAccessible::installFactory(announcerAccessible), true);
    Q_UNUSED(installed);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Below the client area, which the window never grows past: out of sight, but shown.
    setGeometry(0, parent->height(), 1, 1);
    hide();
}

void Announcer::say(const QString& text)
{
    hide();
    setAccessibleName(text);
    show();
}

} // namespace vindrel
