// The hair width view's redraw on a mouse move, over a 2592 x 1944 camera still (5 MP):
// - MoveInView: the view itself on a 1920 x 1080 screen (offscreen), one move of a drag and the
//   repaint it causes, as the program does it;
// - MarksOverCopy: the same redraw painted straight into a 1920 x 1080 area: the picture's
//   display-size copy under the region the marks covered and cover, then the marks;
// - WholeAreaFromPicture: what every move cost before, for the ratio: the whole area composed
//   again from the full picture, scaled into it, then the marks.
#include "FullHdScreen.h"
#include "core/CIni.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "skinhair/CHairView.h"
#include "skinhair/HairLines.h"

#include <FreeImage.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr QSize kPicture(2592, 1944);
const QRect kArea(0, 0, 1920, 1080);

struct Folder
{
    Folder()
    {
        const QString app = dir.path() + QLatin1Char('/');
        state.SetProgramFolder(app);
        state.m_strLanguageFile = app + QStringLiteral("Elanguage.ini");
        state.m_strCameraSerial = QStringLiteral("SN09790278");
        QDir().mkpath(state.m_strDataFolder);
        CIni parameters;
        parameters.SetFile(state.m_strDataFolder + QStringLiteral("/parameter.ini"));
        parameters.WriteString(
            state.m_strCameraSerial, QStringLiteral("r"), QStringLiteral("0.000600"));
        picture = app + QStringLiteral("still.jpg");
        QImage still(kPicture, QImage::Format_RGB32);
        QPainter p(&still);
        p.fillRect(still.rect(), QColor(226, 196, 176));
        p.setPen(QPen(QColor(70, 48, 30), 60));
        p.drawLine(0, 300, 2592, 1700);
        p.end();
        still.save(picture, "JPG", 90);
    }

    QTemporaryDir dir;
    SharedState state;
    QString picture;
};

Folder& TheFolder()
{
    static Folder folder;
    return folder;
}

void Move(QWidget* view, const QPoint& at, Qt::MouseButtons buttons)
{
    QMouseEvent move(
        QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

// A drag back and forth across a hair, about 40 pixels long, as a user measures.
QPoint DragPoint(int step, const QPoint& centre)
{
    const int k = step % 40;
    return centre + QPoint(k - 20, (k * 7) % 40 - 20);
}

void MoveInView(benchmark::State& state)
{
    CHairView view(TheFolder().state);
    view.SetPicture(TheFolder().picture);
    view.Create(nullptr);
    view.show();
    QApplication::processEvents();
    const QPoint centre = view.AreaRect().center() + QPoint(0, 30);
    QMouseEvent press(QEvent::MouseButtonPress, centre, view.mapToGlobal(centre), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    QApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        Move(&view, DragPoint(step++, centre), Qt::LeftButton);
        QApplication::processEvents(); // the repaint the move asked for
    }
    state.counters["area_w"] = view.AreaRect().width();
    state.counters["area_h"] = view.AreaRect().height();
}

void MarksOverCopy(benchmark::State& state)
{
    bool loaded = false;
    const FreeImageBitmap picture = LoadImageIfAny(TheFolder().picture, loaded);
    QImage backdrop(kArea.size(), QImage::Format_RGB32);
    {
        QPainter p(&backdrop);
        DrawImageFitted(kArea, p, picture.get(), false, 0);
    }
    QImage screen(kArea.size(), QImage::Format_RGB32);
    QPainter painter(&screen);
    const QFontMetrics metrics = painter.fontMetrics();
    HairLines before { true, kArea.center(), kArea.center(), QStringLiteral("0.000mm") };
    int step = 0;
    for (auto _ : state) {
        HairLines now = before;
        now.current = DragPoint(step++, kArea.center());
        now.text = QStringLiteral("0.0%1mm").arg(step % 90 + 10);
        const QRegion dirty
            = HairLinesRegion(kArea, before, metrics) + HairLinesRegion(kArea, now, metrics);
        painter.setClipRegion(dirty);
        PaintHairView(painter, backdrop, kArea, now);
        before = now;
    }
}

void WholeAreaFromPicture(benchmark::State& state)
{
    bool loaded = false;
    const FreeImageBitmap picture = LoadImageIfAny(TheFolder().picture, loaded);
    QImage screen(kArea.size(), QImage::Format_RGB32);
    QPainter painter(&screen);
    HairLines lines { true, kArea.center(), kArea.center(), QStringLiteral("0.000mm") };
    int step = 0;
    for (auto _ : state) {
        lines.current = DragPoint(step++, kArea.center());
        DrawImageFitted(kArea, painter, picture.get(), false, 0);
        PaintHairLines(painter, kArea, lines);
    }
}

} // namespace

BENCHMARK(MoveInView)->Unit(benchmark::kMillisecond);
BENCHMARK(MarksOverCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeAreaFromPicture)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QTemporaryDir config;
    UseFullHdScreen(config);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
