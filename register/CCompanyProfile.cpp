/*
 * Edits the company address block. OnInitDialog reads the profile file into m_values, copies the
 * values into the edits and puts language captions on the labels and buttons. OnOK reads the edits
 * back into m_values and writes the file. kEdits fixes the order used in both directions, so it
 * has to follow the key order that the comment above it gives.
 */
#include "register/CCompanyProfile.h"

#include "controls/CTPEdit.h"
#include "core/SharedState.h"
#include "register/CompanyFile.h"
#include "resources/dialogs/CompanyProfileDialog.h"

using namespace CompanyProfileDialog;

namespace {

// The edits in the order of the profile's keys: Name, Address1, Address2, Phone1, Phone2, Fax,
// Email.
constexpr int kEdits[]
    = { IDC_NAME, IDC_ADDRESS1, IDC_ADDRESS2, IDC_PHONE1, IDC_PHONE2, IDC_FAX, IDC_EMAIL };

} // namespace

CCompanyProfile::CCompanyProfile(const SharedState& state, QWidget* parent)
    : CDialog(CompanyProfileDialog::Template(), parent)
    , m_state(state)
{
    for (int id : kEdits)
        Bind<CTPEdit>(id);
}

bool CCompanyProfile::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_values = ReadCompanyProfile(m_state.m_strCompanyFile);
    // UpdateData(false) fills each edit with value(i), so a file that yields fewer than seven
    // values leaves the remaining edits empty instead of failing.
    UpdateData(false);

    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    // The two phone edits share the "companyphone" caption, and the address label covers both
    // address lines.
    static const std::pair<int, const char*> captions[] = {
        { IDC_NAME_LABEL, "companyname" },
        { IDC_ADDRESS_LABEL, "companyaddress" },
        { IDC_PHONE1_LABEL, "companyphone" },
        { IDC_PHONE2_LABEL, "companyphone" },
        { IDC_FAX_LABEL, "companyfax" },
        { IDC_EMAIL_LABEL, "companyemail" },
        { IDOK, "ok" },
        { IDCANCEL, "cancel" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(
            id, m_iniLanguage.GetString(QStringLiteral("CompanyProfile"), QLatin1String(key)));
    return true;
}

void CCompanyProfile::UpdateData(bool saveAndValidate)
{
    // On save, m_values is rebuilt from nothing, so afterwards it holds exactly seven texts in
    // kEdits order whatever it held before.
    if (saveAndValidate)
        m_values.clear();
    for (size_t i = 0; i < std::size(kEdits); ++i) {
        if (saveAndValidate)
            m_values.append(GetDlgItemText(kEdits[i]));
        else
            SetDlgItemText(kEdits[i], m_values.value(qsizetype(i)));
    }
}

void CCompanyProfile::OnOK()
{
    UpdateData(true);
    WriteCompanyProfile(m_state.m_strCompanyFile, m_values);
    CDialog::OnOK();
}
