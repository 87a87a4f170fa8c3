#pragma once
// What a Windows edit refuses as the user types: non-digits in an ES_NUMBER field (a digit of
// another script, Arabic-Indic or full-width, is taken as its Latin digit), and text beyond the
// field's limit (EM_LIMITTEXT), of which a paste keeps what fits. Text that the program sets
// through SetText is taken as it is; a field holding more than its limit can be shortened.
// A validator that the field had before keeps its say.
#include <QPointer>
#include <QValidator>

class QLineEdit;

class EditValidator : public QValidator
{
    Q_OBJECT
public:
    // The field's validator, made and installed when it has none of this kind yet.
    static EditValidator* Of(QLineEdit* edit);

    void SetDigitsOnly(bool digitsOnly) { m_digitsOnly = digitsOnly; }
    // 0: no limit.
    void SetLimit(int maxChars) { m_limit = maxChars; }
    int Limit() const { return m_limit; }

    // Sets the field's text as the program's own, which no rule cuts or refuses; the field shows
    // its start.
    static void SetText(QLineEdit* edit, const QString& text);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    EditValidator(QLineEdit* edit, const QValidator* before);

    QPointer<const QValidator> m_before;
    bool m_digitsOnly = false;
    int m_limit = 0;
    bool m_programText = false;
    qsizetype m_lastLength = 0; // the field's text length before the change being validated
};
