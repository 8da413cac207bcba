#include "onecharacteredit.h"

#include "characters.h"

#include <QValidator>

#include <algorithm>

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

} // namespace vindrel
