#include "FitCheck.h"

#include "controls/CGdipButton.h"
#include "controls/CTButton.h"
#include "controls/CTransparentStatic.h"
#include "core/CIni.h"
#include "platform/text/BidiMarks.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinStyles.h"
#include "platform/ui/Window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGlyphRun>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QStringDecoder>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTreeView>
#include <QtMath>
#include <algorithm>
#include <optional>

namespace {

// The style option a widget paints itself with (initStyleOption is protected).
template <class Widget, class Option> void InitOption(const Widget& widget, Option& option)
{
    struct Access : Widget
    {
        static auto Init() { return &Access::initStyleOption; }
    };
    (widget.*Access::Init())(&option);
}

// The text as Qt shows a mnemonic text: "&&" is an ampersand, a single "&" is not shown.
QString WithoutMnemonicMarks(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i == text.size())
            break;
        shown += text[i];
    }
    return shown;
}

struct Measure
{
    QSize needed;
    QSize available;
    bool wide = false; // a line wider than the room
    bool high = false; // a line cut through by the room's height
    // A line too wide for the control is shown in part, and that shows: it ends in "…", or the
    // user scrolls to the rest (an edit).
    bool shownInPart = false;
};

// A program text shows whole. Data (names, file names, values, products) may be longer than any
// control: it shows on its lines, and a line too wide for its control is shown in part.
bool Fits(const Measure& m, bool programText)
{
    return !m.high && (!m.wide || (!programText && m.shownInPart));
}

// A text on one line (line breaks drawn as blanks), laid out as Qt draws it, with the fonts that
// stand in for characters the control's font lacks: no wider than its room, and the line, from
// the highest ascent to the lowest descent of those fonts, no higher. A fallback font's line is
// often taller than the control's font's (a CJK font's by a third).
Measure OnOneLine(const QFont& font, const QString& text, const QSize& room)
{
    QTextLayout layout(OneLineText(text), font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    Measure m;
    if (line.isValid())
        m.needed = QSize(qCeil(line.naturalTextWidth()), qCeil(line.ascent() + line.descent()));
    m.available = room;
    m.wide = m.needed.width() > room.width();
    m.high = m.needed.height() > room.height();
    return m;
}

// A text laid out in lines from the top of its room: no line may be wider than the room, and
// every line must show, down to its baseline (a cut descender leaves a line readable; a line cut
// higher does not). Lines are laid out as Qt lays them, with the fonts that stand in for
// characters the control's font lacks.
Measure OnLines(const QFont& font, QString text, const QSize& room, QTextOption::WrapMode wrap)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    qreal top = 0;
    qreal widest = 0;
    qreal baseline = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        line.setPosition(QPointF(0, top));
        widest = std::max(widest, line.naturalTextWidth());
        baseline = top + line.ascent();
        top += line.height();
    }
    layout.endLayout();
    Measure m;
    m.needed = QSize(qCeil(widest), qCeil(top));
    m.available = room;
    m.wide = m.needed.width() > room.width();
    m.high = baseline > room.height();
    return m;
}

// Where QLabel lays out its text: the contents less the margin and the indent on the aligned
// side (half an "x" when the label has a frame and no indent of its own).
QRect LabelTextRect(const QLabel& label)
{
    QRect rect = label.contentsRect();
    const int margin = label.margin();
    rect.adjust(margin, margin, -margin, -margin);
    int indent = label.indent();
    if (indent < 0 && label.frameWidth())
        indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0) {
        const Qt::Alignment align
            = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
        if (align & Qt::AlignLeft)
            rect.setLeft(rect.left() + indent);
        if (align & Qt::AlignRight)
            rect.setRight(rect.right() - indent);
        if (align & Qt::AlignTop)
            rect.setTop(rect.top() + indent);
        if (align & Qt::AlignBottom)
            rect.setBottom(rect.bottom() - indent);
    }
    return rect;
}

