#include "platform/profile/Text.h"

#include "platform/profile/Names.h"

#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace profile {

QString TextCoding::DecodeUtf16(const char* p, qsizetype bytes)
{
    QString text(bytes / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(p, text.size(), text.data());
    return text;
}

QString TextCoding::DecodeUtf8(const char* p, qsizetype bytes)
{
    // fromUtf8 would drop a leading U+FEFF as a byte-order mark.
    if (bytes >= 3 && std::memcmp(p, kUtf8Bom, 3) == 0)
        return QStringDecoder(QStringDecoder::Utf8,
            QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless)(
            QByteArrayView(p, bytes));
    return QString::fromUtf8(p, bytes);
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

QStringView TextCoding::AsStored(QStringView text, QString& buffer) const
{
    if (width == 2
        || std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); }))
        return text;
    const QByteArray encoded = Encode(text);
    buffer = Decode(encoded.constData(), 0, encoded.size());
    return buffer;
}

} // namespace profile
