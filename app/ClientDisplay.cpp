/*
 * Computes where a client picture sits in its area and turns a logo file into an image ready for
 * blending. OpenLogo checks the file, reads it scaled down to the area, then hands it to
 * PremultiplyLogo. None of the functions keep state.
 */
#include "app/ClientDisplay.h"

#include "platform/image/PictureFile.h"
#include "register/FileChecks.h"

QRect FitPictureRect(const QSize& picture, const QSize& area)
{
    if (picture.isEmpty() || area.isEmpty())
        return QRect();
    const double a = double(picture.height()) / picture.width();
    const int w = area.width();
    const int h = area.height();
    // The picture's height-to-width ratio is compared with the area's. A 400 x 800 picture (ratio
    // 2) in a 300 x 300 area (ratio 1) takes the full height with width 150, giving (75, 0, 150,
    // 300).
    if (a > double(h) / w) {
        const int fitted = int(h / a);
        return QRect((w - fitted) / 2, 0, fitted, h);
    }
    const int fitted = int(w * a);
    return QRect(0, (h - fitted) / 2, w, fitted);
}

QImage PremultiplyLogo(const QImage& logo)
{
    if (!logo.hasAlphaChannel())
        return logo.convertToFormat(QImage::Format_RGB32);
    QImage image = logo.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            // Opaque pixels are left as they are, since multiplying by 255 would not change them.
            if (a == 255)
                continue;
            const auto mul = [a](int c) { return (c * a + 127) / 255; };
            line[x] = qRgba(mul(qRed(p)), mul(qGreen(p)), mul(qBlue(p)), a);
        }
    }
    // The same pixels, now read as what they are.
    image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}

QImage OpenLogo(const QString& path, QSize area)
{
    if (path.isEmpty() || !IsFile(path))
        return {};
    const QImage logo = OpenPictureImage(path, kPngPicture, area).image;
    return logo.isNull() ? QImage() : PremultiplyLogo(logo);
}
