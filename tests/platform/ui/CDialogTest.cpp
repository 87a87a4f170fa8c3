/*
 * Tests a dialog class that builds its controls from a template and takes on Windows dialog
 * behaviour: keyboard navigation, modal runs, placement, timers, the message map, control helpers,
 * scroll bars, control binding, painting and mouse routing. `TestDialog` counts the calls to the
 * overridable framework hooks and still passes each call on to the base class. Its `onInit` and
 * `allowOk` hooks let a test act during set-up or refuse OK. Tests that run a modal loop queue
 * their actions with `QTimer::singleShot(0, ...)` beforehand, so that those actions run from
 * inside `DoModal`'s loop. Many checks look at rendered pixels, or deliver real input through
 * helpers, rather than reading widget state.
 */
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/ui/Window.h"
#include "support/RealInput.h"
#include "support/ShownText.h"
#include "support/VisualOrder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QIntValidator>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Control ids shared by the templates below; `IDOK` and `IDCANCEL` come from the framework.
enum : int {
    IDC_NAME = 100,
    IDC_CITY = 101,
    IDC_NOTES = 102, // multi-line, takes Enter
    IDC_REMARKS = 103, // multi-line, Enter moves on
    IDC_APPLY = 104,
    IDC_MALE = 105,
    IDC_FEMALE = 106,
    IDC_ACTIVE = 107,
    IDC_COUNTRY = 108,
    IDC_LIST = 109,
    IDC_PICTURE = 110,
    IDC_LOGO = 111,
    IDC_CODE = 112, // read-only, no tab stop
};

const DialogTemplate& TestTemplate()
{
    using K = ControlKind;
    // Controls are listed in tab order; the tests show that Tab and arrow keys follow this
    // listing. `IDC_CODE` comes between City and Notes but has no `WS_TABSTOP`, so Tab has to pass
    // it by. `WS_GROUP` starts a new arrow-key group: the two radio buttons form one, the check
    // box another, and Apply, OK and Cancel a third.
    static const DialogTemplate t { 7, 200, 150, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_CAPTION | WS_SYSMENU, QStringLiteral("Test"),
        {
            { IDC_NAME, K::Edit, QStringLiteral("Ada"), WS_TABSTOP, { 5, 5, 80, 12 } },
            { IDC_CITY, K::Edit, QString(), WS_TABSTOP, { 5, 20, 80, 12 } },
            { IDC_CODE, K::Edit, QString(), ES_READONLY, { 90, 20, 40, 12 } },
            { IDC_NOTES, K::Edit, QString(), ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP,
                { 5, 35, 80, 30 } },
            { IDC_REMARKS, K::Edit, QString(), ES_MULTILINE | WS_TABSTOP, { 90, 35, 80, 30 } },
            { IDC_MALE, K::RadioButton, QStringLiteral("Male"),
                BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, { 5, 70, 40, 10 } },
            { IDC_FEMALE, K::RadioButton, QStringLiteral("Female"), BS_AUTORADIOBUTTON,
                { 50, 70, 40, 10 } },
            { IDC_ACTIVE, K::CheckBox, QStringLiteral("Active"),
                BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, { 95, 70, 40, 10 } },
            { IDC_COUNTRY, K::ComboBox, QString(), CBS_DROPDOWNLIST | WS_GROUP | WS_TABSTOP,
                { 5, 85, 60, 50 }, { QStringLiteral("Norway"), QStringLiteral("Japan") } },
            { IDC_LIST, K::ListCtrl, QString(), LVS_REPORT, { 90, 85, 100, 40 } },
            { IDC_PICTURE, K::Static, QString(), SS_BLACKFRAME, { 5, 100, 40, 30 } },
            { IDC_LOGO, K::Static, QString(), SS_NOTIFY, { 50, 100, 30, 20 } },
            { IDC_APPLY, K::Button, QStringLiteral("Apply"), WS_GROUP | WS_TABSTOP,
                { 40, 130, 45, 14 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 95, 130, 45, 14 } },
            { IDCANCEL, K::Button, QStringLiteral("Cancel"), WS_TABSTOP, { 145, 130, 45, 14 } },
        } };
    // A function-local static, built on first use and shared by every test.
    return t;
}

// Counts what the framework calls, and closes like the base does.
class TestDialog : public CDialog
{
public:
    // The template defaults to the shared one; tests that need other controls pass their own.
    explicit TestDialog(const DialogTemplate& t = TestTemplate(), QWidget* parent = nullptr)
        : CDialog(t, parent)
    {
    }
    // Counts of hook calls; `oks` counts every OK request, including those `allowOk` refuses.
    int oks = 0;
    int cancels = 0;
    int inits = 0;
    // Each firing's id in order, with a parallel record of whether it ran on the GUI thread.
    std::vector<int> timers;
    std::vector<bool> timersOnGuiThread;
    std::function<void()> onInit;
    // By default OK is always allowed, so OnOK ends the dialog like the base.
    std::function<bool()> allowOk = [] { return true; };

protected:
    bool OnInitDialog() override
    {
        // Counted and run before the base set-up, so `onInit` can choose the focus, move the
        // dialog or end it early.
        ++inits;
        if (onInit)
            onInit();
        return CDialog::OnInitDialog();
    }
    void OnOK() override
    {
        // Counted before asking, so a refused OK still shows up in `oks`.
        ++oks;
        if (allowOk())
            CDialog::OnOK();
    }
    void OnCancel() override
    {
        ++cancels;
        CDialog::OnCancel();
    }
    void OnTimer(int id) override
    {
        timers.push_back(id);
        // Records whether the timer handler ran on the application's own thread.
        timersOnGuiThread.push_back(QThread::currentThread() == qApp->thread());
    }
};

// A shown, active dialog with the focus in a control.
void ShowWithFocus(CDialog& dialog, int id)
{
    // The window must be active before `GotoDlgCtrl`, or the focus would not land in the control
    // and the assertion below would fail.
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.GotoDlgCtrl(id);
    ASSERT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(id));
}

int FocusId(const CDialog& dialog)
{
    // Only the controls that the key tests expect to hold the focus are checked; anything else,
    // including no focus at all after the dialog has closed, reads as 0.
    for (int id : { int(IDC_NAME), int(IDC_CITY), int(IDC_NOTES), int(IDC_REMARKS), int(IDC_APPLY),
             int(IDC_MALE), int(IDOK) })
        if (dialog.GetDlgItem(id) == QApplication::focusWidget())
            return id;
    return 0;
}

TEST(DialogKeys, SharedFilterMovesFocusOnEnterAndIgnoresEsc)
{
    struct Case
    {
        const char* what;
        int focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int focusAfter;
        int oks;
        QString notesAfter;
    };
    // With `LetEnterThrough` naming only Notes, Enter in Remarks still moves on even though both
    // are multi-line. The Ctrl+Enter row expects focus 0 because the default button ends the
    // dialog. Notes reads back "\r\n" because multi-line fields give Windows line breaks.
    const Case cases[] = {
        { "Enter moves on", IDC_NAME, Qt::Key_Return, {}, IDC_CITY, 0, QString() },
        { "keypad Enter too", IDC_NAME, Qt::Key_Enter, Qt::KeypadModifier, IDC_CITY, 0, QString() },
        { "Shift+Enter moves back", IDC_CITY, Qt::Key_Return, Qt::ShiftModifier, IDC_NAME, 0,
            QString() },
        { "Esc does nothing", IDC_NAME, Qt::Key_Escape, {}, IDC_NAME, 0, QString() },
        { "Ctrl+Enter runs the default button, which ends the dialog", IDC_NAME, Qt::Key_Return,
            Qt::ControlModifier, 0, 1, QString() },
        { "a named multi-line field takes Enter", IDC_NOTES, Qt::Key_Return, {}, IDC_NOTES, 0,
            QStringLiteral("\r\n") },
        { "another multi-line field moves on", IDC_REMARKS, Qt::Key_Return, {}, IDC_MALE, 0,
            QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh dialog for each case, so focus, counts and text never carry over from one case
        // to the next.
        TestDialog dialog;
        dialog.LetEnterThrough({ IDC_NOTES });
        ShowWithFocus(dialog, c.focus);
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        EXPECT_EQ(FocusId(dialog), c.focusAfter);
        EXPECT_EQ(dialog.oks, c.oks);
        EXPECT_EQ(dialog.cancels, 0);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_NOTES), c.notesAfter);
        // Remarks must stay empty in every case: Enter never types into a field that
        // `LetEnterThrough` does not name.
        EXPECT_EQ(dialog.GetDlgItemText(IDC_REMARKS), QString());
    }
}

