#include "skinhair/CHairDialog.h"

#include "capture/CCaptureVideo.h"
#include "capture/CCaptureView.h"
#include "controls/CTButton.h"
#include "controls/CTransparentStatic.h"
#include "platform/ui/CListCtrl.h"
#include "register/ClientPhoto.h"
#include "resources/dialogs/HairPageDialog.h"
#include "shell/CapturedPicture.h"
#include "shell/FileHelpers.h"
#include "shell/PictureHelpers.h"
#include "shell/SharedState.h"
#include "skinhair/CHairAnalysis.h"
#include "skinhair/HairPageLayout.h"

#include <QFile>
#include <QPainter>

using namespace HairPageDialog;

namespace {

const QColor kCaptionColour(200, 255, 180);
const QString kSection = QStringLiteral("HairDialog");
constexpr int kThumbnailGap = 60;
// The main window runs timer 2 on the page while it is shown.
constexpr int kPageTimer = 2;

struct View
{
    int list, picture, caption, placeholder;
    char letter;
};
// Views 1 to 4, in the order of their file letters.
const View kViews[CHairDialog::kViewCount] = {
    { IDC_LIST1, IDC_PICTURE1, IDC_CAPTION1, IDC_PLACEHOLDER1, 'F' },
    { IDC_LIST2, IDC_PICTURE2, IDC_CAPTION2, IDC_PLACEHOLDER2, 'T' },
    { IDC_LIST3, IDC_PICTURE3, IDC_CAPTION3, IDC_PLACEHOLDER3, 'L' },
    { IDC_LIST4, IDC_PICTURE4, IDC_CAPTION4, IDC_PLACEHOLDER4, 'R' },
};

const View& ViewOf(int view)
{
    return kViews[view - 1];
}

} // namespace

CHairDialog::CHairDialog(SharedState& state, QWidget* parent)
    : CPageDialog(state, HairPageDialog::Template(), parent)
{
    Bind<CTButton>(IDC_ANALYSIS);
    Bind<CTButton>(IDC_DELETE);
    Map(IDC_ANALYSIS, BN_CLICKED, &CHairDialog::OnAnalysis);
    Map(IDC_DELETE, BN_CLICKED, &CHairDialog::OnDelete);
    for (int view = 1; view <= kViewCount; ++view) {
        const View& v = ViewOf(view);
        if (auto* caption = Bind<CTransparentStatic>(v.caption)) {
            caption->SetRoundRect(true);
            caption->SetRoundRectColor(kCaptionColour);
        }
        Map(v.picture, STN_CLICKED, Handler([this, view] { OnPictureClick(view); }));
        Map(v.list, NM_CLICK,
            NotifyHandler([this, view](const Notification& n) { OnListClick(view, n); }));
        Map(v.list, LVN_KEYDOWN,
            NotifyHandler([this, view](const Notification& n) { OnListKey(view, n); }));
        Map(v.list, LVN_ITEMCHANGED,
            NotifyHandler([this, view](const Notification& n) { OnListItemChanged(view, n); }));
        SetPaintHandler(v.picture, [this, view](QPainter& painter, const QRect& client) {
            PaintPicture(view, painter, client);
        });
    }
}

QString CHairDialog::Say(const char* key) const
{
    return m_iniLanguage.GetString(kSection, QLatin1String(key));
}

bool CHairDialog::OnInitDialog()
{
    CPageDialog::OnInitDialog();
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    SetDlgItemText(IDC_DELETE, Say("delete"));
    SetDlgItemText(IDC_ANALYSIS, Say("analysis"));
    m_nListWidth = GetDlgItemRect(IDC_LIST1).width();
    LayoutControls();
    for (int view = 1; view <= kViewCount; ++view) {
        CImageList& images = m_imageList[size_t(view - 1)];
        images.Create(m_nThumbWidth, m_nThumbHeight, ILC_COLOR24, 0, 1);
        if (auto* list = GetDlgItem<CListCtrl>(ViewOf(view).list))
            list->SetImageList(&images, LVSIL_NORMAL);
        SetThumbnailLine(ViewOf(view).list, { kThumbnailGap, 0, ThumbnailDirection::Column });
        m_nSelected[size_t(view - 1)] = -1;
        m_bPictureLoaded[size_t(view - 1)] = false;
    }
    return true;
}

void CHairDialog::OnSize(int type, int cx, int cy)
{
    CPageDialog::OnSize(type, cx, cy);
    LayoutControls();
}

