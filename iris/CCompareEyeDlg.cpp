/*
 * Shows up to four pictures of one kind from the client's skin or iris folder side by side. Each
 * of the four lists holds the same thumbnails and drives one pane and its caption. OnInitDialog
 * builds the folder, the layout and the shared image list, then lists the files and makes the
 * thumbnails. Choosing a row loads that file into the slot's pane. Previous and Next call
 * ShowKind, which clears everything and repeats the listing and thumbnailing for the new kind.
 * m_nCompareMode must be set before the dialog starts, because the folder, the file prefix and the
 * button captions all depend on it.
 */
#include "iris/CCompareEyeDlg.h"

#include "controls/CTButton.h"
#include "controls/CTPListCtrl.h"
#include "controls/CTransparentStatic.h"
#include "core/DataText.h"
#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "core/ThumbnailList.h"
#include "core/Thumbnails.h"
#include "iris/IrisLayout.h"
#include "resources/dialogs/CompareEyeDialog.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

using namespace CompareEyeDialog;

namespace {

constexpr int kSkinAreas = 6;
// Indexed by the skin area number 0..5; these words are keys in the language file, not text that
// is shown.
const char* const kSkinWords[kSkinAreas]
    = { "forehead", "canthus", "face", "nose", "chin", "body" };
// Index 0 is the right eye and 1 is the left eye, matching m_nCompareKind in iris mode.
const char* const kIrisWords[2] = { "right", "left" };

// Each list drives the pane on its outer side and that pane's caption.
constexpr int kListIds[CCompareEyeDlg::kSlotCount] = { IDC_LIST0, IDC_LIST1, IDC_LIST2, IDC_LIST3 };
// Each of these three tables is indexed by slot, so slot k ties kListIds[k], kPaneIds[k] and
// kCaptionIds[k] together.
constexpr int kPaneIds[CCompareEyeDlg::kSlotCount] = { IDC_PANE0, IDC_PANE1, IDC_PANE2, IDC_PANE3 };
constexpr int kCaptionIds[CCompareEyeDlg::kSlotCount]
    = { IDC_CAPTION0, IDC_CAPTION1, IDC_CAPTION2, IDC_CAPTION3 };

constexpr int kThumbWidth = 160;
constexpr int kThumbHeight = 120;
// The vertical distance between thumbnail rows, 50 more than a thumbnail's height, so row 3 sits
// at y = 510.
constexpr int kThumbStep = 170;

} // namespace

CCompareEyeDlg::CCompareEyeDlg(SharedState& state, QWidget* parent)
    : CDialog(CompareEyeDialog::Template(), parent)
    , m_state(state)
{
    // Each lambda captures its own slot, so one handler body serves all four lists and panes.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_lists[slot] = Bind<CTPListCtrl>(kListIds[slot]);
        Map(kListIds[slot], NM_CLICK,
            NotifyHandler([this, slot](const Notification& n) { OnListClick(slot, n); }));
        Map(kListIds[slot], LVN_KEYDOWN,
            NotifyHandler([this, slot](const Notification& n) { OnListKeyDown(slot, n); }));
        Map(kListIds[slot], LVN_ITEMCHANGED,
            NotifyHandler([this, slot](const Notification& n) { OnListItemChanged(slot, n); }));
        auto* caption = Bind<CTransparentStatic>(kCaptionIds[slot]);
        caption->SetRoundRect(true);
        caption->SetRoundRectColor(QColor(200, 255, 180));
        // The pane paints only a picture that loaded; otherwise it passes no picture, so a failed
        // or cleared slot never shows a stale bitmap.
        SetPaintHandler(kPaneIds[slot], [this, slot](QPainter& painter, const QRect& client) {
            DrawImageFitted(
                client, painter, m_bLoaded[slot] ? m_pPicture[slot].get() : nullptr, false, 0);
        });
    }
    for (int id : { IDC_PREVIOUS, int(IDCANCEL), IDC_NEXT })
        Bind<CTButton>(id);
    Map(IDC_PREVIOUS, BN_CLICKED, &CCompareEyeDlg::OnPrevious);
    Map(IDC_NEXT, BN_CLICKED, &CCompareEyeDlg::OnNext);
}

