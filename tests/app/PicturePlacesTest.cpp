// Small files that cost a decoder out of all proportion to their size, at each place the program
// meets them: each place costs what it shows, counted as it holds the picture. A place that
// shows a picture smaller than it is reads it at about that size; one that must hold it whole
// holds it as its decode, within the program's limit; a flood of scans is refused before it is
// decoded, and an arithmetic-coded file that carries too little for what it claims too.
#include "app/ClientDisplay.h"
#include "core/CIni.h"
#include "core/SharedState.h"
#include "core/ThumbnailList.h"
#include "core/Thumbnails.h"
#include "iris/CTwinCompareDlg.h"
#include "platform/image/OnDemand.h"
#include "platform/image/PictureFile.h"
#include "platform/shell/OpenWithDefaultProgram.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/webview/WebPageView.h"
#include "platform/wkhtmltox/Wkhtmltox.h"
#include "register/ClientPhoto.h"
#include "reports/PdfExport.h"
#include "support/PeakMemory.h"
#include "support/PictureFiles.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTest>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kMegabyte = qint64(1) << 20;

class PicturePlacesTest : public testing::Test
{
protected:
    PicturePlacesTest()
    {
        // A progressive picture of 8160 x 8160 in colour whose first scan holds the least its
        // blocks need and then 499 scans, the rest empty refinements (5.5 s and 595 MB, whole).
        Write("flood.jpg", JpegScanFlood(499, 8160, true));
        // A sound baseline picture of 12247 x 12247 at two bits a block: 880 KB, 450 MB decoded.
        Write("floor.jpg", JpegAtTheFloor(12247, 12247));
        // Arithmetic codes of a few hundred bytes claiming 9776 x 9776, their last scan's data
        // running on in 10 MB of zeros.
        Write("arithmetic.jpg", ArithmeticJpegClaiming(9776, 9776, 10 * kMegabyte));
        // PNGs whose rows are all zeros, at deflate's best: 300 to 1200 MB of rows in 18 to
        // 583 KB.
        Write("rgb.png", PngOfZeroRows(10000, 10000, 2, 8, false));
        Write("rgba.png", PngOfZeroRows(12247, 12247, 6, 8, false));
        Write("adam7.png", PngOfZeroRows(12247, 12247, 2, 8, true));
        Write("rgb16.png", PngOfZeroRows(10000, 10000, 2, 16, false));
        Write("grey1.png", PngOfZeroRows(12247, 12247, 0, 1, false));
        Write("rgba6000.png", PngOfZeroRows(6000, 6000, 6, 8, false));
    }

    QString Write(const char* name, const QByteArray& bytes)
    {
        return m_folder.Write(QLatin1String(name), bytes);
    }

    QString Path(const char* name) const { return m_folder.File(QLatin1String(name)); }

    // The two-picture comparison opened on a client whose newest right eye is the picture, its
    // strip filled.
    void OpenTwin(const QString& picture)
    {
        const QString client = m_folder.File(QStringLiteral("client"));
        QDir().mkpath(client + QStringLiteral("/iris"));
        QFile::remove(client + QStringLiteral("/iris/Right20250101100000.jpg"));
        ASSERT_TRUE(QFile::copy(picture, client + QStringLiteral("/iris/Right20250101100000.jpg")));
        SharedState state;
        state.SetProgramFolder(m_folder.Path() + QLatin1Char('/'));
        state.m_strLanguageFile = m_folder.File(QStringLiteral("language.ini"));
        state.m_strClientFolder = client;
        CTwinCompareDlg dialog(state);
        dialog.Create(nullptr);
        dialog.show();
        for (const CListCtrl* strip : dialog.findChildren<CListCtrl*>())
            ASSERT_TRUE(QTest::qWaitFor([&] { return !ThumbnailsPending(*strip); }, 30000));
        dialog.hide();
    }

    // A client's photo as the client editor shows it and the main window holds it.
    static void ShowPhoto(const QString& picture)
    {
        ShownClientPhoto editor;
        editor.Show(picture, false, QString());
        const PictureOnDemand window(picture);
        EXPECT_TRUE(editor.Picture() && window.Get());
    }

    // A report page showing the picture at its own size, as its banner shows the logo; what the
    // page shows is that size, or the missing-picture mark.
    void ShowReport(const QString& picture, QSize shown)
    {
        const QString page = m_folder.Write(QStringLiteral("page.html"),
            QStringLiteral("<html><body><table><tr><td><img alt=\"\" src=\"%1\"/></td></tr>"
                           "</table></body></html>")
                .arg(QUrl::fromLocalFile(picture).toString())
                .toUtf8());
        WebPageView view;
        view.resize(930, 630);
        view.Navigate(page);
        view.grab();
        const QVariant resource
            = view.document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(picture));
        EXPECT_EQ(resource.value<QPixmap>().size(), shown);
    }

    // That page exported as a PDF file, as the report dialog exports it.
    void ExportReport(const QString& picture)
    {
        const QString page = m_folder.Write(QStringLiteral("page.html"),
            QStringLiteral("<html><body><p><img alt=\"\" src=\"%1\"/></p><p>Report</p>"
                           "</body></html>")
                .arg(QUrl::fromLocalFile(picture).toString())
                .toUtf8());
        const QString pdf = m_folder.File(QStringLiteral("page.pdf"));
        SetOpenWithDefaultProgramHandler([](const QString&) { return true; });
        ScriptedPrompts prompts;
        prompts.AnswerFile(pdf);
        wkhtmltopdf_init(0);
        ExportPageToPdf(page, CIni(), nullptr);
        wkhtmltopdf_deinit();
        SetOpenWithDefaultProgramHandler({});
        EXPECT_TRUE(TempFolder::Read(pdf).startsWith("%PDF"));
    }

    TempFolder m_folder;
};

