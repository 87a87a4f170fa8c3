#pragma once
// What a read-only one-line field shows while it does not have the focus, told from its pixels as
// a user reads it: its text, or the start of it ended in "…", whichever the field draws alike.
#include <QImage>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QString>

// Null when the field shows neither. The field is given each shorter text in turn, signals held
// back, and left as it was.
inline QString ShownText(QLineEdit* field)
{
    const QImage shown = field->grab().toImage();
    const QString text = field->text();
    const int cursor = field->cursorPosition();
    const QSignalBlocker quiet(field);
    QString found;
    // From the shortest: a longer start would be shortened to the same drawing.
    for (qsizetype k = 0; k <= text.size() && found.isNull(); ++k) {
        const QString candidate = k < text.size() ? text.left(k) + QChar(0x2026) : text;
        field->setText(candidate);
        field->setCursorPosition(cursor);
        if (field->grab().toImage() == shown)
            found = candidate;
    }
    field->setText(text);
    field->setCursorPosition(cursor);
    return found;
}
