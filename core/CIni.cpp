#include "core/CIni.h"

#include "platform/files/FileSearch.h"
#include "platform/profile/Profile.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Read as the default of KeyExists: no stored value is ever this text.
const QString kMissingMarker = QStringLiteral("{63788286-AE30-4D6B-95DF-3B451C1C79F9}");

// The integer, flag and floating-point reads look at this many characters of a value.
constexpr qsizetype kNumberTextLength = 64;

bool IsSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// Stored values keep line breaks as "|". Most hold none, and are handed on as they are.
QString BarsToLineBreaks(QString text)
{
    if (text.contains(QLatin1Char('|')))
        text.replace(QLatin1Char('|'), QLatin1String("\r\n"));
    return text;
}

bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

int DigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'Z')
        return u - u'A' + 10;
    return 99;
}

int ValidBase(int base)
{
    return base == 2 || base == 8 || base == 16 ? base : 10;
}

// The text's leading number in the base, in 32 bits: blanks skipped, an optional sign, in base
// 16 an optional 0x, then the digits up to the first other character. A minus sign negates
// modulo 2^32; a number beyond 32 bits reads as all ones (-1); no digits read as 0.
int TextToInt(QStringView text, int base)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (base == 16 && i + 2 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')
        && DigitValue(text[i + 2]) < 16)
        i += 2;
    quint64 value = 0;
    bool overflow = false;
    for (; i < n && DigitValue(text[i]) < base; ++i) {
        value = value * quint64(base) + quint64(DigitValue(text[i]));
        if (value > 0xFFFFFFFFu) {
            overflow = true;
            value = 0xFFFFFFFFu;
        }
    }
    const quint32 bits = overflow ? 0xFFFFFFFFu : negative ? 0u - quint32(value) : quint32(value);
    return int(bits);
}

// The text's leading decimal number as strtod reads it in the C locale, whatever the user's
// locale: blanks, sign, digits with "." as the point, exponent; 0.0 when no digit leads.
double TextToDouble(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsSpace(text[i]))
        ++i;
    std::string number;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (negative)
        number += '-';
    // Where the first significant digit stands relative to the point, for results out of range.
    int scale = 0;
    bool significant = false;
    int digits = 0;
    for (; i < n && IsDigit(text[i]); ++i, ++digits) {
        number += char(text[i].unicode());
        significant = significant || text[i] != u'0';
        if (significant)
            ++scale;
    }
    if (i < n && text[i] == u'.') {
        number += '.';
        for (++i; i < n && IsDigit(text[i]); ++i, ++digits) {
            number += char(text[i].unicode());
            if (!significant && text[i] == u'0')
                --scale;
            significant = significant || text[i] != u'0';
        }
    }
    if (digits == 0)
        return 0.0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        const bool minus = j < n && text[j] == u'-';
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < n && IsDigit(text[j])) {
            int exponent = 0;
            number += minus ? "e-" : "e";
            for (; j < n && IsDigit(text[j]); ++j) {
                number += char(text[j].unicode());
                exponent = std::min(exponent * 10 + (text[j].unicode() - u'0'), 100000);
            }
            scale += minus ? -exponent : exponent;
        }
    }
    double value = 0.0;
    const std::errc error = std::from_chars(
        number.data(), number.data() + number.size(), value, std::chars_format::general)
                                .ec;
    if (error == std::errc::result_out_of_range)
        value = std::copysign(scale > 0 ? HUGE_VAL : 0.0, negative ? -1.0 : 1.0);
    return value;
}

// Bases 2, 8 and 16 show the 32 bits unsigned (16 in upper case, no prefix), any other base
// the signed decimal; never padded.
QString IntToString(int value, int base)
{
    const quint32 bits = quint32(value);
    switch (base) {
    case 2:
        return QString::number(bits, 2);
    case 8:
        return QString::number(bits, 8);
    case 16:
        return QString::number(bits, 16).toUpper();
    default:
        return QString::number(value);
    }
}

// Fixed notation in the C locale, never "0,50".
QString FormatFixed(double value, int decimals)
{
    // Every double has at most 1074 decimals that are not 0; the cap bounds the buffer.
    decimals = std::min(decimals, 1074);
    std::vector<char> buffer(size_t(decimals) + 320); // sign, 309 integer digits, point
    const auto [end, error] = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return {};
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

} // namespace

CIni::CIni() = default;

CIni::~CIni() = default;

CIni::CIni(const CIni& other)
    : m_path(other.m_path)
{
}

CIni& CIni::operator=(const CIni& other)
{
    if (this != &other)
        SetPath(other.m_path);
    return *this;
}

