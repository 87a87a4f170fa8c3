#pragma once
// The one rule by which section and key names are equal, as Windows' private-profile functions
// match them: equal once trimmed of blanks (space, tab, CR), letter case aside. Case is folded
// code unit by code unit (ASCII names, nearly all of them, by a fast path in FoldedName that folds
// them as Unicode does). Every match of names goes through FoldedName: the line-by-line match of a
// small section, the hash index of a big one (NameIndex.h) and a NameList's, so that a name's hash
// and SameName always agree.
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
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

// A name case-folded by Unicode's rule (not trimmed): the way for names beyond ASCII.
QString FoldName(QStringView name);

// A name trimmed and case-folded, as names are matched: on the stack for the names of nearly
// every file, so that thousands of look-ups make no strings. ASCII names, nearly all of them, are
// folded and matched unit by unit where they lie, here alone, whether they lie in a string or in
// a file's bytes; a unit beyond ASCII sends the whole name to FoldName.
class FoldedName
{
    // Before its uses, which deduce its type.
    static auto UnitsOf(QStringView name)
    {
        return [name](qsizetype i) { return char16_t(name[i].unicode()); };
    }

public:
    FoldedName() = default;
    explicit FoldedName(QStringView name)
    {
        name = TrimBlanks(name);
        Fold(name.size(), UnitsOf(name), [name] { return name; });
    }
    // The trimmed name of `count` units that unit(i) gives; whole() gives it as a string.
    template <typename Unit, typename Whole>
    static FoldedName Of(qsizetype count, const Unit& unit, const Whole& whole)
    {
        FoldedName name;
        name.Fold(count, unit, whole);
        return name;
    }
    std::u16string_view View() const
    {
        return std::u16string_view(m_units.data(), size_t(m_units.size()));
    }
    quint32 Hash() const { return quint32(std::hash<std::u16string_view> {}(View())); }
    bool operator==(const FoldedName& o) const { return View() == o.View(); }
    // Whether the name is this one, as SameName compares them.
    bool Matches(QStringView name) const
    {
        name = TrimBlanks(name);
        // Folding keeps the number of units, so names of other lengths never match.
        return name.size() == m_units.size()
            && MatchesUnits(name.size(), UnitsOf(name), [name] { return name; });
    }
    // Whether the trimmed name of `count` units that unit(i) gives is this one; whole() gives it
    // as a string.
    template <typename Unit, typename Whole>
    bool MatchesUnits(qsizetype count, const Unit& unit, const Whole& whole) const
    {
        qsizetype i = 0;
        for (; i < count; ++i) {
            const char16_t c = unit(i);
            if (c >= 0x80)
                return FoldedName(whole()) == *this;
            if (i >= m_units.size() || FoldAscii(c) != m_units[i])
                return false;
        }
        return i == m_units.size();
    }

private:
    template <typename Unit, typename Whole>
    void Fold(qsizetype count, const Unit& unit, const Whole& whole)
    {
        m_units.resize(count);
        for (qsizetype i = 0; i < count; ++i) {
            const char16_t c = unit(i);
            if (c >= 0x80) {
                const QString folded = FoldName(whole());
                m_units.resize(folded.size());
                std::copy(folded.utf16(), folded.utf16() + folded.size(), m_units.data());
                return;
            }
            m_units[i] = FoldAscii(c);
        }
    }

    QVarLengthArray<char16_t, 64> m_units;
};

// Whether two names stand for the same section or key.
bool SameName(QStringView a, QStringView b);

} // namespace profile
