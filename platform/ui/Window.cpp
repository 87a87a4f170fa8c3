/*
 * Gives Qt widgets the Windows calls for control id, style and text by keeping extra values in
 * dynamic properties on each widget. SetWindowText dispatches on the widget's Qt class. Statics,
 * buttons and group boxes store the text as given but show another form of it, and GetWindowText
 * returns that stored text first. One-line edits and editable combo fields pass through
 * EditValidator, which also holds the typing limit that SetLimitText and GetLimitText reach via
 * FieldOf. A null widget is ignored on set and reads as 0 or an empty string.
 */
#include "platform/ui/Window.h"

#include "platform/text/OwnDirection.h"
#include "platform/ui/EditValidator.h"
#include "platform/ui/WinStyles.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>
#include <algorithm>

namespace {

// A property that was never set reads as an invalid QVariant, and toInt or toUInt turns that into
// 0.
const char* const kId = "qelovanCtrlId";
const char* const kStyle = "qelovanStyle";
// The text as given, where the widget shows another form of it (mnemonics taken out).
const char* const kText = "qelovanText";

// What a static shows: "&&" is an ampersand, a single "&" marks a mnemonic and is not shown.
QString WithoutMnemonics(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "a&&b" becomes "a&b": the first '&' is skipped and the second is copied. "&File" becomes
        // "File", and a trailing lone '&' is dropped.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        else if (text[i] == QLatin1Char('&'))
            continue;
        shown += text[i];
    }
    return shown;
}

// Qt buttons do not wrap their captions; a multi-line button gets its line breaks here.
QString WrappedToWidth(const QFontMetrics& metrics, const QString& text, int width)
{
    // A width of 0 or less, as on a button not yet sized, or a caption that already fits, returns
    // the text unchanged.
    if (width <= 0 || metrics.horizontalAdvance(text) <= width)
        return text;
    QStringList lines;
    QString line;
    // Runs of spaces collapse to one. A single word wider than the width stays alone on its line
    // and is not broken. If "Save all" fits but "Save all files" does not, the result is "Save
    // all\nfiles".
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

int GetDlgCtrlID(const QWidget* widget)
{
    return widget ? widget->property(kId).toInt() : 0;
}

void SetDlgCtrlID(QWidget* widget, int id)
{
    if (widget)
        widget->setProperty(kId, id);
}

unsigned GetWindowStyle(const QWidget* widget)
{
    return widget ? widget->property(kStyle).toUInt() : 0;
}

void SetWindowStyle(QWidget* widget, unsigned style)
{
    if (widget)
        widget->setProperty(kStyle, style);
}

QString GetWindowText(const QWidget* widget)
{
    if (!widget)
        return QString();
    // The stored text wins, so a label that shows "File" gives back "&File".
    const QVariant given = widget->property(kText);
    if (given.isValid())
        return given.toString();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) {
        QString text = edit->toPlainText();
        // Qt's line feeds become CR LF, as Windows returns multi-line text.
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return text;
    }
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (auto* date = qobject_cast<const QDateTimeEdit*>(widget))
        return date->text();
    if (widget->isWindow())
        return widget->windowTitle();
    return QString();
}

void SetWindowText(QWidget* widget, const QString& text)
{
    if (!widget)
        return;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        widget->setProperty(kText, text);
        // With SS_NOPREFIX every ampersand is shown as written.
        label->setText((GetWindowStyle(widget) & SS_NOPREFIX) ? text : WithoutMnemonics(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // Qt lays a caption out in the window's direction: each in its own, as a label's.
        widget->setProperty(kText, text);
        if (GetWindowStyle(widget) & BS_MULTILINE)
            button->setText(
                InOwnDirection(WrappedToWidth(button->fontMetrics(), text, button->width() - 8)));
        else
            button->setText(InOwnDirection(text));
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        widget->setProperty(kText, text);
        group->setTitle(InOwnDirection(text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Edits store no text property. Their text goes through EditValidator, which per the
        // header does not cut it to the limit.
        EditValidator::SetText(edit, text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        QString plain = text;
        // CR LF must be replaced before lone CR. Otherwise "\r\n" would turn into two line breaks.
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        edit->setPlainText(plain);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // A drop-down list has no text of its own to set.
        if (QLineEdit* field = combo->lineEdit())
            EditValidator::SetText(field, text);
    } else if (widget->isWindow()) {
        widget->setWindowTitle(text);
    }
}

namespace {

// A combo box yields its line edit, which is null for a drop-down list. The const_cast lets
// qobject_cast return a writable QLineEdit.
QLineEdit* FieldOf(const QWidget* widget)
{
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(const_cast<QWidget*>(widget));
}

} // namespace

void SetLimitText(QWidget* edit, int maxChars)
{
    // A negative limit is clamped to 0, which lifts the limit.
    if (QLineEdit* field = FieldOf(edit))
        EditValidator::Of(field)->SetLimit(std::max(maxChars, 0));
}

int GetLimitText(const QWidget* edit)
{
    const QLineEdit* field = FieldOf(edit);
    if (!field)
        return 0;
    // A field without an EditValidator, or with another validator, reads 0 (no limit).
    const auto* validator = qobject_cast<const EditValidator*>(field->validator());
    return validator ? validator->Limit() : 0;
}
