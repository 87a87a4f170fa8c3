#include "CaptureSamples.h"
#include "SampleLanguage.h"

#include "capture/CCaptureVideo.h"
#include "capture/CCaptureView.h"
#include "capture/CImageViewDlg.h"
#include "capture/CImportImageDlg.h"
#include "platform/ui/ScriptedPrompts.h"
#include "resources/dialogs/ImportImageDialog.h"

#include "capture/CameraSelection.h"
#include "core/SharedState.h"
#include "platform/video/FakeVideo.h"
#include "platform/video/VideoWindow.h"
#include <QAbstractButton>
#include <QDir>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>

namespace {

// A close-up eye of our own drawing: sclera, a brown iris with fibres, the pupil and a highlight.
QImage SampleEye()
{
    QImage eye(800, 600, QImage::Format_RGB32);
    eye.fill(QColor(214, 182, 160));
    QPainter painter(&eye);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(244, 240, 236));
    painter.drawEllipse(QPointF(400, 300), 360, 200);
    QRadialGradient iris(QPointF(400, 300), 170);
    iris.setColorAt(0.0, QColor(120, 84, 40));
    iris.setColorAt(0.6, QColor(150, 110, 60));
    iris.setColorAt(1.0, QColor(70, 50, 30));
    painter.setBrush(iris);
    painter.drawEllipse(QPointF(400, 300), 170, 170);
    painter.setPen(QPen(QColor(90, 62, 30, 120), 2));
    for (int a = 0; a < 360; a += 6) {
        painter.save();
        painter.translate(400, 300);
        painter.rotate(a);
        painter.drawLine(QPointF(62, 0), QPointF(165, 0));
        painter.restore();
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(12, 10, 10));
    painter.drawEllipse(QPointF(400, 300), 58, 58);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawEllipse(QPointF(440, 260), 16, 12);
    return eye;
}

struct SampleFolder
{
    SampleFolder() { SampleEye().save(eye, "PNG"); }
    QTemporaryDir dir;
    QString eye = dir.path() + QStringLiteral("/Right20250314124129.png");
};

// A program folder with the chosen language's texts, a scripted camera and the capture engine, for
// the capture view; the main window's camera controls stand in a window that is never shown.
struct CameraSample
{
    CameraSample()
        : controls(ControlsTemplate())
    {
        const QString app = dir.path() + QLatin1Char('/');
        state.SetProgramFolder(app);
        UseSampleLanguage(state);
        FakeCameraSpec spec;
        spec.name = QStringLiteral("Iris Camera");
        spec.colour = QColor(186, 138, 112);
        backend.PlugIn(spec);
        state.m_captureVideo = &video;
    }

    static const DialogTemplate& ControlsTemplate()
    {
        static const DialogTemplate controls { 204, 100, 20, QStringLiteral("Microsoft Sans Serif"),
            8, WS_POPUP, QString(),
            { { CameraSelection::IDC_SOURCE, ControlKind::ComboBox, QString(), CBS_DROPDOWNLIST,
                { 0, 0, 100, 60 } } } };
        return controls;
    }

    QTemporaryDir dir;
    FakeVideoBackend backend;
    SharedState state;
    CCaptureVideo video;
    CDialog controls;
};

} // namespace

std::unique_ptr<CDialog> MakeCaptureViewSample()
{
    static CameraSample sample;
    auto view = std::make_unique<CCaptureView>(sample.state);
    sample.state.m_captureView = view.get();
    // Once the tool has made the view: the camera is opened into it, and the view waits for
    // its first frame before it is looked at.
    CCaptureView* made = view.get();
    QTimer::singleShot(0, made, [made] {
        static CameraSelection selection(sample.state, sample.controls, [](const QString&) {});
        selection.EnumerateCameras();
        made->Open(true, CCaptureView::kIris);
        QElapsedTimer waited;
        waited.start();
        while (sample.video.Window() && sample.video.Window()->PaintedFrames() < 2
            && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    });
    return view;
}

std::unique_ptr<CDialog> MakeImportImageSample()
{
    static CameraSample sample;
    static SampleFolder pictures;
    sample.state.m_strUserFolder = sample.dir.path() + QStringLiteral("/002");
    sample.state.m_strClientID = QStringLiteral("001");
    sample.state.m_nCurrentPage = 0;
    QDir().mkpath(sample.state.m_strUserFolder + QStringLiteral("/001/iris"));
    auto dialog = std::make_unique<CImportImageDlg>(sample.state);
    // Once made, a picture is chosen, so that its preview shows.
    CImportImageDlg* made = dialog.get();
    QTimer::singleShot(0, made, [made] {
        static ScriptedPrompts prompts;
        prompts.AnswerFile(pictures.eye);
        made->GetDlgItem<QAbstractButton>(ImportImageDialog::IDC_SELECT)->click();
    });
    return dialog;
}

std::unique_ptr<CDialog> MakeImageViewSample()
{
    static SampleFolder folder;
    auto viewer = std::make_unique<CImageViewDlg>();
    viewer->m_strImagePath = folder.eye;
    return viewer;
}