CCompareEyeDlg::~CCompareEyeDlg() = default;

QString CCompareEyeDlg::Say(const QString& section, const QString& key) const
{
    return m_iniLanguage.GetString(section, key);
}

QString CCompareEyeDlg::KindPrefix(int kind) const
{
    const char* word
        = m_nCompareMode == kSkinMode ? kSkinWords[kind % kSkinAreas] : kIrisWords[kind % 2];
    return Say(QStringLiteral("ImportImage"), QLatin1String(word));
}

QString CCompareEyeDlg::AreaWord(int kind) const
{
    return Say(QStringLiteral("SkinAnalysis"), QLatin1String(kSkinWords[kind % kSkinAreas]));
}

bool CCompareEyeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The folder is chosen by mode alone; the kind only narrows the file prefix later.
    m_strPictureFolder = m_state.m_strClientFolder
        + (m_nCompareMode == kSkinMode ? QStringLiteral("/skin") : QStringLiteral("/iris"));
    // The language file must be set before any Say call, including the cancel caption on the next
    // line.
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    SetDlgItemText(IDCANCEL, Say(QStringLiteral("CompareEyeDlg"), QStringLiteral("cancel")));
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_nSelected[slot] = -1;
        m_strPicturePath[slot].clear();
    }
    // Layout runs before the image list is created and before thumbnails are added, because
    // LoadSlot later sizes each decode by its pane's rectangle.
    Layout();
    m_imageList.Create(kThumbWidth, kThumbHeight, ILC_COLOR24, 0, 1);
    // All four lists share one image list, so thumbnail k serves row k in every list.
    for (CTPListCtrl* list : m_lists)
        list->SetImageList(&m_imageList, LVSIL_NORMAL);
    SetButtonCaptions();
    ReadFileList();
    MakeThumbnails();
    return true;
}

void CCompareEyeDlg::Layout()
{
    const QScreen* screen
        = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QSize workArea = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    // The list width and caption height come from the dialog template; the pane size is then
    // derived from the screen's work area.
    const int lw = GetDlgItemRect(IDC_LIST0).width();
    const int c = GetDlgItemRect(IDC_CAPTION0).height();
    const QSize pane = ComparePaneSize(workArea, lw, c);
    const int p = pane.width();
    const int h = pane.height();
    // The dialog is two panes and two lists wide, and two panes plus two captions high. For
    // example, p=300, lw=180, h=250 and c=20 give 960 by 540.
    setFixedSize(2 * (p + lw), 2 * (h + c));
    CenterWindow();
    // With lw=180, w3=120: Previous spans 300..420, Cancel 420..540 and Next 540..660, so the
    // three buttons exactly fill the 2*lw strip between the panes.
    const int w3 = (2 * lw) / 3;
    const struct
    {
        int id;
        QRect place;
    } places[] = {
        { IDC_PANE1, { 0, 0, p, h } },
        { IDC_LIST1, { p, 0, lw, h } },
        { IDC_LIST0, { p + lw, 0, lw, h } },
        { IDC_PANE0, { p + 2 * lw, 0, p, h } },
        { IDC_CAPTION1, { 0, h, p, c } },
        { IDC_PREVIOUS, { p, h, w3, 2 * c } },
        { IDCANCEL, { p + w3, h, 2 * (lw - w3), 2 * c } },
        { IDC_NEXT, { p + 2 * lw - w3, h, w3, 2 * c } },
        { IDC_CAPTION0, { p + 2 * lw, h, p, c } },
        { IDC_CAPTION3, { 0, h + c, p, c } },
        { IDC_CAPTION2, { p + 2 * lw, h + c, p, c } },
        { IDC_PANE3, { 0, h + 2 * c, p, h } },
        { IDC_LIST3, { p, h + 2 * c, lw, h } },
        { IDC_LIST2, { p + lw, h + 2 * c, lw, h } },
        { IDC_PANE2, { p + 2 * lw, h + 2 * c, p, h } },
    };
    // An id with no control in the template is skipped rather than dereferenced.
    for (const auto& [id, place] : places)
        if (QWidget* control = GetDlgItem(id))
            control->setGeometry(place);
}