void CHairDialog::LayoutControls()
{
    // The lists' width is measured as the page starts; nothing is placed before that.
    if (m_nListWidth <= 0)
        return;
    for (int id = IDC_ANALYSIS; id <= IDC_LIST4; ++id) {
        if (!GetDlgItem(id))
            return;
    }
    const HairPageLayout layout
        = LayOutHairPage(size(), GetDlgItemRect(IDC_ANALYSIS).height(), m_nListWidth);
    GetDlgItem(IDC_ANALYSIS)->setGeometry(layout.analysis);
    GetDlgItem(IDC_DELETE)->setGeometry(layout.remove);
    for (int view = 1; view <= kViewCount; ++view) {
        const View& v = ViewOf(view);
        const size_t i = size_t(view - 1);
        GetDlgItem(v.list)->setGeometry(layout.lists[i]);
        GetDlgItem(v.caption)->setGeometry(layout.captions[i]);
        GetDlgItem(v.picture)->setGeometry(layout.pictures[i]);
        if (QWidget* placeholder = GetDlgItem(v.placeholder)) {
            QRect place(QPoint(), placeholder->size());
            place.moveCenter(layout.pictures[i].center());
            placeholder->setGeometry(place);
        }
    }
    m_nThumbWidth = layout.thumbnail.width();
    m_nThumbHeight = layout.thumbnail.height();
}

void CHairDialog::LoadClient()
{
    m_strDataFolder = m_state.m_strDataFolder;
    m_strHairFolder = m_state.m_strClientFolder.isEmpty()
        ? QString()
        : m_state.m_strClientFolder + QStringLiteral("/hair/");
    m_strCaptureFile = m_state.m_strCaptureFile;
    ClearPage();
    for (int view = 1; view <= kViewCount; ++view)
        RefreshViewList(view);
}

void CHairDialog::ClearPage()
{
    m_strShownPicture.clear();
    for (QString& slot : m_state.m_strHairImage)
        slot.clear();
    m_nCaptureView = 0;
    m_nSelectedView = 0;
    for (int view = 1; view <= kViewCount; ++view) {
        ReleasePicture(view);
        SetDlgItemText(ViewOf(view).caption, QString());
        ClearViewList(view);
    }
}

// --- capture ------------------------------------------------------------------------------------

void CHairDialog::OnPictureClick(int view)
{
    // Only a user takes pictures; the administrator's clicks do nothing.
    if (!m_state.m_bUserMode)
        return;
    m_nCaptureView = view;
    TakePicture();
}

void CHairDialog::TakePicture()
{
    if (m_state.OpenCaptureView)
        m_state.OpenCaptureView(true, CCaptureView::kHair);
}

void CHairDialog::OnTimer(int timerId)
{
    if (timerId != kPageTimer || m_state.m_bClientPhotoCapture)
        return;
    CCaptureVideo* video = m_state.m_captureVideo;
    if (!video || !video->IsImageReady())
        return;
    // Cleared before saving: a failure's message box runs the timer again meanwhile. The view
    // stays, so later pictures (the camera's own button too) go to it.
    const QString source = video->GetImagePath();
    video->ClearImageReady();
    SaveCapture(source);
}

QString CHairDialog::SaveCapture(const QString& source)
{
    if (m_nCaptureView < 1 || m_nCaptureView > kViewCount)
        return {};
    const int view = m_nCaptureView;
    QString saved;
    // Without a client there is no hair folder, and nothing is saved anywhere else.
    if (!m_strHairFolder.isEmpty())
        saved = StoreCapturedPicture(source, m_strHairFolder,
            m_iniLanguage.GetString(QStringLiteral("ImportImage"), QStringLiteral("hair"))
                + QLatin1Char(ViewOf(view).letter),
            StillUpscaleSize(m_state));
    ClearViewList(view);
    RefreshViewList(view);
    if (saved.isEmpty())
        ReportCaptureFailure(Say("string_capturefail"));
    else
        PlayShutterSound(m_strDataFolder);
    return saved;
}

// --- lists ---------------------------------------------------------------------------------------

void CHairDialog::ClearViewList(int view)
{
    ClearPictureList(ViewOf(view).list, m_names[size_t(view - 1)]);
    m_imageList[size_t(view - 1)].Remove(-1);
    m_nSelected[size_t(view - 1)] = -1;
}

void CHairDialog::RefreshViewList(int view)
{
    RefreshPictureList(ViewOf(view).list, m_names[size_t(view - 1)], m_strHairFolder,
        m_iniLanguage.GetString(QStringLiteral("ImportImage"), QStringLiteral("hair"))
            + QLatin1Char(ViewOf(view).letter));
}

