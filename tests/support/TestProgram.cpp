#include "support/TestProgram.h"

#include "resources/ProgramResources.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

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

} // namespace

int RunTestProgram(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitProgramResources();
    ::testing::InitGoogleTest(&argc, argv);
    // After the result printer, so that the printer reports the failures this one adds; end
    // events run in the reverse order, so the check comes before the printer's verdict.
    ::testing::UnitTest::GetInstance()->listeners().Append(new NoWindowLeftOver);
    return RUN_ALL_TESTS();
}
