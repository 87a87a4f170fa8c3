/*
 * Builds a full-screen-width dialog that sets one reference picture on the left against any
 * picture of the same category on the right. OnInitDialog lays out the picture area, the thumbnail
 * strip and the button row, then lists category 1. ChooseCategory relists the folder and reloads
 * the left pane. A strip click, an Up or Down key, or a highlight change loads the right pane
 * through ShowInRightPane. The mouse handlers only store the pointer and the button flags before
 * asking for a repaint, and the picture area's paint handler rebuilds everything through
 * ComposePictures. SetMode has to be called before the dialog runs, since OnInitDialog reads
 * m_nMode.
 */
#include "iris/CTwinCompareDlg.h"

#include "controls/CTButton.h"
#include "controls/CTPListCtrl.h"
#include "controls/CTransparentStatic.h"
#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "core/ThumbnailList.h"
#include "platform/files/FileSearch.h"
#include "platform/image/ImageConversion.h"
#include "resources/dialogs/TwinCompareDialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>

using namespace TwinCompareDialog;

namespace {

// Colour of the right caption's rounded box when the right pane shows the same file as the left
// one; both captions start in it.
const QColor kSamePicture(200, 255, 180);
// Colour of the right caption's box when the two panes show different files.
const QColor kOtherPicture(255, 233, 127);
// Skin mode's category keys, indexed by category minus one and looked up in the language file's
// "ImportImage" section.
const char* const kSkinWords[6] = { "forehead", "canthus", "face", "nose", "chin", "body" };

} // namespace

CTwinCompareDlg::CTwinCompareDlg(SharedState& state, QWidget* parent)
    : CDialogEx(TwinCompareDialog::Template(), parent)
    , m_state(state)
{
    for (int id : kCategoryButtons)
        Bind<CTButton>(id);
    Bind<CTButton>(IDCANCEL);
    // Both captions get the rounded box, but only the right one is ever recoloured, in LoadPane.
    for (int id : { IDC_LEFT_CAPTION, IDC_RIGHT_CAPTION }) {
        auto* caption = Bind<CTransparentStatic>(id);
        caption->SetRoundRect(true);
        caption->SetRoundRectColor(kSamePicture);
    }
    m_strip = Bind<CTPListCtrl>(IDC_STRIP);
    // The strip takes the pointer's moves itself, so the dialog never sees the pointer leave
    // the pictures for it: the strip keeps its own arrow rather than the pictures' cross.
    m_strip->setCursor(Qt::ArrowCursor);
    // Button n chooses category n + 1, so categories run from 1 to 6; in mode 0 only the first two
    // stay visible.
    for (int n = 0; n < 6; ++n)
        Map(kCategoryButtons[n], BN_CLICKED, Handler([this, n] { ChooseCategory(n + 1); }));
    Map(IDC_STRIP, NM_CLICK, &CTwinCompareDlg::OnStripClick);
    Map(IDC_STRIP, LVN_KEYDOWN, &CTwinCompareDlg::OnStripKey);
    Map(IDC_STRIP, LVN_ITEMCHANGED, &CTwinCompareDlg::OnStripItemChanged);
    // Each paint composes a fresh image of the whole area and draws it at the origin, so any state
    // change needs only DrawPictures.
    SetPaintHandler(IDC_PICTURE_AREA,
        [this](QPainter& painter, const QRect&) { painter.drawImage(0, 0, ComposePictures()); });
}