TEST(DialogKeys, TabSkipsControlsWithoutTabStopAndArrowsStayInTheirGroup)
{
    TestDialog dialog;
    int femaleClicks = 0;
    // Counts BN_CLICKED from Female, to show that moving onto a radio button with an arrow key
    // also clicks it.
    dialog.Map(IDC_FEMALE, BN_CLICKED, [&] { ++femaleClicks; });
    ShowWithFocus(dialog, IDC_CITY);
    // The read-only code field has no tab stop: Tab, Enter and Shift+Enter pass it by.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusId(dialog), IDC_NOTES);
    // Back on City, Enter is checked to skip the code field just as Tab did.
    dialog.GotoDlgCtrl(IDC_CITY);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(FocusId(dialog), IDC_NOTES);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(FocusId(dialog), IDC_CITY);
    // A click still gives it the focus.
    QTest::mouseClick(dialog.GetDlgItem(IDC_CODE), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_CODE));

    // Only the first radio button is a tab stop; the arrows walk the group, checking as they go,
    // and wrap round inside it.
    dialog.GotoDlgCtrl(IDC_REMARKS);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusId(dialog), IDC_MALE);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_FEMALE));
    EXPECT_EQ(dialog.GetCheckedRadioButton(IDC_MALE, IDC_FEMALE), IDC_FEMALE);
    EXPECT_EQ(femaleClicks, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(FocusId(dialog), IDC_MALE);
    EXPECT_EQ(dialog.GetCheckedRadioButton(IDC_MALE, IDC_FEMALE), IDC_MALE);
    // Walking the radio group with the arrows never touches the check box, which starts a group of
    // its own.
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_ACTIVE), BST_UNCHECKED);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(GetDlgCtrlID(QApplication::focusWidget()), IDC_ACTIVE);
    // A button alone in its group keeps the focus; buttons of one group take turns.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_ACTIVE));
    dialog.GotoDlgCtrl(IDC_APPLY);
    // Apply starts its group, so Up wraps round to the group's last button, Cancel.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDCANCEL));
    // With OK disabled, Up from Cancel skips it and lands on Apply.
    dialog.EnableDlgItem(IDOK, false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(FocusId(dialog), IDC_APPLY);
}

// A dialog opens with the keys on the first control Tab reaches that the user can see and use,
// or on the control its set-up chose when that one can be seen and used: never on a hidden or
// disabled control, nor on the default button ahead of its turn. From there Tab reaches the name
// field and typing lands in it.
TEST(DialogKeys, OpensWithTheKeysOnTheFirstTabStopShownAndEnabled)
{
    // Ids local to this test. `IDC_UNDO` is hidden and `IDC_LOCKED` disabled, so Photo is the
    // first tab stop the user can see and use.
    enum : int { IDC_UNDO = 200, IDC_LOCKED = 201, IDC_PHOTO = 202 };
    using K = ControlKind;
    // Layout order is Undo, Locked, Code, Photo, Name, OK. Photo comes before Name, which is why
    // Tab may take up to two presses to reach Name.
    static const DialogTemplate t { 8, 200, 80, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_CAPTION, QStringLiteral("First"),
        {
            { IDC_UNDO, K::Button, QStringLiteral("Undo"), WS_TABSTOP | WS_HIDDEN,
                { 5, 5, 45, 14 } },
            { IDC_LOCKED, K::Edit, QString(), WS_TABSTOP | WS_DISABLED, { 55, 5, 60, 12 } },
            { IDC_CODE, K::Edit, QString(), ES_READONLY, { 120, 5, 60, 12 } },
            { IDC_PHOTO, K::Button, QStringLiteral("Photo"), WS_TABSTOP, { 5, 25, 45, 14 } },
            { IDC_NAME, K::Edit, QString(), WS_TABSTOP, { 55, 25, 60, 12 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 120, 55, 45, 14 } },
        } };
    struct Case
    {
        const char* what;
        std::function<void(CDialog&)> setUp;
        int want;
    };
    // When the set-up's choice is hidden or disabled, the dialog falls back to the first usable
    // tab stop. That is Photo, or Name when Photo itself is the one disabled. A read-only field
    // chosen by the set-up keeps the focus, though it has no tab stop.
    const Case cases[] = {
        { "left to the layer", [](CDialog&) {}, IDC_PHOTO },
        { "chosen by the set-up", [](CDialog& d) { d.GotoDlgCtrl(IDC_NAME); }, IDC_NAME },
        { "chosen, then hidden",
            [](CDialog& d) {
                d.GotoDlgCtrl(IDC_NAME);
                d.ShowDlgItem(IDC_NAME, false);
            },
            IDC_PHOTO },
        { "chosen, then disabled",
            [](CDialog& d) {
                d.GotoDlgCtrl(IDC_PHOTO);
                d.EnableDlgItem(IDC_PHOTO, false);
            },
            IDC_NAME },
        { "a read-only field chosen", [](CDialog& d) { d.GotoDlgCtrl(IDC_CODE); }, IDC_CODE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDialog dialog(t);
        // Runs inside OnInitDialog, before the dialog is shown, which is when the real framework
        // lets a dialog choose its first focus.
        dialog.onInit = [&] { c.setUp(dialog); };
        dialog.Create();
        // Shows and activates through real window-system input, so the focus seen is the one a
        // user would get.
        ASSERT_TRUE(RealInput::ShowActive(dialog));
        EXPECT_EQ(RealInput::Focus(), dialog.GetDlgItem(c.want))
            << GetDlgCtrlID(RealInput::Focus());
        // When the set-up hid Name, the Tab-and-type part of the check has nothing to reach.
        if (!dialog.IsDlgItemVisible(IDC_NAME))
            continue;
        EXPECT_TRUE(RealInput::TabTo(dialog.GetDlgItem(IDC_NAME), 2));
        RealInput::Type(QStringLiteral("Ada"));
        EXPECT_EQ(dialog.GetDlgItemText(IDC_NAME), QStringLiteral("Ada"));
    }
}

TEST(DialogKeys, FrameworkKeysRunDefaultButtonFocusedButtonAndCancel)
{
    TestDialog dialog;
    // Keeps the framework's own handling of Enter and Esc instead of the shared filter tested
    // above.
    dialog.KeepFrameworkKeys();
    int applied = 0;
    dialog.Map(IDC_APPLY, BN_CLICKED, [&] { ++applied; });
    ShowWithFocus(dialog, IDC_NAME);
    // In a field, Enter runs the default button, so OnOK is called and the dialog closes.
    QTest::keyClick(dialog.GetDlgItem(IDC_NAME), Qt::Key_Return);
    EXPECT_EQ(dialog.oks, 1);
    // The OK above closed the dialog, so it is shown again before the next check.
    dialog.show();
    ShowWithFocus(dialog, IDC_APPLY);
    // With a push button focused, Enter clicks that button, not the default one, so `oks` stays at
    // 1.
    QTest::keyClick(dialog.GetDlgItem(IDC_APPLY), Qt::Key_Return);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(dialog.oks, 1);
    QTest::keyClick(dialog.GetDlgItem(IDC_APPLY), Qt::Key_Escape);
    EXPECT_EQ(dialog.cancels, 1);
}

TEST(DialogKeys, PageInsideAWindowFiltersItsOwnKeys)
{
    DialogTemplate pageTemplate = TestTemplate();
    // The same controls as a child page with no caption, placed inside another dialog.
    pageTemplate.style = WS_CHILD | WS_VISIBLE;
    // An empty frame dialog; with no controls of its own, any key handling seen here must come
    // from the page.
    const DialogTemplate frameTemplate { 8, 300, 200, QString(), 8, WS_POPUP | WS_CAPTION, {}, {} };
    TestDialog frame(frameTemplate);
    TestDialog page(pageTemplate);
    page.Create(&frame);
    EXPECT_EQ(page.parentWidget(), &frame);
    // A child page sits at its parent's origin.
    EXPECT_EQ(page.pos(), QPoint(0, 0));
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    page.GotoDlgCtrl(IDC_NAME);
    // Enter moves the focus from Name to City inside the page, so the page filters its own keys
    // even though it is not a top-level window.
    QTest::keyClick(page.GetDlgItem(IDC_NAME), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), page.GetDlgItem(IDC_CITY));
    QTest::keyClick(page.GetDlgItem(IDC_CITY), Qt::Key_Escape);
    // Esc is ignored by the page and never reaches the frame's OnCancel.
    EXPECT_EQ(frame.cancels + page.cancels, 0);
}

