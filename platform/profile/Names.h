#pragma once
// The one rule by which section and key names are equal, as Windows' private-profile functions
// match them: equal once trimmed of blanks (space, tab, CR), letter case aside. Case is folded
// code unit by code unit (ASCII names, nearly all of them, by a fast path that folds them as
// Unicode does). Every match of names goes through FoldedName: the line-by-line match of a small
// section, the hash index of a big one (NameIndex.h) and a NameList's, so that a name's hash
// and SameName always agree.
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <string_view>

namespace profile {

inline bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r';
}

// Inline, as every look-up of a name runs it.
inline QStringView TrimBlanks(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && IsBlank(s[b].unicode()))
        ++b;
    while (e > b && IsBlank(s[e - 1].unicode()))
        --e;
    return s.sliced(b, e - b);
}

inline char16_t FoldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// A name case-folded (not trimmed).
QString FoldName(QStringView name);

// A name trimmed and case-folded, as names are matched: on the stack for the names of nearly
// every file, so that thousands of look-ups make no strings.
class FoldedName
{
public:
    FoldedName() = default;
    explicit FoldedName(QStringView name)
    {
        name = TrimBlanks(name);
        m_units.resize(name.size());
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char16_t c = name[i].unicode();
            if (c >= 0x80) {
                Assign(FoldName(name));
                return;
            }
            m_units[i] = FoldAscii(c);
        }
    }
    void Assign(QStringView folded)
    {
        m_units.resize(folded.size());
        std::copy(folded.utf16(), folded.utf16() + folded.size(), m_units.data());
    }
    std::u16string_view View() const
    {
        return std::u16string_view(m_units.data(), size_t(m_units.size()));
    }
    quint32 Hash() const { return quint32(std::hash<std::u16string_view> {}(View())); }
    bool operator==(const FoldedName& o) const { return View() == o.View(); }
    // Whether the name is this one, as SameName compares them: an ASCII name is folded as it is
    // compared, without a copy.
    bool Matches(QStringView name) const
    {
        name = TrimBlanks(name);
        // Folding keeps the number of units, so names of other lengths never match.
        if (name.size() != m_units.size())
            return false;
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char16_t c = name[i].unicode();
            if (c >= 0x80)
                return FoldedName(name) == *this;
            if (FoldAscii(c) != m_units[i])
                return false;
        }
        return true;
    }

    QVarLengthArray<char16_t, 64> m_units;
};

// Whether two names stand for the same section or key.
bool SameName(QStringView a, QStringView b);

} // namespace profile
