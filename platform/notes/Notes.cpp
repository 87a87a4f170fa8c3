#include "platform/notes/Notes.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex sinkMutex;
NoteSink& Sink()
{
    static NoteSink sink;
    return sink;
}

} // namespace

void SetNoteSink(NoteSink sink)
{
    const std::lock_guard lock(sinkMutex);
    Sink() = std::move(sink);
}

void Note(const QString& note)
{
    NoteSink sink;
    {
        const std::lock_guard lock(sinkMutex);
        sink = Sink();
    }
    // Called outside the lock: a sink may take locks of its own, or note again.
    if (sink)
        sink(note);
    else
        std::fprintf(stderr, "Qelovan-512: %s\n", note.toLocal8Bit().constData());
}
