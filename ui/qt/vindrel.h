#pragma once

#include "formdescription.h"
#include "widgetcontrols.h"

#include <QFont>
#include <QWidget>

#include <functional>

namespace vindrel {

class RuntimeError;

// The Qt font of a font description.
QFont formFont(const FontDescription& description);

// The form Vindrel: one top-level window built from its description, of a fixed client size.
// A click on an element of the Command1 array reaches the form's Click handler with the
// element's index; an error the handler raises is reported in a message box, and the window
// goes on with every text as the error left it.
class Vindrel : public QWidget {
    Q_OBJECT

public:
    using Command = std::function<void(Controls&, std::int16_t)>;

    explicit Vindrel(const FormDescription& form = vindrelForm(), QWidget* parent = nullptr);

    Controls& controls() { return controls_; }
    QWidget* widget(ControlId id) const { return controls_.widget(id); }

    // The handler clicks are routed to; Command1_Click unless replaced.
    void setCommand(Command command) { command_ = std::move(command); }

    // The report of an untrapped error: a modal message box.
    void reportError(const RuntimeError& error);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void routeClick(int index);
    QWidget* makeControl(const ControlDescription& control);

    QColor background_;
    WidgetControls controls_;
    Command command_;
};

} // namespace vindrel
