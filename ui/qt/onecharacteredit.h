#pragma once

#include <QLineEdit>

#include <optional>

namespace vindrel {

class OneCharacterValidator;

// A one-line edit that holds at most one whole character (one grapheme cluster, so an emoji
// or a letter with its combining marks is never cut apart). As in an edit with a maximum
// length of one: typing while it is full and nothing is selected is refused, typing over the
// selected character replaces it, and a pasted or dropped text keeps only its first character
// that can be seen. A paste or a drop that the rule cuts down is one edit that Undo takes back
// whole; a drop that would insert nothing is refused, and one that is cut down is taken as a
// copy, never a move, so that its source keeps what was not taken.
class OneCharacterEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit OneCharacterEdit(QWidget* parent = nullptr);

    // Pastes the clipboard by the rule, in place of the selection.
    void pasteByRule();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // What the box keeps when brought is inserted between from and to; nullopt when the rule
    // refuses the edit.
    std::optional<QString> keptAfterInserting(const QString& brought, int from, int to) const;
    // Replaces the whole text with kept as one edit that Undo takes back.
    void replaceAll(const QString& kept);
    // What a drop leaves, and whether it takes all of the dropped text.
    struct Drop {
        QString kept;
        bool whole;
    };
    // The drop's outcome at the place it would go: nullopt when the rule refuses it or it
    // would insert nothing.
    std::optional<Drop> dropOutcome(const QDropEvent* event);

    OneCharacterValidator* validator_;
};

} // namespace vindrel
