/*
 * Checks the main window end to end on a temporary program folder: the start's run log, the
 * settings and language files, logins and the controls each one leaves enabled, the client
 * register and folders, the three pages and their timers, the client editor and list, the logo
 * read at start, and exit. Each test writes the files it needs into m_app, builds the window with
 * Open, and drives it by clicks, commands or real input. The window's questions are answered
 * through m_prompts, whose recorded messages the tests then compare. Modal dialogs are handled
 * inside OpensModal's second callback while the first callback opens them. ActiveTimers, InOrder
 * and the ControlStates tables read timers, log order and enabled controls for many tests.
 */
#include "app/CQelovan512Dlg.h"

#include "MainWindowFixture.h"

#include "controls/CSortListCtrl.h"
#include "core/Cipher.h"
#include "core/DataText.h"
#include "platform/loader/CryptoLibrary.h"
#include "platform/notes/Notes.h"
#include "platform/ui/CListCtrl.h"
#include "register/CsvExport.h"
#include "register/RegisterRules.h"
#include "reports/CHtmlout.h"
#include "resources/dialogs/ClientListDialog.h"
#include "resources/dialogs/EditClientDialog.h"
#include "resources/dialogs/HairAnalysisDialog.h"
#include "resources/dialogs/HairPageDialog.h"
#include "resources/dialogs/IrisPageDialog.h"
#include "resources/dialogs/PasswordDialog.h"
#include "support/BuildPaths.h"
#include "support/PeakMemory.h"
#include "support/PictureFiles.h"
#include "support/RealInput.h"
#include "support/ScopedEnvironment.h"
#include "support/WidgetEvents.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QTest>
#include <QThreadPool>
#include <QTreeView>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

using namespace Qelovan512Dialog;

