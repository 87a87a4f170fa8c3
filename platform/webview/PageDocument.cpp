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

bool IsHangul(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F)
        || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF);
}

// The serif CJK face that draws a character on a page of the language, in the forms of the
// language the character is written in: Hangul (and a Korean page's Han) in the Korean face, Han
// on a traditional Chinese page in the traditional forms, and Han elsewhere in the simplified
// forms (the program's languages write no Japanese, which the system would fall back on). Serif,
// as the page's Latin text is: "年龄 : 56" reads in one style.
QString CjkFaceFor(const QString& language, char32_t c)
{
    if (IsHangul(c) || language == QLatin1String("ko") || language.startsWith(QLatin1String("ko-")))
        return QStringLiteral("Noto Serif CJK KR");
    if (language == QLatin1String("zh-tw") || language == QLatin1String("zh-hk"))
        return QStringLiteral("Noto Serif CJK TC");
    return QStringLiteral("Noto Serif CJK SC");
}

bool IsWideDigit(QChar c)
{
    return c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19;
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
    // Set on the runs themselves: Qt keeps one set of fallback faces for a first family, so a
    // fallback list would keep the face of the first page's language for every page after it.
    struct Run
    {
        int start; // in the document
        int end;
        QString face;
    };
    std::vector<Run> runs;
    std::vector<int> joins; // between two full-width digits
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (qsizetype i = 0; i < text.size();) {
            const char32_t c = QStringView(text).mid(i).toUcs4().value(0);
            const qsizetype width = QChar::requiresSurrogates(c) ? 2 : 1;
            const int at = block.position() + int(i);
            if (IsCjk(c)) {
                const QString face = CjkFaceFor(language, c);
                if (!runs.empty() && runs.back().end == at && runs.back().face == face)
                    runs.back().end += int(width);
                else
                    runs.push_back({ at, at + int(width), face });
            }
            if (i > 0 && IsWideDigit(text[i - 1]) && IsWideDigit(text[i]))
                joins.push_back(at);
            i += width;
        }
    }
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Run& run : runs) {
        QTextCharFormat format;
        format.setFontFamilies(QStringList { run.face });
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    // A number in full-width digits ("８８号") is one word: Unicode lets a line break between
    // any two of them, as between ideographs. From the last, so the places before stay.
    for (auto at = joins.rbegin(); at != joins.rend(); ++at) {
        cursor.setPosition(*at);
        cursor.insertText(QString(QChar(0x2060))); // word joiner
    }
    cursor.endEditBlock();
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
