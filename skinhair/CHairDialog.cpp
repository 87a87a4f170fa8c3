/*
 * Runs the hair page: four views, each with a thumbnail list of the client's pictures, a picture
 * area and a caption. A view's file names begin with the language's hair word and the view's
 * letter. A list click, an arrow key or a highlight change stores the item's index, loads its file
 * with ShowSelected, and through Chose makes it the picture that Delete removes. The file's path
 * also goes into the shared m_strHairImage slot that the analysis sheet reads. A click on a
 * picture area records the view and opens the capture view; the page timer then saves each
 * captured picture into that view's list.
 */
#include "skinhair/CHairDialog.h"

#include "capture/CCaptureView.h"
#include "capture/PageCapture.h"
#include "controls/CTButton.h"
#include "controls/CTransparentStatic.h"
#include "core/DataText.h"
#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "platform/ui/CListCtrl.h"
#include "resources/dialogs/HairPageDialog.h"
#include "skinhair/CHairAnalysis.h"
#include "skinhair/HairPageLayout.h"

#include <QPainter>

using namespace HairPageDialog;

namespace {

const QColor kCaptionColour(200, 255, 180);
const QString kSection = QStringLiteral("HairDialog");
constexpr int kThumbnailGap = 60;
// The main window runs timer 2 on the page while it is shown.
constexpr int kPageTimer = 2;

// One view's control ids, and the letter its file names carry after the hair word.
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

// Views are numbered 1 to 4, so view 1 reads kViews[0]; any other number falls outside the table.
const View& ViewOf(int view)
{
    return kViews[view - 1];
}

} // namespace

