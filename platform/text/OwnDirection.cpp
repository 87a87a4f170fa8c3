/*
 * Gives a text its own direction, either as layout flags for drawing calls or by wrapping a
 * right-to-left text in FSI and PDI marks.
 */
#include "platform/text/OwnDirection.h"

#include "platform/text/BidiMarks.h"

int OwnDirectionFlags(const QString& text, Qt::Alignment alignment)
{
    return int(alignment | Qt::AlignAbsolute)
        | (text.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
}

QString InOwnDirection(const QString& text)
{
    if (!text.isRightToLeft())
        return text;
    return QChar(BidiMark::FirstStrongIsolate) + text + QChar(BidiMark::PopDirectionalIsolate);
}