namespace {

// The page timers that run: one of iris 0, skin 1, hair 2 at most.
int ActiveTimers(QObject& page)
{
    // findChildren searches recursively, so timers owned by a page's child widgets are counted
    // too.
    int active = 0;
    for (const QTimer* timer : page.findChildren<QTimer*>())
        active += timer->isActive() ? 1 : 0;
    return active;
}

bool InOrder(const QString& text, const QStringList& parts)
{
    // Each part is searched for from the end of the previous match, so the parts must appear in
    // order without overlapping. For "abc" and {"b","a"}, "b" is found at 1, the search resumes at
    // 2 and "a" is not found. An empty list gives true.
    qsizetype at = 0;
    for (const QString& part : parts) {
        at = text.indexOf(part, at);
        if (at < 0)
            return false;
        at += part.size();
    }
    return true;
}

TEST_F(MainWindowTest, StartMakesTheRunLogAnewAndLogsEveryStepInOrder)
{
    // A run log from an earlier start, in UTF-16LE with CRLF lines, is put in place first to show
    // that the start writes the log anew.
    m_folder.Write(
        QStringLiteral("prolog.txt"), Utf16le(QStringLiteral("[Log]\r\nold=earlier run\r\n")));
    Open();
    const QString log = LogText();
    EXPECT_FALSE(log.contains(QStringLiteral("earlier run")));
    // The log opens with the program folder on its own line, ahead of "Starting...".
    EXPECT_TRUE(log.startsWith(m_app + QStringLiteral("\r\nStarting..."))) << log.toStdString();
    EXPECT_TRUE(InOrder(log,
        { QStringLiteral("set path ok!"),
            QStringLiteral("Qelovan-512 Iris, Skin and Hair Analysis A"),
            QStringLiteral("set title ok!"), QStringLiteral("set Eng language!"),
            QStringLiteral("set language OK!"), QStringLiteral("set buttons display ok!"),
            QStringLiteral("user image display OK!"), QStringLiteral("create dialogs OK!"),
            QStringLiteral("setup capture dialogs OK!"), QStringLiteral("No device is found!"),
            QStringLiteral("Reset device finished!"), QStringLiteral("set up video resolution OK!"),
            QStringLiteral("capture devices OK!"), QStringLiteral("init dialog ok!"),
            QStringLiteral("create and center dialogs OK!"),
            QStringLiteral("init dialog parameter OK!"), QStringLiteral("init tool tips OK!"),
            QStringLiteral("update user OK!"), QStringLiteral("all initial OK!") }))
        << log.toStdString();
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Qelovan-512 Iris, Skin and Hair Analysis A"));
    EXPECT_EQ(Window().GetDlgItemText(IDC_LOGIN_BUTTON), Say("login"));
    EXPECT_EQ(Window().GetDlgItemText(IDOK), Say("exit"));
    // Without a camera both size buttons say so.
    EXPECT_EQ(Window().GetDlgItemText(IDC_VIDEO_SIZE), QStringLiteral("X"));
    EXPECT_EQ(Window().GetDlgItemText(IDC_STILL_SIZE), QStringLiteral("X"));
}

// What a layer below notes while the window runs (a PDF written without its text maps mended)
// is written to the run log; once the window is gone it goes to stderr again.
TEST_F(MainWindowTest, NotesOfTheLayersBelowGoToTheRunLog)
{
    Open();
    Note(QStringLiteral("PDF text maps not mended: a note of the layer"));
    // A note made after the window is up lands after the start's last line.
    EXPECT_TRUE(InOrder(LogText(),
        { QStringLiteral("all initial OK!"),
            QStringLiteral("PDF text maps not mended: a note of the layer") }))
        << LogText().toStdString();
}

// A window that cannot open its socket runs all the same (the lock keeps the instance single, and a
// second start then says the program runs); the run log says why.
TEST_F(MainWindowTest, ASocketThatCannotBeOpenedIsLoggedAndTheStartGoesOn)
{
    TempFolder temporary;
    // The temporary folder is pointed at a fresh one and XDG_RUNTIME_DIR is emptied.
    // InstanceSocketPath is then asked for the path the window will try to use.
    const ScopedEnvironment tmpdir("TMPDIR", QFile::encodeName(temporary.Path()));
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", QByteArray());
    const QString socket
        = InstanceSocketPath(InstanceKey(QLatin1String(kInstanceWindowName), m_app));
    ASSERT_FALSE(socket.isEmpty());
    // Something of the user's own is in the way, which listening does not remove.
    ASSERT_TRUE(QDir().mkpath(socket + QStringLiteral("/inside")));
    Open();
    const QString log = LogText();
    EXPECT_TRUE(InOrder(log,
        { QStringLiteral("Starting..."),
            QStringLiteral("Can't listen for a second start: ") + socket,
            QStringLiteral("all initial OK!") }))
        << log.toStdString();
}

TEST_F(MainWindowTest, MissingSettingsAndLanguageFilesAreMadeEmptyAndLeaveEveryCaptionEmpty)
{
    QFile::remove(m_app + QStringLiteral("Analysis.ini"));
    QFile::remove(m_app + QStringLiteral("Elanguage.ini"));
    Open();
    // Each missing file is created holding only FF FE, the UTF-16LE byte order mark.
    EXPECT_EQ(TempFolder::Read(m_app + QStringLiteral("Analysis.ini")), QByteArray("\xFF\xFE"));
    EXPECT_EQ(TempFolder::Read(m_app + QStringLiteral("Elanguage.ini")), QByteArray("\xFF\xFE"));
    // With an empty settings file the language index is 0, which the log reports as English.
    EXPECT_EQ(Window().State().m_nLanguage, 0);
    EXPECT_TRUE(Window().GetDlgItemText(IDC_LOGIN_BUTTON).isEmpty());
    EXPECT_TRUE(Window().GetDlgItemText(IDC_IRIS).isEmpty());
    EXPECT_TRUE(LogText().contains(QStringLiteral("set Eng language!")));
    // The administrator's entry is there, with no text.
    EXPECT_EQ(LoginCombo()->count(), 1);
}

TEST_F(MainWindowTest, TheLanguageIndexNamesTheLanguageFile)
{
    // The test expects index 13 to select Bulgarian.ini in the program folder.
    WriteIni(QStringLiteral("Analysis.ini"), QStringLiteral("[Qelo]\nlanguage=13\n"));
    Open();
    EXPECT_EQ(Window().State().m_strLanguageFile, m_app + QStringLiteral("Bulgarian.ini"));
    EXPECT_TRUE(LogText().contains(QStringLiteral("set Bulgarian language!")));
}

TEST_F(MainWindowTest, TheLanguageFileTellsTheDialogLayerAndQtTheirLanguage)
{
    // The real German.ini from the source data is copied in, so its texts can be compared with
    // what the layer reports.
    QFile german(DataSourceFolder() + QStringLiteral("/German.ini"));
    ASSERT_TRUE(german.open(QIODevice::ReadOnly));
    WriteIni(QStringLiteral("German.ini"), QString::fromUtf8(german.readAll()));
    WriteIni(QStringLiteral("Analysis.ini"), QStringLiteral("[Qelo]\nlanguage=6\n"));
    Open();
    EXPECT_EQ(LayerLanguage::Text(LayerText::CreateFileQuestion),
        Read(m_app + QStringLiteral("German.ini"), QStringLiteral("Program"),
            QStringLiteral("string_createfile")));
    EXPECT_EQ(LayerLanguage::Locale().language(), QLocale::German);
    // Qt's own German catalogue is checked only where the Qt installation ships it.
    if (QFileInfo::exists(
            QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm"))) {
        EXPECT_EQ(LayerLanguage::QtCatalogue(), QStringLiteral("qtbase_de.qm"));
    }
}

TEST_F(MainWindowTest, TheFooterLinesCarryNoText)
{
    Open();
    EXPECT_EQ(Window().GetDlgItemText(Qelovan512Dialog::IDC_FOOTER), QString());
    EXPECT_EQ(Window().GetDlgItemText(Qelovan512Dialog::IDC_FOOTER2), QString());
}

TEST_F(MainWindowTest, TheClientPictureAreaIsMadeFourByThree)
{
    Open();
    const QRect area = Window().GetDlgItemRect(IDC_CLIENT_PICTURE);
    // Integer division applies: a height of 301 gives 100 thirds and so a width of 400.
    EXPECT_EQ(area.width(), (area.height() / 3) * 4);
}

TEST_F(MainWindowTest, TheLoginListSortsByCodeUnitAndNamesTheDefaultUser)
{
    AddUser(QStringLiteral("bert"), QStringLiteral("003"), QStringLiteral("secret"));
    AddUser(QStringLiteral("default"), QStringLiteral("001"), QStringLiteral("secret"));
    AddUser(QStringLiteral("Zoe"), QStringLiteral("002"), QStringLiteral("secret"));
    Open();
    QStringList entries;
    for (int i = 0; i < LoginCombo()->count(); ++i)
        entries << LoginCombo()->itemText(i);
    // "Zoe" sorts before "bert" because 'Z' is 0x5A and 'b' is 0x62. The administrator's entry
    // comes first, and the account named default comes last, shown as string_defaultuser.
    EXPECT_EQ(entries,
        (QStringList { Say("string_vepru"), QStringLiteral("Zoe"), QStringLiteral("bert"),
            Say("string_defaultuser") }));
}

// The controls of each state, as the login and logout leave them.
struct ControlStates
{
    // Lists the control ids expected enabled and disabled. Controls in neither list are not
    // checked.
    std::vector<int> enabled;
    std::vector<int> disabled;
};

void ExpectStates(CQelovan512Dlg& window, const ControlStates& states, const char* when)
{
    // The trace names the state in every failure raised below.
    SCOPED_TRACE(when);
    for (int id : states.enabled)
        EXPECT_TRUE(window.IsDlgItemEnabled(id)) << id;
    for (int id : states.disabled)
        EXPECT_FALSE(window.IsDlgItemEnabled(id)) << id;
}

// When logged out, only the login controls and exit are enabled.
const ControlStates kLoggedOut { { IDC_LOGIN_BUTTON, IDC_LOGIN, IDC_PASSWORD, IDOK },
    { IDC_LOGOUT, IDC_USER_TOOLS, IDC_CHANGE_PASSWORD, IDC_BACKUP, IDC_EXPORT, IDC_IRIS, IDC_SKIN,
        IDC_HAIR, IDC_EDIT_CLIENT, IDC_SELECT_CLIENT, IDC_CLIENT_REPORT, IDC_IMPORT_IMAGE,
        IDC_SOURCE, IDC_RESET_SOURCE, IDC_VIDEO_SIZE, IDC_STILL_SIZE } };
// The administrator gets the tools, password, backup, export and page buttons but no client
// controls. The camera controls are left unchecked.
const ControlStates kAdministrator { { IDC_LOGOUT, IDC_USER_TOOLS, IDC_CHANGE_PASSWORD, IDC_BACKUP,
                                         IDC_EXPORT, IDC_IRIS, IDC_SKIN, IDC_HAIR, IDOK },
    { IDC_LOGIN_BUTTON, IDC_LOGIN, IDC_PASSWORD, IDC_EDIT_CLIENT, IDC_SELECT_CLIENT,
        IDC_IMPORT_IMAGE } };
// A user gets the client and camera controls, but the size buttons stay disabled because the tests
// that use this table plug in no camera.
const ControlStates kUser { { IDC_LOGOUT, IDC_SOURCE, IDC_IMPORT_IMAGE, IDC_RESET_SOURCE,
                                IDC_EDIT_CLIENT, IDC_SELECT_CLIENT, IDC_IRIS, IDC_SKIN, IDC_HAIR,
                                IDC_CLIENT_REPORT, IDOK },
    { IDC_PASSWORD, IDC_LOGIN_BUTTON, IDC_USER_TOOLS, IDC_LOGIN, IDC_CHANGE_PASSWORD, IDC_BACKUP,
        IDC_EXPORT, IDC_VIDEO_SIZE, IDC_STILL_SIZE } };

TEST_F(MainWindowTest, TheAdministratorsLoginAndLogoutSwitchTheControls)
{
    SetAdministrator(QStringLiteral("admin-pw"));
    Open();
    ExpectStates(Window(), kLoggedOut, "before login");
    EXPECT_FALSE(Window().IrisPage().IsDlgItemEnabled(IrisPageDialog::IDC_DELETE));

    // Entry 0 of the login list is the administrator, who gives no name.
    Login(QString(), QStringLiteral("admin-pw"), 0);
    ExpectStates(Window(), kAdministrator, "administrator");
    EXPECT_TRUE(Window().State().m_bAdministratorLoggedIn);
    // The administrator's login also enables product editing on the iris page.
    EXPECT_TRUE(Window().IrisPage().IsDlgItemEnabled(IrisPageDialog::IDC_EDIT_PRODUCTS));
    EXPECT_TRUE(m_prompts.asked().empty());

    Click(IDC_LOGOUT);
    ExpectStates(Window(), kLoggedOut, "after logout");
    EXPECT_FALSE(Window().State().m_bAdministratorLoggedIn);
    EXPECT_FALSE(Window().IrisPage().IsDlgItemEnabled(IrisPageDialog::IDC_DELETE));
}

TEST_F(MainWindowTest, WithoutAnAdministratorPasswordTheAdministratorSetsTheFirstOne)
{
    Open();
    // With no administrator password stored, the empty login opens the password dialog to set a
    // first one.
    const bool opened = OpensModal([this] { Login(QString(), QString(), 0); },
        [](CDialog& dialog) {
            dialog.SetDlgItemText(PasswordDialog::IDC_NEW_PASSWORD, QStringLiteral("first-1"));
            dialog.SetDlgItemText(PasswordDialog::IDC_CONFIRM, QStringLiteral("first-1"));
            RealInput::Click(dialog, IDOK);
        });
    EXPECT_TRUE(opened);
    ExpectStates(Window(), kAdministrator, "first administrator");
    EXPECT_TRUE(Window().State().m_bAdministratorLoggedIn);
    // The new password is stored under [System] system in User.ini.
    EXPECT_FALSE(
        Read(m_app + QStringLiteral("User.ini"), QStringLiteral("System"), QStringLiteral("system"))
            .isEmpty());
}

TEST_F(MainWindowTest, CancellingTheFirstAdministratorPasswordRefusesTheLogin)
{
    Open();
    // The callback leaves the dialog untouched. The test expects the login to be refused with
    // string_veprurerror and logged as no user found.
    EXPECT_TRUE(OpensModal([this] { Login(QString(), QString(), 0); }, [](CDialog&) {}));
    ExpectStates(Window(), kLoggedOut, "after cancel");
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_veprurerror") });
    EXPECT_TRUE(LogText().contains(QStringLiteral("no user was found!")));
    EXPECT_FALSE(Window().State().m_bAdministratorLoggedIn);
}

TEST_F(MainWindowTest, AUsersFileWithAccountsButNoAdministratorPasswordOffersNoFirstOne)
{
    AddUser(QStringLiteral("anna"), QStringLiteral("002"), QStringLiteral("secret"));
    Open();
    // With accounts present, a missing administrator password opens no dialog and the login is
    // refused.
    EXPECT_FALSE(
        OpensModal([this] { Login(QString(), QStringLiteral("anything"), 0); }, [](CDialog&) {}));
    ExpectStates(Window(), kLoggedOut, "refused");
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_veprurerror") });
    EXPECT_TRUE(
        Read(m_app + QStringLiteral("User.ini"), QStringLiteral("System"), QStringLiteral("system"))
            .isEmpty());
}

TEST_F(MainWindowTest, AUsersFirstLoginMakesTheRegisterWithClient001AndItsFolders)
{
    AddUser(QStringLiteral("anna"), QStringLiteral("002"), QStringLiteral("secret"));
    Open();
    Login(QStringLiteral("anna"), QStringLiteral("secret"));
    ASSERT_TRUE(m_prompts.asked().empty())
        << m_prompts.messages().join(QLatin1Char('|')).toStdString();
    ExpectStates(Window(), kUser, "user");

    // The register file is named after the user id, 002.
    const QString registerFile = m_app + QStringLiteral("002.ini");
    EXPECT_EQ(Read(registerFile, QStringLiteral("CustomerID"), QStringLiteral("lastID")),
        QStringLiteral("001"));
    EXPECT_EQ(Read(registerFile, QStringLiteral("Name"), QStringLiteral("Default Client")),
        QStringLiteral("001"));
    EXPECT_EQ(
        Read(registerFile, QStringLiteral("001"), QStringLiteral("Sex")), QStringLiteral("Female"));
    EXPECT_EQ(Read(registerFile, QStringLiteral("001"), QStringLiteral("SortedID")),
        QStringLiteral("0001"));
    // The age agrees with the birth year and month that the record holds.
    const QDate today = QDate::currentDate();
    // Deriving the expected age from today's date keeps the expectation right on whatever day the
    // test runs.
    const QString age = QString::number(
        ClientAge(today.year() - 1946, today.month() - 1, today.year(), today.month()));
    EXPECT_EQ(Read(registerFile, QStringLiteral("001"), QStringLiteral("Age")), age);
    // The new client's folder holds four subfolders, one each for iris, skin, hair and report.
    for (const char* sub : { "iris", "skin", "hair", "report" })
        EXPECT_TRUE(QFileInfo(m_app + QStringLiteral("002/001/") + QLatin1String(sub)).isDir())
            << sub;

    const SharedState& state = Window().State();
    EXPECT_EQ(state.m_strUserID, QStringLiteral("002"));
    EXPECT_EQ(state.m_strClientID, QStringLiteral("001"));
    EXPECT_EQ(state.m_strClientAge, age);
    EXPECT_EQ(state.m_strClientFolder, m_app + QStringLiteral("002/001"));
    EXPECT_EQ(Window().GetDlgItemText(IDC_CLIENT_NAME), QStringLiteral("Default Client"));
    EXPECT_EQ(Window().GetDlgItemText(IDC_CLIENT_SORTED_ID), QStringLiteral("0001"));
    // The typed password is gone from the window once it has been checked.
    EXPECT_TRUE(Window().GetDlgItemText(IDC_PASSWORD).isEmpty());
    // The client is shown on the iris page, whose timer runs.
    EXPECT_EQ(Window().CurrentPage(), 0);
    EXPECT_TRUE(Window().IrisPage().isVisible());
    // Only the shown iris page runs its timer.
    EXPECT_EQ(ActiveTimers(Window().IrisPage()), 1);
    EXPECT_TRUE(InOrder(LogText(),
        { QStringLiteral("anna"), QStringLiteral("user pass!"), QStringLiteral("user button ok!"),
            QStringLiteral("create user directory!"), QStringLiteral("draw female face!"),
            QStringLiteral("show client ok!") }));
}

TEST_F(MainWindowTest, TheDefaultUserLogsInUnderItsShownName)
{
    AddUser(QStringLiteral("default"), QStringLiteral("001"), QStringLiteral("secret"));
    Open();
    // Entry 1 is the default user's, which logs in with the password alone.
    Login(QString(), QStringLiteral("secret"), 1);
    EXPECT_TRUE(m_prompts.asked().empty());
    EXPECT_EQ(Window().State().m_strUserID, QStringLiteral("001"));
    EXPECT_TRUE(LogText().contains(QStringLiteral("default user pass!")));
}

TEST_F(MainWindowTest, RefusedLoginsSayWhyAndLeaveNobodyLoggedIn)
{
    AddUser(QStringLiteral("anna"), QStringLiteral("002"), QStringLiteral("secret"));
    // An id that is no number would name a folder outside the program's own.
    AddUser(QStringLiteral("mallory"), QStringLiteral("../x"), QStringLiteral("secret"));
    struct Case
    {
        const char* name;
        const char* password;
        const char* message;
    };
    // An empty name or password gives string_inputerror. Every other case gives string_loginerror,
    // including a name that differs only in letter case.
    const Case cases[] = {
        { "", "", "string_inputerror" },
        { "", "secret", "string_inputerror" },
        { "anna", "", "string_loginerror" },
        { "anna", "wrong", "string_loginerror" },
        { "Anna", "secret", "string_loginerror" }, // the stored letter case only
        { "nobody", "secret", "string_loginerror" },
        { "mallory", "secret", "string_loginerror" },
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" / ") + c.password);
        m_prompts.Clear();
        // A stale user id is set before each attempt to see whether the refusal clears it.
        Window().State().m_strUserID = QStringLiteral("kept");
        Login(QLatin1String(c.name), QLatin1String(c.password));
        EXPECT_EQ(m_prompts.messages(), QStringList { Say(c.message) });
        ExpectStates(Window(), kLoggedOut, c.name);
        // With the right password and a name given, a refused login must leave no user id. The
        // other cases are not checked for this.
        if (QLatin1String(c.password) == QLatin1String("secret") && *c.name) {
            EXPECT_TRUE(Window().State().m_strUserID.isEmpty());
        }
    }
    // The refused id "../x" created neither a folder nor a register file outside the program
    // folder.
    EXPECT_FALSE(QFileInfo::exists(m_app + QStringLiteral("../x")));
    EXPECT_FALSE(QFileInfo::exists(m_app + QStringLiteral("x.ini")));
}