TEST_F(PicturePlacesTest, EachPlaceCostsWhatItShows)
{
    struct Case
    {
        const char* file;
        const char* place;
        std::function<void(const QString&)> open;
        double mostSeconds; // generous: the program's own checks are far quicker
        qint64 mostMegabytes;
    };
    const auto import
        = [](const QString& path) { EXPECT_EQ(OpenPicture(path).fault, PictureFault::Damaged); };
    const auto twin = [this](const QString& path) { OpenTwin(path); };
    const auto logo
        = [](const QString& path) { EXPECT_FALSE(OpenLogo(path, QSize(300, 150)).isNull()); };
    const auto report = [this](QSize shown) {
        return [this, shown](const QString& path) { ShowReport(path, shown); };
    };
    const QSize missing(32, 24);
    const auto thumbnail = [](const QString& path) {
        ClearThumbnailCache();
        MakeThumbnail(path, 120, 90);
    };
    const Case cases[] = {
        { "flood.jpg", "import", import, 5, 32 },
        { "flood.jpg", "two-picture comparison", twin, 10, 64 },
        { "flood.jpg", "thumbnail", thumbnail, 5, 32 },
        { "floor.jpg", "two-picture comparison", twin, 20, 100 },
        { "floor.jpg", "client photo", ShowPhoto, 20, 100 },
        { "floor.jpg", "thumbnail", thumbnail, 20, 32 },
        { "arithmetic.jpg", "import", import, 5, 32 },
        { "rgb.png", "logo", logo, 20, 32 },
        { "rgba.png", "logo", logo, 20, 32 },
        { "adam7.png", "logo", logo, 20, 32 },
        { "rgb16.png", "logo", logo, 20, 32 },
        { "grey1.png", "logo", logo, 10, 32 },
        // The report view shows a picture without a size of its own at its own size, painted
        // from a pixmap of 32 bits a pixel: one whose pixmap and decode would take more than
        // the program opens is missing; one within it costs them both.
        { "rgb.png", "report view", report(missing), 10, 64 },
        { "rgba.png", "report view", report(missing), 10, 64 },
        { "adam7.png", "report view", report(missing), 10, 64 },
        { "rgb16.png", "report view", report(missing), 10, 64 },
        { "grey1.png", "report view", report(missing), 10, 64 },
        { "grey1.png", "PDF", [this](const QString& path) { ExportReport(path); }, 10, 64 },
        { "rgba6000.png", "report view", report(QSize(6000, 6000)), 30, 2 * 144 + 64 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at the " + c.place);
        QElapsedTimer clock;
        clock.start();
        const qint64 rise = PeakMemoryRise([&] { c.open(Path(c.file)); });
        EXPECT_LT(clock.elapsed() / 1000.0, c.mostSeconds);
        if (rise >= 0) {
            EXPECT_LT(rise, c.mostMegabytes * kMegabyte);
        }
    }
}

// The pages' thumbnail lists decode beside the window: with floods and a picture of 150
// megapixels among photos, the window goes on within a moment and the thumbnails fill in.
TEST_F(PicturePlacesTest, AThumbnailListLetsTheWindowGoOn)
{
    QStringList names;
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("Right2025010110000%1.jpg").arg(i);
        ASSERT_TRUE(WriteJpeg(m_folder.File(name), 1600, 1200, QColor(40 * i, 90, 120)));
        names << name;
    }
    for (const char* crafted : { "flood.jpg", "floor.jpg", "arithmetic.jpg" })
        names.insert(2, QLatin1String(crafted));
    CImageList images;
    images.Create(120, 90, ILC_COLOR24, 0, 1);
    CListCtrl list;
    list.SetImageList(&images, LVSIL_NORMAL);
    ClearThumbnailCache();
    QElapsedTimer clock;
    clock.start();
    FillThumbnailList(m_folder.Path() + QLatin1Char('/'), names, list, images, 60, 120, 90, 0,
        ThumbnailDirection::Column);
    EXPECT_LT(clock.elapsed(), 2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ThumbnailsPending(list); }, 60000));
    // The photos and the sound picture have their thumbnails; the flood and the arithmetic
    // codes that carry too little have no item.
    EXPECT_EQ(list.GetItemCount(), 7);
}

} // namespace
