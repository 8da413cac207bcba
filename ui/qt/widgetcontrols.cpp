/*
 * Gives widgets of differing classes one Control interface for their text. Adding a widget picks
 * an adapter by its runtime type and files both under the id, and lookups then read that map.
 * Adapters hold plain widget pointers and no text of their own, so a read sees what the widget
 * holds at that moment.
 */
#include "widgetcontrols.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vindrel {

namespace {

template <typename Widget> class WidgetControl : public Control {
public:
    explicit WidgetControl(Widget* widget) : widget_(widget) {}
    Text text() const override { return fromWidgetText(widget_->text()); }
    void setText(TextView text) override { widget_->setText(toWidgetText(text)); }

private:
    Widget* widget_;
};

class MultiLineControl : public Control {
public:
    explicit MultiLineControl(QPlainTextEdit* widget) : widget_(widget) {}

    Text text() const override
    {
        // The replacement works on a returned copy, so the widget keeps its text: "a\nb" reads as
        // four code units.
        return fromWidgetText(
            widget_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    }

    void setText(TextView text) override
    {
        // The document takes a lone CR as a line break too; a CR LF pair must make one.
        widget_->setPlainText(
            toWidgetText(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

private:
    QPlainTextEdit* widget_;
};

// For another widget type the result is null, so find gives nullptr as for an absent id, though
// widget() still returns the widget.
std::unique_ptr<Control> makeControl(QWidget* widget)
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        return std::make_unique<MultiLineControl>(edit);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return std::make_unique<WidgetControl<QLineEdit>>(edit);
    if (auto* label = qobject_cast<QLabel*>(widget))
        return std::make_unique<WidgetControl<QLabel>>(label);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return std::make_unique<WidgetControl<QAbstractButton>>(button);
    return nullptr;
}

} // namespace

QString toWidgetText(TextView text)
{
    // The length is passed because a view need not end in a null; QString copies the units.
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

Text fromWidgetText(const QString& text)
{
    return text.toStdU16String();
}

void WidgetControls::add(ControlId id, QWidget* widget)
{
    // Adding an id again replaces its element and destroys the old adapter, not the old widget.
    elements_[id] = Element{widget, makeControl(widget)};
}

QWidget* WidgetControls::widget(ControlId id) const
{
    const auto found = elements_.find(id);
    return found == elements_.end() ? nullptr : found->second.widget;
}

Control* WidgetControls::find(ControlArray array, std::int16_t index)
{
    const auto found = elements_.find({array, index});
    return found == elements_.end() ? nullptr : found->second.control.get();
}

} // namespace vindrel
