#include "platform/profile/Names.h"

namespace profile {

QString FoldName(QStringView name)
{
    if (name.isEmpty())
        return QString();
    QString folded(name.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= 0x80)
            return name.toString().toCaseFolded();
        out[i] = FoldAscii(c);
    }
    return folded;
}

bool SameName(QStringView a, QStringView b)
{
    return FoldedName(b).Matches(a);
}

} // namespace profile
