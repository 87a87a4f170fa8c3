/*
 * Checks the logo dialog of CAddLogo by driving it with clicks and prepared file answers, then
 * reading back the catalogue it writes. The fixture writes a catalogue with one entry whose Logo
 * is old.png and whose Enable is 1, a red old.png beside it, and under pictures a blue new.png and
 * a notes.png that holds plain text. RefreshLogo is replaced by a counter, so each test can tell
 * whether OK handed the change on. Cases share the files on disk, so a picture copied in by one
 * case is still there for the later ones.
 */
#include "register/CAddLogo.h"

#include "DialogFixture.h"
#include "platform/image/PictureFile.h"
#include "resources/dialogs/AddLogoDialog.h"
#include "support/PictureFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

using namespace AddLogoDialog;

namespace {

class AddLogoTest : public RegisterDialogTest
{
protected:
    AddLogoTest()
    {
        // The catalogue goes under Data, and the cases expect the dialog's data folder to be that
        // same Data folder: the path edit must show the data folder plus /old.png.
        WriteIni(m_folder, QStringLiteral("Data/ExtraProd.ini"),
            QStringLiteral("[Extra]\nTotal=1\nCurrent=1\nEnable=1\n"
                           "[Data1]\nDataBaseName=Northvale\nDirectory=Northvale\nLogo=old.png\n"));
        // The red and blue pictures only need to be valid PNG files of a modest size; their
        // colours are never read back.
        WritePicture(QStringLiteral("Data/old.png"), Qt::red);
        WritePicture(QStringLiteral("pictures/new.png"), Qt::blue);
        // Written as text, not through WritePicture, so it carries a .png name without being a PNG
        // file.
        m_folder.Write(QStringLiteral("pictures/notes.png"), "not a picture");
        // Counts every call, so a test can check that a confirmed OK refreshes exactly once and a
        // refused or read-only run not at all.
        m_state.RefreshLogo = [this] { ++m_refreshed; };
    }

    void WritePicture(const QString& name, Qt::GlobalColor colour)
    {
        // QImage::save does not create folders, so the parent path is made first.
        QDir().mkpath(QFileInfo(m_folder.File(name)).path());
        QImage picture(60, 30, QImage::Format_ARGB32);
        picture.fill(colour);
        // An ASSERT here ends only this helper, not the test that called it; the case then goes on
        // with a missing picture and fails on its own checks.
        ASSERT_TRUE(picture.save(m_folder.File(name), "PNG"));
    }

    // Built from the dialog's own data folder, so it names the file the dialog reads and writes,
    // whatever path the fixture chose.
    QString Catalogue() const { return m_state.m_strDataFolder + QStringLiteral("/ExtraProd.ini"); }

