#include "core/DataText.h"

#include "support/VisualOrder.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A value placed into a sentence of the Arabic language file keeps its own order, whichever way
// the line runs (a label runs it right to left, its first letter's way; a control that draws its
// own text left to right), set apart by isolates (controls) or embeddings (pages).
TEST(DataText, DataKeepsItsOrderInAnArabicSentence)
{
    struct Case
    {
        const char* what;
        bool text; // a name or an address, not data
        const char* sentence;
        const char* data;
        const char* shown; // left to right; null: the data as it is
    };
    const Case cases[] = {
        { "path", false, "الملف 3: %1", "001/004/iris/bulk11.jpg", nullptr },
        // The folder's name reads right to left, as its letters do, and stays where it is.
        { "path under an Arabic folder", false, "الملف 3: %1", "/عيادة/Qelovan/001/bulk11.jpg",
            "/ةدايع/Qelovan/001/bulk11.jpg" },
        { "numbered file", false, "الملف 12: %1", "001.ini", nullptr },
        { "number", false, "الزاوية : %1", "-12.5", nullptr },
        { "width", false, "سماكة الشعرة : %1", "0.071mm", nullptr },
        { "phone", false, "الهاتف : %1", "+44 20 7946 0321", nullptr },
        { "date", false, "تاريخ الصورة : %1", "9:07 5/3, 2024", nullptr },
        { "address", true, "العنوان : %1", "14 Harbour Lane", nullptr },
        { "name", true, "هل تريد حذف العميل «%1»؟", "Ann Lee Jr.", nullptr },
    };
    struct Marks
    {
        const char* name;
        QString (*data)(const QString&);
        QString (*text)(const QString&);
    };
    const Marks forms[] = { { "isolates", IsolatedData, IsolatedText },
        { "embeddings", EmbeddedData, EmbeddedText } };
    for (const Case& c : cases)
        for (const Marks& marks : forms)
            for (const Qt::LayoutDirection paragraph : { Qt::RightToLeft, Qt::LeftToRight }) {
                SCOPED_TRACE(std::string(c.what) + ", " + marks.name
                    + (paragraph == Qt::RightToLeft ? ", right to left" : ", left to right"));
                const QString data = QString::fromUtf8(c.data);
                const QString text
                    = QString::fromUtf8(c.sentence).arg((c.text ? marks.text : marks.data)(data));
                EXPECT_EQ(VisualOrder(text, data, paragraph),
                    c.shown ? QString::fromUtf8(c.shown) : data);
            }
}

TEST(DataText, MarksShowNothingInALatinSentence)
{
    const auto draw = [](const QString& text) {
        QImage image(400, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
        return image;
    };
    const QString path = QStringLiteral("001/004/iris/bulk11.jpg");
    const QString name = QStringLiteral("Ann Lee");
    EXPECT_EQ(draw(QStringLiteral("File 3: ") + IsolatedData(path) + QStringLiteral(" of ")
                  + IsolatedText(name) + QStringLiteral(", ") + EmbeddedText(name)),
        draw(QStringLiteral("File 3: ") + path + QStringLiteral(" of ") + name
            + QStringLiteral(", ") + name));
}

TEST(DataText, EachLineIsIsolatedOnItsOwnAndEmptyStaysEmpty)
{
    const QChar open(0x2068); // first strong: a text
    const QChar close(0x2069);
    EXPECT_EQ(IsolatedText(QStringLiteral("14 Harbour Lane\r\n\r\nWestbridge")),
        open + QStringLiteral("14 Harbour Lane") + close + QStringLiteral("\r\n\r\n") + open
            + QStringLiteral("Westbridge") + close);
    EXPECT_EQ(IsolatedText(QString()), QString());
    EXPECT_EQ(IsolatedData(QStringLiteral("\n")), QStringLiteral("\n"));
    // An embedding takes each line's own direction from its first letter.
    EXPECT_EQ(EmbeddedText(QString::fromUtf8("Ann\nسارة")),
        QChar(0x202A) + QStringLiteral("Ann") + QChar(0x202C) + QLatin1Char('\n') + QChar(0x202B)
            + QString::fromUtf8("سارة") + QChar(0x202C));
}

} // namespace
