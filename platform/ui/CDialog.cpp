/*
 * Builds a Qt dialog from a dialog template and runs it by Windows dialog rules. The constructor
 * sets the template font, dialog units, window flags and size, then makes each control, records it
 * by id in m_controls and wires its signals and events into Notification values. SendNotification
 * hands these to handlers registered with Map or MapRange, falling back to OnOK and OnCancel.
 * DoModal runs its own event loop that only EndDialog leaves, and Create shows a modeless window
 * or child page. Key presses pass first through a process-wide filter to PreTranslateMessage,
 * while timers, window scroll bars and mouse events become calls to the On... virtuals.
 */
#include "platform/ui/CDialog.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/ControlFactory.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <climits>

namespace {

// Hands every key press to the dialogs around its receiver, innermost first, before the
// receiver sees it (what PreTranslateMessage did). One per application.
class KeyRelay : public QObject
{
public:
    // Made once with the application as its parent. While no application exists, nothing is made
    // and a later dialog tries again.
    static void Install()
    {
        static KeyRelay* relay = nullptr;
        if (!relay && qApp) {
            relay = new KeyRelay(qApp);
            qApp->installEventFilter(relay);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // A key press travels up to the parents when not taken; only its first delivery counts.
        QWidget* focus = QApplication::focusWidget();
        // Acts on the delivery to the focus widget, or to a window when nothing has focus; the
        // copies Qt passes on to parents are let through.
        if (widget != focus && !(focus == nullptr && widget->isWindow()))
            return false;
        // Walks out to the top-level window and asks each enclosing CDialog, innermost first; a
        // true answer swallows the key.
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (auto* dialog = qobject_cast<CDialog*>(w))
                if (dialog->PreTranslateMessage(static_cast<QKeyEvent*>(event)))
                    return true;
            // Stops at the window, so the dialogs of an owner window never see a separate window's
            // keys.
            if (w->isWindow())
                break;
        }
        return false;
    }

private:
    using QObject::QObject;
};

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsTitled(const QWidget* window)
{
    return !(window->windowFlags() & Qt::FramelessWindowHint);
}

// The window with its frame. Until a window has shown, its frame is not known: a titled one is
// taken to get the frame of a titled owner on screen.
QSize FrameSize(const QWidget* window, const QWidget* owner)
{
    const QSize frame = window->frameGeometry().size();
    // Once the window has shown, its real frame is used; an untitled window or owner has no title
    // bar to borrow from.
    if (frame != window->size() || !IsTitled(window) || !owner || !IsTitled(owner))
        return frame;
    // Example: a 300×200 window whose owner's frame adds 8×31 is taken to be 308×231.
    return window->size() + owner->frameGeometry().size() - owner->size();
}

} // namespace

CDialog::CDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent)
    , m_template(dialogTemplate)
{
    // Only the first dialog made while an application exists installs the relay; later calls do
    // nothing.
    KeyRelay::Install();
    setFont(DialogUnits::TemplateFont(m_template.fontName, m_template.fontSize));
    // Dialog units come from the template font, so the font must be set before any size is
    // computed.
    m_units = DialogUnits::FromFont(font());
    ApplyWindowStyle(parent);
    setMouseTracking(true);
    CreateControls();
    // WS_VSCROLL and WS_HSCROLL in the template give the dialog its window scroll bars from the
    // start.
    for (int bar : { SB_HORZ, SB_VERT })
        if (m_template.style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))
            MakeScrollBar(bar);
}

CDialog::~CDialog()
{
    // Stops every timer and hands each to deleteLater as the dialog goes.
    KillAllTimers();
}

