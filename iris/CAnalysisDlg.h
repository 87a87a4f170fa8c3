#pragma once
// The iris analysis: one eye picture of the current client at a time, the eye's circles set and
// adjusted on it, the chart drawn over the iris, the zone under the mouse named and, while a
// recording runs, clicks on zones recorded as findings into a report. In manual analysis the
// chart map is laid over the eye instead and three comments make the report.
//
// The rules live one call below: ChartGeometry (rings and sectors), ZoneCatalogue (zone files and
// the hover lookup), FindingRecorder (hand-off and report files), CircleEditor (the circles'
// editing rules) and ChartPainter (the shapes drawn). This class wires them to its controls.
#include "core/CIni.h"
#include "iris/ChartPainter.h"
#include "iris/CircleEditor.h"
#include "iris/FindingRecorder.h"
#include "iris/ZoneCatalogue.h"
#include "platform/image/ScreenPicture.h"
#include "platform/resizer/CWndResizer.h"
#include "platform/tooltip/CVXPTooltipManager.h"
#include "platform/ui/CDialog.h"

#include <QImage>

class CTPListCtrl;
struct SharedState;

class CAnalysisDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int kHoverTimer = 3;

    // autoAnalysis is the iris page's choice (its m_bAutoAnalysis): the analysis menu's first
    // item gives an automatic analysis, every other way in a manual one. The owner is the main
    // window.
    CAnalysisDlg(SharedState& state, bool autoAnalysis, QWidget* parent = nullptr);
    ~CAnalysisDlg() override;

    // --- set-up ---------------------------------------------------------------------------
    void EnableControls(bool enable);
    void LoadEyeImages();
    bool LoadChartMaps(bool male, int language);
    void InitAngleControls();

    // --- chart geometry and zones ---------------------------------------------------------
    int GetZoneRing(int radius) const;
    int GetZoneId(int ring, float angle) const;
    QString LookUpZone(int radius, float angle);
    void GetOrganPicture(int zone);

    // --- findings -------------------------------------------------------------------------
    void AddZoneFinding(const QString& fileName);
    // False when the report could not be written; everything recorded is kept then.
    bool FinishAnalysis();

    // --- drawing --------------------------------------------------------------------------
    void Redraw();
    void DrawEyePicture(QPainter& dc);
    void DrawCircle(QPainter& dc, int cx, int cy, int radius, ChartPen pen);
    void DrawChart(QPainter& dc, int cx, int cy, int r1, int r2, float angle);
    void DrawAxes(QPainter& dc, int cx, int cy, float angle);
    void BuildZoneTooltip(const QString& zoneName, const QString& organPicture, bool show);

    // --- layout ---------------------------------------------------------------------------
    void ManualLayout();
    void RecomputeLayout();
    void ScaleGeometry();

    // --- what the frame shows ------------------------------------------------------------
    // The eyes' circles as drawn on the picture, which no control or file holds.
    const CircleEditor& Circles() const { return m_circles; }

protected:
    bool OnInitDialog() override;
    void OnTimer(int timerId) override;
    void OnMouseMove(unsigned flags, const QPoint& point) override;
    void OnLButtonDown(unsigned flags, const QPoint& point) override;
    void OnLButtonUp(unsigned flags, const QPoint& point) override;
    void OnLButtonDblClk(unsigned flags, const QPoint& point) override;
    void OnRButtonDown(unsigned flags, const QPoint& point) override;
    void OnRButtonUp(unsigned flags, const QPoint& point) override;
    void OnSize(int type, int cx, int cy) override;

