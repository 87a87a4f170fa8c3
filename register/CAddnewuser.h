#pragma once
// The user-account dialog: lists the users of the users file and adds, edits and deletes them,
// and shows the company profile read-only with a button that opens its editor. Every change is
// written at once; OK only closes. The rules live in CUserFile; this class wires the controls.
#include "core/CIni.h"
#include "platform/ui/CDialog.h"

enum class AccountResult;
class CSortListCtrl;
class CTPListCtrl;
class CUserFile;
struct SharedState;

class CAddnewuser : public CDialog
{
    Q_OBJECT
public:
    explicit CAddnewuser(SharedState& state, QWidget* parent = nullptr);

    void LoadUserList();
    void LoadCompanyList();
    void ShowSelectedUser();

protected:
    bool OnInitDialog() override;

private:
    void OnClickUserList(const Notification& notification);
    void OnKeydownUserList(const Notification& notification);
    // The list's highlight moved (Home, End, Page Up/Down ...): the selected user follows it.
    void OnItemchangedUserList(const Notification& notification);
    void FollowHighlight();
    void OnAddUser();
    void OnEditUser();
    void OnDeleteUser();
    // The hidden Clear button: the dialog calls it after every completed change.
    void OnClear();
    void OnEditProfile();

    // Moves the texts between the edits and their members, as the framework's data exchange.
    void UpdateData(bool saveAndValidate);
    CUserFile Users() const;
    QString Text(const QString& key) const;
    QString DefaultUserText() const;
    // After a command: the list loaded again with the edits cleared, or the refusal.
    void Conclude(AccountResult result);
    // Shows the refusal's message and puts the edits as that refusal leaves them.
    void Refuse(AccountResult result);

    SharedState& m_state;
    CIni m_iniLanguage;
    CSortListCtrl* m_listUser = nullptr;
    CTPListCtrl* m_listCompany = nullptr;

    QString m_strLogin;
    QString m_strPassword;
    QString m_strConfirm;
    QString m_strUserName;

    // The full name that the selected row brought into the hidden full-name edit: it belongs
    // to that user, never to one being added.
    QString m_strSelectedUserName;

    int m_nUserCount = 0;
    int m_nSelected = -1;
};
