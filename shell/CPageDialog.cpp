#include "shell/CPageDialog.h"

#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"
#include "shell/PictureHelpers.h"
#include "shell/SharedState.h"

#include <QPainter>

CPageDialog::CPageDialog(SharedState& state, const DialogTemplate& dialogTemplate,
                         QWidget* parent)
    : CDialog(dialogTemplate, parent)
    , m_state(state)
{
}

CPageDialog::~CPageDialog() = default;

void CPageDialog::SetThumbnailLine(int listId, const ThumbnailLine& line)
{
    auto* list = GetDlgItem<CListCtrl>(listId);
    if (!list)
        return;
    Thumbnails& thumbnails = m_thumbnails[listId];
    thumbnails.line = line;
    thumbnails.images = std::make_unique<CImageList>();
    thumbnails.images->Create(line.width, line.height, ILC_COLOR24, 0, 1);
    list->SetImageList(thumbnails.images.get(), LVSIL_NORMAL);
}

bool CPageDialog::SetBackgroundBitmap(unsigned resourceId)
{
    const bool loaded = m_background.SetBitmap(resourceId);
    update();
    return loaded;
}

void CPageDialog::OnPaint(QPainter& painter)
{
    m_background.Paint(painter, rect());
}

void CPageDialog::ClearPictureList(int listId, QStringList& names)
{
    if (auto* list = GetDlgItem<CListCtrl>(listId)) {
        list->SetRedraw(false);
        const auto thumbnails = m_thumbnails.find(listId);
        if (thumbnails != m_thumbnails.end())
            thumbnails->second.images->Remove(-1);
        list->DeleteAllItems();
        list->SetRedraw(true);
    }
    names.clear();
}

void CPageDialog::RefreshPictureList(int listId, QStringList& names, const QString& folder,
                                     const QString& prefix)
{
    if (folder.isEmpty() || prefix.isEmpty())
        return;
    // Time-stamped names in reverse listing order: the newest picture first.
    if (!ListImageFiles(folder, prefix + QStringLiteral("*.jpg"), names, QString(), true))
        return;
    auto* list = GetDlgItem<CListCtrl>(listId);
    if (!list)
        return;
    const auto thumbnails = m_thumbnails.find(listId);
    if (thumbnails != m_thumbnails.end()) {
        const ThumbnailLine& line = thumbnails->second.line;
        FillThumbnailList(folder, names, *list, *thumbnails->second.images, line.gap, line.width,
                          line.height, line.offset, line.direction);
    } else {
        list->SetRedraw(false);
        list->DeleteAllItems();
        for (int i = 0; i < names.size(); ++i)
            list->InsertItem(i, names[i]);
        list->SetRedraw(true);
    }
    list->setFocus();
}
