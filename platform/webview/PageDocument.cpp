#include "platform/webview/PageDocument.h"

#include "platform/image/ImageConversion.h"
#include "platform/image/PictureFile.h"

#include <QFontInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QTextOption>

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

// An attribute of a tag's attribute text in double quotes, as the pages write them; empty when
// the tag has none.
QString Attribute(const QString& attributes, const char* name)
{
    const QRegularExpression attribute(
        QStringLiteral(R"re((?:^|\s)%1\s*=\s*"([^"]*)")re").arg(QLatin1String(name)),
        QRegularExpression::CaseInsensitiveOption);
    return attribute.match(attributes).captured(1);
}

QString Unescaped(QString text)
{
    return text.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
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

PagePictures::PagePictures(const QString& html, const QUrl& base)
{
    static const QRegularExpression image(
        QStringLiteral(R"re(<img(\s[^>]*)>)re"), QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatchIterator it = image.globalMatch(html);
    while (it.hasNext()) {
        const QString attributes = it.next().captured(1);
        bool wide = false;
        bool high = false;
        const int width = Attribute(attributes, "width").toInt(&wide);
        const int height = Attribute(attributes, "height").toInt(&high);
        if (!wide || !high || width <= 0 || height <= 0)
            continue;
        const QUrl address = base.resolved(QUrl(Unescaped(Attribute(attributes, "src"))));
        QSize& shown = m_shownAt[address];
        shown = shown.expandedTo(QSize(width, height));
    }
}

QVariant PagePictures::Resource(int type, const QUrl& address) const
{
    if (type != QTextDocument::ImageResource)
        return QString(QLatin1String(""));
    if (!address.isLocalFile())
        return MissingPicture();
    const QString path = address.toLocalFile();
    // Pages show photos and title pictures (JPEG) and the company's logo (PNG).
    const PictureFormats formats = kJpegPicture | kPngPicture;
    // A picture shown at a size is decoded for twice that size at most; others whole.
    const auto shown = m_shownAt.find(address);
    const QSize box = shown == m_shownAt.end() ? QSize() : shown->second * 2;
    const QImage picture = ToQImageWithAlpha(OpenPictureToFit(path, box, formats).bitmap.get());
    // A damaged picture shows what could be read, as a browser shows a cut JPEG.
    return picture.isNull() ? QVariant(MissingPicture()) : QVariant(picture);
}

PageDocument::PageDocument(const QString& html, const QUrl& base)
    : m_pictures(html, base)
{
    ApplyBrowserDefaults(*this);
    setBaseUrl(base);
    setHtml(html);
}

QVariant PageDocument::loadResource(int type, const QUrl& name)
{
    return m_pictures.Resource(type, name);
}
