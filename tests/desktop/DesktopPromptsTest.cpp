// The program's message boxes on a desktop with a window manager: what its frame shows of them,
// taken from the X server.
#include "DesktopSession.h"

#include "platform/ui/Prompts.h"
#include "support/RealInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The title bar the window manager draws over a window, as the screen shows it.
QImage TitleBar(const QWidget& window)
{
    const QRect client = window.geometry();
    const QRect frame = window.frameGeometry();
    const QPoint at = DesktopSession::Current()->ScreenPosition(window.winId());
    const QRect bar(at.x() - (client.left() - frame.left()), at.y() - (client.top() - frame.top()),
        frame.width(), client.top() - frame.top());
    return window.screen()->grabWindow(0, bar.x(), bar.y(), bar.width(), bar.height()).toImage();
}

// The title bar once the window manager has framed the window and drawn the bar: the same in
// two looks 100 ms apart (on a loaded machine the frame may come late, seconds late while other
// desktops' tests run beside), and other than `before`.
QImage SettledTitleBar(const QWidget& window, const QImage& before = QImage())
{
    QElapsedTimer waited;
    waited.start();
    QImage last;
    while (!waited.hasExpired(20000)) {
        QTest::qWait(100);
        const bool framed = window.frameGeometry().top() < window.geometry().top();
        const QImage now = framed ? TitleBar(window) : QImage();
        if (!now.isNull() && now == last && now != before)
            return now;
        last = now;
    }
    return last;
}

// How wide the window's title is drawn in its title bar: the columns where the bar differs from
// the same bar with no title.
int DrawnTitleWidth(QWidget& window)
{
    const QImage titled = SettledTitleBar(window);
    const QString title = window.windowTitle();
    window.setWindowTitle(QStringLiteral(" "));
    const QImage untitled = SettledTitleBar(window, titled);
    window.setWindowTitle(title);
    if (titled.isNull() || untitled.size() != titled.size())
        return -1;
    int first = titled.width();
    int last = -1;
    for (int y = 0; y < titled.height(); ++y)
        for (int x = 0; x < titled.width(); ++x)
            if (titled.pixel(x, y) != untitled.pixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last < 0 ? 0 : last - first + 1;
}

// A message box of a few words shows its whole title, as wide as a wide window shows it, not cut
// down to "Löschen d… estätigen" or to ".".
TEST(DesktopPrompts, AMessageBoxOfAFewWordsShowsItsWholeTitle)
{
    for (const char* title : { "Löschen der Aufnahme bestätigen", "حذف الصورة من ملف العميل" }) {
        SCOPED_TRACE(title);
        QWidget wide;
        wide.setWindowTitle(QString::fromUtf8(title));
        wide.resize(1000, 100);
        ASSERT_TRUE(RealInput::ShowActive(wide));
        const int whole = DrawnTitleWidth(wide);
        wide.close();
        ASSERT_GT(whole, 0);

        // Now and then, with other desktops' tests beside, the window manager leaves a box it
        // activates without a frame: it is shown again then, a few times at most.
        int shown = -1;
        for (int attempt = 0; attempt < 3 && shown < 0; ++attempt) {
            QTimer look;
            QElapsedTimer looking;
            looking.start();
            QObject::connect(&look, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box && !box->isActiveWindow() && looking.hasExpired(20000))
                    box->reject(); // never active: nothing to see
                if (!box || !box->isActiveWindow())
                    return;
                look.stop();
                shown = DrawnTitleWidth(*box);
                box->buttons().constFirst()->click();
            });
            look.start(20);
            Prompts::MessageBox(
                nullptr, QStringLiteral("OK?"), QString::fromUtf8(title), MB_OK | MB_ICONWARNING);
        }
        EXPECT_NEAR(shown, whole, 2);
    }
}

} // namespace
