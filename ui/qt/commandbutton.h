#pragma once

#include <QColor>
#include <QPushButton>

namespace vindrel {

// A push button drawn in its own background colour, whatever the style, with a raised bevel
// that sinks while pressed and a dotted focus rectangle. Space and Enter click it while it has
// the focus; it is never a default or cancel button.
class CommandButton : public QPushButton {
    Q_OBJECT

public:
    explicit CommandButton(QColor background, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor background_;
};

} // namespace vindrel
