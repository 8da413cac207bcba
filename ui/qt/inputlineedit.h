#pragma once

#include <QClipboard>
#include <QLineEdit>

#include <optional>

namespace vindrel {

class OneCharacterValidator;

// An input box: a one-line edit that holds at most one whole character (one grapheme cluster,
// so an emoji or a letter with its combining marks is never cut apart), by the core's rule of
// the one-character boxes, whichever way the text comes in: typed, pasted with the keys, the
// context menu or the middle button, dropped, or brought back by undo. A paste or a drop that
// the rule cuts down is one edit that Undo takes back whole; a drop that would insert nothing
// is refused, and one that is cut down is taken as a copy, never a move, so that its source
// keeps what was not taken.
class InputLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit InputLineEdit(QWidget* parent = nullptr);

    // Pastes the clipboard (or, with QClipboard::Selection, the primary selection) by the rule,
    // in place of the selection.
    void pasteByRule(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // What the box keeps when brought is inserted between from and to; nullopt when the rule
    // refuses the edit.
    std::optional<QString> keptAfterInserting(const QString& brought, int from, int to) const;
    // Pastes brought by the rule between from and to.
    void insertByRule(const QString& brought, int from, int to);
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
