#pragma once
// Names held apart from a file (the keys of a section as read), found as the file finds its own:
// by the one rule of Names.h, the first of a name winning, by the same policy as the file's.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

namespace profile {

class NameIndex;

// The one policy for finding a name among many, a file's key lines in a section (counted with
// the section's other lines) and a NameList's names alike: up to this many are gone through one
// by one, which costs less than hashing the name asked for and makes no table; more are indexed.
constexpr qsizetype kScannedNames = 64;
inline bool IsIndexed(qsizetype names)
{
    return names > kScannedNames;
}

class NameList
{
public:
    NameList() = default;
    explicit NameList(QStringList names);

    qsizetype Size() const { return m_names.size(); }
    const QString& At(qsizetype i) const { return m_names[i]; }
    // The place of the first name that stands for this one, or -1.
    qsizetype Find(QStringView name) const;

private:
    QStringList m_names;
    std::shared_ptr<const NameIndex> m_index; // a long list's, never changed once made
};

} // namespace profile
