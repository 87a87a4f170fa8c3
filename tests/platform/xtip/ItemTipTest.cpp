#include "platform/xtip/ItemTip.h"
#include "platform/xtip/CXTipComboBox.h"
#include "platform/xtip/CXTipListBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>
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

TEST(ItemTip, TipShowsAnItemThatLooksLikeMarkupAsTyped)
{
    const QString name
        = QStringLiteral("<font color=red>USB Camera</font> & <b>") + QString(40, u'x');
    for (const bool combo : { false, true }) {
        SCOPED_TRACE(combo);
        CXTipListBox list;
        CXTipComboBox box;
        QAbstractItemView* view = &list;
        if (combo) {
            box.addItem(name);
            view = box.view();
        } else {
            list.addItem(name);
        }
        view->resize(120, 100);
        view->show();
        const QPoint at = view->visualRect(view->model()->index(0, 0)).center();
        QHelpEvent event(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        ASSERT_TRUE(ShowClippedItemTip(view, &event));
        ASSERT_TRUE(QToolTip::isVisible());
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        EXPECT_EQ(shown.toPlainText(), name);
        QToolTip::hideText();
    }
}
