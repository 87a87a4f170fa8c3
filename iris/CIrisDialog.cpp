/*
 * Runs the iris page: a right and a left eye column, each with a thumbnail list of the client's
 * iris folder, a large frame for the chosen picture and a caption with its file name. Choosing a
 * thumbnail loads that picture into its frame and stores the path in the shared m_strIrisImage
 * slot (0 right, 1 left), which the sample browser reads. The Eye constants hold each side's
 * control ids, ColumnOf and EyeOf map them to the changeable EyeColumn state, and
 * m_strShownPicture with m_bShownRight record the last picture chosen, which Delete acts on.
 * Clicking a frame opens the capture view, and the captured picture is saved to the eye fixed when
 * the capture started.
 */
#include "iris/CIrisDialog.h"

#include "capture/CCaptureView.h"
#include "capture/PageCapture.h"
#include "controls/CTButton.h"
#include "controls/CTransparentStatic.h"
#include "core/DataText.h"
#include "core/FileHelpers.h"
#include "core/SharedState.h"
#include "core/ThumbnailList.h"
#include "iris/CAnalysisDlg.h"
#include "iris/CCompareEyeDlg.h"
#include "iris/CEditProductsDlg.h"
#include "iris/CExtraProductsDlg.h"
#include "iris/CEyeSampleDlg.h"
#include "iris/CTwinCompareDlg.h"
#include "iris/IrisPageLayout.h"
#include "platform/image/OnDemand.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CStatic.h"
#include "reports/CCompareDlg.h"
#include "resources/ProgramResources.h"
#include "resources/dialogs/IrisPageDialog.h"

#include <QPainter>

using namespace IrisPageDialog;

namespace {

const QColor kCaptionColour(200, 255, 180);

constexpr int kPageTimer = 0;
// Each menu's items take ids from its first id up to its LAST id, and the handlers tell items
// apart by id, so a new item needs an id inside its menu's range.
constexpr int ID_AUTO_ANALYSIS = 33000;
constexpr int ID_MANUAL_ANALYSIS = 33001;
constexpr int ID_ANALYSIS_LAST = 33020;
constexpr int ID_TWO_EYES_COMPARE = 33200;
constexpr int ID_FOUR_EYES_COMPARE = 33201;
constexpr int ID_COMPARE_LAST = 33220;

// The ten buttons of the row, which the layout keeps centred at the top.
constexpr int kButtons[]
    = { IDC_CAPTURE_RIGHT, IDC_CAPTURE_LEFT, IDC_EYE_ANALYSIS, IDC_ANALYSIS_MENU, IDC_SAMPLES,
          IDC_COMPARE_EYE, IDC_COMPARE_REPORT, IDC_DELETE, IDC_EDIT_PRODUCTS, IDC_EXTRA_PRODUCTS };

} // namespace

// Each side's flag for the right eye, then its frame, placeholder, caption and list ids.
const CIrisDialog::Eye CIrisDialog::kRight { true, IDC_RIGHT_FRAME, IDC_RIGHT_PLACEHOLDER,
    IDC_RIGHT_CAPTION, IDC_RIGHT_LIST };
const CIrisDialog::Eye CIrisDialog::kLeft { false, IDC_LEFT_FRAME, IDC_LEFT_PLACEHOLDER,
    IDC_LEFT_CAPTION, IDC_LEFT_LIST };

