#pragma once
// The dialog base: a QDialog built from a dialog template, with the calls the program's dialogs
// make as they did on Windows.
//
// For dialog authors:
// - The constructor makes every control of the template (the plain widget of its kind, see
//   ControlFactory.h); a derived constructor binds handlers with Map and control classes with
//   Bind, as the message map and data exchange did.
// - DoModal runs OnInitDialog, then the modal loop, and returns what EndDialog was given
//   (IDOK from OnOK, IDCANCEL from OnCancel, the close box and Esc where Esc is not filtered).
//   As on Windows only EndDialog (and QDialog::done, which calls it) ends the loop: a dialog
//   hidden while it runs (hide, ShowWindow(SW_HIDE)) keeps its loop and what its controls hold,
//   and goes on when it is shown again; DestroyWindow ends it with IDABORT.
//   Create shows it modeless, or as a page inside its parent when the template has WS_CHILD.
// - Place: a window shows where its code put it (move in OnInitDialog, or before it shows
//   again), or else centred over its owner (CenterWindow), as Windows centres a dialog whose
//   set-up did not move it. The owner is the parent's window, or for a dialog made without a
//   parent the window that was active when it started to run (GetParent on Windows).
// - Handlers: Map(id, code, handler) for BN_CLICKED, EN_CHANGE, CBN_SELCHANGE, NM_CLICK, ...;
//   the first handler mapped for an id and code runs. Without one, IDOK and IDCANCEL clicks run
//   OnOK and OnCancel. Programmatic changes of edits, list boxes and date pickers notify as
//   user changes do (Qt's signals), so use QSignalBlocker where a handler must not run; combo
//   selections, sliders and spin buttons notify only for the user.
// - Timers (SetTimer/KillTimer) run OnTimer on the GUI thread; they stop when a modal run ends.
// - Picture areas: statics without SS_NOTIFY let the mouse through, so OnMouseMove and the
//   button hooks get dialog client points over them; draw into a static with SetPaintHandler
//   and ask for it with update(), or draw on the dialog in OnPaint (under the controls).
// - Keys: Tab reaches only WS_TABSTOP controls. The arrow keys move the focus from a button to
//   the next one of its group (a WS_GROUP control up to the next one), as the Windows dialog
//   manager does; an automatic radio button reached so is checked and clicked. By default the
//   shared filter: Enter moves the focus like Tab (Shift+Enter back) unless Ctrl is held, Esc
//   does nothing. LetEnterThrough names multi-line fields that take Enter; KeepFrameworkKeys
//   restores Windows' handling (Enter runs the default button, Esc runs IDCANCEL). Override
//   PreTranslateMessage for more; it sees every key press in the dialog before the focused
//   control does. What passes the filter, a multi-line edit takes as a Windows edit does:
//   Ctrl+Enter starts a new line, Enter too where the edit has ES_WANTRETURN, and otherwise
//   Enter goes on to the default button.
// - Scroll bars of the dialog itself (WS_VSCROLL, WS_HSCROLL, or made by SetScrollInfo): as on
//   Windows a bar does not move by itself. The user's actions arrive in OnVScroll/OnHScroll, and
//   the handler sets the new position and moves the content with ScrollWindow. Sliders and spin
//   buttons are no such bars: their WM_VSCROLL/WM_HSCROLL go to the message map.
#include "platform/ui/CStatic.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Notification.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/ScrollInfo.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <map>
#include <type_traits>
#include <vector>

class QEventLoop;
class QKeyEvent;
class QPainter;
class QScrollBar;
class QTimer;

// Mouse flags of the mouse hooks.
constexpr unsigned MK_LBUTTON = 0x0001;
constexpr unsigned MK_RBUTTON = 0x0002;
constexpr unsigned MK_SHIFT = 0x0004;
constexpr unsigned MK_CONTROL = 0x0008;
constexpr unsigned MK_MBUTTON = 0x0010;

// Check states.
constexpr unsigned BST_UNCHECKED = 0;
constexpr unsigned BST_CHECKED = 1;
constexpr unsigned BST_INDETERMINATE = 2;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// OnSize kinds.
constexpr int SIZE_RESTORED = 0;
constexpr int SIZE_MINIMIZED = 1;
constexpr int SIZE_MAXIMIZED = 2;

class CDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
    ~CDialog() override;

    const DialogTemplate& Template() const { return m_template; }
    const DialogUnits& Units() const { return m_units; }
    int IDD() const { return m_template.id; }
    // A window without a title bar but with a border style: the dialog paints a one-pixel
    // border along its own edges, under its controls.
    bool PaintsThinBorder() const;

    // --- running -------------------------------------------------------------------------
    int DoModal();
    // Modeless, or a page inside parent (WS_CHILD templates, placed at the parent's origin).
    // Shows it when the template has WS_VISIBLE.
    bool Create(QWidget* parent = nullptr);
    void EndDialog(int result);
    // True from the start of DoModal's loop until EndDialog, shown or hidden.
    bool IsModalLoopRunning() const { return m_modalLoop && !m_ended; }
    // Ends a modeless dialog or page: timers stop, the window hides. A modal run ends with
    // IDABORT.
    void DestroyWindow();
    void ShowWindow(int command);
    // Centres the window's frame over its owner's, or over the screen's work area when it has no
    // owner or the owner is hidden or minimised, and keeps it inside the work area.
    void CenterWindow();

    // --- controls ------------------------------------------------------------------------
    QWidget* GetDlgItem(int id) const;
    template <class T> T* GetDlgItem(int id) const { return dynamic_cast<T*>(GetDlgItem(id)); }
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    // Optional sign (when isSigned) and decimal digits, blanks around allowed; otherwise 0 with
    // *translated false.
    int GetDlgItemInt(int id, bool* translated = nullptr, bool isSigned = true) const;
    void SetDlgItemInt(int id, int value, bool isSigned = true);
    unsigned IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, unsigned check);
    // Checks checkId and clears every other radio button whose id lies in first..last.
    void CheckRadioButton(int firstId, int lastId, int checkId);
    // The first checked button with an id in first..last, or 0.
    int GetCheckedRadioButton(int firstId, int lastId) const;
    void EnableDlgItem(int id, bool enable);
    bool IsDlgItemEnabled(int id) const;
    void ShowDlgItem(int id, bool show);
    bool IsDlgItemVisible(int id) const;
    void GotoDlgCtrl(int id);
    // A control's rectangle in the dialog's client coordinates (empty when there is none).
    QRect GetDlgItemRect(int id) const;
    // The union of the controls' rectangles in client coordinates; missing ids and empty
    // rectangles (no width or no height) are passed over.
    QRect UnionControlRects(std::initializer_list<int> ids) const;
    QRect UnionControlRects(const std::vector<int>& ids) const;
    // The id of the visible control under a client point, 0 for none.
    int ChildIdFromPoint(const QPoint& point) const;
    // Draws into a static picture area; false when id is no CStatic.
    bool SetPaintHandler(int id, CStatic::PaintHandler handler);

    // A control class takes the place of the plain widget of id, as subclassing did: it gets
    // the template's id, style, place and kind settings (ApplyControlTemplate), then what the
    // plain widget holds now (text, enable and show state, check state, combo items), the
    // plain widget's place in the tab order and its notifications; the plain widget is
    // deleted. Then PreSubclassWindow() runs, when T has one. T should derive from the Qt
    // class of the plain widget (ControlFactory.h) to take every setting of its kind.
    // Bind<T>(id) makes a T owned by the dialog; Bind(id, member) takes a member object
    // (constructed without parent), which must outlive its use as the control.
    // Returns null (or false) when the template has no such id.
    template <class T> T* Bind(int id)
    {
        static_assert(std::is_base_of_v<QWidget, T>);
        auto* control = new T();
        if (!Attach(id, control)) {
            delete control;
            return nullptr;
        }
        CallPreSubclassWindow(*control);
        return control;
    }
    template <class T> bool Bind(int id, T& control)
    {
        static_assert(std::is_base_of_v<QWidget, T>);
        if (!Attach(id, &control))
            return false;
        CallPreSubclassWindow(control);
        return true;
    }

    // --- message map ---------------------------------------------------------------------
    using Handler = std::function<void()>;
    using NotifyHandler = std::function<void(const Notification&)>;
    void Map(int id, int code, Handler handler);
    void Map(int id, int code, NotifyHandler handler);
    // Commands of a range of ids (menu items); the handler reads the id from the notification.
    void MapRange(int firstId, int lastId, int code, NotifyHandler handler);
    template <class D> void Map(int id, int code, void (D::*method)())
    {
        Map(id, code, Handler([this, method] { (static_cast<D*>(this)->*method)(); }));
    }
    template <class D> void Map(int id, int code, void (D::*method)(const Notification&))
    {
        Map(id, code, NotifyHandler([this, method](const Notification& n) {
            (static_cast<D*>(this)->*method)(n);
        }));
    }
    // Runs the handler of a notification as if the control (or a menu) had sent it; false when
    // nothing handled it.
    bool SendNotification(const Notification& notification);
    bool SendCommand(int id, int code = BN_CLICKED);

    // --- timers --------------------------------------------------------------------------
    // Starts or restarts timer id; intervals under 10 ms become 10 ms. Returns id.
    int SetTimer(int id, int elapseMs);
    bool KillTimer(int id);

    // --- the dialog's own scroll bars (SB_HORZ, SB_VERT) ----------------------------------
    // A template with WS_VSCROLL or WS_HSCROLL starts with that bar shown, range 0..100. A bar
    // whose page covers its range is hidden (disabled instead with SIF_DISABLENOSCROLL), and a
    // shown bar takes its room from the client area, which OnSize then reports. The position is
    // kept within nMin..nMax - (nPage - 1); SetScrollInfo returns it.
    int SetScrollInfo(int bar, const SCROLLINFO& info);
    // Fills what info.fMask asks for; false when the dialog has no such bar.
    bool GetScrollInfo(int bar, SCROLLINFO& info) const;
    // Returns the previous position.
    int SetScrollPos(int bar, int pos);
    int GetScrollPos(int bar) const;
    void SetScrollRange(int bar, int minPos, int maxPos);
    void ShowScrollBar(int bar, bool show = true);
    // Moves every child window and the dialog's own painting by dx, dy (dy < 0 moves them up).
    void ScrollWindow(int dx, int dy);
    // The dialog less its shown scroll bars, at 0,0.
    QRect GetClientRect() const;

    // --- keys ----------------------------------------------------------------------------
    void LetEnterThrough(std::initializer_list<int> ids);
    void KeepFrameworkKeys(bool keep = true) { m_frameworkKeys = keep; }
    // The shared key filter; true when the key is used up.
    virtual bool PreTranslateMessage(QKeyEvent* event);

