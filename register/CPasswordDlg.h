#pragma once
// The administrator password dialog. Changing the password asks for the old one; while none is
// set yet (the first start) the old-password field is hidden and the dialog sets the first one,
// making the users file when it is missing.
#include "core/CIni.h"
#include "platform/ui/CDialog.h"

struct SharedState;

class CPasswordDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CPasswordDlg(SharedState& state, QWidget* parent = nullptr);

    // The login's way in when the administrator entry is chosen and no administrator password
    // is set: runs the dialog for the first password. IDOK once it is stored, so the login can
    // go on as the administrator's; IDCANCEL when the user cancels, and at once, without a
    // dialog, when CUserFile::FirstStartOpen refuses (a password is set, or the users file
    // holds accounts): the login then reports the administrator's password error.
    static int SetFirstAdministratorPassword(SharedState& state, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void UpdateData(bool saveAndValidate);
    // The field that takes the focus after a refusal: the old password, or the new one while
    // there is no old one.
    int FirstFieldId() const;

    SharedState& m_state;
    CIni m_iniLanguage;
    QString m_strUserFile;
    QString m_strOldPassword;
    QString m_strNewPassword;
    QString m_strConfirm;
    // Only the logged-in administrator changes the password; the first start is the login's.
    bool m_bAdministrator = false;
    bool m_bFirstStartEntry = false;
    bool m_bFirstStart = false;
};
