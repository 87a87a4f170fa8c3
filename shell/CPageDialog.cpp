/*
 * Implements the parts the page base shares. The constructor keeps the shared state, painting
 * hands the whole client rectangle to the background, and the picture-list helpers fill or empty
 * one list control together with the caller's name list, keeping the two in the same order.
 */
#include "shell/CPageDialog.h"

#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"
#include "shell/PictureHelpers.h"
#include "shell/SharedState.h"

#include <QPainter>

// The state is held by reference, so it must outlive the page.
CPageDialog::CPageDialog(SharedState& state, const DialogTemplate& dialogTemplate,
                         QWidget* parent)
    : CDialog(dialogTemplate, parent)
    , m_state(state)
{
}

bool CPageDialog::SetBackgroundBitmap(unsigned resourceId)
{
    const bool loaded = m_background.SetBitmap(resourceId);
    // The page repaints even when loading failed, so it shows whatever the background now holds.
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
        // Redraw is off while the items go, so the list repaints once. The image list's thumbnails
        // are dropped along with the items.
        list->SetRedraw(false);
        if (CImageList* images = list->GetImageList(LVSIL_NORMAL))
            images->Remove(-1);
        list->DeleteAllItems();
        list->SetRedraw(true);
    }
    // The names are cleared even when the list control is missing.
    names.clear();
}

void CPageDialog::RefreshPictureList(int listId, QStringList& names, const QString& folder,
                                     const QString& prefix)
{
    // A missing folder or prefix changes nothing, the names included.
    if (folder.isEmpty() || prefix.isEmpty())
        return;
    // Time-stamped names in reverse listing order: the newest picture first.
    if (!ListImageFiles(folder, prefix + QStringLiteral("*.jpg"), names, QString(), true))
        return;
    // From here on the names already hold the new listing, even if the control turns out to be
    // missing.
    auto* list = GetDlgItem<CListCtrl>(listId);
    if (!list)
        return;
    const auto line = m_thumbnailLines.find(listId);
    CImageList* images = list->GetImageList(LVSIL_NORMAL);
    // Thumbnails need both a line set with SetThumbnailLine and an image list that has been
    // created. The image list's size sets each thumbnail's width and height.
    if (line != m_thumbnailLines.end() && images && images->IsCreated()) {
        const QSize size = images->GetImageSize();
        FillThumbnailList(folder, names, *list, *images, line->second.gap, size.width(),
                          size.height(), line->second.offset, line->second.direction);
    } else {
        // Otherwise the list is rebuilt as plain text items, one per name, in the names' order.
        list->SetRedraw(false);
        list->DeleteAllItems();
        for (int i = 0; i < names.size(); ++i)
            list->InsertItem(i, names[i]);
        list->SetRedraw(true);
    }
    list->setFocus();
}

void CPageDialog::ReportCaptureFailure(const QString& text)
{
    // The title comes from the language file and falls back to "capture" when the entry is
    // missing. The box has one OK button and an error icon.
    Prompts::MessageBox(this, text,
        m_state.m_iniLanguage.GetString(QStringLiteral("Qelovan-512"), QStringLiteral("capture")),
        MB_OK | MB_ICONERROR);
}
