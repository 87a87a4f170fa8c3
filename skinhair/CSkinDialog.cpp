/*
 * Runs the skin page: six area columns, each a preview, a caption and a thumbnail list, beside a
 * figure whose hot spots name the areas. Choosing a list item by click, arrow key or selection
 * change goes through Choose and ShowSelected, which load the preview, repaint it and write its
 * path into the area's shared skin picture slot. Hovering a hot spot shows a tooltip. Clicking it
 * records the capture area and opens the capture view, after which the page timer hands captured
 * files to SaveCapture. Hover tests use screen rectangles that StoreControlRects must refresh
 * after moves and resizes.
 */
#include "skinhair/CSkinDialog.h"

#include "capture/CCaptureView.h"
#include "capture/PageCapture.h"
#include "controls/CTButton.h"
#include "controls/CTransparentStatic.h"
#include "core/DataText.h"
#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"
#include "core/ProgramTexts.h"
#include "core/SharedState.h"
#include "iris/CCompareEyeDlg.h"
#include "iris/CTwinCompareDlg.h"
#include "platform/tooltip/CVXPTooltipManager.h"
#include "platform/ui/CListCtrl.h"
#include "resources/dialogs/SkinPageDialog.h"
#include "skinhair/CSkinAnalysis.h"
#include "skinhair/CSkinCT.h"
#include "skinhair/CSkinEditProductDlg.h"
#include "skinhair/CSkinEditTreatmentDlg.h"

#include <QPainter>

using namespace SkinPageDialog;

namespace {

// Fill colour of the rounded area captions.
const QColor kCaptionColour(200, 255, 180);

// The three controls of one area column; kAreas holds them in area order, so index i means area i
// throughout this file.
struct AreaControls
{
    int caption;
    int list;
    int preview;
};
const AreaControls kAreas[kSkinAreaCount] = {
    { IDC_FOREHEAD_CAPTION, IDC_FOREHEAD_LIST, IDC_FOREHEAD_PREVIEW },
    { IDC_CANTHUS_CAPTION, IDC_CANTHUS_LIST, IDC_CANTHUS_PREVIEW },
    { IDC_FACE_CAPTION, IDC_FACE_LIST, IDC_FACE_PREVIEW },
    { IDC_NOSE_CAPTION, IDC_NOSE_LIST, IDC_NOSE_PREVIEW },
    { IDC_CHIN_CAPTION, IDC_CHIN_LIST, IDC_CHIN_PREVIEW },
    { IDC_BODY_CAPTION, IDC_BODY_LIST, IDC_BODY_PREVIEW },
};

// The main window runs timer 1 on the page while it is shown.
constexpr int kPageTimer = 1;

// In the order the hover test tries them (SkinPageLayout.h).
constexpr int kHotSpots[kSkinHotSpotCount]
    = { IDC_FOREHEAD_SPOT, IDC_CANTHUS_SPOT, IDC_CANTHUS_SPOT2, IDC_FACE_SPOT, IDC_FACE_SPOT2,
          IDC_NOSE_SPOT, IDC_CHIN_SPOT, IDC_BODY_SPOT, IDC_BODY_SPOT2 };

// These are drawn as CTButton; IDC_CT and IDC_EXTRA_PRODUCTS among them are hidden again at
// set-up.
constexpr int kCommandButtons[] = { IDC_CT, IDC_ANALYSIS, IDC_IMAGE_COMPARE, IDC_REPORT_COMPARE,
    IDC_DELETE, IDC_EDIT_PRODUCTS, IDC_EXTRA_PRODUCTS };

} // namespace