void CDialog::ApplyWindowStyle(QWidget* parent)
{
    const unsigned style = m_template.style;
    Qt::WindowFlags flags;
    // A child page becomes a plain widget inside its parent. A full caption makes a titled window,
    // an application window when it has minimize or maximize boxes. Anything else becomes a
    // frameless dialog.
    if (style & WS_CHILD) {
        flags = Qt::Widget;
    } else if ((style & WS_CAPTION) == WS_CAPTION) {
        const bool appWindow = style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
        flags
            = (appWindow ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (style & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
    } else {
        flags = Qt::Dialog | Qt::FramelessWindowHint;
    }
    setParent(parent, flags);
    setWindowTitle(m_template.caption);
    // Template sizes are in dialog units, turned into pixels through the font's units.
    const QSize size(m_units.X(m_template.cx), m_units.Y(m_template.cy));
    resize(size);
    // Without a sizing frame or a maximize box, a top-level dialog cannot be resized.
    if (!(style & WS_CHILD) && !(style & (WS_THICKFRAME | WS_MAXIMIZEBOX)))
        setFixedSize(size);
}

void CDialog::CreateControls()
{
    // Radios that follow each other form a group. A WS_GROUP radio starts a new group, as does any
    // radio after a control that is not a radio. Example: radios 1 and 2, an edit, then radio 3
    // give groups {1,2} and {3}.
    bool previousWasRadio = false;
    for (const ControlTemplate& control : m_template.controls) {
        QWidget* widget = CreateControl(control, m_units, this);
        m_controls.push_back({ control.id, widget });
        Wire(widget);
        const bool radio = control.kind == ControlKind::RadioButton;
        if (radio) {
            if (!previousWasRadio || (control.style & WS_GROUP) || m_radioGroups.empty())
                m_radioGroups.emplace_back();
            m_radioGroups.back().push_back(control.id);
        }
        previousWasRadio = radio;
    }
}

// --- running -----------------------------------------------------------------------------------

int CDialog::DoModal()
{
    // BeginRun picks the owner and clears WA_Moved before OnInitDialog. A move made in
    // OnInitDialog therefore keeps its place; without one, setVisible centres the dialog.
    BeginRun();
    m_ended = false;
    m_endResult = IDCANCEL;
    // Clears QDialog's result, so a loop ended without EndDialog returns 0 unless something set a
    // result.
    setResult(0);
    OnInitDialog();
    // A dialog may end itself while it sets up; it is then never shown.
    if (!m_ended) {
        GiveFirstFocus();
        // The dialog's own loop rather than QDialog::exec, which ends when the window hides: as
        // on Windows, only EndDialog ends it, so a dialog hidden to be moved or resized runs on.
        QEventLoop loop;
        // WA_ShowModal makes Qt block input to other windows while the dialog shows; its previous
        // value is restored afterwards.
        const bool wasShowModal = testAttribute(Qt::WA_ShowModal);
        setAttribute(Qt::WA_ShowModal, true);
        m_modalLoop = &loop;
        show();
        // The dialog may be deleted inside its own loop; IDABORT is then returned without touching
        // any member.
        const QPointer<CDialog> alive = this;
        loop.exec(QEventLoop::DialogExec);
        if (!alive)
            return IDABORT;
        m_modalLoop = nullptr;
        setAttribute(Qt::WA_ShowModal, wasShowModal);
        // The application quit under it.
        if (!m_ended)
            m_endResult = result();
    }
    // The window is gone on Windows after a modal run, and its timers with it.
    KillAllTimers();
    return m_endResult;
}

bool CDialog::Create(QWidget* parent)
{
    // The style is applied again only for a new parent, since setParent with flags hides the
    // widget and replaces its flags.
    if (parent != parentWidget())
        ApplyWindowStyle(parent);
    BeginRun();
    // A child page starts at its parent's top-left corner.
    if (m_template.style & WS_CHILD)
        move(0, 0);
    m_ended = false;
    OnInitDialog();
    if (!m_ended)
        GiveFirstFocus();
    // The dialog shows only when the template has WS_VISIBLE and OnInitDialog did not end it;
    // Create answers true either way.
    if ((m_template.style & WS_VISIBLE) && !m_ended)
        show();
    return true;
}

void CDialog::BeginRun()
{
    // A parentless dialog takes as owner the active modal window, or else the active window, never
    // itself. A parented dialog uses its parent's window, as Owner shows.
    m_owner = nullptr;
    if (!parentWidget()) {
        QWidget* active = QApplication::activeModalWidget();
        if (!active || active == this)
            active = QApplication::activeWindow();
        if (active != this)
            m_owner = active;
    }
    // As a new window on Windows: placed by its set-up, or else centred when it shows.
    if (isWindow() && !isVisible())
        setAttribute(Qt::WA_Moved, false);
}

void CDialog::GiveFirstFocus()
{
    // A page inside another window leaves that window's focus where it is.
    if (!isWindow())
        return;
    // A control counts when it is a child of the dialog, would be visible along with it, and is
    // enabled.
    const auto seen = [this](const QWidget* control) {
        return control && control != this && control->isVisibleTo(this) && control->isEnabled();
    };
    // The set-up's own choice stands, unless it is a control the user cannot see or use.
    if (seen(focusWidget()))
        return;
    // Else the first control that Tab reaches, as the Windows dialog manager gives it; never the
    // default button ahead of its turn, as Qt would where the first one is a button too.
    for (const Control& control : m_controls) {
        if (!seen(control.widget) || !(GetWindowStyle(control.widget) & WS_TABSTOP))
            continue;
        const QWidget* taker = control.widget;
        // Follows focus proxies to the widget that really takes focus so its policy can be tested;
        // focus is still given to the control, which passes it on.
        while (taker->focusProxy())
            taker = taker->focusProxy();
        if (taker->focusPolicy() & Qt::TabFocus) {
            control.widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

QWidget* CDialog::Owner() const
{
    if (QWidget* parent = parentWidget())
        return parent->window();
    return m_owner;
}

void CDialog::CenterWindow()
{
    const QWidget* owner = Owner();
    // Centres over the owner's frame when the owner is on screen and not minimized. Otherwise it
    // centres over the work area of the dialog's screen, or of the primary screen, handing that
    // work area to CentredOver.
    const bool overOwner = owner && owner->isVisible() && !owner->isMinimized();
    const QScreen* display = overOwner ? owner->screen() : screen();
    if (!display)
        display = QGuiApplication::primaryScreen();
    const QRect work = display ? display->availableGeometry() : QRect();
    const QRect over = overOwner ? owner->frameGeometry() : work;
    if (over.isValid())
        move(CentredOver(over, FrameSize(this, overOwner ? owner : nullptr), work));
}

void CDialog::setVisible(bool visible)
{
    if (visible && isWindow() && !isVisible()) {
        // Centring happens here, at each show that nothing placed, so it uses the size
        // OnInitDialog left.
        if (!testAttribute(Qt::WA_Moved))
            CenterWindow();
        // A window shows in a native window made at its place. One that exists already, moved
        // while hidden, lets the window manager frame it at the corner of the screen before it
        // takes it to its place; the X server tells that corner as the window's position, and Qt
        // keeps believing it, so every list, menu and tip of the window would open off by the
        // window's position.
        if (testAttribute(Qt::WA_WState_Created)) {
            const QPointer<QWindow> transientParent
                = windowHandle() ? windowHandle()->transientParent() : nullptr;
            // Remaking the native window drops its transient parent, so the parent is saved before
            // and set again after.
            destroy();
            create();
            if (transientParent && windowHandle())
                windowHandle()->setTransientParent(transientParent);
        }
    }
    QDialog::setVisible(visible);
}

void CDialog::EndDialog(int result)
{
    // Records the result, then calls the base done directly, since this class's done comes back
    // here; that hides the window. A running modal loop is then left, while a modeless dialog is
    // only hidden.
    m_ended = true;
    m_endResult = result;
    QDialog::done(result);
    if (m_modalLoop)
        m_modalLoop->exit();
}

void CDialog::done(int result)
{
    // Whoever calls it ends the run as EndDialog does.
    EndDialog(result);
}

void CDialog::DestroyWindow()
{
    // Only hides the window, so the object and its controls stay usable; a modal run ends with
    // IDABORT.
    KillAllTimers();
    // A modal dialog whose window is destroyed ends its loop.
    if (IsModalLoopRunning())
        EndDialog(IDABORT);
    hide();
}

void CDialog::ShowWindow(int command)
{
    // Any other command just shows the window.
    switch (command) {
    case SW_HIDE:
        hide();
        break;
    case SW_MAXIMIZE:
        showMaximized();
        break;
    case SW_MINIMIZE:
        showMinimized();
        break;
    case SW_RESTORE:
        showNormal();
        break;
    default:
        show();
        break;
    }
}

bool CDialog::OnInitDialog()
{
    return true;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Qt's accept and reject go through the command path, so mapped IDOK and IDCANCEL handlers run
// before OnOK and OnCancel.
void CDialog::accept()
{
    SendCommand(IDOK);
}

void CDialog::reject()
{
    SendCommand(IDCANCEL);
}

// --- controls ----------------------------------------------------------------------------------

QWidget* CDialog::GetDlgItem(int id) const
{
    // Returns the first live control with the id; controls deleted elsewhere are skipped.
    for (const Control& control : m_controls)
        if (control.id == id && control.widget)
            return control.widget;
    return nullptr;
}

QString CDialog::GetDlgItemText(int id) const
{
    return GetWindowText(GetDlgItem(id));
}

void CDialog::SetDlgItemText(int id, const QString& text)
{
    SetWindowText(GetDlgItem(id), text);
}

int CDialog::GetDlgItemInt(int id, bool* translated, bool isSigned) const
{
    // After trimming, only decimal digits are accepted, with a leading minus when signed. Anything
    // else, an empty text included, gives 0 with translated false.
    const QString text = GetDlgItemText(id).trimmed();
    bool ok = false;
    long long value = 0;
    const bool negative = isSigned && text.startsWith(QLatin1Char('-'));
    const QString digits = negative ? text.mid(1) : text;
    if (!digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        })) {
        // toLongLong fails for digit strings beyond the range of long long, which leaves ok false.
        value = digits.toLongLong(&ok);
        if (negative)
            value = -value;
        const long long low = isSigned ? INT_MIN : 0;
        // Example: unsigned "4294967295" passes the UINT_MAX bound and comes back as -1, while
        // signed "2147483648" exceeds INT_MAX and gives 0.
        const long long high = isSigned ? INT_MAX : UINT_MAX;
        ok = ok && value >= low && value <= high;
    }
    if (translated)
        *translated = ok;
    // Unsigned values above INT_MAX come back in the int's bits, as Windows returns a UINT.
    return ok ? static_cast<int>(static_cast<unsigned>(value)) : 0;
}

void CDialog::SetDlgItemInt(int id, int value, bool isSigned)
{
    // Unsigned writes the int's bits as an unsigned number, so -1 shows as 4294967295.
    SetDlgItemText(
        id, isSigned ? QString::number(value) : QString::number(static_cast<unsigned>(value)));
}

unsigned CDialog::IsDlgButtonChecked(int id) const
{
    // A check box reports all three states. Other buttons report only checked or unchecked, and an
    // unknown id gives BST_UNCHECKED.
    if (auto* check = GetDlgItem<QCheckBox>(id))
        return check->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
            : check->isChecked()                           ? BST_CHECKED
                                                           : BST_UNCHECKED;
    if (auto* button = GetDlgItem<QAbstractButton>(id))
        return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

void CDialog::CheckDlgButton(int id, unsigned check)
{
    if (auto* box = GetDlgItem<QCheckBox>(id)) {
        // Only a tristate box can show the indeterminate state, so that mode is switched on first.
        if (check == BST_INDETERMINATE)
            box->setTristate(true);
        box->setCheckState(check == BST_CHECKED ? Qt::Checked
                : check == BST_INDETERMINATE    ? Qt::PartiallyChecked
                                                : Qt::Unchecked);
    } else if (auto* button = GetDlgItem<QAbstractButton>(id); button && button->isCheckable()) {
        // Other buttons change only when checkable, and the indeterminate state clears them.
        button->setChecked(check == BST_CHECKED);
    }
}

void CDialog::CheckRadioButton(int firstId, int lastId, int checkId)
{
    // Every button whose id lies in the range, both ends included, is set: checked only for
    // checkId. A checkId outside the range clears them all.
    for (const Control& control : m_controls) {
        if (control.id < firstId || control.id > lastId || !control.widget)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control.widget.data()))
            button->setChecked(control.id == checkId);
    }
}

int CDialog::GetCheckedRadioButton(int firstId, int lastId) const
{
    for (const Control& control : m_controls) {
        if (control.id < firstId || control.id > lastId || !control.widget)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control.widget.data()))
            if (button->isChecked())
                return control.id;
    }
    return 0;
}

void CDialog::EnableDlgItem(int id, bool enable)
{
    if (QWidget* widget = GetDlgItem(id))
        widget->setEnabled(enable);
}

bool CDialog::IsDlgItemEnabled(int id) const
{
    const QWidget* widget = GetDlgItem(id);
    return widget && widget->isEnabled();
}

void CDialog::ShowDlgItem(int id, bool show)
{
    if (QWidget* widget = GetDlgItem(id))
        widget->setVisible(show);
}

bool CDialog::IsDlgItemVisible(int id) const
{
    // The control's own show state, whether or not the dialog is on screen yet.
    const QWidget* widget = GetDlgItem(id);
    return widget && !widget->isHidden();
}

void CDialog::GotoDlgCtrl(int id)
{
    if (QWidget* widget = GetDlgItem(id))
        widget->setFocus(Qt::OtherFocusReason);
}

QRect CDialog::GetDlgItemRect(int id) const
{
    const QWidget* widget = GetDlgItem(id);
    if (!widget)
        return QRect();
    // Maps through any parents in between, so a control inside a group box still gets dialog
    // coordinates.
    return QRect(widget->mapTo(this, QPoint(0, 0)), widget->size());
}

QRect CDialog::UnionControlRects(std::initializer_list<int> ids) const
{
    return UnionControlRects(std::vector<int>(ids));
}

QRect CDialog::UnionControlRects(const std::vector<int>& ids) const
{
    // As UnionRect: an empty rectangle (a control of no width or height) adds nothing.
    QRect all;
    for (int id : ids)
        if (const QRect rect = GetDlgItemRect(id); !rect.isEmpty())
            all = all.united(rect);
    return all;
}

int CDialog::ChildIdFromPoint(const QPoint& point) const
{
    // Later controls lie on top of earlier ones.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it)
        if (it->widget && !it->widget->isHidden() && GetDlgItemRect(it->id).contains(point))
            return it->id;
    // Returns 0 when no visible control covers the point.
    return 0;
}

bool CDialog::SetPaintHandler(int id, CStatic::PaintHandler handler)
{
    auto* picture = GetDlgItem<CStatic>(id);
    if (!picture)
        return false;
    picture->SetPaintHandler(std::move(handler));
    return true;
}

// Replaces the plain widget made from the template with a custom control of the same id. Geometry,
// text, combo items, check state, enabled and shown state, stacking, tab order and focus all carry
// over, and the plain widget is then deleted. Fails for an unknown id, a null control, or the
// control already in the slot.
bool CDialog::Attach(int id, QWidget* control)
{
    const ControlTemplate* source = m_template.Find(id);
    auto slot = std::find_if(m_controls.begin(), m_controls.end(),
        [id](const Control& c) { return c.id == id && c.widget; });
    if (!source || slot == m_controls.end() || !control || slot->widget == control)
        return false;
    QWidget* plain = slot->widget;
    control->setParent(plain->parentWidget());
    ApplyControlTemplate(control, *source, m_units);

    // What the plain widget holds now, which may differ from the template by this time.
    control->setGeometry(plain->geometry());
    if (auto* combo = qobject_cast<QComboBox*>(plain)) {
        if (auto* target = qobject_cast<QComboBox*>(control)) {
            target->clear();
            for (int i = 0; i < combo->count(); ++i)
                target->addItem(combo->itemText(i), combo->itemData(i));
            target->setCurrentIndex(combo->currentIndex());
            if (target->isEditable())
                target->setEditText(combo->currentText());
        }
    } else {
        SetWindowText(control, GetWindowText(plain));
    }
    auto* plainButton = qobject_cast<QAbstractButton*>(plain);
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (plainButton && button && plainButton->isCheckable()) {
        button->setCheckable(true);
        button->setChecked(plainButton->isChecked());
    }
    control->setEnabled(plain->isEnabled());
    control->setVisible(!plain->isHidden());

    // Stacked just under the plain widget and placed right after it in tab order, so the control
    // holds its place in both once the plain one goes.
    control->stackUnder(plain);
    QWidget::setTabOrder(plain, control);
    // The slot takes the new widget before Wire and before the delete, so lookups and
    // notifications by id already find it.
    slot->widget = control;
    Wire(control);
    if (plain->hasFocus())
        control->setFocus();
    delete plain;
    return true;
}

// --- notifications -----------------------------------------------------------------------------

void CDialog::Wire(QWidget* control)
{
    // The dialog filters every control's events for focus and mouse notifications. Each kind of
    // control's own signal is then turned into its Windows notification code.
    control->installEventFilter(this);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            // A radio settles its group before BN_CLICKED, so the handler reads the new checks.
            if (qobject_cast<QRadioButton*>(button))
                RadioClicked(GetDlgCtrlID(button));
            Notify(button, BN_CLICKED);
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // textChanged also fires for changes made by code, so setting an edit's text sends
        // EN_CHANGE.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { Notify(edit, EN_CHANGE); });
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
        connect(
            edit, &QPlainTextEdit::textChanged, this, [this, edit] { Notify(edit, EN_CHANGE); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // activated fires only on the user's choice, so setting the selection in code sends no
        // CBN_SELCHANGE.
        connect(
            combo, &QComboBox::activated, this, [this, combo] { Notify(combo, CBN_SELCHANGE); });
        if (QLineEdit* edit = combo->lineEdit()) {
            // An editable combo's field is filtered too, for its focus changes, and textEdited
            // fires only for typing.
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::textEdited, this,
                [this, combo] { Notify(combo, CBN_EDITCHANGE); });
        }
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        connect(list, &QListWidget::currentRowChanged, this,
            [this, list] { Notify(list, LBN_SELCHANGE); });
        connect(list, &QListWidget::itemDoubleClicked, this,
            [this, list] { Notify(list, LBN_DBLCLK); });
    } else if (auto* list = qobject_cast<CListCtrl*>(control)) {
        connect(
            list, &CListCtrl::notify, this, [this](const Notification& n) { SendNotification(n); });
        // The views inside the list control are filtered, so their focus changes count for the
        // list.
        list->ForEachView([this](QAbstractItemView* view) { view->installEventFilter(this); });
    } else if (auto* slider = qobject_cast<QSlider*>(control)) {
        connect(slider, &QAbstractSlider::actionTriggered, this, [this, slider] {
            // Sends the slider's position rather than its value, so a drag reports where the thumb
            // is before the value settles.
            Notify(slider, slider->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL,
                slider->sliderPosition());
        });
    } else if (auto* spin = qobject_cast<CSpinButtonCtrl*>(control)) {
        connect(spin, &CSpinButtonCtrl::positionChanged, this, [this, spin](int pos) {
            Notify(spin, (GetWindowStyle(spin) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, pos);
        });
    } else if (auto* date = qobject_cast<QDateTimeEdit*>(control)) {
        connect(date, &QDateTimeEdit::dateTimeChanged, this,
            [this, date] { Notify(date, DTN_DATETIMECHANGE); });
    }
}

void CDialog::Notify(QWidget* control, int code, int value)
{
    Notification notification;
    notification.id = GetDlgCtrlID(control);
    notification.code = code;
    notification.value = value;
    SendNotification(notification);
}

void CDialog::RadioClicked(int id)
{
    // An automatic radio button stays checked when clicked again and clears its group.
    for (const auto& group : m_radioGroups) {
        // Every group holding the id is updated: the other radios are cleared and the clicked one
        // stays checked.
        if (std::find(group.begin(), group.end(), id) == group.end())
            continue;
        for (int other : group)
            if (auto* radio = GetDlgItem<QAbstractButton>(other))
                radio->setChecked(other == id);
    }
}

int CDialog::ControlIdOf(QObject* object) const
{
    // Walks up from the object to the dialog, so an inner widget such as a combo's field or a
    // list's view maps to its control's id; returns 0 when it belongs to no control.
    for (QObject* o = object; o && o != this; o = o->parent())
        for (const Control& control : m_controls)
            if (control.widget == o)
                return control.id;
    return 0;
}

bool CDialog::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Scroll bar events are handled first and never reach the control handling below.
    for (ScrollBar& scroll : m_scrollBars) {
        if (watched != scroll.bar)
            continue;
        // A turn of the wheel is three lines a notch, as Windows scrolls by default.
        if (type == QEvent::Wheel) {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            // Example: one notch of 120 sends three SB_LINEUP, and a fine wheel step of 40 sends
            // one; each turn then ends with SB_ENDSCROLL.
            for (int lines = std::max(1, std::abs(delta) * 3 / 120); delta && lines > 0; --lines)
                SendScroll(scroll, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
            if (delta)
                SendScroll(scroll, SB_ENDSCROLL, 0);
            // The wheel event is consumed so the bar does not move itself.
            return true;
        }
        // The end of an arrow or page click; the thumb's release is told by sliderReleased.
        if (type == QEvent::MouseButtonRelease && !scroll.bar->isSliderDown()
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            SendScroll(scroll, SB_ENDSCROLL, 0);
        return false;
    }
    // Only focus changes and presses become notifications here.
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::MouseButtonPress
        && type != QEvent::MouseButtonDblClick)
        return false;
    const int id = ControlIdOf(watched);
    QWidget* control = GetDlgItem(id);
    if (!control)
        return false;
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        const bool in = type == QEvent::FocusIn;
        int code = 0;
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control))
            code = in ? EN_SETFOCUS : EN_KILLFOCUS;
        else if (qobject_cast<QComboBox*>(control))
            code = in ? CBN_SETFOCUS : CBN_KILLFOCUS;
        else if (qobject_cast<QListWidget*>(control))
            code = in ? LBN_SETFOCUS : LBN_KILLFOCUS;
        else if (qobject_cast<CListCtrl*>(control))
            code = in ? NM_SETFOCUS : NM_KILLFOCUS;
        else if (qobject_cast<QAbstractButton*>(control))
            code = in ? BN_SETFOCUS : BN_KILLFOCUS;
        // Focus moving inside one control (a combo box and its field) is no change.
        const QWidget* now = QApplication::focusWidget();
        // A focus-out is dropped when the new focus belongs to the same control id; a focus-in is
        // always sent.
        if (code && !(!in && now && ControlIdOf(const_cast<QWidget*>(now)) == id))
            Notify(control, code);
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Only a left double click on the button itself, not on an inner widget, sends
    // BN_DOUBLECLICKED.
    if (watched == control && type == QEvent::MouseButtonDblClick
        && qobject_cast<QAbstractButton*>(control) && mouse->button() == Qt::LeftButton) {
        Notify(control, BN_DOUBLECLICKED);
        return false;
    }
    // A notifying static tells of the press itself, as a Windows static does.
    if (watched == control && qobject_cast<QLabel*>(control)
        && (GetWindowStyle(control) & SS_NOTIFY) && mouse->button() == Qt::LeftButton)
        Notify(control, type == QEvent::MouseButtonDblClick ? STN_DBLCLK : STN_CLICKED);
    return false;
}

