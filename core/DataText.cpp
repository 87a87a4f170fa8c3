#include "core/DataText.h"

namespace {

constexpr QChar kLeftToRightIsolate(0x2066);
constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

bool IsLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

QString Isolated(const QString& value, QChar open)
{
    QString isolated;
    isolated.reserve(value.size() + 2);
    qsizetype i = 0;
    while (i < value.size()) {
        qsizetype end = i;
        while (end < value.size() && !IsLineBreak(value[end]))
            ++end;
        if (end > i) {
            isolated += open;
            isolated += QStringView(value).sliced(i, end - i);
            isolated += kPopDirectionalIsolate;
        }
        for (i = end; i < value.size() && IsLineBreak(value[i]); ++i)
            isolated += value[i];
    }
    return isolated;
}

} // namespace

QString IsolatedData(const QString& value)
{
    return Isolated(value, kLeftToRightIsolate);
}

QString IsolatedText(const QString& value)
{
    return Isolated(value, kFirstStrongIsolate);
}
