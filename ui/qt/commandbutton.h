#pragma once

#include <QColor>
#include <QPushButton>

namespace vindrel {

// A push button drawn in its own background and text colours, whatever the style, with a raised
// bevel that sinks while pressed and a dotted focus rectangle in the text's colour. Space and Enter
// click it while it has the focus; it is never a default or cancel button.
class CommandButton : public QPushButton {
    Q_OBJECT

public:
    explicit CommandButton(QWidget* parent = nullptr);

    // The colours it is drawn in; until set, the palette's button colours.
    void setColours(QColor background, QColor text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor background_;
    QColor text_;
};

} // namespace vindrel
