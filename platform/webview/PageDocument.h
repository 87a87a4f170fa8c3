#pragma once
// A report page as a document, the same wherever a page is laid out: in the web page view, on
// paper (print and preview) and in the PDF. Text takes a browser's defaults, a line breaks at a
// word boundary or, for a word longer than its cell, inside the word, as the view breaks it; so
// the view, the printed page and the PDF wrap every line alike.
//
// Pictures are read by the program's one picture rule (platform/image/PictureFile.h): only a
// plain file of a picture format, its size read from its header first. Anything else a page
// names (a device, a pipe, a folder, a file that is no picture or too large, an address that is
// no local file) is a missing picture, at once: a page's picture paths come from report files,
// which a restore or a CSV import may bring. Pages load nothing else: no style sheet is read.
#include <QSize>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>
#include <map>

// A browser's defaults for a page: 16-pixel serif text (Arabic in Noto Sans Arabic), an 8-pixel
// body margin, long words broken inside their cell.
void ApplyBrowserDefaults(QTextDocument& document);

// The page's Han and Hangul in the serif CJK face of the language they are written in (by the
// page's lang, PageLanguage in PageMarkup.h): Chinese in Chinese forms, never in the Japanese
// face the system falls back on, Hangul in the Korean face. And a number in full-width digits
// kept on one line.
void SetCjkFace(QTextDocument& document, const QString& language);

// The pictures of one page, as its document asks for them (QTextDocument::loadResource).
class PagePictures
{
public:
    PagePictures() = default;
    // The page's text as the view takes it (RichTextPage, PageMarkup.h); base is the page file's
    // address, which the page's names resolve against.
    PagePictures(const QString& html, const QUrl& base);

    // What the document gets for a resource it names (its address resolved): for a picture the
    // picture by the rule above, or the missing-picture mark; for anything else an empty text.
    // Never nothing, so that Qt never reads the address itself. A picture that the page shows
    // at a size of its own (<img width height>, in pixels) is made no larger than twice that as
    // it is read (a JPEG decoded at an eighth, a quarter or a half, a PNG's rows made smaller):
    // sharp on the screen and on paper, while a camera still of 12 megapixels costs a fraction
    // of its whole. Each picture is read once, into the pixmap the document paints: the same
    // address gets what it got before. A picture that its pixmap and decode together would make
    // more than the program's limit is a missing picture.
    QVariant Resource(int type, const QUrl& address) const;

private:
    std::map<QUrl, QSize> m_shownAt; // the largest size each picture is shown at
    mutable std::map<QUrl, QVariant> m_read; // what each picture read gave
};

// A page laid out away from the screen, for paper and PDF.
class PageDocument : public QTextDocument
{
public:
    PageDocument(const QString& html, const QUrl& base);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    PagePictures m_pictures;
};