TEST(DialogRun, ModalDialogEndsWithOkOrCancelAsClicked)
{
    struct Case
    {
        int button;
        int want;
    };
    // Each button's id comes back as the `DoModal` result.
    for (const Case c : { Case { IDOK, IDOK }, Case { IDCANCEL, IDCANCEL } }) {
        SCOPED_TRACE(c.button);
        TestDialog dialog;
        // Queued before `DoModal`, so the click runs from inside the modal loop once it starts.
        QTimer::singleShot(0, &dialog,
            [&] { QTest::mouseClick(dialog.GetDlgItem<QPushButton>(c.button), Qt::LeftButton); });
        EXPECT_EQ(dialog.DoModal(), c.want);
        // OnInitDialog runs exactly once for one modal run.
        EXPECT_EQ(dialog.inits, 1);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(DialogRun, OkThatAsksFirstStaysOpenUntilConfirmed)
{
    ScriptedPrompts prompts;
    // The scripted answers are used in order: No for the first OK, Yes for the second.
    prompts.AnswerMessage(IDNO);
    prompts.AnswerMessage(IDYES);
    TestDialog dialog;
    dialog.allowOk = [&] {
        return Prompts::MessageBox(&dialog, QStringLiteral("Save the client?"), QString(), MB_YESNO)
            == IDYES;
    };
    QTimer::singleShot(0, &dialog, [&] {
        QTest::mouseClick(dialog.GetDlgItem<QPushButton>(IDOK), Qt::LeftButton);
        // Checked between the two clicks: a refused OK leaves the dialog running and visible.
        EXPECT_TRUE(dialog.isVisible()); // the first answer was No
        QTest::mouseClick(dialog.GetDlgItem<QPushButton>(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Both OK clicks asked the question, so exactly two identical prompts were recorded.
    EXPECT_EQ(prompts.messages(), QStringList(2, QStringLiteral("Save the client?")));
}

TEST(DialogRun, CloseBoxCancelsAndEndDialogGivesItsCode)
{
    TestDialog closing;
    // Closing from the window frame goes through OnCancel and ends the run with `IDCANCEL`.
    QTimer::singleShot(0, &closing, [&] { closing.close(); });
    EXPECT_EQ(closing.DoModal(), IDCANCEL);
    EXPECT_EQ(closing.cancels, 1);

    // A dialog that ends itself while it sets up is never shown.
    TestDialog early;
    // Ends the run from inside set-up; `DoModal` still returns the given code.
    early.onInit = [&] { early.EndDialog(42); };
    EXPECT_EQ(early.DoModal(), 42);
    EXPECT_FALSE(early.isVisible());
}

TEST(DialogRun, HiddenModalDialogKeepsItsLoopUntilItIsEnded)
{
    // How the running dialog is hidden, and how it then ends: shown again, by a button or the
    // close box, or while still hidden.
    struct Case
    {
        const char* hide;
        const char* end;
        int want;
    };
    // Each of the three ways of hiding is paired with each kind of ending across the rows.
    // `DestroyWindow` gives `IDABORT`, while `EndDialog` gives its own argument.
    const Case cases[] = {
        { "hide", "OK", IDOK },
        { "SW_HIDE", "Cancel", IDCANCEL },
        { "setVisible", "close box", IDCANCEL },
        { "hide", "EndDialog while hidden", 7 },
        { "SW_HIDE", "DestroyWindow while hidden", IDABORT },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hide) + ", then " + c.end);
        // Copied into locals so the nested timer lambdas can compare plain strings.
        const std::string hide = c.hide;
        const std::string end = c.end;
        TestDialog dialog;
        bool runsHidden = false;
        QString kept;
        QTimer::singleShot(0, &dialog, [&] {
            ShowWithFocus(dialog, IDC_NAME);
            // Ctrl+A selects the template text, so the typed text replaces it and `kept` can be
            // compared exactly.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Grete"));
            if (hide == "hide")
                dialog.hide();
            else if (hide == "SW_HIDE")
                dialog.ShowWindow(SW_HIDE);
            else
                dialog.setVisible(false);
            // The rest runs from the dialog's own loop, which must go on hidden.
            QTimer::singleShot(0, &dialog, [&] {
                // Proves that the modal loop is still running, and still delivering timer events,
                // while the dialog is hidden.
                runsHidden = !dialog.isVisible() && dialog.IsModalLoopRunning();
                if (end == "EndDialog while hidden") {
                    dialog.EndDialog(7);
                    return;
                }
                if (end == "DestroyWindow while hidden") {
                    dialog.DestroyWindow();
                    return;
                }
                dialog.ShowWindow(SW_SHOW);
                // Read after showing again, to check that hiding kept what was typed.
                kept = dialog.GetDlgItemText(IDC_NAME);
                if (end == "close box")
                    dialog.close();
                else
                    QTest::mouseClick(dialog.GetDlgItem<QPushButton>(end == "OK" ? IDOK : IDCANCEL),
                        Qt::LeftButton);
            });
        });
        EXPECT_EQ(dialog.DoModal(), c.want);
        EXPECT_TRUE(runsHidden);
        // Only the endings that show the dialog again read the text back.
        if (end == "OK" || end == "Cancel" || end == "close box") {
            EXPECT_EQ(kept, QStringLiteral("Grete"));
        }
        EXPECT_FALSE(dialog.isVisible());
        // Whatever the ending, the loop has stopped and the dialog is hidden when `DoModal`
        // returns.
        EXPECT_FALSE(dialog.IsModalLoopRunning());
    }
}

std::string RectText(const QRect& r)
{
    // Formats a rectangle as "x,y wxh" for the failure messages below.
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

TEST(DialogPlace, ShowsCentredOverItsOwnerInsideTheWorkAreaUnlessItPlacesItself)
{
    // The primary screen's area without task bars; a dialog is expected to stay inside it.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // A pop-up with a thin border, as most of the program's dialogs are: its frame is its own.
    DialogTemplate popup = TestTemplate();
    // A thin-border pop-up, so the frame geometry measured below is the dialog's own, with no
    // title bar added by the window system.
    popup.style = WS_POPUP | WS_BORDER;
    enum class Want { OverOwner, AtWorkTopLeft, AtWorkBottomRight, OnWorkArea, Own };
    struct Case
    {
        const char* name;
        QRect owner; // none when invalid
        bool asParent;
        Want want;
        QPoint own = QPoint(); // where OnInitDialog moves it
    };
    // Rows 3 and 4 place the owner past a corner of the work area, so the centred position would
    // leave the screen. The dialog is then pushed back to that corner. A hidden owner, or none at
    // all, centres the dialog on the work area instead.
    const Case cases[] = {
        { "over its parent", QRect(90, 70, 500, 400), true, Want::OverOwner },
        { "over the active window, made without a parent", QRect(30, 40, 300, 200), false,
            Want::OverOwner },
        { "an owner off the top-left", QRect(work.left() - 300, work.top() - 250, 400, 300), true,
            Want::AtWorkTopLeft },
        { "an owner off the bottom-right", QRect(work.right() - 100, work.bottom() - 80, 400, 300),
            true, Want::AtWorkBottomRight },
        { "no owner", QRect(), false, Want::OnWorkArea },
        { "a hidden owner", QRect(90, 70, 500, 400), true, Want::OnWorkArea },
        { "placed by its set-up", QRect(90, 70, 500, 400), true, Want::Own, QPoint(7, 9) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> owner;
        if (c.owner.isValid()) {
            owner = std::make_unique<QWidget>();
            owner->setGeometry(c.owner);
            // The hidden-owner case has a valid owner that is never shown.
            if (std::string(c.name) != "a hidden owner") {
                owner->show();
                owner->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(owner.get()));
            }
        }
        // In the second row the owner is only the active window, not the dialog's parent, and the
        // dialog still centres over it.
        TestDialog dialog(popup, c.asParent ? owner.get() : nullptr);
        if (c.want == Want::Own)
            dialog.onInit = [&] { dialog.move(c.own); };
        QRect shown;
        QTimer::singleShot(0, &dialog, [&] {
            // Read from inside the run, after the dialog has been placed and shown.
            shown = dialog.frameGeometry();
            dialog.EndDialog(IDOK);
        });
        dialog.DoModal();
        const QPoint centre = shown.center();
        switch (c.want) {
        case Want::OverOwner:
            // A Manhattan distance of at most 2 pixels allows for rounding when the sizes are
            // halved.
            EXPECT_LE((centre - c.owner.center()).manhattanLength(), 2)
                << RectText(shown) << " over " << RectText(c.owner);
            break;
        case Want::AtWorkTopLeft:
            EXPECT_EQ(shown.topLeft(), work.topLeft());
            break;
        case Want::AtWorkBottomRight:
            EXPECT_EQ(shown.bottomRight(), work.bottomRight());
            break;
        case Want::OnWorkArea:
            EXPECT_LE((centre - work.center()).manhattanLength(), 2)
                << RectText(shown) << " on " << RectText(work);
            break;
        case Want::Own:
            EXPECT_EQ(shown.topLeft(), c.own);
            break;
        }
    }

    // Moved while hidden, it shows again where it was moved, with what it held.
    TestDialog dialog(popup);
    QPoint again;
    QString kept;
    // Hides, moves and shows again inside one modal run, then ends it.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.SetDlgItemText(IDC_NAME, QStringLiteral("Grete"));
        dialog.hide();
        dialog.move(12, 34);
        dialog.ShowWindow(SW_SHOW);
        again = dialog.frameGeometry().topLeft();
        kept = dialog.GetDlgItemText(IDC_NAME);
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(again, QPoint(12, 34));
    EXPECT_EQ(kept, QStringLiteral("Grete"));
}

TEST(DialogTimers, FireOnTheGuiThreadAndStopWhenKilledOrWhenTheRunEnds)
{
    // Driven by what has fired, not by the clock, so a slow machine only makes it take longer.
    const auto firings = [](const TestDialog& d, int id) {
        // Counts the firings so far of one timer id.
        return std::count(d.timers.begin(), d.timers.end(), id);
    };
    TestDialog dialog;
    dialog.onInit = [&] {
        // Timer 1 is started from the GUI thread, with a 5 ms interval.
        dialog.SetTimer(1, 5);
        // Asked from a worker, the timer still runs on the GUI thread.
        std::thread worker([&] { dialog.SetTimer(2, 5); });
        worker.join();
    };
    QTimer check;
    qsizetype twoAtKill = -1;
    qsizetype oneAtKill = 0;
    // Polled every millisecond from the dialog's loop. The first stage waits until both timers
    // have fired, then kills timer 2 and takes a snapshot of both counts. The second stage ends
    // the run after three more firings of timer 1.
    QObject::connect(&check, &QTimer::timeout, &dialog, [&] {
        if (twoAtKill < 0) {
            if (firings(dialog, 1) == 0 || firings(dialog, 2) == 0)
                return;
            // The first kill succeeds; a second kill of the same id finds nothing and returns
            // false.
            EXPECT_TRUE(dialog.KillTimer(2));
            EXPECT_FALSE(dialog.KillTimer(2));
            twoAtKill = firings(dialog, 2);
            oneAtKill = firings(dialog, 1);
        } else if (firings(dialog, 1) >= oneAtKill + 3) {
            // Timer 1 kept running; timer 2 fired no more once killed.
            dialog.EndDialog(IDOK);
        }
    });
    check.start(1);
    // A 20-second guard: without it, a timer that never fired would leave `DoModal` running for
    // ever.
    QTimer::singleShot(20000, &dialog, [&] {
        ADD_FAILURE() << "the timers did not fire";
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    check.stop();
    // Timer 2 has no firings after its kill.
    EXPECT_EQ(firings(dialog, 2), twoAtKill);
    // No firing of either timer ran off the GUI thread.
    EXPECT_EQ(
        std::count(dialog.timersOnGuiThread.begin(), dialog.timersOnGuiThread.end(), false), 0);
    // Timer 1 was still running when the dialog ended; it ends with it. Another 5 ms timer
    // firing several times shows that its interval passed more than once meanwhile.
    const size_t fired = dialog.timers.size();
    int ticks = 0;
    QTimer witness;
    QObject::connect(&witness, &QTimer::timeout, [&] { ++ticks; });
    // A separate 5 ms timer that outlives the dialog, used to show that time passed after the run
    // ended.
    witness.start(5);
    // Four ticks of 5 ms each give timer 1 several chances to fire, had it survived the run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 4; }, 20000));
    EXPECT_EQ(dialog.timers.size(), fired);
    // The dialog's end removed timer 1, so there is nothing left to kill.
    EXPECT_FALSE(dialog.KillTimer(1));
}

TEST(DialogMessageMap, HandlersRunByIdAndCode)
{
    TestDialog dialog;
    std::vector<QString> log;
    dialog.Map(IDC_APPLY, BN_CLICKED, [&] { log.push_back(QStringLiteral("apply")); });
    // A second handler for the same id and code; the expected log has no "second", so only the
    // first mapping runs.
    dialog.Map(IDC_APPLY, BN_CLICKED, [&] { log.push_back(QStringLiteral("second")); });
    dialog.Map(IDC_APPLY, BN_DOUBLECLICKED, [&] { log.push_back(QStringLiteral("double")); });
    dialog.Map(IDC_LOGO, STN_DBLCLK, [&] { log.push_back(QStringLiteral("logo double")); });
    dialog.Map(IDC_NAME, EN_CHANGE, [&] { log.push_back(dialog.GetDlgItemText(IDC_NAME)); });
    dialog.Map(IDC_COUNTRY, CBN_SELCHANGE, [&] { log.push_back(QStringLiteral("country")); });
    // A notification handler receives the sender's id and the item, which is -1 when the click
    // hits no row.
    dialog.Map(IDC_LIST, NM_CLICK, [&](const Notification& n) {
        log.push_back(QStringLiteral("list %1 row %2").arg(n.id).arg(n.item));
    });
    // One handler for a range of command ids, ends included: 32805 falls inside it and 32821 does
    // not.
    dialog.MapRange(32800, 32820, BN_CLICKED,
        [&](const Notification& n) { log.push_back(QStringLiteral("menu %1").arg(n.id)); });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.GetDlgItem<QPushButton>(IDC_APPLY), Qt::LeftButton);
    log.push_back(QStringLiteral("-"));
    // A double click is two clicks and a double click, as the picture buttons need.
    // (Through the window, which sends what a window system sends: press, release, press,
    // double click, release.)
    QTest::mouseDClick(
        dialog.windowHandle(), Qt::LeftButton, {}, dialog.GetDlgItemRect(IDC_APPLY).center());
    // Sorts the entries after the first click and its marker, so the order in which the double
    // click's two clicks and its double-click code arrive does not matter.
    std::sort(log.begin() + 2, log.end());
    log.push_back(QStringLiteral("-"));
    QTest::mouseDClick(
        dialog.windowHandle(), Qt::LeftButton, {}, dialog.GetDlgItemRect(IDC_LOGO).center());
    // A programmatic `SetDlgItemText` still sends EN_CHANGE, and the handler logs the new text.
    dialog.SetDlgItemText(IDC_NAME, QStringLiteral("Bo"));
    // A program's own selection change is no user selection.
    dialog.GetDlgItem<QComboBox>(IDC_COUNTRY)->setCurrentIndex(1);
    // Up moves the selection from index 1 to 0; this user change logs "country", while the
    // programmatic change just before it does not.
    QTest::keyClick(dialog.GetDlgItem(IDC_COUNTRY), Qt::Key_Up);
    auto* list = dialog.GetDlgItem<CListCtrl>(IDC_LIST);
    // The list has no rows, so a click near its top-left corner hits none.
    QTest::mouseClick(list->ReportView()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(dialog.SendCommand(32805));
    EXPECT_FALSE(dialog.SendCommand(32821));
    EXPECT_EQ(log,
        (std::vector<QString> { QStringLiteral("apply"), QStringLiteral("-"),
            QStringLiteral("apply"), QStringLiteral("apply"), QStringLiteral("double"),
            QStringLiteral("-"), QStringLiteral("logo double"), QStringLiteral("Bo"),
            QStringLiteral("country"), QStringLiteral("list 109 row -1"),
            QStringLiteral("menu 32805") }));
}

TEST(DialogControls, RadioGroupsChecksTextsAndNumbers)
{
    TestDialog dialog;
    dialog.show();
    auto* male = dialog.GetDlgItem<QRadioButton>(IDC_MALE);
    auto* female = dialog.GetDlgItem<QRadioButton>(IDC_FEMALE);
    QTest::mouseClick(male, Qt::LeftButton);
    QTest::mouseClick(female, Qt::LeftButton);
    // A second click on a checked radio button does not uncheck it.
    QTest::mouseClick(female, Qt::LeftButton); // a checked radio button stays checked
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_MALE), BST_UNCHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_FEMALE), BST_CHECKED);
    EXPECT_EQ(dialog.GetCheckedRadioButton(IDC_MALE, IDC_FEMALE), IDC_FEMALE);
    // Checks Male in the Male..Female range and unchecks every other button in it.
    dialog.CheckRadioButton(IDC_MALE, IDC_FEMALE, IDC_MALE);
    EXPECT_EQ(dialog.GetCheckedRadioButton(IDC_MALE, IDC_FEMALE), IDC_MALE);
    // The check box is no member of the radio group.
    dialog.CheckDlgButton(IDC_ACTIVE, BST_CHECKED);
    QTest::mouseClick(female, Qt::LeftButton);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_ACTIVE), BST_CHECKED);

    // Multi-line fields give Windows line breaks.
    dialog.SetDlgItemText(IDC_NOTES, QStringLiteral("one\r\ntwo\nthree"));
    // A bare "\n" comes back as "\r\n", the same as one given as "\r\n".
    EXPECT_EQ(dialog.GetDlgItemText(IDC_NOTES), QStringLiteral("one\r\ntwo\r\nthree"));

    struct Case
    {
        const char* text;
        bool isSigned;
        int want;
        bool ok;
    };
    // Surrounding spaces are allowed. An unsigned read refuses a minus sign. Trailing letters,
    // empty text and values beyond the type's range all fail with 0. 2147483648 is one past the
    // largest signed value. The unsigned 4294967295 comes back through the int result as -1.
    const Case cases[] = {
        { "42", true, 42, true },
        { "  -17 ", true, -17, true },
        { "-17", false, 0, false },
        { "12abc", true, 0, false },
        { "", true, 0, false },
        { "2147483648", true, 0, false },
        { "4294967295", false, -1, true },
        { "99999999999999999999", false, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dialog.SetDlgItemText(IDC_CITY, QString::fromLatin1(c.text));
        // Starts `ok` at the opposite of the expected value, so the check proves the call wrote
        // it.
        bool ok = !c.ok;
        EXPECT_EQ(dialog.GetDlgItemInt(IDC_CITY, &ok, c.isSigned), c.want);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST(DialogControls, RadioButtonsAndCheckBoxesTakeAClickAnywhereInTheirRectangle)
{
    TestDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Each control is 40 units wide and its text short: the right end is blank.
    for (int id : { IDC_FEMALE, IDC_ACTIVE }) {
        QWidget* button = dialog.GetDlgItem(id);
        SCOPED_TRACE(id);
        ASSERT_EQ(dialog.IsDlgButtonChecked(id), BST_UNCHECKED);
        // Two pixels in from the right edge, at half height, well past the end of the short
        // caption.
        QTest::mouseClick(
            button, Qt::LeftButton, {}, QPoint(button->width() - 2, button->height() / 2));
        EXPECT_EQ(dialog.IsDlgButtonChecked(id), BST_CHECKED);
    }
}

TEST(DialogControls, TextLimitStopsTypingButNeverCutsWhatTheProgramSets)
{
    TestDialog dialog;
    ShowWithFocus(dialog, IDC_NAME);
    auto* name = dialog.GetDlgItem<QLineEdit>(IDC_NAME);
    // The limit helpers are free functions on the widget, not dialog members.
    SetLimitText(name, 5);
    EXPECT_EQ(GetLimitText(name), 5);
    // Clears the template text first, so the typed text starts from empty.
    name->clear();
    QTest::keyClicks(name, QStringLiteral("Kristiansand"));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_NAME), QStringLiteral("Krist"));
    // A paste keeps what fits, in the middle of the text too.
    name->setText(QStringLiteral("Ka"));
    name->setCursorPosition(1);
    // "Ka" leaves room for 3 of the 11 pasted characters: "ris" goes in at position 1, giving
    // "Kris" + "a" = "Krisa".
    name->insert(QStringLiteral("ristiansand"));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_NAME), QStringLiteral("Krisa"));

    // A longer stored text is shown whole; it can be shortened but not lengthened.
    dialog.SetDlgItemText(IDC_NAME, QStringLiteral("Trondheim"));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_NAME), QStringLiteral("Trondheim"));
    name->end(false);
    // While the text is over the limit, a typed character is refused.
    QTest::keyClick(name, Qt::Key_X);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_NAME), QStringLiteral("Trondheim"));
    // Deleting is still allowed, from 9 characters to 8.
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_NAME), QStringLiteral("Trondhei"));

    // 0 lifts the limit; an editable combo box's field takes one too.
    SetLimitText(name, 0);
    QTest::keyClick(name, Qt::Key_X);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_NAME), QStringLiteral("Trondheix"));
    QComboBox login;
    login.setEditable(true);
    // On an editable combo box the limit applies to its line edit.
    SetLimitText(&login, 3);
    QTest::keyClicks(login.lineEdit(), QStringLiteral("admin"));
    EXPECT_EQ(login.currentText(), QStringLiteral("adm"));
    // A multi-line edit with no limit set reads 0.
    EXPECT_EQ(GetLimitText(dialog.GetDlgItem(IDC_NOTES)), 0);
    // A validator the field had keeps its say.
    QLineEdit number;
    // The validator is parented to the field, so it is destroyed with it.
    number.setValidator(new QIntValidator(0, 99999, &number));
    SetLimitText(&number, 2);
    // The validator refuses the letters and the limit stops after two digits, so only "1" and "2"
    // get in.
    QTest::keyClicks(&number, QStringLiteral("a1b234"));
    EXPECT_EQ(number.text(), QStringLiteral("12"));
}