void CCompareEyeDlg::SetButtonCaptions()
{
    // In skin mode Previous is disabled and serves as a label for the current area; Next names the
    // following area, wrapping from 5 to 0.
    if (m_nCompareMode == kSkinMode) {
        EnableDlgItem(IDC_PREVIOUS, false);
        SetDlgItemText(IDC_PREVIOUS,
            AreaWord(m_nCompareKind)
                + Say(QStringLiteral("SkinAnalysis"), QStringLiteral("running")));
        SetDlgItemText(IDC_NEXT, AreaWord((m_nCompareKind + 1) % kSkinAreas));
    } else if (m_nCompareMode == kIrisMode) {
        EnableDlgItem(IDC_PREVIOUS, true);
        SetDlgItemText(IDC_PREVIOUS, Say(QStringLiteral("ImportImage"), QStringLiteral("right")));
        SetDlgItemText(IDC_NEXT, Say(QStringLiteral("ImportImage"), QStringLiteral("left")));
    } else {
        EnableDlgItem(IDC_PREVIOUS, true);
        SetDlgItemText(IDC_PREVIOUS, QStringLiteral("<<-"));
        SetDlgItemText(IDC_NEXT, QStringLiteral("->>"));
    }
}

void CCompareEyeDlg::ReadFileList()
{
    const QString prefix = KindPrefix(m_nCompareKind);
    // A word with a wildcard or a separator would list other pictures than its own.
    if (prefix.isEmpty() || prefix.contains(QLatin1Char('/')) || prefix.contains(QLatin1Char('*'))
        || prefix.contains(QLatin1Char('?')))
        return;
    // Matches files of the form "<prefix>*.jpg" in the picture folder and fills m_fileNames.
    ListImageFiles(
        m_strPictureFolder, QStringLiteral("/%1*.jpg").arg(prefix), m_fileNames, QString(), true);
}

void CCompareEyeDlg::MakeThumbnails()
{
    // With no files the lists are left untouched; ShowKind empties them beforehand through
    // ClearAll.
    if (m_fileNames.isEmpty())
        return;
    for (CTPListCtrl* list : m_lists) {
        list->SetRedraw(false);
        if (list->GetItemCount() > 0)
            list->DeleteAllItems();
    }
    // Remove(-1) drops every image, and the count is then set to one slot per file, so Replace(k)
    // has a slot to fill.
    m_imageList.Remove(-1);
    m_imageList.SetImageCount(int(m_fileNames.size()));
    // Decoded as every thumbnail list decodes them: reduced, on all cores, within the thumbnails'
    // memory budget, and kept in their cache.
    QStringList paths;
    for (const QString& name : m_fileNames)
        paths << m_strPictureFolder + QLatin1Char('/') + name;
    const std::vector<QImage> thumbnails = ::MakeThumbnails(paths, kThumbWidth, kThumbHeight);
    for (int k = 0; k < m_fileNames.size(); ++k) {
        // A file gone since the listing keeps its row, without a picture.
        if (!thumbnails[size_t(k)].isNull())
            m_imageList.Replace(k, thumbnails[size_t(k)]);
        for (CTPListCtrl* list : m_lists) {
            // A file name is data: it reads as written, its extension at its end, whatever the
            // language of the word it starts with. Rows are told apart by m_fileNames alone.
            const int item = list->InsertItem(k, IsolatedData(m_fileNames[k]), k);
            SetThumbnailName(*list, item, m_fileNames[k]);
            QPoint at;
            list->GetItemPosition(item, &at);
            // Only y is forced, to kThumbStep * k, so the rows stack in file order whatever
            // position the list chose.
            list->SetItemPosition(item, QPoint(at.x(), kThumbStep * k));
        }
    }
    for (CTPListCtrl* list : m_lists)
        list->SetRedraw(true);
}

void CCompareEyeDlg::SelectRow(int slot, int row)
{
    // The list highlights the row itself, for a click as for a key: highlighting it here too
    // would let the key move the highlight a second row.
    m_nSelected[slot] = row;
    LoadSlot(slot);
    GetDlgItem(kPaneIds[slot])->update();
}

