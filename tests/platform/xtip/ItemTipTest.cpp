#include "platform/xtip/ItemTip.h"
#include "platform/xtip/CXTipComboBox.h"
#include "platform/xtip/CXTipListBox.h"

#include <QAbstractItemView>
#include <gtest/gtest.h>

TEST(ItemTip, OnlyItemsWiderThanTheListAreClipped)
{
    CXTipListBox list;
    list.resize(120, 100);
    list.addItems({ QStringLiteral("short"), QString(60, QLatin1Char('x')) });
    list.show();
    EXPECT_FALSE(IsItemTextClipped(&list, 0));
    EXPECT_TRUE(IsItemTextClipped(&list, 1));
    EXPECT_FALSE(IsItemTextClipped(&list, 7)); // no such item

    CXTipComboBox combo;
    combo.resize(120, 24);
    combo.addItems({ QStringLiteral("short"), QString(60, QLatin1Char('x')) });
    combo.view()->resize(120, 100);
    EXPECT_FALSE(IsItemTextClipped(combo.view(), 0));
    EXPECT_TRUE(IsItemTextClipped(combo.view(), 1));
}
