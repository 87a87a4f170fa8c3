/*
 * Lets the user measure a hair by dragging a line across a picture shown in an area below a bar of
 * labels and buttons. OnInitDialog sizes the window and reads the camera's scale and overlay from
 * parameter.ini, and it must run before any mouse handler. Each press first re-checks the camera;
 * each move turns the line length and the current zoom into a width through m_scale; each release
 * in calibration mode passes that length and zoom to m_scale.Calibrate. Painting draws m_lines
 * over Backdrop(), a cached copy of the picture or overlay scaled to the area. SetPicture,
 * LoadOverlay and OnCalibrate clear m_bBackdropValid so the next paint rebuilds that copy.
 */
#include "skinhair/CHairView.h"

#include "controls/CGdipButton.h"
#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "resources/dialogs/HairViewDialog.h"

#include <FreeImage.h>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <algorithm>

using namespace HairViewDialog;

namespace {

const QString kSection = QStringLiteral("HairView");
const QString kPanel = QStringLiteral("MyCenteredPanel");
constexpr unsigned kPanelAnchor = ANCHOR_TOP | ANCHOR_HORIZONTALLY_CENTERED; // 18
constexpr int kCalibrationPicture = 131;

// A null bitmap gives a default-constructed, invalid QSize rather than a zero size.
QSize PictureSize(FIBITMAP* bitmap)
{
    return bitmap ? QSize(int(FreeImage_GetWidth(bitmap)), int(FreeImage_GetHeight(bitmap)))
                  : QSize();
}

// A file name from a data file, kept inside the data folder.
bool IsPlainFileName(const QString& name)
{
    // Rejects empty names, any slash or backslash, and "." or "..", so joining the name to the
    // data folder stays one level inside it: "x.png" is kept, "sub/x.png" is refused.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

CHairView::CHairView(SharedState& state, QWidget* parent)
    : CDialogEx(HairViewDialog::Template(), parent)
    , m_state(state)
{
    // Both buttons are bound as CGdipButton here so that OnInitDialog can load the calibrate
    // button's picture into it.
    Bind<CGdipButton>(IDC_CALIBRATE);
    Bind<CGdipButton>(IDC_PLUS);
    Map(IDC_CALIBRATE, BN_CLICKED, &CHairView::OnCalibrate);
    // The picture control does no drawing of its own; every paint of it goes through PaintArea.
    SetPaintHandler(IDC_PICTURE,
        [this](QPainter& painter, const QRect& client) { PaintArea(painter, client); });
}

void CHairView::SetPicture(const QString& path)
{
    m_strPicture = path;
    // The picture is loaded at once, and the load reports into m_bPictureLoaded; clearing the
    // backdrop flag makes the next paint rescale the new picture.
    m_pPicture = LoadImageIfAny(path, m_bPictureLoaded);
    m_bBackdropValid = false;
}

bool CHairView::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    // The bar height comes from the width label's template height, before OrderBar moves anything;
    // PlaceWindow and AreaPoint both rely on this value.
    m_nBarHeight = GetDlgItemRect(IDC_WIDTH_LABEL).height();
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    // OrderBar needs the language's label text to tell its direction, and it runs before the panel
    // is built so the panel takes the labels' final places.
    OrderBar(m_iniLanguage.GetString(kSection, QStringLiteral("width")));

    // The labels stay centred along the top whatever width the view takes.
    m_resizer.Hook(this);
    m_resizer.CreatePanel(kPanel, UnionControlRects({ IDC_WIDTH_LABEL, IDC_RESULT }));
    m_resizer.SetAnchor(kPanel, kPanelAnchor);
    m_resizer.SetParent(GetDlgItem(IDC_WIDTH_LABEL), kPanel);
    m_resizer.SetParent(GetDlgItem(IDC_RESULT), kPanel);
    PlaceWindow();
    // PlaceWindow has already fixed the size, so the panel is laid out once against that final
    // size.
    m_resizer.InvokeOnResized();

    // The plus and calibrate buttons start hidden and disabled, so OnCalibrate is only reached
    // through its public call.
    ShowDlgItem(IDC_PLUS, false);
    EnableDlgItem(IDC_PLUS, false);
    ShowDlgItem(IDC_CALIBRATE, false);
    EnableDlgItem(IDC_CALIBRATE, false);
    if (auto* calibrate = GetDlgItem<CGdipButton>(IDC_CALIBRATE))
        calibrate->LoadImageResource(kCalibrationPicture, QStringLiteral("PNG"));

    m_iniParameter.SetFile(m_state.m_strDataFolder + QStringLiteral("/parameter.ini"));
    m_scale.Load(m_iniParameter, m_state.m_strCameraSerial);
    // LoadOverlay reads the overlay name from m_strSection, so the section must be taken from the
    // freshly loaded scale first.
    m_strSection = m_scale.Section();
    LoadOverlay();

    SetDlgItemText(IDC_NAME, m_iniLanguage.GetString(kSection, QStringLiteral("Name")));
    SetDlgItemText(IDC_WIDTH_LABEL, m_iniLanguage.GetString(kSection, QStringLiteral("width")));
    SetDlgItemText(IDOK, m_iniLanguage.GetString(kSection, QStringLiteral("ok")));
    // When a picture is set, its file name replaces the language's name text in IDC_NAME.
    if (!m_strPicture.isEmpty())
        SetDlgItemText(IDC_NAME, PictureName());
    if (!m_scale.IsCalibrated())
        ShowResult(m_iniLanguage.GetString(kSection, QStringLiteral("string_notcalibrated")));
    return true;
}

// The label and the reading read as one phrase, the label first, as the hair analysis shows them
// in one line: under a right-to-left label the reading stands to the label's left, each against
// the other, so that the bar reads from the right "label : 55.4 <pixels>" and not the reading
// first. The pair keeps the room the template gives the two.
void CHairView::OrderBar(const QString& label)
{
    auto* title = GetDlgItem<QLabel>(IDC_WIDTH_LABEL);
    auto* reading = GetDlgItem<QLabel>(IDC_RESULT);
    // Left-to-right labels keep the template's order, and a missing control leaves both labels as
    // they are.
    if (!label.isRightToLeft() || !title || !reading)
        return;
    const QRect titleRect = title->geometry();
    const QRect readingRect = reading->geometry();
    const QRect both = titleRect | readingRect;
    reading->move(both.left(), readingRect.top());
    // Example: a title at x 10, 60 wide, and a reading at x 70, 100 wide, span 10 to 169; the
    // reading moves to 10 and the title to 169 + 1 - 60 = 110. Each label keeps its own top.
    title->move(both.right() + 1 - titleRect.width(), titleRect.top());
    const auto mirrored = [](Qt::Alignment alignment) {
        const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
        Qt::Alignment side = horizontal;
        if (horizontal & Qt::AlignLeft)
            side = Qt::AlignRight;
        else if (horizontal & Qt::AlignRight)
            side = Qt::AlignLeft;
        // Left and right swap, centring and the vertical flags stay, and AlignAbsolute makes the
        // swapped side mean the screen side even under a right-to-left layout direction.
        return (alignment & ~Qt::AlignHorizontal_Mask) | side | Qt::AlignAbsolute;
    };
    title->setAlignment(mirrored(title->alignment()));
    reading->setAlignment(mirrored(reading->alignment()));
}

// The largest 4:3 picture area under the bar that the work area holds, centred over the owner.
void CHairView::PlaceWindow()
{
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // Falls back to the primary screen, and to 800x600 when there is no screen at all.
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const int ww = work.width(), wh = work.height(), lh = m_nBarHeight;
    const int ah = wh - lh;
    QSize size;
    // If the room under the bar is taller than 4:3 of the full width, the width is kept and the
    // height trimmed; otherwise the height is kept. Example: a 1920x1040 work area with a 40 bar
    // gives ah 1000, which is not above 1440, so m = (1920 - 333*4)/2 = 294 and the size is
    // 1332x1040.
    if (ah > (ww / 4) * 3) {
        const int m = (wh - ((3 * ww) / 4 + lh)) / 2;
        size = QSize(ww, wh - 2 * m);
    } else {
        const int m = (ww - (ah / 3) * 4) / 2;
        size = QSize(ww - 2 * m, wh);
    }
    setFixedSize(size);
    CenterWindow();

    if (QWidget* area = GetDlgItem(IDC_PICTURE))
        area->setGeometry(0, lh, size.width(), size.height() - lh);
    // m_rcArea uses the picture control's own coordinates, starting at 0,0, and its height never
    // goes below 0.
    m_rcArea = QRect(0, 0, size.width(), std::max(0, size.height() - lh));

    // OK in the top-right corner, the two calibration buttons to its left.
    int right = size.width();
    // Each button is set flush against the left edge of the one before it, at y 0: OK first, then
    // calibrate, then plus.
    for (int id : { int(IDOK), IDC_CALIBRATE, IDC_PLUS }) {
        if (QWidget* button = GetDlgItem(id)) {
            right -= button->width();
            button->move(right, 0);
        }
    }
}

void CHairView::OnOK()
{
    EndDialog(IDOK);
}

void CHairView::CheckCamera()
{
    // Nothing changes while the open camera serial matches the one the scale was loaded for.
    if (m_state.m_strCameraSerial == m_scale.Camera())
        return;
    m_scale.Load(m_iniParameter, m_state.m_strCameraSerial);
    m_strSection = m_scale.Section();
    LoadOverlay();
    if (!m_scale.IsCalibrated())
        ShowResult(m_iniLanguage.GetString(kSection, QStringLiteral("string_notcalibrated")));
}

void CHairView::LoadOverlay()
{
    const QString name = m_iniParameter.GetString(m_strSection, QStringLiteral("name")).trimmed();
    // An unusable name leaves only the data folder followed by a slash as the overlay path.
    m_strOverlay
        = m_state.m_strDataFolder + QLatin1Char('/') + (IsPlainFileName(name) ? name : QString());
    // The overlays are the program's own PNG pictures.
    m_bOverlayLoaded = true;
    m_pOverlay = OpenPicture(m_strOverlay, kPngPicture).bitmap;
    // Only calibration mode shows the overlay, so only then does a new overlay make the cached
    // backdrop stale.
    if (m_bCalibrating)
        m_bBackdropValid = false;
}

QPoint CHairView::AreaPoint(const QPoint& point) const
{
    // The area starts at x 0 under the bar, so only y shifts; a press on the bar is clamped onto
    // the area's top row.
    return QPoint(point.x(), std::max(0, point.y() - m_nBarHeight));
}

double CHairView::Zoom()
{
    // The zoom is taken from the bitmap on show: the overlay while calibrating, otherwise the
    // picture.
    return FitZoom(
        m_rcArea.size(), PictureSize(m_bCalibrating ? m_pOverlay.get() : m_pPicture.get()));
}

const QImage& CHairView::Backdrop()
{
    // The backdrop is rebuilt when its flag is cleared or when the area's size no longer matches
    // the cached image.
    if (!m_bBackdropValid || m_imgBackdrop.size() != m_rcArea.size()) {
        m_imgBackdrop = QImage(m_rcArea.size(), QImage::Format_RGB32);
        // The white fill shows wherever the fitted picture does not cover the area.
        m_imgBackdrop.fill(Qt::white);
        // An area with no width or height gives a null image, which cannot be painted on.
        if (!m_imgBackdrop.isNull()) {
            QPainter painter(&m_imgBackdrop);
            DrawImageFitted(QRect(QPoint(), m_rcArea.size()), painter,
                m_bCalibrating ? m_pOverlay.get() : m_pPicture.get(), false, 0);
        }
        m_bBackdropValid = true;
    }
    return m_imgBackdrop;
}

void CHairView::OnLButtonDown(unsigned flags, const QPoint& point)
{
    // The camera is checked first so that this line is measured with the current camera's factor.
    CheckCamera();
    m_ptCurrent = AreaPoint(point);
    m_bDragging = true;
    // Start and current are the same point, so the first width is taken for a length of 0.
    m_ptStart = m_ptCurrent;
    UpdateWidth();
    Redraw();
    CDialogEx::OnLButtonDown(flags, point);
}

void CHairView::OnMouseMove(unsigned flags, const QPoint& point)
{
    // Moves arrive with or without the button held; UpdateWidth only produces a width while
    // dragging, but the marks are still redrawn.
    m_ptCurrent = AreaPoint(point);
    UpdateWidth();
    Redraw();
    CDialogEx::OnMouseMove(flags, point);
}

void CHairView::OnLButtonUp(unsigned flags, const QPoint& point)
{
    // The line ends where the last press or move left it, not at this point.
    const bool wasDragging = m_bDragging;
    m_bDragging = false;
    // Calibration needs a press inside this dialog; a release without one does nothing.
    if (m_bCalibrating && wasDragging) {
        CheckCamera();
        m_scale.Calibrate(m_iniParameter, LineLength(m_ptStart, m_ptCurrent), Zoom());
    }
    Redraw();
    CDialogEx::OnLButtonUp(flags, point);
}

// A width only while dragging over the picture, never in calibration mode.
void CHairView::UpdateWidth()
{
    // The text is cleared first, so every early return leaves the marks without a width text,
    // while the result label keeps what it last showed.
    m_strLineText.clear();
    if (!m_bDragging || m_bCalibrating)
        return;
    const double zoom = Zoom();
    // A zoom of 0 means no picture is shown, so there is nothing to measure against.
    if (zoom <= 0)
        return;
    const auto width = m_scale.Width(double(LineLength(m_ptStart, m_ptCurrent)), zoom);
    // An empty result from m_scale gives no width, and m_dWidth keeps the last good value for
    // Width().
    if (!width)
        return;
    m_dWidth = width->value;
    m_widthUnit = width->unit;
    m_strLineText = HairWidthText(*width, m_iniLanguage);
    ShowResult(m_strLineText);
}

void CHairView::Redraw()
{
    auto* area = GetDlgItem(IDC_PICTURE);
    if (!area)
        return;
    HairLines next;
    next.text = m_strLineText;
    next.dragging = m_bDragging;
    next.start = m_ptStart;
    next.current = m_ptCurrent;
    const QFontMetrics metrics = area->fontMetrics();
    const QRegion dirty
        = HairLinesRegion(m_rcArea, m_lines, metrics) + HairLinesRegion(m_rcArea, next, metrics);
    // m_lines is replaced before the update so the paint that follows draws the new marks.
    m_lines = next;
    if (!dirty.isEmpty())
        area->update(dirty);
}

void CHairView::PaintArea(QPainter& painter, const QRect& /*client*/)
{
    // Without a picture (or, calibrating, an overlay) to show, the area is left as it is.
    if (!(m_bCalibrating ? m_bOverlayLoaded : m_bPictureLoaded))
        return;
    PaintHairView(painter, Backdrop(), m_rcArea, m_lines);
}

void CHairView::ShowResult(const QString& text)
{
    SetDlgItemText(IDC_RESULT, text);
}

QString CHairView::PictureName() const
{
    return m_strPicture.isEmpty() ? QString() : GetFileNameFromPath(m_strPicture, false);
}

void CHairView::OnCalibrate()
{
    // Calibration mode clears the picture name and restores it on leaving. The backdrop switches
    // between picture and overlay, so the whole area is repainted, not only the marks.
    m_bCalibrating = !m_bCalibrating;
    SetDlgItemText(IDC_NAME, m_bCalibrating ? QString() : PictureName());
    m_bBackdropValid = false;
    if (QWidget* area = GetDlgItem(IDC_PICTURE))
        area->update();
}
