#include "platform/ui/DialogUnits.h"
#include "platform/ui/CDialog.h"

#include <QComboBox>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, ConvertAsWindowsWithRounding)
{
    struct Case
    {
        int units;
        int base;
        int divisor;
        int want;
    };
    const Case cases[] = {
        { 0, 7, 4, 0 },
        { 4, 7, 4, 7 },
        { 1, 7, 4, 2 }, // 1.75 rounds up
        { 2, 6, 4, 3 },
        { 1, 6, 4, 2 }, // 1.5 rounds away from zero
        { 5, 13, 8, 8 },
        { 3, 13, 8, 5 },
        { -3, 13, 8, -5 }, // negative halves too
        { 565, 8, 4, 1130 },
        { 350, 15, 8, 656 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.units << "*" << c.base << "/" << c.divisor);
        EXPECT_EQ(DialogUnits::MulDiv(c.units, c.base, c.divisor), c.want);
    }
    const DialogUnits units(7, 13);
    EXPECT_EQ(units.Map({ 10, 20, 30, 12 }), QRect(18, 33, 53, 20));
}

TEST(DialogUnits, BaseUnitsComeFromTheTemplateFontOnItsLinuxSubstitute)
{
    const QFont font = DialogUnits::TemplateFont(QStringLiteral("Microsoft Sans Serif"), 10);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.pixelSize(), 13); // 10 points at 96 dots per inch
    const DialogUnits small = DialogUnits::FromFont(DialogUnits::TemplateFont({}, 8));
    const DialogUnits large = DialogUnits::FromFont(font);
    // Liberation Sans has the metrics of the font Windows dialogs used: about 6 x 13 at 8
    // points, larger at 10 points.
    EXPECT_EQ(small.baseX(), 6);
    EXPECT_NEAR(small.baseY(), 13, 1);
    EXPECT_GT(large.baseX(), small.baseX());
    EXPECT_GT(large.baseY(), small.baseY());
}

TEST(DialogUnits, DialogAndControlsAreSizedFromTheirTemplate)
{
    const DialogTemplate dialogTemplate { 1, 200, 100, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP | WS_CAPTION, QString(),
        { { 10, ControlKind::Edit, QString(), 0, { 10, 20, 60, 12 } },
            { 11, ControlKind::ComboBox, QString(), CBS_DROPDOWNLIST, { 10, 40, 60, 80 } } } };
    CDialog dialog(dialogTemplate);
    const DialogUnits& units = dialog.Units();
    EXPECT_EQ(dialog.size(), QSize(units.X(200), units.Y(100)));
    EXPECT_EQ(dialog.GetDlgItemRect(10), units.Map({ 10, 20, 60, 12 }));
    // A combo box's template height is its open list's; the box itself is one line high.
    const QRect combo = dialog.GetDlgItemRect(11);
    EXPECT_EQ(combo.topLeft(), units.Map({ 10, 40, 60, 80 }).topLeft());
    EXPECT_EQ(combo.height(), dialog.GetDlgItem<QComboBox>(11)->sizeHint().height());
    EXPECT_GT(dialog.GetDlgItem<QComboBox>(11)->maxVisibleItems(), 1);
}

} // namespace
