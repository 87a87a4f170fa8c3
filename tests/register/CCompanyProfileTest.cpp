/*
 * Drives the company profile dialog over a temporary folder. Each test writes or leaves out the
 * company ini, opens the dialog on the fixture's state and reads or sets its edits. It then
 * presses OK or Cancel and checks what reached the company file: OK writes all seven keys, empty
 * ones included, and Cancel creates no file.
 */
#include "register/CCompanyProfile.h"

#include "DialogFixture.h"
#include "register/CompanyFile.h"
#include "resources/dialogs/CompanyProfileDialog.h"

#include <QFileInfo>

using namespace CompanyProfileDialog;

namespace {

// The seven edit ids in the order ReadCompanyProfile returns their values, as the first test's
// expected list shows: Name, Address1, Address2, Phone1, Phone2, Fax, Email.
constexpr int kEdits[]
    = { IDC_NAME, IDC_ADDRESS1, IDC_ADDRESS2, IDC_PHONE1, IDC_PHONE2, IDC_FAX, IDC_EMAIL };

class CompanyProfileTest : public RegisterDialogTest
{
protected:
    // Creates the dialog modeless over m_state and shows it so its edits are filled; the caller
    // owns it until the test ends.
    std::unique_ptr<CCompanyProfile> Open()
    {
        auto dialog = std::make_unique<CCompanyProfile>(m_state);
        dialog->Create(nullptr);
        dialog->show();
        return dialog;
    }

    // Path of the company file the dialog reads and writes.
    QString Company() const { return m_state.m_strCompanyFile; }
};

TEST_F(CompanyProfileTest, ShowsTheProfileAndStoresAllSevenKeysOnOk)
{
    // The keys are out of order and three are absent, so the check shows that edits are filled by
    // key and that an absent key, such as Fax, gives an empty edit.
    WriteIni(m_folder, QStringLiteral("Company.ini"),
        QStringLiteral("[Company]\nEmail=desk@northvale.example\nName=Northvale\n"
                       "Address1=14 Harbour Lane\nPhone1=0321\n"));
    auto dialog = Open();
    EXPECT_EQ(dialog->GetDlgItemText(IDC_NAME), QStringLiteral("Northvale"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_EMAIL), QStringLiteral("desk@northvale.example"));
    EXPECT_EQ(dialog->GetDlgItemText(IDC_FAX), QString());
    EXPECT_EQ(dialog->GetDlgItemText(IDC_NAME_LABEL),
        Say(QStringLiteral("CompanyProfile"), QStringLiteral("companyname")));

    dialog->SetDlgItemText(IDC_ADDRESS1, QString());
    dialog->SetDlgItemText(IDC_FAX, QStringLiteral("0329"));
    Click(*dialog, IDOK);
    EXPECT_EQ(dialog->result(), IDOK);
    // Every key is written, empty ones too.
    EXPECT_EQ(CompanyEntries(Company()).size(), 7);
    const QStringList stored = ReadCompanyProfile(Company());
    EXPECT_EQ(stored,
        QStringList({ QStringLiteral("Northvale"), QString(), QString(), QStringLiteral("0321"),
            QString(), QStringLiteral("0329"), QStringLiteral("desk@northvale.example") }));
}

TEST_F(CompanyProfileTest, WithoutAFileTheEditsAreEmptyAndCancelWritesNothing)
{
    auto dialog = Open();
    for (int id : kEdits)
        EXPECT_EQ(dialog->GetDlgItemText(id), QString()) << id;
    dialog->SetDlgItemText(IDC_NAME, QStringLiteral("Northvale"));
    Click(*dialog, IDCANCEL);
    EXPECT_EQ(dialog->result(), IDCANCEL);
    // Cancel must not create the file at all, not merely leave it empty.
    EXPECT_FALSE(QFileInfo::exists(Company()));
}

} // namespace
