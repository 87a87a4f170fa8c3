/*
 * Tests CTwinCompareDlg, which shows two pictures side by side with a strip of thumbnails and
 * category buttons, by driving it through its controls and reading back its state and painted
 * pixels. The fixture writes four solid-colour JPEGs into the client folder of the shared m_state:
 * two right-iris pictures with different stamps, one left-iris picture and one skin picture. Open
 * builds a fresh dialog over that same m_state, so whatever a test writes into m_state before Open
 * or before a click is what the dialog reads. Key and CaptionColour stand in for a key press on
 * the strip and a look at the right caption's painted colour.
 */
#include "iris/CTwinCompareDlg.h"

#include "IrisPageFixture.h"
#include "controls/CTPListCtrl.h"
#include "controls/ListCellTip.h"
#include "platform/tooltip/TipControl.h"
#include "platform/tooltip/TipWindow.h"
#include "resources/dialogs/TwinCompareDialog.h"
#include "support/InkPlace.h"
#include "support/PeakMemory.h"
#include "support/PictureFiles.h"
#include "support/RealInput.h"
#include "support/WidgetEvents.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

using namespace TwinCompareDialog;

namespace {

class TwinCompareTest : public IrisPageTest
{
protected:
    TwinCompareTest()
    {
        // The newer right picture is green; the left pane opens on it in mode 0, which is why the
        // magnifier test expects green inside its lens.
        Picture(QStringLiteral("iris/Right20250101100000.jpg"), Qt::red);
        Picture(QStringLiteral("iris/Right20250202100000.jpg"), Qt::green);
        Picture(QStringLiteral("iris/Left20250101100000.jpg"), Qt::blue);
        Picture(QStringLiteral("skin/Nose20250101100000.jpg"), Qt::yellow);
    }

    // A failed write is reported but the test goes on, so later checks then show what the missing
    // file changed.
    void Picture(const QString& name, QColor colour, QSize size = { 400, 300 })
    {
        EXPECT_TRUE(WriteJpeg(m_state.m_strClientFolder + QLatin1Char('/') + name, size.width(),
            size.height(), colour));
    }

    QString Client(const QString& name) const
    {
        return m_state.m_strClientFolder + QLatin1Char('/') + name;
    }

    // Every call makes a new dialog; the mode is set before Create and the dialog is shown at
    // once, so its geometry and loaded panes can be read right after.
    std::unique_ptr<CTwinCompareDlg> Open(int mode)
    {
        auto dialog = std::make_unique<CTwinCompareDlg>(m_state);
        dialog->SetMode(mode);
        dialog->Create(nullptr);
        dialog->show();
        return dialog;
    }

    // The key reaches the dialog as a strip notification with the key's code, not as a real key
    // event through the list view.
    static void Key(CTwinCompareDlg& dialog, int key)
    {
        Notification press;
        press.id = IDC_STRIP;
        press.code = LVN_KEYDOWN;
        press.key = key;
        dialog.SendNotification(press);
    }