std::optional<Measure> MeasureLabel(const QLabel& label)
{
    if (label.text().isEmpty() || !label.pixmap().isNull())
        return std::nullopt;
    QRect room = LabelTextRect(label);
    const bool ellipsis = GetWindowStyle(&label) & SS_ELLIPSISMASK;
    bool oneLine = ellipsis;
    if (qobject_cast<const CTransparentStatic*>(&label)) {
        // It draws into its whole rectangle; a vertically centred text is one line.
        room = label.rect();
        oneLine = oneLine || (label.alignment() & Qt::AlignVCenter);
    }
    if (oneLine) {
        Measure m = OnOneLine(label.font(), label.text(), room.size());
        m.shownInPart = ellipsis;
        return m;
    }
    if (!label.wordWrap() && !label.text().contains(QLatin1Char('\n')))
        return OnOneLine(label.font(), label.text(), room.size());
    return OnLines(label.font(), label.text(), room.size(),
        label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
}

// What the style adds around the contents of a control of the kind (frame, padding, indicator,
// arrow), as it sizes the control for its text; asked for wide contents, below which the style
// would hold a minimum width of its own.
QSize StyleOverhead(const QWidget& widget, QStyle::ContentsType type, const QStyleOption& option)
{
    const QSize contents(4000, 100);
    return widget.style()->sizeFromContents(type, &option, contents, &widget) - contents;
}

// A caption in the control's rectangle less what the style adds around it; a multi-line button's
// caption (broken into lines by the dialog layer) on its lines. A caption of one line is centred
// on the control's height, all of which it may use: nothing clips it short of the control's
// edges.
Measure InStyledControl(
    const QAbstractButton& button, QStyle::ContentsType type, const QStyleOption& option)
{
    const QSize room = button.size() - StyleOverhead(button, type, option);
    if (button.text().contains(QLatin1Char('\n')))
        return OnLines(
            button.font(), WithoutMnemonicMarks(button.text()), room, QTextOption::NoWrap);
    return OnOneLine(
        button.font(), WithoutMnemonicMarks(button.text()), QSize(room.width(), button.height()));
}

std::optional<Measure> MeasureButton(const QAbstractButton& button)
{
    if (button.text().isEmpty() || qobject_cast<const CGdipButton*>(&button))
        return std::nullopt;
    if (qobject_cast<const CTButton*>(&button)) {
        // Drawn by the button itself, centred on one line in its rectangle, as wide as its
        // one-pixel outline leaves.
        return OnOneLine(button.font(), WithoutMnemonicMarks(button.text()),
            QSize(button.width() - 2, button.height()));
    }
    QStyleOptionButton option;
    if (auto* push = qobject_cast<const QPushButton*>(&button)) {
        InitOption(*push, option);
        return InStyledControl(button, QStyle::CT_PushButton, option);
    }
    if (auto* check = qobject_cast<const QCheckBox*>(&button)) {
        InitOption(*check, option);
        return InStyledControl(button, QStyle::CT_CheckBox, option);
    }
    if (auto* radio = qobject_cast<const QRadioButton*>(&button)) {
        InitOption(*radio, option);
        return InStyledControl(button, QStyle::CT_RadioButton, option);
    }
    return std::nullopt;
}

std::optional<Measure> MeasureGroupBox(const QGroupBox& group)
{
    if (group.title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    InitOption(group, option);
    // The style places the title and sizes it for its text; it has the frame's width less the
    // same margin on either side.
    const QStyle* style = group.style();
    const QRect label
        = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
    const QRect frame
        = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &group);
    Measure m;
    m.needed = label.size();
    m.available
        = QSize(frame.width() - 2 * std::max(0, label.left() - frame.left()), label.height());
    m.wide = m.needed.width() > m.available.width();
    return m;
}

// The room a line edit's text has: the style's contents less the side text margins and the
// edit's own margin of 2 pixels on either side, and the contents' height, in which the edit
// centres its line on its own font's (the top margin that does it is no loss of room).
QRect LineEditTextRect(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    InitOption(edit, option);
    const QRect contents
        = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    return contents.adjusted(margins.left() + 2, 0, -margins.right() - 2, 0);
}

// An edit's line may be wider than the edit: the user scrolls to the rest. What is typed into
// an edit is the user's own; only a read-only edit's width is judged.
std::optional<Measure> MeasureLineEdit(const QLineEdit& edit)
{
    if (edit.text().isEmpty() || edit.echoMode() != QLineEdit::Normal)
        return std::nullopt;
    Measure m = OnOneLine(edit.font(), edit.text(), LineEditTextRect(edit).size());
    m.shownInPart = true;
    m.wide = m.wide && edit.isReadOnly();
    return m;
}

// A text box's lines, in its viewport, as the box lays them out unscrolled: each line's top,
// its baseline, the bottom of its letters and its whole height (leading included), as high as
// the fonts that draw it.
struct BoxLine
{
    qreal top = 0;
    qreal baseline = 0;
    qreal ink = 0;
    qreal height = 0;
};

std::vector<BoxLine> BoxLines(const QPlainTextEdit& edit)
{
    struct Access : QPlainTextEdit
    {
        static QRectF Block(const QPlainTextEdit& edit, const QTextBlock& block)
        {
            return (edit.*&Access::blockBoundingGeometry)(block).translated(
                (edit.*&Access::contentOffset)());
        }
    };
    std::vector<BoxLine> lines;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        const QRectF place = Access::Block(edit, block);
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal top = place.top() + line.y();
            lines.push_back(
                { top, top + line.ascent(), top + line.ascent() + line.descent(), line.height() });
        }
    }
    return lines;
}

