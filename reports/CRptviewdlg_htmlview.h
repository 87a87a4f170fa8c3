#pragma once
// The web page view of the report browser; it behaves as CComparedlg_web1 does.
#include "platform/webview/WebPageView.h"

class CRptviewdlg_htmlview : public WebPageView
{
    Q_OBJECT
public:
    using WebPageView::WebPageView;
};