bool CTwinCompareDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    // 1-2: the template's heights and the screen's work area.
    const int buttonHeight = GetDlgItemRect(IDCANCEL).height();
    const int buttonWidth = GetDlgItemRect(IDCANCEL).width();
    const int listHeight = GetDlgItemRect(IDC_STRIP).height();
    const int textHeight = GetDlgItemRect(IDC_RIGHT_CAPTION).height();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int width = work.width();
    // Each pane takes half the width at a 4:3 shape, e.g. a 1920 work area gives 960 by 720 and a
    // 1366 one gives 683 by (683/4)*3 = 510.
    m_nHalfWidth = width / 2;
    m_nPaneHeight = (m_nHalfWidth / 4) * 3;

    // 3: as wide as the work area, centred on the owner.
    setFixedSize(width, m_nPaneHeight + listHeight + textHeight);
    CenterWindow();

    // 4: the picture area, the strip under it and the row of buttons and captions.
    GetDlgItem(IDC_PICTURE_AREA)->setGeometry(0, 0, width, m_nPaneHeight);
    GetDlgItem(IDC_STRIP)->setGeometry(0, m_nPaneHeight, width, listHeight);
    const int row = m_nPaneHeight + listHeight;
    // The six category buttons fill the left half of the row and the last takes the remainder,
    // e.g. half 683 gives d = 113 and a last button of 683 - 565 = 118.
    const int d = m_nHalfWidth / 6;
    for (int n = 0; n < 6; ++n)
        GetDlgItem(kCategoryButtons[n])
            ->setGeometry(n * d, row, n < 5 ? d : m_nHalfWidth - 5 * d, buttonHeight);
    // The two captions split the right half left of Cancel, which sits flush with the right edge.
    const int gap = (m_nHalfWidth - buttonWidth) / 2;
    GetDlgItem(IDC_LEFT_CAPTION)->setGeometry(m_nHalfWidth, row, gap, textHeight);
    GetDlgItem(IDC_RIGHT_CAPTION)->setGeometry(m_nHalfWidth + gap, row, gap, textHeight);
    GetDlgItem(IDCANCEL)->setGeometry(
        2 * m_nHalfWidth - buttonWidth, row, buttonWidth, buttonHeight);
    // 5
    m_rcArea = GetDlgItemRect(IDC_PICTURE_AREA);

    // 6: thumbnails 4:3 at seven tenths of the strip's height.
    const int thumbnailHeight = int(listHeight * 0.7);
    // The width is derived from the rounded height, e.g. a 100-pixel strip gives 70 high and
    // (70/3)*4 = 92 wide.
    m_thumbnailSize = QSize((thumbnailHeight / 3) * 4, thumbnailHeight);
    m_images.Create(m_thumbnailSize.width(), m_thumbnailSize.height(), ILC_COLOR24, 0, 1);
    m_strip->SetImageList(&m_images, LVSIL_NORMAL);

    // 7
    m_strClientFolder = m_state.m_strClientFolder;
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    SetDlgItemText(IDCANCEL,
        m_iniLanguage.GetString(QStringLiteral("CompareEyeDlg"), QStringLiteral("cancel")));
    // Starts with no strip selection and both panes empty, so nothing stale shows before category
    // 1 is set up.
    m_nSelection = -1;
    m_strLeftPath.clear();
    m_strRightPath.clear();
    m_left.Release();
    m_right.Release();

    // 8
    SetUpCategories();
    return true;
}

QString CTwinCompareDlg::CategoryWord(int category) const
{
    // Mode 0 has only two categories: 1 reads "right" and any other reads "left".
    const QString key = m_nMode == 1 ? QLatin1String(kSkinWords[category - 1])
        : category == 1              ? QStringLiteral("right")
                                     : QStringLiteral("left");
    return m_iniLanguage.GetString(QStringLiteral("ImportImage"), key);
}

QString CTwinCompareDlg::CategoryFolder(int category) const
{
    // Only mode 0's categories 1 and 2 use the iris folder; every other case falls to the skin
    // folder.
    const bool iris = m_nMode == 0 && (category == 1 || category == 2);
    return m_strClientFolder + (iris ? QStringLiteral("/iris/") : QStringLiteral("/skin/"));
}

