#pragma once
// The eye circles of the analysis dialog and the rules that change them: the four-click setting
// of the centre, the pupil edge, the bowel ring and the iris edge; the five adjust modes; the
// chart angle slider; and, in manual analysis, moving and sizing the chart map with the mouse.
// The dialog owns one editor, wires its controls and mouse to these calls and draws what they
// leave in the working circles.
//
// All values are picture-frame pixels. The working circles belong to the eye shown; each eye
// keeps its own record, into which a finished setting or adjustment is stored. Once an eye is
// set, pupil <= bowel ring <= iris holds.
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

    // --- setting and adjusting ------------------------------------------------------------
    bool m_bSetMode = false;
    int m_nSetStep = 0; // 0 centre, 1 pupil edge, 2 bowel ring, 3 iris edge, 4 done
    bool m_bRightSet = false;
    bool m_bLeftSet = false;
    bool m_bAdjustAngle = false;
    bool m_bAdjustCentre = false;
    bool m_bAdjustPupil = false;
    bool m_bAdjustBowel = false;
    bool m_bAdjustIris = false;
    bool m_bShowChart = false; // the chart rings are shown: the setting keeps their fractions up
    int m_nSliderPos = 45; // 0..90, the angle slider

    // --- the chart map of manual analysis ------------------------------------------------
    bool m_bResizeMap = false;
    bool m_bMoveMap = false;
    bool m_bMagnifier = false;
    int m_nLensSize = 200; // L
    int m_nLensZoom = 3;
    int m_nLensSource = 66; // S
    double m_dMapScale = 1.0;

    // The shown eye's record, and whether it is set.
    EyeCircles& ShownRecord() { return m_bRightEye ? m_circlesRight : m_circlesLeft; }
    const EyeCircles& ShownRecord() const { return m_bRightEye ? m_circlesRight : m_circlesLeft; }
    bool IsShownEyeSet() const { return m_bRightEye ? m_bRightSet : m_bLeftSet; }
    void SetShownEyeSet(bool set) { (m_bRightEye ? m_bRightSet : m_bLeftSet) = set; }
    bool AreBothEyesSet() const { return m_bRightSet && m_bLeftSet; }

    // The ring fractions for the working pupil, bowel ring and iris.
    void UpdateRingFractions();
    // Centre, R1, RS, R2 and D into the shown eye's record, or back (with the fractions).
    void StoreCircles();
    void LoadCircles();

    // Both records and the working circles at the start: centred in the frame, the map 0.7 of
    // the frame's width across, the iris 0.4 of the map, the pupil 0.2 and the bowel ring 0.45
    // of the iris.
    void SetDefaultCircles(const QSize& frame);

    // The distance from the working centre, truncated as the dialog measures it.
    int DistanceFromCentre(const QPoint& point) const;

    // --- four-click setting ---------------------------------------------------------------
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
    // The map pictures' scale against the map on screen and the lens's source square; the left
    // map prevails when both are loaded. An empty size stands for a map that is not loaded.
    void UpdateLens(const QSize& rightMap, const QSize& leftMap);

private:
    bool* Flag(AdjustMode mode);
    // Pupil, bowel ring and iris of a map W across.
    void CirclesForMap();

    QPoint m_grabMapCentre;
    QPoint m_grabMouse;
    int m_grabDiameter = 0;
};
