#include "commandbutton.h"

#include <QKeyEvent>
#include <QPainter>

namespace vindrel {

CommandButton::CommandButton(QWidget* parent)
    : QPushButton(parent), background_(palette().color(QPalette::Button)),
      text_(palette().color(QPalette::ButtonText))
{
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::setColours(QColor background, QColor text)
{
    background_ = background;
    text_ = text;
    update();
}

void CommandButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, background_);

    // Two-pixel bevel: light above and left, dark below and right; reversed while down.
    const bool down = isDown();
    const QColor outerLight = down ? Qt::black : Qt::white;
    const QColor outerDark = down ? Qt::white : Qt::black;
    const QColor innerDark = down ? background_ : background_.darker(160);
    const QColor innerLight = down ? background_.darker(160) : background_;
    auto bevel = [&painter](QRect r, const QColor& light, const QColor& dark) {
        painter.setPen(light);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(dark);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    bevel(area, outerLight, outerDark);
    bevel(area.adjusted(1, 1, -1, -1), innerLight, innerDark);

    const QRect label = area.adjusted(3, 3, -3, -3).translated(down ? 1 : 0, down ? 1 : 0);
    painter.setPen(isEnabled() ? text_ : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.setFont(font());
    QRect textBounds;
    painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, text(), &textBounds);

    if (hasFocus()) {
        QPen dotted(text_, 1, Qt::DotLine);
        painter.setPen(dotted);
        // Around the caption's box, a pixel clear of it below (a rectangle's outline is drawn a
        // pixel beyond its right and bottom), so that it never crosses the letters' descenders.
        const QRect frame = textBounds.adjusted(-3, -1, 2, 1).intersected(label);
        painter.drawRect(frame);
    }
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    // QPushButton clicks on Space by itself; Enter only for default buttons, which these are not.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace vindrel
