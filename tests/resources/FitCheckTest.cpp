#include "FitCheck.h"

#include "platform/ui/CDialog.h"
#include "support/TempFolder.h"

#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

// A language file as the build installs it: UTF-16LE, a stored line break as "|".
QString WriteLanguageFile(const TempFolder& folder)
{
    return folder.Write(QStringLiteral("Test.ini"),
        Utf16le(QStringLiteral("[Fit]\r\n"
                               "ok=OK\r\n"
                               "long=A caption far too long for its button\r\n"
                               "twolines=Two lines|needed here\r\n"
                               "wraps=Words that wrap onto a second line\r\n"
                               "next=Next\r\n"
                               "\r\n"
                               "[Area]\r\n"
                               "forehead=Forehead\r\n"
                               "client=The default client of the practice\r\n")));
}

enum : int {
    IDC_FITS = 101,
    IDC_TOO_LONG,
    IDC_TWO_LINES,
    IDC_CLIENT_NAME,
    IDC_BUILT,
    IDC_MNEMONIC,
    IDC_HIDDEN,
    IDC_READ_ONLY,
    IDC_WRAPS,
};

const DialogTemplate& FitTemplate()
{
    using K = ControlKind;
    constexpr unsigned button = BS_PUSHBUTTON | WS_TABSTOP;
    static const DialogTemplate dialog { 990, 220, 110, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_CAPTION, QStringLiteral("Fit"),
        {
            { IDC_FITS, K::Button, QString(), button, { 5, 5, 50, 14 } },
            { IDC_TOO_LONG, K::Button, QString(), button, { 5, 25, 50, 14 } },
            { IDC_TWO_LINES, K::Static, QString(), SS_LEFT, { 5, 45, 100, 8 } },
            { IDC_CLIENT_NAME, K::Static, QString(), SS_LEFT | SS_CENTERIMAGE, { 5, 60, 40, 8 } },
            { IDC_BUILT, K::Button, QString(), button, { 60, 5, 40, 14 } },
            { IDC_MNEMONIC, K::CheckBox, QStringLiteral("&Remember the login name"),
                BS_AUTOCHECKBOX | WS_TABSTOP, { 60, 25, 40, 10 } },
            { IDC_HIDDEN, K::Button, QString(), button | WS_HIDDEN, { 60, 45, 20, 14 } },
            { IDC_READ_ONLY, K::Edit, QString(), ES_READONLY | ES_AUTOHSCROLL, { 60, 65, 40, 12 } },
            { IDC_WRAPS, K::Static, QString(), SS_LEFT, { 110, 5, 80, 30 } },
        } };
    return dialog;
}

} // namespace

TEST(FitCheck, ReportsEachShownProgramTextThatDoesNotFitItsControl)
{
    TempFolder folder;
    const KnownTexts known(WriteLanguageFile(folder), { &FitTemplate() });
    CDialog dialog(FitTemplate());
    dialog.Create(nullptr);
    dialog.SetDlgItemText(IDC_FITS, QStringLiteral("OK"));
    dialog.SetDlgItemText(IDC_TOO_LONG, QStringLiteral("A caption far too long for its button"));
    dialog.SetDlgItemText(IDC_TWO_LINES, QStringLiteral("Two lines\r\nneeded here"));
    dialog.SetDlgItemText(IDC_CLIENT_NAME, QStringLiteral("Ines Moreau-Villanueva de la Fuente"));
    dialog.SetDlgItemText(IDC_BUILT, QStringLiteral("Next Forehead"));
    dialog.SetDlgItemText(IDC_HIDDEN, QStringLiteral("A caption far too long for its button"));
    dialog.SetDlgItemText(IDC_READ_ONLY, QStringLiteral("The default client of the practice"));
    dialog.SetDlgItemText(IDC_WRAPS, QStringLiteral("Words that wrap onto a second line"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    std::set<int> ids;
    for (const FitFinding& finding : FindUnfittingTexts(dialog, known)) {
        ids.insert(finding.id);
        SCOPED_TRACE(finding.id);
        // Wider than the room, or (for the static of two lines) higher.
        EXPECT_TRUE(finding.needed.width() > finding.available.width()
            || finding.needed.height() > finding.available.height());
        if (finding.id == IDC_TOO_LONG) {
            // The room is the button's less the style's frame and padding.
            EXPECT_LT(finding.available.width(), dialog.GetDlgItem(IDC_TOO_LONG)->width());
        }
        if (finding.id == IDC_MNEMONIC) {
            EXPECT_EQ(finding.text, QStringLiteral("Remember the login name"));
        }
    }
    // Not the text that fits, the client's name, the hidden button nor the text that wraps.
    EXPECT_EQ(ids,
        (std::set<int> { IDC_TOO_LONG, IDC_TWO_LINES, IDC_BUILT, IDC_MNEMONIC, IDC_READ_ONLY }));
}

TEST(FitCheck, JudgesOnlyTextsMadeOfTheProgramsTexts)
{
    TempFolder folder;
    const KnownTexts known(WriteLanguageFile(folder), { &FitTemplate() });
    const struct
    {
        const char* text;
        bool program;
    } cases[] = {
        { "OK", true },
        { "Two lines\r\nneeded here", true }, // "|" in the file
        { "Next Forehead", true }, // two texts put together
        { "Next: Forehead!", true }, // with punctuation between
        { "&Remember the login name", true }, // a template's text
        { "Remember the login name", true }, // as shown, mnemonic taken out
        { "Forehead20250314101510", false }, // a picture's file name
        { "Ines Moreau", false }, // a client's name
        { "Next patient", false }, // a text with more than the program's words
        { "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(known.IsProgramText(QString::fromUtf8(c.text)), c.program);
    }
}