    static QColor CaptionColour(CTwinCompareDlg& dialog)
    {
        // The round rectangle's colour, as the caption paints it.
        QWidget* caption = dialog.GetDlgItem(IDC_RIGHT_CAPTION);
        // Sampled two pixels below the caption's top edge, at its horizontal middle, where the
        // round rectangle's fill lies.
        return caption->grab().toImage().pixelColor(caption->width() / 2, 2);
    }
};

TEST_F(TwinCompareTest, ModeDecidesTheCategoryButtons)
{
    // In mode 0 the two visible buttons share the left half of the picture area: each is about a
    // quarter of it wide, and the second ends exactly at the half.
    auto iris = Open(0);
    EXPECT_TRUE(iris->IsDlgItemVisible(IDC_CATEGORY_1));
    EXPECT_TRUE(iris->IsDlgItemVisible(IDC_CATEGORY_2));
    for (int id : { IDC_CATEGORY_3, IDC_CATEGORY_4, IDC_CATEGORY_5, IDC_CATEGORY_6 })
        EXPECT_FALSE(iris->IsDlgItemVisible(id));
    const int half = iris->GetDlgItemRect(IDC_PICTURE_AREA).width() / 2;
    EXPECT_NEAR(iris->GetDlgItemRect(IDC_CATEGORY_1).width(), half / 2, 1);
    EXPECT_EQ(iris->GetDlgItemRect(IDC_CATEGORY_2).right() + 1, half);
    EXPECT_EQ(iris->GetDlgItemText(IDC_CATEGORY_1), Say("ImportImage", "right"));
    EXPECT_EQ(iris->GetDlgItemText(IDCANCEL), Say("CompareEyeDlg", "cancel"));

    // Mode 1 shows all six buttons, each about a sixth of that half wide; the larger tolerance
    // allows for the division not coming out even.
    auto skin = Open(1);
    for (int n = 0; n < 6; ++n) {
        EXPECT_TRUE(skin->IsDlgItemVisible(kCategoryButtons[n]));
        EXPECT_NEAR(skin->GetDlgItemRect(kCategoryButtons[n]).width(), half / 6, 6);
    }
    EXPECT_EQ(skin->GetDlgItemText(IDC_CATEGORY_4), Say("ImportImage", "nose"));
}

TEST_F(TwinCompareTest, OpensOnTheNewestAndTheButtonShowsThePagesChoice)
{
    // The page's choice for the right eye is the older picture, yet the dialog still opens on the
    // newest, and the strip lists the pictures newest first.
    m_state.m_strIrisImage[0] = Client(QStringLiteral("iris/Right20250101100000.jpg"));
    auto dialog = Open(0);
    EXPECT_EQ(dialog->LeftPath(), Client(QStringLiteral("iris/Right20250202100000.jpg")));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_LEFT_CAPTION), QStringLiteral("Right20250202100000"));
    EXPECT_EQ(dialog->ThumbnailNames(),
        (QStringList { "Right20250202100000.jpg", "Right20250101100000.jpg" }));
    EXPECT_FALSE(dialog->PaneLoaded(true));

    // Clicking a category button loads the page's choice for it instead of the newest.
    Click(*dialog, IDC_CATEGORY_1);
    EXPECT_EQ(dialog->LeftPath(), m_state.m_strIrisImage[0]);

    // The left eye's chosen picture is gone: the newest left picture stands in.
    m_state.m_strIrisImage[1] = Client(QStringLiteral("iris/Left20240101100000.jpg"));
    Click(*dialog, IDC_CATEGORY_2);
    EXPECT_EQ(dialog->LeftPath(), Client(QStringLiteral("iris/Left20250101100000.jpg")));
    EXPECT_EQ(dialog->ThumbnailNames(), QStringList { "Left20250101100000.jpg" });
}

TEST_F(TwinCompareTest, StripPicksTheRightPaneAndTheCaptionTellsSameFromOther)
{
    auto dialog = Open(0);
    // Up steps to the next picture, starting from none.
    Key(*dialog, Qt::Key_Up);
    EXPECT_EQ(dialog->Selection(), 0);
    EXPECT_EQ(dialog->RightPath(), dialog->LeftPath());
    EXPECT_EQ(CaptionColour(*dialog), QColor(200, 255, 180));
    // Down at item 0 leaves the selection where it is.
    Key(*dialog, Qt::Key_Down); // at the first picture: nothing
    EXPECT_EQ(dialog->Selection(), 0);
    // The second Up reaches the older picture; the caption then names it and takes the other
    // colour.
    Key(*dialog, Qt::Key_Up);
    EXPECT_EQ(dialog->RightPath(), Client(QStringLiteral("iris/Right20250101100000.jpg")));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_RIGHT_CAPTION), QStringLiteral("Right20250101100000"));
    EXPECT_EQ(CaptionColour(*dialog), QColor(255, 233, 127));
    EXPECT_TRUE(dialog->PaneLoaded(true));
    EXPECT_EQ(
        dialog->Placement(true).drawn.left(), dialog->GetDlgItemRect(IDC_PICTURE_AREA).width() / 2);
}

TEST_F(TwinCompareTest, ClickOnAThumbnailShowsItsOwnFile)
{
    // A damaged picture between the two gets no item, so the item after it is the second one.
    m_folder.Write(QStringLiteral("001/001/iris/Right20250115100000.jpg"), "\xFF\xD8 damaged");
    auto dialog = Open(0);
    auto* strip = dialog->GetDlgItem<CTPListCtrl>(IDC_STRIP);
    ASSERT_EQ(strip->GetItemCount(), 2);
    QRect item;
    ASSERT_TRUE(strip->GetItemRect(1, &item, LVIR_ICON));
    // The icon's centre is mapped from strip coordinates to the viewport, where the click must
    // land.
    QTest::mouseClick(
        strip->View()->viewport(), Qt::LeftButton, {}, strip->ViewportFromClient(item.center()));
    EXPECT_EQ(dialog->Selection(), 1);
    EXPECT_EQ(dialog->RightPath(), Client(QStringLiteral("iris/Right20250101100000.jpg")));
}