// With a libcrypto that is not there, or lacks a function the password records call, no record
// can be checked: the right password is not refused as a wrong one, the user is told that a
// library the login needs is missing, and the run log names it. A password still stored in the
// older enciphered form needs no library and logs in. Each case is a fresh process, as the
// library is opened once.
using MainWindowDeathTest = MainWindowTest;
TEST_F(MainWindowDeathTest, WithoutItsLibraryTheLoginSaysSoInsteadOfAWrongPassword)
{
    // The threadsafe style re-runs the test binary for each child, so each case opens the library
    // afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // "secret" with sixteen 0x5A bytes of salt and one round, made without opening the library.
    const QString record
        = QStringLiteral("pbkdf2-sha256$1$5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a$"
                         "c74afdcec2fa3b01c49f3bc54d0ec703c063d0fd434cd66d7ec8e7842f749084");
    struct Case
    {
        const char* what;
        QByteArray library;
        bool administrator;
        bool enciphered;
        bool loggedIn;
    };
    const Case cases[] = {
        { "not there, a user", "/nonexistent/libcrypto.so.3", false, false, false },
        { "lacking a function, the administrator", QFile::encodeName(CryptoStandIn()), true, false,
            false },
        { "lacking a function, an older password", QFile::encodeName(CryptoStandIn()), false, true,
            true },
    };
    // In the fresh process: the login as the case has it, and whether it ended as it should.
    const auto loginEndsRight = [&](const Case& c) {
        // The library loader is pointed at the case's file before anything opens it.
        CryptoLibrary().OpenInsteadForTesting(c.library.constData());
        const QString users = m_app + QStringLiteral("User.ini");
        // An older password is stored in the form EncryptText makes, which the case expects to
        // check without the library.
        const QString stored = c.enciphered
            ? EncryptText(QStringLiteral("secret"), QStringLiteral("anna"), true)
            : record;
        Write(users, QStringLiteral("Login"), QStringLiteral("anna"), stored);
        Write(users, QStringLiteral("UserID"), QStringLiteral("anna"), QStringLiteral("002"));
        if (c.administrator)
            Write(users, QStringLiteral("System"), QStringLiteral("system"), record);
        Open();
        if (c.administrator)
            Login(QString(), QStringLiteral("secret"), 0);
        else
            Login(QStringLiteral("anna"), QStringLiteral("secret"));
        const QStringList told = m_prompts.messages();
        std::fprintf(stderr, "told: %s\n", qUtf8Printable(told.join(QLatin1Char('|'))));
        // A login that should pass must enable Logout and raise no message.
        if (c.loggedIn)
            return Enabled(IDC_LOGOUT) && told.isEmpty();
        const QString file = QString::fromLocal8Bit(c.library);
        // The expected message is string_loginlibrary, then a newline, then the library path
        // passed through IsolatedData.
        const QString said = Say("string_loginlibrary") + QLatin1Char('\n') + IsolatedData(file);
        const QString log = LogText();
        const bool toldSo = told == QStringList { said };
        // A refusal must be reported as a missing library, never as a user login error.
        return !Enabled(IDC_LOGOUT) && toldSo
            && log.contains(QStringLiteral("login library missing: ") + file)
            && !log.contains(QStringLiteral("user login error!"));
    };
    for (const Case& c : cases) {
        // Inside EXPECT_EXIT the child turns the result into exit code 0 or 1. It removes the
        // temporary folder itself because std::_Exit skips the fixture's teardown, and it flushes
        // stdio first because _Exit need not do so.
        SCOPED_TRACE(c.what);
        // The child leaves without running exit handlers: it stops in the middle of a shown
        // window, whose fonts' records a leak check at exit would take for lost.
        EXPECT_EXIT(
            {
                const int code = loginEndsRight(c) ? 0 : 1;
                m_folder.Remove();
                std::fflush(nullptr);
                std::_Exit(code);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(MainWindowTest, WithoutAUsersFileOnlyTheAdministratorIsListedAndUsersAreRefused)
{
    Open();
    // With no users file, only the administrator's entry is listed.
    EXPECT_EQ(LoginCombo()->count(), 1);
    Window().State().m_strUserID = QStringLiteral("kept");
    Login(QStringLiteral("anna"), QStringLiteral("secret"));
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_usererror") });
    // A refusal for the missing file leaves the user id as it was.
    EXPECT_EQ(Window().State().m_strUserID, QStringLiteral("kept"));
}

TEST_F(MainWindowTest, AUserWithoutTheDefaultClientLogsInWithoutAClient)
{
    AddUser(QStringLiteral("anna"), QStringLiteral("002"), QStringLiteral("secret"));
    WriteIni(QStringLiteral("002.ini"), QStringLiteral("[Name]\nSomebody=004\n"));
    Open();
    Login(QStringLiteral("anna"), QStringLiteral("secret"));
    // A register with no "Default Client" under [Name] leaves the user logged in with no client
    // and no page shown, which is page -1.
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_noClient") });
    EXPECT_TRUE(LogText().contains(QStringLiteral("no client!")));
    EXPECT_TRUE(Window().State().m_strClientID.isEmpty());
    EXPECT_TRUE(Window().State().m_strClientFolder.isEmpty());
    EXPECT_EQ(Window().CurrentPage(), -1);
}

TEST_F(MainWindowTest, TheFaceFollowsThePhotoAndTheSex)
{
    struct Case
    {
        bool photo;
        const char* sex;
        int kind;
    };
    // The expected kind is 1 whenever the photo file exists, whatever the sex. It is 2 only for
    // the exact word Female, and 3 otherwise, including an empty sex.
    const Case cases[] = {
        { true, "Male", 1 }, // the client's own photo
        { false, "Female", 2 }, // the female face
        { false, "Male", 3 },
        { false, "female", 3 }, // only the language's own word is female
        { false, "", 3 },
    };
    AddUser(QStringLiteral("anna"), QStringLiteral("002"), QStringLiteral("secret"));
    SaveFace(QStringLiteral("002/001/002001.jpg"), Qt::green);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sex);
        const QString photo = c.photo ? m_app + QStringLiteral("002/001/002001.jpg")
                                      : m_app + QStringLiteral("002/001/missing.jpg");
        // The register is rewritten for each case with that case's photo path and sex.
        WriteIni(QStringLiteral("002.ini"),
            QStringLiteral("[Name]\nDefault Client=001\n[001]\nPicture=%1\nSex=%2\n")
                .arg(photo, QLatin1String(c.sex)));
        Open();
        Login(QStringLiteral("anna"), QStringLiteral("secret"));
        EXPECT_EQ(Window().CurrentPictureKind(), c.kind);
        // The window is destroyed so the next case starts from a fresh Open.
        m_window.reset();
    }
}

TEST_F(MainWindowTest, AClientAddedInTheEditorBecomesTheCurrentClient)
{
    AddUser(QStringLiteral("anna"), QStringLiteral("002"), QStringLiteral("secret"));
    Open();
    Login(QStringLiteral("anna"), QStringLiteral("secret"));
    bool capturing = false;
    EXPECT_TRUE(OpensModal([this] { Click(IDC_EDIT_CLIENT); },
        [&](CDialog& editor) {
            EXPECT_EQ(editor.IDD(), EditClientDialog::IDD);
            // The flag is read while the editor is open: it must be set then and cleared once the
            // editor closes.
            capturing = Window().State().m_bClientPhotoCapture;
            editor.SetDlgItemText(EditClientDialog::IDC_NAME, QStringLiteral("Cleo"));
            RealInput::Click(editor, EditClientDialog::IDC_ADD);
        }));
    EXPECT_TRUE(capturing);
    EXPECT_FALSE(Window().State().m_bClientPhotoCapture);
    // The iris page, shown, asks for the new client's right eye; there is no camera to take it.
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_nocamera") });
    // The added client takes id 002 after the default 001, with sorted id 0002.
    EXPECT_EQ(Window().State().m_strClientID, QStringLiteral("002"));
    EXPECT_EQ(Window().GetDlgItemText(IDC_CLIENT_NAME), QStringLiteral("Cleo"));
    EXPECT_EQ(Window().GetDlgItemText(IDC_CLIENT_SORTED_ID), QStringLiteral("0002"));
    EXPECT_EQ(Window().CurrentPage(), 0);

    // Cancelling the editor leaves the capture to the pages again.
    EXPECT_TRUE(OpensModal(
        [this] { Click(IDC_EDIT_CLIENT); }, [](CDialog& editor) { editor.EndDialog(IDCANCEL); }));
    EXPECT_FALSE(Window().State().m_bClientPhotoCapture);
    EXPECT_EQ(Window().GetDlgItemText(IDC_CLIENT_NAME), QStringLiteral("Cleo"));
}

// A photo chosen from a file in the editor is the client's from then on: after a new start,
// and in the CSV export.
TEST_F(MainWindowTest, APhotoChosenFromAFileIsTheClientsAfterANewStart)
{
    AddUser(QStringLiteral("anna"), QStringLiteral("002"), QStringLiteral("secret"));
    SaveFace(QStringLiteral("face.jpg"), Qt::green);
    Open();
    Login(QStringLiteral("anna"), QStringLiteral("secret"));
    ASSERT_EQ(Window().State().m_strClientID, QStringLiteral("001"));
    const QString photo = m_app + QStringLiteral("002/001/002001.jpg");
    EXPECT_TRUE(OpensModal([this] { Click(IDC_EDIT_CLIENT); },
        [&](CDialog& editor) {
            QTreeView* view
                = editor.GetDlgItem<CSortListCtrl>(EditClientDialog::IDC_CLIENT_LIST)->ReportView();
            // A click in column 1 of row 0 selects the default client in the editor's list.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                view->visualRect(view->model()->index(0, 1)).center());
            // The file answer is queued before the click, which asks for a file at once.
            m_prompts.AnswerFile(m_app + QStringLiteral("face.jpg"));
            RealInput::Click(editor, EditClientDialog::IDC_SELECT_PHOTO);
            // The editor shows a path in the client's folder, named from the user and client ids,
            // not the path of the picked file.
            EXPECT_EQ(editor.GetDlgItemText(EditClientDialog::IDC_PICTURE), photo);
            RealInput::Click(editor, IDOK);
        }));
    EXPECT_EQ(Window().State().m_strClientPhoto, photo);
    // A new window and login must read the photo back from the register.
    m_window.reset();

    Open();
    Login(QStringLiteral("anna"), QStringLiteral("secret"));
    EXPECT_EQ(Window().State().m_strClientPhoto, photo);
    EXPECT_EQ(Window().CurrentPictureKind(), 1); // the photo, not the default face

    // The export lists the users of the users file's [Name].
    Write(m_app + QStringLiteral("User.ini"), QStringLiteral("Name"), QStringLiteral("anna"),
        QStringLiteral("Anna"));
    CsvExportRequest request;
    request.appFolder = m_app;
    request.userFile = m_app + QStringLiteral("User.ini");
    // The wide date range keeps the client's record inside the export.
    request.startDate = QDate(2000, 1, 1);
    request.endDate = QDate(2999, 12, 31);
    request.exportDate = QDate::currentDate();
    const QStringList lines = BuildCsvExport(request).text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 7);
    // The seventh line holds client 001's row. Field 5 is the client id and field 14 the picture.
    const QStringList row = lines[6].split(QLatin1Char(','));
    ASSERT_EQ(row.size(), 19) << lines[6].toStdString();
    EXPECT_EQ(row[5], QStringLiteral("001"));
    EXPECT_EQ(row[14], photo); // ClientPicture
}

TEST_F(MainWindowTest, AClientChosenInTheClientListIsShown)
{
    AddUser(QStringLiteral("anna"), QStringLiteral("002"), QStringLiteral("secret"));
    // Two clients, with 002 as the last id, so the list has a second row to choose.
    WriteIni(QStringLiteral("002.ini"),
        QStringLiteral("[CustomerID]\nlastID=002\n[Name]\nDefault Client=001\nBen=002\n"
                       "[001]\nName=Default Client\nSex=Female\nSortedID=0001\n"
                       "[002]\nName=Ben\nSex=Male\nYear=60\nMonth=1\nSortedID=0002\n"));
    Open();
    Login(QStringLiteral("anna"), QStringLiteral("secret"));
    ASSERT_EQ(Window().State().m_strClientID, QStringLiteral("001"));
    // The skin page is shown so that a cancelled choice can be seen to keep it.
    Click(IDC_SKIN);
    const auto choose = [](CDialog& list, bool select) {
        QTreeView* view
            = list.GetDlgItem<CSortListCtrl>(ClientListDialog::IDC_CLIENT_LIST)->ReportView();
        // Row 1, column 1 is the second client's row.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
            view->visualRect(view->model()->index(1, 1)).center());
        RealInput::Click(list, select ? IDOK : IDCANCEL);
    };
    EXPECT_TRUE(OpensModal(
        [this] { Click(IDC_SELECT_CLIENT); }, [&](CDialog& list) { choose(list, false); }));
    // Cancelling the list keeps both the client and the shown skin page.
    EXPECT_EQ(Window().State().m_strClientID, QStringLiteral("001"));
    EXPECT_EQ(Window().CurrentPage(), 1);

    EXPECT_TRUE(OpensModal(
        [this] { Click(IDC_SELECT_CLIENT); }, [&](CDialog& list) { choose(list, true); }));
    EXPECT_EQ(Window().State().m_strClientID, QStringLiteral("002"));
    EXPECT_EQ(Window().GetDlgItemText(IDC_CLIENT_NAME), QStringLiteral("Ben"));
    EXPECT_EQ(Window().GetDlgItemText(IDC_CLIENT_SEX), QStringLiteral("Male"));
    EXPECT_EQ(Window().CurrentPage(), 0); // the iris page shows the chosen client
    // Choosing a client creates its folders.
    EXPECT_TRUE(QFileInfo(m_app + QStringLiteral("002/002/iris")).isDir());
}

