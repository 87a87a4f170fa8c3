#include "platform/text/OwnDirection.h"

#include "platform/text/BidiMarks.h"
#include "support/VisualOrder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

QString Reversed(const QString& text)
{
    QString reversed = text;
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

// What the line shows, left to right, once laid out as the flags say.
QString ShownByFlags(const QString& text, int flags)
{
    const Qt::LayoutDirection direction
        = (flags & Qt::TextForceRightToLeft) ? Qt::RightToLeft : Qt::LeftToRight;
    return VisualOrder(text, text, direction);
}

} // namespace

// A text shows in its own direction both ways: drawn with the flags, and drawn by Qt in a left
// to right window with the marks around it. An Arabic text's closing period and ellipsis stand
// at its end, the left, and a path after its words stands after them, in its own order.
TEST(OwnDirection, EachTextShowsInTheDirectionOfItsFirstLetter)
{
    const QString path = QStringLiteral("001/004/iris/bulk11.jpg");
    const QString isolatedPath
        = QChar(BidiMark::LeftToRightIsolate) + path + QChar(BidiMark::PopDirectionalIsolate);
    struct Case
    {
        const char* what;
        QString text;
        QString shown; // left to right
    };
    const Case cases[] = {
        { "sentence", QStringLiteral("تم الحفظ."), Reversed(QStringLiteral("تم الحفظ.")) },
        { "cut short", QStringLiteral("تم الحفظ…"), Reversed(QStringLiteral("تم الحفظ…")) },
        { "file line", QStringLiteral("الملف 3: ") + isolatedPath,
            path + QStringLiteral(" :3 ") + Reversed(QStringLiteral("الملف")) },
        { "Latin", QStringLiteral("Saved."), QStringLiteral("Saved.") },
        { "Latin around Arabic", QStringLiteral("Client: سارة."),
            QStringLiteral("Client: ") + Reversed(QStringLiteral("سارة")) + QLatin1Char('.') },
        { "no letter", QStringLiteral("12:30"), QStringLiteral("12:30") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShownByFlags(c.text, OwnDirectionFlags(c.text, Qt::AlignLeft)), c.shown);
        EXPECT_EQ(VisualOrder(InOwnDirection(c.text), c.text, Qt::LeftToRight), c.shown);
    }
}