// A box that scrolls shows a line without scrolling only when the line, the document's margin
// below it and the pixel Qt keeps fit in its viewport: past that, Qt gives it a scroll bar and
// scrolls the line into view by whole lines, the first one away. The box is made for as many
// lines of its own font as it shows so, and in every language it shows that many lines of its
// text (or all, when fewer) without scrolling, though a Chinese or Korean line is a third taller
// than a Latin one; a line of its text whose letters show down to their baseline is one it shows
// too, or the box cuts it, a scroll bar beside it. Lines beyond them are scrolled to. A box lower
// than one line of its own font with its margins (a one-line box with arrows, scrolled line by
// line) shows its line down to the letters' ink.
Measure ByItsLines(const QPlainTextEdit& edit)
{
    const int room = edit.viewport()->height();
    const qreal margin = edit.document()->documentMargin();
    // The box's own lines: its font's, one to a paragraph.
    QTextLayout latin(QStringLiteral("Ég"), edit.font());
    latin.beginLayout();
    const QTextLine own = latin.createLine();
    latin.endLayout();
    const int made = int((room - 2 * margin - 1) / own.height());
    const std::vector<BoxLine> lines = BoxLines(edit);
    Measure m;
    m.available = edit.size();
    if (lines.empty())
        return m;
    const QSize frame = edit.size() - edit.viewport()->size();
    if (made == 0) {
        m.needed = QSize(edit.width(), qCeil(lines.front().ink) + frame.height());
        m.high = lines.front().ink > room;
        return m;
    }
    size_t shown = std::min(size_t(made), lines.size());
    while (shown < lines.size() && lines[shown].baseline <= room)
        ++shown;
    const BoxLine& last = lines[shown - 1];
    m.needed = QSize(edit.width(), qCeil(last.top + last.height + margin + 1) + frame.height());
    m.high = m.needed.height() > edit.height();
    return m;
}

