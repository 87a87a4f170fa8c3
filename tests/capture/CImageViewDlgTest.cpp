/*
 * Opens CImageViewDlg on pictures written to a temporary folder and inspects it while its modal
 * loop runs. RunViewer sets the image path and queues the check on a zero-delay timer owned by the
 * viewer. If the check leaves the dialog open, it closes it with IDOK, and DoModal's result is
 * returned. The tests cover fitting and centring, unreadable files, an empty path and scrolling
 * once the window is smaller than the picture.
 */
#include "capture/CImageViewDlg.h"

#include "resources/dialogs/ImageViewDialog.h"
#include "support/PictureFixture.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QFileInfo>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace ImageViewDialog;

namespace {

// Runs the viewer on a picture and looks at it from inside its modal loop.
int RunViewer(const QString& path, const std::function<void(CImageViewDlg&)>& look)
{
    CImageViewDlg viewer;
    viewer.m_strImagePath = path;
    // The timer fires only once the modal loop runs, so look sees the dialog laid out and shown.
    QTimer::singleShot(0, &viewer, [&] {
        look(viewer);
        if (viewer.isVisible())
            viewer.EndDialog(IDOK);
    });
    return viewer.DoModal();
}

TEST(ImageViewDlg, PictureIsFittedIntoTheClientAreaAndCentred)
{
    TempFolder folder;
    struct Case
    {
        const char* name;
        int w, h;
        bool fullHeight;
    };
    // tall is three times as high as wide and fits the height; wide is far wider than the client
    // area and fits the width.
    const Case cases[] = {
        { "tall.jpg", 300, 900, true },
        { "wide.jpg", 1600, 300, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.File(QString::fromLatin1(c.name));
        ASSERT_TRUE(WritePicture(path, c.w, c.h, Qt::darkGray));
        RunViewer(path, [&](CImageViewDlg& viewer) {
            // The title is the file name without its four-character .jpg extension.
            EXPECT_EQ(viewer.windowTitle(), QString::fromLatin1(c.name).chopped(4));
            const QRect client = viewer.rect();
            const QRect drawn = viewer.DrawingRect();
            ASSERT_FALSE(drawn.isEmpty());
            if (c.fullHeight) {
                EXPECT_EQ(drawn.top(), 0);
                EXPECT_EQ(drawn.height(), client.height());
                // Width is the client height divided by the 3:1 height-to-width ratio, truncated:
                // a 600 high client gives 200, left at (width-200)/2.
                EXPECT_EQ(drawn.width(),
                    static_cast<int>(
                        client.height() / (static_cast<float>(c.h) / static_cast<float>(c.w))));
                EXPECT_EQ(drawn.left(), (client.width() - drawn.width()) / 2);
            } else {
                EXPECT_EQ(drawn.left(), 0);
                EXPECT_EQ(drawn.width(), client.width());
                EXPECT_EQ(drawn.top(), (client.height() - drawn.height()) / 2);
            }
            // The picture is painted where it was fitted, the rest stays background; a grey JPEG
            // keeps its grey exactly.
            const QImage shot = viewer.grab().toImage();
            const QPoint middle = drawn.center();
            EXPECT_EQ(shot.pixelColor(middle), QColor(Qt::darkGray));
            const QPoint outside
                = c.fullHeight ? QPoint(2, client.height() / 2) : QPoint(client.width() / 2, 2);
            EXPECT_NE(shot.pixelColor(outside), QColor(Qt::darkGray));
        });
    }
}

TEST(ImageViewDlg, UnloadablePictureShowsAnEmptyWindowUnderItsName)
{
    TempFolder folder;
    const QString broken = folder.Write(QStringLiteral("eye 2.jpg"), "no picture here");
    const QString missing = folder.File(QStringLiteral("gone.jpg"));
    // A file holding text and a file that does not exist are handled alike.
    for (const QString& path : { broken, missing }) {
        SCOPED_TRACE(path.toStdString());
        bool looked = false;
        RunViewer(path, [&](CImageViewDlg& viewer) {
            looked = true;
            // completeBaseName drops only the extension and keeps the space, as in eye 2.
            EXPECT_EQ(viewer.windowTitle(), QFileInfo(path).completeBaseName());
            EXPECT_TRUE(viewer.DrawingRect().isEmpty());
            EXPECT_FALSE(viewer.grab().isNull());
        });
        // The look ran, so the dialog entered its modal loop instead of ending on the bad picture.
        EXPECT_TRUE(looked);
    }
}

TEST(ImageViewDlg, EmptyPathEndsAtOnce)
{
    // Without a path DoModal returns IDCANCEL.
    EXPECT_EQ(RunViewer(QString(), [](CImageViewDlg&) {}), IDCANCEL);
}

TEST(ImageViewDlg, SmallerWindowScrollsThePicture)
{
    TempFolder folder;
    const QString path = folder.File(QStringLiteral("skin.jpg"));
    ASSERT_TRUE(WritePicture(path, 640, 480, Qt::darkRed));
    RunViewer(path, [&](CImageViewDlg& viewer) {
        auto* bar = viewer.findChild<QScrollBar*>();
        ASSERT_NE(bar, nullptr);
        // At its opening size the whole picture fits and the scroll bar is hidden.
        EXPECT_FALSE(bar->isVisibleTo(&viewer));
        const int opened = viewer.height();
        // 100 pixels shorter, the bar appears with a range of at least 50.
        viewer.resize(viewer.width(), opened - 100);
        QApplication::processEvents();
        ASSERT_TRUE(bar->isVisibleTo(&viewer));
        EXPECT_GE(bar->maximum(), 50);
        const int page = bar->pageStep();
        EXPECT_GT(page, 0);
        QWidget* picture = viewer.GetDlgItem(IDC_PICTURE);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // A page step scrolls by the bar's page size and moves the picture up by as much.
        EXPECT_EQ(viewer.ScrollPosition(), page);
        EXPECT_EQ(picture->y(), -page);
        // The thumb dragged to the end: the content follows it to the bar's last position.
        bar->setSliderDown(true);
        bar->setSliderPosition(bar->maximum());
        bar->setSliderDown(false);
        EXPECT_EQ(viewer.ScrollPosition(), bar->maximum());
        EXPECT_EQ(picture->y(), -bar->maximum());
        // Twenty page steps back are more than the range needs; scrolling stops at 0.
        for (int step = 0; step < 20; ++step)
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        EXPECT_EQ(viewer.ScrollPosition(), 0);
        EXPECT_EQ(picture->y(), 0);
    });
}

} // namespace
