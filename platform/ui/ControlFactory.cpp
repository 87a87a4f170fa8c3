#include "platform/ui/ControlFactory.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/EditBaseline.h"
#include "platform/ui/EditValidator.h"
#include "platform/ui/LayerLanguage.h"
#include "platform/ui/ParagraphDirections.h"
#include "platform/ui/ReadOnlyField.h"
#include "platform/ui/Window.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

namespace {

// Read-only fields show the dialog's face, as on Windows.
void ShowAsReadOnly(QWidget* edit)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
}

void ApplyStatic(QLabel* label, unsigned style)
{
    label->setTextFormat(Qt::PlainText);
    const unsigned type = style & SS_TYPEMASK;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (type == SS_CENTER)
        horizontal = Qt::AlignHCenter;
    else if (type == SS_RIGHT)
        horizontal = Qt::AlignRight;
    const bool singleLine
        = (style & SS_CENTERIMAGE) || (style & SS_ELLIPSISMASK) || type == SS_LEFTNOWORDWRAP;
    // Absolute: a label takes the side its template gives it in every language. Qt would mirror
    // a left or right label whose text begins with a right-to-left letter, taking it away from
    // its field or into its neighbour.
    label->setAlignment(horizontal | Qt::AlignAbsolute
        | (style & SS_CENTERIMAGE ? Qt::AlignVCenter : Qt::AlignTop));
    label->setWordWrap(type <= SS_RIGHT && !singleLine);
    // A Windows static lets the mouse through to its dialog unless it notifies.
    label->setAttribute(Qt::WA_TransparentForMouseEvents, !(style & SS_NOTIFY));
    label->setFocusPolicy(Qt::NoFocus);
    if (style & SS_SUNKEN)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    else if (style & WS_BORDER)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
}

Qt::Alignment EditAlignment(unsigned style)
{
    const unsigned align = style & 0x3;
    return align == ES_CENTER ? Qt::AlignHCenter
        : align == ES_RIGHT   ? Qt::AlignRight
                              : Qt::AlignLeft;
}

void ApplyEdit(QLineEdit* edit, unsigned style)
{
    if (style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    edit->setReadOnly(style & ES_READONLY);
    if (style & ES_NUMBER)
        EditValidator::Of(edit)->SetDigitsOnly(true);
    edit->setAlignment(EditAlignment(style) | Qt::AlignVCenter);
    CentreTextOnOwnFont(edit);
    // A Windows edit has a border only when its template asks for one.
    edit->setFrame(style & WS_BORDER);
    if (style & ES_READONLY)
        ShowAsReadOnly(edit);
    EndLongDataInEllipsis(edit);
}

// Enter in a multi-line edit as a Windows edit takes it once the dialog's key filter has let it
// through: Ctrl+Enter always starts a new line, Enter only where the edit wants return
// (ES_WANTRETURN) and otherwise runs the dialog's default button. Qt's edit would take every
// Enter and leave Ctrl+Enter to the dialog.
class MultiLineEnter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = qobject_cast<QPlainTextEdit*>(watched);
        if (!edit || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (!(key->modifiers() & Qt::ControlModifier) && !(GetWindowStyle(edit) & ES_WANTRETURN)) {
            // An ignored key goes on to the dialog.
            key->ignore();
            return true;
        }
        // Shift+Enter too makes a line break, not Qt's line separator inside the paragraph.
        if (!edit->isReadOnly()) {
            edit->insertPlainText(QStringLiteral("\n"));
            edit->ensureCursorVisible();
        }
        key->accept();
        return true;
    }
};

