#pragma once
// The text that a painter hands to Qt's PDF writer, glyph by glyph, with the characters each
// glyph was made from. The writer keeps for each glyph only its number in the embedded font;
// what it tells a reader the glyph stands for (the font's ToUnicode map) it makes up afterwards
// from the face's character map, which names a glyph that a face draws for two characters by
// the lower of them (户 reads as 戶, 胶 as 㬵, a ligature or a joined Arabic letter as nothing
// or as a presentation form). What the layout made each glyph from is known only while the page
// is drawn: a DrawnPdf keeps what reaches the writer as it writes it, and PdfTextMap.h writes
// the PDF's text from that.
//
// The glyphs come from Qt's text engine and the PDF from Qt's PDF engine, whose structures are not
// public API and change between versions of Qt; DrawnText.cpp alone reads them, and only in a
// build for the Qt it is written for (CMakeLists.txt), on the Qt it was built against
// (WhyNotDrawnPdf).
#include <QByteArray>
#include <QPagedPaintDevice>
#include <QRawFont>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;

struct DrawnGlyph
{
    quint32 glyph = 0; // the glyph's index in its face
    // The characters of the layout's cluster that the glyph stands for, in their logical order:
    // a cluster of one glyph gives it all of its characters; a cluster of several gives each
    // glyph the characters the face maps to it and the rest to the first glyph left without.
    QString text;
    // The cluster's characters all on its first glyph, none on the others: a letter with its
    // marks read as one, where a reader would put a mark read on its own beside another letter.
    QString cluster;
    bool known = true; // false where the item's clusters could not be read
    bool rightToLeft = false; // drawn in a right-to-left run
};

// One piece of text in one face, as the PDF writer writes one text object (BT ... ET).
struct DrawnRun
{
    QByteArray face; // the face's file and index: the PDF embeds one font for each
    QRawFont font; // the face, to check a PDF's font against
    std::vector<DrawnGlyph> glyphs; // in the order the writer writes them
    // Emboldened by the writer, which then writes the glyphs twice, the second time as no text.
    bool syntheticBold = false;
    // Where the run's characters lie in its layout's text (an address), how many there are, and
    // the baseline it is drawn on: a line's runs lie side by side in that text, in their logical
    // order, while the layout draws them in the order they stand on the line.
    quintptr textAt = 0;
    int textLength = 0;
    qreal baseline = 0;
};

using DrawnText = std::vector<DrawnRun>;

// Why a DrawnPdf cannot be made on the Qt of that version (qVersion()), or nothing where it can.
QString WhyNotDrawnPdf(const char* qtVersion);

// A PDF written to out by Qt's PDF writer (as QPdfWriter writes it), that keeps the text drawn
// on it, and writes no text drawn wholly outside the painter's clip:
// the layout draws the line above its clip too (QTextLayout::draw), so a line that ends a page
// would be drawn again, out of sight, on the next, where a reader of the PDF finds it twice.
class DrawnPdf : public QPagedPaintDevice
{
public:
    explicit DrawnPdf(QIODevice& out);
    ~DrawnPdf() override;

    void SetResolution(int dpi);
    void SetTitle(const QString& title);
    bool newPage() override;
    QPaintEngine* paintEngine() const override;
    // What was written, in the order it was drawn.
    const DrawnText& Text() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    explicit DrawnPdf(std::unique_ptr<class DrawnPdfEngine> engine);
    std::unique_ptr<class DrawnPdfEngine> m_engine;
};
