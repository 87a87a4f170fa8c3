// The program's start on a desktop with a window manager, where the main window is painted when
// the X server exposes it rather than as it is shown: what waits for that first paint still
// happens once the window is up.
#include "MainWindowFixture.h"

#include "app/CQelovan512App.h"
#include "support/TemporaryNameSamples.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <xcb/xcb.h>

namespace {

using DesktopStart = MainWindowTest;

// Counts the paints of a window, and looks at what is to be seen at the first.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(std::function<void()> atFirstPaint)
        : m_atFirstPaint(std::move(atFirstPaint))
    {
    }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && paints++ == 0)
            m_atFirstPaint();
        return false;
    }

private:
    std::function<void()> m_atFirstPaint;
};

// Runs the program's start in the program folder with check called at the first event of the
// main window's loop (the window is shown, and not yet painted), and ends it after check.
void Start(const QString& folder, const std::function<void(QWidget& window)>& check)
{
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        check(*window);
        if (auto* main = qobject_cast<CQelovan512Dlg*>(window))
            main->SendCommand(IDOK);
    });
    CQelovan512App app(folder);
    app.InitInstance();
}

// Processes events until done, or a deadline far beyond any wait.
void WaitFor(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The sizes of the icons the window manager is given for a window (_NET_WM_ICON: width, height
// and pixels of each).
QList<int> IconWidths(const QWidget& window)
{
    QList<int> widths;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const char name[] = "_NET_WM_ICON";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    xcb_get_property_reply_t* reply = atom
        ? xcb_get_property_reply(connection,
            xcb_get_property(connection, 0, xcb_window_t(window.winId()), atom->atom,
                XCB_ATOM_CARDINAL, 0, 1 << 20),
            nullptr)
        : nullptr;
    if (reply) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i + 1 < count; i += 2 + int(values[i] * values[i + 1]))
            widths << int(values[i]);
    }
    free(reply);
    free(atom);
    xcb_disconnect(connection);
    std::sort(widths.begin(), widths.end());
    return widths;
}

// The sweep of the temporary files reads every folder of the register: it waits for the main
// window's first paint, then runs while the window is up.
TEST_F(DesktopStart, TheTemporaryFilesAreRemovedAfterTheMainWindowsFirstPaint)
{
    const QString stale = NewTemporaryName(TemporaryKind::Copy);
    m_folder.Write(stale, "left");
    const auto left = [&] { return QFileInfo::exists(m_app + stale); };

    bool leftAtFirstPaint = false;
    PaintWatch watch([&] { leftAtFirstPaint = left(); });
    bool removedWhileUp = false;
    m_prompts.AnswerMessage(IDOK);
    Start(m_app, [&](QWidget& window) {
        window.installEventFilter(&watch);
        WaitFor([&] { return !left(); });
        removedWhileUp = !left() && window.isVisible();
        window.removeEventFilter(&watch);
    });
    EXPECT_GE(watch.paints, 1);
    EXPECT_TRUE(leftAtFirstPaint);
    EXPECT_TRUE(removedWhileUp);
    EXPECT_FALSE(left());
}

// The user's icon (Data/Analysis.ico) is read by a plugin of Qt's own: it joins the window's own
// icon once the window is painted, and the window manager is given both.
TEST_F(DesktopStart, TheUsersIconJoinsTheWindowsOwnAfterTheFirstPaint)
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::darkGreen);
    m_folder.Write(QStringLiteral("Data/Analysis.ico"), QByteArray());
    ASSERT_TRUE(icon.save(m_folder.File(QStringLiteral("Data/Analysis.ico")), "ICO"));

    QList<int> atFirstPaint;
    QList<int> whileUp;
    PaintWatch watch([&] { atFirstPaint = IconWidths(*QApplication::activeModalWidget()); });
    m_prompts.AnswerMessage(IDOK);
    Start(m_app, [&](QWidget& window) {
        window.installEventFilter(&watch);
        WaitFor([&] { return IconWidths(window).contains(32); });
        whileUp = IconWidths(window);
        window.removeEventFilter(&watch);
    });
    EXPECT_GE(watch.paints, 1);
    // The window's own icon (as large as Qt gives a window manager), without the user's yet.
    ASSERT_EQ(atFirstPaint.size(), 1);
    EXPECT_GT(atFirstPaint.front(), 32);
    EXPECT_EQ(whileUp, QList<int>({ 32, atFirstPaint.front() }));
}

} // namespace