TEST_F(MainWindowTest, OnePageAtATimeIsShownAndOnlyItsTimerRuns)
{
    AddUser(QStringLiteral("anna"), QStringLiteral("002"), QStringLiteral("secret"));
    Open();
    Login(QStringLiteral("anna"), QStringLiteral("secret"));
    ASSERT_EQ(Window().CurrentPage(), 0);
    // A new client: the pages not shown must take it when they are next shown.
    EXPECT_FALSE(Window().IsPageReload(0));
    // After login only the shown page, 0, is up to date; the skin and hair pages owe a reload.
    EXPECT_TRUE(Window().IsPageReload(1));
    EXPECT_TRUE(Window().IsPageReload(2));
    // The hair picture is saved after login, so it is read only when the hair page reloads on its
    // first showing.
    SaveFace(QStringLiteral("002/001/hair/HairF20240101101010.jpg"), Qt::black);

    Click(IDC_HAIR);
    EXPECT_EQ(Window().CurrentPage(), 2);
    EXPECT_TRUE(Window().IsPageActive(2));
    EXPECT_FALSE(Window().IsPageActive(0));
    EXPECT_FALSE(Window().IrisPage().isVisible());
    EXPECT_TRUE(Window().HairPage().isVisible());
    EXPECT_EQ(ActiveTimers(Window().IrisPage()), 0);
    EXPECT_EQ(ActiveTimers(Window().HairPage()), 1);
    // Showing the page cleared its reload flag, and the list picked up the saved picture.
    EXPECT_FALSE(Window().IsPageReload(2));
    EXPECT_EQ(
        Window().HairPage().GetDlgItem<CListCtrl>(HairPageDialog::IDC_LIST1)->GetItemCount(), 1);

    Click(IDC_SKIN);
    EXPECT_EQ(ActiveTimers(Window().HairPage()), 0);
    EXPECT_EQ(ActiveTimers(Window().SkinPage()), 1);
    EXPECT_TRUE(Window().SkinPage().isVisible());
    EXPECT_FALSE(Window().HairPage().isVisible());

    Click(IDC_IRIS);
    // The timer objects are kept so that a second click can be seen to leave them in place.
    const QList<QTimer*> timers = Window().IrisPage().findChildren<QTimer*>();
    ASSERT_EQ(ActiveTimers(Window().IrisPage()), 1);
    // Pressing the shown page's button again changes nothing, its timer included.
    Click(IDC_IRIS);
    // The same timer objects remain; none were made anew.
    EXPECT_EQ(Window().IrisPage().findChildren<QTimer*>(), timers);
    EXPECT_EQ(ActiveTimers(Window().IrisPage()), 1);
    EXPECT_EQ(ActiveTimers(Window().SkinPage()), 0);

    // Logout hides every page and stops every timer.
    Click(IDC_LOGOUT);
    EXPECT_EQ(Window().CurrentPage(), -1);
    for (int page = 0; page < 3; ++page)
        EXPECT_FALSE(Window().IsPageActive(page)) << page;
    EXPECT_FALSE(Window().IrisPage().isVisible());
    EXPECT_EQ(ActiveTimers(Window().IrisPage()), 0);
    EXPECT_TRUE(Window().State().m_strClientID.isEmpty());
}

