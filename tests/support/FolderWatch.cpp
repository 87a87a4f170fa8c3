/*
 * Watches one folder with inotify for names created in it or moved into it. The constructor opens
 * a non-blocking descriptor and adds the watch, and Created drains every queued event, returning
 * the names in arrival order.
 */
#include "FolderWatch.h"

#include <QFile>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

FolderWatch::FolderWatch(const QString& folder)
{
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd >= 0)
        m_watch = ::inotify_add_watch(
            m_fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
}

FolderWatch::~FolderWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QStringList FolderWatch::Created()
{
    QStringList names;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        // The descriptor is non-blocking, so once the queue is empty the read returns -1 and the
        // loop ends; a failed open also ends it.
        const ssize_t n = m_fd < 0 ? -1 : ::read(m_fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0)
                names << QFile::decodeName(QByteArray(event->name));
            // Each event is a fixed header followed by len name bytes, so the next one starts
            // after both.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return names;
}
