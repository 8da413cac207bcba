#pragma once

#include "controls.h"
#include "formdescription.h"

#include <QString>

#include <map>
#include <memory>

class QWidget;

namespace vindrel {

// The form's control arrays backed by the window's widgets. Each element is an adapter that
// reads and writes its widget's text, converting at this edge: model texts are UTF-16 with
// CR LF line ends, a multi-line widget holds one line break per CR LF.
class WidgetControls : public Controls {
public:
    // The widget must be a QLabel, QLineEdit, QPlainTextEdit or QAbstractButton; it is not
    // owned and must outlive this object.
    void add(ControlId id, QWidget* widget);

    QWidget* widget(ControlId id) const;

protected:
    Control* find(ControlArray array, std::int16_t index) override;

private:
    struct Element {
        QWidget* widget;
        std::unique_ptr<Control> control; // reads and writes widget's text
    };
    std::map<ControlId, Element> elements_;
};

// Model text to the text a Qt widget holds, and back.
QString toWidgetText(TextView text);
Text fromWidgetText(const QString& text);

} // namespace vindrel