CIni::Batch::Batch(CIni& ini)
    : m_ini(ini)
{
    if (m_ini.m_batchDepth++ == 0)
        m_ini.m_batch = std::make_unique<profile::Batch>(m_ini.m_path);
}

CIni::Batch::~Batch()
{
    if (--m_ini.m_batchDepth == 0) {
        m_ini.m_batch->Commit();
        m_ini.m_batch.reset();
    }
}

bool CIni::Batch::Commit()
{
    return m_ini.m_batch->Commit();
}

void CIni::SetPath(const QString& path)
{
    if (m_batch && path != m_path) {
        m_batch->Commit();
        m_batch = std::make_unique<profile::Batch>(path);
    }
    m_path = path;
}

void CIni::SetFile(const QString& path)
{
    SetPath(path.isNull() ? QString() : path);
    if (m_path.isEmpty())
        return;
    // Created only when nothing stands at the path, nor under another letter case; never
    // replaces a file, whatever it holds.
    if (!ResolveCaseBlind(m_path).isEmpty())
        return;
    QFile file(m_path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file.write("\xFF\xFE", 2);
}

QString CIni::GetRawString(
    const QString& section, const QString& key, const QString& defaultText) const
{
    if (section.isNull() || key.isNull())
        return defaultText;
    if (m_batch)
        return m_batch->ReadString(section, key, defaultText);
    return profile::ReadString(m_path, section, key, defaultText);
}

QString CIni::GetNumberText(const QString& section, const QString& key) const
{
    return GetRawString(section, key, QString()).left(kNumberTextLength);
}

QString CIni::GetString(
    const QString& section, const QString& key, const QString& defaultText) const
{
    return BarsToLineBreaks(GetRawString(section, key, defaultText));
}

bool CIni::WriteString(const QString& section, const QString& key, const QString& text)
{
    if (section.isNull() || key.isNull())
        return false;
    // A lone CR or LF (Qt's edits give LF) would split the line just as a pair would.
    QString stored = text;
    stored.replace(QLatin1String("\r\n"), QLatin1String("|"));
    stored.replace(QLatin1Char('\r'), QLatin1Char('|'));
    stored.replace(QLatin1Char('\n'), QLatin1Char('|'));
    if (m_batch)
        return m_batch->WriteString(section, key, stored);
    return profile::WriteString(m_path, section, key, stored);
}

int CIni::GetInt(const QString& section, const QString& key, int defaultValue, int base) const
{
    const QString text = GetNumberText(section, key);
    return text.isEmpty() ? defaultValue : TextToInt(text, ValidBase(base));
}

bool CIni::WriteInt(const QString& section, const QString& key, int value, int base)
{
    return WriteString(section, key, IntToString(value, base));
}

bool CIni::GetBool(const QString& section, const QString& key, bool defaultValue) const
{
    const QString text = GetNumberText(section, key);
    if (text.isEmpty())
        return defaultValue;
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return true;
    return TextToInt(text, 10) != 0;
}

bool CIni::WriteBool(const QString& section, const QString& key, bool value)
{
    return WriteInt(section, key, value ? 1 : 0, 10);
}

double CIni::GetDouble(const QString& section, const QString& key, double defaultValue) const
{
    const QString text = GetNumberText(section, key);
    return text.isEmpty() ? defaultValue : TextToDouble(text);
}

bool CIni::WriteDouble(const QString& section, const QString& key, double value, int decimals)
{
    return WriteString(section, key, FormatFixed(value, decimals > 0 ? decimals : 6));
}

bool CIni::AppendToValue(const QString& section, const QString& key, const QString& text)
{
    if (text.isNull())
        return false;
    return WriteString(section, key, GetRawString(section, key, QString()) + text);
}

bool CIni::KeyExists(const QString& section, const QString& key) const
{
    if (section.isNull() || key.isNull())
        return false;
    return GetRawString(section, key, kMissingMarker) != kMissingMarker;
}

bool CIni::DeleteKey(const QString& section, const QString& key)
{
    // A null key must not reach the profile layer's section delete.
    if (section.isNull() || key.isNull())
        return false;
    if (m_batch)
        return m_batch->DeleteKey(section, key);
    return profile::DeleteKey(m_path, section, key);
}

bool CIni::DeleteSection(const QString& section)
{
    if (section.isNull())
        return false;
    if (m_batch)
        return m_batch->DeleteSection(section);
    return profile::DeleteSection(m_path, section);
}

bool CIni::RenameKey(const QString& section, const QString& oldKey, const QString& newKey)
{
    if (section.isNull() || oldKey.isNull() || newKey.isNull())
        return false;
    // Names that differ only in case (or blanks) are one key: writing and then deleting it
    // would lose the value.
    if (oldKey == newKey || profile::SameName(oldKey, newKey))
        return true;
    // The old key goes only once the value is safe under the new one.
    if (!WriteString(section, newKey, GetString(section, oldKey, QString())))
        return false;
    return DeleteKey(section, oldKey);
}

void CIni::GetKeyNames(const QString& section, QStringList& names) const
{
    names.clear();
    if (section.isNull())
        return;
    const QStringList lines
        = m_batch ? m_batch->ReadSection(section) : profile::ReadSection(m_path, section);
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        names.append(profile::TrimBlanks(QStringView(line).left(eq)).toString());
    }
}

