#include "onecharacteredit.h"

#include "characters.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QValidator>

#include <algorithm>
#include <memory>

namespace vindrel {

// QLineEdit validates the text an edit would leave, after the change. To tell "typed beside
// the character" (refused) from "typed over the selected character" (replaces it), the
// validator is told whether the edit was empty, and whether all of it was selected, before the
// change.
class OneCharacterValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        const std::optional<Text> kept =
            oneCharacterEdit(input.toStdU16String(), wasEmpty, wasAllSelected);
        if (!kept)
            return Invalid;
        if (const QString text = QString::fromStdU16String(*kept); text != input) {
            pos = std::clamp(pos - int(input.size() - text.size()), 0, int(text.size()));
            input = text;
        }
        return Acceptable;
    }

    bool wasEmpty = true;
    bool wasAllSelected = false;
};

OneCharacterEdit::OneCharacterEdit(QWidget* parent)
    : QLineEdit(parent), validator_(new OneCharacterValidator(this))
{
    setValidator(validator_);
    auto remember = [this] {
        validator_->wasEmpty = text().isEmpty();
        validator_->wasAllSelected = !text().isEmpty() && selectedText() == text();
    };
    connect(this, &QLineEdit::textChanged, this, remember);
    connect(this, &QLineEdit::selectionChanged, this, remember);
}

std::optional<QString> OneCharacterEdit::keptAfterInserting(const QString& brought, int from,
                                                            int to) const
{
    const std::optional<Text> kept = pastedEdit(text().toStdU16String(), std::size_t(from),
                                                std::size_t(to), brought.toStdU16String());
    if (!kept)
        return std::nullopt;
    return QString::fromStdU16String(*kept);
}

void OneCharacterEdit::replaceAll(const QString& kept)
{
    selectAll();
    insert(kept);
}

void OneCharacterEdit::pasteByRule()
{
    if (isReadOnly())
        return;
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    const int to = hasSelectedText() ? selectionEnd() : cursorPosition();
    const std::optional<QString> kept =
        keptAfterInserting(QGuiApplication::clipboard()->text(), from, to);
    if (kept && *kept != text())
        replaceAll(*kept);
}

void OneCharacterEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteByRule();
        event->accept();
        return;
    }
    // A key that brings only what cannot be seen (a zero-width space, a direction mark) would,
    // over a selection, only delete it: refused. Backspace, Delete and the like are controls.
    const QString typed = event->text();
    const bool control = std::any_of(typed.begin(), typed.end(),
                                     [](QChar c) { return c.category() == QChar::Other_Control; });
    if (hasSelectedText() && !typed.isEmpty() && !control &&
        withoutInvisibles(typed.toStdU16String()).empty()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void OneCharacterEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu's Paste goes by the rule too.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &OneCharacterEdit::pasteByRule);
        }
    }
    menu->exec(event->globalPos());
}

std::optional<OneCharacterEdit::Drop> OneCharacterEdit::dropOutcome(const QDropEvent* event)
{
    if (isReadOnly() || !event->mimeData()->hasText())
        return std::nullopt;
    const int at = cursorPositionAt(event->position().toPoint());
    const QString brought = event->mimeData()->text();
    const std::optional<QString> kept = keptAfterInserting(brought, at, at);
    if (!kept || *kept == text())
        return std::nullopt; // refused, or nothing would go in
    return Drop{*kept, *kept == text().left(at) + brought + text().mid(at)};
}

void OneCharacterEdit::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void OneCharacterEdit::dragMoveEvent(QDragMoveEvent* event)
{
    const std::optional<Drop> drop = dropOutcome(event);
    if (!drop) {
        event->ignore();
        return;
    }
    QLineEdit::dragMoveEvent(event);
    if (!drop->whole)
        event->setDropAction(Qt::CopyAction);
    event->accept();
}

void OneCharacterEdit::dropEvent(QDropEvent* event)
{
    const std::optional<Drop> drop = dropOutcome(event);
    if (!drop) {
        event->ignore();
        return;
    }
    replaceAll(drop->kept);
    setFocus(Qt::MouseFocusReason);
    // Only a drop that took all of the text may be a move, which deletes it at its source.
    event->setDropAction(drop->whole ? event->proposedAction() : Qt::CopyAction);
    event->accept();
}

} // namespace vindrel
