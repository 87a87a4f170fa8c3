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

void Cache::Charge(Entry& entry, qsizetype cost)
{
    std::vector<std::shared_ptr<Entry>> victims;
    {
        std::lock_guard guard(m_lock);
        m_total += cost - entry.cost;
        entry.cost = cost;
        if (m_total <= kBudget)
            return;
        for (const auto& [path, e] : m_entries) {
            if (e.get() != &entry && e->cost > 0)
                victims.push_back(e);
        }
    }
    std::sort(victims.begin(), victims.end(),
        [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
    for (const auto& victim : victims) {
        // Entries in use are skipped: waiting for them here could deadlock.
        std::unique_lock held(victim->lock, std::try_to_lock);
        if (!held)
            continue;
        victim->doc.reset();
        std::lock_guard guard(m_lock);
        m_total -= victim->cost;
        victim->cost = 0;
        if (m_total <= kBudget)
            break;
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
