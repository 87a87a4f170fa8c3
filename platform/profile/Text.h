#pragma once
// Inside platform/profile: the code units of a file's text. A file that starts with FF FE is
// UTF-16LE (2 bytes a unit); any other is UTF-8 (1 byte a unit, and a unit below 0x80 is always
// one character, so ASCII is matched byte by byte in both). Positions are byte offsets into the
// buffer the text lies in. Text is decoded as it stands: a U+FEFF that starts a name or a value
// is a character of it, not a byte-order mark.
#include "platform/profile/Names.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace profile {

inline constexpr char kUtf16Bom[] = "\xFF\xFE";
inline constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

class TextCoding
{
public:
    // Bytes per code unit: 2 for UTF-16LE, 1 for UTF-8.
    qsizetype width = 2;

    char16_t UnitAt(const char* data, qsizetype at) const
    {
        const auto* p = reinterpret_cast<const uchar*>(data) + at;
        return width == 2 ? char16_t(p[0] | p[1] << 8) : char16_t(p[0]);
    }
    QString Decode(const char* data, qsizetype begin, qsizetype end) const
    {
        return width == 2 ? DecodeUtf16(data + begin, end - begin)
                          : DecodeUtf8(data + begin, end - begin);
    }
    // The same without the blanks at either end.
    QString DecodeTrimmed(const char* data, qsizetype begin, qsizetype end) const
    {
        while (begin < end && IsBlank(UnitAt(data, begin)))
            begin += width;
        while (end > begin && IsBlank(UnitAt(data, end - width)))
            end -= width;
        return Decode(data, begin, end);
    }
    QByteArray Encode(QStringView text) const;
    // The text as the file gives it back once it is stored: UTF-8 holds no lone surrogate (it is
    // stored as "?"), so a name is looked for in that form. Either the text itself or a view of
    // buffer.
    QStringView AsStored(QStringView text, QString& buffer) const;

private:
    static QString DecodeUtf16(const char* p, qsizetype bytes);
    static QString DecodeUtf8(const char* p, qsizetype bytes);
};

} // namespace profile