void CDialog::Map(int id, int code, Handler handler)
{
    // A handler that takes no arguments is wrapped so it ignores the notification.
    MapRange(id, id, code, [handler = std::move(handler)](const Notification&) { handler(); });
}

void CDialog::Map(int id, int code, NotifyHandler handler)
{
    MapRange(id, id, code, std::move(handler));
}

void CDialog::MapRange(int firstId, int lastId, int code, NotifyHandler handler)
{
    // Entries are searched in the order they were added, so the first mapping that covers an id
    // and code wins.
    m_handlers.push_back({ firstId, lastId, code, std::move(handler) });
}

bool CDialog::SendNotification(const Notification& notification)
{
    for (const Entry& entry : m_handlers) {
        if (entry.code == notification.code && notification.id >= entry.firstId
            && notification.id <= entry.lastId) {
            // A copy: the handler may map more handlers while it runs.
            const NotifyHandler handler = entry.handler;
            handler(notification);
            return true;
        }
    }
    // Unmapped OK and Cancel clicks fall back to OnOK and OnCancel; false means nothing took the
    // notification.
    if (notification.code == BN_CLICKED && notification.id == IDOK) {
        OnOK();
        return true;
    }
    if (notification.code == BN_CLICKED && notification.id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

bool CDialog::SendCommand(int id, int code)
{
    Notification notification;
    notification.id = id;
    notification.code = code;
    return SendNotification(notification);
}

// --- timers ------------------------------------------------------------------------------------

int CDialog::SetTimer(int id, int elapseMs)
{
    // Intervals under 10 ms are raised to 10.
    const int interval = std::max(elapseMs, 10);
    // From another thread, the request is queued to the dialog's thread and the id is returned at
    // once.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, id, interval] { SetTimer(id, interval); }, Qt::QueuedConnection);
        return id;
    }
    // There is one timer per id: setting an id again restarts its timer with the new interval.
    QTimer*& timer = m_timers[id];
    if (!timer) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, id] { OnTimer(id); });
    }
    timer->start(interval);
    return id;
}