// The strip's tip shows a thumbnail's file name as it is written: in Arabic the extension stands
// at the right end after the time stamp, not "jpg.20261216031704" before the word.
TEST_F(TwinCompareTest, AnArabicFileNameTipReadsAsItIsWritten)
{
    const QString word = QStringLiteral("يمين");
    const QString stamp = QStringLiteral("20261216031704");
    const QString extension = QStringLiteral("jpg");
    // The strip lists one item although the fixture wrote two "Right" files, so it picks pictures
    // by the category word from the language file, here the Arabic one.
    m_state.m_iniLanguage.WriteString(QStringLiteral("ImportImage"), QStringLiteral("right"), word);
    Picture(QStringLiteral("iris/") + word + stamp + QLatin1Char('.') + extension, Qt::red);
    auto dialog = Open(0);
    auto* strip = dialog->GetDlgItem<CTPListCtrl>(IDC_STRIP);
    ASSERT_EQ(strip->GetItemCount(), 1);
    // The tip is reached through const accessors; the delay is cut to a few milliseconds so the
    // wait below stays short.
    auto& tips = const_cast<TipControl&>(strip->CellTip().Tip());
    tips.SetDelay(5);
    QRect item;
    ASSERT_TRUE(strip->GetItemRect(0, &item, LVIR_ICON));
    SendMouse(
        strip->View()->viewport(), QEvent::MouseMove, strip->ViewportFromClient(item.center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tips.IsShown(); }, 1000));
    auto* tip = const_cast<TipWindow*>(tips.Window());
    const std::vector<int> at
        = InkPlacesInTip(*tip, tip->palette().color(QPalette::Text), { stamp, extension });
    EXPECT_GE(at[0], 0);
    EXPECT_GT(at[1], at[0]);
}

TEST_F(TwinCompareTest, TheCrossShowsOverThePicturesOnly)
{
    auto dialog = Open(0);
    // The window is made really active first, since the shape is read from the window's own
    // cursor, which the dialog sets as the pointer moves.
    ASSERT_TRUE(RealInput::ShowActive(*dialog));
    auto* strip = dialog->GetDlgItem<CTPListCtrl>(IDC_STRIP);
    QRect thumbnail;
    ASSERT_TRUE(strip->GetItemRect(0, &thumbnail, LVIR_ICON));
    const QRect area = dialog->GetDlgItemRect(IDC_PICTURE_AREA);
    // The pointer as the user sees it: the window's, over whatever lies under it.
    const auto pointerAt = [&](QWidget* widget, const QPoint& at) {
        QTest::mouseMove(widget, at);
        return dialog->windowHandle()->cursor().shape();
    };
    // The moves go from the pictures straight onto the strip and back, so each arrow also shows
    // that leaving the pictures restores the cursor.
    EXPECT_EQ(pointerAt(dialog.get(), area.center()), Qt::CrossCursor);
    // Straight from the pictures onto the strip: on a thumbnail and beside the thumbnails.
    QWidget* viewport = strip->View()->viewport();
    EXPECT_EQ(pointerAt(viewport, strip->ViewportFromClient(thumbnail.center())), Qt::ArrowCursor);
    EXPECT_EQ(
        pointerAt(dialog.get(), area.bottomLeft() + QPoint(area.width() / 3, -2)), Qt::CrossCursor);
    // Near the viewport's bottom-right corner, beside the thumbnails rather than on one.
    EXPECT_EQ(pointerAt(viewport, QPoint(viewport->width() - 3, viewport->height() - 3)),
        Qt::ArrowCursor);
    EXPECT_EQ(pointerAt(dialog->GetDlgItem(IDC_RIGHT_CAPTION), QPoint(2, 2)), Qt::ArrowCursor);
}

TEST_F(TwinCompareTest, CategoryWithoutPicturesShowsEmptyPanes)
{
    auto dialog = Open(1);
    // Category 4 has the skin picture, so the left pane loads; category 5 has none, so both panes
    // empty.
    Click(*dialog, IDC_CATEGORY_4);
    EXPECT_TRUE(dialog->PaneLoaded(false)); // the nose picture
    Click(*dialog, IDC_CATEGORY_5);
    EXPECT_FALSE(dialog->PaneLoaded(false));
    EXPECT_FALSE(dialog->PaneLoaded(true));
    EXPECT_TRUE(dialog->ThumbnailNames().isEmpty());
    EXPECT_EQ(dialog->GetDlgItemText(IDC_RIGHT_CAPTION), QString());
    // The left caption still names the last picture the left pane showed.
    EXPECT_EQ(dialog->GetDlgItemText(IDC_LEFT_CAPTION), QStringLiteral("Nose20250101100000"));
    // A quarter across and half down is the left pane's middle, painted white when empty.
    const QImage composed = dialog->ComposePictures();
    EXPECT_EQ(composed.pixelColor(composed.width() / 4, composed.height() / 2), QColor(Qt::white));
}

