#pragma once
// The skin page's treatment editor form: its template shown as it stands. None of its buttons
// does anything but Cancel; it keeps the framework's keys, so Enter and Esc close it too.
#include "platform/ui/CDialog.h"

class CSkinEditTreatmentDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CSkinEditTreatmentDlg(QWidget* parent = nullptr);
};
