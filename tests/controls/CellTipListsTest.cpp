#include "controls/CSortListCtrl.h"
#include "controls/CTPListCtrl.h"

#include "support/WidgetEvents.h"

#include <QAbstractScrollArea>
#include <gtest/gtest.h>

namespace {

// Moves the pointer over every list view as soon as the view hears of anything, so the view's
// events reach the list while the list itself is still being made.
class PointerOverNewViews : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* view = watched->isWidgetType() ? qobject_cast<QAbstractScrollArea*>(watched->parent())
                                             : nullptr;
        if (!m_moving && view && watched == view->viewport()
            && event->type() != QEvent::MouseMove) {
            m_moving = true;
            SendMouse(static_cast<QWidget*>(watched), QEvent::MouseMove, { 5, 5 });
            m_moving = false;
        }
        return false;
    }

private:
    bool m_moving = false;
};

} // namespace

TEST(CellTipLists, ViewEventsWhileTheListIsBeingMadeAreHarmless)
{
    PointerOverNewViews pointer;
    qApp->installEventFilter(&pointer);
    {
        CSortListCtrl sortList;
        CTPListCtrl tipList;
        EXPECT_EQ(sortList.GetItemCount() + tipList.GetItemCount(), 0);
    }
    qApp->removeEventFilter(&pointer);
}
