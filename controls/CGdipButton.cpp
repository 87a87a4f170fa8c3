/*
 * Paints the button from four prebuilt faces. Loading a picture or resizing only clears
 * m_bHaveBitmap, and the next paint rebuilds every face at the button's device pixel size. Enter
 * and leave events set the hover flag; each paint then picks one face.
 */
#include "controls/CGdipButton.h"

#include "controls/CGdiPlusBitmapResource.h"
#include "platform/tooltip/TipControl.h"

#include <QPainter>
#include <algorithm>

namespace {

// Applies the same affine change to red, green and blue of every pixel (alpha unchanged).
QImage ColourAdjusted(const QImage& picture, float scale, float offset)
{
    // ARGB32 lets each pixel be read as one QRgb word. With scale 1.05 and offset 0.05, a channel
    // of 200 becomes (0.784 * 1.05 + 0.05) * 255 + 0.5 = 223.2, kept as 223; 255 goes past 255 and
    // is clamped.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            const auto adjust = [&](int c) {
                return std::clamp(int((c / 255.0f * scale + offset) * 255.0f + 0.5f), 0, 255);
            };
            line[x] = qRgba(adjust(qRed(p)), adjust(qGreen(p)), adjust(qBlue(p)), qAlpha(p));
        }
    }
    return out;
}

QImage Greyed(const QImage& picture)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            // The weights sum to 1, so white stays 255; pure red 255 gives 76.5 + 0.5 = 77.
            const int grey = std::clamp(
                int(0.3f * qRed(p) + 0.59f * qGreen(p) + 0.11f * qBlue(p) + 0.5f), 0, 255);
            line[x] = qRgba(grey, grey, grey, qAlpha(p));
        }
    }
    return out;
}

} // namespace

CGdipButton::CGdipButton(QWidget* parent)
    : QPushButton(parent)
{
}

CGdipButton::~CGdipButton() = default;

bool CGdipButton::LoadImageResource(int id, const QString& type)
{
    // A new holder each time frees the earlier picture. Clearing the mark makes the next paint
    // rebuild, so a failed load leaves no faces.
    m_pStdImage = std::make_unique<CGdiPlusBitmapResource>();
    const bool loaded = m_pStdImage->LoadFromResource(id, type);
    m_bHaveBitmap = false;
    update();
    return loaded;
}

void CGdipButton::SetHoverTip(const QString& text, bool activate)
{
    if (text.isEmpty())
        return;
    // The tip control is made once and reused by later calls with their text.
    if (!m_toolTip) {
        m_toolTip = std::make_unique<TipControl>();
        m_toolTip->SetDelay(2000);
    }
    m_toolTip->AddTool(this, text);
    m_toolTip->Activate(activate);
}

void CGdipButton::BuildFaces()
{
    for (QImage& face : m_faces)
        face = QImage();
    // Marked as built before the checks, so a missing picture or zero size does not rebuild on
    // every paint.
    m_bHaveBitmap = true;
    if (!m_pStdImage || m_pStdImage->IsEmpty() || size().isEmpty())
        return;

    const QImage& picture = m_pStdImage->Image();
    // Faces are scaled to physical pixels and tagged with the ratio. At ratio 2, a 40x20 button
    // gets 80x40 images drawn over 40x20 logical pixels.
    const QSize pixels = size() * devicePixelRatioF();
    const auto stretched = [&](const QImage& source) {
        QImage face = source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        face.setDevicePixelRatio(devicePixelRatioF());
        return face;
    };

    // Pressed: the picture taken from one pixel in, so it shows moved up and left.
    QImage shifted(picture.size(), QImage::Format_ARGB32_Premultiplied);
    // Drawing at -1,-1 leaves the last column and row unpainted; the transparent fill keeps them
    // see-through.
    shifted.fill(Qt::transparent);
    {
        QPainter painter(&shifted);
        painter.drawImage(-1, -1, picture);
    }
    m_faces[Normal] = stretched(picture);
    m_faces[Pressed] = stretched(shifted);
    m_faces[Hot] = stretched(ColourAdjusted(picture, 1.05f, 0.05f));
    m_faces[Grey] = stretched(Greyed(picture));
}

void CGdipButton::paintEvent(QPaintEvent*)
{
    if (!m_bHaveBitmap)
        BuildFaces();
    // A disabled button shows grey even while down or hovered; pressed wins over hover.
    const Face face = !isEnabled() ? Grey : isDown() ? Pressed : m_bHover ? Hot : Normal;
    // No face exists without a picture or with zero size; nothing is painted then.
    if (m_faces[face].isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_faces[face]);
}

void CGdipButton::enterEvent(QEnterEvent* event)
{
    m_bHover = true;
    update();
    QPushButton::enterEvent(event);
}

void CGdipButton::leaveEvent(QEvent* event)
{
    m_bHover = false;
    update();
    QPushButton::leaveEvent(event);
}

void CGdipButton::resizeEvent(QResizeEvent* event)
{
    // Faces depend on the size, so they are rebuilt at the next paint.
    m_bHaveBitmap = false;
    QPushButton::resizeEvent(event);
}