bool CDialog::KillTimer(int id)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, id] { KillTimer(id); }, Qt::QueuedConnection);
        // Answers true from another thread even when no timer has the id.
        return true;
    }
    const auto it = m_timers.find(id);
    if (it == m_timers.end())
        return false;
    it->second->stop();
    // OnTimer may kill the timer that is calling it.
    it->second->deleteLater();
    m_timers.erase(it);
    return true;
}

void CDialog::KillAllTimers()
{
    for (auto& [id, timer] : m_timers) {
        timer->stop();
        timer->deleteLater();
    }
    m_timers.clear();
}

// --- scroll bars -------------------------------------------------------------------------------

namespace {

// The highest position: the last page starts there.
int TopPosition(const SCROLLINFO& info)
{
    // Example: range 0..99 with a page of 10 tops out at 90, while a page of 0 or 1 allows 99.
    return std::max(info.nMin, info.nMax - std::max(int(info.nPage) - 1, 0));
}

bool HasSomethingToScroll(const SCROLLINFO& info)
{
    return info.nMin < TopPosition(info);
}

} // namespace

CDialog::ScrollBar* CDialog::ScrollBarOf(int bar)
{
    // Null for any other bar value, or for a bar not yet made.
    return (bar == SB_HORZ || bar == SB_VERT) && m_scrollBars[bar].bar ? &m_scrollBars[bar]
                                                                       : nullptr;
}

