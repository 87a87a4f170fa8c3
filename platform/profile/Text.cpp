#include "platform/profile/Text.h"

#include "platform/profile/Names.h"

#include <QtEndian>

namespace profile {

QString TextCoding::Decode(const char* data, qsizetype begin, qsizetype end) const
{
    const char* p = data + begin;
    if (width == 1)
        return QString::fromUtf8(p, end - begin);
    QString text((end - begin) / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(p, text.size(), text.data());
    return text;
}

QString TextCoding::DecodeTrimmed(const char* data, qsizetype begin, qsizetype end) const
{
    while (begin < end && IsBlank(UnitAt(data, begin)))
        begin += width;
    while (end > begin && IsBlank(UnitAt(data, end - width)))
        end -= width;
    return Decode(data, begin, end);
}

QByteArray TextCoding::Encode(QStringView text) const
{
    if (width == 1)
        return text.toUtf8();
    // An empty view may carry no data pointer at all, which the copy below must not see.
    if (text.isEmpty())
        return {};
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

} // namespace profile
