#include "support/TestProgram.h"

#include "resources/ProgramResources.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A test ends with no window on screen: one left over is a dialog the test (or the program)
// never closed. It fails the test that left it, named, and is hidden, so that the next test starts
// with a clean screen. Hidden, not deleted: whatever still holds it may delete it later, and its
// close handlers would run without the test's scripted prompts.
class NoWindowLeftOver : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo&) override
    {
        // Windows already handed to deleteLater go first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            ADD_FAILURE() << "a window is left open: " << window->metaObject()->className() << " \""
                          << window->objectName().toStdString() << "\" titled \""
                          << window->windowTitle().toStdString() << "\"";
            window->hide();
        }
    }
};

// The folders Qt and the program keep for the user, for the run alone: the runtime folder (the
// single instance's lock and socket; without one Qt makes /tmp/runtime-<user> and leaves it) and
// the settings folder (the file dialogs' state, which Qt writes to the user's own settings). Made
// in the temporary folder and removed at the end of the run. A death test's child, which runs the
// program afresh in the run's environment, keeps its parent's.
class RunFolders
{
public:
    RunFolders()
    {
        if (qEnvironmentVariableIsSet(kMarker))
            return;
        m_dir.emplace(QDir::tempPath() + QStringLiteral("/qelovan-tests-XXXXXX"));
        if (!m_dir->isValid())
            return;
        const QDir dir(m_dir->path());
        for (const char* sub : { "runtime", "config" })
            dir.mkdir(QLatin1String(sub), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.filePath(QStringLiteral("runtime"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        qputenv(kMarker, QFile::encodeName(m_dir->path()));
    }

private:
    static constexpr const char* kMarker = "QELOVAN_TEST_RUN_FOLDER";
    std::optional<QTemporaryDir> m_dir;
};

} // namespace

int RunTestProgram(int argc, char** argv)
{
    const RunFolders folders;
    QApplication app(argc, argv);
    InitProgramResources();
    ::testing::InitGoogleTest(&argc, argv);
    // After the result printer, so that the printer reports the failures this one adds; end
    // events run in the reverse order, so the check comes before the printer's verdict.
    ::testing::UnitTest::GetInstance()->listeners().Append(new NoWindowLeftOver);
    return RUN_ALL_TESTS();
}
