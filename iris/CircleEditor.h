#pragma once
// The eye circles of the analysis dialog and the rules that change them: the four-click setting
// of the centre, the pupil edge, the bowel ring and the iris edge; the five adjust modes; the
// chart angle slider; and, in manual analysis, moving and sizing the chart map with the mouse.
// The dialog owns one editor, wires its controls and mouse to these calls and draws what they
// leave in the working circles.
//
// All values are picture-frame pixels. The working circles belong to the eye shown; each eye
// keeps its own record, into which a finished setting or adjustment is stored. Once an eye is
// set, pupil <= bowel ring <= iris holds: the circles are changed only by the rules below.
#include "iris/ChartGeometry.h"
#include "iris/IrisLayout.h"

#include <QPoint>
#include <QSize>

// The stored geometry of one eye.
struct EyeCircles
{
    QPoint centre;
    int pupilRadius = 0; // R1
    int irisRadius = 0; // R2
    int bowelRadius = 0; // RS
    float angle = 0.0f; // D, degrees
    QPoint mapCentre; // manual analysis: the chart map's centre and diameter
    int mapDiameter = 0;
};

enum class AdjustMode { None, Angle, Centre, Pupil, Bowel, Iris };

class CircleEditor
{
public:
    // --- the working circles of the shown eye, and the records ----------------------------
    // Read only: the circles change by the rules below alone, so their order cannot be broken.
    const QPoint& Centre() const { return m_ptCentre; }
    int PupilRadius() const { return m_nPupilRadius; } // R1
    int BowelRadius() const { return m_nBowelRadius; } // RS
    int IrisRadius() const { return m_nIrisRadius; } // R2
    float Angle() const { return m_fAngle; } // D
    const QPoint& MapCentre() const { return m_ptMapCentre; }
    int MapDiameter() const { return m_nMapDiameter; } // W
    const ChartGeometry& Geometry() const { return m_geometry; }
    bool IsRightEyeShown() const { return m_bRightEye; }
    const EyeCircles& Record(bool right) const { return right ? m_circlesRight : m_circlesLeft; }
    bool IsEyeSet(bool right) const { return right ? m_bRightSet : m_bLeftSet; }

    // The shown eye's record, and whether it is set.
    const EyeCircles& ShownRecord() const { return Record(m_bRightEye); }
    bool IsShownEyeSet() const { return IsEyeSet(m_bRightEye); }
    bool AreBothEyesSet() const { return m_bRightSet && m_bLeftSet; }

    // The ring fractions for the working pupil, bowel ring and iris.
    void UpdateRingFractions();
    // The shown eye's record into the working circles, with the fractions.
    void LoadCircles();

    // Both eyes unset with empty records, the right one shown, no mode on, no chart and no
    // circle or angle: the editor as the dialog opens, before its start circles are made.
    void ClearEyes();
    // Both records and the working circles at the start: centred in the frame, the map 0.7 of
    // the frame's width across, the iris 0.4 of the map, the pupil 0.2 and the bowel ring 0.45
    // of the iris.
    void SetDefaultCircles(const QSize& frame);

    // The distance from the working centre, truncated as the dialog measures it.
    int DistanceFromCentre(const QPoint& point) const;

    // --- the chart ------------------------------------------------------------------------
    // Shown, the chart rings are drawn from the shown eye's record and the setting keeps their
    // fractions up.
    bool IsChartShown() const { return m_bShowChart; }
    void ShowChart(bool show);

    // --- four-click setting ---------------------------------------------------------------
    bool IsSetting() const { return m_bSetMode; }
    // 0 centre, 1 pupil edge, 2 bowel ring, 3 iris edge, 4 done.
    int SetStep() const { return m_nSetStep; }
    // Starts the setting of the shown eye: the centre in the middle of the frame, no pupil, no
    // iris, no angle (the bowel ring keeps its value); the eye is unset until the fourth click.
    void StartSetting(const QSize& frame);
    // Gives the setting up; the eye stays unset and its record keeps its earlier values.
    void CancelSetting();
    // A left click in the frame while setting: the next step; true when it was the fourth
    // (the circles are then stored and the eye is set).
    bool SettingClick();
    // A right click while setting goes one step back; false when there is none to go back to.
    bool SettingStepBack();

