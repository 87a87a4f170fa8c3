#include "app/CQelovan512App.h"

#include "MainWindowFixture.h"
#include "support/TemporaryNameSamples.h"
#include "support/WidgetEvents.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <unistd.h>

namespace {

using AppTest = MainWindowTest;

TEST_F(AppTest, ASecondStartEndsWithoutAWindowWhileTheFirstIsAskedToComeForward)
{
    // The first instance: this process, holding the folder's lock and listening as the main
    // window does.
    CInstanceLock lock;
    ASSERT_EQ(lock.Acquire(m_app, QLatin1String(kInstanceMutexName)), CInstanceLock::Result::First);
    int raised = 0;
    CInstanceServer server;
    ASSERT_TRUE(server.Listen(
        InstanceKey(QLatin1String(kInstanceWindowName), m_app), [&raised] { ++raised; }));

    // The second: the program itself, started from the same program folder.
    const QString program = m_app + QStringLiteral("Qelovan-512");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QELOVAN_PROGRAM), program));
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), m_folder.Path());
    second.setProcessEnvironment(environment);
    second.start(program, {});
    ASSERT_TRUE(second.waitForStarted(10000));
    QDeadlineTimer deadline(30000);
    while (second.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (second.state() != QProcess::NotRunning) {
        second.kill();
        second.waitForFinished();
        FAIL() << "the second start did not end";
    }
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(raised, 1);
    // It made no main window: that would have begun a run log.
    EXPECT_FALSE(QFileInfo::exists(m_app + QStringLiteral("prolog.txt")));
}

TEST_F(AppTest, WhenTheRunningInstanceDoesNotAnswerASecondStartSaysSo)
{
    CInstanceLock lock;
    ASSERT_EQ(lock.Acquire(m_app, QLatin1String(kInstanceMutexName)), CInstanceLock::Result::First);
    CQelovan512App app(m_app);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_FALSE(app.IsFirstInstance());
    ASSERT_EQ(m_prompts.asked().size(), 1u);
    EXPECT_EQ(m_prompts.asked().front().text, QStringLiteral("Qelovan-512 is running!!!"));
    EXPECT_EQ(m_prompts.asked().front().flags, unsigned(MB_ICONINFORMATION));
    EXPECT_FALSE(QFileInfo::exists(m_app + QStringLiteral("prolog.txt")));
}

TEST_F(AppTest, TheFirstInstanceRunsTheMainWindowUntilExitAndMenusIgnoreDoubleClicks)
{
    CQelovan512App app(m_app);
    m_prompts.AnswerMessage(IDOK);
    QTimer::singleShot(0, [] {
        if (auto* window = qobject_cast<CQelovan512Dlg*>(QApplication::activeModalWidget()))
            window->SendCommand(IDOK);
    });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(app.IsFirstInstance());
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_TRUE(LogText().endsWith(QStringLiteral("Normal exit")));

    // The start made every popup menu deaf to double clicks; single clicks still choose.
    class Menu : public QMenu
    {
    public:
        int doubleClicks = 0;

    protected:
        void mouseDoubleClickEvent(QMouseEvent* event) override
        {
            ++doubleClicks;
            QMenu::mouseDoubleClickEvent(event);
        }
    } menu;
    menu.addAction(QStringLiteral("item"));
    SendMouse(&menu, QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton);
    EXPECT_EQ(menu.doubleClicks, 0);
}

// A killed run leaves its temporary files behind; the next start removes them, all through the
// program folder, and nothing else. A second start leaves them: they may be the first one's.
TEST_F(AppTest, TheFirstInstanceRemovesTheTemporaryFilesThatAKilledRunLeft)
{
    QStringList stale;
    QStringList kept; // a user's files that only look like them
    for (const char* folder : { "", "cvsOutput/", "001/", "001/003/iris/" }) {
        for (const QString& name : MadeTemporaryNames())
            stale << QLatin1String(folder) + name;
        for (const QString& name : TemporaryLookalikes())
            kept << QLatin1String(folder) + name;
    }
    for (const QString& name : stale + kept)
        m_folder.Write(name, "left");
    // A link of such a name, and a folder: neither is a regular file.
    const QString outside = m_folder.Write(QStringLiteral("outside.txt"), "not ours");
    const QString link = NewTemporaryName(TemporaryKind::Settings);
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(),
                  QFile::encodeName(m_app + link).constData()),
        0);
    const QString inFolder
        = NewTemporaryName(TemporaryKind::Restore) + QStringLiteral("/inside.txt");
    m_folder.Write(inFolder, "a folder's");
    const auto left = [&](const QString& name) {
        return QFileInfo(m_app + name).exists() || QFileInfo(m_app + name).isSymLink();
    };

    {
        CInstanceLock lock;
        ASSERT_EQ(
            lock.Acquire(m_app, QLatin1String(kInstanceMutexName)), CInstanceLock::Result::First);
        CQelovan512App second(m_app);
        second.InitInstance();
        for (const QString& name : stale)
            EXPECT_TRUE(left(name)) << name.toStdString();
    }

    CQelovan512App app(m_app);
    m_prompts.AnswerMessage(IDOK);
    QTimer::singleShot(0, [] {
        if (auto* window = qobject_cast<CQelovan512Dlg*>(QApplication::activeModalWidget()))
            window->SendCommand(IDOK);
    });
    app.InitInstance();
    ASSERT_TRUE(app.IsFirstInstance());
    for (const QString& name : stale)
        EXPECT_FALSE(left(name)) << name.toStdString();
    for (const QString& name : kept + QStringList { link, inFolder })
        EXPECT_TRUE(left(name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo(m_app + link).isSymLink());
    EXPECT_EQ(TempFolder::Read(outside), QByteArray("not ours"));
}

} // namespace