// A text box shows only the lines its height holds, from below the document's top margin: a
// read-only one without a vertical scroll bar must show every line; any other must show the
// lines it is made for.
std::optional<Measure> MeasureTextBox(const QPlainTextEdit& edit)
{
    const QString text = edit.toPlainText();
    if (text.isEmpty())
        return std::nullopt;
    const int margin = qCeil(edit.document()->documentMargin());
    const QSize room = edit.viewport()->size() - QSize(2 * margin, margin);
    if (!edit.isReadOnly() || edit.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        return ByItsLines(edit);
    if (edit.lineWrapMode() != QPlainTextEdit::NoWrap)
        return OnLines(edit.font(), text, room, QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (edit.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return OnLines(edit.font(), text, room, QTextOption::NoWrap);
    // Wide lines can be scrolled to: only the height counts.
    Measure m = OnLines(edit.font(), text, QSize(1 << 20, room.height()), QTextOption::NoWrap);
    m.available = room;
    return m;
}

QString WithoutIsolates(QString text)
{
    return text.remove(QChar(BidiMark::FirstStrongIsolate))
        .remove(QChar(BidiMark::PopDirectionalIsolate));
}

// A combo box's field: an editable one is an edit; a drop-down list draws the text that the
// combo box hands its style (which may be shortened), as wide as the style sizes the box for its
// text, clipped to the field's height, a line break starting a second line.
std::optional<Measure> MeasureCombo(const QComboBox& combo)
{
    if (combo.currentText().isEmpty())
        return std::nullopt;
    if (combo.isEditable() && combo.lineEdit())
        return MeasureLineEdit(*combo.lineEdit());
    QStyleOptionComboBox option;
    InitOption(combo, option);
    const QSize room = combo.size() - StyleOverhead(combo, QStyle::CT_ComboBox, option);
    const QRect field = combo.style()->subControlRect(
        QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    const QSize fieldRoom(room.width(), field.height());
    const QString shown = option.currentText;
    const bool lines = shown.contains(QLatin1Char('\n')) || shown.contains(QLatin1Char('\r'));
    Measure m = lines ? OnLines(combo.font(), shown, fieldRoom, QTextOption::NoWrap)
                      : OnOneLine(combo.font(), shown, fieldRoom);
    // The marks that give the text its own direction show nothing.
    if (WithoutIsolates(shown) != WithoutIsolates(combo.currentText())) {
        // Shortened: the whole text would not have fitted.
        m.wide = true;
        m.shownInPart = !lines && WithoutIsolates(shown).endsWith(QChar(0x2026));
    }
    return m;
}

// The cells of a report list whose text does not show on its row as the list draws it: a line
// cut through by the row's height, or a text too wide for its column and not ended in "…". When
// the columns were made to fill the list, a vertical scroll bar covers the end of the last ones:
// only the part beside it shows. Columns wider together than the list are scrolled along.
void AddCutCells(const CListCtrl& list, std::vector<FitFinding>& findings)
{
    const QTreeView* view = list.ReportView();
    if (!view || !view->isVisible())
        return;
    const QAbstractItemModel* model = view->model();
    const auto* delegate = qobject_cast<const QStyledItemDelegate*>(view->itemDelegate());
    const QRect inView = view->viewport()->rect();
    const bool scrolledAlong = view->header()->length() > list.width();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            const QRect cell = view->visualRect(index);
            if (text.isEmpty() || view->isColumnHidden(column) || cell.width() <= 0)
                continue;
            const QString shown = delegate ? delegate->displayText(text, view->locale()) : text;
            const int full = cell.width() - 2 * margin;
            QSize room(full, cell.height());
            if (!scrolledAlong)
                room.setWidth(
                    std::min(cell.right(), inView.right()) - cell.left() + 1 - 2 * margin);
            const bool lines = shown.contains(QLatin1Char('\n'))
                || shown.contains(QLatin1Char('\r')) || shown.contains(QChar::LineSeparator);
            Measure m = lines ? OnLines(view->font(), shown, room, QTextOption::NoWrap)
                              : OnOneLine(view->font(), shown, room);
            m.shownInPart
                = !lines && view->textElideMode() != Qt::ElideNone && room.width() >= full;
            if (!Fits(m, false))
                findings.push_back({ GetDlgCtrlID(&list), shown, m.needed, m.available });
        }
    }
}

// The caption of each item of an icon view, as the view's delegate lays it out under its picture:
// on one line (a caption wrapped onto a second one is cut by a strip made for one), ended in "…"
// where too wide for its item, and, in a strip (items in one row, scrolled along), its line from
// the highest ascent to the lowest descent of its fonts inside the strip's visible height, above
// a horizontal scroll bar that shows.
void AddCutCaptions(const CListCtrl& list, std::vector<FitFinding>& findings)
{
    const QListView* view = list.IconView();
    if (!view || !view->isVisible())
        return;
    struct ViewAccess : QListView
    {
        static void Init(const QListView& view, QStyleOptionViewItem& option)
        {
            (view.*&ViewAccess::initViewItemOption)(&option);
        }
    };
    struct DelegateAccess : QStyledItemDelegate
    {
        static void Init(const QStyledItemDelegate& delegate, QStyleOptionViewItem& option,
            const QModelIndex& index)
        {
            (delegate.*&DelegateAccess::initStyleOption)(&option, index);
        }
    };
    const auto* delegate = qobject_cast<const QStyledItemDelegate*>(view->itemDelegate());
    const QAbstractItemModel* model = view->model();
    if (!delegate || model->rowCount() == 0)
        return;
    const int top = view->visualRect(model->index(0, 0)).top();
    bool strip = true;
    for (int row = 1; row < model->rowCount(); ++row)
        strip = strip && view->visualRect(model->index(row, 0)).top() == top;
    const int visible = view->viewport()->height();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        QStyleOptionViewItem option;
        ViewAccess::Init(*view, option);
        option.rect = view->visualRect(index);
        DelegateAccess::Init(*delegate, option, index);
        if (option.text.isEmpty() || option.rect.isEmpty())
            continue;
        const QRect textRect
            = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
        const int width = textRect.width() - 2 * margin;
        const bool wraps = option.features & QStyleOptionViewItem::WrapText;
        QTextLayout layout(option.text, option.font);
        QTextOption textOption;
        textOption.setWrapMode(wraps ? QTextOption::WordWrap : QTextOption::ManualWrap);
        textOption.setTextDirection(option.direction);
        layout.setTextOption(textOption);
        qreal height = 0;
        int lines = 0;
        qreal lineHigh = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wraps ? width : (1 << 20));
            line.setPosition(QPointF(0, height));
            if (lines++ == 0)
                lineHigh = line.ascent() + line.descent();
            height += line.height();
        }
        layout.endLayout();
        // Placed in the text's rectangle as the style aligns the laid-out text.
        const Qt::Alignment vertical = option.displayAlignment & Qt::AlignVertical_Mask;
        qreal lineTop = textRect.top();
        if (vertical & Qt::AlignVCenter)
            lineTop += (textRect.height() - height) / 2;
        else if (vertical & Qt::AlignBottom)
            lineTop = textRect.bottom() + 1 - height;
        const QSize oneLine = OnOneLine(option.font, option.text, QSize(width, 1 << 20)).needed;
        Measure m;
        m.needed = QSize(oneLine.width(), qCeil(lineTop + lineHigh));
        m.available = QSize(width, visible);
        m.wide = lines > 1 || oneLine.width() > width;
        m.shownInPart = lines == 1 && option.textElideMode != Qt::ElideNone;
        m.high = strip && (lineTop < 0 || lineTop + lineHigh > visible);
        if (!Fits(m, false))
            findings.push_back({ GetDlgCtrlID(&list), option.text, m.needed, m.available });
    }
}

