#pragma once
// A sample dialog with one of each common control bound in place of its plain widget, to look
// at how they draw.
#include "platform/ui/CDialog.h"

class CControlsSampleDlg : public CDialog
{
    Q_OBJECT
public:
    CControlsSampleDlg();

protected:
    bool OnInitDialog() override;
    void OnPaint(QPainter& painter) override;
};
