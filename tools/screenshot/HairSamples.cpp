/*
 * Builds the hair dialogs' screenshot samples over one sample folder in a temporary directory,
 * which Folder() makes on its first call. The folder holds a parameter file, a scale picture, the
 * sample language and four drawn hair pictures named the way the page names them. Each sample
 * passes the folder's shared state to its base dialog and, in OnInitDialog, drives it as a user
 * would. The view and sheet samples set the camera serial in their constructors, and that serial
 * stays in the shared state for every sample made after them.
 */
#include "HairSamples.h"
#include "SampleData.h"
#include "SampleLanguage.h"

#include "core/SharedState.h"
#include "resources/ProgramResources.h"
#include "resources/dialogs/HairAnalysisDialog.h"
#include "resources/dialogs/HairPageDialog.h"
#include "skinhair/CHairAnalysis.h"
#include "skinhair/CHairDialog.h"
#include "skinhair/CHairView.h"
#include "skinhair/HairWidth.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QString kCameraA = QStringLiteral("SN09790278");

// A close-up of hair on the scalp, of our own drawing: a few strands about 23 pixels wide, as
// the first known camera shows a 0.07 mm hair.
QImage DrawHairCloseUp()
{
    // The gradient, centred at (320, 240) with radius 420, covers all of the 640×480 picture,
    // because its farthest corner lies sqrt(320² + 240²) = 400 pixels from the centre.
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient skin(320, 240, 420);
    skin.setColorAt(0, QColor(236, 206, 186));
    skin.setColorAt(1, QColor(204, 168, 146));
    p.fillRect(image.rect(), skin);
    // A fixed seed gives the same 40 specks on every run, so the pictures never change between
    // screenshots.
    QRandomGenerator random(17);
    for (int i = 0; i < 40; ++i)
        p.fillRect(QRectF(random.bounded(640), random.bounded(480), 3, 3), QColor(190, 150, 128));
    const struct
    {
        QPointF from, c1, c2, to;
        double width;
    } strands[] = {
        { { -20, 120 }, { 200, 60 }, { 420, 220 }, { 660, 150 }, 23 },
        { { -20, 300 }, { 180, 260 }, { 400, 400 }, { 660, 330 }, 20 },
        { { 120, 500 }, { 200, 300 }, { 300, 200 }, { 480, -20 }, 25 },
    };
    // Each curve starts and ends outside the picture, so it crosses it from edge to edge. A
    // second, lighter stroke a quarter as wide, moved up and left by a sixth of the width, gives
    // the strand a sheen; for width 23 that is a 5.75-pixel line shifted 3.83 pixels each way.
    for (const auto& s : strands) {
        QPainterPath path(s.from);
        path.cubicTo(s.c1, s.c2, s.to);
        p.setPen(QPen(QColor(70, 48, 30), s.width, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
        p.setPen(QPen(QColor(120, 88, 60), s.width / 4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path.translated(-s.width / 6, -s.width / 6));
    }
    return image;
}

// A sample program folder with the installed texts and data, a client and camera A open.
struct SampleFolder
{
    // dir is declared before state, so the directory exists before this body runs and is removed
    // only after state has been destroyed, since members are destroyed in reverse order.
    SampleFolder()
    {
        const QString app = dir.path() + QLatin1Char('/');
        state.SetProgramFolder(app);
        state.m_strClientFolder = app + QStringLiteral("002/0007");
        state.m_strCameraSerial = kCameraA;
        // The data folder is made before the copies below, because QFile::copy fails when the
        // target folder is missing.
        QDir().mkpath(state.m_strClientFolder + QStringLiteral("/hair"));
        QDir().mkpath(state.m_strClientFolder + QStringLiteral("/report"));
        QDir().mkpath(state.m_strDataFolder);
        const QString program = QStringLiteral(QELOVAN_PROGRAM_DIR "/");
        for (const char* name : { "parameter.ini", "hairscale-SN09790278.png" })
            QFile::copy(program + QStringLiteral("Data/") + QLatin1String(name),
                state.m_strDataFolder + QLatin1Char('/') + QLatin1String(name));
        UseSampleLanguage(state);
        // Named as the page names a capture: the language's word, the view's letter, the time.
        const QString word
            = state.m_iniLanguage.GetString(QStringLiteral("ImportImage"), QStringLiteral("hair"));
        const char* names[]
            = { "F20240315101500", "T20240315101620", "L20240315101745", "R20240315101900" };
        // k = 1, 2 and 3 turn the drawing by 90, 180 and 270 degrees, so the four views differ. A
        // quarter turn gives 480×640, and scaled(640, 480), which ignores the aspect ratio,
        // stretches it back to 640×480.
        for (int k = 0; k < 4; ++k) {
            const QString path = state.m_strClientFolder + QStringLiteral("/hair/") + word
                + QLatin1String(names[k]) + QStringLiteral(".jpg");
            QImage close = DrawHairCloseUp();
            if (k > 0)
                close = close.transformed(QTransform().rotate(90 * k)).scaled(640, 480);
            close.save(path, "JPG", 95);
            state.m_strHairImage[k] = path;
        }
        picture = state.m_strHairImage[0];
    }

    QTemporaryDir dir;
    SharedState state;
    QString picture;
};

// The static is made on the first call, by whichever sample comes first, and all four samples
// share it. Its directory is removed when the static is destroyed at program exit.
SampleFolder& Folder()
{
    static SampleFolder folder;
    return folder;
}

// The view with a line dragged across one strand, the button still held; camera A, or a camera
// of no known kind (no factor: the width in picture pixels).
class HairViewSample : public CHairView
{
public:
    // The base constructor runs with the serial as it was, and the serial is changed before
    // SetPicture is given the first picture.
    explicit HairViewSample(const QString& cameraSerial)
        : CHairView(Folder().state)
    {
        Folder().state.m_strCameraSerial = cameraSerial;
        SetPicture(Folder().picture);
    }

protected:
    bool OnInitDialog() override
    {
        CHairView::OnInitDialog();
        // The zero-time shot runs after OnInitDialog has returned and control is back in the event
        // loop. The press lands 40 left of the area's centre and 80 up, then down by the height of
        // control 1645; the move goes 14 right and 38 down with the left button held. No release
        // is sent, so the drag is still in progress.
        QTimer::singleShot(0, this, [this] {
            const QPoint bar(0, GetDlgItemRect(1645).height());
            const QPoint from = AreaRect().center() + QPoint(-40, -80) + bar;
            const QPoint to = from + QPoint(14, 38);
            QMouseEvent press(QEvent::MouseButtonPress, from, mapToGlobal(from), Qt::LeftButton,
                Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(this, &press);
            QMouseEvent move(QEvent::MouseMove, to, mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                Qt::NoModifier);
            QApplication::sendEvent(this, &move);
        });
        return true;
    }
};

// The sheet with a width measured under the first picture and the texts typed.
class HairAnalysisSample : public CHairAnalysis
{
public:
    HairAnalysisSample()
        : CHairAnalysis(Folder().state)
    {
        Folder().state.m_strCameraSerial = kCameraA;
    }

protected:
    bool OnInitDialog() override
    {
        CHairAnalysis::OnInitDialog();
        using namespace HairAnalysisDialog;
        SetDlgItemText(IDC_WIDTH1, HairWidthLine({ 0.071 }, Folder().state.m_iniLanguage));
        SetDlgItemText(IDC_ANALYSIS,
            QStringLiteral("Fine, dry lengths; thinner at the crown.\nScalp slightly flaky."));
        SetDlgItemText(IDC_TREATMENT,
            QStringLiteral("Gentle wash twice a week.\nOil treatment on the lengths."));
        SetDlgItemText(IDC_PRODUCT,
            SampleData::LatinProduct().name + QStringLiteral(", ")
                + SampleData::ChineseProduct().name);
        return true;
    }
};

// The page as the main window shows it, with the first and last views' newest pictures chosen.
class HairPageSample : public CHairDialog
{
public:
    HairPageSample()
        : CHairDialog(Folder().state)
    {
        SetBackgroundMode(2);
        SetBackgroundBitmap(147);
        resize(1000, 560);
    }

protected:
    bool OnInitDialog() override
    {
        CHairDialog::OnInitDialog();
        LoadClient();
        // View n maps to list IDC_LIST1 + n − 1, so views 1 and 4 click IDC_LIST1 and IDC_LIST1 +
        // 3, each on item 0, after LoadClient has run.
        for (int view : { 1, 4 }) {
            Notification click;
            click.id = HairPageDialog::IDC_LIST1 + view - 1;
            click.code = NM_CLICK;
            click.item = 0;
            SendNotification(click);
        }
        return true;
    }
};

} // namespace

std::unique_ptr<CDialog> MakeHairPageSample()
{
    return std::make_unique<HairPageSample>();
}

std::unique_ptr<CDialog> MakeHairAnalysisSample()
{
    return std::make_unique<HairAnalysisSample>();
}

std::unique_ptr<CDialog> MakeHairViewSample()
{
    return std::make_unique<HairViewSample>(kCameraA);
}

std::unique_ptr<CDialog> MakeUncalibratedHairViewSample()
{
    return std::make_unique<HairViewSample>(QString());
}
