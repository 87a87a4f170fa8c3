/*
 * Tests the client's skin page, which lists each area's pictures under previews and has clickable
 * spots on a figure. The page also lays out its columns and opens the skin dialogs from its
 * buttons. The fixture places the page in a 1100 x 600 host with a tooltip manager attached.
 * Picture writes JPG files into the client's skin folder. LoadClient then reads them into per-area
 * lists and fills m_state.m_strSkinImage. List notifications and mouse events are sent straight to
 * the page, which lets tests choose pictures, delete them and hover or click the spots.
 */
#include "SkinFixture.h"

#include "core/DataText.h"
#include "iris/CCompareEyeDlg.h"
#include "platform/tooltip/CVXPTooltipManager.h"
#include "platform/ui/CListCtrl.h"
#include "resources/dialogs/SkinPageDialog.h"
#include "skinhair/CSkinAnalysis.h"
#include "skinhair/CSkinDialog.h"
#include "skinhair/CSkinEditProductDlg.h"
#include "skinhair/SkinPageLayout.h"
#include "support/WidgetEvents.h"

#include <QFileInfo>
#include <QImage>

using namespace SkinPageDialog;

class SkinPage : public SkinTest
{
protected:
    SkinPage()
    {
        m_host.resize(1100, 600);
        // The page reads the tooltip manager from the shared state, so it is set before the page
        // is created.
        m_state.m_pTipManager = &m_tips;
        m_page = std::make_unique<CSkinDialog>(m_state);
        m_page->Create(&m_host);
        m_tips.Attach(&m_host);
        m_tips.AddWindow(m_page.get());
        m_host.show();
        m_page->show();
        // Control rectangles are stored only after both host and page are shown.
        m_page->StoreControlRects();
    }

    // A picture of the client's skin folder, named as the page names its pictures.
    QString Picture(const QString& name, QColor colour = Qt::darkYellow)
    {
        const QString path = m_state.m_strClientFolder + "/skin/" + name;
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(colour);
        // The save is checked here so a failed write shows up in the test that asked for the
        // picture.
        EXPECT_TRUE(picture.save(path, "JPG"));
        return path;
    }

    void Send(int list, int code, int item, int key = 0)
    {
        Notification notification;
        notification.id = list;
        notification.code = code;
        notification.item = item;
        notification.key = key;
        m_page->SendNotification(notification);
    }
    CListCtrl* List(int id) const { return m_page->GetDlgItem<CListCtrl>(id); }
    void Move(const QPoint& point) { SendMouse(m_page.get(), QEvent::MouseMove, point); }
    // A click is a press followed by a release at the same point, both with the left button.
    void Press(const QPoint& point)
    {
        SendMouse(m_page.get(), QEvent::MouseButtonPress, point, Qt::LeftButton);
        SendMouse(m_page.get(), QEvent::MouseButtonRelease, point, Qt::LeftButton);
    }
    QRect Spot(int id) const { return m_page->GetDlgItemRect(id); }

    QWidget m_host;
    CVXPTooltipManager m_tips;
    std::unique_ptr<CSkinDialog> m_page;
};

TEST_F(SkinPage, StartsWithItsCaptionsAndTheFigure)
{
    EXPECT_EQ(m_page->GetDlgItemText(IDC_FOREHEAD_CAPTION), Say("SkinDlg", "forehead"));
    EXPECT_EQ(m_page->GetDlgItemText(IDC_ANALYSIS), Say("SkinDlg", "analysis"));
    EXPECT_FALSE(m_page->IsDlgItemVisible(IDC_CT));
    EXPECT_FALSE(m_page->IsDlgItemVisible(IDC_EXTRA_PRODUCTS));
    EXPECT_FALSE(m_page->GetDlgItem<CStatic>(IDC_FIGURE)->GetBitmap().isNull());
    EXPECT_GT(m_page->ThumbSize().width(), 0);
}

TEST_F(SkinPage, AClientWithoutSkinPicturesShowsEmptyLists)
{
    // A stale path in a slot is cleared by LoadClient when the client has no pictures for that
    // area.
    m_state.m_strSkinImage[2] = "/old/face.jpg";
    m_page->LoadClient();
    for (int area = 0; area < kSkinAreaCount; ++area) {
        EXPECT_TRUE(m_page->AreaNames(area).isEmpty());
        EXPECT_TRUE(m_state.m_strSkinImage[area].isEmpty());
        EXPECT_FALSE(m_page->HasPreview(area));
    }
}

