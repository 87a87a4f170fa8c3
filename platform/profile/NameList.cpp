/*
 * Looks names up in a list. Long lists are looked up by hash, short ones scanned, and both use the
 * same trimming and case folding.
 */
#include "platform/profile/NameList.h"

#include "platform/profile/NameIndex.h"
#include "platform/profile/Names.h"

namespace profile {

NameList::NameList(QStringList names)
    : m_names(std::move(names))
{
    // Lists of up to kScannedNames names get no index; Find scans them.
    if (!IsIndexed(m_names.size()))
        return;
    auto index = std::make_shared<NameIndex>();
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        const FoldedName name(m_names.at(i));
        // Add skips a name already indexed, so the lowest place of each name wins, as the scan
        // finds it.
        index->Add(
            name.Hash(), i, [&](qsizetype other) { return name.Matches(m_names.at(other)); });
    }
    m_index = std::move(index);
}

qsizetype NameList::Find(QStringView name) const
{
    const FoldedName wanted(name);
    if (m_index)
        return m_index->Find(
            wanted.Hash(), [&](qsizetype i) { return wanted.Matches(m_names.at(i)); });
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (wanted.Matches(m_names.at(i)))
            return i;
    }
    return -1;
}

} // namespace profile