CHairDialog::CHairDialog(SharedState& state, QWidget* parent)
    : CPageDialog(state, HairPageDialog::Template(), PageCapture(state), parent)
{
    Bind<CTButton>(IDC_ANALYSIS);
    Bind<CTButton>(IDC_DELETE);
    Map(IDC_ANALYSIS, BN_CLICKED, &CHairDialog::OnAnalysis);
    Map(IDC_DELETE, BN_CLICKED, &CHairDialog::OnDelete);
    // Each handler captures its view number, so one set of member functions serves all four
    // columns.
    for (int view = 1; view <= kViewCount; ++view) {
        const View& v = ViewOf(view);
        // The column keeps its list id so the shared picture-list helpers can reach the control.
        ColumnOf(view).list = v.list;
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

// The language's hair word followed by the view's letter: with the word "Hair", view 3 gives
// "HairL".
QString CHairDialog::Word(int view) const
{
    return m_iniLanguage.GetString(QStringLiteral("ImportImage"), QStringLiteral("hair"))
        + QLatin1Char(ViewOf(view).letter);
}

bool CHairDialog::OnInitDialog()
{
    CPageDialog::OnInitDialog();
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    SetDlgItemText(IDC_DELETE, Say("delete"));
    SetDlgItemText(IDC_ANALYSIS, Say("analysis"));
    // The list width must be known before LayoutControls runs, because it places nothing while the
    // width is 0.
    m_nListWidth = GetDlgItemRect(IDC_LIST1).width();
    LayoutControls();
    for (ViewColumn& column : m_views) {
        // The image lists are made after LayoutControls has set the thumbnail size, so thumbnails
        // take the size of the layout at start.
        column.images.Create(m_nThumbWidth, m_nThumbHeight, ILC_COLOR24, 0, 1);
        if (auto* list = GetDlgItem<CListCtrl>(column.list))
            list->SetImageList(&column.images, LVSIL_NORMAL);
        SetThumbnailLine(column.list, { kThumbnailGap, 0, ThumbnailDirection::Column });
        column.selection = -1;
        column.pictureLoaded = false;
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
    // Nothing is moved unless every id from IDC_ANALYSIS to IDC_LIST4 names a control.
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
            // A placeholder keeps its own size and is only centred on its picture area.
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
    // Without a client folder the hair folder is empty, so no list item can name a file.
    m_strHairFolder = m_state.m_strClientFolder.isEmpty()
        ? QString()
        : m_state.m_strClientFolder + QStringLiteral("/hair/");
    // The page is cleared before the lists are filled, so no picture, caption or slot of the
    // previous client remains.
    ClearPage();
    for (int view = 1; view <= kViewCount; ++view)
        RefreshViewList(view);
}

void CHairDialog::ClearPage()
{
    m_strShownPicture.clear();
    // Emptying the shared slots leaves the analysis sheet with no pictures from the previous
    // client.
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
    if (m_state.m_bAdministratorLoggedIn)
        return;
    // SaveCapture reads this view when the timer brings a captured picture.
    m_nCaptureView = view;
    TakePicture();
}

void CHairDialog::TakePicture()
{
    // An unset OpenCaptureView opens nothing.
    if (m_state.OpenCaptureView)
        m_state.OpenCaptureView(true, CCaptureView::kHair);
}

void CHairDialog::OnTimer(int timerId)
{
    // The view stays, so later pictures (the camera's own button too) go to it.
    TakeCapturedPicture(
        timerId, kPageTimer, [this](const QString& source) { SaveCapture(source); });
}

QString CHairDialog::SaveCapture(const QString& source)
{
    const int view = m_nCaptureView;
    // With no view asked for, nothing is saved and the user is not told.
    if (view < 1 || view > kViewCount)
        return {};
    return SaveAndReport(
        ColumnOf(view), source, m_strHairFolder, Word(view), Say("string_capturefail"));
}

// --- lists ---------------------------------------------------------------------------------------

void CHairDialog::ClearViewList(int view)
{
    ClearPictureList(ColumnOf(view));
}

void CHairDialog::RefreshViewList(int view)
{
    RefreshPictureList(ColumnOf(view), m_strHairFolder, Word(view));
}

void CHairDialog::ReleasePicture(int view)
{
    // The placeholder is shown again and the picture area repainted, so the freed bitmap is no
    // longer drawn.
    ColumnOf(view).picture.reset();
    ColumnOf(view).pictureLoaded = false;
    ShowDlgItem(ViewOf(view).placeholder, true);
    if (QWidget* picture = GetDlgItem(ViewOf(view).picture))
        picture->update();
}

// The picture of the view's selected item: its place in the slot the analysis reads, its name in
// the caption.
void CHairDialog::ShowSelected(int view)
{
    ViewColumn& column = ColumnOf(view);
    const int selected = column.selection;
    auto* list = GetDlgItem<CListCtrl>(column.list);
    // An index of -1, or one past the list's end, loads nothing and leaves the slot and caption as
    // they are.
    if (selected < 0 || !list || selected >= list->GetItemCount())
        return;
    // The item names its own file, whatever items were passed over before it.
    const QString path = m_strHairFolder + list->GetItemText(selected, 0);
    // The analysis sheet reads this slot, so it follows every change of selection.
    m_state.m_strHairImage[view - 1] = path;
    ReleasePicture(view);
    bool named = false;
    column.picture = LoadImageIfAny(path, named);
    const bool held = bool(column.picture);
    column.pictureLoaded = held;
    // A file that cannot be loaded leaves the placeholder in view, though the slot and caption
    // still name it.
    ShowDlgItem(ViewOf(view).placeholder, !held);
    // A file name is data: as it is written, whatever the word it starts with.
    SetDlgItemText(ViewOf(view).caption, IsolatedData(GetFileNameFromPath(path, false)));
    if (QWidget* picture = GetDlgItem(ViewOf(view).picture))
        picture->update();
}

void CHairDialog::Chose(int view)
{
    // Delete acts on this path and view, whichever view was used last.
    m_strShownPicture = m_state.m_strHairImage[view - 1];
    m_nSelectedView = view;
}

void CHairDialog::OnListClick(int view, const Notification& notification)
{
    // A click away from any item, with an index below 0, changes nothing.
    if (notification.item < 0)
        return;
    int& selected = ColumnOf(view).selection;
    // A click on the item already shown does not load it again, but still makes this view the one
    // that Delete acts on.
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
    int& selected = ColumnOf(view).selection;
    const int before = selected;
    // Left and Right step within 0 to count - 1. From -1, Right gives 0; Left at 0 or at -1
    // changes nothing and returns.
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
    int& selected = ColumnOf(view).selection;
    // A change for the row already held, such as the highlight that OnListKey sets itself, loads
    // nothing again.
    if (!RowBecameSelected(notification) || notification.item == selected)
        return;
    selected = notification.item;
    ShowSelected(view);
    Chose(view);
}

void CHairDialog::PaintPicture(int view, QPainter& painter, const QRect& client)
{
    const ViewColumn& column = ColumnOf(view);
    // Nothing is painted while no picture is loaded; the placeholder shows instead.
    if (!column.pictureLoaded)
        return;
    DrawImageFitted(client, painter, column.picture.get(), false, 0);
}

void CHairDialog::OnAnalysis()
{
    // Owned by the main window, as a dialog made without a parent is.
    CHairAnalysis analysis(m_state, window());
    analysis.DoModal();
}

void CHairDialog::OnDelete()
{
    // When nothing is deleted, the page stays as it is.
    if (!DeleteAfterAsking(m_strShownPicture, Say("string_delete"),
            Say("string_deletefailed") + IsolatedData(m_strShownPicture), MB_ICONWARNING))
        return;
    const int view = m_nSelectedView;
    // With no view chosen (0), only the shown path is cleared.
    if (view >= 1 && view <= kViewCount) {
        // The view's list is read again from the hair folder, and its slot, caption, picture and
        // selection all return to none.
        ReloadPictureList(ColumnOf(view), m_strHairFolder, Word(view));
        m_state.m_strHairImage[view - 1].clear();
        SetDlgItemText(ViewOf(view).caption, QString());
        ReleasePicture(view);
        ColumnOf(view).selection = -1;
    }
    m_strShownPicture.clear();
    repaint();
}