CIrisDialog::CIrisDialog(SharedState& state, QWidget* parent)
    : CPageDialog(state, IrisPageDialog::Template(), PageCapture(state), parent)
{
    // The list ids are copied into the changeable columns, so the column helpers know which list
    // control to use.
    m_right.list = IDC_RIGHT_LIST;
    m_left.list = IDC_LEFT_LIST;
    for (int id : kButtons)
        Bind<CTButton>(id);
    for (int id : { IDC_RIGHT_CAPTION, IDC_LEFT_CAPTION }) {
        if (auto* caption = Bind<CTransparentStatic>(id)) {
            caption->SetRoundRect(true);
            caption->SetRoundRectColor(kCaptionColour);
        }
    }
    Map(IDC_ANALYSIS_MENU, BN_CLICKED, &CIrisDialog::OnAnalysisMenu);
    MapRange(ID_AUTO_ANALYSIS, ID_ANALYSIS_LAST, BN_CLICKED,
        [this](const Notification& n) { OnAnalysis(n); });
    Map(IDC_COMPARE_EYE, BN_CLICKED, &CIrisDialog::OnCompareMenu);
    MapRange(ID_TWO_EYES_COMPARE, ID_COMPARE_LAST, BN_CLICKED,
        [this](const Notification& n) { OnCompare(n); });
    Map(IDC_COMPARE_REPORT, BN_CLICKED, &CIrisDialog::OnCompareReport);
    Map(IDC_DELETE, BN_CLICKED, &CIrisDialog::OnDelete);
    Map(IDC_SAMPLES, BN_CLICKED, &CIrisDialog::OnSamples);
    Map(IDC_EDIT_PRODUCTS, BN_CLICKED, &CIrisDialog::OnEditProducts);
    Map(IDC_EXTRA_PRODUCTS, BN_CLICKED, &CIrisDialog::OnExtraProducts);
    Map(IDC_RIGHT_FRAME, STN_CLICKED, Handler([this] { OnFrameClick(true); }));
    Map(IDC_LEFT_FRAME, STN_CLICKED, Handler([this] { OnFrameClick(false); }));
    // The handlers keep pointers to the static kRight and kLeft, which exist for as long as the
    // program runs.
    for (const Eye* eye : { &kRight, &kLeft }) {
        Map(eye->list, NM_CLICK,
            NotifyHandler([this, eye](const Notification& n) { OnListClick(*eye, n); }));
        Map(eye->list, LVN_KEYDOWN,
            NotifyHandler([this, eye](const Notification& n) { OnListKey(*eye, n); }));
        Map(eye->list, LVN_ITEMCHANGED,
            NotifyHandler([this, eye](const Notification& n) { OnListItemChanged(*eye, n); }));
        SetPaintHandler(eye->frame, [this, eye](QPainter& painter, const QRect& client) {
            DrawFrame(*eye, painter, client);
        });
    }
}

QString CIrisDialog::Say(const char* key) const
{
    return m_iniLanguage.GetString(QStringLiteral("IrisDialog"), QLatin1String(key));
}

QString CIrisDialog::Word(const Eye& eye) const
{
    // The word for the side, taken from the ImportImage section, is passed to the picture-list
    // helpers.
    return m_iniLanguage.GetString(QStringLiteral("ImportImage"),
        eye.right ? QStringLiteral("right") : QStringLiteral("left"));
}

