#pragma once
// The company profile editor: the address block that the report headers print, kept in
// Company.ini. Opened from the user-account dialog.
#include "core/CIni.h"
#include "platform/ui/CDialog.h"

#include <QStringList>

struct SharedState;

class CCompanyProfile : public CDialog
{
    Q_OBJECT
public:
    explicit CCompanyProfile(const SharedState& state, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // Moves the seven texts between the edits and m_values, in the order the file keeps them.
    void UpdateData(bool saveAndValidate);

    const SharedState& m_state;
    CIni m_iniLanguage;
    QStringList m_values;
};