// The texts a control shows and was given, for telling where its text comes from.
QStringList GivenTexts(const QWidget& widget, const QString& shown)
{
    QStringList texts { GetWindowText(&widget), shown };
    if (auto* combo = qobject_cast<const QComboBox*>(&widget))
        texts << combo->currentText();
    return texts;
}

std::optional<Measure> MeasureControl(const QWidget& widget)
{
    if (auto* label = qobject_cast<const QLabel*>(&widget))
        return MeasureLabel(*label);
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return MeasureButton(*button);
    if (auto* group = qobject_cast<const QGroupBox*>(&widget))
        return MeasureGroupBox(*group);
    if (auto* combo = qobject_cast<const QComboBox*>(&widget))
        return MeasureCombo(*combo);
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return MeasureLineEdit(*edit);
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(&widget))
        return MeasureTextBox(*edit);
    return std::nullopt;
}

QString ShownText(const QWidget& widget)
{
    if (auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return WithoutMnemonicMarks(button->text());
    if (auto* group = qobject_cast<const QGroupBox*>(&widget))
        return WithoutMnemonicMarks(group->title());
    if (auto* combo = qobject_cast<const QComboBox*>(&widget))
        return combo->currentText();
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return edit->text();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(&widget))
        return edit->toPlainText();
    return QString();
}