bool CIrisDialog::OnInitDialog()
{
    CPageDialog::OnInitDialog();
    // 1-3
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    // The capture buttons are never shown; pictures are taken by clicking a frame.
    for (int id : { IDC_CAPTURE_RIGHT, IDC_CAPTURE_LEFT }) {
        EnableDlgItem(id, false);
        ShowDlgItem(id, false);
    }
    static const std::pair<int, const char*> captions[] = {
        { IDC_ANALYSIS_MENU, "analysis" },
        { IDC_COMPARE_REPORT, "compare" },
        { IDC_DELETE, "delete" },
        { IDC_EDIT_PRODUCTS, "product" },
        { IDC_EXTRA_PRODUCTS, "extproduct" },
        { IDC_SAMPLES, "sample" },
        { IDC_COMPARE_EYE, "eyecompare" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, Say(key));

    // 4: thumbnails of 120 x 90 in a row, 50 pixels apart.
    for (EyeColumn* column : { &m_right, &m_left }) {
        // 24-bit images of 120 by 90 pixels in a list that starts empty and grows one image at a
        // time.
        column->images.Create(120, 90, ILC_COLOR24, 0, 1);
        GetDlgItem<CListCtrl>(column->list)->SetImageList(&column->images, LVSIL_NORMAL);
        SetThumbnailLine(column->list, { 50, 0, ThumbnailDirection::Row });
    }
    m_nLanguage = m_state.m_nLanguage;
    // Both frames and lists are cleared before any client is loaded.
    ClearPage();

    // 5: the charts marked with Chinese characters serve the two Chinese languages only. The
    // placeholders are drawn scaled into their squares; each chart is decoded when the page
    // first shows it.
    const bool chinese = m_nLanguage == 1 || m_nLanguage == 2;
    for (const auto& [id, bitmap] : { std::pair { IDC_RIGHT_PLACEHOLDER, chinese ? 144 : 145 },
             std::pair { IDC_LEFT_PLACEHOLDER, chinese ? 138 : 139 } }) {
        auto* placeholder = GetDlgItem<CStatic>(id);
        if (!placeholder)
            continue;
        // The static's own bitmap is removed, so only the paint handler draws the chart, scaled to
        // the square.
        placeholder->SetBitmap(QPixmap());
        SetPaintHandler(id,
            [chart = PixmapOnDemand(ResourcePath(QStringLiteral("BITMAP"), bitmap))](
                QPainter& painter, const QRect& client) {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawPixmap(client, chart.Get());
            });
    }

    // 6
    LayoutPictures();

    // 7: captions and lists share the width and keep to the bottom; the buttons stay centred
    // at the top.
    m_resizer.Hook(this);
    m_resizer.CreateSplitContainer(
        QStringLiteral("Imagename"), GetDlgItem(IDC_RIGHT_CAPTION), GetDlgItem(IDC_LEFT_CAPTION));
    m_resizer.SetAnchor(QStringLiteral("Imagename"), ANCHOR_LEFT | ANCHOR_RIGHT | ANCHOR_BOTTOM);
    m_resizer.CreateSplitContainer(
        QStringLiteral("ImageList"), GetDlgItem(IDC_RIGHT_LIST), GetDlgItem(IDC_LEFT_LIST));
    m_resizer.SetAnchor(QStringLiteral("ImageList"), ANCHOR_LEFT | ANCHOR_RIGHT | ANCHOR_BOTTOM);
    const QString centred = QStringLiteral("MyCenteredPanel");
    // The button row moves as one panel built from the union of the buttons' rectangles.
    m_resizer.CreatePanel(
        centred, UnionControlRects(std::vector<int>(std::begin(kButtons), std::end(kButtons))));
    m_resizer.SetAnchor(centred, ANCHOR_TOP | ANCHOR_HORIZONTALLY_CENTERED);
    for (int id : kButtons)
        m_resizer.SetParent(GetDlgItem(id), centred);

    // 8
    m_menuAnalysis.CreatePopupMenu();
    m_menuAnalysis.AppendMenu(MF_STRING, ID_AUTO_ANALYSIS, Say("AutoAnalysis"));
    m_menuAnalysis.AppendMenu(MF_STRING, ID_MANUAL_ANALYSIS, Say("ManualAnalysis"));
    m_menuCompare.CreatePopupMenu();
    m_menuCompare.AppendMenu(MF_STRING, ID_TWO_EYES_COMPARE, Say("twoeyescompare"));
    m_menuCompare.AppendMenu(MF_STRING, ID_FOUR_EYES_COMPARE, Say("foureyescompare"));
    return true;
}

// --- the client and the lists -----------------------------------------------------------------

void CIrisDialog::LoadClient()
{
    // With no client folder the iris folder stays empty rather than becoming "/iris/".
    m_strIrisFolder = m_state.m_strClientFolder.isEmpty()
        ? QString()
        : m_state.m_strClientFolder + QStringLiteral("/iris/");
    // The previous client's choices and thumbnails are cleared before the new lists are read.
    ClearPage();
    RefreshRightList();
    RefreshLeftList();
}

void CIrisDialog::ClearPage()
{
    m_strShownPicture.clear();
    ForgetPicture(kRight);
    ForgetPicture(kLeft);
    ClearRightList();
    ClearLeftList();
}

void CIrisDialog::ClearRightList()
{
    ClearPictureList(m_right);
}

void CIrisDialog::ClearLeftList()
{
    ClearPictureList(m_left);
}

void CIrisDialog::RefreshRightList()
{
    RefreshPictureList(m_right, m_strIrisFolder, Word(kRight));
}

void CIrisDialog::RefreshLeftList()
{
    RefreshPictureList(m_left, m_strIrisFolder, Word(kLeft));
}

void CIrisDialog::RefreshList(const Eye& eye)
{
    ReloadPictureList(ColumnOf(eye), m_strIrisFolder, Word(eye));
}

// --- choosing a picture -------------------------------------------------------------------------

void CIrisDialog::LoadRightPicture()
{
    LoadPicture(kRight);
}

void CIrisDialog::LoadLeftPicture()
{
    LoadPicture(kLeft);
}

void CIrisDialog::LoadPicture(const Eye& eye)
{
    EyeColumn& column = ColumnOf(eye);
    // Only a column with a chosen path is loaded; an empty path changes nothing.
    const QString path = column.picture;
    if (path.isEmpty())
        return;
    // A picture deleted behind the page's back frees its frame and slot rather than staying
    // chosen for the analysis.
    if (GetPathKind(path) != kPathFile) {
        ForgetPicture(eye);
        return;
    }
    // The shared slot is set only once the file is known to exist.
    m_state.m_strIrisImage[eye.right ? 0 : 1] = path;
    // A file name is data: as it is written, whatever the word it starts with.
    SetDlgItemText(eye.caption, IsolatedData(GetFileNameFromPath(path, false)));
    GetDlgItem(eye.caption)->repaint();
    // A picture that does not load leaves the frame empty, without the placeholder.
    column.frame.Load(path);
    // The frame counts as loaded even when decoding fails, so the placeholder stays hidden.
    column.loaded = true;
    ShowDlgItem(eye.placeholder, false);
    GetDlgItem(eye.frame)->update();
}

void CIrisDialog::ForgetPicture(const Eye& eye)
{
    EyeColumn& column = ColumnOf(eye);
    column.picture.clear();
    m_state.m_strIrisImage[eye.right ? 0 : 1].clear();
    SetDlgItemText(eye.caption, QString());
    // Setting the selection to -1 makes the next choice of any item, even the same one, load
    // again.
    column.selection = -1;
    column.frame.Clear();
    column.loaded = false;
    ShowDlgItem(eye.placeholder, true);
    if (QWidget* frame = GetDlgItem(eye.frame))
        frame->update();
}

void CIrisDialog::Choose(const Eye& eye, int item)
{
    auto* list = GetDlgItem<CListCtrl>(eye.list);
    EyeColumn& column = ColumnOf(eye);
    // Choosing the shown item again does not reload it, but it still becomes the picture Delete
    // acts on.
    if (item != column.selection) {
        column.selection = item;
        column.picture = ThumbnailPath(m_strIrisFolder, *list, item);
        LoadPicture(eye);
    }
    m_strShownPicture = column.picture;
    m_bShownRight = eye.right;
}

void CIrisDialog::OnListClick(const Eye& eye, const Notification& notification)
{
    LVHITTESTINFO hit;
    hit.pt = notification.point;
    // Clicks outside a thumbnail give a negative item and choose nothing.
    const int item = GetDlgItem<CListCtrl>(eye.list)->SubItemHitTest(&hit);
    if (item >= 0)
        Choose(eye, item);
}

void CIrisDialog::OnListKey(const Eye& eye, const Notification& notification)
{
    const int count = GetDlgItem<CListCtrl>(eye.list)->GetItemCount();
    const int selection = ColumnOf(eye).selection;
    if (count == 0)
        return;
    // With no selection (-1), Left does nothing and Right chooses the first thumbnail.
    if (notification.key == Qt::Key_Left && selection > 0)
        Choose(eye, selection - 1);
    else if (notification.key == Qt::Key_Right && selection < count - 1)
        Choose(eye, selection + 1);
}

void CIrisDialog::OnListItemChanged(const Eye& eye, const Notification& notification)
{
    // Left and Right have chosen already; Home, End and the page keys move the list alone, and
    // the chosen picture goes with its highlight.
    if (RowBecameSelected(notification) && notification.item != ColumnOf(eye).selection)
        Choose(eye, notification.item);
}

// --- drawing and layout -------------------------------------------------------------------------

void CIrisDialog::DrawFrame(const Eye& eye, QPainter& painter, const QRect& client)
{
    // Until a picture is loaded the frame paints nothing, leaving the placeholder in view.
    if (ColumnOf(eye).loaded)
        ColumnOf(eye).frame.Draw(painter, client);
}

void CIrisDialog::OnSize(int type, int cx, int cy)
{
    CPageDialog::OnSize(type, cx, cy);
    LayoutPictures();
}

void CIrisDialog::LayoutPictures()
{
    const QRect page = rect();
    for (const auto& [eye, button] :
        { std::pair { &kRight, IDC_CAPTURE_RIGHT }, std::pair { &kLeft, IDC_CAPTURE_LEFT } }) {
        QWidget* frame = GetDlgItem(eye->frame);
        QWidget* placeholder = GetDlgItem(eye->placeholder);
        // A side missing any of these controls is left where it is.
        if (!frame || !placeholder || !GetDlgItem(button) || !GetDlgItem(eye->caption))
            continue;
        const QRect buttons = GetDlgItemRect(button);
        // The frame fills the space between the bottom of the button row and the top of the
        // caption.
        const EyeFrameLayout layout = LayoutEyeFrame(
            page, buttons.top() + buttons.height(), GetDlgItemRect(eye->caption).top(), eye->right);
        frame->setGeometry(layout.frame);
        placeholder->setGeometry(layout.placeholder);
    }
    // The analysis menu's button takes the place of the hidden capture buttons.
    if (QWidget* menu = GetDlgItem(IDC_ANALYSIS_MENU);
        menu && GetDlgItem(IDC_CAPTURE_RIGHT) && GetDlgItem(IDC_CAPTURE_LEFT)) {
        QRect stretched = menu->geometry();
        // The menu button's left edge moves out to where the hidden right capture button begins.
        stretched.setLeft(GetDlgItemRect(IDC_CAPTURE_RIGHT).left());
        menu->setGeometry(stretched);
    }
}

// --- commands -----------------------------------------------------------------------------------

void CIrisDialog::PopUp(CMenu& menu, int buttonId)
{
    QWidget* button = GetDlgItem(buttonId);
    // The menu opens at the button's bottom-left corner, in screen coordinates.
    const QPoint corner = button->mapToGlobal(QPoint(0, button->height()));
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, corner.x(), corner.y(), this);
}

