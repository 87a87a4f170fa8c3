// Every place where the program hides a running modal dialog to move or resize it: the dialog's
// loop goes on, and what the user typed is there when it comes back, until its own buttons end it.
#include "iris/IrisFixture.h"

#include "iris/CAnalysisDlg.h"
#include "resources/dialogs/AnalysisDialog.h"
#include "resources/dialogs/SkinAnalysisDialog.h"
#include "skinhair/CSkinAnalysis.h"
#include "skinhair/SkinAreas.h"
#include "support/RealInput.h"

#include <QDir>
#include <QTimer>

using namespace RealInput;

namespace {

class HiddenModalDialogsTest : public IrisDialogTest
{
protected:
    HiddenModalDialogsTest() { QDir().mkpath(m_state.m_strDataFolder + QStringLiteral("/skin")); }
};

TEST_F(HiddenModalDialogsTest, DialogHiddenToChangeItsSizeRunsOnWithWhatWasTyped)
{
    // The dialog, what starts it where its edits take text, its edits, the button that hides
    // it, and the button that then ends it with the result it gives.
    struct Place
    {
        const char* name;
        std::function<std::unique_ptr<CDialog>()> make;
        std::vector<int> startButtons;
        std::vector<int> edits;
        int hideButton;
        std::vector<int> endButtons;
        int result;
    };
    const Place places[] = {
        { "skin analysis, saved", [this] { return std::make_unique<CSkinAnalysis>(m_state); }, {},
            { SkinAnalysisDialog::IDC_TREATMENT, SkinAnalysisDialog::IDC_COMMENT },
            SkinAnalysisDialog::IDC_ENLARGE, { IDOK }, IDOK },
        { "skin analysis, cancelled", [this] { return std::make_unique<CSkinAnalysis>(m_state); },
            {}, { SkinAnalysisDialog::IDC_TREATMENT, SkinAnalysisDialog::IDC_COMMENT },
            SkinAnalysisDialog::IDC_ENLARGE, { IDCANCEL }, IDCANCEL },
        { "manual iris analysis", [this] { return std::make_unique<CAnalysisDlg>(m_state, false); },
            { AnalysisDialog::IDC_ANALYSIS },
            { AnalysisDialog::IDC_COMMENT, AnalysisDialog::IDC_COMMENT2,
                AnalysisDialog::IDC_COMMENT3 },
            AnalysisDialog::IDC_MAXIMISE,
            // The first Exit ends the recording, the second the dialog.
            { AnalysisDialog::IDC_EXIT, AnalysisDialog::IDC_EXIT }, IDOK },
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const std::unique_ptr<CDialog> dialog = place.make();
        QStringList typed;
        for (int i = 0; i < int(place.edits.size()); ++i)
            typed << QStringLiteral("Typed %1").arg(i + 1);
        bool cameBack = false;
        QStringList keptTexts;
        QTimer::singleShot(0, dialog.get(), [&] {
            ASSERT_TRUE(ShowActive(*dialog));
            for (int id : place.startButtons)
                RealInput::Click(dialog->GetDlgItem(id));
            for (int i = 0; i < int(place.edits.size()); ++i) {
                RealInput::Click(dialog->GetDlgItem(place.edits[i]));
                Type(typed[i]);
            }
            RealInput::Click(dialog->GetDlgItem(place.hideButton));
            // Once the button's handler is done, the loop must still be running.
            QTimer::singleShot(0, dialog.get(), [&] {
                cameBack = dialog->isVisible() && dialog->IsModalLoopRunning();
                for (int id : place.edits)
                    keptTexts << dialog->GetDlgItemText(id);
                for (int id : place.endButtons) {
                    const auto press = [&] { RealInput::Click(dialog->GetDlgItem(id)); };
                    // Saving opens the report dialog, which is closed at once.
                    if (id == IDOK && qobject_cast<CSkinAnalysis*>(dialog.get()))
                        OpensModal(press, [](CDialog& report) { report.EndDialog(IDCANCEL); });
                    else
                        press();
                }
            });
        });
        EXPECT_EQ(dialog->DoModal(), place.result);
        EXPECT_TRUE(cameBack);
        EXPECT_EQ(keptTexts, typed);
        EXPECT_FALSE(dialog->isVisible());
    }
    // The saved run wrote what was typed before the dialog was enlarged.
    QStringList reports = QDir(m_state.m_strClientFolder + QStringLiteral("/report"))
                              .entryList({ QStringLiteral("*.rpt") }, QDir::Files);
    ASSERT_EQ(reports.size(), 1);
    CIni report;
    report.SetFile(m_state.m_strClientFolder + QStringLiteral("/report/") + reports.first());
    EXPECT_EQ(report.GetString(
                  QStringLiteral("ReportType"), SkinSection(0) + QStringLiteral("Treatment")),
        QStringLiteral("Typed 1"));
    EXPECT_EQ(
        report.GetString(QStringLiteral("Comment"), SkinSection(0) + QStringLiteral("Comment")),
        QStringLiteral("Typed 2"));
}

} // namespace
