#include "onecharacteredit.h"

#include <QTextBoundaryFinder>
#include <QValidator>

namespace vindrel {

QString firstCharacter(const QString& text)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    return end < 0 ? text : text.left(end);
}

// QLineEdit validates the text an edit would leave, after the change. To tell "typed beside
// the character" (refused) from "typed over the selected character" (replaces it), the
// validator is told what the edit held, and whether all of it was selected, before the change.
class OneCharacterValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        if (firstCharacter(input).size() == input.size())
            return Acceptable;
        if (!before.isEmpty() && !beforeAllSelected)
            return Invalid;
        // The edit was empty or wholly selected, so all of input is what was just inserted.
        input = firstCharacter(input);
        pos = int(input.size());
        return Acceptable;
    }

    QString before;
    bool beforeAllSelected = false;
};

OneCharacterEdit::OneCharacterEdit(QWidget* parent)
    : QLineEdit(parent), validator_(new OneCharacterValidator(this))
{
    setValidator(validator_);
    auto remember = [this] {
        validator_->before = text();
        validator_->beforeAllSelected = !text().isEmpty() && selectedText() == text();
    };
    connect(this, &QLineEdit::textChanged, this, remember);
    connect(this, &QLineEdit::selectionChanged, this, remember);
}

} // namespace vindrel
