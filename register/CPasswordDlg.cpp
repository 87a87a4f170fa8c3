/*
 * Runs the administrator password dialog over CUserFile. OnInitDialog reads the users file from
 * the shared state, asks that file whether a password is set yet, and captions the controls from
 * the language file, hiding the old-password field on a first start. OnOK hands the three fields
 * to ChangeAdministratorPassword. On Ok the dialog closes. Any other result except
 * NotAdministrator shows that result's message and writes the fields back into the controls.
 */
#include "register/CPasswordDlg.h"

#include "core/SharedState.h"
#include "register/UserFile.h"
#include "resources/dialogs/PasswordDialog.h"

using namespace PasswordDialog;

namespace {

const QString kSection = QStringLiteral("PassWordDlg");

} // namespace

CPasswordDlg::CPasswordDlg(SharedState& state, QWidget* parent)
    : CDialog(PasswordDialog::Template(), parent)
    , m_state(state)
{
}

int CPasswordDlg::SetFirstAdministratorPassword(SharedState& state, QWidget* parent)
{
    if (!CUserFile(state.m_strAppFolder, state.m_strUserFile, state.m_strUserBackupFile)
             .FirstStartOpen())
        return IDCANCEL;
    CPasswordDlg dialog(state, parent);
    // Set before DoModal because OnInitDialog runs inside it and reads this flag to grant
    // administrator rights to the first-start entry.
    dialog.m_bFirstStartEntry = true;
    return dialog.DoModal();
}

bool CPasswordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strUserFile = m_state.m_strUserFile;
    // Passed to ChangeAdministratorPassword in OnOK; when that returns NotAdministrator, OnOK
    // leaves without a message.
    m_bAdministrator = m_bFirstStartEntry || m_state.m_bAdministratorLoggedIn;
    // Asking whether a password is set reads the file only; nothing is hashed here.
    m_bFirstStart = !CUserFile(m_state.m_strAppFolder, m_strUserFile, m_state.m_strUserBackupFile)
                         .AdministratorPasswordSet();

    m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    static const std::pair<int, const char*> captions[] = {
        { IDC_OLD_LABEL, "oldpassword" },
        { IDC_NEW_LABEL, "newpassword" },
        { IDC_CONFIRM_LABEL, "confirmnewpassword" },
        { IDOK, "ok" },
        { IDCANCEL, "cancel" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(id, m_iniLanguage.GetString(kSection, QLatin1String(key)));

    if (m_bFirstStart) {
        // There is no old password to give: its row tells what the dialog is for instead.
        ShowDlgItem(IDC_OLD_PASSWORD, false);
        EnableDlgItem(IDC_OLD_PASSWORD, false);
        QWidget* label = GetDlgItem(IDC_OLD_LABEL);
        // The label is stretched to end where the hidden field ends, so the longer first-password
        // caption has the whole row.
        QRect row = GetDlgItemRect(IDC_OLD_LABEL);
        row.setRight(GetDlgItemRect(IDC_OLD_PASSWORD).right());
        label->setGeometry(row);
        SetDlgItemText(
            IDC_OLD_LABEL, m_iniLanguage.GetString(kSection, QStringLiteral("firstpassword")));
    }
    GotoDlgCtrl(FirstFieldId());
    UpdateData(false);
    return true;
}

int CPasswordDlg::FirstFieldId() const
{
    return m_bFirstStart ? IDC_NEW_PASSWORD : IDC_OLD_PASSWORD;
}

void CPasswordDlg::UpdateData(bool saveAndValidate)
{
    // Each control is paired with its member, so one loop serves both directions of the exchange.
    const std::pair<int, QString*> fields[] = { { IDC_OLD_PASSWORD, &m_strOldPassword },
        { IDC_NEW_PASSWORD, &m_strNewPassword }, { IDC_CONFIRM, &m_strConfirm } };
    for (const auto& [id, text] : fields) {
        if (saveAndValidate)
            *text = GetDlgItemText(id);
        else
            SetDlgItemText(id, *text);
    }
}

void CPasswordDlg::OnOK()
{
    UpdateData(true);
    CUserFile users(m_state.m_strAppFolder, m_strUserFile, m_state.m_strUserBackupFile);
    const AccountResult result = users.ChangeAdministratorPassword(
        m_bAdministrator, m_strOldPassword, m_strNewPassword, m_strConfirm);
    switch (result) {
    case AccountResult::Ok:
        CDialog::OnOK();
        return;
    case AccountResult::NotAdministrator:
        // No message is shown here, the typed fields are kept, and the dialog stays open.
        return;
    case AccountResult::PasswordTooShort:
    case AccountResult::PasswordMismatch:
        // A short or mismatched password empties all three fields so they are typed again; other
        // refusals keep what was typed.
        m_strOldPassword.clear();
        m_strNewPassword.clear();
        m_strConfirm.clear();
        break;
    default:
        break;
    }
    Prompts::MessageBox(this, m_iniLanguage.GetString(kSection, AccountMessageKey(result)));
    UpdateData(false);
    // After a write failure the focus stays where it was; every other refusal sends it back to the
    // first field.
    if (result != AccountResult::WriteFailed)
        GotoDlgCtrl(FirstFieldId());
}