const CDialog::ScrollBar* CDialog::ScrollBarOf(int bar) const
{
    return const_cast<CDialog*>(this)->ScrollBarOf(bar);
}

CDialog::ScrollBar& CDialog::MakeScrollBar(int bar)
{
    ScrollBar& scroll = m_scrollBars[bar];
    // Each direction's bar is made once; later calls return the existing one.
    if (scroll.bar)
        return scroll;
    scroll.bar = new QScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, this);
    // Window scroll bars never take the focus; the dialog moves them, so the value follows only
    // what the dialog sets.
    scroll.bar->setFocusPolicy(Qt::NoFocus);
    // Without tracking, the value changes only on release, so drags are reported through
    // sliderMoved instead.
    scroll.bar->setTracking(false);
    // Its menu would move the bar behind the dialog's back.
    scroll.bar->setContextMenuPolicy(Qt::NoContextMenu);
    scroll.bar->installEventFilter(this);
    // A new bar's range ends at 100, and the bar shows.
    scroll.info.nMax = 100;
    scroll.shown = true;
    QScrollBar* view = scroll.bar;
    connect(view, &QAbstractSlider::actionTriggered, this, [this, &scroll, view](int action) {
        int code = -1;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = SB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = SB_BOTTOM;
            break;
        default:
            break; // thumb moves are told by sliderMoved and sliderReleased
        }
        // Back to the dialog's position; the handler moves it if it wants.
        view->setSliderPosition(scroll.info.nPos);
        if (code >= 0)
            SendScroll(scroll, code, 0);
    });
    connect(view, &QAbstractSlider::sliderMoved, this,
        [this, &scroll](int pos) { SendScroll(scroll, SB_THUMBTRACK, pos); });
    connect(view, &QAbstractSlider::sliderReleased, this, [this, &scroll, view] {
        // On release, the handler hears the final thumb position and then the end, and the bar
        // shows whatever position the handler kept.
        SendScroll(scroll, SB_THUMBPOSITION, view->sliderPosition());
        SendScroll(scroll, SB_ENDSCROLL, 0);
        view->setValue(scroll.info.nPos);
    });
    ShowScrollBarView(scroll);
    LayoutScrollBars();
    return scroll;
}