void CCompareEyeDlg::LoadSlot(int slot)
{
    // value() returns an empty name for an index of -1 or out of range, instead of failing.
    const QString name = m_fileNames.value(m_nSelected[slot]);
    m_strPicturePath[slot] = m_strPictureFolder + QLatin1Char('/') + name;
    // The old bitmap is dropped and the loaded flag cleared before decoding, so a failed load
    // leaves the pane empty and the caption blank.
    m_pPicture[slot].reset();
    m_bLoaded[slot] = false;
    // Decoded no larger than its pane shows it.
    m_pPicture[slot]
        = OpenPictureToFit(m_strPicturePath[slot], GetDlgItemRect(kPaneIds[slot]).size()).bitmap;
    m_bLoaded[slot] = bool(m_pPicture[slot]);
    SetDlgItemText(kCaptionIds[slot],
        m_bLoaded[slot] ? GetFileNameFromPath(m_strPicturePath[slot], false) : QString());
}

void CCompareEyeDlg::OnListClick(int slot, const Notification& notification)
{
    // A click on empty space gives item -1. Clicking the row already shown is ignored, so the
    // picture is not decoded again.
    if (notification.item >= 0 && notification.item != m_nSelected[slot])
        SelectRow(slot, notification.item);
}

void CCompareEyeDlg::OnListKeyDown(int slot, const Notification& notification)
{
    const int rows = m_lists[slot]->GetItemCount();
    if (rows == 0)
        return;
    const int selected = m_nSelected[slot];
    // With no selection (-1), Down picks row 0 and Up does nothing. The ends are clamped, so Up on
    // row 0 and Down on the last row are ignored.
    if (notification.key == Qt::Key_Up && selected > 0)
        SelectRow(slot, selected - 1);
    else if (notification.key == Qt::Key_Down && selected < rows - 1)
        SelectRow(slot, selected + 1);
}

void CCompareEyeDlg::OnListItemChanged(int slot, const Notification& notification)
{
    // Home, End and the page keys move the list alone: the pane goes with its highlight.
    if (RowBecameSelected(notification) && notification.item != m_nSelected[slot])
        SelectRow(slot, notification.item);
}

void CCompareEyeDlg::ClearAll()
{
    for (CTPListCtrl* list : m_lists)
        list->SetRedraw(false);
    // Image removal and item deletion happen while redraw is off, so no list paints rows whose
    // images are gone.
    m_imageList.Remove(-1);
    for (CTPListCtrl* list : m_lists) {
        list->DeleteAllItems();
        list->SetRedraw(true);
    }
    m_fileNames.clear();
    // Pictures are not dropped here; ShowKind does that once the new list is built.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_nSelected[slot] = -1;
        m_strPicturePath[slot].clear();
        SetDlgItemText(kCaptionIds[slot], QString());
    }
}

void CCompareEyeDlg::ShowKind(int kind)
{
    // The kind is stored first, because SetButtonCaptions and ReadFileList both read
    // m_nCompareKind.
    m_nCompareKind = kind;
    SetButtonCaptions();
    ClearAll();
    ReadFileList();
    MakeThumbnails();
    // Every pane is emptied and repainted, so no picture of the previous kind stays visible.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_pPicture[slot].reset();
        m_bLoaded[slot] = false;
        GetDlgItem(kPaneIds[slot])->update();
    }
}

void CCompareEyeDlg::OnPrevious()
{
    // In skin mode the area steps back with wrap-around, so 0 becomes 5. In iris mode Previous
    // always shows the right eye.
    ShowKind(m_nCompareMode == kSkinMode ? (m_nCompareKind + kSkinAreas - 1) % kSkinAreas : 0);
}

void CCompareEyeDlg::OnNext()
{
    // In skin mode the area steps forward with wrap-around, so 5 becomes 0. In iris mode Next
    // always shows the left eye.
    ShowKind(m_nCompareMode == kSkinMode ? (m_nCompareKind + 1) % kSkinAreas : 1);
}
