#include "platform/ui/ReadOnlyField.h"

#include "platform/tooltip/TipControl.h"
#include "platform/xtip/ItemTip.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QToolTip>
#include <QVariant>
#include <cmath>

namespace {

// Where QLineEdit puts its line inside its contents: 2 pixels in from either side, and 1 below
// the top when aligned to the top.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

QStyleOptionFrame PanelOption(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame()
        ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
        : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    return option;
}

// Where QLineEdit draws its text, clipped to it.
QRect TextRect(const QLineEdit* edit, const QStyleOptionFrame& panel)
{
    return edit->style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, edit)
        .marginsRemoved(edit->textMargins());
}

// The room of the field's line, as QLineEdit works it out when it paints.
QRect LineRect(const QLineEdit* edit, const QStyleOptionFrame& panel)
{
    const QRect contents = TextRect(edit, panel);
    const QFontMetrics metrics = edit->fontMetrics();
    const int height = std::max(metrics.boundingRect(edit->text()).height(), metrics.height());
    int top = contents.y() + (contents.height() - height + 1) / 2;
    if (edit->alignment() & Qt::AlignTop)
        top = contents.y() + kVerticalMargin;
    else if (edit->alignment() & Qt::AlignBottom)
        top = contents.bottom() + 1 - height - kVerticalMargin;
    return QRect(
        contents.x() + kHorizontalMargin, top, contents.width() - 2 * kHorizontalMargin, height);
}

// A line of text laid out as the field lays its text out: in its own direction.
struct FieldLine
{
    FieldLine(const QString& text, const QFont& font)
        : layout(text, font)
    {
        QTextOption option;
        option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        line = layout.createLine();
        layout.endLayout();
    }
    // The room the field takes for it: QLineEdit needs a pixel beyond the text's ink.
    int Width() const { return int(std::lround(line.naturalTextWidth())) + 1; }

    QTextLayout layout;
    QTextLine line;
};

// Whether the field is read-only and too narrow for its text, with the room it has for it.
bool Cut(const QLineEdit* edit, QRect* room = nullptr)
{
    if (!edit->isReadOnly() || edit->echoMode() != QLineEdit::Normal || edit->text().isEmpty())
        return false;
    const QRect line = LineRect(edit, PanelOption(edit));
    if (room)
        *room = line;
    return FieldLine(edit->text(), edit->font()).Width() > line.width();
}

// The text of a field that Cut found too narrow, shortened to its room: cut where the ellipsis
// still leaves the pixel the field takes beyond the text.
QString Elided(const QLineEdit* edit, const QRect& room)
{
    return edit->fontMetrics().elidedText(edit->text(), Qt::ElideRight, room.width() - 1);
}

// The field's text shortened to its room (as Cut gave it), drawn where QLineEdit would draw that
// text.
void PaintShortened(QLineEdit* edit, const QRect& room)
{
    QPainter painter(edit);
    const QStyleOptionFrame panel = PanelOption(edit);
    edit->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, edit);
    painter.setClipRect(TextRect(edit, panel));

    const FieldLine shown(Elided(edit, room), edit->font());
    const Qt::Alignment side = QStyle::visualAlignment(
        shown.layout.text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, edit->alignment());
    int x = room.left();
    if (side & Qt::AlignRight)
        x = room.right() - shown.Width();
    else if (side & Qt::AlignHCenter)
        x = room.left() - (shown.Width() - room.width()) / 2;
    // On the baseline of the field's own font, whatever fonts draw the letters.
    const qreal baseline = room.top() + edit->fontMetrics().ascent();
    painter.setPen(edit->palette().text().color());
    shown.layout.draw(&painter, QPointF(x, baseline - shown.line.ascent()));
}

class Shortener : public QObject
{
public:
    explicit Shortener(QLineEdit* edit)
        : QObject(edit)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint && event->type() != QEvent::ToolTip)
            return false;
        // Not while the edit is being destroyed, when it is a QLineEdit no more.
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit)
            return false;
        switch (event->type()) {
        case QEvent::Paint: {
            QRect room;
            if (edit->hasFocus() || !Cut(edit, &room))
                return false;
            PaintShortened(edit, room);
            return true;
        }
        case QEvent::ToolTip: {
            if (TipControl::IsTool(edit) || !Cut(edit))
                return false;
            const auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(), PlainTip(edit->text()), edit, edit->rect());
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

void EndLongDataInEllipsis(QLineEdit* edit)
{
    if (!edit || edit->property("qelovanShortened").toBool())
        return;
    edit->setProperty("qelovanShortened", true);
    edit->installEventFilter(new Shortener(edit));
}
