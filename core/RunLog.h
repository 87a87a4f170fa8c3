#pragma once
// The run log prolog.txt: a settings file (UTF-16LE with FF FE, CR LF lines) with one section
// "Log", made anew at every start. Each message is one value whose key is the local time in the
// long English form ("Tuesday, March 14, 1995 12:41:29"), ":" and the milliseconds as three
// digits; a message written in the same millisecond as an earlier one is added to the end of its
// value. Line breaks are kept as "|", as the settings files keep them.
//
// Messages are added to the end of the file rather than rewriting it through the settings layer:
// the start alone writes some thirty of them, and a rewrite with its flush to disk for each
// would take longer than the start itself. Writing never fails visibly: a log that cannot be
// written is simply not there.
#include <QDateTime>
#include <QFile>
#include <QSet>
#include <functional>
#include <mutex>

class CRunLog
{
public:
    using Clock = std::function<QDateTime()>;

    CRunLog();

    // Removes an old log at path and starts a new one there.
    void Start(const QString& path);
    void Write(const QString& message);
    QString GetFile() const { return m_file.fileName(); }

    // Tests set the time the log reads.
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // The key of a message written at that local time.
    static QString KeyFor(const QDateTime& time);

private:
    bool Append(const QString& text);

    std::mutex m_mutex;
    QFile m_file;
    Clock m_clock;
    QSet<QString> m_keys;
    QString m_lastKey;
};