TEST_F(MainWindowTest, TheAdministratorSwitchesPagesWithoutAClientAndClearsStalePages)
{
    AddUser(QStringLiteral("anna"), QStringLiteral("002"), QStringLiteral("secret"));
    SetAdministrator(QStringLiteral("admin-pw"));
    Open();
    Login(QStringLiteral("anna"), QStringLiteral("secret"));
    // This picture belongs to the user's client and would appear if the stale reload used that
    // client.
    SaveFace(QStringLiteral("002/001/hair/HairF20240101101010.jpg"), Qt::black);
    Click(IDC_LOGOUT);

    Login(QString(), QStringLiteral("admin-pw"), 0);
    ASSERT_TRUE(Window().State().m_bAdministratorLoggedIn);
    // The hair page still owes a reload from the user's client: the administrator gets it clear.
    ASSERT_TRUE(Window().IsPageReload(2));
    // Showing the hair page for the administrator, who has no client, clears the page and still
    // runs its timer.
    Click(IDC_HAIR);
    EXPECT_EQ(Window().CurrentPage(), 2);
    EXPECT_FALSE(Window().IsPageReload(2));
    EXPECT_EQ(
        Window().HairPage().GetDlgItem<CListCtrl>(HairPageDialog::IDC_LIST1)->GetItemCount(), 0);
    EXPECT_EQ(ActiveTimers(Window().HairPage()), 1);
    EXPECT_TRUE(m_prompts.asked().empty());
}

