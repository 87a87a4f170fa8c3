/*
 * Tests the hair page. It lists each of the four views' pictures from the client's hair folder,
 * shows the chosen picture and writes its path into the shared state for the analysis sheet. The
 * fixture writes five pictures into the client folder, puts the page into a 1000 x 560 host and
 * loads the client. Clicks and keys reach the page as list notifications through SendNotification,
 * while Delete and Analysis are driven with real input on a shown host. LayOutHairPage is checked
 * on its own with worked sizes.
 */
#include "skinhair/CHairDialog.h"

#include "HairFixture.h"
#include "core/DataText.h"
#include "platform/ui/CListCtrl.h"
#include "resources/dialogs/HairPageDialog.h"
#include "skinhair/CHairAnalysis.h"
#include "skinhair/HairPageLayout.h"
#include "support/RealInput.h"

#include <QFileInfo>
#include <QListView>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <map>
#include <memory>

using namespace HairPageDialog;

namespace {

class HairPageTest : public HairTest
{
protected:
    HairPageTest()
    {
        m_hair = m_state.m_strClientFolder + QStringLiteral("/hair/");
        for (const char* name :
            { "HairF20240101100000.jpg", "HairF20240102100000.jpg", "HairT20240101100000.jpg",
                "HairR20240101100000.jpg", "Forehead20240101100000.jpg" })
            WritePicture(QStringLiteral("002/0007/hair/") + QLatin1String(name), QSize(64, 48));
        m_host.resize(1000, 560);
        m_page = std::make_unique<CHairDialog>(m_state);
        m_page->Create(&m_host);
        m_page->resize(m_host.size());
        m_page->LoadClient();
    }

    void ClickItem(int view, int item)
    {
        Notification click;
        // Views are numbered from 1, and list ids run in order from IDC_LIST1.
        click.id = IDC_LIST1 + view - 1;
        click.code = NM_CLICK;
        click.item = item;
        // SendNotification returns whether the page handled the notification, and the test stops
        // at once if it did not.
        ASSERT_TRUE(m_page->SendNotification(click));
    }

    CListCtrl& List(int view) { return *m_page->GetDlgItem<CListCtrl>(IDC_LIST1 + view - 1); }

    // The items a view's list shows, top to bottom.
    QStringList Items(int view)
    {
        QStringList items;
        for (int row = 0; row < List(view).GetItemCount(); ++row)
            items << List(view).GetItemText(row, 0);
        return items;
    }

    void Key(int view, Qt::Key key)
    {
        Notification press;
        press.id = IDC_LIST1 + view - 1;
        press.code = LVN_KEYDOWN;
        press.key = key;
        ASSERT_TRUE(m_page->SendNotification(press));
    }

    QString m_hair;
    QWidget m_host;
    std::unique_ptr<CHairDialog> m_page;
};

} // namespace