void CHairDialog::ReleasePicture(int view)
{
    m_pPicture[size_t(view - 1)].reset();
    m_bPictureLoaded[size_t(view - 1)] = false;
    ShowDlgItem(ViewOf(view).placeholder, true);
    if (QWidget* picture = GetDlgItem(ViewOf(view).picture))
        picture->update();
}

// The picture of the view's selected item: its place in the slot the analysis reads, its name in
// the caption.
void CHairDialog::ShowSelected(int view)
{
    const int selected = m_nSelected[size_t(view - 1)];
    auto* list = GetDlgItem<CListCtrl>(ViewOf(view).list);
    if (selected < 0 || !list || selected >= list->GetItemCount())
        return;
    // The item names its own file, whatever items were passed over before it.
    const QString path = m_strHairFolder + list->GetItemText(selected, 0);
    m_state.m_strHairImage[view - 1] = path;
    ReleasePicture(view);
    bool named = false;
    m_pPicture[size_t(view - 1)] = LoadImageIfAny(path, named);
    const bool held = bool(m_pPicture[size_t(view - 1)]);
    m_bPictureLoaded[size_t(view - 1)] = held;
    ShowDlgItem(ViewOf(view).placeholder, !held);
    SetDlgItemText(ViewOf(view).caption, GetFileNameFromPath(path, false));
    if (QWidget* picture = GetDlgItem(ViewOf(view).picture))
        picture->update();
}

void CHairDialog::Chose(int view)
{
    m_strShownPicture = m_state.m_strHairImage[view - 1];
    m_nSelectedView = view;
}

void CHairDialog::OnListClick(int view, const Notification& notification)
{
    if (notification.item < 0)
        return;
    int& selected = m_nSelected[size_t(view - 1)];
    if (notification.item != selected) {
        selected = notification.item;
        ShowSelected(view);
    }
    Chose(view);
}

void CHairDialog::OnListKey(int view, const Notification& notification)
{
    auto* list = GetDlgItem<CListCtrl>(ViewOf(view).list);
    const int count = list ? list->GetItemCount() : 0;
    if (count == 0)
        return;
    int& selected = m_nSelected[size_t(view - 1)];
    const int before = selected;
    if (notification.key == Qt::Key_Left && selected > 0)
        --selected;
    else if (notification.key == Qt::Key_Right && selected < count - 1)
        ++selected;
    if (selected == before)
        return;
    ShowSelected(view);
    Chose(view);
    // The thumbnails stand in a column, where Left and Right move no highlight: the chosen
    // picture's row is highlighted here.
    list->SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list->EnsureVisible(selected, false);
}

void CHairDialog::OnListItemChanged(int view, const Notification& notification)
{
    // Up, Down, Home, End and the page keys move the list alone: the chosen picture goes with
    // its highlight.
    int& selected = m_nSelected[size_t(view - 1)];
    if (!RowBecameSelected(notification) || notification.item == selected)
        return;
    selected = notification.item;
    ShowSelected(view);
    Chose(view);
}

void CHairDialog::PaintPicture(int view, QPainter& painter, const QRect& client)
{
    if (!m_bPictureLoaded[size_t(view - 1)])
        return;
    DrawImageFitted(client, painter, m_pPicture[size_t(view - 1)].get(), false, 0);
}

void CHairDialog::OnAnalysis()
{
    // Owned by the main window, as a dialog made without a parent is.
    CHairAnalysis analysis(m_state, window());
    analysis.DoModal();
}

void CHairDialog::OnDelete()
{
    if (m_strShownPicture.isEmpty() || GetPathKind(m_strShownPicture) != kPathFile)
        return;
    if (Prompts::MessageBox(
            this, m_strShownPicture, Say("string_delete"), MB_OKCANCEL | MB_ICONWARNING)
        != IDOK)
        return;
    if (!QFile::remove(m_strShownPicture)) {
        Prompts::MessageBox(this, Say("string_deletefailed") + m_strShownPicture,
            Say("string_delete"), MB_OK | MB_ICONWARNING);
        return;
    }
    const int view = m_nSelectedView;
    if (view >= 1 && view <= kViewCount) {
        ClearViewList(view);
        RefreshViewList(view);
        m_state.m_strHairImage[view - 1].clear();
        SetDlgItemText(ViewOf(view).caption, QString());
        ReleasePicture(view);
        m_nSelected[size_t(view - 1)] = -1;
    }
    m_strShownPicture.clear();
    repaint();
}
