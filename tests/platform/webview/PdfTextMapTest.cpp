#include "platform/webview/PdfTextMap.h"

#include "platform/notes/Notes.h"
#include "support/PdfWords.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Line
{
    const char* family;
    QString text;
};

// One line in each face, as Qt's writer writes it, and the text drawn, as the writer kept it.
DrawnText WritePdf(const QString& path, const std::vector<Line>& lines)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    DrawnPdf writer(pdf);
    writer.SetResolution(1200);
    QPainter painter(&writer);
    int y = 400;
    for (const Line& line : lines) {
        QFont font { QLatin1String(line.family) };
        font.setPixelSize(150);
        painter.setFont(font);
        // A line of Arabic as a right-to-left page sets it.
        painter.setLayoutDirection(line.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        painter.drawText(QPointF(200, y), line.text);
        y += 400;
    }
    painter.end();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(pdf.data()) == pdf.size());
    return writer.Text();
}

// The PDF file with its maps mended.
void MendFile(const QString& path, const DrawnText& drawn)
{
    const QByteArray mended = MendPdfTextMaps(TempFolder::Read(path), drawn);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(mended) == mended.size());
}

// Every object that the PDF's cross-reference table lists in use, each section read as it says,
// and whether each lands on its "N 0 obj" and the last startxref on the table.
struct TableCheck
{
    int entries = 0;
    QStringList wrong;
};

TableCheck CheckTable(const QByteArray& pdf)
{
    TableCheck check;
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const qsizetype table = pdf.mid(startxref + 9, 24).trimmed().split('\n').value(0).toLongLong();
    if (startxref < 0 || pdf.mid(table, 5) != "xref\n") {
        check.wrong << QStringLiteral("startxref %1").arg(table);
        return check;
    }
    qsizetype at = table + 5;
    static const QRegularExpression heading(QStringLiteral(R"re(^(\d+) (\d+)\n)re"));
    for (;;) {
        const QRegularExpressionMatch head = heading.match(QString::fromLatin1(pdf.mid(at, 32)));
        if (!head.hasMatch())
            break;
        at += head.capturedLength(0);
        const int first = head.captured(1).toInt();
        for (int i = 0; i < head.captured(2).toInt(); ++i, at += 20) {
            const QByteArray entry = pdf.mid(at, 20);
            if (entry.at(17) != 'n')
                continue;
            ++check.entries;
            const QByteArray object = QByteArray::number(first + i) + " 0 obj\n";
            const qsizetype offset = entry.left(10).toLongLong();
            if (pdf.mid(offset, object.size()) != object)
                check.wrong << QStringLiteral("%1 at %2").arg(first + i).arg(offset);
        }
    }
    if (!pdf.mid(at).startsWith("trailer"))
        check.wrong << QStringLiteral("no trailer after the table");
    return check;
}

// The bytes with removed bytes at at replaced by text, every object after it moved in the
// cross-reference table and the last startxref, as an editor that rewrites a file would.
QByteArray Rewrite(const QByteArray& pdf, qsizetype at, qsizetype removed, const QByteArray& text)
{
    QByteArray out = pdf;
    out.replace(at, removed, text);
    const qsizetype startxref = out.lastIndexOf("startxref");
    const qsizetype table = out.mid(startxref + 9, 24).trimmed().split('\n').value(0).toLongLong();
    const auto moved
        = [&](qsizetype offset) { return offset > at ? offset + text.size() - removed : offset; };
    for (qsizetype entry = out.indexOf('\n', moved(table) + 5) + 1;
         out.mid(entry + 17, 1) == "n" || out.mid(entry + 17, 1) == "f"; entry += 20) {
        if (out.at(entry + 17) == 'n')
            out.replace(entry, 10,
                QByteArray::number(moved(out.mid(entry, 10).toLongLong())).rightJustified(10, '0'));
    }
    out.replace(startxref, out.size() - startxref,
        "startxref\n" + QByteArray::number(moved(table)) + "\n%%EOF\n");
    return out;
}

// The words of the PDF's text as poppler and as MuPDF read it, without the marks of direction
// they set around a right-to-left line.
std::pair<QStringList, QStringList> ReadWords(const QString& pdf)
{
    const auto words = [](const PdfTextRun& run) {
        QString text = run.text;
        text.remove(QRegularExpression(QStringLiteral("[\u200e\u200f\u202a-\u202e]")));
        return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    };
    const PdfTextRun poppler = PdfToText(pdf);
    EXPECT_EQ(poppler.errors, QString());
    return { words(poppler), words(MutoolText(pdf)) };
}

} // namespace

