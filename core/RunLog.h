#pragma once
// The run log prolog.txt: a settings file (UTF-16LE with FF FE, CR LF lines) with one section
// "Log", made anew at every start. Each message is one value whose key is the local time in the
// long English form ("Tuesday, March 14, 1995 12:41:29"), ":" and the milliseconds as three
// digits; a message written in the same millisecond as an earlier one is added to the end of its
// value. Line breaks are kept as "|", as the settings files keep them.
//
// Messages are added to the end of the file rather than rewriting it through the settings layer:
// the start alone writes some thirty of them, and a rewrite with its flush to disk for each
// would take longer than the start itself. Each write still goes to the file that has the log's
// name at that moment, as a settings file's would: a log replaced under it (a restore renames the
// archive's copy over it) is written on from that file's end. Writing never fails visibly: a log
// that cannot be written is simply not there.
#include <QDateTime>
#include <QFile>
#include <QSet>
#include <functional>
#include <mutex>

#include <sys/types.h>

class CRunLog
{
public:
    using Clock = std::function<QDateTime()>;

    CRunLog();

    // Removes an old log at path and starts a new one there.
    void Start(const QString& path);
    void Write(const QString& message);
    QString GetFile() const { return m_path; }

    // Tests set the time the log reads.
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // The key of a message written at that local time.
    static QString KeyFor(const QDateTime& time);

private:
    bool Append(const QString& text);
    // Makes a new log file at the log's name.
    bool Create();
    // Points m_file at the file that has the log's name now; false when no file can be written
    // there. m_file stays closed for a file that only the settings layer can add to.
    bool Follow();
    bool Reopen();

    std::mutex m_mutex;
    QString m_path;
    QByteArray m_nativePath;
    QFile m_file;
    // The file m_file has open, to notice when the name has been given to another.
    dev_t m_device = 0;
    ino_t m_inode = 0;
    Clock m_clock;
    QSet<QString> m_keys;
    QString m_lastKey;
};
