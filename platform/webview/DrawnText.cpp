#include "platform/webview/DrawnText.h"

#include <cstring>

// The build sets it where the Qt found is one this file is written for, with its private headers.
#ifndef QELOVAN_DRAWN_PDF
#define QELOVAN_DRAWN_PDF 0
#endif

#if QELOVAN_DRAWN_PDF

#include <QPaintEngine>
#include <QTransform>
#include <QVarLengthArray>
#include <map>
#include <private/qfontengine_p.h>
#include <private/qpagedpaintdevice_p.h>
#include <private/qpdf_p.h>
#include <private/qrawfont_p.h>
#include <private/qtextengine_p.h>

namespace {

// Gives the characters of one cluster to its printed glyphs (indexes into glyphs).
void GiveCluster(const QFontEngine& face, const QString& characters,
    const std::vector<int>& printed, const glyph_t* glyphs, std::vector<QString>& texts)
{
    if (printed.empty())
        return;
    if (printed.size() == 1) {
        texts[printed.front()] = characters;
        return;
    }
    // A base letter with its marks, a letter the face draws in two pieces: each glyph that the
    // face's map names for one of the characters takes that character.
    const QList<uint> points = characters.toUcs4();
    std::vector<bool> given(points.size(), false);
    std::vector<int> without;
    for (const int glyph : printed) {
        bool found = false;
        for (qsizetype c = 0; c < points.size() && !found; ++c) {
            if (!given[c] && face.glyphIndex(points[c]) == glyphs[glyph]) {
                texts[glyph] = QString::fromUcs4(reinterpret_cast<const char32_t*>(&points[c]), 1);
                given[c] = true;
                found = true;
            }
        }
        if (!found)
            without.push_back(glyph);
    }
    std::vector<QString> rest;
    for (qsizetype c = 0; c < points.size(); ++c)
        if (!given[c])
            rest.push_back(QString::fromUcs4(reinterpret_cast<const char32_t*>(&points[c]), 1));
    if (rest.empty())
        return;
    // As many glyphs as characters left: one each, in order (a joined letter drawn in a form of
    // its own, with its mark).
    if (rest.size() == without.size()) {
        for (size_t i = 0; i < rest.size(); ++i)
            texts[without[i]] = rest[i];
        return;
    }
    QString& first = texts[without.empty() ? printed.front() : without.front()];
    for (const QString& character : rest)
        first += character;
}

} // namespace

namespace {

// Keeps the text drawn, glyph by glyph, as a text item reaches a paint engine.
class TextRecorder
{
public:
    void Record(const QPointF& at, const QTextItem& textItem)
    {
        const auto& item = static_cast<const QTextItemInt&>(textItem);
        QFontEngine* face = item.fontEngine;
        if (!face)
            return;
        // What the PDF writer writes, as it finds it: no font for a face without a file (it
        // draws those as shapes), and the glyphs its engine prints, kashidas included.
        const QFontEngine::FaceId id = face->faceId();
        if (id.filename.isEmpty())
            return;
        QVarLengthArray<glyph_t> written;
        QVarLengthArray<QFixedPoint> positions;
        face->getGlyphPositions(
            item.glyphs, QTransform::fromTranslate(at.x(), at.y()), item.flags, written, positions);
        if (written.isEmpty())
            return;

        DrawnRun run;
        auto seen = faces.find(face);
        if (seen == faces.end()) {
            // Held here, the face stays alive while it is drawn, and its address names it.
            QRawFont font;
            QRawFontPrivate::get(font)->setFontEngine(face);
            const QByteArray key = id.filename + '\n' + QByteArray::number(id.index) + '\n'
                + id.uuid + '\n' + QByteArray::number(id.encoding);
            seen = faces.emplace(face, std::pair(key, font)).first;
        }
        run.face = seen->second.first;
        run.font = seen->second.second;
        run.syntheticBold = face->synthesized() & QFontEngine::SynthesizedBold;
        run.textAt = quintptr(item.chars);
        run.textLength = item.num_chars;
        run.baseline = at.y();
        const int count = item.glyphs.numGlyphs;
        std::vector<int> printed;
        for (int i = 0; i < count; ++i)
            if (!item.glyphs.attributes[i].dontPrint)
                printed.push_back(i);
        std::vector<QString> texts(count);
        std::vector<QString> wholes(count);
        // Each glyph as the writer writes it, by the glyph it was drawn as: one to one unless the
        // engine added glyphs of its own (kashidas of justified Arabic).
        const bool known
            = qsizetype(printed.size()) == written.size() && Clusters(item, texts, wholes);
        for (qsizetype k = 0; k < written.size(); ++k) {
            DrawnGlyph glyph;
            glyph.glyph = written[k];
            glyph.known = known;
            glyph.rightToLeft = item.flags & QTextItem::RightToLeft;
            if (known) {
                glyph.text = texts[printed[k]];
                glyph.cluster = wholes[printed[k]];
            }
            run.glyphs.push_back(std::move(glyph));
        }
        drawn.push_back(std::move(run));
    }

    DrawnText drawn;

private:
    std::map<const QFontEngine*, std::pair<QByteArray, QRawFont>> faces;

