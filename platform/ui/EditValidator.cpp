#include "platform/ui/EditValidator.h"

#include <QLineEdit>
#include <algorithm>

EditValidator::EditValidator(QLineEdit* edit, const QValidator* before)
    : QValidator(edit)
    , m_before(before)
    , m_lastLength(edit->text().size())
{
    connect(edit, &QLineEdit::textChanged, this,
        [this](const QString& text) { m_lastLength = text.size(); });
}

EditValidator* EditValidator::Of(QLineEdit* edit)
{
    if (!edit)
        return nullptr;
    if (auto* own = qobject_cast<EditValidator*>(const_cast<QValidator*>(edit->validator())))
        return own;
    auto* validator = new EditValidator(edit, edit->validator());
    edit->setValidator(validator);
    return validator;
}

void EditValidator::SetText(QLineEdit* edit, const QString& text)
{
    auto* own = qobject_cast<EditValidator*>(const_cast<QValidator*>(edit->validator()));
    if (own)
        own->m_programText = true;
    edit->setText(text);
    if (own)
        own->m_programText = false;
    // A Windows edit shows the start of a text the program sets, with the caret before it.
    edit->setCursorPosition(0);
}

QValidator::State EditValidator::validate(QString& input, int& pos) const
{
    if (m_programText)
        return Acceptable;
    const State before = m_before ? m_before->validate(input, pos) : Acceptable;
    if (before == Invalid)
        return Invalid;
    if (m_digitsOnly) {
        // A digit of another script (Arabic-Indic, full-width) is a digit all the same, taken in
        // the Latin form that the program keeps and shows its numbers in.
        for (QChar& c : input) {
            if (c >= u'0' && c <= u'9')
                continue;
            if (!c.isDigit())
                return Invalid;
            c = QChar(u'0' + c.digitValue());
        }
    }
    // What grew past the limit is taken off the end of what was just typed or pasted, which
    // ends at the cursor; a field that was over its limit already takes nothing more.
    const qsizetype over = input.size() - std::max<qsizetype>(m_limit, m_lastLength);
    if (m_limit > 0 && over > 0) {
        const qsizetype cut = std::min<qsizetype>(over, pos);
        input.remove(pos - cut, cut);
        pos -= int(cut);
    }
    return before;
}

void EditValidator::fixup(QString& input) const
{
    if (m_before)
        m_before->fixup(input);
}