TEST(HairPageLayoutTest, PicturesTakeTheRoomBetweenTheListsAt4To3)
{
    struct Case
    {
        QSize page;
        int button, list;
        QRect picture1, picture4, caption1, caption3;
    };
    // Wide case: each list gets (500 - 24) / 2 = 238. The pictures fill the height, 16 + 234 + 234
    // + 16 = 500, at 312 x 234. The 800 pixels between the 100-pixel lists leave 800 - 624 = 176,
    // split 88 per side, so the first picture starts at 188. Tall case: 600 pixels give two 300 x
    // 225 columns, and the remaining 450 rows become two 225-row strips.
    const Case cases[] = {
        // Wide: the height decides, the slack goes left and right of the pictures.
        { { 1000, 500 }, 24, 100, { 188, 16, 312, 234 }, { 500, 250, 312, 234 },
            { 188, 0, 312, 16 }, { 188, 484, 312, 16 } },
        // Tall: the width decides, the slack goes into the caption strips.
        { { 800, 900 }, 24, 100, { 100, 225, 300, 225 }, { 400, 450, 300, 225 },
            { 100, 0, 300, 225 }, { 100, 675, 300, 225 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page.width() << "x" << c.page.height());
        const HairPageLayout layout = LayOutHairPage(c.page, c.button, c.list);
        EXPECT_EQ(layout.pictures[0], c.picture1);
        EXPECT_EQ(layout.pictures[3], c.picture4);
        EXPECT_EQ(layout.captions[0], c.caption1);
        EXPECT_EQ(layout.captions[2], c.caption3);
        // Each left list takes half of the height the Analysis button leaves.
        const int hl = (c.page.height() - c.button) / 2;
        EXPECT_EQ(layout.lists[0], QRect(0, 0, c.list, hl));
        EXPECT_EQ(layout.analysis, QRect(0, hl, c.list, c.button));
        EXPECT_EQ(layout.lists[2].bottom(), c.page.height() - 1);
        EXPECT_EQ(layout.lists[3].right(), c.page.width() - 1);
        EXPECT_EQ(layout.remove.right(), c.page.width() - 1);
    }
    // The thumbnail width is 0.7 of the 100-pixel list width, which gives 70.
    EXPECT_EQ(LayOutHairPage({ 1000, 500 }, 24, 100).thumbnail, QSize(70, 51));
}

TEST_F(HairPageTest, ListsShowEachViewsPicturesNewestFirst)
{
    // The later of the two view-1 files is listed first.
    EXPECT_EQ(
        m_page->Names(1), (QStringList { "HairF20240102100000.jpg", "HairF20240101100000.jpg" }));
    EXPECT_EQ(m_page->Names(2), QStringList { "HairT20240101100000.jpg" });
    EXPECT_EQ(m_page->Names(3), QStringList());
    EXPECT_EQ(m_page->Names(4), QStringList { "HairR20240101100000.jpg" });
    EXPECT_EQ(m_page->GetDlgItem<CListCtrl>(IDC_LIST1)->GetItemCount(), 2);
    // The thumbnail width follows the list's real width, truncated to whole pixels.
    EXPECT_EQ(
        m_page->ThumbnailSize().width(), int(0.7 * m_page->GetDlgItemRect(IDC_LIST1).width()));
    EXPECT_EQ(m_page->GetDlgItemText(IDC_ANALYSIS), Say("HairDialog", "analysis"));
    EXPECT_EQ(m_page->GetDlgItemText(IDC_DELETE), Say("HairDialog", "delete"));
}

TEST_F(HairPageTest, ClickShowsThePictureAndHandsItToTheAnalysis)
{
    ClickItem(1, 1);
    const QString path = m_hair + QStringLiteral("HairF20240101100000.jpg");
    // Item 1 of view 1 is the older file, because the list shows the newest first. Its full path
    // goes into slot 0 of the shared state.
    EXPECT_EQ(m_state.m_strHairImage[0], path);
    EXPECT_EQ(
        m_page->GetDlgItemText(IDC_CAPTION1), IsolatedData(QStringLiteral("HairF20240101100000")));
    EXPECT_TRUE(m_page->IsPictureLoaded(1));
    // The placeholder hides once a picture is loaded in that view.
    EXPECT_FALSE(m_page->IsDlgItemVisible(IDC_PLACEHOLDER1));
    EXPECT_EQ(m_page->ShownPicture(), path);
    EXPECT_EQ(m_page->SelectedView(), 1);

    // Clicking the selected item again makes its view the one Delete acts on.
    ClickItem(2, 0);
    EXPECT_EQ(m_page->SelectedView(), 2);
    ClickItem(1, 1);
    EXPECT_EQ(m_page->SelectedView(), 1);
    EXPECT_EQ(m_page->ShownPicture(), path);
    // A click beside the items changes nothing.
    ClickItem(1, -1);
    EXPECT_EQ(m_page->Selected(1), 1);
}

namespace {

// The captions a list's icon view draws, each with the direction it is laid out in.
class DrawnCaptions : public QProxyStyle
{
public:
    // Records the text and layout direction of every item-view cell the list paints, then draws as
    // usual. The map is mutable because drawControl is const.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            item && element == CE_ItemViewItem)
            captions[item->text] = item->direction;
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    mutable std::map<QString, Qt::LayoutDirection> captions;
};

} // namespace

// A picture's file name is data in its thumbnail's caption and over the picture as in its tip:
// where it starts with an Arabic word, it reads as it is written, left to right with its
// extension at its end, not as "F20261216103813.jpg" after the word.
TEST_F(HairPageTest, AFileNameStartingWithAnArabicWordReadsAsWrittenInItsCaption)
{
    m_state.m_iniLanguage.WriteString(
        QStringLiteral("ImportImage"), QStringLiteral("hair"), QStringLiteral("شعر"));
    const QString name = QStringLiteral("شعرF20261216103813.jpg");
    WritePicture(QStringLiteral("002/0007/hair/") + name, QSize(64, 48));
    m_page->LoadClient();
    ASSERT_EQ(Items(1), QStringList { name });

    // Installing the proxy style and grabbing forces a paint that records the captions. The style
    // is removed again before the proxy goes out of scope.
    DrawnCaptions drawn;
    QListView* view = List(1).IconView();
    view->setStyle(&drawn);
    view->grab();
    view->setStyle(nullptr);
    ASSERT_EQ(drawn.captions.count(name), 1u);
    // Left to right means the name is laid out as written, with the extension at its end.
    EXPECT_EQ(drawn.captions[name], Qt::LeftToRight);
    EXPECT_EQ(List(1).GetItemTip(0, 0), IsolatedData(name));
    // So does the caption over the picture, once it is chosen.
    ClickItem(1, 0);
    EXPECT_EQ(
        m_page->GetDlgItemText(IDC_CAPTION1), IsolatedData(QStringLiteral("شعرF20261216103813")));
}

TEST_F(HairPageTest, ArrowsStepThroughTheList)
{
    Key(1, Qt::Key_Left); // nothing chosen yet
    EXPECT_EQ(m_page->Selected(1), -1);
    Key(1, Qt::Key_Right); // the first picture
    EXPECT_EQ(m_page->Selected(1), 0);
    EXPECT_EQ(m_state.m_strHairImage[0], m_hair + QStringLiteral("HairF20240102100000.jpg"));
    Key(1, Qt::Key_Right);
    Key(1, Qt::Key_Right); // at the last: nothing
    EXPECT_EQ(m_page->Selected(1), 1);
    Key(1, Qt::Key_Left);
    Key(1, Qt::Key_Left); // at the first: nothing
    EXPECT_EQ(m_page->Selected(1), 0);
    Key(3, Qt::Key_Right); // an empty list
    EXPECT_EQ(m_page->Selected(3), -1);
    Key(1, Qt::Key_Up); // only Left and Right count
    EXPECT_EQ(m_page->Selected(1), 0);
}

TEST_F(HairPageTest, DeleteRemovesTheShownPictureAfterAsking)
{
    ASSERT_TRUE(RealInput::ShowActive(m_host));
    RealInput::ClickRow(List(1).View(), 0);
    const QString path = m_hair + QStringLiteral("HairF20240102100000.jpg");
    ASSERT_EQ(
        m_page->GetDlgItemText(IDC_CAPTION1), IsolatedData(QStringLiteral("HairF20240102100000")));
    QWidget* remove = m_page->GetDlgItem(IDC_DELETE);

    // The prompt helper answers the next confirmation. Cancel leaves both the file and the list
    // untouched.
    m_prompts.AnswerMessage(IDCANCEL);
    RealInput::Click(remove);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(Items(1).size(), 2);

    m_prompts.AnswerMessage(IDOK);
    RealInput::Click(remove);
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_FALSE(m_prompts.asked().empty());
    // The question shows the isolated full path under the delete caption.
    EXPECT_EQ(m_prompts.asked().back().text, IsolatedData(path));
    EXPECT_EQ(m_prompts.asked().back().caption, Say("HairDialog", "string_delete"));
    EXPECT_EQ(Items(1), QStringList { "HairF20240101100000.jpg" });
    // Deleting the shown picture also clears its slot in the shared state and its caption, and
    // brings the placeholder back.
    EXPECT_EQ(m_state.m_strHairImage[0], QString());
    EXPECT_EQ(m_page->GetDlgItemText(IDC_CAPTION1), QString());
    EXPECT_TRUE(m_page->IsDlgItemVisible(IDC_PLACEHOLDER1));
    // The other views keep their lists.
    EXPECT_EQ(Items(2), QStringList { "HairT20240101100000.jpg" });

    // Nothing shown: nothing is asked.
    const size_t asked = m_prompts.asked().size();
    RealInput::Click(remove);
    EXPECT_EQ(m_prompts.asked().size(), asked);
    EXPECT_EQ(Items(1), QStringList { "HairF20240101100000.jpg" });
}

TEST_F(HairPageTest, ClearPageForgetsTheClient)
{
    ClickItem(1, 0);
    ClickItem(4, 0);
    // The capture view is set by hand, to show that ClearPage resets it to 0 as well.
    m_page->m_nCaptureView = 3;
    m_page->ClearPage();
    for (int view = 1; view <= 4; ++view) {
        SCOPED_TRACE(view);
        EXPECT_EQ(m_state.m_strHairImage[view - 1], QString());
        EXPECT_EQ(m_page->Names(view), QStringList());
        EXPECT_EQ(m_page->Selected(view), -1);
        EXPECT_FALSE(m_page->IsPictureLoaded(view));
    }
    EXPECT_EQ(m_page->m_nCaptureView, 0);
    EXPECT_EQ(m_page->SelectedView(), 0);
    EXPECT_EQ(m_page->ShownPicture(), QString());
}

TEST_F(HairPageTest, AnalysisOpensOnTheChosenPictures)
{
    ASSERT_TRUE(RealInput::ShowActive(m_host));
    // Chooses view 2's only picture with a real click, so the analysis opens on it.
    RealInput::ClickRow(List(2).View(), 0);
    QString name;
    WhileModal(
        [&] {
            RealInput::Click(m_page->GetDlgItem(IDC_ANALYSIS));
            return 0;
        },
        [&](CDialog& dialog) {
            ASSERT_NE(dynamic_cast<CHairAnalysis*>(&dialog), nullptr);
            name = dialog.GetDlgItemText(1259);
            dialog.EndDialog(IDCANCEL);
        });
    EXPECT_EQ(name, QStringLiteral("HairT20240101100000"));
}