TEST_F(SkinPage, ListsShowEachAreasPicturesNewestFirstAndTheChoiceGoesToTheSlot)
{
    Picture("Body20240101090000.jpg");
    const QString newest = Picture("Body20250101090000.jpg");
    Picture("Nose20250101090000.jpg");
    // A name that starts with no area's name belongs to no list.
    Picture("notes.jpg");
    m_page->LoadClient();
    // Names end in a timestamp and are listed newest first, so 2025 comes before 2024.
    EXPECT_EQ(m_page->AreaNames(kSkinBody),
        QStringList({ "Body20250101090000.jpg", "Body20240101090000.jpg" }));
    EXPECT_EQ(m_page->AreaNames(kSkinNose).size(), 1);
    EXPECT_TRUE(m_page->AreaNames(kSkinFace).isEmpty());

    // Down with no choice takes the newest picture; Up at the first does nothing.
    Send(IDC_BODY_LIST, LVN_KEYDOWN, -1, Qt::Key_Down);
    EXPECT_EQ(m_page->Selection(kSkinBody), 0);
    EXPECT_EQ(m_state.m_strSkinImage[kSkinBody], newest);
    EXPECT_EQ(m_page->AreaPicture(kSkinBody), newest);
    EXPECT_TRUE(m_page->HasPreview(kSkinBody));
    EXPECT_EQ(m_page->ShownPicture(), newest);
    EXPECT_EQ(m_page->SelectedArea(), kSkinBody);
    Send(IDC_BODY_LIST, LVN_KEYDOWN, -1, Qt::Key_Up);
    EXPECT_EQ(m_page->Selection(kSkinBody), 0);
    Send(IDC_BODY_LIST, LVN_KEYDOWN, -1, Qt::Key_Down);
    // From row 0 the first Down reaches row 1, and the second stops there, since the list has only
    // two rows.
    Send(IDC_BODY_LIST, LVN_KEYDOWN, -1, Qt::Key_Down);
    EXPECT_EQ(m_page->Selection(kSkinBody), 1);

    // A click on the nose list makes its picture Delete's target; the body choice stays.
    Send(IDC_NOSE_LIST, NM_CLICK, 0);
    EXPECT_EQ(m_page->SelectedArea(), kSkinNose);
    EXPECT_EQ(m_page->Selection(kSkinBody), 1);
    // Clicking the body's chosen picture again only makes it the target again.
    Send(IDC_BODY_LIST, NM_CLICK, 1);
    EXPECT_EQ(m_page->SelectedArea(), kSkinBody);
    EXPECT_EQ(m_page->ShownPicture(), m_page->AreaPicture(kSkinBody));
}

TEST_F(SkinPage, DeleteAsksAndForgetsTheAreasPicture)
{
    Picture("Body20240101090000.jpg");
    const QString chosen = Picture("Body20250101090000.jpg");
    m_page->LoadClient();
    Send(IDC_BODY_LIST, NM_CLICK, 0);

    // Cancel keeps the file. The prompt names the chosen picture and uses the page's delete
    // caption.
    m_prompts.AnswerMessage(IDCANCEL);
    Click(*m_page, IDC_DELETE);
    EXPECT_TRUE(QFileInfo::exists(chosen));
    EXPECT_EQ(m_prompts.asked().back().text, IsolatedData(chosen));
    EXPECT_EQ(m_prompts.asked().back().caption, Say("SkinDlg", "delete"));

    m_prompts.AnswerMessage(IDOK);
    // On OK the file is removed, the slot and preview are cleared and the list loses that row. No
    // area is left selected.
    Click(*m_page, IDC_DELETE);
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_TRUE(m_state.m_strSkinImage[kSkinBody].isEmpty());
    EXPECT_FALSE(m_page->HasPreview(kSkinBody));
    EXPECT_EQ(m_page->AreaNames(kSkinBody), QStringList({ "Body20240101090000.jpg" }));
    EXPECT_TRUE(m_page->ShownPicture().isEmpty());
    EXPECT_EQ(m_page->SelectedArea(), kNoSkinArea);

    // Nothing chosen: nothing asked.
    const size_t asked = m_prompts.asked().size();
    Click(*m_page, IDC_DELETE);
    EXPECT_EQ(m_prompts.asked().size(), asked);
}

TEST_F(SkinPage, ColumnsShareTheWidthRightOfTheFirstPreview)
{
    const QRect first = m_page->GetDlgItemRect(IDC_FOREHEAD_PREVIEW);
    // The expected numbers fit a 10-pixel margin at the right and bottom. (661 - 10) / 6 = 108.5
    // is cut to 108, and the lists end at 560 - 10 = 550.
    m_page->resize(first.left() + 651 + 10, 560);
    EXPECT_EQ(m_page->GetDlgItemRect(IDC_FOREHEAD_PREVIEW).size(), QSize(108, 81));
    EXPECT_EQ(m_page->GetDlgItemRect(IDC_BODY_PREVIEW).left(), first.left() + 5 * 108);
    EXPECT_EQ(m_page->GetDlgItemRect(IDC_NOSE_LIST).bottom() + 1, 550);
    EXPECT_EQ(m_page->ThumbSize(), QSize(75, 54));

    // The same margin gives (800 - 340 - 10) / 6 = 75 per column. Captions sit under the previews
    // (10 + 54 = 64) at the given height of 30. The lists run from 64 + 30 = 94 to 400 - 10 = 390.
    const SkinColumns columns
        = LayoutSkinColumns(QRect(0, 0, 800, 400), QRect(340, 10, 110, 80), 30);
    EXPECT_EQ(columns.preview[1], QRect(340 + 75, 10, 75, 54));
    EXPECT_EQ(columns.caption[1], QRect(415, 64, 75, 30));
    EXPECT_EQ(columns.list[5], QRect(340 + 5 * 75, 94, 75, 390 - 94));
}