TEST_F(MainWindowTest, HairPicturesChosenOnTheHairPageSurviveAVisitToTheSkinPage)
{
    AddUser(QStringLiteral("anna"), QStringLiteral("002"), QStringLiteral("secret"));
    Open();
    // The window is shown and active so that the real clicks below reach it.
    ASSERT_TRUE(RealInput::ShowActive(Window()));
    Login(QStringLiteral("anna"), QStringLiteral("secret"));
    const QString hair = m_app + QStringLiteral("002/001/hair/");
    SaveFace(QStringLiteral("002/001/hair/HairF20240101101010.jpg"), Qt::black);
    SaveFace(QStringLiteral("002/001/hair/HairT20240101101010.jpg"), Qt::gray);
    const auto press = [](CDialog& window, int id) {
        QWidget* button = window.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        RealInput::Click(button);
    };
    // pick clicks the icon of item 0 in a list at its viewport position, as a user chooses a
    // picture.
    const auto pick = [this](int list) {
        auto* view = Window().HairPage().GetDlgItem<CListCtrl>(list);
        QRect item;
        ASSERT_TRUE(view->GetItemRect(0, &item, LVIR_ICON)) << list;
        RealInput::Click(view->View()->viewport(), view->ViewportFromClient(item.center()));
    };

    press(Window(), IDC_HAIR);
    // The two picks choose the two saved pictures, one per list.
    pick(HairPageDialog::IDC_LIST1);
    pick(HairPageDialog::IDC_LIST2);
    // A visit to the skin page and back must keep both choices.
    press(Window(), IDC_SKIN);
    press(Window(), IDC_HAIR);
    ASSERT_EQ(Window().CurrentPage(), 2);
    EXPECT_EQ(Window().HairPage().GetDlgItemText(HairPageDialog::IDC_CAPTION1),
        IsolatedData(QStringLiteral("HairF20240101101010")));

    // The analysis shows the pictures the hair page shows, and its report names them.
    QStringList shown;
    const bool opened
        = OpensModal([&] { press(Window().HairPage(), HairPageDialog::IDC_ANALYSIS); },
            [&](CDialog& sheet) {
                using namespace HairAnalysisDialog;
                for (int id : { IDC_NAME1, IDC_NAME2, IDC_NAME3 })
                    shown << sheet.GetDlgItemText(id);
                // The zero-time timer is queued before Save opens the report modally. It fires
                // inside that modal's event loop and ends the report with IDOK.
                QTimer::singleShot(0, [] {
                    if (auto* report = qobject_cast<CHtmlout*>(QApplication::activeModalWidget()))
                        report->EndDialog(IDOK);
                });
                RealInput::Click(sheet.GetDlgItem(IDC_SAVE));
            });
    ASSERT_TRUE(opened);
    // The third name is empty because only two pictures were chosen.
    EXPECT_EQ(shown, (QStringList { "HairF20240101101010", "HairT20240101101010", QString() }));
    const QStringList reports
        = QDir(m_app + QStringLiteral("002/001/report")).entryList({ QStringLiteral("*.rpt") });
    ASSERT_EQ(reports.size(), 1);
    const QString report = m_app + QStringLiteral("002/001/report/") + reports[0];
    // The report records each picture's full path.
    EXPECT_EQ(Read(report, QStringLiteral("ReportType"), QStringLiteral("Hair1")),
        hair + QStringLiteral("HairF20240101101010.jpg"));
    EXPECT_EQ(Read(report, QStringLiteral("ReportType"), QStringLiteral("Hair2")),
        hair + QStringLiteral("HairT20240101101010.jpg"));
}