TEST(DialogControls, EditsHaveABorderOnlyWhenTheTemplateAsksForOne)
{
    // A borderless read-only edit reads as a line of text on the dialog, as on Windows: its one
    // line has the whole height of the field.
    using K = ControlKind;
    // A row with and a row without `WS_BORDER`, each for a one-line and for a multi-line edit.
    static const DialogTemplate t { 8, 200, 60, QStringLiteral("Microsoft Sans Serif"), 8, WS_POPUP,
        QString(),
        {
            { IDC_NAME, K::Edit, QString(), WS_BORDER | WS_TABSTOP, { 5, 5, 80, 12 } },
            { IDC_CITY, K::Edit, QString(), WS_TABSTOP, { 90, 5, 80, 12 } },
            { IDC_NOTES, K::Edit, QString(), ES_MULTILINE | WS_BORDER, { 5, 20, 80, 12 } },
            { IDC_REMARKS, K::Edit, QString(), ES_MULTILINE | ES_READONLY, { 90, 20, 80, 12 } },
        } };
    TestDialog dialog(t);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.GetDlgItem<QLineEdit>(IDC_NAME)->hasFrame());
    EXPECT_FALSE(dialog.GetDlgItem<QLineEdit>(IDC_CITY)->hasFrame());
    auto* framed = dialog.GetDlgItem<QPlainTextEdit>(IDC_NOTES);
    auto* bare = dialog.GetDlgItem<QPlainTextEdit>(IDC_REMARKS);
    EXPECT_NE(framed->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(bare->frameShape(), QFrame::NoFrame);
    // Without a frame, the viewport takes the widget's whole height.
    EXPECT_EQ(bare->viewport()->height(), bare->height());
}

