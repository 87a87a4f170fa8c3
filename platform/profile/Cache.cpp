#include "platform/profile/Cache.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace profile {

// The key of a file in the cache: absolute, without "." or empty components, which never change
// which file a path names. ".." stays, since after a symbolic link it may.
QString AbsolutePath(const QString& path)
{
    const QString absolute
        = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    if (!absolute.contains(QLatin1String("//")) && !absolute.contains(QLatin1String("/./"))
        && !absolute.endsWith(QLatin1String("/.")))
        return absolute;
    QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    QString cleaned = QLatin1Char('/') + parts.join(QLatin1Char('/'));
    if (absolute.endsWith(QLatin1Char('/')) && !cleaned.endsWith(QLatin1Char('/')))
        cleaned += QLatin1Char('/');
    return cleaned;
}

std::shared_ptr<Entry> Cache::Get(const QString& path)
{
    const QString absolute = AbsolutePath(path);
    std::lock_guard guard(m_lock);
    std::shared_ptr<Entry>& slot = m_entries[absolute];
    if (!slot)
        slot = std::make_shared<Entry>(absolute);
    else if (slot->listed)
        m_used.splice(m_used.begin(), m_used, slot->place);
    std::shared_ptr<Entry> entry = slot;
    if (m_entries.size() >= m_sweepAt)
        Sweep();
    return entry;
}

void Cache::Sweep()
{
    std::erase_if(m_entries,
        [](const auto& item) { return item.second.use_count() == 1 && !item.second->listed; });
    // Every sweep at least halves what is left to sweep, so each Get pays for a few at most.
    m_sweepAt = std::max<size_t>(64, m_entries.size() * 2);
}

void Cache::Charge(Entry& entry, qsizetype cost)
{
    std::lock_guard guard(m_lock);
    m_total += cost - entry.cost;
    entry.cost = cost;
    if (cost > 0 && !entry.listed) {
        m_used.push_front(&entry);
        entry.place = m_used.begin();
        entry.listed = true;
    } else if (cost == 0 && entry.listed) {
        m_used.erase(entry.place);
        entry.listed = false;
    }
    for (auto it = m_used.end(); m_total > kBudget && it != m_used.begin();) {
        Entry* victim = *--it;
        if (victim == &entry)
            continue; // its lock is held here
        // An entry in use is passed over: waiting for it here could deadlock.
        std::unique_lock held(victim->lock, std::try_to_lock);
        if (!held)
            continue;
        victim->doc.reset();
        m_total -= victim->cost;
        victim->cost = 0;
        victim->listed = false;
        it = m_used.erase(it);
        held.unlock();
        if (const auto found = m_entries.find(victim->path);
            found != m_entries.end() && found->second.use_count() == 1)
            m_entries.erase(found);
    }
}

void Forget(Entry& entry)
{
    if (entry.doc)
        ++entry.version;
    entry.doc.reset();
    Cache::Instance().Charge(entry, 0);
}

} // namespace profile