// Each column learns its list's ID before anything refers to it. Each list gets click, key and
// selection-change handlers. Each preview gets a paint handler that draws the loaded picture
// fitted to the control and draws nothing otherwise.
CSkinDialog::CSkinDialog(SharedState& state, QWidget* parent)
    : CPageDialog(state, SkinPageDialog::Template(), PageCapture(state), parent)
{
    for (int area = 0; area < kAreaCount; ++area)
        m_areas[size_t(area)].list = kAreas[area].list;
    for (int id : kCommandButtons)
        Bind<CTButton>(id);
    for (const AreaControls& area : kAreas) {
        if (auto* caption = Bind<CTransparentStatic>(area.caption)) {
            caption->SetRoundRect(true);
            caption->SetRoundRectColor(kCaptionColour);
        }
    }
    Map(IDC_ANALYSIS, BN_CLICKED, &CSkinDialog::OnAnalysis);
    Map(IDC_EDIT_PRODUCTS, BN_CLICKED, &CSkinDialog::OnEditProducts);
    Map(IDC_CT, BN_CLICKED, &CSkinDialog::OnCt);
    Map(IDC_EXTRA_PRODUCTS, BN_CLICKED, &CSkinDialog::OnExtraProducts);
    Map(IDC_DELETE, BN_CLICKED, &CSkinDialog::OnDelete);
    Map(IDC_REPORT_COMPARE, BN_CLICKED, &CSkinDialog::OnReportCompare);
    Map(IDC_IMAGE_COMPARE, BN_CLICKED, &CSkinDialog::OnImageCompare);
    for (int area = 0; area < kAreaCount; ++area) {
        Map(kAreas[area].list, NM_CLICK,
            NotifyHandler([this, area](const Notification& n) { OnClickList(area, n); }));
        Map(kAreas[area].list, LVN_KEYDOWN,
            NotifyHandler([this, area](const Notification& n) { OnKeydownList(area, n); }));
        Map(kAreas[area].list, LVN_ITEMCHANGED,
            NotifyHandler([this, area](const Notification& n) { OnItemchangedList(area, n); }));
        SetPaintHandler(kAreas[area].preview, [this, area](QPainter& painter, const QRect& client) {
            const AreaColumn& column = m_areas[size_t(area)];
            if (column.previewLoaded)
                DrawImageFitted(client, painter, column.preview.get(), false, 0);
        });
    }
}

CSkinDialog::~CSkinDialog() = default;

// Button captions and messages come from the SkinDlg section.
QString CSkinDialog::Text(const char* key) const
{
    return m_iniLanguage.GetString(QStringLiteral("SkinDlg"), QLatin1String(key));
}

// Read from the ImportImage section, not from SkinDlg, which gives the captions, so the file word
// and the caption of an area can differ.
QString CSkinDialog::Word(int area) const
{
    return m_iniLanguage.GetString(QStringLiteral("ImportImage"), SkinWord(area));
}

