#include "platform/webview/PageDocument.h"

#include "platform/image/PictureFile.h"
#include "platform/webview/PageMarkup.h"

#include <QFontInfo>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextOption>
#include <vector>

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

// Han, Hangul, kana, CJK punctuation and full-width forms.
bool IsCjk(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x2FDF)
        || (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F)
        || (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF)
        || (c >= 0x20000 && c <= 0x3FFFF);
}

QString CjkFaceFor(const QString& language)
{
    // The faces the system fell back on before, in the language's own forms: Chinese in the
    // sans face (not the Japanese one), Korean in the serif face its Hangul already took.
    if (language == QLatin1String("zh-tw") || language == QLatin1String("zh-hk"))
        return QStringLiteral("Noto Sans CJK TC");
    if (language.startsWith(QLatin1String("zh")))
        return QStringLiteral("Noto Sans CJK SC");
    if (language == QLatin1String("ko") || language.startsWith(QLatin1String("ko-")))
        return QStringLiteral("Noto Serif CJK KR");
    return {};
}

} // namespace

void ApplyBrowserDefaults(QTextDocument& document)
{
    QFont standard(QStringLiteral("serif"));
    standard.setStyleHint(QFont::Serif);
    // Arabic from the Noto fonts that the program installs, in a face whose every joined letter
    // has a code point (the Naskh draws lam-alef and other joined forms with glyphs that have
    // none, which a PDF's text then loses); the serif face stays first.
    standard.setFamilies({ QFontInfo(standard).family(), QStringLiteral("Noto Sans Arabic") });
    standard.setPixelSize(16);
    document.setDefaultFont(standard);
    document.setDocumentMargin(8);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
}

void SetCjkFace(QTextDocument& document, const QString& language)
{
    const QString face = CjkFaceFor(language);
    if (face.isEmpty())
        return;
    // Set on the runs themselves: Qt keeps one set of fallback faces for a first family, so a
    // fallback list would keep the face of the first page's language for every page after it.
    std::vector<std::pair<int, int>> runs; // start, end in the document
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (qsizetype i = 0; i < text.size();) {
            const char32_t c = QStringView(text).mid(i).toUcs4().value(0);
            const qsizetype width = QChar::requiresSurrogates(c) ? 2 : 1;
            if (IsCjk(c)) {
                if (!runs.empty() && runs.back().second == block.position() + i)
                    runs.back().second += int(width);
                else
                    runs.emplace_back(block.position() + i, block.position() + i + width);
            }
            i += width;
        }
    }
    QTextCharFormat format;
    format.setFontFamilies(QStringList { face });
    QTextCursor cursor(&document);
    for (const auto& [start, end] : runs) {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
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
    // The document asks again for every line it lays out and page it draws: each picture is
    // read once.
    const auto read = m_read.find(address);
    if (read != m_read.end())
        return read->second;
    const QString path = address.toLocalFile();
    // Pages show photos and title pictures (JPEG) and the company's logo (PNG).
    const PictureFormats formats = kJpegPicture | kPngPicture;
    // A picture shown at a size is read for twice that size at most, made smaller as it is
    // read; others whole.
    const auto shown = m_shownAt.find(address);
    const QSize box = shown == m_shownAt.end() ? QSize() : shown->second * 2;
    // A document paints its pictures from pixmaps: made once, and weighed so.
    QImage picture = OpenPictureImage(path, formats, box, ImageKeeping::Pixmap).image;
    // A damaged picture shows what could be read, as a browser shows a cut JPEG.
    const QVariant resource = picture.isNull() ? QVariant(MissingPicture())
                                               : QVariant(QPixmap::fromImage(std::move(picture)));
    m_read.emplace(address, resource);
    return resource;
}

PageDocument::PageDocument(const QString& html, const QUrl& base)
    : m_pictures(html, base)
{
    ApplyBrowserDefaults(*this);
    setBaseUrl(base);
    setHtml(html);
    SetCjkFace(*this, PageLanguage(html));
}

QVariant PageDocument::loadResource(int type, const QUrl& name)
{
    return m_pictures.Resource(type, name);
}
