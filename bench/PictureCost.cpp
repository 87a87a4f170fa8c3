// What opening one picture, or one folder of them, costs in time and in peak memory, one place
// at a time and each in its own process, so that the kernel's peak is that place's own. Run by
// bench/picturecost.sh, which makes the files once and runs an older build's driver beside this
// one in turn.
//
//     bench_PictureCost make <folder>      the files (see Make below)
//     bench_PictureCost makeclaims <folder> files of 1 MB claiming what that may (see below)
//     bench_PictureCost makelying <folder>  files that lie about their length (see below)
//     bench_PictureCost makephotos <folder> ordinary photos that compress well (see below)
//     bench_PictureCost makefloods <folder> floods of scans and of compressed data (see below)
//     bench_PictureCost makecrafted <folder> small files that cost what places make of them
//     bench_PictureCost <place> <path>     prints "<place> <seconds> <peak MB>"
//
// Places: whole (a picture kept whole, LoadImageIfAny: the import), image (a picture kept for Qt
// to paint, OpenPictureImage), fitted (a picture shown in a pane, FittedPicture), thumbs (the
// thumbnails of every file in a folder, MakeThumbnails), compare (the four-pane comparison opened
// on a client folder's iris pictures), twin (the two-picture comparison opened on a client
// folder, its strip filled), photo (a client's photo shown by the client editor and the main
// window), photosave (a photo chosen from a file and stored as the client's), logo (the main
// window's logo, read on its worker), report (a report page showing the picture at its own size
// in the report view, its first screen painted), pdf (that page exported as PDF), list (a page's
// thumbnail list filled from a folder: the time the window waits) and listall (until every
// thumbnail is in).
#include "BenchPictures.h"

#include "app/ClientDisplay.h"
#include "core/CIni.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "core/ThumbnailList.h"
#include "core/Thumbnails.h"
#include "iris/CCompareEyeDlg.h"
#include "iris/CTwinCompareDlg.h"
#include "iris/FittedPicture.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/image/OnDemand.h"
#include "platform/image/PictureFile.h"
#include "platform/image/ReducedPicture.h"
#include "platform/shell/OpenWithDefaultProgram.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/webview/WebPageView.h"
#include "platform/wkhtmltox/Wkhtmltox.h"
#include "register/ClientPhoto.h"
#include "reports/PdfExport.h"

#include <FreeImage.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include <sys/resource.h>

