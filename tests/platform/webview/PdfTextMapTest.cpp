#include "platform/webview/PdfTextMap.h"

#include "support/PdfWords.h"
#include "support/TempFolder.h"

#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// One line in each face, as Qt's writer writes it.
void WritePdf(const QString& path, const std::vector<std::pair<const char*, QString>>& lines)
{
    QPdfWriter writer(path);
    QPainter painter(&writer);
    int y = 400;
    for (const auto& [family, text] : lines) {
        QFont font { QLatin1String(family) };
        font.setPixelSize(150);
        painter.setFont(font);
        painter.drawText(QPointF(200, y), text);
        y += 400;
    }
}

} // namespace

TEST(PdfTextMap, AGlyphReadsAsTheLettersItIsDrawnFor)
{
    struct Case
    {
        char32_t named;
        QString want;
    };
    const Case cases[] = {
        { 0x2F49, QStringLiteral("\u6708") }, // the radical moon: 月
        { 0x2F00, QStringLiteral("\u4E00") }, // one: 一
        { 0x2ED3, QStringLiteral("\u957F") }, // long, simplified: 长, as the faces draw it
        { 0x2EC5, QStringLiteral("\u89C1") }, // see, simplified: 见
        { 0x2E80, QStringLiteral("\u2E80") }, // a radical drawn unlike any ideograph stays
        { 0xFEDF, QStringLiteral("\u0644") }, // initial lam
        { 0xFEFC, QStringLiteral("\u0627\u0644") }, // final lam-alef, as it stands: alef, lam
        { 0xFEF7, QStringLiteral("\u0623\u0644") }, // lam-alef with hamza
        { 0x6708, QStringLiteral("\u6708") }, { 0x0627, QStringLiteral("\u0627") },
        { U'e', QStringLiteral("e") },
        { 0xFB01, QStringLiteral("fi") }, // a Latin ligature: its letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << unsigned(c.named));
        EXPECT_EQ(PdfGlyphText(c.named), c.want);
    }
}

// Han set in a CJK face and Arabic in a joining face read as typed once the PDF is mended, and
// the file stays whole: its objects where its table says they are.
TEST(PdfTextMap, AMendedPdfReadsAsTyped)
{
    TempFolder folder;
    const QString pdf = folder.File(QStringLiteral("typed.pdf"));
    const QString chinese = QStringLiteral("欧阳明月 一日 女色 长见");
    const QString korean = QStringLiteral("金敏俊 月經 女性");
    const QString arabic = QStringLiteral("العلامة الأول الأعراض ملاحظة");
    const QString latin = QStringLiteral("Zoë Müdigkeit filler offline");
    WritePdf(pdf,
        { { "Noto Serif CJK SC", chinese }, { "Noto Serif CJK KR", korean },
            { "Noto Sans Arabic", arabic }, { "Noto Serif", latin } });
    const QByteArray written = TempFolder::Read(pdf);
    ASSERT_TRUE(MendPdfTextMapsOf(pdf));
    const QByteArray mended = TempFolder::Read(pdf);
    EXPECT_NE(mended, written);
    const PdfTextRun text = PdfToText(pdf);
    EXPECT_EQ(text.errors, QString());
    QString shown = text.text;
    shown.remove(QRegularExpression(QStringLiteral("[\u202a-\u202e]")));
    for (const QString& line : { chinese, korean, arabic, latin })
        for (const QString& word : line.split(QLatin1Char(' ')))
            EXPECT_TRUE(shown.contains(word))
                << word.toStdString() << " in " << shown.toStdString();
    // Mended twice is mended once.
    EXPECT_EQ(MendPdfTextMaps(mended), mended);
}

TEST(PdfTextMap, BytesThatAreNotQtsPdfStayAsTheyAre)
{
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("%PDF-1.4\nno table\n"),
        QByteArray("%PDF-1.4\nstartxref\n999999\n%%EOF\n"),
        QByteArray(
            "%PDF-1.4\nxref\n0 1\n0000000000 65535 f \ntrailer\n<<>>\nstartxref\n9\n%%EOF\n"),
    };
    for (const QByteArray& bytes : cases)
        EXPECT_EQ(MendPdfTextMaps(bytes), bytes) << bytes.constData();
}
