/*
 * Drives the skin analysis dialog through its buttons, lists and text boxes and checks what it
 * shows and what it saves. The fixture writes a small reference set into the skin data folder
 * before each test: a condition list, a three-entry forehead catalogue, a one-entry nose catalogue
 * and an enciphered nose product list. It also gives every area a client picture path. Open must
 * run before any helper that touches m_dialog. Save and Report then read back the report file and
 * the HTML page that a save produces.
 */
#include "SkinFixture.h"

#include "core/DataText.h"
#include "platform/xtip/CXTipComboBox.h"
#include "reports/CHtmlout.h"
#include "resources/dialogs/SkinAnalysisDialog.h"
#include "skinhair/CSkinAnalysis.h"
#include "skinhair/CSkinTreatmentDlg.h"
#include "skinhair/SkinProductList.h"

#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

using namespace SkinAnalysisDialog;

namespace {

// The text of a UTF-16LE file after its byte-order mark.
QString Utf16Text(const QByteArray& bytes)
{
    // With fewer than two bytes there is not even a byte-order mark, so the result is empty.
    if (bytes.size() < 2)
        return {};
    // The mark's two bytes are skipped and the rest is read as 16-bit units. An odd trailing byte
    // is dropped by the integer division: 7 bytes give (7 - 2) / 2 = 2 characters.
    return QString::fromUtf16(
        reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

} // namespace

class SkinAnalysis : public SkinTest
{
protected:
    SkinAnalysis()
    {
        // Forehead lists two conditions, so the condition box on opening holds 2 entries. Body has
        // no section at all.
        WriteSkinFile("SkinConditionE.ini",
            "[Forehead]\ntotal=2\n1=Oily\n2=Dry\n"
            "[Nose]\ntotal=3\n1=Clear\n2=Blackheads\n3=Red\n"
            "[Chin]\ntotal=1\n1=Spots\n");
        // The third forehead entry has data but no pict key. The tests rely on this to see an
        // entry with text and no reference picture.
        WriteSkinFile("ForeHeadE.ini",
            "[Skin]\ntotal=3\n[1]\npict=a.jpg\ndata=First\n"
            "[2]\npict=b.jpg\ndata=Second\n[3]\ndata=Third\n");
        WriteSkinFile("NoseE.ini", "[Skin]\ntotal=1\n[1]\npict=n.jpg\ndata=Nose one\n");
        // Product names are stored enciphered, as the dialog reads them. Only Nose gets products,
        // and the product box shows them in the order 1, 2.
        WriteSkinFile("SkinE.dat",
            "[Nose]\ntotal=2\n1=" + EncipherSkinProduct("Gel")
                + "\n2=" + EncipherSkinProduct("Strip") + "\n");
        // Only a.jpg is written to disk, so the first forehead entry is the one with a real
        // reference picture file.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        picture.save(SkinPath("Forehead/a.jpg"));
        // Each area's client picture is named after its section under the client's skin folder.
        // The report tests compare these paths with what is saved.
        for (int area = 0; area < kSkinAreaCount; ++area)
            m_state.m_strSkinImage[area]
                = m_state.m_strClientFolder + QStringLiteral("/skin/%1.jpg").arg(SkinSection(area));
    }

    void Open()
    {
        m_dialog = std::make_unique<CSkinAnalysis>(m_state);
        m_dialog->Create();
        // ShowActive must succeed before any test goes on, since the clicks and key presses need
        // an active, shown dialog.
        ASSERT_TRUE(RealInput::ShowActive(*m_dialog));
    }

    void Press(int id) { Click(*m_dialog, id); }
    QString Text(int id) const { return m_dialog->GetDlgItemText(id); }
    CXTipComboBox* Combo(int id) const { return m_dialog->GetDlgItem<CXTipComboBox>(id); }
    // setCurrentIndex alone does not emit QComboBox::activated, which Qt sends only for a user's
    // choice. The signal is emitted by hand so the dialog reacts as it would to a pick.
    void Choose(int id, int index)
    {
        Combo(id)->setCurrentIndex(index);
        emit Combo(id)->activated(index);
    }
    // Save, with the report dialog that it opens closed again at once; returns that dialog's
    // page, empty when none opened.
    QString Save()
    {
        QString page;
        // The first lambda presses OK. The second is handed the modal dialog that opens, and the
        // page path is kept only when that dialog is a CHtmlout.
        WhileModal(
            [this] {
                Press(IDOK);
                return 0;
            },
            [&page](CDialog& dialog) {
                if (auto* report = qobject_cast<CHtmlout*>(&dialog))
                    page = report->PagePath();
            });
        return page;
    }

    // Areas wrap around, so pressing Next always reaches any area the dialog has. A value outside
    // them would keep the loop going for ever.
    void GoTo(int area)
    {
        while (m_dialog->Area() != area)
            Press(IDC_NEXT_AREA);
    }
    QString Report() const
    {
        const QStringList reports = QDir(ReportFolder()).entryList({ "*.rpt" }, QDir::Files);
        // A path is returned only when exactly one report exists. No report, or several, both give
        // an empty string, so a test asserting non-empty catches either case.
        return reports.size() == 1 ? ReportFolder() + "/" + reports.first() : QString();
    }

    std::unique_ptr<CSkinAnalysis> m_dialog;
};

TEST_F(SkinAnalysis, OpensOnTheForeheadWithItsFirstReferenceEntry)
{
    Open();
    EXPECT_EQ(m_dialog->Area(), kSkinForehead);
    EXPECT_EQ(m_dialog->Entry(), 1);
    EXPECT_EQ(m_dialog->EntryCount(), 3);
    EXPECT_EQ(m_dialog->ReferenceImage(), SkinPath("Forehead/a.jpg"));
    EXPECT_EQ(Text(IDC_REFERENCE_TEXT), "First");
    EXPECT_EQ(Text(IDC_CLIENT_NAME), "Forehead");
    EXPECT_EQ(Text(IDC_AREA), Say("SkinAnalysis", "forehead") + Say("SkinAnalysis", "running"));
    EXPECT_EQ(Combo(IDC_CONDITIONS)->count(), 2);
    // An index of -1 means no condition is picked, even though the list is filled.
    EXPECT_EQ(Combo(IDC_CONDITIONS)->currentIndex(), -1);
    EXPECT_EQ(Text(IDOK), Say("SkinAnalysis", "ok"));
    for (int id = IDC_SHEET1; id <= IDC_SHEET16; ++id)
        EXPECT_FALSE(m_dialog->IsDlgItemVisible(id));
    // Reading the reference data creates none of its files.
    EXPECT_FALSE(QFileInfo::exists(SkinPath("CanthusE.ini")));
}

TEST_F(SkinAnalysis, AreasWrapAndNameTheirNeighbours)
{
    Open();
    // Going back from the forehead wraps to Body, so Body is the last area and Chin comes before
    // it, as the button captions show.
    Press(IDC_PREVIOUS_AREA);
    EXPECT_EQ(m_dialog->Area(), kSkinBody);
    EXPECT_EQ(
        Text(IDC_PREVIOUS_AREA), Say("SkinAnalysis", "up") + " " + Say("SkinAnalysis", "chin"));
    EXPECT_EQ(
        Text(IDC_NEXT_AREA), Say("SkinAnalysis", "down") + " " + Say("SkinAnalysis", "forehead"));
    // Body has no catalogue: no reference picture and no text of another area.
    EXPECT_EQ(m_dialog->EntryCount(), 0);
    EXPECT_TRUE(m_dialog->ReferenceImage().isEmpty());
    EXPECT_TRUE(Text(IDC_REFERENCE_TEXT).isEmpty());
    EXPECT_EQ(Combo(IDC_CONDITIONS)->count(), 0);
    EXPECT_EQ(m_dialog->ClientImage(), m_state.m_strSkinImage[kSkinBody]);
    Press(IDC_NEXT_AREA);
    EXPECT_EQ(m_dialog->Area(), kSkinForehead);
}

TEST_F(SkinAnalysis, ReferenceEntriesStopAtBothEnds)
{
    Open();
    Press(IDC_PREVIOUS_ENTRY);
    EXPECT_EQ(m_dialog->Entry(), 1);
    Press(IDC_NEXT_ENTRY);
    Press(IDC_NEXT_ENTRY);
    Press(IDC_NEXT_ENTRY);
    EXPECT_EQ(m_dialog->Entry(), 3);
    EXPECT_EQ(Text(IDC_REFERENCE_TEXT), "Third");
    // Pressing past the third entry stays on it. Its empty reference image comes from the missing
    // pict key.
    EXPECT_TRUE(m_dialog->ReferenceImage().isEmpty());
}

TEST_F(SkinAnalysis, EachAreaKeepsItsConditionTreatmentAndComment)
{
    Open();
    GoTo(kSkinNose);
    // Index 1 of the nose conditions is "Blackheads". Products 0 and 1 are the deciphered "Gel"
    // and "Strip", and each Add puts one on its own CRLF line.
    Choose(IDC_CONDITIONS, 1);
    Choose(IDC_PRODUCTS, 0);
    Press(IDC_ADD_PRODUCT);
    Choose(IDC_PRODUCTS, 1);
    Press(IDC_ADD_PRODUCT);
    m_dialog->SetDlgItemText(IDC_COMMENT, "Check again in May");
    EXPECT_EQ(Text(IDC_TREATMENT), "Gel\r\nStrip");

    Press(IDC_NEXT_AREA);
    EXPECT_EQ(m_dialog->Area(), kSkinChin);
    EXPECT_EQ(Combo(IDC_CONDITIONS)->currentIndex(), -1);
    EXPECT_TRUE(Text(IDC_TREATMENT).isEmpty());
    EXPECT_TRUE(Text(IDC_COMMENT).isEmpty());
    // Coming back to the nose restores the condition, treatment and comment that were set there
    // before the area changed.
    Press(IDC_PREVIOUS_AREA);
    EXPECT_EQ(Combo(IDC_CONDITIONS)->currentIndex(), 1);
    EXPECT_EQ(Text(IDC_TREATMENT), "Gel\r\nStrip");
    EXPECT_EQ(Text(IDC_COMMENT), "Check again in May");
}

TEST_F(SkinAnalysis, AddingWithNoProductChosenAddsAnEmptyLineOnlyAfterText)
{
    Open();
    // With no product chosen, Add leaves an empty treatment empty. After text it only starts a new
    // line.
    Press(IDC_ADD_PRODUCT);
    EXPECT_TRUE(Text(IDC_TREATMENT).isEmpty());
    m_dialog->SetDlgItemText(IDC_TREATMENT, "Mask");
    Press(IDC_ADD_PRODUCT);
    EXPECT_EQ(Text(IDC_TREATMENT), "Mask\r\n");
}

TEST_F(SkinAnalysis, SaveRightAfterOpeningWritesTheSkinPagesPictures)
{
    m_state.m_nLanguage = 14;
    Open();
    EXPECT_EQ(m_dialog->EntryCount(), 3);
    // The "save as" message is answered with OK so that the save goes ahead to the report dialog.
    m_prompts.AnswerMessage(IDOK);
    const QString page = Save();
    const QString report = Report();
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(m_dialog->ReportFile(), report);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_prompts.messages(),
        QStringList({ Say("SkinAnalysis", "saveas") + IsolatedData(report) }));
    EXPECT_EQ(ReadValue(report, "ReportType", "TypeInt"), "1");
    EXPECT_EQ(ReadValue(report, "ReportType", "Type"), Say("SkinAnalysis", "skinanalysis"));
    EXPECT_EQ(ReadValue(report, "ReportType", "NoseImage"), m_state.m_strSkinImage[kSkinNose]);
    EXPECT_EQ(ReadValue(report, "ReportType", "username"), "anna");
    EXPECT_EQ(ReadValue(report, "ReportType", "date"), QDate::currentDate().toString("dd/MM/yyyy"));
    // No forehead condition was picked, so the key holds nothing. The Body comment key is still
    // written, though it is empty.
    EXPECT_TRUE(ReadValue(report, "ReportType", "ForeHeadCondition").isEmpty());
    EXPECT_TRUE(HasKey(report, "Comment", "BodyComment"));
    // The page sits beside the report under the same name: chopped(4) strips ".rpt" and ".html" is
    // added.
    EXPECT_EQ(page, report.chopped(4) + ".html");
}

TEST_F(SkinAnalysis, SavedChoicesReachTheReport)
{
    Open();
    Choose(IDC_CONDITIONS, 0);
    m_dialog->SetDlgItemText(IDC_TREATMENT, "Clay mask\r\nToner");
    GoTo(kSkinChin);
    m_dialog->SetDlgItemText(IDC_COMMENT, "Spots on the left");
    const QString page = Save();
    const QString report = Report();
    EXPECT_EQ(ReadValue(report, "ReportType", "ForeHeadCondition"), "Oily");
    EXPECT_EQ(ReadValue(report, "ReportType", "ForeheadTreatment"), "Clay mask\r\nToner");
    EXPECT_EQ(ReadValue(report, "Comment", "ChinComment"), "Spots on the left");

    // The report dialog's skin body reads the report back: page and text twin.
    ASSERT_FALSE(page.isEmpty());
    // The page and its text twin are written as UTF-16LE with a byte-order mark, which Utf16Text
    // strips before the search.
    const QString html = Utf16Text(TempFolder::Read(page));
    // Each CRLF of the treatment is kept in the HTML, with a <br/> put before it.
    EXPECT_TRUE(html.contains("Clay mask<br/>\r\nToner"));
    EXPECT_TRUE(html.contains("Spots on the left"));
    EXPECT_TRUE(html.contains(m_state.m_strSkinImage[kSkinChin]));
    const QString twinText = Utf16Text(TempFolder::Read(report.chopped(4) + ".txt"));
    EXPECT_TRUE(twinText.contains(Say("ReportViewDlg", "string_skincondition") + " : Oily\r\n"));
}

TEST_F(SkinAnalysis, ASaveThatFailsIsReportedAndKeepsTheDialogOpen)
{
    // With the report folder gone the report cannot be written. This is how the failing save is
    // produced.
    QDir(ReportFolder()).removeRecursively();
    Open();
    m_dialog->show();
    m_dialog->SetDlgItemText(IDC_COMMENT, "Keep me");
    Press(IDOK);
    ASSERT_EQ(m_prompts.messages().size(), 1);
    EXPECT_TRUE(m_prompts.messages().first().startsWith(Say("SkinAnalysis", "string_saveerror")));
    // After a failed save the dialog stays up, keeps no report path and keeps what was typed.
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_TRUE(m_dialog->ReportFile().isEmpty());
    EXPECT_EQ(Text(IDC_COMMENT), "Keep me");
}

TEST_F(SkinAnalysis, EnterStartsALineOnlyInTheTextsAndEscDoesNothing)
{
    Open();
    m_dialog->show();
    auto* treatment = m_dialog->GetDlgItem<QPlainTextEdit>(IDC_TREATMENT);
    treatment->setFocus();
    QTest::keyClicks(treatment, "A");
    QTest::keyClick(treatment, Qt::Key_Return);
    QTest::keyClicks(treatment, "B");
    // Return adds a CRLF inside the treatment box instead of pressing the default button.
    EXPECT_EQ(Text(IDC_TREATMENT), "A\r\nB");
    QTest::keyClick(treatment, Qt::Key_Escape);
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_F(SkinAnalysis, NegativeAndEnlargeToggleBack)
{
    Open();
    m_dialog->show();
    const QSize opening = m_dialog->size();
    Press(IDC_NEGATIVE);
    EXPECT_TRUE(m_dialog->IsNegative());
    // The caption shows the mode the button switches to: "normal" while negative, "3D" once back.
    EXPECT_EQ(Text(IDC_NEGATIVE), Say("SkinAnalysis", "normal"));
    Press(IDC_NEGATIVE);
    EXPECT_EQ(Text(IDC_NEGATIVE), Say("SkinAnalysis", "3D"));

    const QRect openingPicture = m_dialog->GetDlgItemRect(IDC_CLIENT_PICTURE);
    Press(IDC_ENLARGE);
    EXPECT_TRUE(m_dialog->IsEnlarged());
    // Enlarged fills the screen's available geometry. Pressing again restores both the dialog's
    // size and the client picture's rectangle.
    EXPECT_EQ(m_dialog->size(), m_dialog->screen()->availableGeometry().size());
    Press(IDC_ENLARGE);
    EXPECT_FALSE(m_dialog->IsEnlarged());
    EXPECT_EQ(m_dialog->size(), opening);
    EXPECT_EQ(m_dialog->GetDlgItemRect(IDC_CLIENT_PICTURE), openingPicture);
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_F(SkinAnalysis, SheetCommandsOpenTheirSheetWithTheAnalysisLanguage)
{
    m_state.m_nLanguage = 1;
    Open();
    QString opened;
    // The command is the twelfth sheet (offset 11 from IDC_SHEET1), and the sheet dialog opened
    // for it is expected to read tf12.ini.
    WhileModal([this] { return int(m_dialog->SendCommand(IDC_SHEET1 + 11)); },
        [&opened](CDialog& sheet) { opened = static_cast<CSkinTreatmentDlg&>(sheet).SheetFile(); });
    EXPECT_EQ(opened, SkinPath("tf12.ini"));
}
