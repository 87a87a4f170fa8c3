#pragma once
// The report comparison: two iris reports of the current client side by side, one eye at a
// time. Each half lists the client's iris reports; the chosen report's picture of the eye and
// its comparison page (comment and that eye's findings) are shown. The iris page opens it from
// Compare Report:
//     CCompareDlg(state).DoModal();
#include "core/CIni.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/ui/CDialog.h"
#include "reports/ComparisonPage.h"

struct SharedState;
class CComparedlg_web1;
class CTPListCtrl;
class CTransparentStatic;

class CCompareDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CCompareDlg(const SharedState& state, QWidget* parent = nullptr);

    // The two halves: 0 the upper one, 1 the lower one.
    struct Half
    {
        int listId;
        int nameId;
        int pictureNameId;
        int pictureId;
        int viewId;
        int currentRow = -1;
        QString rightPicture;
        QString leftPicture;
        FreeImageBitmap right;
        FreeImageBitmap left;
        bool rightLoaded = false;
        bool leftLoaded = false;
        QString rightPage;
        QString leftPage;
        CTPListCtrl* list = nullptr;
        CComparedlg_web1* view = nullptr;
    };
    const Half& HalfAt(int half) const { return m_halves[half]; }
    ComparedEye Side() const { return m_side; }
    const QStringList& ReportNames() const { return m_reportNames; }

    bool PreTranslateMessage(QKeyEvent* event) override;

protected:
    bool OnInitDialog() override;

private:
    void OnClickList(int half, const Notification& notification);
    void OnItemchangedList(int half, const Notification& notification);
    void OnRightEye();
    void OnLeftEye();

    void FillLists();
    void ChooseRow(int half, int row);
    void LoadReport(int half);
    void SwitchSide(ComparedEye side);
    void DrawPicture(int half, QPainter& painter, const QRect& client) const;
    QString Say(const char* key) const;

    const SharedState& m_state;
    QString m_strReportFolder;
    QStringList m_reportNames;
    ComparedEye m_side = ComparedEye::Right;
    Half m_halves[2];
    CIni m_iniReport;
    CIni m_iniLanguage;
};
