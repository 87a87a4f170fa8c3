#include "platform/ui/ControlFactory.h"

#include "platform/ui/WinStyles.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The columns of a control's picture that hold ink: first and last, -1 for none.
std::pair<int, int> InkColumns(const QImage& shot)
{
    const QRgb paper = shot.pixel(0, 0);
    int first = -1;
    int last = -1;
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y)
            if (qGray(shot.pixel(x, y)) < qGray(paper) - 60) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return { first, last };
}

} // namespace

// A static's text lies on the side its template gives it, whatever the script: Qt would mirror
// the alignment of a text that begins with a right-to-left letter.
TEST(ControlFactory, StaticTextLiesOnItsTemplatesSideInEveryScript)
{
    struct Case
    {
        const char* name;
        unsigned style;
        const char* text;
    };
    const Case cases[] = {
        { "left, Latin", SS_LEFT, "Condition" },
        { "left, Arabic", SS_LEFT, "الحالة" },
        { "right, Latin", SS_RIGHT, "Condition" },
        { "right, Arabic", SS_RIGHT, "الحالة" },
        { "centre, Latin", SS_CENTER, "Condition" },
        { "centre, Arabic", SS_CENTER, "الحالة" },
        { "left one line, Arabic", SS_LEFTNOWORDWRAP, "الحالة" },
        { "right, vertically centred, Arabic", SS_RIGHT | SS_CENTERIMAGE, "الحالة" },
    };
    for (const Case& c : cases)
        for (const Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
            // Right to left too, as a dialog would be laid out if Qt's Arabic catalogue had its
            // way with the application.
            SCOPED_TRACE(std::string(c.name)
                + (direction == Qt::RightToLeft ? ", right-to-left dialog" : ""));
            QWidget parent;
            parent.setLayoutDirection(direction);
            parent.resize(400, 60);
            QWidget* control = CreateControl(
                { 1, ControlKind::Static, QString::fromUtf8(c.text), c.style, { 5, 5, 150, 12 } },
                DialogUnits(), &parent);
            parent.show();
            const QImage shot = parent.grab(control->geometry()).toImage();
            const auto [first, last] = InkColumns(shot);
            ASSERT_GE(first, 0);
            const int width = shot.width();
            switch (c.style & SS_TYPEMASK) {
            case SS_RIGHT:
                EXPECT_GT(first, width / 2);
                EXPECT_GE(last, width - 6);
                break;
            case SS_CENTER:
                EXPECT_NEAR(first + last, width, 6);
                break;
            default:
                EXPECT_LE(first, 5);
                EXPECT_LT(last, width / 2);
                break;
            }
        }
}