void CIrisDialog::OnAnalysisMenu()
{
    PopUp(m_menuAnalysis, IDC_ANALYSIS_MENU);
}

void CIrisDialog::OnAnalysis(const Notification& notification)
{
    // Only the auto item counts as automatic; every other id in the range opens a manual analysis.
    m_bAutoAnalysis = notification.id == ID_AUTO_ANALYSIS;
    CAnalysisDlg dialog(m_state, m_bAutoAnalysis, window());
    dialog.DoModal();
}

void CIrisDialog::OnCompareMenu()
{
    PopUp(m_menuCompare, IDC_COMPARE_EYE);
}

void CIrisDialog::OnCompare(const Notification& notification)
{
    // Any id in the range other than the two-eye item opens the four-eye comparison.
    if (notification.id == ID_TWO_EYES_COMPARE) {
        CTwinCompareDlg dialog(m_state, window());
        dialog.SetMode(0);
        dialog.DoModal();
    } else {
        CCompareEyeDlg dialog(m_state, window());
        dialog.DoModal();
    }
}

void CIrisDialog::OnEditProducts()
{
    CEditProductsDlg dialog(m_state, window());
    dialog.DoModal();
}

void CIrisDialog::OnCompareReport()
{
    CCompareDlg dialog(m_state, window());
    dialog.DoModal();
}