    // The characters of each cluster given to its glyphs; false where the item's clusters do not
    // read as runs of characters over runs of glyphs, in order.
    static bool Clusters(
        const QTextItemInt& item, std::vector<QString>& texts, std::vector<QString>& wholes)
    {
        const int count = item.glyphs.numGlyphs;
        if (!item.chars || !item.logClusters || item.num_chars <= 0)
            return false;
        const int base = item.logClusters[0];
        for (int from = 0; from < item.num_chars;) {
            int to = from + 1;
            while (to < item.num_chars && item.logClusters[to] == item.logClusters[from])
                ++to;
            const int first = item.logClusters[from] - base;
            const int last = to < item.num_chars ? item.logClusters[to] - base : count;
            if (first < 0 || last <= first || last > count)
                return false;
            std::vector<int> printed;
            for (int g = first; g < last; ++g)
                if (!item.glyphs.attributes[g].dontPrint)
                    printed.push_back(g);
            const QString characters(item.chars + from, to - from);
            GiveCluster(*item.fontEngine, characters, printed, item.glyphs.glyphs, texts);
            if (!printed.empty())
                wholes[printed.front()] = characters;
            from = to;
        }
        return true;
    }
};

} // namespace

// Qt's PDF writer's engine, which keeps the text it writes and writes no text drawn wholly
// outside the clip.
class DrawnPdfEngine : public QPdfEngine
{
public:
    explicit DrawnPdfEngine(QIODevice& out)
    {
        Private().outDevice = &out;
        Private().ownsDevice = false;
    }

    QPdfEnginePrivate& Private() { return static_cast<QPdfEnginePrivate&>(*d_ptr); }

    void drawTextItem(const QPointF& at, const QTextItem& textItem) override
    {
        const QPainter* drawing = painter();
        if (drawing && drawing->hasClipping()) {
            const QRectF clip = drawing->clipBoundingRect();
            // Touching the clip is outside it: a page ends where the next line begins.
            if (at.y() + textItem.descent() <= clip.top()
                || at.y() - textItem.ascent() >= clip.bottom())
                return;
        }
        recorder.Record(at, textItem);
        QPdfEngine::drawTextItem(at, textItem);
    }

    TextRecorder recorder;
};

namespace {

// The page layout of the PDF, as the writer's engine keeps it.
class DrawnPdfLayout : public QPagedPaintDevicePrivate
{
public:
    explicit DrawnPdfLayout(QPdfEngine& engine)
        : m_engine(engine)
    {
    }

    bool setPageLayout(const QPageLayout& layout) override
    {
        m_engine.setPageLayout(layout);
        return pageLayout().isEquivalentTo(layout);
    }
    bool setPageSize(const QPageSize& size) override
    {
        m_engine.setPageSize(size);
        return pageLayout().pageSize().isEquivalentTo(size);
    }
    bool setPageOrientation(QPageLayout::Orientation orientation) override
    {
        m_engine.setPageOrientation(orientation);
        return pageLayout().orientation() == orientation;
    }
    bool setPageMargins(const QMarginsF& margins, QPageLayout::Unit units) override
    {
        m_engine.setPageMargins(margins, units);
        const QPageLayout layout = pageLayout();
        return layout.margins() == margins && layout.units() == units;
    }
    QPageLayout pageLayout() const override { return m_engine.pageLayout(); }

private:
    QPdfEngine& m_engine;
};

} // namespace

DrawnPdf::DrawnPdf(QIODevice& out)
    : DrawnPdf(std::make_unique<DrawnPdfEngine>(out))
{
}

DrawnPdf::DrawnPdf(std::unique_ptr<DrawnPdfEngine> engine)
    : QPagedPaintDevice(new DrawnPdfLayout(*engine))
    , m_engine(std::move(engine))
{
}

DrawnPdf::~DrawnPdf() = default;

void DrawnPdf::SetResolution(int dpi)
{
    m_engine->setResolution(dpi);
}

void DrawnPdf::SetTitle(const QString& title)
{
    m_engine->Private().title = title;
}

bool DrawnPdf::newPage()
{
    return m_engine->newPage();
}

QPaintEngine* DrawnPdf::paintEngine() const
{
    return m_engine.get();
}

const DrawnText& DrawnPdf::Text() const
{
    return m_engine->recorder.drawn;
}

int DrawnPdf::metric(PaintDeviceMetric metric) const
{
    return m_engine->metric(metric);
}

QString WhyNotDrawnPdf(const char* qtVersion)
{
    // The engines' private structures change between any two versions of Qt.
    if (std::strcmp(qtVersion, QT_VERSION_STR) == 0)
        return {};
    return QStringLiteral("this build reads the PDF engine of Qt %1, and Qt %2 is loaded")
        .arg(QLatin1String(QT_VERSION_STR), QLatin1String(qtVersion));
}

#else

// Never made: PagePdf asks WhyNotDrawnPdf first.
class DrawnPdfEngine
{
};

DrawnPdf::DrawnPdf(QIODevice&)
    : QPagedPaintDevice(nullptr)
{
}

DrawnPdf::~DrawnPdf() = default;
void DrawnPdf::SetResolution(int) { }
void DrawnPdf::SetTitle(const QString&) { }
bool DrawnPdf::newPage()
{
    return false;
}
QPaintEngine* DrawnPdf::paintEngine() const
{
    return nullptr;
}
int DrawnPdf::metric(PaintDeviceMetric) const
{
    return 0;
}

const DrawnText& DrawnPdf::Text() const
{
    static const DrawnText nothing;
    return nothing;
}

QString WhyNotDrawnPdf(const char*)
{
    return QStringLiteral("this build has no Qt PDF engine it can read");
}

#endif