TEST_F(SkinPage, HotSpotsNameTheirAreaAndTheFirstTestedWinsOnACommonEdge)
{
    struct Case
    {
        const char* where;
        QPoint point;
        int area;
    };
    const QRect forehead = Spot(IDC_FOREHEAD_SPOT);
    const QRect face = Spot(IDC_FACE_SPOT2);
    // top + height and left + width are one pixel past a QRect's own bottom and right. So these
    // points lie on the edge shared with the next spot, and the spot tested first takes them.
    const Case cases[] = {
        { "forehead middle", forehead.center(), kSkinForehead },
        { "forehead bottom edge", QPoint(forehead.center().x(), forehead.top() + forehead.height()),
            kSkinForehead },
        { "face next to nose", QPoint(face.left() + face.width(), face.center().y()), kSkinFace },
        { "nose", Spot(IDC_NOSE_SPOT).center() + QPoint(2, 0), kSkinNose },
        { "body, hidden spot", Spot(IDC_BODY_SPOT).center(), kSkinBody },
        { "body, shown spot", Spot(IDC_BODY_SPOT2).center(), kSkinBody },
        { "outside", QPoint(2, 2), kNoSkinArea },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Move(c.point);
        EXPECT_EQ(m_page->HoverArea(), c.area);
    }
    Move(Spot(IDC_CHIN_SPOT).center());
    // The hover text is the area's caption, then " <br/>", then the prompt to take a picture.
    EXPECT_EQ(m_page->HoverText(),
        Say("SkinDlg", "chin") + " <br/>" + Say("Qelovan-512", "string_presstotake"));
}

TEST_F(SkinPage, AClickOnAHotSpotTakesThatAreaOnlyForAUser)
{
    // While an administrator is logged in, a click on a spot chooses no area to capture.
    m_state.m_bAdministratorLoggedIn = true;
    Move(Spot(IDC_NOSE_SPOT).center());
    Press(Spot(IDC_NOSE_SPOT).center());
    EXPECT_EQ(m_page->m_nCaptureArea, kNoSkinArea);

    m_state.m_bAdministratorLoggedIn = false;
    Press(Spot(IDC_NOSE_SPOT).center());
    EXPECT_EQ(m_page->m_nCaptureArea, kSkinNose);
    // A click outside every spot keeps the area already chosen. Only ClearPage resets it.
    Move(QPoint(2, 2));
    Press(QPoint(2, 2));
    EXPECT_EQ(m_page->m_nCaptureArea, kSkinNose);
    m_page->ClearPage();
    EXPECT_EQ(m_page->m_nCaptureArea, kNoSkinArea);
}

TEST_F(SkinPage, ButtonsOpenTheSkinDialogs)
{
    struct Case
    {
        int button;
        const char* dialog;
    };
    // Each button should open a modal dialog of exactly the class named here, compared by its
    // meta-object class name.
    const Case cases[] = { { IDC_ANALYSIS, "CSkinAnalysis" },
        { IDC_EDIT_PRODUCTS, "CSkinEditProductDlg" }, { IDC_IMAGE_COMPARE, "CTwinCompareDlg" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        QString opened;
        WhileModal(
            [this, &c] {
                Click(*m_page, c.button);
                return 0;
            },
            [&opened](CDialog& dialog) { opened = dialog.metaObject()->className(); });
        EXPECT_EQ(opened, QLatin1String(c.dialog));
    }
}

TEST_F(SkinPage, ReportCompareOpensTheFourPaneComparisonOnSkinPictures)
{
    int mode = -1;
    WhileModal(
        [this] {
            Click(*m_page, IDC_REPORT_COMPARE);
            return 0;
        },
        [&mode](CDialog& dialog) {
            if (auto* compare = qobject_cast<CCompareEyeDlg*>(&dialog))
                mode = compare->m_nCompareMode;
        });
    // The report compare button opens the comparison dialog in its skin mode.
    EXPECT_EQ(mode, int(CCompareEyeDlg::kSkinMode));
}
