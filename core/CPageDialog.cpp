/*
 * Implements what every page shares. Painting is left to the background object. A picture column
 * is filled from a listing of the client's folder. A timer step hands a waiting captured picture
 * to the page's save callback. Saving reloads the column and then either sounds the shutter or
 * reports the failure. ReloadPictureList clears the column before refreshing it, because
 * RefreshPictureList returns early and leaves the list untouched when no picture matches.
 */
#include "core/CPageDialog.h"

#include "core/DataText.h"
#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/Prompts.h"

#include <QFile>
#include <QPainter>

CPageDialog::CPageDialog(
    SharedState& state, const DialogTemplate& dialogTemplate, Capture capture, QWidget* parent)
    : CDialog(dialogTemplate, parent)
    , m_state(state)
    , m_capture(std::move(capture))
{
}

bool CPageDialog::SetBackgroundBitmap(unsigned resourceId)
{
    const bool loaded = m_background.SetBitmap(resourceId);
    // A repaint is asked for whether or not the bitmap loaded.
    update();
    return loaded;
}

void CPageDialog::OnPaint(QPainter& painter)
{
    m_background.Paint(painter, rect());
}

void CPageDialog::ClearPictureList(PictureColumn& column)
{
    // Without the list control the thumbnails are left alone, but the names and the selection are
    // still reset.
    if (auto* list = GetDlgItem<CListCtrl>(column.list)) {
        // Redraw is held off so the list is not repainted once per deleted item.
        list->SetRedraw(false);
        column.images.Remove(-1);
        list->DeleteAllItems();
        list->SetRedraw(true);
    }
    column.names.clear();
    column.selection = -1;
}

void CPageDialog::RefreshPictureList(
    PictureColumn& column, const QString& folder, const QString& word)
{
    // Without a folder or a word nothing is listed, and the column keeps what it had.
    if (folder.isEmpty() || word.isEmpty())
        return;
    QStringList& names = column.names;
    // Time-stamped names in reverse listing order: the newest picture first.
    if (!ListImageFiles(folder, word + QStringLiteral("*.jpg"), names, QString(), true))
        return;
    // The column's names are already replaced at this point, even when the control is missing.
    auto* list = GetDlgItem<CListCtrl>(column.list);
    if (!list)
        return;
    const auto line = m_thumbnailLines.find(column.list);
    CImageList* images = list->GetImageList(LVSIL_NORMAL);
    // Thumbnails are drawn only for a list with a registered line and a created normal image list;
    // their size is that image list's.
    if (line != m_thumbnailLines.end() && images && images->IsCreated()) {
        const QSize size = images->GetImageSize();
        FillThumbnailList(folder, names, *list, *images, line->second.gap, size.width(),
            size.height(), line->second.offset, line->second.direction);
    } else {
        // Otherwise each item i shows names[i] alone.
        list->SetRedraw(false);
        list->DeleteAllItems();
        for (int i = 0; i < names.size(); ++i)
            SetThumbnailName(*list, list->InsertItem(i, names[i]), names[i]);
        list->SetRedraw(true);
    }
    list->setFocus();
}

void CPageDialog::ReloadPictureList(
    PictureColumn& column, const QString& folder, const QString& word)
{
    // Clearing first matters: after the folder's last matching picture is deleted,
    // RefreshPictureList would otherwise keep showing it.
    ClearPictureList(column);
    RefreshPictureList(column, folder, word);
}

void CPageDialog::TakeCapturedPicture(
    int timerId, int pageTimer, const std::function<void(const QString& source)>& save)
{
    // Only the page's own timer counts. While the client editor's photo capture is on, the waiting
    // picture is left to it.
    if (timerId != pageTimer || m_state.m_bClientPhotoCapture)
        return;
    // takeWaiting gives the picture up before save runs.
    if (const std::optional<QString> source = m_capture.takeWaiting())
        save(*source);
}

QString CPageDialog::SaveAndReport(PictureColumn& column, const QString& source,
    const QString& folder, const QString& word, const QString& failText)
{
    PictureFault fault = PictureFault::None;
    // With no folder, store is never called, so saved is empty, fault stays None and failText is
    // reported.
    const QString saved
        = folder.isEmpty() ? QString() : m_capture.store(source, folder, word, fault);
    // Reloaded in both outcomes, so the list matches the folder after a failed save too.
    ReloadPictureList(column, folder, word);
    if (saved.isEmpty()) {
        // When PictureFaultText gives no text for the fault, the caller's failText is shown
        // instead.
        const QString faultText = PictureFaultText(m_state.m_iniLanguage, fault);
        ReportCaptureFailure(faultText.isEmpty() ? failText : faultText);
    } else
        m_capture.shutter();
    return saved;
}

bool CPageDialog::DeleteAfterAsking(
    const QString& path, const QString& caption, const QString& failure, unsigned failIcon)
{
    // Nothing is asked when the path matches nothing or only folders.
    if (path.isEmpty() || GetPathKind(path) != kPathFile)
        return false;
    // The path is isolated as left-to-right data so its separators keep their order in a
    // right-to-left language; only OK goes on.
    if (Prompts::MessageBox(this, IsolatedData(path), caption, MB_OKCANCEL | MB_ICONWARNING)
        != IDOK)
        return false;
    // On a failed removal the caller's message is shown with its icon, and false is returned.
    if (!QFile::remove(path)) {
        Prompts::MessageBox(this, failure, caption, MB_OK | failIcon);
        return false;
    }
    return true;
}

void CPageDialog::ReportCaptureFailure(const QString& text)
{
    // The title is read from the language file on each report.
    Prompts::MessageBox(this, text,
        m_state.m_iniLanguage.GetString(QStringLiteral("Qelovan-512"), QStringLiteral("capture")),
        MB_OK | MB_ICONERROR);
}