bool ShownIn(const QWidget& widget, const QWidget& dialog)
{
    return widget.window() == dialog.window() && widget.isVisibleTo(&dialog)
        && !widget.size().isEmpty();
}

// The section names of an installed language file, in file order.
QStringList SectionNames(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder decode(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
    const QString text = decode(file.readAll());
    QStringList names;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QChar(0xFEFF)))
            line = line.mid(1);
        if (line.startsWith(QLatin1Char('[')) && line.contains(QLatin1Char(']')))
            names << line.mid(1, line.indexOf(QLatin1Char(']')) - 1).toString();
    }
    return names;
}

// The columns a text's ink covers, laid out on its lines in room as a static draws it: in its own
// direction, aligned on the side its control gives it (the same side for a right-to-left text
// unless the alignment is absolute), each glyph as far as its outline reaches.
std::optional<std::pair<qreal, qreal>> InkColumns(
    const QFont& font, const QString& text, const QRectF& room, Qt::Alignment align, bool wraps)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const Qt::LayoutDirection direction = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    QTextLayout layout(lines, font);
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTextDirection(direction);
    option.setAlignment(QStyle::visualAlignment(direction, align) & Qt::AlignHorizontal_Mask);
    layout.setTextOption(option);
    qreal top = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout.endLayout();
    std::optional<std::pair<qreal, qreal>> ink;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < places.size(); ++i) {
            const QRectF outline = raw.boundingRect(glyphs[i]);
            if (outline.isEmpty())
                continue;
            const qreal left = room.left() + places[i].x() + outline.left();
            const qreal right = left + outline.width();
            ink = ink ? std::pair { std::min(ink->first, left), std::max(ink->second, right) }
                      : std::pair { left, right };
        }
    }
    return ink;
}

// A line of a static whose text runs right to left, or that is aligned right, ends at the
// dialog's edge: its ink keeps a clear column inside the dialog's client edge or the border the
// dialog paints there, at both edges (an Arabic line's final full stop stands at its left).
void AddTextsAtTheEdge(const QWidget& dialog, std::vector<FitFinding>& findings)
{
    const auto* owner = qobject_cast<const CDialog*>(&dialog);
    const int border = owner && owner->PaintsThinBorder() ? 1 : 0;
    const qreal first = border + 1;
    const qreal last = dialog.width() - border - 1; // the first column past the room
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        const int id = GetDlgCtrlID(label);
        if (id == 0 || !ShownIn(*label, dialog) || label->text().isEmpty()
            || !label->pixmap().isNull())
            continue;
        const bool ownDrawn = qobject_cast<const CTransparentStatic*>(label);
        const QRect room = ownDrawn ? label->rect() : LabelTextRect(*label);
        const unsigned ellipsis = GetWindowStyle(label) & SS_ELLIPSISMASK;
        const QString shown = ellipsis
            ? EllipsisLine(label->text(), GetWindowStyle(label), label->fontMetrics(), room.width())
            : label->text();
        const Qt::LayoutDirection direction
            = shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        const Qt::Alignment align = label->alignment();
        if (direction != Qt::RightToLeft
            && !(QStyle::visualAlignment(direction, align) & Qt::AlignRight))
            continue;
        const QRectF inDialog(label->mapTo(&dialog, room.topLeft()), QSizeF(room.size()));
        const auto ink = InkColumns(label->font(), shown, inDialog, align,
            !ellipsis && label->wordWrap() && !(ownDrawn && (align & Qt::AlignVCenter)));
        if (!ink)
            continue;
        const qreal over = std::max(0.0, first - ink->first) + std::max(0.0, ink->second - last);
        if (over <= 0)
            continue;
        const int inkWidth = qCeil(ink->second - ink->first);
        const int high = label->fontMetrics().height();
        findings.push_back(
            { id, shown, QSize(inkWidth + qCeil(over), high), QSize(inkWidth, high) });
    }
}

} // namespace

