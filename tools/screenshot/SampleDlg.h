#pragma once
// The sample dialog with its lists filled and its picture areas drawn, to look at the layer.
#include "platform/ui/CDialog.h"
#include "platform/ui/CImageList.h"

class CSampleDlg : public CDialog
{
    Q_OBJECT
public:
    CSampleDlg();

protected:
    bool OnInitDialog() override;

private:
    CImageList m_thumbnails;
};
