/*
 * Tests the eye-sample dialog, which lists sample files from a catalogue, shows an entry's text
 * and pictures, and shows the client's two iris pictures beside them. The fixture's catalogue
 * names one readable sample file, one missing file and one path outside the data folder in
 * [ESamples], plus one file in [SpSamples] that another language uses. The Fibres sample has four
 * entries covering several pictures, no pictures, no line key and counts far beyond the keys
 * present. Each test creates the dialog and checks list items, text, the picture number and
 * whether the panes are empty.
 */
#include "iris/CEyeSampleDlg.h"

#include "IrisPageFixture.h"
#include "resources/dialogs/EyeSampleDialog.h"
#include "support/RealInput.h"

#include <QFileInfo>

using namespace EyeSampleDialog;

namespace {

class EyeSampleTest : public IrisPageTest
{
protected:
    EyeSampleTest()
    {
        // The missing file and the path outside the data folder are still listed, with empty
        // names.
        WriteIni(QStringLiteral("Data/EyeSamples.ini"),
            QStringLiteral("[ESamples]\ntotal=3\n1=fibres.ini\n2=gone.ini\n3=../outside.ini\n"
                           "[SpSamples]\ntotal=1\n1=pigment.ini\n"));
        // In each entry, line gives how many contentN keys make up its text and total how many
        // numbered pictures it has; entry 4 claims far more of both than it holds.
        WriteIni(QStringLiteral("Data/fibres.ini"),
            QStringLiteral("[Samples]\nname=Fibres\ntotal=4\n"
                           "[1]\ncontent1=Lacuna\nline=2\ncontent2=A closed gap.\n"
                           "total=3\n1=a.jpg\n2=b.jpg\n3=damaged.jpg\n"
                           "[2]\ncontent1=Rings\nline=1\ntotal=0\n"
                           "[3]\ncontent1=Untitled\ntotal=1\n1=b.jpg\n"
                           "[4]\ncontent1=Huge\nline=2000000000\ncontent2=x\ntotal=99999\n"));
        WriteIni(QStringLiteral("Data/pigment.ini"),
            QStringLiteral("[Samples]\nname=Pigment\ntotal=1\n[1]\ncontent1=Spots\nline=1\n"));
        EXPECT_TRUE(WriteJpeg(Data(QStringLiteral("a.jpg")), 320, 240, Qt::red));
        EXPECT_TRUE(WriteJpeg(Data(QStringLiteral("b.jpg")), 240, 320, Qt::blue));
        // A file with a .jpg name whose content is no whole picture, so loading it fails.
        m_folder.Write(QStringLiteral("Data/damaged.jpg"), "\xFF\xD8 damaged");
        // The right eye's picture is written; the left eye's path is set but its file is never
        // made, so its pane stays empty.
        m_state.m_strIrisImage[0] = IrisFolder() + QStringLiteral("Right20250101120000.jpg");
        EXPECT_TRUE(WriteJpeg(m_state.m_strIrisImage[0], 400, 300, Qt::darkGreen));
        m_state.m_strIrisImage[1] = IrisFolder() + QStringLiteral("Left20250101120000.jpg");
    }

    // Data folder file names sorted by name, compared before and after to catch any file the
    // dialog creates.
    QStringList DataFiles() const
    {
        return QDir(m_state.m_strDataFolder).entryList(QDir::Files, QDir::Name);
    }
};

TEST_F(EyeSampleTest, OpensOnTheFirstEntryBesideTheClientsEyes)
{
    const QStringList before = DataFiles();
    CEyeSampleDlg dialog(m_state);
    dialog.Create(nullptr);

    EXPECT_EQ(Items(dialog, IDC_SAMPLE_LIST), (QStringList { "Fibres", "", "" }));
    EXPECT_EQ(
        Items(dialog, IDC_ENTRY_LIST), (QStringList { "Lacuna", "Rings", "Untitled", "Huge" }));
    // With line=2 the text is content1 and content2, each followed by CRLF.
    EXPECT_EQ(
        dialog.GetDlgItemText(IDC_SAMPLE_TEXT), QStringLiteral("Lacuna\r\nA closed gap.\r\n"));
    EXPECT_EQ(dialog.SamplePicture(), Data(QStringLiteral("a.jpg")));
    EXPECT_FALSE(dialog.Pane(IDC_SAMPLE_PICTURE).IsEmpty());
    EXPECT_FALSE(dialog.Pane(IDC_CLIENT_RIGHT).IsEmpty());
    EXPECT_TRUE(dialog.Pane(IDC_CLIENT_LEFT).IsEmpty()); // its file is gone
    EXPECT_EQ(
        dialog.GetDlgItemText(IDC_NEXT), Say(QStringLiteral("EyeSample"), QStringLiteral("next")));
    EXPECT_FALSE(dialog.IsDlgItemVisible(IDC_LEFT_EYE));
    EXPECT_FALSE(dialog.IsDlgItemVisible(IDC_SAMPLE_LABEL));

    // Reading named a missing sample file and one outside the data folder: neither was made.
    Choose(dialog, IDC_SAMPLE_LIST, 1);
    Choose(dialog, IDC_SAMPLE_LIST, 2);
    EXPECT_EQ(DataFiles(), before);
    EXPECT_FALSE(QFileInfo::exists(m_folder.File(QStringLiteral("outside.ini"))));
}

TEST_F(EyeSampleTest, NextAndPreviousStepThroughTheEntrysPicturesWithoutWrapping)
{
    // Previous at picture 1 stays at 1 and Next at the last picture stays at 3, so the count does
    // not wrap.
    CEyeSampleDlg dialog(m_state);
    dialog.Create(nullptr);
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    struct Step
    {
        int button;
        int number;
        const char* picture;
        bool shown;
    };
    // Starts on Lacuna, whose three pictures are a.jpg, b.jpg and damaged.jpg.
    const Step steps[] = {
        { IDC_PREVIOUS, 1, "a.jpg", true },
        { IDC_NEXT, 2, "b.jpg", true },
        // A picture that does not load clears the pane instead of leaving the last one.
        { IDC_NEXT, 3, "damaged.jpg", false },
        { IDC_NEXT, 3, "damaged.jpg", false },
        { IDC_PREVIOUS, 2, "b.jpg", true },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.picture);
        Click(dialog, step.button);
        EXPECT_EQ(dialog.SamplePictureNumber(), step.number);
        EXPECT_EQ(dialog.SamplePicture(), Data(QLatin1String(step.picture)));
        EXPECT_EQ(dialog.Pane(IDC_SAMPLE_PICTURE).IsEmpty(), !step.shown);
    }
}