// Each glyph reads as the characters it was drawn for, in every face the report pages use, in
// poppler, which places characters by where they are drawn, and in MuPDF, which takes them in the
// order they are written: where the face draws two characters with one glyph, a ligature, a
// joined Arabic letter, a letter with its marks, and the words of a right-to-left line that
// holds left-to-right ones.
TEST(PdfTextMap, AMendedPdfReadsAsDrawn)
{
    struct Case
    {
        const char* family;
        QString text;
    };
    const Case cases[] = {
        // One glyph for 户 and 戶, for 胶 and 㬵, for 月 and ⽉: each reads as typed.
        { "Noto Sans CJK SC", QStringLiteral("客户 绿叶胶囊 欧阳明月 长见") },
        { "Noto Serif CJK SC", QStringLiteral("请建议客户就医 女色") },
        // A radical typed on purpose stays the radical.
        { "Noto Sans CJK SC", QStringLiteral("部首⽉") },
        { "Noto Sans CJK TC", QStringLiteral("歐陽明月 長見") },
        { "Noto Sans CJK KR", QStringLiteral("김민준 金敏俊 月經 晩") },
        { "Noto Sans Arabic", QStringLiteral("العلامة الأول الأعراض ملاحظة سلامة") },
        // A bracket drawn mirrored reads as typed; marks read with their letters.
        { "Noto Sans Arabic", QStringLiteral("(العلامة) ثانٍ يوميًا مُهمّ") },
        // Colons and blanks where Arabic and Latin meet stay where they were typed.
        { "Noto Sans Arabic", QStringLiteral("الجنس : Female") },
        { "Noto Sans Arabic", QStringLiteral("ملاحظة: Iris الجانبية R1 في تنبيه: ملاحظة") },
        { "Noto Serif", QStringLiteral("Zoë Müdigkeit filler offline") },
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString pdf = folder.File(QStringLiteral("typed.pdf"));
        const DrawnText drawn = WritePdf(pdf, { { c.family, c.text } });
        ASSERT_FALSE(drawn.empty());
        MendFile(pdf, drawn);
        const auto [poppler, mupdf] = ReadWords(pdf);
        for (const QString& word : c.text.split(QLatin1Char(' '))) {
            EXPECT_TRUE(poppler.contains(word))
                << word.toStdString() << " in poppler's " << poppler.join(' ').toStdString();
            EXPECT_TRUE(mupdf.contains(word))
                << word.toStdString() << " in MuPDF's " << mupdf.join(' ').toStdString();
        }
    }
}

// The maps grow, so every object after them moves and the table with them: each entry lands on
// its object, the last startxref on the table, and qpdf finds the file sound.
TEST(PdfTextMap, TheMendedTableLandsOnEveryObject)
{
    TempFolder folder;
    const QString pdf = folder.File(QStringLiteral("table.pdf"));
    const DrawnText drawn = WritePdf(pdf,
        { { "Noto Sans CJK SC", QStringLiteral("客户 绿叶胶囊 月") },
            { "Noto Sans Arabic", QStringLiteral("العلامة (الأول) لا") },
            { "Noto Serif", QStringLiteral("office fine") } });
    const QByteArray written = TempFolder::Read(pdf);
    ASSERT_TRUE(CheckTable(written).wrong.isEmpty());
    const QByteArray mended = MendPdfTextMaps(written, drawn);
    ASSERT_NE(mended, written);
    const TableCheck check = CheckTable(mended);
    EXPECT_EQ(check.entries, CheckTable(written).entries);
    EXPECT_EQ(check.wrong, QStringList());
    // Mended twice is mended once: the maps read as drawn already.
    EXPECT_EQ(MendPdfTextMaps(mended, drawn), mended);

    EXPECT_EQ(PdfStructureErrors(folder.Write(QStringLiteral("mended.pdf"), mended)), QString());
}

// A mend whose moved table would miss an object leaves the file as it is: here the table puts
// the document's information inside a glyph map, which the mend writes anew.
TEST(PdfTextMap, AMendWhoseTableWouldMissAnObjectLeavesTheFile)
{
    TempFolder folder;
    const DrawnText drawn = WritePdf(folder.File(QStringLiteral("inside.pdf")),
        { { "Noto Sans CJK SC", QStringLiteral("客户") } });
    const QByteArray written = TempFolder::Read(folder.File(QStringLiteral("inside.pdf")));
    static const QRegularExpression mapKey(QStringLiteral(R"re(/ToUnicode (\d+) 0 R)re"));
    static const QRegularExpression infoKey(QStringLiteral(R"re(/Info (\d+) 0 R)re"));
    const QByteArray map = mapKey.match(QString::fromLatin1(written)).captured(1).toLatin1();
    const QByteArray info = infoKey.match(QString::fromLatin1(written)).captured(1).toLatin1();
    ASSERT_FALSE(map.isEmpty() || info.isEmpty());

    // An object of the information's number at the end of the map's stream, its length grown to
    // hold it, and the table's entry moved onto it.
    const qsizetype mapAt = written.indexOf("\n" + map + " 0 obj\n") + 1;
    const qsizetype lengthAt = written.indexOf("/Length ", mapAt) + 8;
    const QByteArray length = written.mid(lengthAt, written.indexOf(' ', lengthAt) - lengthAt);
    const QByteArray object = "\n" + info + " 0 obj\n<< >>\nendobj";
    QByteArray inside = Rewrite(written, written.indexOf("\nendstream", mapAt), 0, object);
    inside = Rewrite(
        inside, lengthAt, length.size(), QByteArray::number(length.toLongLong() + object.size()));
    const qsizetype table = inside.lastIndexOf("\nxref\n0 ") + 1;
    const qsizetype entry = inside.indexOf('\n', table + 5) + 1 + info.toInt() * 20;
    inside.replace(
        entry, 10, QByteArray::number(inside.indexOf(object, mapAt) + 1).rightJustified(10, '0'));
    ASSERT_TRUE(IsWholePdf(inside));
    ASSERT_EQ(CheckTable(inside).wrong, QStringList());

    QStringList noted;
    SetNoteSink([&](const QString& note) { noted << note; });
    EXPECT_TRUE(MendPdfTextMaps(inside, drawn) == inside);
    SetNoteSink(nullptr);
    EXPECT_EQ(noted,
        QStringList { QStringLiteral("PDF text maps not mended: its cross-reference table, moved, "
                                     "would miss its objects") });
    // The same file without the object inside the map mends.
    EXPECT_TRUE(MendPdfTextMaps(written, drawn) != written);
}