void CTwinCompareDlg::SetUpCategories()
{
    // Without the image list the strip cannot be filled, so the whole setup is skipped.
    if (!m_images.IsCreated())
        return;
    ClearThumbnails();
    // Always starts on category 1's folder and names, whatever category was chosen before.
    m_strCategoryFolder = CategoryFolder(1);
    ListSortedNames(1, true);
    ListThumbnailNames(1);

    const int left = GetDlgItemRect(IDC_CATEGORY_1).left();
    if (m_nMode == 1) {
        for (int n = 0; n < 6; ++n) {
            SetDlgItemText(kCategoryButtons[n], CategoryWord(n + 1));
            ShowDlgItem(kCategoryButtons[n], true);
            EnableDlgItem(kCategoryButtons[n], true);
        }
        // In skin mode the first two buttons share the room up to the third's left edge; the
        // second gets the odd pixel through room - room / 2.
        const int room = GetDlgItemRect(IDC_CATEGORY_3).left() - left;
        QWidget* first = GetDlgItem(IDC_CATEGORY_1);
        first->setGeometry(left, first->y(), room / 2, first->height());
        QWidget* second = GetDlgItem(IDC_CATEGORY_2);
        second->setGeometry(left + room / 2, second->y(), room - room / 2, second->height());
    } else {
        SetDlgItemText(IDC_CATEGORY_1, CategoryWord(1));
        SetDlgItemText(IDC_CATEGORY_2, CategoryWord(2));
        for (int id : { IDC_CATEGORY_3, IDC_CATEGORY_4, IDC_CATEGORY_5, IDC_CATEGORY_6 }) {
            EnableDlgItem(id, false);
            ShowDlgItem(id, false);
        }
        // In iris mode the two remaining buttons share the whole row, through to the sixth
        // button's right edge.
        const int room = GetDlgItemRect(IDC_CATEGORY_6).right() + 1 - left;
        QWidget* first = GetDlgItem(IDC_CATEGORY_1);
        first->setGeometry(left, first->y(), room / 2, first->height());
        QWidget* second = GetDlgItem(IDC_CATEGORY_2);
        second->setGeometry(left + room / 2, second->y(), room - room / 2, second->height());
    }

    // The strip's pictures are decoded beside the window while the left pane's is decoded here;
    // the strip is then as a fill leaves it.
    FillThumbnails(std::chrono::milliseconds(0));
    // Sorting newest first makes the first name the newest, which becomes the reference.
    if (!m_sortedNames.isEmpty()) {
        m_strLeftPath = m_strCategoryFolder + m_sortedNames.first();
        LoadLeftPane();
    }
    WaitForThumbnails(*m_strip, kThumbnailWait);
    DrawPictures();
}

void CTwinCompareDlg::ChooseCategory(int category)
{
    // Clicking the category already shown changes nothing.
    if (category == m_nCategory)
        return;
    m_nCategory = category;
    m_nSelection = -1;
    m_strRightPath.clear();
    m_right.Release();
    m_strLeftPath.clear();
    m_left.Release();

    m_strCategoryFolder = CategoryFolder(category);
    // The picture chosen on the page for this category is the preferred reference; the state's
    // arrays are indexed by category minus one.
    m_strLeftPath = m_nMode == 1 ? m_state.m_strSkinImage[category - 1]
                                 : m_state.m_strIrisImage[category - 1];
    ListSortedNames(category, true);
    LoadLeftPane();
    // A chosen picture that is gone gives way to the newest of the category.
    if (m_left.picture.isNull() && !m_sortedNames.isEmpty()) {
        m_strLeftPath = m_strCategoryFolder + m_sortedNames.first();
        LoadLeftPane();
    }
    DrawPictures();
    // The right pane was emptied above, so its caption goes blank too.
    SetDlgItemText(IDC_RIGHT_CAPTION, QString());

    // The old thumbnails are removed and the window repainted before the new list is filled, this
    // time with the default wait.
    ClearThumbnails();
    repaint();
    ListThumbnailNames(category);
    FillThumbnails();
}

void CTwinCompareDlg::ListSortedNames(int category, bool newestFirst)
{
    QStringList names;
    // The file pattern is the category folder, then the category word, then "*.jpg"; folders and
    // hidden entries are skipped.
    for (const FileEntry& entry :
        FindFiles(m_strCategoryFolder + CategoryWord(category) + QStringLiteral("*.jpg")))
        if (!entry.folder && !entry.hidden)
            names << entry.name;
    // By character codes, letter case counting, so time-stamped names sort by their time.
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    // std::unique only removes adjacent repeats, so it must follow the sort.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    if (newestFirst)
        std::reverse(names.begin(), names.end());
    m_sortedNames = names;
}

void CTwinCompareDlg::ListThumbnailNames(int category)
{
    // An empty category leaves the thumbnail names empty, so FillThumbnails returns at once.
    if (m_sortedNames.isEmpty())
        return;
    ListImageFiles(m_strCategoryFolder, CategoryWord(category) + QStringLiteral("*.jpg"),
        m_thumbnailNames, QString(), true);
}

