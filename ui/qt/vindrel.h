#pragma once

#include "clicks.h"
#include "formdescription.h"
#include "widgetcontrols.h"

#include <QFont>
#include <QPainter>
#include <QWidget>

namespace vindrel {

class Announcer;
class RuntimeError;

// The Qt font of a font description.
QFont formFont(const FontDescription& description);

// The form Vindrel: one top-level window built from its description, of a fixed client size.
// A click on an element of the Command1 array runs the form's Click handler with the element's
// index (runClick); an error the handler raises is reported in a message box, and the window
// goes on with every text as the error left it; a click that ran to its end is told to a
// screen reader (what the click gives back), the focus staying on the button.
// Colours: the description's backgrounds, with text in the theme's colour wherever that is
// readable on them and in black or white where it is not. Under a dark scheme (the theme's
// text lighter than its window) every control follows the theme, backgrounds too. Either is
// chosen again when the application's palette changes. Every text box has an edge that stands
// out against the window, and a focused one a ring around it that stands out against the box and
// the window, drawn over the label beside it.
class Vindrel : public QWidget {
    Q_OBJECT

public:
    explicit Vindrel(const FormDescription& form = vindrelForm(), QWidget* parent = nullptr);

    Controls& controls() { return controls_; }
    QWidget* widget(ControlId id) const { return controls_.widget(id); }

    // The handler clicks are routed to; Command1_Click unless replaced.
    void setCommand(ClickHandler command) { command_ = std::move(command); }

    // The report of an untrapped error: a modal message box.
    void reportError(const RuntimeError& error);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void click(int index);
    QWidget* makeControl(const ControlDescription& control);
    void applyColours();
    void paintFrames(QPainter& painter);

    const FormDescription& form_;
    QColor background_;
    WidgetControls controls_;
    ClickHandler command_;
    Announcer* announcer_;
    QWidget* frames_ = nullptr;
};

} // namespace vindrel
