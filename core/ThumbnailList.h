#pragma once
// The thumbnail lists of the iris, skin and hair pages (and the two-picture comparison's strip):
// a list control in icon view with an image list of its own, one thumbnail per picture file.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <chrono>

class CImageList;
class CListCtrl;

enum class ThumbnailDirection { Column, Row };

// The room before the first thumbnail of a line, in pixels.
inline constexpr int kThumbnailLead = 20;

// Replaces the items and images of list with thumbnails of folder + each name (folder ends in
// "/"), in the order of names; nothing changes when names is empty. The image list is sized to
// names; name i gets image i and, when its file loads, an item whose text is the name itself, so
// a page finds an item's file from the item and never from its index (a file that does not load
// gets no item, and the items after it would otherwise point at the wrong names). Item i stands
// at ThumbnailPosition(i, ...), so a passed-over name leaves an empty place in the line.
// Redrawing is suspended while the list fills.
//
// The pictures are decoded beside the window (ThumbnailBatch). The fill waits for them up to
// wait (a quarter of a second, which a folder of photos takes); then the window goes on, every
// file there is has its item, and the thumbnails still to come fill in as they are made (a file
// found not to load then loses its item). The list's next fill drops what is still to come.
inline constexpr std::chrono::milliseconds kThumbnailWait { 250 };
void FillThumbnailList(QString folder, QStringList names, CListCtrl& list, CImageList& images,
    int gap, int width, int height, int offset, ThumbnailDirection direction,
    int lead = kThumbnailLead, std::chrono::milliseconds wait = kThumbnailWait);

// Waits up to most for the thumbnails still to come of the list's last fill, and puts in those
// made: for a window that fills a list without waiting and does other work meanwhile.
void WaitForThumbnails(CListCtrl& list, std::chrono::milliseconds most);

// Whether thumbnails of the list's last fill are still to come.
bool ThumbnailsPending(const CListCtrl& list);

// A thumbnail's caption and tip show its file name as data: as it is written, its extension at
// its end, whatever the language of the word it starts with (an Arabic one would otherwise
// stand after the rest, as "F20261216031704.jpg" and the word). Every list of pictures shows its
// names so, here.
// The tip sets the name apart (IsolatedData); the caption is laid out left to right instead, and
// its text stays the name itself, which a page reads back for the item's file.
void SetThumbnailName(CListCtrl& list, int item, const QString& name);

// Where thumbnail i of a line stands: (offset, lead + i * (height + gap)) in a column,
// (lead + i * (width + gap), offset) in a row.
QPoint ThumbnailPosition(int index, int gap, int width, int height, int offset,
    ThumbnailDirection direction, int lead = kThumbnailLead);

// The full path of an item of such a list: folder + the item's text; empty for no item.
QString ThumbnailPath(const QString& folder, const CListCtrl& list, int item);
