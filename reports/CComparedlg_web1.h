#pragma once
// The web page view of the report dialog (one) and of the report comparison (two).
#include "platform/webview/WebPageView.h"

class CComparedlg_web1 : public WebPageView
{
    Q_OBJECT
public:
    using WebPageView::WebPageView;
};
