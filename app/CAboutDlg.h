#pragma once
// The About box: the program's name and version beside its icon. It keeps the framework's keys,
// so Enter and Esc close it.
#include "platform/ui/CDialog.h"

struct SharedState;

class CAboutDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(const SharedState& state, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    const SharedState& m_state;
};