// What is not a PDF as Qt's writer writes it, or does not hold the text drawn, stays as it is.
TEST(PdfTextMap, APdfNotAsExpectedStaysAsItIs)
{
    TempFolder folder;
    const QString pdf = folder.File(QStringLiteral("expected.pdf"));
    const DrawnText drawn = WritePdf(pdf, { { "Noto Sans CJK SC", QStringLiteral("客户") } });
    const QByteArray written = TempFolder::Read(pdf);
    ASSERT_NE(MendPdfTextMaps(written, drawn), written);

    // The table in two sections, as an editor that appends to a file writes it.
    QByteArray twoSections = written;
    const qsizetype table = twoSections.lastIndexOf("\nxref\n0 ") + 1;
    const qsizetype count = twoSections.mid(table + 7, 8).split('\n').value(0).toLongLong();
    const qsizetype entries = twoSections.indexOf('\n', table + 5) + 1;
    twoSections.insert(entries + 3 * 20, "3 " + QByteArray::number(count - 3) + "\n");
    twoSections.replace(table, entries - table, "xref\n0 3\n");
    ASSERT_TRUE(CheckTable(twoSections).wrong.isEmpty());

    // An entry one byte off its object.
    QByteArray offByOne = written;
    const qsizetype first = offByOne.indexOf(" 00000 n ", table) - 10;
    offByOne.replace(first, 10,
        QByteArray::number(offByOne.mid(first, 10).toLongLong() + 1).rightJustified(10, '0'));

    const DrawnText other = WritePdf(folder.File(QStringLiteral("other.pdf")),
        { { "Noto Sans CJK SC", QStringLiteral("户客") } });
    // Each left as it is for a reason the run log is told.
    struct Case
    {
        QByteArray bytes;
        const DrawnText* drawn;
        const char* why;
    };
    const Case cases[] = {
        { QByteArray(), &drawn, "cross-reference table" },
        { QByteArray("%PDF-1.4\nno table\n"), &drawn, "cross-reference table" },
        { QByteArray("%PDF-1.4\nstartxref\n999999\n%%EOF\n"), &drawn, "cross-reference table" },
        { QByteArray(
              "%PDF-1.4\nxref\n0 1\n0000000000 65535 f \ntrailer\n<<>>\nstartxref\n9\n%%EOF\n"),
            &drawn, "pages" },
        { twoSections, &drawn, "cross-reference table" },
        { offByOne, &drawn, "cross-reference table" },
        // The same glyphs drawn in another order: the writer's map names them otherwise.
        { written, &other, "writer's own map" },
        { written, nullptr, "text objects" }, // nothing drawn
    };
    const DrawnText nothing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QStringList noted;
        SetNoteSink([&](const QString& note) { noted << note; });
        EXPECT_TRUE(MendPdfTextMaps(c.bytes, c.drawn ? *c.drawn : nothing) == c.bytes);
        SetNoteSink(nullptr);
        ASSERT_EQ(noted.size(), 1);
        EXPECT_TRUE(noted.front().startsWith(QLatin1String("PDF text maps not mended: ")));
        EXPECT_TRUE(noted.front().contains(QLatin1String(c.why))) << noted.front().toStdString();
        // Whole is what the writer writes, and nothing else: a file cut short, a table that
        // misses its objects.
        EXPECT_EQ(IsWholePdf(c.bytes), c.bytes == written);
    }
    EXPECT_FALSE(IsWholePdf(written.left(written.size() - 40)));
    EXPECT_FALSE(IsWholePdf(written.left(65536 < written.size() ? 65536 : written.size() / 2)));
}