namespace {

void Save(const FreeImageBitmap& bitmap, FREE_IMAGE_FORMAT format, const QString& path, int flags)
{
    if (!FreeImage_Save(format, bitmap.get(), QFile::encodeName(path).constData(), flags))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// big.jpg and big.png: 12000 x 12000 (144 megapixels), a baseline JPEG and an RGB PNG;
// claim.jpg: a progressive JPEG of a few hundred bytes claiming 12000 x 12000; stills/: a
// client folder of 100 camera stills (2592 x 1944) under iris/, bombs/: the same with 8 files
// like claim.jpg among them; claims/: the 8 alone.
void Make(const QString& folder)
{
    InitialiseFreeImage();
    QDir().mkpath(folder);
    {
        const FreeImageBitmap big = EyePicture(12000, 12000, 1);
        Save(big, FIF_JPEG, folder + QStringLiteral("/big.jpg"), 90);
        Save(big, FIF_PNG, folder + QStringLiteral("/big.png"), PNG_Z_BEST_SPEED);
    }
    const QByteArray claim = JpegClaiming(12000, 12000, true);
    Write(folder + QStringLiteral("/claim.jpg"), claim);
    for (const char* client : { "stills", "bombs" })
        QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(client) + QStringLiteral("/iris"));
    QDir().mkpath(folder + QStringLiteral("/claims"));
    for (int i = 0; i < 100; ++i) {
        const QString name = QStringLiteral("/iris/Right20250101%1.jpg").arg(100000 + i);
        const QString still = folder + QStringLiteral("/stills") + name;
        Save(EyePicture(2592, 1944, unsigned(i)), FIF_JPEG, still, JPEG_QUALITYSUPERB);
        QFile::copy(still, folder + QStringLiteral("/bombs") + name);
    }
    for (int i = 0; i < 8; ++i) {
        const QString name = QStringLiteral("/Right20250102%1.jpg").arg(100000 + i);
        Write(folder + QStringLiteral("/bombs/iris") + name, claim);
        Write(folder + QStringLiteral("/claims") + name, claim);
    }
}

// Files just under 1 MB, padded after their end, that claim what a file of 1 MB may: 64 MB of
// decode, 4728 x 4728 in colour (mb-baseline.jpg) or 3344 x 3344 progressive (mb-progressive.jpg).
void MakeMegabyteClaims(const QString& folder)
{
    InitialiseFreeImage();
    const auto pad
        = [](QByteArray bytes) { return bytes + QByteArray((1 << 20) - 1 - bytes.size(), '\0'); };
    Write(folder + QStringLiteral("/mb-baseline.jpg"), pad(JpegClaiming(4728, 4728, false)));
    Write(folder + QStringLiteral("/mb-progressive.jpg"), pad(JpegClaiming(3344, 3344, true)));
}

// Files from outside that lie about their length: sparse.jpg, 20 GB of nothing after a JPEG's
// start marker and a comment (4 KB on disk); half.bmp and 100.bmp, a camera's 24-bit still
// (2592 x 1944) cut to half and to 100 bytes; claim.bmp, 154 bytes whose header claims 12000 x
// 12000; twelve.jpg, a camera's still whose frame says 12-bit samples (extended, SOF1), a kind
// the program does not read; endless.jpg, the same still without its end marker and followed by
// 20 GB of nothing.
void MakeLyingFiles(const QString& folder)
{
    InitialiseFreeImage();
    {
        QFile file(folder + QStringLiteral("/sparse.jpg"));
        const QByteArray start("\xFF\xD8\xFF\xFE\x00\x09nothing", 13);
        if (!file.open(QIODevice::WriteOnly) || file.write(start) != start.size()
            || !file.resize(qint64(20) << 30))
            std::fprintf(stderr, "cannot write sparse.jpg\n");
    }
    const FreeImageBitmap still = EyePicture(2592, 1944, 7);
    const QString bmp = folder + QStringLiteral("/still.bmp");
    Save(still, FIF_BMP, bmp, 0);
    QFile whole(bmp);
    whole.open(QIODevice::ReadOnly);
    const QByteArray bytes = whole.readAll();
    Write(folder + QStringLiteral("/half.bmp"), bytes.left(bytes.size() / 2));
    Write(folder + QStringLiteral("/100.bmp"), bytes.left(100));
    QByteArray claim = bytes.left(154);
    for (int at : { 18, 22 }) {
        claim[at] = char(12000 & 0xFF);
        claim[at + 1] = char(12000 >> 8);
    }
    Write(folder + QStringLiteral("/claim.bmp"), claim);
    const QString twelve = folder + QStringLiteral("/twelve.jpg");
    Save(still, FIF_JPEG, twelve, JPEG_QUALITYSUPERB);
    QFile jpeg(twelve);
    jpeg.open(QIODevice::ReadOnly);
    QByteArray frame = jpeg.readAll();
    jpeg.close();
    {
        QFile file(folder + QStringLiteral("/endless.jpg"));
        const QByteArray endless = frame.chopped(2);
        if (!file.open(QIODevice::WriteOnly) || file.write(endless) != endless.size()
            || !file.resize(endless.size() + (qint64(20) << 30)))
            std::fprintf(stderr, "cannot write endless.jpg\n");
    }
    const qsizetype at = frame.indexOf(QByteArray("\xFF\xC0", 2));
    if (at >= 0) {
        frame[at + 1] = char(0xC1);
        frame[at + 4] = 12;
    }
    Write(twelve, frame);
}

// Ordinary photos that compress well, each in a folder of its own (for thumbs), named by its
// kind: photos/<kind>/photo.jpg.
void MakePhotos(const QString& folder)
{
    InitialiseFreeImage();
    unsigned seed = 0;
    for (const PhotoKind& kind : OrdinaryPhotoKinds()) {
        const QString dir = folder + QStringLiteral("/photos/") + QLatin1String(kind.name);
        QDir().mkpath(dir);
        Save(MakePhoto(kind.width, kind.height, kind.content, seed++), FIF_JPEG,
            dir + QStringLiteral("/photo.jpg"), kind.flags);
    }
}

// Floods: flood28k.jpg and flood2600.jpg, progressive scan floods of 28,443 scans (340 KB) and
// 2,600 scans (60 KB) over 4096 x 4096 (the first also alone in floods/ for thumbs, and as a
// client's iris picture in floodclient/ for compare); logo.png, a company logo of 600 x 200, and
// sparse1.png and sparse10.png, the same logo with 2 GB of nothing after its data in one chunk
// and in ten.
void MakeFloods(const QString& folder)
{
    InitialiseFreeImage();
    QDir().mkpath(folder + QStringLiteral("/floods"));
    QDir().mkpath(folder + QStringLiteral("/floodclient/iris"));
    const QByteArray flood = JpegScanFlood(28'443);
    Write(folder + QStringLiteral("/flood28k.jpg"), flood);
    Write(folder + QStringLiteral("/floods/Right20250101090000.jpg"), flood);
    Write(folder + QStringLiteral("/floodclient/iris/Right20250101090000.jpg"), flood);
    Write(folder + QStringLiteral("/flood2600.jpg"), JpegScanFlood(2'600));
    QImage logo(600, 200, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    {
        QPainter painter(&logo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(30, 110, 200));
        painter.drawEllipse(20, 20, 160, 160);
        painter.setFont(QFont(QStringLiteral("Sans"), 48, QFont::Bold));
        painter.drawText(QRect(200, 40, 400, 120), Qt::AlignCenter, QStringLiteral("Qelovan"));
    }
    const QString logoPath = folder + QStringLiteral("/logo.png");
    logo.save(logoPath, "PNG");
    QFile read(logoPath);
    read.open(QIODevice::ReadOnly);
    const QByteArray png = read.readAll();
    for (int chunks : { 1, 10 })
        if (WriteSparsePng(folder + QStringLiteral("/sparse%1.png").arg(chunks), png, chunks)
                .isEmpty())
            std::fprintf(stderr, "cannot write sparse%d.png\n", chunks);
}

// The files of the crafted cases, each small on disk but costing what a place makes of it:
// flood8160.jpg, a progressive 8160 x 8160 in colour whose first scan holds the least its blocks
// need, then 499 scans in all, the rest empty refinements; floor12247.jpg, a sound baseline
// 12247 x 12247 at two bits a block (880 KB); PNGs of zero rows at deflate's best: zero-rgb
// (10000 x 10000, 292 KB), zero-rgba (12247 x 12247, 583 KB), zero-adam7 (12247 x 12247 RGB,
// interlaced), zero-rgb16 (10000 x 10000 of 16-bit samples) and grey1 (12247 x 12247 of one bit,
// 18 KB); arith-tail.jpg, an arithmetic-coded picture of a few hundred bytes claiming 9776 x 9776
// whose last scan's data runs on in 10 MB of nothing (a hole). Beside them client folders for the
// comparisons: twin-<name>/iris/ holding each JPEG as the newest right-eye picture beside three
// camera stills, twin-photo36/iris/ a camera's 36-megapixel photo among them, and listfloods/ 100
// stills with eight copies of flood8160.jpg. And png24.png, a camera's 24-megapixel picture as
// a PNG.
void MakeCrafted(const QString& folder)
{
    InitialiseFreeImage();
    QDir().mkpath(folder);
    const QString flood = folder + QStringLiteral("/flood8160.jpg");
    Write(flood, JpegScanFlood(499, 8160, true));
    const QString floor = folder + QStringLiteral("/floor12247.jpg");
    Write(floor, JpegAtTheFloor(12247, 12247));
    Write(folder + QStringLiteral("/zero-rgb.png"), PngOfZeroRows(10000, 10000, 2, 8, false));
    Write(folder + QStringLiteral("/zero-rgba.png"), PngOfZeroRows(12247, 12247, 6, 8, false));
    Write(folder + QStringLiteral("/zero-adam7.png"), PngOfZeroRows(12247, 12247, 2, 8, true));
    Write(folder + QStringLiteral("/zero-rgb16.png"), PngOfZeroRows(10000, 10000, 2, 16, false));
    Write(folder + QStringLiteral("/grey1.png"), PngOfZeroRows(12247, 12247, 0, 1, false));
    {
        const QByteArray arithmetic = ArithmeticJpegClaiming(9776, 9776);
        QFile file(folder + QStringLiteral("/arith-tail.jpg"));
        const QByteArray start = arithmetic.chopped(2);
        if (!file.open(QIODevice::WriteOnly) || file.write(start) != start.size()
            || !file.resize(start.size() + (10 << 20)) || !file.seek(start.size() + (10 << 20))
            || file.write("\xFF\xD9", 2) != 2)
            std::fprintf(stderr, "cannot write arith-tail.jpg\n");
    }
    const auto client = [&](const QString& name, const QString& picture) {
        const QString iris = folder + QStringLiteral("/twin-") + name + QStringLiteral("/iris/");
        QDir().mkpath(iris);
        for (int i = 0; i < 3; ++i)
            Save(EyePicture(2592, 1944, unsigned(i)), FIF_JPEG,
                iris + QStringLiteral("Right2025010100000%1.jpg").arg(i), JPEG_QUALITYSUPERB);
        QFile::copy(picture, iris + QStringLiteral("Right20250102000000.jpg"));
    };
    client(QStringLiteral("flood"), flood);
    client(QStringLiteral("floor"), floor);
    const QString photo = folder + QStringLiteral("/photo36.jpg");
    Save(EyePicture(7360, 4912, 36), FIF_JPEG, photo, JPEG_QUALITYSUPERB);
    client(QStringLiteral("photo36"), photo);
    Save(EyePicture(6000, 4000, 24), FIF_PNG, folder + QStringLiteral("/png24.png"), 0);
    const QString list = folder + QStringLiteral("/listfloods/");
    QDir().mkpath(list);
    for (int i = 0; i < 100; ++i)
        Save(EyePicture(2592, 1944, unsigned(i)), FIF_JPEG,
            list + QStringLiteral("Right20250101%1.jpg").arg(100000 + i), JPEG_QUALITYSUPERB);
    for (int i = 0; i < 8; ++i)
        QFile::copy(flood, list + QStringLiteral("Right20250102%1.jpg").arg(100000 + i));
}

// The shared state of a program folder whose client folder is client, its right eye named.
void SetUpClient(SharedState& state, const QString& client)
{
    state.SetProgramFolder(QDir(client).absolutePath() + QLatin1Char('/'));
    state.m_strLanguageFile = client + QStringLiteral("/language.ini");
    state.m_strClientFolder = client;
    CIni language;
    language.SetFile(state.m_strLanguageFile);
    language.WriteString(
        QStringLiteral("ImportImage"), QStringLiteral("right"), QStringLiteral("Right"));
}

void OpenTwin(const QString& client)
{
    SharedState state;
    SetUpClient(state, client);
    CTwinCompareDlg dialog(state);
    dialog.Create();
    dialog.show();
    QApplication::processEvents();
    // The strip fills in beside the window: done once its thumbnails are in.
    while (true) {
        bool pending = false;
        for (const CListCtrl* list : dialog.findChildren<CListCtrl*>())
            pending = pending || ThumbnailsPending(*list);
        if (!pending)
            break;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

// A client's photo as the client editor shows it (240 x 180) and the main window (180 x 240).
void ShowPhoto(const QString& path)
{
    ShownClientPhoto shown;
    shown.Show(path, false, QString());
    QImage editor(240, 180, QImage::Format_RGB32);
    QPainter painter(&editor);
    DrawImageFitted(editor.rect(), painter, shown.Picture(), false, 0);
    painter.end();
    const PictureOnDemand main(path);
    if (FIBITMAP* picture = main.Get().get()) {
        const QSize size(int(FreeImage_GetWidth(picture)), int(FreeImage_GetHeight(picture)));
        const QImage fitted = ReducedImage(picture, FittedPictureSize(size, QSize(180, 240)));
    }
}

void SavePhoto(const QString& path)
{
    QTemporaryDir dir;
    SaveChosenPhoto(path, dir.filePath(QStringLiteral("photo.jpg")));
}

// A report page whose banner shows the picture at its own size, as it shows the company's logo.
QString ReportPage(const QString& picture, const QTemporaryDir& dir)
{
    const QString page = dir.filePath(QStringLiteral("page.html"));
    QFile file(page);
    file.open(QIODevice::WriteOnly);
    file.write(QStringLiteral("<html><head><meta content=\"text/html; charset=utf-8\" "
                              "http-equiv=\"content-type\"/></head><body><table style=\"width: "
                              "100%;\"><tr><td style=\"text-align: center; width: 33%\"><img "
                              "alt=\"\" src=\"file:///%1\"/></td><td>Report</td></tr></table>"
                              "<p>Findings</p></body></html>")
                   .arg(QFileInfo(picture).absoluteFilePath())
                   .toUtf8());
    return page;
}

void ShowReport(const QString& picture)
{
    QTemporaryDir dir;
    WebPageView view;
    view.resize(930, 630);
    view.show();
    QApplication::processEvents();
    view.Navigate(ReportPage(picture, dir));
    view.grab();
}

void ExportReport(const QString& picture)
{
    QTemporaryDir dir;
    wkhtmltopdf_init(0);
    SetOpenWithDefaultProgramHandler([](const QString&) { return true; });
    ScriptedPrompts prompts;
    prompts.AnswerFile(dir.filePath(QStringLiteral("page.pdf")));
    ExportPageToPdf(ReportPage(picture, dir), CIni(), nullptr);
    wkhtmltopdf_deinit();
}

// A page's thumbnail list filled from the folder: whether to wait for every thumbnail.
void FillList(const QString& folder, bool all)
{
    CImageList images;
    images.Create(120, 90, ILC_COLOR24, 0, 1);
    CListCtrl list;
    list.SetImageList(&images, LVSIL_NORMAL);
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name | QDir::Reversed);
    FillThumbnailList(
        folder + QLatin1Char('/'), names, list, images, 60, 120, 90, 0, ThumbnailDirection::Column);
    while (all && ThumbnailsPending(list))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void OpenCompare(const QString& client)
{
    SharedState state;
    SetUpClient(state, client);
    CCompareEyeDlg dialog(state);
    dialog.Create();
    dialog.show();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr,
            "usage: %s make|makeclaims|makelying|makephotos|makefloods|makecrafted|whole|image|"
            "fitted|thumbs|compare|twin|photo|photosave|logo|report|pdf|list|listall <path>\n",
            argv[0]);
        return 2;
    }
    const QString place = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (place == QLatin1String("make")) {
        Make(path);
        return 0;
    }
    if (place == QLatin1String("makeclaims")) {
        MakeMegabyteClaims(path);
        return 0;
    }
    if (place == QLatin1String("makelying")) {
        MakeLyingFiles(path);
        return 0;
    }
    if (place == QLatin1String("makephotos")) {
        MakePhotos(path);
        return 0;
    }
    if (place == QLatin1String("makefloods")) {
        MakeFloods(path);
        return 0;
    }
    if (place == QLatin1String("makecrafted")) {
        MakeCrafted(path);
        return 0;
    }
    QElapsedTimer clock;
    clock.start();
    bool known = true;
    if (place == QLatin1String("whole")) {
        bool loaded = false;
        const FreeImageBitmap picture = LoadImageIfAny(path, loaded);
    } else if (place == QLatin1String("image")) {
        const QImage image = OpenPictureImage(path, kJpegPicture | kPngPicture | kBmpPicture).image;
    } else if (place == QLatin1String("fitted")) {
        FittedPicture picture;
        picture.Load(path);
    } else if (place == QLatin1String("thumbs")) {
        QStringList paths;
        for (const QString& name : QDir(path).entryList(QDir::Files))
            paths << path + QLatin1Char('/') + name;
        MakeThumbnails(paths, 160, 120);
    } else if (place == QLatin1String("compare")) {
        OpenCompare(path);
    } else if (place == QLatin1String("twin")) {
        OpenTwin(path);
    } else if (place == QLatin1String("photo")) {
        ShowPhoto(path);
    } else if (place == QLatin1String("photosave")) {
        SavePhoto(path);
    } else if (place == QLatin1String("logo")) {
        const QImage logo = OpenLogo(path, QSize(300, 150));
    } else if (place == QLatin1String("report")) {
        ShowReport(path);
    } else if (place == QLatin1String("pdf")) {
        ExportReport(path);
    } else if (place == QLatin1String("list") || place == QLatin1String("listall")) {
        FillList(path, place == QLatin1String("listall"));
    } else {
        known = false;
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    if (!known)
        return 2;
    std::printf("%s %.2f %.0f\n", argv[1], seconds, double(usage.ru_maxrss) / 1024);
    return 0;
}
