#include "core/ThumbnailList.h"

#include "core/DataText.h"
#include "core/Thumbnails.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"

#include <vector>

QPoint ThumbnailPosition(
    int index, int gap, int width, int height, int offset, ThumbnailDirection direction, int lead)
{
    if (direction == ThumbnailDirection::Column)
        return QPoint(offset, lead + index * (height + gap));
    return QPoint(lead + index * (width + gap), offset);
}

void FillThumbnailList(QString folder, QStringList names, CListCtrl& list, CImageList& images,
    int gap, int width, int height, int offset, ThumbnailDirection direction, int lead)
{
    if (names.isEmpty())
        return;
    QStringList paths;
    paths.reserve(names.size());
    for (const QString& name : std::as_const(names))
        paths << folder + name;
    // Decoded before the list is touched, in parallel and from the cache where it can be.
    const std::vector<QImage> thumbnails = MakeThumbnails(paths, width, height);

    list.SetRedraw(false);
    images.Remove(-1);
    if (list.GetItemCount() > 0)
        list.DeleteAllItems();
    images.SetImageCount(int(names.size()));
    // Pictures first, then items, then places: each place would otherwise lay the whole list
    // out again, which makes a long list quadratic.
    std::vector<std::pair<int, int>> placed; // item, position in names
    for (int i = 0; i < int(names.size()); ++i) {
        const QImage& thumbnail = thumbnails[size_t(i)];
        if (thumbnail.isNull())
            continue;
        images.Replace(i, thumbnail);
        placed.emplace_back(-1, i);
    }
    for (auto& [item, i] : placed) {
        item = list.InsertItem(i, names[i], i);
        SetThumbnailName(list, item, names[i]);
    }
    for (const auto& [item, i] : placed)
        list.SetItemPosition(
            item, ThumbnailPosition(i, gap, width, height, offset, direction, lead));
    list.SetRedraw(true);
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
