#include "capture/CImageViewDlg.h"

#include "resources/dialogs/ImageViewDialog.h"
#include "shell/FileHelpers.h"
#include "shell/PictureHelpers.h"

#include "platform/image/ImageConversion.h"

#include <FreeImage.h>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

using namespace ImageViewDialog;

CImageViewDlg::CImageViewDlg(QWidget* parent)
    : CDialogEx(ImageViewDialog::Template(), parent)
{
    SetPaintHandler(IDC_PICTURE,
        [this](QPainter& painter, const QRect& client) { DrawPicture(painter, client); });
    // The window's own vertical scroll bar, shown while there is something to scroll.
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->hide();
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &CImageViewDlg::OnVScroll);
}

CImageViewDlg::~CImageViewDlg() = default;

bool CImageViewDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    if (m_strImagePath.isEmpty()) {
        EndDialog(IDCANCEL);
        return true;
    }
    setWindowTitle(GetFileNameFromPath(m_strImagePath, false));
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

    // Centred over the opener, or on the screen without one.
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area
        = over ? over->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - rect().center());
    return true;
}

void CImageViewDlg::DrawPicture(QPainter& painter, const QRect& client) const
{
    painter.fillRect(client, palette().color(QPalette::Window));
    if (m_image.isNull() || m_nDrawWidth <= 0 || m_nDrawHeight <= 0)
        return;
    // Nearest-pixel stretching, as the picture was always shown.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(m_nDrawLeft, m_nDrawTop, m_nDrawWidth, m_nDrawHeight), m_image);
}

void CImageViewDlg::OnSize(int /*type*/, int cx, int cy)
{
    m_nPageHeight = cy;
    const int range = m_rcWindow.height() - m_nPageHeight;
    const int maximum = range > 0 ? range : 0;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_scrollBar->setGeometry(cx - bar, 0, bar, cy);
    {
        const QSignalBlocker blocker(m_scrollBar);
        m_scrollBar->setRange(0, maximum);
        m_scrollBar->setPageStep(maximum / 10);
        m_scrollBar->setSingleStep(maximum / 100);
        m_scrollBar->setValue(0);
    }
    // The content goes back to the top with the scroll bar.
    OnVScroll(0);
    m_scrollBar->setVisible(maximum > 0);
    m_scrollBar->raise();
}

void CImageViewDlg::OnVScroll(int position)
{
    const int delta = m_nScrollPos - position;
    m_nScrollPos = position;
    if (delta == 0)
        return;
    if (QWidget* picture = GetDlgItem(IDC_PICTURE))
        picture->move(picture->pos() + QPoint(0, delta));
}

void CImageViewDlg::closeEvent(QCloseEvent* event)
{
    ReleasePicture();
    CDialogEx::closeEvent(event);
}

void CImageViewDlg::ReleasePicture()
{
    m_image = QImage();
    m_picture.reset();
}