private:
    // Buttons and radio buttons.
    void OnSetButton();
    void OnAdjust(AdjustMode mode);
    void OnVScroll(const Notification& notification);
    void OnShowMap();
    void OnShowGraphic();
    void OnNegative();
    void OnAnalysis();
    void OnExit();
    void OnSave();
    void OnRightEye();
    void OnLeftEye();
    void OnMaximise();
    void ShowEye(bool right);
    // When a recording stops: no zone is named until the next one runs.
    void HideZoneTip();
    // After the fourth click: the other eye's setting starts, or both are set.
    void EyeSetDone();
    void InstallAnchors();
    void SetAngleControls();

    void UpdateData(bool saveAndValidate);
    QString Say(const char* key) const;
    void SetCaption(int id, const char* key);
    void CheckOne(std::initializer_list<int> group, int checked);
    int AdjustButton(AdjustMode mode) const;
    const char* AdjustKey(AdjustMode mode) const;
    ScreenPicture& ShownPicture();
    const QImage& ShownMap() const;
    const QImage& ScaledEye();
    const QImage& ScaledMap();
    const QImage& ChartContrast();
    QRect WorkArea() const;
    void FitEyePicture();
    void UpdateLens();
    void DrawManualOverlay(QPainter& dc);

    // --- inputs copied from the main window -----------------------------------------------
    QString m_strHandOffFile;
    QString m_strLanguageFile;
    QString m_strCompanyFile;
    QString m_strDataFolder;
    int m_nLanguage = 0;
    QString m_strLogoFile;
    QString m_strClientAge;
    QString m_strClientSex;
    QString m_strClientPhoto;
    QString m_strIrisImage[2];
    QString m_strEyeFallbackFile;
    QString m_strReportFolder;
    QString m_strTempReportFile;
    QString m_strReportType;
    QString m_strCipherKey;
    QString m_strReportFile;

    // --- state ----------------------------------------------------------------------------
    bool m_bAutoAnalysis = false;
    QString m_strEyeName = QStringLiteral("right");
    bool m_bMale = false;
    CircleEditor m_circles; // the working circles, the eyes' records and the editing state
    bool m_bShowGraphic = true;
    bool m_bNegative = false;
    bool m_bRecording = false;
    bool m_bRightAnalysed = false;
    bool m_bLeftAnalysed = false;
    bool m_bClickPending = false;
    bool m_bReportReady = false;
    int m_nFindingCount = 0;
    int m_nColour = 1;
    int m_nFindingKind = 1;
    bool m_bMaximised = false;
    bool m_bMouseInPicture = false;
    QPoint m_ptMouse;
    QString m_strZoneName;
    QString m_strOrganPicture;
    QString m_strComment;
    QString m_strComment2;
    QString m_strComment3;

    CIni m_iniLanguage;
    ZoneCatalogue m_zones;
    FindingRecorder m_recorder;

    // The eyes' pictures, held no larger than the work area shows them: the viewer and the
    // report open the files themselves, so nothing here needs a camera's full picture.
    ScreenPicture m_imgRight;
    ScreenPicture m_imgLeft;
    QImage m_imgMapRight;
    QImage m_imgMapLeft;
    QRect m_rcPicture;
    int m_nPictureWidth = 1;
    int m_nPictureHeight = 1;
    QRect m_rcEye; // where the shown eye is drawn fitted in the frame

    SharedState& m_state;
    CTPListCtrl* m_listFindings = nullptr;
    CVXPTooltipManager m_tipManager;
    CWndResizer m_resizer;
    QPoint m_ptTipUpdated;
    QImage m_imgFrame; // the frame's off-screen picture
    // The shown eye at its drawn size, kept until the eye, the size or the negative view
    // changes, so a redraw copies pixels and converts nothing.
    QImage m_imgEyeScaled;
    QString m_strEyeScaledKey;
    QImage m_imgMapScaled;
    QString m_strMapScaledKey;
    // What the chart's inverting pen lays over the frame as DrawEyePicture leaves it, kept until
    // the shown eye's picture or its place in the frame changes.
    QImage m_imgContrast;
    qint64 m_nContrastEyeKey = 0;
    QRect m_rcContrastEye;
    QRect m_rcStartWindow;
    int m_nNormalFrameHeight = 1;
    int m_nWorkFrameHeight = 1;
};