KnownTexts::KnownTexts(
    const QString& languageFile, const std::vector<const DialogTemplate*>& templates)
{
    CIni language;
    language.SetFile(languageFile);
    for (const CIniSection& section : language.GetSections(SectionNames(languageFile))) {
        for (qsizetype i = 0; i < section.Count(); ++i)
            Add(section.GetString(section.KeyAt(i)));
    }
    for (const DialogTemplate* dialog : templates) {
        for (const ControlTemplate& control : dialog->controls) {
            Add(control.text);
            for (const QString& item : control.items)
                Add(item);
        }
    }
    m_byLength.assign(m_texts.begin(), m_texts.end());
    std::sort(m_byLength.begin(), m_byLength.end(),
        [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

void KnownTexts::Add(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    m_texts.insert(text);
    m_texts.insert(WithoutMnemonicMarks(text));
}

bool KnownTexts::IsProgramText(const QString& text) const
{
    if (text.trimmed().isEmpty())
        return false;
    if (m_texts.contains(text))
        return true;
    // Built of program texts: what is left once they are taken out is blanks and punctuation.
    QString rest = text;
    bool found = false;
    for (const QString& known : m_byLength) {
        if (known.size() < 2)
            break;
        if (rest.contains(known)) {
            rest.replace(known, QLatin1String(" "));
            found = true;
        }
    }
    return found
        && std::none_of(rest.begin(), rest.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

std::vector<FitFinding> FindUnfittingTexts(const QWidget& dialog, const KnownTexts& known)
{
    std::vector<FitFinding> findings;
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        const int id = GetDlgCtrlID(widget);
        if (id == 0 || !ShownIn(*widget, dialog))
            continue;
        if (auto* list = qobject_cast<const CListCtrl*>(widget)) {
            if ((list->GetStyle() & LVS_TYPEMASK) == LVS_REPORT)
                AddCutCells(*list, findings);
            else
                AddCutCaptions(*list, findings);
        }
        const std::optional<Measure> measure = MeasureControl(*widget);
        if (!measure)
            continue;
        const QString shown = ShownText(*widget);
        const QStringList given = GivenTexts(*widget, shown);
        const bool programText = std::any_of(given.begin(), given.end(),
            [&](const QString& text) { return known.IsProgramText(text); });
        if (!Fits(*measure, programText))
            findings.push_back({ id, shown, measure->needed, measure->available });
    }
    AddTextsAtTheEdge(dialog, findings);
    return findings;
}

std::vector<FitFinding> FindCutHeaders(const QWidget& dialog)
{
    std::vector<FitFinding> findings;
    for (const QHeaderView* header : dialog.findChildren<QHeaderView*>()) {
        if (header->orientation() != Qt::Horizontal || !ShownIn(*header, dialog)
            || !header->model())
            continue;
        const QWidget* list = header->parentWidget();
        while (list && GetDlgCtrlID(list) == 0 && list != &dialog)
            list = list->parentWidget();
        for (int section = 0; section < header->count(); ++section) {
            const int size = header->sectionSize(section);
            const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
            if (header->isSectionHidden(section) || size <= 0 || text.isEmpty())
                continue;
            QStyleOptionHeader option;
            option.initFrom(header);
            option.rect = QRect(0, 0, size, header->height());
            option.section = section;
            option.text = text;
            option.textAlignment = header->defaultAlignment();
            const QRect room
                = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
            const Measure m = OnOneLine(header->font(), text, room.size());
            if (!Fits(m, true))
                findings.push_back({ list ? GetDlgCtrlID(list) : 0, text, m.needed, m.available });
        }
    }
    return findings;
}