TEST_F(MainWindowTest, ImportAsksForAClientAndThenForAPage)
{
    Open();
    // With no client, the import command answers string_noClient.
    Window().SendCommand(IDC_IMPORT_IMAGE);
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_noClient") });
    // A client that no page shows yet.
    m_prompts.Clear();
    // A client set without showing any page gives string_noAnalysis instead.
    Window().State().m_strClientName = QStringLiteral("Default Client");
    Window().State().m_strClientID = QStringLiteral("001");
    Window().SendCommand(IDC_IMPORT_IMAGE);
    EXPECT_EQ(m_prompts.messages(), QStringList { Say("string_noAnalysis") });
}

TEST_F(MainWindowTest, ExitAsksFirstAndEndsWithTheExitLines)
{
    Open();
    // The Cancel answer is queued before the click, so the exit question is declined.
    m_prompts.AnswerMessage(IDCANCEL);
    Click(IDOK);
    ASSERT_EQ(m_prompts.asked().size(), 1u);
    const ScriptedPrompts::Asked question = m_prompts.asked().front();
    EXPECT_EQ(question.text, Say("string_exit"));
    EXPECT_EQ(question.caption, QStringLiteral("Exit"));
    // The exit question is a topmost warning with OK and Cancel.
    EXPECT_EQ(question.flags, unsigned(MB_OKCANCEL | MB_ICONWARNING | MB_TOPMOST));
    EXPECT_TRUE(Window().isVisible());
    // A declined exit logs nothing.
    EXPECT_FALSE(LogText().contains(QStringLiteral("start exit")));

    // The close box asks the same question.
    m_prompts.AnswerMessage(IDOK);
    // close() asks the same question; the queued OK ends the window.
    Window().close();
    EXPECT_EQ(m_prompts.asked().size(), 2u);
    EXPECT_FALSE(Window().isVisible());
    EXPECT_TRUE(InOrder(LogText(),
        { QStringLiteral("start exit"), QStringLiteral("free client ok"),
            QStringLiteral("free user male ok"), QStringLiteral("free user female ok"),
            QStringLiteral("free Current ok"), QStringLiteral("Normal exit") }));
    EXPECT_TRUE(LogText().endsWith(QStringLiteral("Normal exit")));
    // After exit, no picture is held.
    EXPECT_EQ(Window().CurrentPictureKind(), 0);
}

