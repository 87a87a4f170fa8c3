#include "platform/webview/PageDocument.h"

#include "platform/image/PictureFile.h"

#include <QFontInfo>
#include <QPainter>
#include <QTextOption>
#include <QUrl>

namespace {

// A light grey box with a frame where a picture could not be shown.
QImage MissingPicture()
{
    static const QImage mark = [] {
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(QColor(238, 238, 238));
        QPainter painter(&image);
        painter.setPen(QColor(180, 180, 180));
        painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
        return image;
    }();
    return mark;
}

} // namespace

void ApplyBrowserDefaults(QTextDocument& document)
{
    QFont standard(QStringLiteral("serif"));
    standard.setStyleHint(QFont::Serif);
    // Arabic from the Naskh of the Noto fonts that the program installs, which suits a serif
    // page better than the sans face the system falls back on; the serif face stays first.
    standard.setFamilies({ QFontInfo(standard).family(), QStringLiteral("Noto Naskh Arabic") });
    standard.setPixelSize(16);
    document.setDefaultFont(standard);
    document.setDocumentMargin(8);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
}

QVariant PageResource(int type, const QUrl& address)
{
    if (type != QTextDocument::ImageResource)
        return QString(QLatin1String(""));
    if (address.isLocalFile()) {
        OpenedImage picture = OpenPictureImage(address.toLocalFile());
        // A damaged picture shows what could be read, as a browser shows a cut JPEG.
        if (!picture.image.isNull())
            return picture.image;
    }
    return MissingPicture();
}

PageDocument::PageDocument(const QString& html, const QUrl& base)
{
    ApplyBrowserDefaults(*this);
    setBaseUrl(base);
    setHtml(html);
}

QVariant PageDocument::loadResource(int type, const QUrl& name)
{
    return PageResource(type, name);
}
