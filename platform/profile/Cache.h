#pragma once
// Inside platform/profile: the parsed files kept between calls, each with the stamp that tells it
// from a changed file (Stamp.h).
#include "platform/profile/Document.h"
#include "platform/profile/Stamp.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace profile {

struct Entry
{
    explicit Entry(const QString& path)
        : path(path)
        , native(QFile::encodeName(path))
    {
    }

    const QString path; // absolute, its key in the cache
    const QByteArray native;
    std::mutex lock; // serialises everything done with this file
    std::unique_ptr<Document> doc; // under lock
    Stamp stamp; // under lock
    // Under lock: whether the stamp alone tells a change; otherwise the file's bytes are compared.
    bool settled = false;
    // Under lock: counts the documents held, so a reader knows whether the text changed since.
    quint64 version = 0;
    // Under the cache's lock: what the document costs, and its place in the order of use while
    // it holds one.
    qsizetype cost = 0;
    bool listed = false;
    std::list<Entry*>::iterator place;
};

struct PathHash
{
    size_t operator()(const QString& s) const noexcept
    {
        const auto* units = reinterpret_cast<const char16_t*>(s.constData());
        return std::hash<std::u16string_view> {}(std::u16string_view(units, size_t(s.size())));
    }
};

// The key of a file in the cache: absolute, without "." or empty components.
QString AbsolutePath(const QString& path);

// Parsed files by absolute path, within a budget of memory. Whoever holds an entry (a shared
// pointer to it) holds the one entry of its path, so one path always has one lock: an entry is
// dropped only when nothing else holds it and it holds no document. Documents are dropped least
// recently used first when the cache grows beyond its budget, except those in use.
class Cache
{
public:
    static Cache& Instance()
    {
        static Cache cache;
        return cache;
    }

    std::shared_ptr<Entry> Get(const QString& path);
    // Records what an entry's document costs (0: it has none); called with the entry's lock held.
    void Charge(Entry& entry, qsizetype cost);

private:
    // Twice what the largest register measured holds (50,000 clients, about 62 MB parsed), so
    // that it stays beside the language and settings files the same dialog reads.
    static constexpr qsizetype kBudget = 128 * 1024 * 1024;

    // Drops the entries without a document that nobody holds.
    void Sweep();

    std::mutex m_lock;
    std::unordered_map<QString, std::shared_ptr<Entry>, PathHash> m_entries;
    std::list<Entry*> m_used; // the entries with a document, most recently used first
    qsizetype m_total = 0;
    size_t m_sweepAt = 64;
};

// Drops the entry's document, which no longer stands for the file; call with its lock held.
void Forget(Entry& entry);

} // namespace profile
