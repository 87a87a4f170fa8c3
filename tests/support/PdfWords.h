#pragma once
// A PDF's text as poppler's pdftotext and MuPDF's mutool read it, whether qpdf finds it sound,
// and its words with their boxes, as poppler's pdftotext -bbox finds them, for tests that look at
// where a PDF puts its text. Coordinates are PDF points from the page's top-left. And its pages
// as pictures, as poppler's pdftoppm draws them.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

struct PdfWord
{
    QString text;
    QRectF box;
    int page = 1;
};

// What a PDF tool printed (its text, and what it complained of) and how it ended.
struct PdfTextRun
{
    QString text;
    QString errors;
    int exitCode = -1;
};

// Runs one of the PDF tools the tests ask, which the package named installs.
inline PdfTextRun RunPdfTool(const char* tool, const char* package, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
    EXPECT_FALSE(program.isEmpty()) << tool << " (" << package << ") is needed";
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return { QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()), process.exitCode() };
}

// What poppler's pdftotext makes of a PDF with the options given: its text, pages ended by form
// feeds.
inline PdfTextRun PdfToText(const QString& pdf, QStringList options = {})
{
    return RunPdfTool("pdftotext", "poppler-utils", options << pdf << QStringLiteral("-"));
}

// What MuPDF's mutool draw -F txt makes of a PDF: its text, one line a line it finds, pages
// ended by form feeds.
inline PdfTextRun MutoolText(const QString& pdf)
{
    return RunPdfTool("mutool", "mupdf-tools",
        { QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("txt"),
            QStringLiteral("-o"), QStringLiteral("-"), pdf });
}

// What qpdf --check finds wrong with a PDF's structure: nothing when it finds it sound.
inline QString PdfStructureErrors(const QString& pdf)
{
    const PdfTextRun check = RunPdfTool("qpdf", "qpdf", { QStringLiteral("--check"), pdf });
    return check.exitCode == 0 ? QString() : check.text + check.errors;
}

inline std::vector<PdfWord> PdfWords(const QString& pdf)
{
    const QString xhtml = PdfToText(pdf, { QStringLiteral("-bbox") }).text;
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page\b|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    QRegularExpressionMatchIterator it = tag.globalMatch(xhtml);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).isEmpty()) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.push_back({ m.captured(5), QRectF(topLeft, bottomRight), page });
    }
    return words;
}

// The first word that holds the text, or an empty word with an empty box.
inline PdfWord PdfWordWith(const std::vector<PdfWord>& words, const QString& text)
{
    for (const PdfWord& word : words)
        if (word.text.contains(text))
            return word;
    ADD_FAILURE() << "no word with " << text.toStdString();
    return {};
}

// The PDF's pages drawn in grey at dpi dots to the inch, first page first.
inline std::vector<QImage> PdfPageImages(const QString& pdf, int dpi)
{
    QTemporaryDir folder;
    RunPdfTool("pdftoppm", "poppler-utils",
        { QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
            QStringLiteral("-png"), pdf, folder.filePath(QStringLiteral("page")) });
    std::vector<QImage> pages;
    // pdftoppm numbers the pages with as many digits as the last one needs.
    const QStringList names
        = QDir(folder.path()).entryList({ QStringLiteral("page-*.png") }, QDir::Files, QDir::Name);
    for (const QString& name : names)
        pages.push_back(QImage(folder.filePath(name)).convertToFormat(QImage::Format_Grayscale8));
    return pages;
}

// What lies at the foot of each page of a PDF, in each of its columns (the halves of its width,
// or the whole): the lowest word, and the lowest ink but rules across the width. A frame left
// empty at a page's foot, or one its text has left for the next page, shows as ink well below
// the column's last word; a box that closes under its text, or the rule under a block, does not.
// In points, from the top, on A4 within 10 mm margins.
struct Foot
{
    int page;
    int half; // 0 the left or the whole, 1 the right
    double word;
    double ink;
};

inline std::vector<Foot> PageFeet(const QString& pdf, int columns)
{
    const std::vector<PdfWord> words = PdfWords(pdf);
    const std::vector<QImage> pages = PdfPageImages(pdf, 72); // a pixel a point
    constexpr double kMargin = 28.35; // 10 mm: the footer of a print stands below
    std::vector<Foot> feet;
    for (int page = 1; page <= int(pages.size()); ++page) {
        const QImage& image = pages[size_t(page - 1)];
        const int middle = columns == 2 ? image.width() / 2 : int(image.width() - kMargin);
        const int bottom = int(image.height() - kMargin);
        for (int half = 0; half < columns; ++half) {
            Foot foot { page, half, -1, -1 };
            const int from = half == 0 ? int(kMargin) : middle;
            const int to = half == 0 ? middle : int(image.width() - kMargin);
            for (const PdfWord& word : words)
                if (word.page == page && word.box.left() < to && word.box.right() > from
                    && word.box.bottom() < bottom)
                    foot.word = std::max(foot.word, word.box.bottom());
            for (int y = bottom; y > 0 && foot.ink < 0; --y) {
                int dark = 0;
                int wide = 0; // ink across the whole width: a rule
                for (int x = int(kMargin); x < int(image.width() - kMargin); ++x) {
                    const bool ink = qGray(image.pixel(x, y)) < 160;
                    wide += ink;
                    dark += ink && x >= from && x < to;
                }
                if (dark > 0 && wide < 0.9 * (image.width() - 2 * kMargin))
                    foot.ink = y + 1;
            }
            feet.push_back(foot);
        }
    }
    return feet;
}

// The lines of ink on a grey page: for each run of pixel rows that hold ink (a pixel darker than
// mid-grey), with gaps of up to three rows bridged (the dots below a line), the box of that ink,
// top first. Two engines drawing one layout draw their letters a little differently, but put
// the same lines in the same boxes.
inline std::vector<QRect> InkLines(const QImage& page)
{
    constexpr int kGap = 3;
    std::vector<QRect> lines;
    QRect line;
    int lastInk = -1;
    for (int y = 0; y < page.height(); ++y) {
        const uchar* pixels = page.constScanLine(y);
        int left = -1;
        int right = -1;
        for (int x = 0; x < page.width(); ++x)
            if (pixels[x] < 128) {
                if (left < 0)
                    left = x;
                right = x;
            }
        if (left < 0)
            continue;
        const QRect row(left, y, right - left + 1, 1);
        if (!line.isNull() && y - lastInk > kGap + 1) {
            lines.push_back(line);
            line = QRect();
        }
        line = line.isNull() ? row : line.united(row);
        lastInk = y;
    }
    if (!line.isNull())
        lines.push_back(line);
    return lines;
}

// Whether two pages hold their lines of ink in the same places, give or take slack pixels.
inline bool SameInkLines(const QImage& a, const QImage& b, int slack = 3)
{
    const std::vector<QRect> linesA = InkLines(a);
    const std::vector<QRect> linesB = InkLines(b);
    if (linesA.size() != linesB.size())
        return false;
    for (size_t i = 0; i < linesA.size(); ++i) {
        const QRect& p = linesA[i];
        const QRect& q = linesB[i];
        if (std::abs(p.left() - q.left()) > slack || std::abs(p.right() - q.right()) > slack
            || std::abs(p.top() - q.top()) > slack || std::abs(p.bottom() - q.bottom()) > slack)
            return false;
    }
    return true;
}
