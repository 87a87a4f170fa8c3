#pragma once
// Thumbnails of picture files: the whole picture squeezed into width x height, without keeping
// its aspect, as the pages' thumbnail lists show them.
//
// The pictures are JPEG files, as the pages list them, decoded at a reduced size (the JPEG
// decoder's size hint gives the smallest eighth, quarter or half that still covers the
// thumbnail); a file of another content gets no thumbnail. Every thumbnail is kept in a
// process-wide cache by path and thumbnail size, and taken from it again as long as the file
// keeps its size, modification time and inode; a changed file is decoded anew. All functions
// may be called from any thread.
#include <QImage>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The thumbnail of one file: a width x height picture, or a null image when the file does not
// open (OpenPicture's rule: no plain file, no picture, or one too large to open). A damaged
// picture shows what could be read of it. A picture smaller than the thumbnail is stretched over
// the whole tile.
QImage MakeThumbnail(const QString& path, int width, int height);

// The thumbnails of several files, in the order of paths; those not in the cache are decoded in
// parallel on the machine's cores, within a budget of the memory their decodes take at once (a
// picture above the budget decodes alone).
std::vector<QImage> MakeThumbnails(const QStringList& paths, int width, int height);

// Thumbnails of several files made on threads of their own, as MakeThumbnails makes them (the
// cache and the memory budget included), for a window that goes on meanwhile: Take hands over
// those made so far, and notify (when given) is called on a making thread each time there are
// more. A dropped batch makes no more: those under way are finished and dropped, and notify is
// not called after the batch is gone.
class ThumbnailBatch
{
public:
    ThumbnailBatch(
        const QStringList& paths, int width, int height, std::function<void()> notify = {});
    ~ThumbnailBatch();
    ThumbnailBatch(const ThumbnailBatch&) = delete;
    ThumbnailBatch& operator=(const ThumbnailBatch&) = delete;

    // Waits at most that long for every thumbnail; true when all are made.
    bool Wait(std::chrono::milliseconds most);
    // The thumbnails made since the last call, each with its index in paths; a null image for a
    // file that does not open (MakeThumbnail's rule).
    std::vector<std::pair<std::size_t, QImage>> Take();
    bool Done() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// Forgets every cached thumbnail (tests, benchmarks).
void ClearThumbnailCache();

// The most memory that thumbnail decodes took at once, as their headers weigh it, since the
// last call (tests, benchmarks).
qint64 TakeThumbnailDecodePeak();
