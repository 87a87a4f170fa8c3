// The program's start on a desktop with a window manager, where the main window is painted when
// the X server exposes it rather than as it is shown: what waits for that first paint still
// happens once the window is up.
#include "MainWindowFixture.h"

#include "app/CQelovan512App.h"
#include "support/TemporaryNameSamples.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <functional>
#include <utility>

namespace {

using DesktopStart = MainWindowTest;

// Counts the paints of a window, and asks at the first whether a file is still there.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(std::function<bool()> left)
        : m_left(std::move(left))
    {
    }
    int paints = 0;
    bool leftAtFirstPaint = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && paints++ == 0)
            leftAtFirstPaint = m_left();
        return false;
    }

private:
    std::function<bool()> m_left;
};

// The sweep of the temporary files reads every folder of the register: it waits for the main
// window's first paint, then runs while the window is up.
TEST_F(DesktopStart, TheTemporaryFilesAreRemovedAfterTheMainWindowsFirstPaint)
{
    const QString stale = NewTemporaryName(TemporaryKind::Copy);
    m_folder.Write(stale, "left");
    const auto left = [&] { return QFileInfo::exists(m_app + stale); };

    PaintWatch watch(left);
    bool removedWhileUp = false;
    // The first event of the window's loop: the window is shown, and not yet painted.
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        window->installEventFilter(&watch);
        QDeadlineTimer deadline(20000);
        while (left() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        removedWhileUp = !left() && window->isVisible();
        window->removeEventFilter(&watch);
        if (auto* main = qobject_cast<CQelovan512Dlg*>(window))
            main->SendCommand(IDOK);
    });
    CQelovan512App app(m_app);
    m_prompts.AnswerMessage(IDOK);
    app.InitInstance();
    EXPECT_GE(watch.paints, 1);
    EXPECT_TRUE(watch.leftAtFirstPaint);
    EXPECT_TRUE(removedWhileUp);
    EXPECT_FALSE(left());
}

} // namespace