protected:
    // The window then starts with the focus where this put it (GotoDlgCtrl), or, where it put it
    // nowhere or on a control the user cannot see or use (hidden or disabled), on the first
    // control that Tab reaches and the user can see and use. The result is the Windows form's.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnTimer(int /*timerId*/) { }
    // Painting of the dialog's own client area, under its controls.
    virtual void OnPaint(QPainter& /*painter*/) { }
    // Mouse hooks, in client coordinates (OnMouseWheel: screen coordinates, as on Windows; true
    // when used).
    virtual void OnMouseMove(unsigned /*flags*/, const QPoint& /*point*/) { }
    virtual void OnLButtonDown(unsigned /*flags*/, const QPoint& /*point*/) { }
    virtual void OnLButtonUp(unsigned /*flags*/, const QPoint& /*point*/) { }
    virtual void OnLButtonDblClk(unsigned /*flags*/, const QPoint& /*point*/) { }
    virtual void OnRButtonDown(unsigned /*flags*/, const QPoint& /*point*/) { }
    virtual void OnRButtonUp(unsigned /*flags*/, const QPoint& /*point*/) { }
    virtual bool OnMouseWheel(unsigned /*flags*/, int /*delta*/, const QPoint& /*screenPoint*/)
    {
        return false;
    }
    // SIZE_RESTORED, SIZE_MINIMIZED or SIZE_MAXIMIZED, and the new client size; also when a
    // scroll bar comes or goes.
    virtual void OnSize(int /*type*/, int /*cx*/, int /*cy*/) { }
    // The user's action on the dialog's own bars: an SB_* code, with the thumb's place for
    // SB_THUMBTRACK and SB_THUMBPOSITION.
    virtual void OnHScroll(int /*code*/, int /*pos*/) { }
    virtual void OnVScroll(int /*code*/, int /*pos*/) { }

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // Shows the window at its place (see Place above).
    void setVisible(bool visible) override;
    void accept() override;
    void reject() override;

    // Ends the run as EndDialog does, whoever calls it.
    void done(int result) override;

private:
    struct Control
    {
        int id;
        QPointer<QWidget> widget;
    };
    struct ScrollBar
    {
        QScrollBar* bar = nullptr;
        SCROLLINFO info;
        bool shown = false;
    };
    struct Entry
    {
        int firstId;
        int lastId;
        int code;
        NotifyHandler handler;
    };

    template <class T> static void CallPreSubclassWindow(T& control)
    {
        if constexpr (requires { control.PreSubclassWindow(); })
            control.PreSubclassWindow();
    }

    void ApplyWindowStyle(QWidget* parent);
    void CreateControls();
    bool Attach(int id, QWidget* control);
    void Wire(QWidget* control);
    void Notify(QWidget* control, int code, int value = 0);
    void RadioClicked(int id);
    int ControlIdOf(QObject* object) const;
    int DefaultButtonId() const;
    // The arrow keys among the buttons of a group; true when the key was one of them.
    bool MoveInGroup(const QKeyEvent* event);
    void KillAllTimers();
    static unsigned MouseFlags(const QMouseEvent* event);
    ScrollBar* ScrollBarOf(int bar);
    const ScrollBar* ScrollBarOf(int bar) const;
    ScrollBar& MakeScrollBar(int bar);
    void ShowScrollBarView(ScrollBar& scroll);
    void LayoutScrollBars();
    void SendScroll(const ScrollBar& scroll, int code, int pos);
    void ReportSize();
    // The start of a run (DoModal, Create): the owner is found again and the place decided anew.
    void BeginRun();
    // The window this one belongs to; null when it belongs to none.
    QWidget* Owner() const;
    // The focus a window starts with, after OnInitDialog.
    void GiveFirstFocus();

    DialogTemplate m_template;
    DialogUnits m_units;
    std::vector<Control> m_controls;
    std::vector<std::vector<int>> m_radioGroups;
    std::vector<Entry> m_handlers;
    std::map<int, QTimer*> m_timers;
    std::vector<int> m_enterThrough;
    ScrollBar m_scrollBars[2]; // SB_HORZ, SB_VERT
    bool m_frameworkKeys = false;
    bool m_ended = false;
    QEventLoop* m_modalLoop = nullptr; // while DoModal runs
    QPointer<QWidget> m_owner; // a dialog without a parent: the window active when it ran
    int m_endResult = IDCANCEL;
};

using CDialogEx = CDialog;