void ApplyMultiLineEdit(QPlainTextEdit* edit, unsigned style)
{
    if (!edit->property("qelovanEnterKeys").toBool()) {
        edit->setProperty("qelovanEnterKeys", true);
        edit->installEventFilter(new MultiLineEnter(edit));
    }
    AlignParagraphsByDirection(edit);
    edit->setReadOnly(style & ES_READONLY);
    // Tab leaves the field, as in a Windows dialog.
    edit->setTabChangesFocus(true);
    edit->setVerticalScrollBarPolicy(
        style & WS_VSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(
        style & WS_HSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode((style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                  : QPlainTextEdit::WidgetWidth);
    // Each line aligned as the template says; a document option, so it holds for every text set.
    QTextOption option = edit->document()->defaultTextOption();
    option.setAlignment(EditAlignment(style));
    edit->document()->setDefaultTextOption(option);
    if (!(style & WS_BORDER))
        edit->setFrameStyle(QFrame::NoFrame);
    if (style & ES_READONLY)
        ShowAsReadOnly(edit);
}

// The field of a Windows drop-down combo keeps what is typed: nothing completes it, leaving it
// picks no entry (Qt's combo would choose a matching entry, whatever its letter case, and tell it
// as the user's choice), and typing leaves no entry selected. Only a pick from the list, or the
// arrow keys, select an entry.
void KeepTypedText(QComboBox* combo)
{
    QLineEdit* field = combo->lineEdit();
    if (!field || field->property("qelovanTypedText").toBool())
        return;
    field->setProperty("qelovanTypedText", true);
    combo->setCompleter(nullptr);
    QObject::disconnect(field, &QLineEdit::editingFinished, combo, nullptr);
    QObject::connect(field, &QLineEdit::textEdited, combo, [combo, field] {
        if (combo->currentIndex() < 0)
            return;
        // Qt empties the field when the selection goes; the typed text and the cursor stay.
        const QString text = field->text();
        const int cursor = field->cursorPosition();
        const QSignalBlocker quiet(field);
        combo->setCurrentIndex(-1);
        field->setText(text);
        field->setCursorPosition(cursor);
    });
}

// A Windows combo box drops its list down under its field (or above it where the screen ends);
// Qt's styles may lay it over the field instead, with the chosen entry on the field.
class DropDownListStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
        QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

void ApplyCombo(QComboBox* combo, const ControlTemplate& control, const QRect& place)
{
    // One for all combo boxes, for as long as the program runs.
    static auto* const dropDown = new DropDownListStyle;
    combo->setStyle(dropDown);
    const unsigned type = control.style & CBS_TYPEMASK;
    combo->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
    combo->setInsertPolicy(QComboBox::NoInsert);
    KeepTypedText(combo);
    CentreTextOnOwnFont(combo->lineEdit());
    QStringList items = control.items;
    if (control.style & CBS_SORT)
        items.sort(Qt::CaseInsensitive);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    // The template's height is the open list's; the field itself is one line high.
    const int field = combo->sizeHint().height();
    combo->setGeometry(place.x(), place.y(), place.width(), field);
    const int row = std::max(1, combo->fontMetrics().height() + 2);
    combo->setMaxVisibleItems(std::max(1, (place.height() - field) / row));
}

void ApplyListBox(QListWidget* list, const ControlTemplate& control)
{
    list->clear();
    list->addItems(control.items);
    list->setSortingEnabled(control.style & LBS_SORT);
    if (control.style & LBS_EXTENDEDSEL)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (control.style & LBS_MULTIPLESEL)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    else
        list->setSelectionMode(QAbstractItemView::SingleSelection);
}

void ApplySlider(QSlider* slider, unsigned style)
{
    const bool vertical = style & TBS_VERT;
    slider->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    // A vertical Windows slider has its minimum at the top.
    slider->setInvertedAppearance(vertical);
    slider->setInvertedControls(vertical);
    slider->setRange(0, 100);
    slider->setTickPosition(style & TBS_NOTICKS ? QSlider::NoTicks
            : style & TBS_BOTH                  ? QSlider::TicksBothSides
                                                : QSlider::TicksBelow);
}

// The calendar a date picker pops up lays its month out in the direction of the program's
// language, starts its week on the language's first day and marks the language's weekend (an
// Arabic month runs right to left from Saturday, its weekend Friday and Saturday); Qt's takes the
// picker's names of days and months but none of these, and marks Saturday and Sunday. Qt makes
// the calendar when it first opens, a millisecond and a half that a dialog's start need not pay,
// so it is set up as the press that opens it comes in.
class CalendarInLanguage final : public QObject
{
public:
    CalendarInLanguage(QDateTimeEdit* edit, const QLocale& locale)
        : QObject(edit)
        , m_locale(locale)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::KeyPress)
            return false;
        auto* edit = qobject_cast<QDateTimeEdit*>(watched);
        QCalendarWidget* calendar = edit ? edit->calendarWidget() : nullptr;
        if (!calendar)
            return false;
        calendar->setLayoutDirection(m_locale.textDirection());
        calendar->setFirstDayOfWeek(m_locale.firstDayOfWeek());
        const QList<Qt::DayOfWeek> workdays = m_locale.weekdays();
        QTextCharFormat weekend;
        weekend.setForeground(Qt::red); // as Qt marks its weekend
        for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
            const auto dayOfWeek = Qt::DayOfWeek(day);
            calendar->setWeekdayTextFormat(
                dayOfWeek, workdays.contains(dayOfWeek) ? QTextCharFormat() : weekend);
        }
        edit->removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    QLocale m_locale;
};

void ApplyDateTime(QDateTimeEdit* edit, unsigned style)
{
    edit->setCalendarPopup(!(style & DTS_UPDOWN));
    // The program's language, not the system's: month names and the order of day and month.
    const QLocale locale = LayerLanguage::Locale();
    edit->setLocale(locale);
    if (edit->calendarPopup())
        new CalendarInLanguage(edit, locale);
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
        edit->setDisplayFormat(locale.timeFormat(QLocale::ShortFormat));
    else if (style & DTS_LONGDATEFORMAT)
        edit->setDisplayFormat(locale.dateFormat(QLocale::LongFormat));
    else
        edit->setDisplayFormat(locale.dateFormat(QLocale::ShortFormat));
    edit->setDateTime(QDateTime::currentDateTime());
}

// A Windows check box or radio button takes a click anywhere in its rectangle; Qt's only on the
// box and its text, so a click on the blank end of a wide one did nothing.
template <class Button> class WholeRectButton final : public Button
{
public:
    using Button::Button;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

} // namespace

QWidget* CreateControl(const ControlTemplate& control, const DialogUnits& units, QWidget* parent)
{
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::Button:
        widget = new QPushButton(parent);
        break;
    case ControlKind::CheckBox:
        widget = new WholeRectButton<QCheckBox>(parent);
        break;
    case ControlKind::RadioButton:
        widget = new WholeRectButton<QRadioButton>(parent);
        break;
    case ControlKind::GroupBox:
        widget = new QGroupBox(parent);
        break;
    case ControlKind::Static:
        widget = new CStatic(parent);
        break;
    case ControlKind::Edit:
        if (control.style & ES_MULTILINE)
            widget = new QPlainTextEdit(parent);
        else
            widget = new QLineEdit(parent);
        break;
    case ControlKind::ComboBox:
        widget = new QComboBox(parent);
        break;
    case ControlKind::ListBox:
        widget = new QListWidget(parent);
        break;
    case ControlKind::ListCtrl:
        widget = new CListCtrl(parent);
        break;
    case ControlKind::Progress:
        widget = new QProgressBar(parent);
        break;
    case ControlKind::Slider:
        widget = new QSlider(parent);
        break;
    case ControlKind::Spin:
        widget = new CSpinButtonCtrl(parent);
        break;
    case ControlKind::DateTime:
        if ((control.style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
            widget = new QTimeEdit(parent);
        else
            widget = new QDateEdit(parent);
        break;
    case ControlKind::Custom:
        widget = new QWidget(parent);
        break;
    }
    ApplyControlTemplate(widget, control, units);
    return widget;
}

void ApplyControlTemplate(QWidget* widget, const ControlTemplate& control, const DialogUnits& units)
{
    if (!widget)
        return;
    const unsigned style = control.style;
    SetDlgCtrlID(widget, control.id);
    SetWindowStyle(widget, style);
    const QRect place = units.Map(control.rect);
    widget->setGeometry(place);

    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        // Enter is handled by the dialog (key filter or default button), never by Qt's
        // default-button logic.
        button->setAutoDefault(false);
        button->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        // Radio groups follow the template (WS_GROUP), not the parent widget.
        radio->setAutoExclusive(false);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        group->setFocusPolicy(Qt::NoFocus);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        ApplyStatic(label, style);
        if ((style & SS_TYPEMASK) == SS_BITMAP || (style & SS_TYPEMASK) == SS_ICON) {
            if (auto* picture = qobject_cast<CStatic*>(widget))
                picture->SetBitmapFile(control.text);
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        ApplyEdit(edit, style);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        ApplyMultiLineEdit(edit, style);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        ApplyCombo(combo, control, place);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        ApplyListBox(list, control);
    } else if (auto* list = qobject_cast<CListCtrl*>(widget)) {
        list->SetStyle(style & 0xFFFF);
    } else if (auto* progress = qobject_cast<QProgressBar*>(widget)) {
        progress->setRange(0, 100);
        progress->setValue(0);
        progress->setTextVisible(false);
        progress->setOrientation(style & PBS_VERTICAL ? Qt::Vertical : Qt::Horizontal);
    } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
        ApplySlider(slider, style);
    } else if (auto* date = qobject_cast<QDateTimeEdit*>(widget)) {
        ApplyDateTime(date, style);
    }

    if (control.textLimit > 0)
        SetLimitText(widget, control.textLimit);

    const bool pictureText = control.kind == ControlKind::Static
        && ((style & SS_TYPEMASK) == SS_BITMAP || (style & SS_TYPEMASK) == SS_ICON);
    if (!pictureText && control.kind != ControlKind::ComboBox)
        SetWindowText(widget, control.text);
    // Tab (and the key filter's Enter) reaches only WS_TABSTOP controls; the others, read-only
    // fields among them, take the focus by click alone, as in a Windows dialog.
    if (!(style & WS_TABSTOP)) {
        // A part that has the control as its focus proxy (a multi-line edit's viewport) passes
        // its policy on to the control, so the control's own comes last.
        const auto withoutTab
            = [](Qt::FocusPolicy policy) { return Qt::FocusPolicy(policy & ~Qt::TabFocus); };
        const Qt::FocusPolicy own = widget->focusPolicy();
        for (QWidget* part : widget->findChildren<QWidget*>())
            part->setFocusPolicy(withoutTab(part->focusPolicy()));
        widget->setFocusPolicy(withoutTab(own));
    }
    widget->setEnabled(!(style & WS_DISABLED));
    widget->setVisible(!(style & WS_HIDDEN));
    if (control.kind == ControlKind::GroupBox)
        widget->lower();
}