TEST_F(TwinCompareTest, MagnifierAndReadoutFollowTheButtonsOverThePictures)
{
    auto dialog = Open(0);
    const QRect area = dialog->GetDlgItemRect(IDC_PICTURE_AREA);
    const PanePlacement left = dialog->Placement(false);
    const QPoint centre = area.topLeft() + left.drawn.center();

    // A move then a left press shows the readout, whose grey box sits 12 pixels right of and above
    // the pointer.
    SendMouse(dialog.get(), QEvent::MouseMove, centre);
    SendMouse(dialog.get(), QEvent::MouseButtonPress, centre, Qt::LeftButton);
    QImage composed = dialog->ComposePictures();
    // The box of the readout: grey, right of and above the pointer.
    EXPECT_EQ(composed.pixelColor(left.drawn.center() + QPoint(12, -12)), QColor(128, 128, 128));
    SendMouse(dialog.get(), QEvent::MouseButtonRelease, centre, Qt::LeftButton);

    // Over an empty right pane the magnifier draws nothing.
    const QPoint rightPane = area.topLeft() + QPoint(area.width() * 3 / 4, area.height() / 2);
    SendMouse(dialog.get(), QEvent::MouseButtonPress, rightPane, Qt::RightButton);
    composed = dialog->ComposePictures();
    EXPECT_EQ(composed.pixelColor(rightPane - area.topLeft()), QColor(Qt::white));
    SendMouse(dialog.get(), QEvent::MouseButtonRelease, rightPane, Qt::RightButton);

    // Over the left picture the lens shows it, outlined in black.
    SendMouse(dialog.get(), QEvent::MouseButtonPress, centre, Qt::RightButton);
    composed = dialog->ComposePictures();
    // MagnifierAt works out where the lens lies for that point in the pane; the lens centre must
    // show the green picture, and its top edge the black outline.
    const auto lens = MagnifierAt(left.drawn.center(), left);
    ASSERT_TRUE(lens);
    const QColor inside = composed.pixelColor(lens->lens.center());
    EXPECT_GT(inside.green(), 200);
    EXPECT_LT(inside.red(), 60);
    EXPECT_EQ(composed.pixelColor(lens->lens.center().x(), lens->lens.top()), QColor(Qt::black));
}

// A camera's photo is read at the size its pane and the magnifier show (three times the pane),
// not whole: opening costs a fraction of the photo, and the lens shows each part of the photo
// where the pointer is.
TEST_F(TwinCompareTest, ALargePhotoIsReadAtTheSizeItIsShown)
{
    ASSERT_TRUE(WriteSplitJpeg(
        Client(QStringLiteral("iris/Right20250303100000.jpg")), 6000, 4000, Qt::red, Qt::blue));
    std::unique_ptr<CTwinCompareDlg> dialog;
    const qint64 rise = PeakMemoryRise([&] { dialog = Open(0); });
    ASSERT_TRUE(dialog->PaneLoaded(false));
    const PanePlacement left = dialog->Placement(false);
    // The placement still gives the photo's full pixel size, though it was read smaller.
    EXPECT_EQ(left.picture, QSize(6000, 4000));
    // The limit applies only when the measured rise isn't negative; 40 << 20 is 40 MiB.
    if (rise >= 0) {
        // Whole, the photo's decode alone takes 72 MB.
        EXPECT_LT(rise, qint64(40) << 20);
    }
    const QRect area = dialog->GetDlgItemRect(IDC_PICTURE_AREA);
    for (const auto& [x, colour] : { std::pair { 1, QColor(Qt::red) }, { 3, QColor(Qt::blue) } }) {
        SCOPED_TRACE(x);
        const QPoint over
            = left.drawn.topLeft() + QPoint(left.drawn.width() * x / 4, left.drawn.height() / 2);
        SendMouse(dialog.get(), QEvent::MouseButtonPress, area.topLeft() + over, Qt::RightButton);
        const auto lens = MagnifierAt(over, left);
        ASSERT_TRUE(lens);
        const QColor inside = dialog->ComposePictures().pixelColor(lens->lens.center());
        SendMouse(dialog.get(), QEvent::MouseButtonRelease, area.topLeft() + over, Qt::RightButton);
        // Each channel may be off by 40 after the JPEG round trip and scaling.
        EXPECT_NEAR(inside.red(), colour.red(), 40);
        EXPECT_NEAR(inside.blue(), colour.blue(), 40);
    }
}

} // namespace
