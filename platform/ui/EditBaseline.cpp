#include "platform/ui/EditBaseline.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVariant>
#include <algorithm>

namespace {

// The gap QLineEdit leaves above a text aligned to the top of its room.
constexpr int kEditTopMargin = 1;

// Aligned to the top of its room, the edit draws its text on its own font's baseline, whatever
// the height of the laid-out line: a top margin puts that baseline where centring the font's own
// line would.
void Place(QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
        ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
        : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents
        = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const int top
        = std::max(0, (contents.height() - edit->fontMetrics().height() + 1) / 2 - kEditTopMargin);
    QMargins margins = edit->textMargins();
    margins.setTop(top);
    margins.setBottom(0);
    if (margins != edit->textMargins())
        edit->setTextMargins(margins);
}

class Placer : public QObject
{
public:
    explicit Placer(QLineEdit* edit)
        : QObject(edit)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Polish:
            Place(static_cast<QLineEdit*>(watched));
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void CentreTextOnOwnFont(QLineEdit* edit)
{
    if (!edit || edit->property("qelovanCentredOnOwnFont").toBool())
        return;
    edit->setProperty("qelovanCentredOnOwnFont", true);
    edit->setAlignment((edit->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    edit->installEventFilter(new Placer(edit));
    Place(edit);
}