TEST(DialogControls, MultiLineEditsAlignTheirLinesAsTheTemplateSays)
{
    using K = ControlKind;
    // Read-only, so no caret or focus frame can add dark pixels to the ink measured below.
    const unsigned field = ES_MULTILINE | ES_READONLY;
    static const DialogTemplate t { 8, 200, 60, QStringLiteral("Microsoft Sans Serif"), 8, WS_POPUP,
        QString(),
        {
            { IDC_NAME, K::Edit, QString(), field | ES_LEFT, { 5, 5, 120, 12 } },
            { IDC_CITY, K::Edit, QString(), field | ES_CENTER, { 5, 20, 120, 12 } },
            { IDC_NOTES, K::Edit, QString(), field | ES_RIGHT, { 5, 35, 120, 12 } },
        } };
    TestDialog dialog(t);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Where the ink of a short text lies across the field, as a fraction of its width.
    const auto ink = [&dialog](int id) {
        dialog.SetDlgItemText(id, QStringLiteral("Wm"));
        auto* edit = dialog.GetDlgItem<QPlainTextEdit>(id);
        const QImage image = edit->viewport()->grab().toImage();
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair { double(left) / image.width(), double(right) / image.width() };
    };
    // For a 120-unit field, the left-aligned text starts in the first tenth and the right-aligned
    // text ends in the last. The centred text's midpoint is within 0.05 of the middle.
    EXPECT_LT(ink(IDC_NAME).first, 0.1);
    const auto centred = ink(IDC_CITY);
    EXPECT_NEAR((centred.first + centred.second) / 2, 0.5, 0.05);
    EXPECT_GT(ink(IDC_NOTES).second, 0.9);
}

