#include "vindrel.h"

#include "announcer.h"
#include "colours.h"
#include "commandbutton.h"
#include "icons.h"
#include "inputlineedit.h"
#include "procedures.h"
#include "runtimeerror.h"
#include "twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>

#include <functional>

namespace vindrel {

namespace {

QColor toColor(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

Rgb toRgb(const QColor& colour)
{
    return {std::uint8_t(colour.red()), std::uint8_t(colour.green()), std::uint8_t(colour.blue())};
}

// The width of the ring around a focused text box, drawn just outside the box.
constexpr int focusRing = 2;

// Drawn over every control, what none may cover: the edge of each text box, and the ring around
// the focused one, which then reaches over the edge of the label an input box overlaps. Never
// takes the mouse or the focus; as a focus frame, it is no control of the window for a screen
// reader either.
class BoxFrames : public QFocusFrame {
public:
    BoxFrames(QWidget* parent, std::function<void(QPainter&)> paint)
        : QFocusFrame(parent), paint_(std::move(paint))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paint_(painter);
    }

private:
    std::function<void(QPainter&)> paint_;
};

// Qt's high-DPI scaling takes the layout from device-independent pixels at the standard
// resolution.
QRect toRect(PixelRect rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

QPixmap toPixmap(XpmImage xpm)
{
    return QPixmap(xpm.data());
}

// Qt describes a plain top-level QWidget as a client area, which AT-SPI calls a filler; screen
// readers announce a top-level window by the window (frame) role. The name stays the title and
// the children stay the controls.
QAccessibleInterface* formAccessible(const QString&, QObject* object)
{
    if (auto* form = qobject_cast<Vindrel*>(object); form && form->isWindow())
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

} // namespace

QFont formFont(const FontDescription& description)
{
    QFont font(toWidgetText(description.family));
    font.setPointSize(description.points);
    font.setWeight(static_cast<QFont::Weight>(description.weight));
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    font.setStrikeOut(description.strikeOut);
    // Latin and Cyrillic need no shaping; skipping it for them (scripts that need it are still
    // shaped) spares HarfBuzz's start-up and about half a megabyte at start. The letters are
    // then drawn without kerning, which at this size is hard to tell.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

Vindrel::Vindrel(const FormDescription& form, QWidget* parent)
    : QWidget(parent), form_(form), background_(toColor(form.background)), command_(Command1_Click),
      announcer_(nullptr)
{
    static const bool accessibleAsWindow = (QAccessible::installFactory(formAccessible), true);
    Q_UNUSED(accessibleAsWindow);

    setObjectName(toWidgetText(form.name));
    setWindowTitle(toWidgetText(form.title));
    QIcon icon;
    icon.addPixmap(toPixmap(windowIcon32()));
    icon.addPixmap(toPixmap(windowIcon16()));
    setWindowIcon(icon);
    setFont(formFont(form.font));
    setFixedSize(toRect(twipsToPixels(0, 0, form.clientWidth, form.clientHeight)).size());

    // Widgets are made in the description's order, that of the tab positions, which is then
    // the focus chain; a later sibling is drawn over an earlier one, so each input box covers
    // its label's edge.
    auto* buttons = new QButtonGroup(this);
    for (const ControlDescription& control : form.controls) {
        QWidget* widget = makeControl(control);
        widget->setGeometry(
            toRect(twipsToPixels(control.left, control.top, control.width, control.height)));
        if (!control.visible())
            widget->hide();
        if (!control.takesFocus())
            widget->setFocusPolicy(Qt::NoFocus);
        if (!control.accessibleName.empty())
            widget->setAccessibleName(toWidgetText(control.accessibleName));
        if (control.role == ControlRole::Button)
            buttons->addButton(static_cast<QAbstractButton*>(widget), control.id.index);
        controls_.add(control.id, widget);
        controls_.element(control.id).setText(control.text);
    }
    for (const ControlDescription& control : form.controls) {
        if (control.labelFor) {
            if (auto* label = qobject_cast<QLabel*>(widget(control.id)))
                label->setBuddy(widget(*control.labelFor));
        }
    }
    connect(buttons, &QButtonGroup::idClicked, this, &Vindrel::click);
    frames_ = new BoxFrames(this, [this](QPainter& painter) { paintFrames(painter); });
    frames_->setGeometry(rect());
    frames_->raise();
    frames_->show();
    applyColours();
    // The ring follows the focus.
    connect(qApp, &QApplication::focusChanged, frames_, qOverload<>(&QWidget::update));
    announcer_ = new Announcer(this);
    if (const ControlDescription* first = form.firstFocus())
        widget(first->id)->setFocus(Qt::OtherFocusReason);
}

QWidget* Vindrel::makeControl(const ControlDescription& control)
{
    switch (control.role) {
    case ControlRole::Label: {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment((control.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        // One with no colour of its own is drawn in the system's: it never lets the form's
        // colour through.
        label->setAutoFillBackground(true);
        return label;
    }
    case ControlRole::Button:
        return new CommandButton(this);
    case ControlRole::Input:
    case ControlRole::ResultBox:
    case ControlRole::HiddenBox:
        break;
    }

    if (control.multiLine()) {
        auto* edit = new QPlainTextEdit(this);
        edit->setLineWrapMode(control.scrollBars == ScrollBars::Both ? QPlainTextEdit::NoWrap
                                                                     : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy(
            control.scrollBars == ScrollBars::None ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
        edit->setHorizontalScrollBarPolicy(control.scrollBars == ScrollBars::Both
                                               ? Qt::ScrollBarAlwaysOn
                                               : Qt::ScrollBarAlwaysOff);
        edit->setTabChangesFocus(true);
        if (control.readOnly()) {
            edit->setReadOnly(true);
            // Read-only, but the caret still moves and selects from the keyboard.
            edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        }
        return edit;
    }

    // An input's one character is the core's rule of one whole character, not one code unit.
    QLineEdit* edit = control.holdsOneCharacter() ? new InputLineEdit(this) : new QLineEdit(this);
    if (control.centred)
        edit->setAlignment(Qt::AlignCenter);
    edit->setReadOnly(control.readOnly());
    return edit;
}

void Vindrel::click(int index)
{
    const auto clicked = static_cast<std::int16_t>(index);
    const ClickOutcome outcome = runClick(command_, controls_, clicked);
    if (outcome.error) {
        reportError(*outcome.error);
        return;
    }
    if (!outcome.announcement.empty())
        announcer_->say(toWidgetText(outcome.announcement));
}

void Vindrel::reportError(const RuntimeError& error)
{
    QMessageBox box(QMessageBox::Critical, windowTitle(), toWidgetText(error.report()),
                    QMessageBox::Ok, this);
    box.exec();
}

void Vindrel::applyColours()
{
    const QPalette theme = QApplication::palette();
    const bool followTheme = isDarkScheme(toRgb(theme.color(QPalette::Window)),
                                          toRgb(theme.color(QPalette::WindowText)));
    background_ = followTheme ? theme.color(QPalette::Window) : toColor(form_.background);
    for (const ControlDescription& control : form_.controls) {
        if (auto* label = qobject_cast<QLabel*>(widget(control.id))) {
            const Rgb back = followTheme || !control.background
                                 ? toRgb(theme.color(QPalette::Window))
                                 : *control.background;
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, toColor(back));
            palette.setColor(QPalette::WindowText,
                             toColor(readableOn(back, toRgb(theme.color(QPalette::WindowText)))));
            label->setPalette(palette);
        } else if (auto* button = qobject_cast<CommandButton*>(widget(control.id))) {
            const Rgb back = followTheme || !control.background
                                 ? toRgb(theme.color(QPalette::Button))
                                 : *control.background;
            button->setColours(toColor(back),
                               toColor(readableOn(back, toRgb(theme.color(QPalette::ButtonText)))));
        }
    }
    update();
    frames_->update();
}

void Vindrel::changeEvent(QEvent* event)
{
    // The window's own palette is the application's, so a new theme reaches it as a change of it.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        applyColours();
    QWidget::changeEvent(event);
}

void Vindrel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), background_);
}

void Vindrel::paintFrames(QPainter& painter)
{
    const auto frame = [&painter](QRect outer, int width, const QColor& colour) {
        const QRect inner = outer.adjusted(width, width, -width, -width);
        painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
        painter.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), width), colour);
        painter.fillRect(QRect(outer.left(), inner.top(), width, inner.height()), colour);
        painter.fillRect(QRect(inner.right() + 1, inner.top(), width, inner.height()), colour);
    };
    QWidget* focused = QApplication::focusWidget();
    for (const ControlDescription& control : form_.controls) {
        QWidget* box = widget(control.id);
        if (!control.isTextBox() || !control.visible())
            continue;
        const QPalette& palette = box->palette();
        // Its own outermost pixels, over the style's frame, which may hardly show on the
        // window; and around it the ring, while it has the focus.
        frame(box->geometry(), 1,
              toColor(edgeOn(toRgb(background_), toRgb(palette.color(QPalette::Dark)))));
        if (box == focused) {
            const Rgb ring =
                indicatorBetween(toRgb(palette.color(QPalette::Base)), toRgb(background_),
                                 toRgb(palette.color(QPalette::Highlight)));
            frame(box->geometry().adjusted(-focusRing, -focusRing, focusRing, focusRing), focusRing,
                  toColor(ring));
        }
    }
}

} // namespace vindrel