void CIrisDialog::OnSamples()
{
    CEyeSampleDlg dialog(m_state, window());
    dialog.DoModal();
}

void CIrisDialog::OnExtraProducts()
{
    CExtraProductsDlg dialog(m_state, window());
    dialog.DoModal();
    // The editor may have changed the logo in use.
    if (m_state.RefreshClientDisplay)
        m_state.RefreshClientDisplay();
}

void CIrisDialog::OnDelete()
{
    const QString path = m_strShownPicture;
    // A refused or failed deletion leaves the page as it is.
    if (!DeleteAfterAsking(path, Say("delete"),
            Say("string_deletefail") + QStringLiteral("\n") + IsolatedData(path), MB_ICONERROR))
        return;
    // The list the picture was chosen in shows it; any eye that still holds it lets it go.
    for (const Eye* eye : { &kRight, &kLeft })
        if (ColumnOf(*eye).picture == path || m_state.m_strIrisImage[eye->right ? 0 : 1] == path)
            ForgetPicture(*eye);
    // The list refreshed is the one the picture was last chosen in.
    RefreshList(EyeOf(m_bShownRight));
    repaint();
    // Cleared so a second Delete does not use the same path again.
    m_strShownPicture.clear();
}

// --- capture ------------------------------------------------------------------------------------

void CIrisDialog::OnCaptureRightEye()
{
    CaptureEye(true);
}

void CIrisDialog::OnFrameClick(bool right)
{
    // Only a user takes pictures; the administrator's clicks do nothing.
    if (m_state.m_bAdministratorLoggedIn)
        return;
    CaptureEye(right);
}

void CIrisDialog::CaptureEye(bool right)
{
    // The eye is fixed now: a choice in the other list before the picture arrives does not
    // change whose picture it is.
    m_bCaptureRight = right;
    // OpenCaptureView is an optional callback, and nothing opens when it is not set.
    if (m_state.OpenCaptureView)
        m_state.OpenCaptureView(true, CCaptureView::kIris);
}

void CIrisDialog::OnTimer(int timerId)
{
    // Each tick goes to TakeCapturedPicture together with the page timer id, and
    // SaveCapturedPicture receives a captured picture's source path.
    TakeCapturedPicture(
        timerId, kPageTimer, [this](const QString& source) { SaveCapturedPicture(source); });
}

QString CIrisDialog::SaveCapturedPicture(const QString& source)
{
    // The eye comes from m_bCaptureRight, set when the capture began, not from the last list used.
    const Eye& eye = EyeOf(m_bCaptureRight);
    return SaveAndReport(
        ColumnOf(eye), source, m_strIrisFolder, Word(eye), Say("string_capturefail"));
}