// Each paragraph of a multi-line edit starts on its own direction's side, as a one-line edit's
// text does: the template's alignment holds for a left-to-right paragraph and is mirrored for a
// right-to-left one, typed or set. A paragraph wider than an edit that does not wrap keeps the
// template's side, so that the caret reaches all of it.
TEST(DialogControls, EachParagraphOfAMultiLineEditStartsOnItsOwnSide)
{
    using K = ControlKind;
    // `ES_WANTRETURN`, together with `LetEnterThrough` below, lets the typed Enter split Notes
    // into two paragraphs.
    const unsigned field = ES_MULTILINE | ES_WANTRETURN | WS_BORDER | WS_TABSTOP;
    static const DialogTemplate t { 8, 200, 110, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP, QString(),
        {
            { IDC_NOTES, K::Edit, QString(), field | ES_LEFT | WS_VSCROLL, { 5, 5, 150, 30 } },
            { IDC_NAME, K::Edit, QString(), field | ES_RIGHT, { 5, 40, 150, 30 } },
            { IDC_CITY, K::Edit, QString(), field | ES_CENTER, { 5, 75, 150, 30 } },
            { IDC_REMARKS, K::Edit, QString(), field | WS_HSCROLL | ES_AUTOHSCROLL,
                { 160, 5, 35, 30 } },
        } };
    TestDialog dialog(t);
    dialog.LetEnterThrough({ IDC_NOTES });
    ShowWithFocus(dialog, IDC_NOTES);
    const QString arabic = QStringLiteral("سارة");
    // Real input types the right-to-left paragraph, then Enter, then a left-to-right one, so that
    // typing is tested as well as setting.
    RealInput::Type(arabic);
    RealInput::Key(Qt::Key_Return);
    RealInput::Type(QStringLiteral("Ann"));
    for (const int id : { IDC_NAME, IDC_CITY })
        dialog.SetDlgItemText(id, arabic + QStringLiteral("\r\nAnn"));

    // Where the ink of a paragraph lies across the field, as fractions of its width.
    const auto ink = [&dialog](int id, int paragraph) {
        auto* edit = dialog.GetDlgItem<QPlainTextEdit>(id);
        // Limits the ink scan to the line rows of the chosen paragraph, found from the cursor
        // rectangle at the paragraph's start.
        QTextCursor start(edit->document()->findBlockByNumber(paragraph));
        const QRect line = edit->cursorRect(start);
        const QImage image = edit->viewport()->grab().toImage();
        int left = image.width(), right = -1;
        // Clamps the rows to the image, since a line can start above the viewport's top.
        for (int y = std::max(line.top(), 0); y <= line.bottom() && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair { double(left) / image.width(), double(right) / image.width() };
    };
    // In the left-aligned field the right-to-left paragraph ends at the right edge and the Latin
    // one starts at the left. The right-aligned field mirrors both.
    EXPECT_GT(ink(IDC_NOTES, 0).second, 0.9);
    EXPECT_LT(ink(IDC_NOTES, 1).first, 0.1);
    EXPECT_LT(ink(IDC_NAME, 0).first, 0.1);
    EXPECT_GT(ink(IDC_NAME, 1).second, 0.9);
    for (const int paragraph : { 0, 1 }) {
        const auto centred = ink(IDC_CITY, paragraph);
        EXPECT_NEAR((centred.first + centred.second) / 2, 0.5, 0.05);
    }

    auto* narrow = dialog.GetDlgItem<QPlainTextEdit>(IDC_REMARKS);
    // A right-to-left text far wider than the 35-unit field, which scrolls sideways instead of
    // wrapping.
    dialog.SetDlgItemText(IDC_REMARKS, QStringLiteral("عبد الرحمن بن خالد العثماني"));
    dialog.GotoDlgCtrl(IDC_REMARKS);
    for (const Qt::Key end : { Qt::Key_End, Qt::Key_Home }) {
        // After Ctrl+End and Ctrl+Home the caret must be inside the viewport, so both ends of the
        // text can be reached.
        QTest::keyClick(narrow, end, Qt::ControlModifier);
        const int caret = narrow->cursorRect().right();
        EXPECT_GE(caret, 0);
        EXPECT_LE(caret, narrow->viewport()->width());
    }
}

// Korean and Chinese are drawn by a font whose line is taller than the dialog font's; a one-line
// edit still centres them as it centres Latin text and numbers, so the texts of a row line up.
TEST(DialogControls, OneLineEditsCentreKoreanAndChineseAsLatin)
{
    using K = ControlKind;
    // The font size is 10 here, larger than elsewhere, so the taller line of the Korean and
    // Chinese font is easier to see.
    static const DialogTemplate t { 8, 200, 60, QStringLiteral("Microsoft Sans Serif"), 10,
        WS_POPUP, QString(),
        {
            { IDC_NAME, K::Edit, QString(), ES_READONLY | WS_BORDER, { 5, 5, 80, 12 } },
            { IDC_CITY, K::Edit, QString(), WS_BORDER, { 90, 5, 80, 14 } },
            { IDC_COUNTRY, K::ComboBox, QString(), CBS_DROPDOWN, { 5, 25, 80, 60 } },
        } };
    TestDialog dialog(t);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The middle of the text's ink, from the top of the field.
    const auto middle = [&dialog](int id, const QString& text) {
        dialog.SetDlgItemText(id, text);
        QWidget* field = dialog.GetDlgItem(id);
        // For a combo box, the pixels measured are those of its line edit.
        if (auto* combo = qobject_cast<QComboBox*>(field))
            field = combo->lineEdit();
        // Without the focus no caret is drawn, so the caret's pixels cannot shift the middle.
        field->clearFocus();
        const QImage image = field->grab().toImage();
        int top = image.height(), bottom = -1;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 3; x < image.width() - 3; ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return (top + bottom) / 2.0;
    };
    for (int id : { IDC_NAME, IDC_CITY, IDC_COUNTRY }) {
        SCOPED_TRACE(id);
        const double latin = middle(id, QStringLiteral("0001 HOLM"));
        // Within one pixel of the Latin text's middle, for both scripts.
        EXPECT_NEAR(middle(id, QStringLiteral("기본 고객")), latin, 1.0);
        EXPECT_NEAR(middle(id, QStringLiteral("頭髮 皮膚")), latin, 1.0);
    }
}

// A read-only field shows data too long for it as a label does: its start and "…" at its end,
// in the text's own direction, just as the field shows that shortened text; the whole text is its
// tip. A text that fits has no tip; a field the user types in shows no "…".
TEST(DialogControls, ReadOnlyFieldsEndLongDataInAnEllipsisWithTheWholeTextAsTip)
{
    using K = ControlKind;
    const unsigned field = ES_AUTOHSCROLL | WS_BORDER;
    static const DialogTemplate t { 8, 200, 60, QStringLiteral("Microsoft Sans Serif"), 8, WS_POPUP,
        QString(),
        {
            { IDC_NAME, K::Edit, QString(), field | ES_READONLY, { 5, 5, 60, 12 } },
            { IDC_CODE, K::Edit, QString(), field | ES_READONLY, { 5, 20, 60, 12 } },
            { IDC_CITY, K::Edit, QString(), field | WS_TABSTOP, { 5, 35, 60, 12 } },
        } };
    TestDialog dialog(t);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* name = dialog.GetDlgItem<QLineEdit>(IDC_NAME);
    auto* shortened = dialog.GetDlgItem<QLineEdit>(IDC_CODE);
    const auto shot = [](QWidget* w) { return w->grab().toImage(); };
    // Hides any tip still showing and waits for it to go, then sends a tooltip help event at a
    // point inside the field. The tip's HTML is converted to plain text, and an empty string comes
    // back if no tip appeared.
    const auto tip = [](QWidget* w) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
        QHelpEvent event(QEvent::ToolTip, QPoint(10, 5), w->mapToGlobal(QPoint(10, 5)));
        QApplication::sendEvent(w, &event);
        QTextDocument shown;
        shown.setHtml(QToolTip::isVisible() ? QToolTip::text() : QString());
        return shown.toPlainText();
    };
    const QString texts[] = {
        QStringLiteral("Marie-Éléonore Łukasiewicz-Ødegård de Saint-Exupéry"),
        QStringLiteral("عبد الرحمن بن خالد العثماني"),
        QStringLiteral("황보은서 황보은서 황보은서 황보은서"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        dialog.SetDlgItemText(IDC_NAME, text);
        // `ShownText` gives the characters the field actually displays, after any shortening.
        const QString shown = ShownText(name);
        EXPECT_TRUE(shown.startsWith(text.left(3))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        // Code gets the shortened text itself; because that text fits, it must look the same as
        // Name and have no tip.
        dialog.SetDlgItemText(IDC_CODE, shown);
        EXPECT_EQ(shot(name), shot(shortened));
        EXPECT_EQ(tip(name), text);
        EXPECT_EQ(tip(shortened), QString());

        // A field the user can type in shows the text as Qt does, also without the focus.
        auto* city = dialog.GetDlgItem<QLineEdit>(IDC_CITY);
        // Clears the focus first, to show that an editable field keeps Qt's own display even when
        // it does not have the focus.
        city->clearFocus();
        dialog.SetDlgItemText(IDC_CITY, shown);
        const QImage cityShortened = shot(city);
        dialog.SetDlgItemText(IDC_CITY, text);
        // The full text and the shortened text render differently, so the editable field did not
        // shorten the full one.
        EXPECT_NE(shot(city), cityShortened);
    }
    QToolTip::hideText();
}

// Qt lays a button's or a frame's caption out in the window's direction, left to right; an
// Arabic caption still shows in its own, its dots at its end (the left). The dialog reads back
// the caption it gave.
TEST(DialogControls, CaptionsShowInTheirOwnDirection)
{
    using K = ControlKind;
    static const DialogTemplate t { 8, 200, 60, QStringLiteral("Microsoft Sans Serif"), 8, WS_POPUP,
        QString(),
        {
            { IDC_APPLY, K::Button, QString(), WS_TABSTOP, { 5, 5, 80, 14 } },
            { IDC_NOTES, K::Button, QString(), BS_MULTILINE | WS_TABSTOP, { 5, 20, 80, 20 } },
            { IDC_ACTIVE, K::CheckBox, QString(), BS_AUTOCHECKBOX, { 90, 5, 80, 10 } },
            { IDC_LIST, K::GroupBox, QString(), 0, { 90, 20, 100, 30 } },
        } };
    TestDialog dialog(t);
    // A right-to-left caption ending in three ASCII dots, which in logical order come last.
    const QString caption = QStringLiteral("اختيار صورة...");
    for (const int id : { IDC_APPLY, IDC_NOTES, IDC_ACTIVE, IDC_LIST }) {
        SCOPED_TRACE(id);
        dialog.SetDlgItemText(id, caption);
        // The text read back is the caption as given, whatever the control does to display it.
        EXPECT_EQ(dialog.GetDlgItemText(id), caption);
        QWidget* control = dialog.GetDlgItem(id);
        const auto* button = qobject_cast<QAbstractButton*>(control);
        const auto* frame = qobject_cast<QGroupBox*>(control);
        // The text the widget holds for display: a button's text or a group box's title.
        const QString shown = button ? button->text() : frame ? frame->title() : QString();
        const QString visual = VisualOrder(shown, caption, control->layoutDirection());
        // In visual order, the displayed text must match the caption laid out right to left, with
        // its dots on the left.
        EXPECT_EQ(visual, VisualOrder(caption, caption, Qt::RightToLeft));
        EXPECT_TRUE(visual.startsWith(QLatin1String("..."))) << visual.toStdString();
    }
    // A Latin caption is left as it is.
    dialog.SetDlgItemText(IDC_APPLY, QStringLiteral("Select Picture..."));
    // A left-to-right caption needs no change, so the button shows exactly the given text.
    EXPECT_EQ(
        dialog.GetDlgItem<QPushButton>(IDC_APPLY)->text(), QStringLiteral("Select Picture..."));
}

TEST(DialogControls, UnionOfControlRectsAndHitByPoint)
{
    TestDialog dialog;
    const QRect name = dialog.GetDlgItemRect(IDC_NAME);
    const QRect remarks = dialog.GetDlgItemRect(IDC_REMARKS);
    // Id 9999 belongs to no control and is ignored; an empty list gives a null rectangle.
    EXPECT_EQ(dialog.UnionControlRects({ IDC_NAME, IDC_REMARKS, 9999 }), name.united(remarks));
    EXPECT_EQ(dialog.UnionControlRects({}), QRect());
    // Controls of no width or no height widen nothing, wherever they stand.
    dialog.GetDlgItem(IDC_LOGO)->resize(0, 20);
    dialog.GetDlgItem(IDC_APPLY)->resize(30, 0);
    EXPECT_EQ(dialog.UnionControlRects({ IDC_LOGO, IDC_NAME, IDC_APPLY }), name);
    EXPECT_EQ(dialog.UnionControlRects({ IDC_LOGO }), QRect());
    EXPECT_EQ(dialog.ChildIdFromPoint(remarks.center()), IDC_REMARKS);
    dialog.ShowDlgItem(IDC_REMARKS, false);
    EXPECT_FALSE(dialog.IsDlgItemVisible(IDC_REMARKS));
    // A hidden control is not hit, so the same point finds no child and gives 0.
    EXPECT_EQ(dialog.ChildIdFromPoint(remarks.center()), 0);
}

// A picture viewer's way with its bar: lines of 10, pages of 100, the thumb followed.
class ScrollingDialog : public TestDialog
{
public:
    ScrollingDialog()
        : TestDialog(Template())
    {
    }
    // Each OnVScroll call's code and position, in order, and each size OnSize reported.
    std::vector<std::pair<int, int>> scrolls;
    std::vector<QSize> sizes;

    static const DialogTemplate& Template()
    {
        static const DialogTemplate t = [] {
            DialogTemplate scrolling = TestTemplate();
            // The shared controls, plus a vertical scroll bar on the dialog itself.
            scrolling.style |= WS_VSCROLL;
            return scrolling;
        }();
        return t;
    }

protected:
    void OnVScroll(int code, int pos) override
    {
        scrolls.emplace_back(code, pos);
        // Works from the bar's current position: a line down adds 10, a page down 100, and a
        // dropped thumb takes its position. Thumb tracking and end-of-scroll leave the position as
        // it is.
        const int now = GetScrollPos(SB_VERT);
        int next = now;
        if (code == SB_LINEDOWN)
            next += 10;
        else if (code == SB_PAGEDOWN)
            next += 100;
        else if (code == SB_THUMBPOSITION)
            next = pos;
        // `SetScrollPos` returns the position held before the call (at 1218 it gives back 401).
        // When that matches the value read, the clamped new position is read back. `ScrollWindow`
        // then moves the controls by exactly what the bar moved.
        next = SetScrollPos(SB_VERT, next) == now ? GetScrollPos(SB_VERT) : now;
        ScrollWindow(0, now - next);
    }
    // Records only the new client size; the size type is ignored.
    void OnSize(int, int cx, int cy) override { sizes.emplace_back(cx, cy); }
};

// Where the bar's style draws the thumb, asked with the options the bar paints with.
QRect ThumbOf(const QScrollBar* bar)
{
    // Fills the style options the same way the bar fills its own, so the rectangle found is where
    // the thumb is actually drawn.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(
        QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
}

TEST(DialogScrollBars, BarMovesOnlyAsTheDialogSaysAndTakesItsRoomFromTheClientArea)
{
    ScrollingDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* bar = dialog.findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible()); // WS_VSCROLL starts with a shown bar of 0..100
    const int extent = bar->width();
    // The bar's width comes off the right side of the client area.
    EXPECT_EQ(dialog.GetClientRect(), QRect(0, 0, dialog.width() - extent, dialog.height()));
    EXPECT_EQ(bar->geometry().left(), dialog.width() - extent);

    // The position stays within the last page.
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = 500;
    info.nPage = 100;
    info.nPos = 450;
    // The highest position is nMax - nPage + 1 = 500 - 100 + 1 = 401, so the 450 asked for is
    // clamped to 401 and returned.
    EXPECT_EQ(dialog.SetScrollInfo(SB_VERT, info), 401);
    SCROLLINFO read;
    read.fMask = SIF_ALL;
    ASSERT_TRUE(dialog.GetScrollInfo(SB_VERT, read));
    EXPECT_EQ(read.nMin, 0);
    EXPECT_EQ(read.nMax, 500);
    EXPECT_EQ(read.nPage, 100u);
    EXPECT_EQ(read.nPos, 401);
    // Resets to 0, so the clicks below start from the top; the return value is the previous
    // position.
    EXPECT_EQ(dialog.SetScrollPos(SB_VERT, 0), 401);
    SCROLLINFO none;
    // There is no horizontal bar, so reading its information fails.
    EXPECT_FALSE(dialog.GetScrollInfo(SB_HORZ, none));

    // Arrow and trough clicks ask the dialog, which moves the bar and the controls.
    const QPoint nameAt = dialog.GetDlgItem(IDC_NAME)->pos();
    // Half a bar width up from the bottom, which is the middle of the down arrow: one line, 0 →
    // 10.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(extent / 2, bar->height() - extent / 2));
    EXPECT_EQ(dialog.GetScrollPos(SB_VERT), 10);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(dialog.GetDlgItem(IDC_NAME)->pos(), nameAt - QPoint(0, 10));
    // Just above the down arrow, in the trough: one page, 10 → 110.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(extent / 2, bar->height() - extent - 3));
    EXPECT_EQ(dialog.GetScrollPos(SB_VERT), 110);
    using Scroll = std::pair<int, int>;
    // Each click ends with SB_ENDSCROLL. The dialog is told what happened and does the moving
    // itself.
    EXPECT_EQ(dialog.scrolls,
        (std::vector<Scroll> {
            { SB_LINEDOWN, 0 }, { SB_ENDSCROLL, 0 }, { SB_PAGEDOWN, 0 }, { SB_ENDSCROLL, 0 } }));

    // The thumb: tracked while dragged, the position set where it is let go.
    dialog.scrolls.clear();
    // Presses the thumb where it is drawn and drags it 40 pixels down.
    const QPoint grip = ThumbOf(bar).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(bar, grip + QPoint(0, 40));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(0, 40));
    ASSERT_GE(dialog.scrolls.size(), 3u);
    // SB_THUMBPOSITION, the second-to-last call, carries where the thumb was let go. The first
    // tracking call already had that position, because there was only one move.
    const int dropped = dialog.scrolls[dialog.scrolls.size() - 2].second;
    EXPECT_GT(dropped, 110);
    EXPECT_EQ(dialog.scrolls.front(), Scroll(SB_THUMBTRACK, dropped));
    EXPECT_EQ(dialog.scrolls[dialog.scrolls.size() - 2].first, SB_THUMBPOSITION);
    EXPECT_EQ(dialog.scrolls.back(), Scroll(SB_ENDSCROLL, 0));
    EXPECT_EQ(dialog.GetScrollPos(SB_VERT), dropped);
    EXPECT_EQ(dialog.GetDlgItem(IDC_NAME)->pos(), nameAt - QPoint(0, dropped));

    // A wheel notch is three lines.
    dialog.scrolls.clear();
    // A wheel delta of -120 is one notch down.
    QWheelEvent wheel(QPointF(2, 20), bar->mapToGlobal(QPointF(2, 20)), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    EXPECT_EQ(dialog.scrolls,
        (std::vector<Scroll> {
            { SB_LINEDOWN, 0 }, { SB_LINEDOWN, 0 }, { SB_LINEDOWN, 0 }, { SB_ENDSCROLL, 0 } }));

    // A page that covers the range hides the bar and gives its room back, or only disables it
    // with SIF_DISABLENOSCROLL.
    dialog.sizes.clear();
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = 99;
    info.nPage = 100;
    // The page of 100 covers the whole range 0..99, so no position is left but 0.
    EXPECT_EQ(dialog.SetScrollInfo(SB_VERT, info), 0);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(dialog.GetClientRect(), dialog.rect());
    // Giving the room back causes exactly one OnSize call, with the dialog's full size.
    EXPECT_EQ(dialog.sizes, std::vector<QSize> { dialog.size() });
    info.fMask |= SIF_DISABLENOSCROLL;
    // With SIF_DISABLENOSCROLL the same range keeps the bar shown but disabled, and the client
    // area stays narrowed.
    dialog.SetScrollInfo(SB_VERT, info);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(dialog.GetClientRect().width(), dialog.width() - extent);
}

// A control class as the program's controls are written: derived from the plain widget's class.
class CountingButton : public QPushButton
{
public:
    bool attached = false;
    QRect placeWhenAttached;
    // Records that it was called, and the geometry at that moment, to show the new widget already
    // had the old one's place when the hook ran.
    void PreSubclassWindow() { attached = true, placeWhenAttached = geometry(); }
};

TEST(DialogBind, ControlClassTakesThePlaceOfThePlainWidget)
{
    TestDialog dialog;
    int applied = 0;
    dialog.Map(IDC_APPLY, BN_CLICKED, [&] { ++applied; });
    QWidget* plain = dialog.GetDlgItem(IDC_APPLY);
    const QRect place = plain->geometry();
    dialog.SetDlgItemText(IDC_APPLY, QStringLiteral("Apply now"));
    dialog.EnableDlgItem(IDC_APPLY, false);
    // Watches the plain widget, which `Bind` must destroy once it has been replaced.
    QPointer<QWidget> gone = plain;

    // The replacement takes over the plain widget's geometry, its text, its enabled state and its
    // id.
    CountingButton* button = dialog.Bind<CountingButton>(IDC_APPLY);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(dialog.GetDlgItem(IDC_APPLY), button);
    EXPECT_TRUE(button->attached);
    EXPECT_EQ(button->placeWhenAttached, place);
    EXPECT_EQ(button->text(), QStringLiteral("Apply now"));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(GetDlgCtrlID(button), IDC_APPLY);
    // It keeps the plain widget's place in the tab order and its handlers.
    dialog.EnableDlgItem(IDC_APPLY, true);
    ShowWithFocus(dialog, IDOK);
    // Backtab from OK reaches the bound button, so it kept Apply's place just before OK in the tab
    // order.
    QTest::keyClick(dialog.GetDlgItem(IDOK), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), button);
    // The BN_CLICKED handler mapped before the bind still runs for the new widget.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(applied, 1);

    // A member object can take the place too; an unknown id binds nothing.
    CountingButton member;
    // Binding an existing object replaces the widget in the same way, and it takes on the
    // default-button status of OK.
    EXPECT_TRUE(dialog.Bind(IDOK, member));
    EXPECT_EQ(dialog.GetDlgItem(IDOK), &member);
    EXPECT_TRUE(member.isDefault());
    EXPECT_EQ(dialog.Bind<CountingButton>(4711), nullptr);
}