void CDialog::SendScroll(const ScrollBar& scroll, int code, int pos)
{
    // The two bars are told apart by their address.
    if (&scroll == &m_scrollBars[SB_VERT])
        OnVScroll(code, pos);
    else
        OnHScroll(code, pos);
}

void CDialog::ShowScrollBarView(ScrollBar& scroll)
{
    const SCROLLINFO& info = scroll.info;
    // Qt's maximum is the first position of the last page, so a full page of thumb fits.
    scroll.bar->setRange(info.nMin, TopPosition(info));
    scroll.bar->setPageStep(int(info.nPage));
    // A thumb being dragged stays under the pointer until it is let go, as on Windows.
    if (!scroll.bar->isSliderDown())
        scroll.bar->setValue(info.nPos);
}

int CDialog::SetScrollInfo(int bar, const SCROLLINFO& info)
{
    if (bar != SB_HORZ && bar != SB_VERT)
        return 0;
    ScrollBar& scroll = MakeScrollBar(bar);
    SCROLLINFO& now = scroll.info;
    if (info.fMask & SIF_RANGE) {
        // A range that runs backwards or spans more than an int is no range.
        const bool valid = info.nMin <= info.nMax && qint64(info.nMax) - info.nMin < 0x80000000LL;
        now.nMin = valid ? info.nMin : 0;
        now.nMax = valid ? info.nMax : 0;
    }
    if (info.fMask & SIF_PAGE)
        now.nPage = info.nPage;
    // The page is cut to the range's size whatever the mask, so an old page stays valid for a
    // narrowed range. For example, a page of 50 on range 0..9 becomes 10.
    now.nPage = unsigned(std::min<qint64>(now.nPage, qint64(now.nMax) - now.nMin + 1));
    if (info.fMask & SIF_POS)
        now.nPos = info.nPos;
    // The position is clamped on every call, so a change of range or page can move it.
    now.nPos = std::clamp(now.nPos, now.nMin, TopPosition(now));
    ShowScrollBarView(scroll);
    // Visibility changes only with a range, page or SIF_DISABLENOSCROLL request. A bar with
    // nothing to scroll hides, or with SIF_DISABLENOSCROLL stays shown but disabled. Any change
    // lays the bars out again and reports the new client size.
    if (info.fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL)) {
        const bool scrolls = HasSomethingToScroll(now);
        const bool keep = info.fMask & SIF_DISABLENOSCROLL;
        scroll.bar->setEnabled(scrolls || !keep);
        if (scroll.shown != (scrolls || keep)) {
            scroll.shown = scrolls || keep;
            LayoutScrollBars();
            ReportSize();
        }
    }
    return now.nPos;
}