CIniSection CIni::GetSection(const QString& section) const
{
    if (section.isNull())
        return CIniSection();
    return GetSections({ section }).constFirst();
}

QList<CIniSection> CIni::GetSections(const QStringList& sections) const
{
    QList<CIniSection> result;
    result.reserve(sections.size());
    QList<profile::KeyValues> read
        = m_batch ? m_batch->ReadSections(sections) : profile::ReadSections(m_path, sections);
    for (profile::KeyValues& pairs : read)
        result.append(CIniSection(std::move(pairs)));
    return result;
}

void CIni::ForEachListedSection(const QString& list, const QStringList& listed,
    const QStringList& keys, const ListedVisit& visit) const
{
    // A blank name is looked for, as the single-key reads look for it; a null one is none.
    std::vector<bool> named(size_t(keys.size()));
    for (qsizetype j = 0; j < keys.size(); ++j)
        named[size_t(j)] = !keys[j].isNull();
    const profile::ListedVisit each
        = [&](qsizetype row, QStringView section, std::span<const profile::StoredValue> values) {
              visit(row, section, CIniValues(values.data(), named));
          };
    if (m_batch)
        m_batch->VisitListedValues(list, listed, keys, each);
    else
        profile::VisitListedValues(m_path, list, listed, keys, each);
}

void CIni::GetValueList(
    const QString& section, const QString& key, QStringList& values, const QString& delimiter) const
{
    values.clear();
    const QString value = GetRawString(section, key, QString());
    if (value.isEmpty())
        return;
    if (!delimiter.isNull() && delimiter.isEmpty()) {
        values.append(value);
        return;
    }
    const QString separator = delimiter.isNull() ? QStringLiteral(",") : delimiter;
    for (const QString& item : value.split(separator)) {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty())
            values.append(trimmed);
    }
}

CIniSection::CIniSection(QList<std::pair<QString, QString>>&& pairs)
{
    QStringList keys;
    keys.reserve(pairs.size());
    m_values.reserve(pairs.size());
    // A line of an empty name ("=value") is a key as the single-key reads find it.
    for (auto& [key, value] : pairs) {
        keys.append(std::move(key));
        m_values.append(std::move(value));
    }
    m_keys = profile::NameList(std::move(keys));
}

qsizetype CIniSection::Find(const QString& key) const
{
    return key.isNull() ? -1 : m_keys.Find(key);
}

QString CIniSection::GetString(const QString& key, const QString& defaultText) const
{
    const qsizetype i = Find(key);
    return BarsToLineBreaks(i < 0 ? defaultText : m_values[i]);
}

int CIniSection::GetInt(const QString& key, int defaultValue, int base) const
{
    const qsizetype i = Find(key);
    const QStringView text
        = i < 0 ? QStringView() : QStringView(m_values[i]).left(kNumberTextLength);
    return text.isEmpty() ? defaultValue : TextToInt(text, ValidBase(base));
}

bool CIniSection::KeyExists(const QString& key) const
{
    return Find(key) >= 0;
}

bool CIniValues::KeyExists(qsizetype key) const
{
    return m_named[size_t(key)] && !m_values[key].IsNull();
}

QString CIniValues::GetString(qsizetype key, const QString& defaultText) const
{
    return BarsToLineBreaks(KeyExists(key) ? m_values[key].Text() : defaultText);
}

int CIniValues::GetInt(qsizetype key, int defaultValue, int base) const
{
    // The number's first characters are all it needs: they are read where they lie.
    char16_t units[kNumberTextLength];
    const qsizetype n = KeyExists(key) ? m_values[key].Head(units, kNumberTextLength) : 0;
    return n == 0 ? defaultValue : TextToInt(QStringView(units, n), ValidBase(base));
}