TEST(DialogPaint, PictureAreaDrawsWhatTheDialogPaints)
{
    TestDialog dialog;
    EXPECT_TRUE(dialog.SetPaintHandler(IDC_PICTURE,
        [](QPainter& painter, const QRect& client) { painter.fillRect(client, Qt::green); }));
    // An edit cannot take a paint handler, so the call refuses it.
    EXPECT_FALSE(dialog.SetPaintHandler(IDC_NAME, {}));
    // Grabs without showing the dialog, so the handler runs through the grab's own paint.
    const QImage shot = dialog.GetDlgItem(IDC_PICTURE)->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::black)); // the black frame stays on top
}

TEST(DialogMouse, StaticsLetTheMouseThroughToTheDialog)
{
    struct MouseDialog : TestDialog
    {
        std::vector<QPoint> downs;
        // Only presses that report the left button down are recorded.
        void OnLButtonDown(unsigned flags, const QPoint& point) override
        {
            if (flags & MK_LBUTTON)
                downs.push_back(point);
        }
    } dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPoint inside = dialog.GetDlgItemRect(IDC_PICTURE).center();
    // Sent through the window, so the window system's routing decides which widget gets the press.
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, inside);
    ASSERT_EQ(dialog.downs.size(), 1u);
    // The point arrives in dialog coordinates, the same point that was clicked on the picture
    // static.
    EXPECT_EQ(dialog.downs[0], inside);
}

} // namespace