bool CDialog::GetScrollInfo(int bar, SCROLLINFO& info) const
{
    const ScrollBar* scroll = ScrollBarOf(bar);
    if (!scroll)
        return false;
    if (info.fMask & SIF_RANGE) {
        info.nMin = scroll->info.nMin;
        info.nMax = scroll->info.nMax;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = scroll->info.nPage;
    if (info.fMask & SIF_POS)
        info.nPos = scroll->info.nPos;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos
            = scroll->bar->isSliderDown() ? scroll->bar->sliderPosition() : scroll->info.nPos;
    return true;
}

int CDialog::SetScrollPos(int bar, int pos)
{
    // Returns the old position; the new one is clamped as in any SetScrollInfo.
    const int previous = GetScrollPos(bar);
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(bar, info);
    return previous;
}

int CDialog::GetScrollPos(int bar) const
{
    const ScrollBar* scroll = ScrollBarOf(bar);
    return scroll ? scroll->info.nPos : 0;
}

void CDialog::SetScrollRange(int bar, int minPos, int maxPos)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = minPos;
    info.nMax = maxPos;
    SetScrollInfo(bar, info);
}

void CDialog::ShowScrollBar(int bar, bool show)
{
    for (int which : { SB_HORZ, SB_VERT }) {
        if (bar != which && bar != SB_BOTH)
            continue;
        // Showing or hiding makes the bar if it does not exist yet.
        ScrollBar& scroll = MakeScrollBar(which);
        if (scroll.shown != show) {
            scroll.shown = show;
            LayoutScrollBars();
            ReportSize();
        }
    }
}

void CDialog::LayoutScrollBars()
{
    const QRect client = GetClientRect();
    for (const ScrollBar& scroll : m_scrollBars) {
        if (!scroll.bar)
            continue;
        scroll.bar->setVisible(scroll.shown);
        // Each bar fills the strip between the client area and the dialog's edge, and is raised
        // above the controls scrolled beneath it.
        if (scroll.bar->orientation() == Qt::Vertical)
            scroll.bar->setGeometry(client.width(), 0, width() - client.width(), client.height());
        else
            scroll.bar->setGeometry(0, client.height(), client.width(), height() - client.height());
        scroll.bar->raise();
    }
}

QRect CDialog::GetClientRect() const
{
    QRect client = rect();
    for (const ScrollBar& scroll : m_scrollBars) {
        if (!scroll.bar || !scroll.shown)
            continue;
        // Each shown bar takes the style's scroll bar thickness off the right or the bottom.
        const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll.bar);
        if (scroll.bar->orientation() == Qt::Vertical)
            client.setRight(client.right() - extent);
        else
            client.setBottom(client.bottom() - extent);
    }
    return client;
}

void CDialog::ScrollWindow(int dx, int dy)
{
    // Moves only the dialog's own child widgets, skipping its window scroll bars and any separate
    // windows, then repaints the whole dialog.
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow() || widget == m_scrollBars[SB_HORZ].bar
            || widget == m_scrollBars[SB_VERT].bar)
            continue;
        widget->move(widget->pos() + QPoint(dx, dy));
    }
    update();
}

// --- keys --------------------------------------------------------------------------------------

void CDialog::LetEnterThrough(std::initializer_list<int> ids)
{
    // Controls listed here receive Enter themselves instead of Enter moving the focus.
    m_enterThrough.insert(m_enterThrough.end(), ids.begin(), ids.end());
}