TEST_F(EyeSampleTest, EntriesWithoutPicturesOrTextKeepTheirOwnPictureCount)
{
    CEyeSampleDlg dialog(m_state);
    dialog.Create(nullptr);
    ASSERT_TRUE(RealInput::ShowActive(dialog));

    // No pictures: the pane is empty; Next sets the number to 0 and Previous back to 1.
    Choose(dialog, IDC_ENTRY_LIST, 1);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_SAMPLE_TEXT), QStringLiteral("Rings\r\n"));
    EXPECT_EQ(dialog.SamplePicture(), QString());
    EXPECT_TRUE(dialog.Pane(IDC_SAMPLE_PICTURE).IsEmpty());
    Click(dialog, IDC_NEXT);
    EXPECT_EQ(dialog.SamplePictureNumber(), 0);
    Click(dialog, IDC_PREVIOUS);
    EXPECT_EQ(dialog.SamplePictureNumber(), 1);

    // No "line": text and picture stay, but Next counts this entry's one picture only.
    Choose(dialog, IDC_ENTRY_LIST, 2);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_SAMPLE_TEXT), QStringLiteral("Rings\r\n"));
    EXPECT_EQ(dialog.SamplePictureCount(), 1);
    Click(dialog, IDC_NEXT);
    EXPECT_EQ(dialog.SamplePictureNumber(), 1);

    // Damaged counts go no further than the keys that are there.
    Choose(dialog, IDC_ENTRY_LIST, 3);
    const QString text = dialog.GetDlgItemText(IDC_SAMPLE_TEXT);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Huge\r\nx\r\n")));
    EXPECT_LE(text.count(QLatin1Char('\n')), 5);
    EXPECT_LE(dialog.SamplePictureCount(), 5);
}

TEST_F(EyeSampleTest, LanguageChoosesTheCatalogueSection)
{
    // The language number picks which catalogue section is read: 3 lists the [SpSamples] sample,
    // 0, 14 and -1 list the [ESamples] ones, and 6 lists nothing.
    struct Case
    {
        int language;
        QStringList samples;
    };
    const Case cases[] = { { 3, { "Pigment" } }, { 0, { "Fibres", "", "" } },
        { 14, { "Fibres", "", "" } }, { -1, { "Fibres", "", "" } }, { 6, {} } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        m_state.m_nLanguage = c.language;
        CEyeSampleDlg dialog(m_state);
        dialog.Create(nullptr);
        EXPECT_EQ(Items(dialog, IDC_SAMPLE_LIST), c.samples);
    }
}

TEST_F(EyeSampleTest, MissingCatalogueShowsOnlyTheClientsEyesAndMakesNoFile)
{
    // Without a catalogue the sample and entry lists and the sample pane are empty, the right eye
    // still shows, and the catalogue file is not created again.
    QFile::remove(Data(QStringLiteral("EyeSamples.ini")));
    CEyeSampleDlg dialog(m_state);
    dialog.Create(nullptr);
    EXPECT_TRUE(Items(dialog, IDC_SAMPLE_LIST).isEmpty());
    EXPECT_TRUE(Items(dialog, IDC_ENTRY_LIST).isEmpty());
    EXPECT_TRUE(dialog.Pane(IDC_SAMPLE_PICTURE).IsEmpty());
    EXPECT_FALSE(dialog.Pane(IDC_CLIENT_RIGHT).IsEmpty());
    EXPECT_FALSE(QFileInfo::exists(Data(QStringLiteral("EyeSamples.ini"))));
}

} // namespace