    int m_refreshed = 0;
};

// Each case opens a fresh dialog on the same files, acts on it, presses OK and compares the stored
// Logo and Enable values with the messages the dialog showed.
TEST_F(AddLogoTest, OkDecisionsThroughTheDialog)
{
    struct Case
    {
        const char* what;
        std::function<void(CDialog&)> act;
        QString logo;
        QString enable;
        // An empty list means the dialog must show no message at all during the case.
        QStringList messages; // language keys of [Addnewuser]
    };
    const Case cases[] = {
        { "the stored settings are shown and kept",
            [this](CDialog& d) {
                // The stored name old.png is shown as a full path inside the data folder.
                EXPECT_EQ(d.GetDlgItemText(IDC_LOGO_PATH),
                    m_state.m_strDataFolder + QStringLiteral("/old.png"));
                EXPECT_EQ(d.IsDlgButtonChecked(IDC_ENABLE_LOGO), BST_CHECKED);
                EXPECT_EQ(d.GetDlgItemText(IDC_ENABLE_LOGO),
                    Say(QStringLiteral("Addnewuser"), QStringLiteral("enablelogo")));
            },
            QStringLiteral("old.png"), QStringLiteral("1"), {} },
        { "X and OK with Disable Logo clears the name",
            [](CDialog& d) {
                // X alone is expected to switch the choice to Disable Logo, so OK then stores an
                // empty name with Enable 0.
                Click(d, IDC_REMOVE_LOGO);
                EXPECT_EQ(d.GetDlgItemText(IDC_LOGO_PATH), QString());
                EXPECT_EQ(d.IsDlgButtonChecked(IDC_DISABLE_LOGO), BST_CHECKED);
            },
            QString(), QStringLiteral("0"), {} },
        { "X, a new picture and Enable Logo copies it in",
            [this](CDialog& d) {
                Click(d, IDC_REMOVE_LOGO);
                // The answer is queued before the click, so the file prompt that Import opens
                // receives it.
                m_prompts.AnswerFile(m_folder.File(QStringLiteral("pictures/new.png")));
                Click(d, IDC_IMPORT_LOGO);
                Click(d, IDC_ENABLE_LOGO);
            },
            QStringLiteral("new.png"), QStringLiteral("1"), {} },
        { "the picture already in the data folder is named, not copied",
            [this](CDialog& d) {
                // Choosing the file that already sits in the data folder must keep the name
                // old.png and copy nothing.
                m_prompts.AnswerFile(m_state.m_strDataFolder + QStringLiteral("/old.png"));
                Click(d, IDC_IMPORT_LOGO);
            },
            QStringLiteral("old.png"), QStringLiteral("1"), {} },
        { "a file that is no PNG picture is refused",
            [this](CDialog& d) {
                m_prompts.AnswerFile(m_folder.File(QStringLiteral("pictures/notes.png")));
                Click(d, IDC_IMPORT_LOGO);
                // After the refusal the path edit still shows the old logo, so OK keeps old.png.
                EXPECT_EQ(d.GetDlgItemText(IDC_LOGO_PATH),
                    m_state.m_strDataFolder + QStringLiteral("/old.png"));
            },
            QStringLiteral("old.png"), QStringLiteral("1"), { QStringLiteral("string_notpng") } },
        { "a PNG picture cut in half is refused for its damage",
            [this](CDialog& d) {
                // FirstHalf keeps the start of a valid PNG file, so the header reads as PNG while
                // the rest is missing.
                m_prompts.AnswerFile(m_folder.Write(QStringLiteral("pictures/cut.png"),
                    FirstHalf(m_folder.File(QStringLiteral("pictures/new.png")))));
                Click(d, IDC_IMPORT_LOGO);
            },
            QStringLiteral("old.png"), QStringLiteral("1"), { QStringLiteral("string_damaged") } },
        { "a header of 20000 x 20000 is refused for its size",
            [this](CDialog& d) {
                // 20000 x 20000 is 400 000 000 pixels, which the case expects to exceed
                // kMaxPicturePixels and be refused without the picture being decoded.
                m_prompts.AnswerFile(
                    m_folder.Write(QStringLiteral("pictures/huge.png"), PngClaiming(20000, 20000)));
                Click(d, IDC_IMPORT_LOGO);
            },
            QStringLiteral("old.png"), QStringLiteral("1"), { QStringLiteral("string_toolarge") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for every case, so each case compares only its own messages.
        m_prompts.Clear();
        const int refreshedBefore = m_refreshed;
        CAddLogo dialog(m_state);
        dialog.Create(nullptr);
        // A shown and active window is needed for the clicks to reach the controls.
        ASSERT_TRUE(RealInput::ShowActive(dialog));
        c.act(dialog);
        Click(dialog, IDOK);
        EXPECT_EQ(dialog.result(), IDOK);
        EXPECT_EQ(ReadValue(Catalogue(), QStringLiteral("Data1"), QStringLiteral("Logo")), c.logo);
        EXPECT_EQ(
            ReadValue(Catalogue(), QStringLiteral("Extra"), QStringLiteral("Enable")), c.enable);
        // The keys become the texts the dialog shows; damaged and too large come from ImportImage,
        // and too large takes the limit in millions as its argument.
        QStringList messages;
        for (const QString& key : c.messages) {
            // The texts of pictures that cannot be used are shared with the import.
            if (key == QLatin1String("string_damaged"))
                messages.append(Say(QStringLiteral("ImportImage"), key));
            else if (key == QLatin1String("string_toolarge"))
                messages.append(
                    Say(QStringLiteral("ImportImage"), key).arg(kMaxPicturePixels / 1'000'000));
            else
                messages.append(Say(QStringLiteral("Addnewuser"), key));
        }
        EXPECT_EQ(m_prompts.messages(), messages);
        // Expected once per case even when the picture was refused, since OK still stores the
        // settings.
        EXPECT_EQ(m_refreshed, refreshedBefore + 1);
        // Back to the stored logo for the next case.
        WriteIni(m_folder, QStringLiteral("Data/ExtraProd.ini"),
            QStringLiteral("[Extra]\nTotal=1\nCurrent=1\nEnable=1\n[Data1]\nLogo=old.png\n"));
    }
    // new.png was copied in by the third case and must still be there after the later cases.
    EXPECT_TRUE(QFileInfo::exists(m_state.m_strDataFolder + QStringLiteral("/new.png")));
    // Only new.png and old.png may be present, in name order: the refused notes, cut and huge
    // files, and the picture chosen from the data folder itself, are never copied in.
    EXPECT_EQ(QDir(m_state.m_strDataFolder).entryList({ QStringLiteral("*.png") }),
        QStringList({ QStringLiteral("new.png"), QStringLiteral("old.png") }));
}

// The stored name has a folder part, so the dialog cannot show it; OK keeps it untouched, and only
// X clears it.
TEST_F(AddLogoTest, OkKeepsAStoredNameThatCannotBeShownUnlessXWasPressed)
{
    // The false case runs first, so the true case still starts from the unchanged sub/old.png.
    WriteIni(m_folder, QStringLiteral("Data/ExtraProd.ini"),
        QStringLiteral("[Extra]\nTotal=1\nCurrent=1\nEnable=1\n[Data1]\nLogo=sub/old.png\n"));
    for (const bool removed : { false, true }) {
        SCOPED_TRACE(removed ? "X pressed" : "no change");
        CAddLogo dialog(m_state);
        dialog.Create(nullptr);
        ASSERT_TRUE(RealInput::ShowActive(dialog));
        EXPECT_EQ(dialog.GetDlgItemText(IDC_LOGO_PATH), QString());
        if (removed)
            Click(dialog, IDC_REMOVE_LOGO);
        Click(dialog, IDOK);
        EXPECT_EQ(ReadValue(Catalogue(), QStringLiteral("Data1"), QStringLiteral("Logo")),
            removed ? QString() : QStringLiteral("sub/old.png"));
    }
}

// Without an administrator, all four logo controls are off, and OK leaves the catalogue byte for
// byte as it was, with no refresh.
TEST_F(AddLogoTest, OnlyTheAdministratorChangesTheLogo)
{
    m_state.m_bAdministratorLoggedIn = false;
    // The raw bytes are kept, so any rewrite is caught, even one that stores the same values.
    const QByteArray before = TempFolder::Read(Catalogue());
    CAddLogo dialog(m_state);
    dialog.Create(nullptr);
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    for (int id : { IDC_IMPORT_LOGO, IDC_REMOVE_LOGO, IDC_ENABLE_LOGO, IDC_DISABLE_LOGO })
        EXPECT_FALSE(dialog.IsDlgItemEnabled(id)) << id;
    Click(dialog, IDOK);
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(TempFolder::Read(Catalogue()), before);
    EXPECT_EQ(m_refreshed, 0);
}

// With no catalogue the two Enable and Disable buttons are off, and a picture chosen through
// Import is neither copied into the data folder nor recorded.
TEST_F(AddLogoTest, WithoutACatalogueNothingIsWritten)
{
    QFile::remove(Catalogue());
    CAddLogo dialog(m_state);
    dialog.Create(nullptr);
    ASSERT_TRUE(RealInput::ShowActive(dialog));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_LOGO_PATH), QString());
    EXPECT_FALSE(dialog.IsDlgItemEnabled(IDC_ENABLE_LOGO));
    EXPECT_FALSE(dialog.IsDlgItemEnabled(IDC_DISABLE_LOGO));
    m_prompts.AnswerFile(m_folder.File(QStringLiteral("pictures/new.png")));
    Click(dialog, IDC_IMPORT_LOGO);
    Click(dialog, IDOK);
    EXPECT_FALSE(QFileInfo::exists(Catalogue()));
    EXPECT_FALSE(QFileInfo::exists(m_state.m_strDataFolder + QStringLiteral("/new.png")));
    EXPECT_EQ(m_refreshed, 0);
}

} // namespace
