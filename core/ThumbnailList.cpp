#include "core/ThumbnailList.h"

#include "core/DataText.h"
#include "core/Thumbnails.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <chrono>
#include <memory>
#include <vector>

QPoint ThumbnailPosition(
    int index, int gap, int width, int height, int offset, ThumbnailDirection direction, int lead)
{
    if (direction == ThumbnailDirection::Column)
        return QPoint(offset, lead + index * (height + gap));
    return QPoint(lead + index * (width + gap), offset);
}

namespace {

const char* const kFillName = "thumbnail fill";

// A list's fill under way: the thumbnails still being made, handed to the list as they come.
// A child of the list, dropped with it or by the list's next fill.
class ThumbnailFill : public QObject
{
public:
    ThumbnailFill(
        CListCtrl& list, CImageList& images, const QStringList& paths, int width, int height)
        : QObject(&list)
        , m_list(list)
        , m_images(images)
    {
        setObjectName(QLatin1String(kFillName));
        m_batch = std::make_unique<ThumbnailBatch>(paths, width, height, [this] {
            // On a making thread: the list takes them on its own.
            QMetaObject::invokeMethod(
                this, [this] { Apply(); }, Qt::QueuedConnection);
        });
    }
    ~ThumbnailFill() override
    {
        // No more calls once the batch is gone.
        m_batch.reset();
    }

    void Wait(std::chrono::milliseconds most) { m_batch->Wait(most); }

    // The thumbnails made so far go to their images; a name whose picture does not open loses
    // its item.
    void Apply()
    {
        for (auto& [index, thumbnail] : m_batch->Take()) {
            const int i = int(index);
            if (!thumbnail.isNull()) {
                m_images.Replace(i, thumbnail);
                continue;
            }
            for (int item = 0; item < m_list.GetItemCount(); ++item)
                if (m_list.GetItemImage(item) == i) {
                    m_list.DeleteItem(item);
                    break;
                }
        }
        if (m_batch->Done()) {
            setObjectName(QString()); // no longer pending, nor to be dropped by the next fill
            deleteLater();
        }
    }

private:
    CListCtrl& m_list;
    CImageList& m_images;
    std::unique_ptr<ThumbnailBatch> m_batch;
};

ThumbnailFill* PendingFill(const CListCtrl& list)
{
    return static_cast<ThumbnailFill*>(
        list.findChild<QObject*>(QLatin1String(kFillName), Qt::FindDirectChildrenOnly));
}

} // namespace

void FillThumbnailList(QString folder, QStringList names, CListCtrl& list, CImageList& images,
    int gap, int width, int height, int offset, ThumbnailDirection direction, int lead,
    std::chrono::milliseconds wait)
{
    if (names.isEmpty())
        return;
    // A fill still under way for other names is dropped.
    delete PendingFill(list);
    QStringList paths;
    paths.reserve(names.size());
    for (const QString& name : std::as_const(names))
        paths << folder + name;

    list.SetRedraw(false);
    images.Remove(-1);
    if (list.GetItemCount() > 0)
        list.DeleteAllItems();
    images.SetImageCount(int(names.size()));
    // Items for the files there are, then places: each place would otherwise lay the whole
    // list out again, which makes a long list quadratic. Their pictures come as they are made.
    std::vector<std::pair<int, int>> placed; // item, position in names
    for (int i = 0; i < int(names.size()); ++i)
        if (QFileInfo(paths[i]).isFile())
            placed.emplace_back(-1, i);
    for (auto& [item, i] : placed) {
        item = list.InsertItem(i, names[i], i);
        SetThumbnailName(list, item, names[i]);
    }
    for (const auto& [item, i] : placed)
        list.SetItemPosition(
            item, ThumbnailPosition(i, gap, width, height, offset, direction, lead));
    list.SetRedraw(true);

    // Made beside the window, in parallel and from the cache where they can be.
    new ThumbnailFill(list, images, paths, width, height);
    WaitForThumbnails(list, wait);
}

void WaitForThumbnails(CListCtrl& list, std::chrono::milliseconds most)
{
    if (ThumbnailFill* fill = PendingFill(list)) {
        fill->Wait(most);
        fill->Apply();
    }
}

bool ThumbnailsPending(const CListCtrl& list)
{
    return PendingFill(list) != nullptr;
}

void SetThumbnailName(CListCtrl& list, int item, const QString& name)
{
    list.SetItemTip(item, IsolatedData(name));
    list.SetItemLeftToRight(item);
}

QString ThumbnailPath(const QString& folder, const CListCtrl& list, int item)
{
    if (item < 0 || item >= list.GetItemCount())
        return {};
    return folder + list.GetItemText(item, 0);
}
