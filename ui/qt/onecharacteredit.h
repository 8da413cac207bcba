#pragma once

#include <QLineEdit>

namespace vindrel {

class OneCharacterValidator;

// A one-line edit that holds at most one whole character (one grapheme cluster, so an emoji
// or a letter with its combining marks is never cut apart). As in an edit with a maximum
// length of one: typing while it is full and nothing is selected is refused, typing over the
// selected character replaces it, and a pasted or dropped text keeps only its first character
// that can be seen.
class OneCharacterEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit OneCharacterEdit(QWidget* parent = nullptr);

private:
    OneCharacterValidator* validator_;
};

} // namespace vindrel
