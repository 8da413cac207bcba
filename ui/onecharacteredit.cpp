#include "onecharacteredit.h"

#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>

namespace vindrel {

QString firstCharacter(const QString& text)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    return end < 0 ? text : text.left(end);
}

QString withoutInvisibles(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text.at(i + 1));
            if (QChar::category(code) != QChar::Other_Format)
                kept.append(text.mid(i, 2));
            ++i;
            continue;
        }
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Surrogate: // unpaired
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            continue;
        case QChar::Other_Format:
            // A joiner binds the parts of an emoji sequence; anywhere else it is invisible.
            if (c == QChar(0x200D) && !kept.isEmpty())
                break;
            continue;
        default:
            break;
        }
        kept.append(c);
    }
    return kept;
}

// QLineEdit validates the text an edit would leave, after the change. To tell "typed beside
// the character" (refused) from "typed over the selected character" (replaces it), the
// validator is told whether the edit was empty, and whether all of it was selected, before the
// change.
class OneCharacterValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        // What the box shows must be something to see: pasted controls, line breaks, format
        // characters and broken surrogates go, as typing them inserts nothing either.
        if (const QString visible = withoutInvisibles(input); visible.size() != input.size()) {
            pos = std::max(0, pos - int(input.size() - visible.size()));
            input = visible;
        }
        if (firstCharacter(input).size() == input.size())
            return Acceptable;
        if (!wasEmpty && !wasAllSelected)
            return Invalid;
        // The edit was empty or wholly selected, so all of input is what was just inserted.
        input = firstCharacter(input);
        pos = int(input.size());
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
