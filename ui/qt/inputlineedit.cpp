#include "inputlineedit.h"

#include "characters.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>
#include <memory>

namespace vindrel {

// QLineEdit validates the text an edit would leave, after the change; the core's rule judges it
// against the box as it was before, which the validator is told of whenever it changes.
class OneCharacterValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        const std::optional<Text> kept = oneCharacterEdit(before, input.toStdU16String());
        if (!kept)
            return Invalid;
        if (const QString text = QString::fromStdU16String(*kept); text != input) {
            pos = std::clamp(pos - int(input.size() - text.size()), 0, int(text.size()));
            input = text;
        }
        return Acceptable;
    }

    BoxState before;
};

namespace {

BoxState stateOf(const QLineEdit& edit)
{
    const bool selected = edit.hasSelectedText();
    const int start = selected ? edit.selectionStart() : edit.cursorPosition();
    const int end = selected ? edit.selectionEnd() : edit.cursorPosition();
    return {edit.text().toStdU16String(), std::size_t(start), std::size_t(end)};
}

} // namespace

InputLineEdit::InputLineEdit(QWidget* parent)
    : QLineEdit(parent), validator_(new OneCharacterValidator(this))
{
    setValidator(validator_);
    auto remember = [this] { validator_->before = stateOf(*this); };
    connect(this, &QLineEdit::textChanged, this, remember);
    connect(this, &QLineEdit::selectionChanged, this, remember);
    connect(this, &QLineEdit::cursorPositionChanged, this, remember);
}

std::optional<QString> InputLineEdit::keptAfterInserting(const QString& brought, int from,
                                                         int to) const
{
    const std::optional<Text> kept = pastedEdit(
        {text().toStdU16String(), std::size_t(from), std::size_t(to)}, brought.toStdU16String());
    if (!kept)
        return std::nullopt;
    return QString::fromStdU16String(*kept);
}

void InputLineEdit::replaceAll(const QString& kept)
{
    selectAll();
    insert(kept);
}

void InputLineEdit::insertByRule(const QString& brought, int from, int to)
{
    if (isReadOnly())
        return;
    const std::optional<QString> kept = keptAfterInserting(brought, from, to);
    if (kept && *kept != text())
        replaceAll(*kept);
}

void InputLineEdit::pasteByRule(QClipboard::Mode mode)
{
    const BoxState state = stateOf(*this);
    insertByRule(QGuiApplication::clipboard()->text(mode), int(state.selectionStart),
                 int(state.selectionEnd));
}

void InputLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteByRule();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void InputLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the primary selection where it is released, as QLineEdit does,
    // but by the rule.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !isReadOnly() && rect().contains(event->position().toPoint())) {
        const int at = cursorPositionAt(event->position().toPoint());
        deselect();
        insertByRule(QGuiApplication::clipboard()->text(QClipboard::Selection), at, at);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void InputLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu's Paste goes by the rule too. Qt names the action in some versions only; its
    // text, in the language the menu is shown in, is Qt's own translation of QLineEdit's.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") ||
            action->text().section(QLatin1Char('\t'), 0, 0) == pasteText) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { pasteByRule(); });
        }
    }
    menu->exec(event->globalPos());
}

std::optional<InputLineEdit::Drop> InputLineEdit::dropOutcome(const QDropEvent* event)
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

void InputLineEdit::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void InputLineEdit::dragMoveEvent(QDragMoveEvent* event)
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

void InputLineEdit::dropEvent(QDropEvent* event)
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