    // --- adjusting ------------------------------------------------------------------------
    bool IsAdjusting() const;
    bool IsAdjusting(AdjustMode mode) const;
    AdjustMode CurrentAdjustMode() const;
    // Starts a mode on the shown eye's stored circles.
    void BeginAdjust(AdjustMode mode);
    // Ends a mode by its button: the angle is stored; any other mode stores nothing and the
    // working circles keep the adjusted values until they are next loaded.
    void EndAdjustByButton(AdjustMode mode);
    // A left click in the frame ends the centre, pupil, bowel or iris mode and stores its one
    // value; returns the mode it ended (None when none was on).
    AdjustMode EndAdjustByClick();

    // The angle slider: 0 at the top is +22.5 degrees, 90 at the bottom -22.5.
    static float AngleFromSlider(int position) { return static_cast<float>(45 - position) * 0.5f; }
    static int SliderFromAngle(float angle) { return static_cast<int>(45.0f - angle * 2.0f); }
    void SetSliderPos(int position);
    // The slider's position put back to the working angle; returns it.
    int AlignSliderToAngle();

    // --- the mouse ------------------------------------------------------------------------
    // A move inside the frame: the rule of the setting step, then of the adjust mode.
    void MouseMove(const QPoint& point);

    // --- the other controls ---------------------------------------------------------------
    // Close while one eye is set or a setting is under way: both eyes unset, the centre in the
    // middle of the frame, no pupil, iris or angle; the records keep their values.
    void ResetEyes(const QSize& frame);
    // Shows an eye: its circles, angle, map centre and diameter.
    void ShowEye(bool right);
    // Every length times the factor, rounded half up; the angle stays.
    void ScaleGeometry(double factor);

    // --- the chart map (manual analysis) -----------------------------------------------------
    // A left press in the frame grabs the map by its rim (sizing) or its middle (moving).
    void MapButtonDown(const QPoint& point);
    // A move while the map is grabbed; false when it is not.
    bool MapMove(const QPoint& point);
    void MapButtonUp() { m_bResizeMap = m_bMoveMap = false; }
    bool IsSizingMap() const { return m_bResizeMap; }
    bool IsMovingMap() const { return m_bMoveMap; }
    // The map pictures' scale against the map on screen and the lens's source square; the left
    // map prevails when both are loaded. An empty size stands for a map that is not loaded.
    void UpdateLens(const QSize& rightMap, const QSize& leftMap);
    // The lens is held with the right button.
    bool IsMagnifying() const { return m_bMagnifier; }
    void HoldMagnifier(bool held) { m_bMagnifier = held; }
    int LensSize() const { return m_nLensSize; } // L
    int LensSource() const { return m_nLensSource; } // S
    double MapScale() const { return m_dMapScale; }

private:
    EyeCircles& EditShownRecord() { return m_bRightEye ? m_circlesRight : m_circlesLeft; }
    void SetShownEyeSet(bool set) { (m_bRightEye ? m_bRightSet : m_bLeftSet) = set; }
    // Centre, R1, RS, R2 and D into the shown eye's record.
    void StoreCircles();
    bool* Flag(AdjustMode mode);
    // Pupil, bowel ring and iris of a map W across.
    void CirclesForMap();
    // A circle dragged to a radius stays between its neighbours: pupil <= bowel ring <= iris.
    void DragPupil(int radius);
    void DragBowel(int radius);
    void DragIris(int radius);

    QPoint m_ptCentre;
    int m_nPupilRadius = 0; // R1
    int m_nBowelRadius = 0; // RS
    int m_nIrisRadius = 0; // R2
    float m_fAngle = 0.0f; // D
    QPoint m_ptMapCentre;
    int m_nMapDiameter = 650; // W
    EyeCircles m_circlesRight;
    EyeCircles m_circlesLeft;
    bool m_bRightEye = true;
    ChartGeometry m_geometry;

    bool m_bSetMode = false;
    int m_nSetStep = 0;
    bool m_bRightSet = false;
    bool m_bLeftSet = false;
    bool m_bAdjustAngle = false;
    bool m_bAdjustCentre = false;
    bool m_bAdjustPupil = false;
    bool m_bAdjustBowel = false;
    bool m_bAdjustIris = false;
    bool m_bShowChart = false;
    int m_nSliderPos = 45; // 0..90, the angle slider

    bool m_bResizeMap = false;
    bool m_bMoveMap = false;
    bool m_bMagnifier = false;
    int m_nLensSize = 200; // L
    int m_nLensZoom = 3;
    int m_nLensSource = 66; // S
    double m_dMapScale = 1.0;

    QPoint m_grabMapCentre;
    QPoint m_grabMouse;
    int m_grabDiameter = 0;
};