void CTwinCompareDlg::ClearThumbnails()
{
    // Redraw is off while the images and items go, so the strip does not repaint midway.
    m_strip->SetRedraw(false);
    m_images.Remove(-1);
    m_strip->DeleteAllItems();
    m_strip->SetRedraw(true);
    m_thumbnailNames.clear();
    // Strip indices no longer exist once the items are gone.
    m_nSelection = -1;
}

void CTwinCompareDlg::FillThumbnails(std::chrono::milliseconds wait)
{
    if (m_thumbnailNames.isEmpty())
        return;
    FillThumbnailList(m_strCategoryFolder, m_thumbnailNames, *m_strip, m_images, 50,
        m_thumbnailSize.width(), m_thumbnailSize.height(), 0, ThumbnailDirection::Row, 0, wait);
}

void CTwinCompareDlg::LoadLeftPane()
{
    LoadPane(m_left, m_strLeftPath, false);
}

void CTwinCompareDlg::LoadRightPane()
{
    LoadPane(m_right, m_strRightPath, true);
}

void CTwinCompareDlg::LoadPane(Pane& pane, const QString& path, bool right)
{
    // A missing or non-file path leaves the pane as it was; after a Release its picture is null,
    // which is what ChooseCategory's fallback checks.
    if (path.isEmpty() || GetPathKind(path) != kPathFile)
        return;
    const int caption = right ? IDC_RIGHT_CAPTION : IDC_LEFT_CAPTION;
    SetDlgItemText(caption, GetFileNameFromPath(path, false));
    // Repainted now so the file name shows before the decode, which may be slow.
    GetDlgItem(caption)->repaint();
    pane.Release();
    // Only the right caption signals whether both panes show the same file.
    if (right)
        GetDlgItem<CTransparentStatic>(IDC_RIGHT_CAPTION)
            ->SetRoundRectColor(m_strRightPath == m_strLeftPath ? kSamePicture : kOtherPicture);

    // Decoded at the eighth, quarter or half that still covers three times the pane, for the
    // magnifier, and held in the decode's own pixels: a camera's photo costs what it shows.
    const QSize half(m_rcArea.width() / 2, m_rcArea.height());
    OpenedPicture opened = OpenPictureToFit(path, half * kMagnification);
    const QImage picture = TakeAsQImage(std::move(opened.bitmap));
    if (picture.isNull())
        return;
    pane.picture = picture;
    // Placed by the file's own size, not the decoded one, so the magnifier's source square comes
    // in the file's pixels and ComposePictures rescales it.
    pane.place = PlacePicture(opened.size, m_rcArea.size(), right);
    // Stretched without smoothing, as the panes have always been drawn.
    pane.drawn
        = picture.scaled(pane.place.drawn.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void CTwinCompareDlg::ShowInRightPane(int item)
{
    m_nSelection = item;
    // Takes the item's file name from the strip and joins it to the current category folder.
    m_strRightPath = ThumbnailPath(m_strCategoryFolder, *m_strip, item);
    LoadRightPane();
    DrawPictures();
}

void CTwinCompareDlg::OnStripClick(const Notification& notification)
{
    const int item = m_strip->HitTest(notification.point);
    // A click on empty strip space (negative item) or on the picture already shown does nothing.
    if (item >= 0 && item != m_nSelection)
        ShowInRightPane(item);
}

void CTwinCompareDlg::OnStripKey(const Notification& notification)
{
    const int count = m_strip->GetItemCount();
    if (count == 0)
        return;
    const int before = m_nSelection;
    // Up moves to the next index and Down to the previous, stopping at the ends: with 5 items at
    // 4, Up does nothing; with no selection (-1), Up shows item 0 and Down does nothing.
    if (notification.key == Qt::Key_Up && m_nSelection < count - 1)
        ShowInRightPane(m_nSelection + 1);
    else if (notification.key == Qt::Key_Down && m_nSelection > 0)
        ShowInRightPane(m_nSelection - 1);
    // No move means no highlight to change.
    if (m_nSelection == before)
        return;
    // The strip is a row, where Up and Down move no highlight: the shown picture's thumbnail is
    // highlighted here.
    m_strip->SetItemState(m_nSelection, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_strip->EnsureVisible(m_nSelection, false);
}

void CTwinCompareDlg::OnStripItemChanged(const Notification& notification)
{
    // Left, Right, Home, End and the page keys move the strip alone: the right pane goes with
    // its highlight.
    if (RowBecameSelected(notification) && notification.item != m_nSelection)
        ShowInRightPane(notification.item);
}

QPoint CTwinCompareDlg::AreaPoint(const QPoint& client) const
{
    // Turns dialog client coordinates into picture-area coordinates, which ComposePictures works
    // in.
    return client - m_rcArea.topLeft();
}

void CTwinCompareDlg::OnLButtonDown(unsigned, const QPoint& point)
{
    // The point stays in client coordinates and is converted only when composing.
    m_ptPointer = point;
    m_bReadout = true;
    DrawPictures();
}

void CTwinCompareDlg::OnLButtonUp(unsigned, const QPoint& point)
{
    m_ptPointer = point;
    m_bReadout = false;
    DrawPictures();
}

void CTwinCompareDlg::OnRButtonDown(unsigned, const QPoint& point)
{
    m_ptPointer = point;
    m_bMagnifier = true;
    DrawPictures();
}

void CTwinCompareDlg::OnRButtonUp(unsigned, const QPoint& point)
{
    m_ptPointer = point;
    m_bMagnifier = false;
    DrawPictures();
}

void CTwinCompareDlg::OnMouseMove(unsigned, const QPoint& point)
{
    m_ptPointer = point;
    // A cross over the picture area, an arrow elsewhere in the dialog.
    setCursor(m_rcArea.contains(point) ? Qt::CrossCursor : Qt::ArrowCursor);
    DrawPictures();
}

void CTwinCompareDlg::DrawPictures()
{
    // Only schedules a repaint; the composing happens in the paint handler.
    GetDlgItem(IDC_PICTURE_AREA)->update();
}

QImage CTwinCompareDlg::ComposePictures() const
{
    // At least 1 by 1, so composing before the layout still gives a valid image; the white fill
    // shows wherever no pane is drawn.
    QImage composed(m_rcArea.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    composed.fill(Qt::white);
    QPainter painter(&composed);
    for (const Pane* pane : { &m_left, &m_right })
        if (!pane->drawn.isNull())
            painter.drawImage(pane->place.drawn.topLeft(), pane->drawn);

    const QPoint pointer = AreaPoint(m_ptPointer);
    if (m_bMagnifier) {
        // The half the pointer is over picks the pane, and a pointer exactly on the middle counts
        // as left.
        const Pane& pane = pointer.x() <= m_rcArea.width() / 2 ? m_left : m_right;
        // Draws only when MagnifierAt gives a lens for this point and placement.
        if (const auto magnifier = MagnifierAt(pointer, pane.place)) {
            painter.save();
            QPainterPath circle;
            circle.addEllipse(QRectF(magnifier->lens));
            painter.setClipPath(circle);
            painter.fillRect(magnifier->lens, Qt::white);
            // The source square in the picture's own pixels, in those of what is held.
            const QRectF source(magnifier->source);
            // Held pixels per file pixel, e.g. a 4000-wide file held at 1000 gives 0.25, so a
            // 100-pixel source square reads 25 held pixels.
            const double across = double(pane.picture.width()) / pane.place.picture.width();
            const double down = double(pane.picture.height()) / pane.place.picture.height();
            painter.drawImage(QRectF(magnifier->lens), pane.picture,
                QRectF(source.x() * across, source.y() * down, source.width() * across,
                    source.height() * down));
            painter.setClipping(false);
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            // Two nested ellipses give a two-pixel black ring inside the lens rectangle.
            painter.drawEllipse(magnifier->lens.adjusted(0, 0, -1, -1));
            painter.drawEllipse(magnifier->lens.adjusted(1, 1, -2, -2));
            painter.restore();
        }
    }

    // The colour under the pointer, read only inside the picture area.
    if (m_bReadout && composed.rect().contains(pointer)) {
        const QRgb colour = composed.pixel(pointer);
        const QString text
            = QStringLiteral("%1, %2, %3").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
        painter.setFont(font());
        const QSize size = painter.fontMetrics().size(Qt::TextSingleLine, text);
        // ReadoutRect places the grey box for the pointer and the text size within the image's
        // bounds.
        const QRect box = ReadoutRect(pointer, size, composed.rect());
        painter.fillRect(box, QColor(128, 128, 128));
        painter.setPen(QColor(255, 255, 0));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    return composed;
}