TEST_F(MainWindowTest, EscDoesNothingAndCtrlEnterAsksToExit)
{
    Open();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape is consumed by PreTranslateMessage and asks nothing.
    EXPECT_TRUE(Window().PreTranslateMessage(&escape));
    EXPECT_TRUE(m_prompts.asked().empty());

    QKeyEvent ctrlEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    // Ctrl+Enter is passed on, and when delivered to the window it raises the exit question once.
    EXPECT_FALSE(Window().PreTranslateMessage(&ctrlEnter));
    QApplication::sendEvent(&Window(), &ctrlEnter);
    EXPECT_EQ(m_prompts.asked().size(), 1u);
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(MainWindowTest, TheLogoOfTheCurrentDatabaseIsLoadedReadyToBlend)
{
    // A half-transparent pixel checks that the logo is held premultiplied: 200, 100 and 50 times
    // 128/255 round to 100, 50 and 25.
    QImage logo(2, 1, QImage::Format_ARGB32);
    logo.setPixel(0, 0, qRgba(200, 100, 50, 128));
    logo.setPixel(1, 0, qRgba(1, 2, 3, 255));
    // Writing an empty file first creates the Data folder.
    m_folder.Write(QStringLiteral("Data/logo.png"), QByteArray());
    ASSERT_TRUE(logo.save(m_app + QStringLiteral("Data/logo.png"), "PNG"));
    // A text chunk of a few bytes that claims 2 GB: refused at once, not allocated at every start.
    m_folder.Write(QStringLiteral("Data/lying.png"),
        WithChunk(TempFolder::Read(m_app + QStringLiteral("Data/logo.png")), "tEXt",
            QByteArrayLiteral("Comment"), 0x7FFFFFFF));
    // The logo followed by ten chunks of 2 GB of nothing (a sparse file): read only as far as it
    // needs, and the window never waits for it (libpng read all 20 GB, 28 s, before the window
    // showed).
    ASSERT_FALSE(WriteSparsePng(m_app + QStringLiteral("Data/sparse.png"),
        TempFolder::Read(m_app + QStringLiteral("Data/logo.png")), 10)
                     .isEmpty());
    // name is the current database's Logo entry, enable its Enable flag, and loaded whether an
    // image is expected.
    struct Case
    {
        const char* name;
        const char* enable;
        bool loaded;
    };
    const Case cases[] = {
        { "logo.png", "1", true },
        { "logo.png", "0", false },
        { "../Data/logo.png", "1", false }, // a name that leaves the data folder is ignored
        { "missing.png", "1", false },
        { "lying.png", "1", false },
        { "sparse.png", "1", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ExtraProd.ini names database 1 as current, with the case's logo and flag.
        WriteIni(QStringLiteral("Data/ExtraProd.ini"),
            QStringLiteral("[Extra]\nTotal=1\nCurrent=1\nEnable=%1\n[Data1]\nLogo=%2\n")
                .arg(QLatin1String(c.enable), QLatin1String(c.name)));
        QElapsedTimer opening;
        opening.start();
        Open();
        // Open must return within 5 seconds even for the sparse file.
        EXPECT_LT(opening.elapsed(), 5000);
        // Read on a thread of its own, the logo shows once it is read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().LogoPending(); }, 10000));
        const QImage& held = Window().LogoImage();
        EXPECT_EQ(!held.isNull(), c.loaded);
        if (c.loaded) {
            // The first pixel must hold the premultiplied values worked out above.
            EXPECT_EQ(
                reinterpret_cast<const QRgb*>(held.constScanLine(0))[0], qRgba(100, 50, 25, 128));
            EXPECT_EQ(Window().State().m_strLogoFile, m_app + QStringLiteral("Data/") + c.name);
        }
        // The window is destroyed so the next case reads its logo at a fresh start.
        m_window.reset();
    }
}

// A logo chosen while the start's is still being read shows at once, without waiting for that
// read, and stays when the read ends later.
TEST_F(MainWindowTest, ALogoChosenWhileTheStartsIsReadShowsAtOnceAndStays)
{
    for (const auto& [name, colour] :
        { std::pair { "start.png", Qt::red }, { "chosen.png", Qt::blue } }) {
        // Two 2 x 2 logos are written: red for the start's and blue for the chosen one.
        QImage logo(2, 2, QImage::Format_ARGB32);
        logo.fill(colour);
        m_folder.Write(QStringLiteral("Data/") + QLatin1String(name), QByteArray());
        ASSERT_TRUE(logo.save(m_app + QStringLiteral("Data/") + QLatin1String(name), "PNG"));
    }
    WriteIni(QStringLiteral("Data/ExtraProd.ini"),
        QStringLiteral("[Extra]\nTotal=1\nCurrent=1\nEnable=1\n[Data1]\nLogo=start.png\n"));
    // The threads that read beside the window are all busy, as on a loaded machine: the start's
    // logo waits its turn.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    // The guard waits for the pool and restores its thread count even when an assertion ends the
    // test early.
    const auto restore = qScopeGuard([&] {
        pool->waitForDone();
        pool->setMaxThreadCount(threads);
    });
    // The pool gets one thread, held by a task that waits up to 5 seconds on the promise, so the
    // start's logo read stays queued.
    pool->setMaxThreadCount(1);
    std::promise<void> busy;
    pool->start([until = busy.get_future().share()] { until.wait_for(std::chrono::seconds(5)); });
    Open();
    // The start returned while its logo read is still queued.
    EXPECT_TRUE(Window().LogoPending());

    QElapsedTimer choosing;
    choosing.start();
    // Choosing a logo loads it at once, within a second, and clears the pending read.
    EXPECT_TRUE(Window().State().LoadLogo(m_app + QStringLiteral("Data/chosen.png")));
    EXPECT_LT(choosing.elapsed(), 1000);
    EXPECT_FALSE(Window().LogoPending());
    // Releasing the pool lets the start's read run and end; the chosen blue logo must still be
    // held afterwards.
    busy.set_value();
    pool->waitForDone();
    QTest::qWait(50);
    ASSERT_FALSE(Window().LogoImage().isNull());
    EXPECT_EQ(Window().LogoImage().pixel(0, 0), QColor(Qt::blue).rgb());
}

// A logo far larger than its place (8000 x 8000, 256 MB of rows in 248 KB) is read no larger
// than the place, its rows made smaller as they come: the window holds what it shows.
TEST_F(MainWindowTest, ALogoIsReadNoLargerThanItsPlace)
{
    m_folder.Write(QStringLiteral("Data/large.png"), PngOfZeroRows(8000, 8000, 6, 8, false));
    WriteIni(QStringLiteral("Data/ExtraProd.ini"),
        QStringLiteral("[Extra]\nTotal=1\nCurrent=1\nEnable=1\n[Data1]\nLogo=large.png\n"));
    // PeakMemoryRise measures how far peak memory rises across Open and the logo read.
    const qint64 rise = PeakMemoryRise([&] {
        Open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().LogoPending(); }, 30000));
    });
    const QImage& held = Window().LogoImage();
    ASSERT_FALSE(held.isNull());
    // The logo's place is its control's size in device pixels.
    const QSize area = Window().GetDlgItemRect(IDC_LOGO).size() * Window().devicePixelRatio();
    EXPECT_LE(held.width(), area.width());
    EXPECT_LE(held.height(), area.height());
    // A square picture stays square when it is scaled down.
    EXPECT_EQ(held.width(), held.height());
    // A negative rise means no measurement was possible, and the 100 MiB bound is then skipped.
    if (rise >= 0) {
        EXPECT_LT(rise, qint64(100) << 20);
    }
}

TEST_F(MainWindowTest, TheLogoDialogOpensOnADoubleClickOnlyForTheAdministrator)
{
    SetAdministrator(QStringLiteral("admin-pw"));
    Open();
    // The double click reaches the window as an STN_DBLCLK command from the logo control.
    const auto doubleClick = [this] { Window().SendCommand(IDC_LOGO, STN_DBLCLK); };
    // While logged out, a double click opens no dialog.
    EXPECT_FALSE(OpensModal(doubleClick, [](CDialog&) {}));
    Login(QString(), QStringLiteral("admin-pw"), 0);
    int opened = 0;
    EXPECT_TRUE(OpensModal(doubleClick, [&opened](CDialog& dialog) { opened = dialog.IDD(); }));
    // The test expects the dialog whose template id is 200.
    EXPECT_EQ(opened, 200);
}

// The About box's button speaks the language of the language file, not the template's English.
TEST_F(MainWindowTest, TheAboutBoxButtonComesFromTheLanguageFile)
{
    QFile korean(DataSourceFolder() + QStringLiteral("/Korean.ini"));
    ASSERT_TRUE(korean.open(QIODevice::ReadOnly));
    WriteIni(QStringLiteral("Korean.ini"), QString::fromUtf8(korean.readAll()));
    // The real Korean.ini is copied in and index 5 is chosen, so the button text can be compared
    // with it.
    WriteIni(QStringLiteral("Analysis.ini"), QStringLiteral("[Qelo]\nlanguage=5\n"));
    Open();
    QString ok;
    EXPECT_TRUE(OpensModal([this] { Window().OnSysCommand(IDM_ABOUTBOX); },
        [&ok](CDialog& about) { ok = about.GetDlgItemText(IDOK); }));
    EXPECT_EQ(ok,
        Read(m_app + QStringLiteral("Korean.ini"), QStringLiteral("AboutDlg"),
            QStringLiteral("ok")));
    // The text must differ from the template's English "OK".
    EXPECT_NE(ok, QStringLiteral("OK"));
}

TEST_F(MainWindowTest, TheContextMenuOpensTheAboutBox)
{
    Open();
    // The menu answer is queued before the right click shows the menu.
    m_prompts.AnswerMenu(IDM_ABOUTBOX);
    QString caption;
    const bool opened = OpensModal(
        [this] {
            // A point 5 pixels inside the right edge, at half height, is used as a spot free of
            // controls.
            const QPoint empty(Window().width() - 5, Window().height() / 2);
            SendMouse(&Window(), QEvent::MouseButtonRelease, empty, Qt::RightButton);
        },
        [&caption](CDialog& about) { caption = about.windowTitle(); });
    EXPECT_TRUE(opened);
    EXPECT_EQ(caption, QStringLiteral("Qelovan-512 Version 1.0"));
    ASSERT_FALSE(m_prompts.asked().empty());
    // The first menu asked about carries the About entry.
    EXPECT_EQ(m_prompts.asked().front().text, QStringLiteral("&About Qelovan-512..."));
}

} // namespace
