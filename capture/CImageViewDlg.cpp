/*
 * Shows one picture file scaled once, at opening, to the largest rectangle of its own aspect ratio
 * that fits the client area, centred there; later resizing never refits it. OnInitDialog loads the
 * file and works out that rectangle, and the paint handler draws the converted image into it.
 * OnSize and OnVScroll let a window made shorter than it opened scroll over the height it lost.
 * Closing frees both the decoded bitmap and its painted copy.
 */
#include "capture/CImageViewDlg.h"

#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"
#include "resources/dialogs/ImageViewDialog.h"

#include "platform/image/ImageConversion.h"

#include <FreeImage.h>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

using namespace ImageViewDialog;

CImageViewDlg::CImageViewDlg(QWidget* parent)
    : CDialogEx(ImageViewDialog::Template(), parent)
{
    SetPaintHandler(IDC_PICTURE,
        [this](QPainter& painter, const QRect& client) { DrawPicture(painter, client); });
}

CImageViewDlg::~CImageViewDlg() = default;

bool CImageViewDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    // Without a path the dialog ends at once with IDCANCEL, before anything is loaded.
    if (m_strImagePath.isEmpty()) {
        EndDialog(IDCANCEL);
        return true;
    }
    setWindowTitle(GetFileNameFromPath(m_strImagePath, false));
    // Kept as the opening size: ScrollRange measures how much height the window has lost since
    // then.
    m_rcWindow = frameGeometry();
    m_nScrollPos = 0;

    bool loaded = false;
    m_picture = LoadImageIfAny(m_strImagePath, loaded);
    m_image = ToQImage(m_picture.get());

    m_rcClient = rect();
    m_nClientWidth = m_rcClient.width();
    m_nClientHeight = m_rcClient.height();
    m_nPictureWidth = m_picture ? static_cast<int>(FreeImage_GetWidth(m_picture.get())) : 0;
    m_nPictureHeight = m_picture ? static_cast<int>(FreeImage_GetHeight(m_picture.get())) : 0;
    m_nDrawLeft = m_nDrawTop = m_nDrawWidth = m_nDrawHeight = 0;
    // A picture that did not load leaves the window empty.
    if (m_nPictureWidth > 0 && m_nPictureHeight > 0 && !m_image.isNull() && m_nClientWidth > 0) {
        m_fClientRatio = static_cast<float>(m_nClientHeight) / static_cast<float>(m_nClientWidth);
        m_fPictureRatio
            = static_cast<float>(m_nPictureHeight) / static_cast<float>(m_nPictureWidth);
        // Both ratios are height over width. A client flatter than the picture fits it by height,
        // else by width. Example: client 400×300 (0.75), picture 1000×1000 (1.0) gives height 300,
        // width 300, left 50; picture 2000×1000 (0.5) gives width 400, height 200, top 50.
        if (m_fClientRatio < m_fPictureRatio) {
            m_nDrawTop = m_rcClient.top();
            m_nDrawHeight = m_nClientHeight;
            m_nDrawWidth = static_cast<int>(static_cast<float>(m_nClientHeight) / m_fPictureRatio);
            m_nDrawLeft = m_rcClient.left() + (m_nClientWidth - m_nDrawWidth) / 2;
        } else {
            m_nDrawLeft = m_rcClient.left();
            m_nDrawWidth = m_nClientWidth;
            m_nDrawHeight = static_cast<int>(static_cast<float>(m_nClientWidth) * m_fPictureRatio);
            m_nDrawTop = m_rcClient.top() + (m_nClientHeight - m_nDrawHeight) / 2;
        }
    }

    CenterWindow();
    return true;
}

void CImageViewDlg::DrawPicture(QPainter& painter, const QRect& client) const
{
    painter.fillRect(client, palette().color(QPalette::Window));
    // Only the background is painted when no picture loaded or the fitted size came to zero.
    if (m_image.isNull() || m_nDrawWidth <= 0 || m_nDrawHeight <= 0)
        return;
    // Nearest-pixel stretching, as the picture was always shown.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(m_nDrawLeft, m_nDrawTop, m_nDrawWidth, m_nDrawHeight), m_image);
}

void CImageViewDlg::OnSize(int /*type*/, int /*cx*/, int cy)
{
    m_nPageHeight = cy;
    const int maximum = ScrollRange();
    // The content goes back to the top with the scroll bar.
    ScrollWindow(0, m_nScrollPos);
    m_nScrollPos = 0;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = maximum;
    // The thumb is a tenth of the range; a window back at its opening height has range 0 and
    // cannot scroll.
    info.nPage = unsigned(maximum / 10);
    SetScrollInfo(SB_VERT, info);
}

int CImageViewDlg::ScrollRange() const
{
    // The window scrolls by what it has lost of its opening height.
    return std::max(m_rcWindow.height() - m_nPageHeight, 0);
}

void CImageViewDlg::OnVScroll(int code, int pos)
{
    const int range = ScrollRange();
    int position = m_nScrollPos;
    switch (code) {
    case SB_LINEUP:
        // Steps scale with the range: a line is a hundredth, a page a tenth. With range 300, a
        // page down moves the bar to 30 and the content up by 30 pixels.
        position -= range / 100;
        break;
    case SB_PAGEUP:
        position -= range / 10;
        break;
    case SB_LINEDOWN:
        position += range / 100;
        break;
    case SB_PAGEDOWN:
        position += range / 10;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = pos;
        break;
    default:
        return;
    }
    SetScrollPos(SB_VERT, std::clamp(position, 0, range));
    // The bar keeps its position within its range; the content follows the bar.
    const int now = GetScrollPos(SB_VERT);
    // The content moves by the bar's change, read back after clamping, so it never scrolls past
    // the range.
    ScrollWindow(0, m_nScrollPos - now);
    m_nScrollPos = now;
}

void CImageViewDlg::closeEvent(QCloseEvent* event)
{
    // The bitmap and its painted copy are freed on close rather than with the object.
    ReleasePicture();
    CDialogEx::closeEvent(event);
}

void CImageViewDlg::ReleasePicture()
{
    m_image = QImage();
    m_picture.reset();
}