bool CSkinDialog::OnInitDialog()
{
    CPageDialog::OnInitDialog();
    // The CT and extra-products buttons are both disabled and hidden, so the user cannot press
    // them on this page.
    for (int id : { IDC_CT, IDC_EXTRA_PRODUCTS }) {
        EnableDlgItem(id, false);
        ShowDlgItem(id, false);
    }
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    static const std::pair<int, const char*> captions[] = {
        { IDC_ANALYSIS, "analysis" },
        { IDC_DELETE, "delete" },
        { IDC_EDIT_PRODUCTS, "product" },
        { IDC_EXTRA_PRODUCTS, "extraproduct" },
        { IDC_REPORT_COMPARE, "fourskinscompare" },
        { IDC_CT, "ct" },
        { IDC_IMAGE_COMPARE, "imagecompare" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, Text(key));
    for (int area = 0; area < kAreaCount; ++area)
        SetDlgItemText(kAreas[area].caption,
            m_iniLanguage.GetString(QStringLiteral("SkinDlg"), SkinWord(area)));

    // The layout runs before the image lists are made because it sets the thumbnail size they
    // take; false keeps it from rebuilding lists that do not exist yet.
    LayoutColumns(false);
    for (AreaColumn& column : m_areas) {
        column.images.Create(m_nThumbWidth, m_nThumbHeight, ILC_COLOR24, 0, 1);
        if (auto* list = GetDlgItem<CListCtrl>(column.list))
            list->SetImageList(&column.images, LVSIL_NORMAL);
        SetThumbnailLine(column.list, { 60, 0, ThumbnailDirection::Column });
        // -1 marks no chosen item, so the first Down in a list chooses item 0.
        column.selection = -1;
        column.previewLoaded = false;
    }
    m_nHoverArea = m_nCaptureArea = m_nSelectedArea = kNoSkinArea;

    // The figure and its hot spots go into one panel anchored top-left, so they keep their places
    // relative to one another when the page resizes.
    m_resizer.Hook(this);
    std::vector<int> figure = { IDC_FIGURE };
    figure.insert(figure.end(), std::begin(kHotSpots), std::end(kHotSpots));
    const QString panel = QStringLiteral("MyCenteredPanel");
    m_resizer.CreatePanel(panel, UnionControlRects(figure));
    m_resizer.SetAnchor(panel, ANCHOR_LEFT | ANCHOR_TOP);
    for (int id : figure)
        m_resizer.SetParent(GetDlgItem(id), panel);
    // The spare texts and command buttons stay at the bottom-left; the forehead and body previews
    // hold the left and right ends.
    for (int id : { IDC_SPARE_TEXT1, IDC_SPARE_TEXT2, IDC_SPARE_TEXT3, IDC_SPARE_TEXT4, IDC_CT,
             IDC_ANALYSIS, IDC_IMAGE_COMPARE, IDC_REPORT_COMPARE, IDC_DELETE, IDC_EDIT_PRODUCTS,
             IDC_EXTRA_PRODUCTS })
        m_resizer.SetAnchor(GetDlgItem(id), ANCHOR_LEFT | ANCHOR_BOTTOM);
    m_resizer.SetAnchor(GetDlgItem(IDC_FOREHEAD_PREVIEW), ANCHOR_LEFT | ANCHOR_TOP);
    m_resizer.SetAnchor(GetDlgItem(IDC_BODY_PREVIEW), ANCHOR_TOP | ANCHOR_RIGHT);
    return true;
}

void CSkinDialog::LayoutColumns(bool sizeChange)
{
    // Skips the whole layout if any area control is missing.
    for (const AreaControls& area : kAreas)
        if (!GetDlgItem(area.preview) || !GetDlgItem(area.caption) || !GetDlgItem(area.list))
            return;
    // The columns are computed from the page rectangle, the forehead preview's rectangle and the
    // caption height.
    const SkinColumns columns = LayoutSkinColumns(rect(), GetDlgItemRect(IDC_FOREHEAD_PREVIEW),
        GetDlgItemRect(IDC_FOREHEAD_CAPTION).height());
    for (int area = 0; area < kAreaCount; ++area) {
        GetDlgItem(kAreas[area].preview)->setGeometry(columns.preview[size_t(area)]);
        GetDlgItem(kAreas[area].caption)->setGeometry(columns.caption[size_t(area)]);
        GetDlgItem(kAreas[area].list)->setGeometry(columns.list[size_t(area)]);
    }
    m_nThumbWidth = columns.thumbWidth;
    m_nThumbHeight = columns.thumbHeight;
    if (!sizeChange)
        return;
    // New thumbnails of the new size; choices and previews stay.
    for (int area = 0; area < kAreaCount; ++area) {
        // The thumbnail images are made again at the new size, and each list is filled again from
        // the skin folder.
        m_areas[size_t(area)].images.Create(m_nThumbWidth, m_nThumbHeight, ILC_COLOR24, 0, 1);
        RefreshAreaList(area);
    }
}

void CSkinDialog::OnSize(int /*type*/, int /*cx*/, int /*cy*/)
{
    // Only once the page has been set up: the template's first size is no size change.
    if (m_nThumbWidth > 0)
        LayoutColumns(true);
}

void CSkinDialog::moveEvent(QMoveEvent* event)
{
    CPageDialog::moveEvent(event);
    StoreControlRects();
}

void CSkinDialog::LoadClient()
{
    // With no client folder the skin folder stays empty; otherwise it is the client folder
    // followed by /skin/.
    m_strSkinFolder = m_state.m_strClientFolder.isEmpty()
        ? QString()
        : m_state.m_strClientFolder + QStringLiteral("/skin/");
    // The old client's choices, slots and previews go before the new lists are read.
    ClearPage();
    for (int area = 0; area < kAreaCount; ++area)
        RefreshAreaList(area);
}

void CSkinDialog::ClearPage()
{
    m_strShownPicture.clear();
    // The shared skin picture slots are emptied too, not only this page's own state.
    for (QString& slot : m_state.m_strSkinImage)
        slot.clear();
    for (AreaColumn& column : m_areas) {
        column.picture.clear();
        ClearPictureList(column);
    }
    m_nHoverArea = m_nCaptureArea = m_nSelectedArea = kNoSkinArea;
    for (int area = 0; area < kAreaCount; ++area)
        ReleasePreview(area);
}

void CSkinDialog::ClearAreaList(int area)
{
    ClearPictureList(m_areas[size_t(area)]);
}

void CSkinDialog::RefreshAreaList(int area)
{
    RefreshPictureList(m_areas[size_t(area)], m_strSkinFolder, Word(area));
}

void CSkinDialog::StoreControlRects()
{
    // A hot spot whose control is missing gets an empty rectangle, which contains no point.
    for (size_t i = 0; i < m_hotSpotRect.size(); ++i) {
        const QWidget* spot = GetDlgItem(kHotSpots[i]);
        m_hotSpotRect[i] = spot ? QRect(spot->mapToGlobal(QPoint(0, 0)), spot->size()) : QRect();
    }
    // The page's own screen rectangle lets OnMouseMove turn page coordinates into screen
    // coordinates.
    m_pageRect = QRect(mapToGlobal(QPoint(0, 0)), size());
}

void CSkinDialog::ReleasePreview(int area)
{
    AreaColumn& column = m_areas[size_t(area)];
    // The bitmap is reset only when one was loaded; the flag is cleared either way.
    if (column.previewLoaded)
        column.preview.reset();
    column.previewLoaded = false;
}

void CSkinDialog::ShowSelected(int area)
{
    AreaColumn& column = m_areas[size_t(area)];
    const int selection = column.selection;
    auto* list = GetDlgItem<CListCtrl>(column.list);
    // Returns with no change when nothing is chosen, when the list is missing, or when the index
    // is past the end of the list.
    if (selection < 0 || !list || selection >= list->GetItemCount())
        return;
    // The item carries its own file name, so a picture passed over while the list was filled
    // never shifts the choice onto its neighbour.
    const QString path = m_strSkinFolder + list->GetItemText(selection, 0);
    column.picture = path;
    // The old preview is released before the new one loads, and previewLoaded follows the outcome
    // of the load.
    ReleasePreview(area);
    bool loaded = false;
    column.preview = LoadImageIfAny(path, loaded);
    column.previewLoaded = loaded;
    // The slot receives the path even when the picture could not be loaded.
    m_state.m_strSkinImage[area] = path;
    DrawPreview(area);
}

void CSkinDialog::DrawPreview(int area)
{
    // Only asks for a repaint; the preview's paint handler does the drawing.
    if (QWidget* preview = GetDlgItem(kAreas[area].preview))
        preview->update();
}

void CSkinDialog::Choose(int area, int item)
{
    AreaColumn& column = m_areas[size_t(area)];
    // Reloading happens only for a new item. The shown picture and the selected area are set on
    // every call, so clicking the already chosen item still makes it Delete's target.
    if (item != column.selection) {
        column.selection = item;
        ShowSelected(area);
    }
    m_strShownPicture = column.picture;
    m_nSelectedArea = area;
}

void CSkinDialog::OnClickList(int area, const Notification& notification)
{
    // A click on empty space reports a negative item and chooses nothing.
    if (notification.item >= 0)
        Choose(area, notification.item);
}

void CSkinDialog::OnKeydownList(int area, const Notification& notification)
{
    const auto* list = GetDlgItem<CListCtrl>(kAreas[area].list);
    const int count = list ? list->GetItemCount() : 0;
    if (count == 0)
        return;
    const int selection = m_areas[size_t(area)].selection;
    // Moves one step without wrapping: from -1, Down chooses item 0; at 0, Up is ignored; on the
    // last item, Down is ignored.
    if (notification.key == Qt::Key_Up && selection > 0)
        Choose(area, selection - 1);
    else if (notification.key == Qt::Key_Down && selection < count - 1)
        Choose(area, selection + 1);
}

void CSkinDialog::OnItemchangedList(int area, const Notification& notification)
{
    // Up and Down have chosen already; Home, End and the page keys move the list alone, and the
    // chosen picture goes with its highlight.
    if (RowBecameSelected(notification) && notification.item != m_areas[size_t(area)].selection)
        Choose(area, notification.item);
}

void CSkinDialog::OnDelete()
{
    // Nothing changes unless DeleteAfterAsking reports success; both the prompt and the failure
    // text name the picture.
    if (!DeleteAfterAsking(m_strShownPicture, Text("delete"),
            Text("string_deleteerror") + QLatin1String("\r\n") + IsolatedData(m_strShownPicture),
            MB_ICONWARNING))
        return;
    const int area = m_nSelectedArea;
    // Only the area the picture was chosen in is reloaded and emptied; with no selected area, no
    // list changes.
    if (IsSkinArea(area)) {
        AreaColumn& column = m_areas[size_t(area)];
        ReloadPictureList(column, m_strSkinFolder, Word(area));
        m_state.m_strSkinImage[area].clear();
        column.picture.clear();
        ReleasePreview(area);
        column.selection = -1;
        DrawPreview(area);
    }
    // Afterwards no area is chosen, hovered or waiting for a capture, and the page is repainted.
    m_nCaptureArea = m_nSelectedArea = m_nHoverArea = kNoSkinArea;
    m_strShownPicture.clear();
    update();
}

void CSkinDialog::OnMouseMove(unsigned /*flags*/, const QPoint& point)
{
    // The hot-spot rectangles are in screen coordinates, so the page point is shifted by the
    // page's screen corner stored by StoreControlRects.
    const QPoint p = point + m_pageRect.topLeft();
    m_nHoverArea = SkinHotSpotArea(m_hotSpotRect, p);
    m_strHoverText = IsSkinArea(m_nHoverArea)
        ? m_iniLanguage.GetString(QStringLiteral("SkinDlg"), SkinWord(m_nHoverArea))
        : QString();
    // Area and text are worked out on every move, but the tooltip is touched only when the point
    // has moved.
    if (p == m_ptLastMouse)
        return;
    m_ptLastMouse = p;
    CVXPTooltipManager* tips = m_state.m_pTipManager;
    if (!m_strHoverText.isEmpty()) {
        // The hint to take a picture is read from another section of the language file and joined
        // on a new HTML line.
        m_strHoverText += QStringLiteral(" <br/>")
            + m_iniLanguage.GetString(
                QStringLiteral("Qelovan-512"), QStringLiteral("string_presstotake"));
        // Without a tooltip manager the text is still built and kept for HoverText.
        if (tips) {
            tips->SetText(this, TooltipHtml(m_strHoverText));
            tips->EnableTip(this, true);
        }
    } else if (tips) {
        tips->EnableTip(this, false);
    }
}

void CSkinDialog::OnLButtonDown(unsigned /*flags*/, const QPoint& /*point*/)
{
    // No capture starts while an administrator is logged in, or when the pointer is over no hot
    // spot.
    if (m_state.m_bAdministratorLoggedIn || !IsSkinArea(m_nHoverArea))
        return;
    // The area is set before the view opens, so SaveCapture knows which column each picture goes
    // to.
    m_nCaptureArea = m_nHoverArea;
    // OpenCaptureView is a callable in the shared state and is called only when it is set.
    if (m_state.OpenCaptureView)
        m_state.OpenCaptureView(true, CCaptureView::kSkin);
}

void CSkinDialog::OnTimer(int timerId)
{
    // The area stays, so every further picture of the open view goes to it.
    TakeCapturedPicture(
        timerId, kPageTimer, [this](const QString& source) { SaveCapture(source); });
}

QString CSkinDialog::SaveCapture(const QString& source)
{
    // Without a capture area nothing is saved and no message shows.
    const int area = m_nCaptureArea;
    if (!IsSkinArea(area))
        return {};
    return SaveAndReport(
        m_areas[size_t(area)], source, m_strSkinFolder, Word(area), Text("string_capturefail"));
}

void CSkinDialog::OnAnalysis()
{
    // Each command opens its dialog modally, on the stack, so the dialog is gone when the handler
    // returns.
    CSkinAnalysis dialog(m_state);
    dialog.DoModal();
}

void CSkinDialog::OnEditProducts()
{
    CSkinEditProductDlg dialog(m_state);
    dialog.DoModal();
}

void CSkinDialog::OnCt()
{
    CSkinCT dialog(m_state);
    dialog.DoModal();
}

void CSkinDialog::OnImageCompare()
{
    CTwinCompareDlg dialog(m_state);
    dialog.SetMode(1);
    dialog.DoModal();
}

void CSkinDialog::OnReportCompare()
{
    CCompareEyeDlg dialog(m_state);
    // The compare dialog is put into its skin mode before it opens.
    dialog.m_nCompareMode = CCompareEyeDlg::kSkinMode;
    dialog.DoModal();
}

void CSkinDialog::OnExtraProducts()
{
    // Unlike the other command dialogs, this one is built without the shared state.
    CSkinEditTreatmentDlg dialog;
    dialog.DoModal();
}