bool CDialog::PreTranslateMessage(QKeyEvent* event)
{
    if (MoveInGroup(event))
        return true;
    // With m_frameworkKeys set, Escape and Enter go on to the controls and to keyPressEvent.
    if (m_frameworkKeys)
        return false;
    // Without m_frameworkKeys, Escape is swallowed here and does nothing.
    if (event->key() == Qt::Key_Escape)
        return true;
    if (!IsEnter(event->key()) || (event->modifiers() & Qt::ControlModifier))
        return false;
    const int focusId = ControlIdOf(QApplication::focusWidget());
    if (focusId
        && std::find(m_enterThrough.begin(), m_enterThrough.end(), focusId) != m_enterThrough.end())
        return false;
    // Enter moves the focus as Tab does, and Shift+Enter moves it backwards; Ctrl+Enter goes on to
    // the control.
    focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
    return true;
}

bool CDialog::MoveInGroup(const QKeyEvent* event)
{
    const int key = event->key();
    // Arrow keys move between the buttons of a group; any other key, or a focus that is not one of
    // the dialog's buttons, returns false.
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    // Edits, lists, combo boxes, sliders and spins use the arrows themselves.
    QWidget* focus = QApplication::focusWidget();
    const auto at = std::find_if(m_controls.begin(), m_controls.end(),
        [focus](const Control& c) { return c.widget == focus; });
    if (at == m_controls.end() || !qobject_cast<QAbstractButton*>(focus))
        return false;

    // The group: from the nearest WS_GROUP control at or before this one up to the next one.
    auto first = at;
    // Example: controls A (WS_GROUP), B, C and D (WS_GROUP) with the focus on C give the group
    // A..C, and Down from C wraps to A.
    while (first != m_controls.begin() && !(GetWindowStyle(first->widget) & WS_GROUP))
        --first;
    auto end = at + 1;
    while (end != m_controls.end() && !(GetWindowStyle(end->widget) & WS_GROUP))
        ++end;
    const auto usable = [](const Control& c) {
        return c.widget && !c.widget->isHidden() && c.widget->isEnabled()
            && c.widget->focusPolicy() != Qt::NoFocus;
    };
    const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
    const qsizetype count = end - first;
    auto next = at;
    for (qsizetype step = 1; step < count; ++step) {
        // Steps around the group modulo its size, skipping hidden, disabled and unfocusable
        // controls; the key is taken even when no control qualifies.
        const qsizetype offset = (at - first + (back ? count - step : step)) % count;
        if (usable(first[offset])) {
            next = first + offset;
            break;
        }
    }
    if (next == at)
        return true;
    next->widget->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    auto* radio = qobject_cast<QRadioButton*>(next->widget.data());
    // Reaching an unchecked automatic radio clicks it, which checks it and sends BN_CLICKED.
    if (radio && (GetWindowStyle(radio) & BS_TYPEMASK) == BS_AUTORADIOBUTTON && !radio->isChecked())
        radio->click();
    return true;
}

int CDialog::DefaultButtonId() const
{
    for (const Control& control : m_controls)
        if (auto* button = qobject_cast<QPushButton*>(control.widget.data()))
            if (button->isDefault())
                return control.id;
    // With no default push button, Enter acts as IDOK.
    return IDOK;
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    // Keys that no control took: Windows' dialog keys. A page leaves them to its window.
    const bool enter = IsEnter(event->key());
    if ((!enter && event->key() != Qt::Key_Escape) || (m_template.style & WS_CHILD)) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        SendCommand(IDCANCEL);
        return;
    }
    // Enter on one of the dialog's focused push buttons clicks that button, not the default one.
    if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        focused && ControlIdOf(focused)) {
        focused->click();
        return;
    }
    const int id = DefaultButtonId();
    const QWidget* button = GetDlgItem(id);
    // A disabled default button takes no Enter, while an id with no control is still sent.
    if (!button || button->isEnabled())
        SendCommand(id);
}

void CDialog::closeEvent(QCloseEvent* event)
{
    // The close box is the cancel command; the dialog ends only if OnCancel ends it.
    event->ignore();
    SendCommand(IDCANCEL);
}

// --- painting, mouse and size ------------------------------------------------------------------

bool CDialog::PaintsThinBorder() const
{
    const unsigned style = m_template.style;
    // Only a top-level window without a full caption but with a border or dialog frame style gets
    // the painted border, since such a window is made frameless.
    return !(style & WS_CHILD) && (style & WS_CAPTION) != WS_CAPTION
        && (style & (WS_BORDER | WS_DLGFRAME));
}

void CDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // OnPaint draws first, and the border last so it stays on top.
    OnPaint(painter);
    if (PaintsThinBorder()) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

unsigned CDialog::MouseFlags(const QMouseEvent* event)
{
    unsigned flags = 0;
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

void CDialog::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(MouseFlags(event), event->position().toPoint());
}

void CDialog::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(MouseFlags(event), point);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(MouseFlags(event), point);
}

void CDialog::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(MouseFlags(event), point);
    else if (event->button() == Qt::RightButton)
        OnRButtonUp(MouseFlags(event), point);
}

void CDialog::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(MouseFlags(event), event->position().toPoint());
    else
        mousePressEvent(event);
}

void CDialog::wheelEvent(QWheelEvent* event)
{
    unsigned flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    // An unhandled wheel turn goes on to the parent.
    if (!OnMouseWheel(flags, event->angleDelta().y(), event->globalPosition().toPoint()))
        event->ignore();
}

void CDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Each resize lays the bars out again and tells OnSize the client size without them.
    LayoutScrollBars();
    ReportSize();
}

void CDialog::ReportSize()
{
    const int type = isMinimized() ? SIZE_MINIMIZED
        : isMaximized()            ? SIZE_MAXIMIZED
                                   : SIZE_RESTORED;
    const QRect client = GetClientRect();
    OnSize(type, client.width(), client.height());
}
