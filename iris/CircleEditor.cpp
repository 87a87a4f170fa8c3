/*
 * Keeps the circles laid over one eye picture at a time: the working centre, radii and angle sit
 * in members, and each eye has a stored EyeCircles record. Setting mode takes four clicks (centre,
 * pupil, bowel, iris) while MouseMove makes the current value follow the pointer; adjust modes
 * drag one value, and the end of an adjustment writes it into the shown eye's record. Radius
 * changes go through UpdateRingFractions so the chart geometry follows the circles. The map
 * routines move and resize a map circle whose diameter sets the three radii in fixed ratios, and
 * ScaleGeometry rescales everything by one factor.
 */
#include "iris/CircleEditor.h"

#include <algorithm>
#include <cmath>

namespace {

// The distance truncated to whole pixels: (0, 0) to (3, 5) is about 5.83, giving 5.
int Distance(const QPoint& a, const QPoint& b)
{
    const int dx = b.x() - a.x();
    const int dy = b.y() - a.y();
    return static_cast<int>(static_cast<float>(std::sqrt(static_cast<float>(dx * dx + dy * dy))));
}

QPoint FrameCentre(const QSize& frame)
{
    // Integer halves: a width of 101 gives 50.
    return QPoint(frame.width() / 2, frame.height() / 2);
}

QPoint Scaled(const QPoint& point, double factor)
{
    return QPoint(ScaleLength(point.x(), factor), ScaleLength(point.y(), factor));
}

// The angle is left out: a turn does not change with scale.
void ScaleRecord(EyeCircles& record, double factor)
{
    record.centre = Scaled(record.centre, factor);
    record.pupilRadius = ScaleLength(record.pupilRadius, factor);
    record.bowelRadius = ScaleLength(record.bowelRadius, factor);
    record.irisRadius = ScaleLength(record.irisRadius, factor);
    record.mapCentre = Scaled(record.mapCentre, factor);
    record.mapDiameter = ScaleLength(record.mapDiameter, factor);
}

} // namespace

void CircleEditor::UpdateRingFractions()
{
    // The geometry ignores the call while pupil and iris radii are equal.
    m_geometry.UpdateRingFractions(m_nPupilRadius, m_nIrisRadius, m_nBowelRadius);
}

void CircleEditor::StoreCircles()
{
    // Map centre and diameter are not written here; MapMove keeps those.
    EyeCircles& record = EditShownRecord();
    record.centre = m_ptCentre;
    record.pupilRadius = m_nPupilRadius;
    record.bowelRadius = m_nBowelRadius;
    record.irisRadius = m_nIrisRadius;
    record.angle = m_fAngle;
}

void CircleEditor::LoadCircles()
{
    const EyeCircles& record = ShownRecord();
    m_ptCentre = record.centre;
    m_nPupilRadius = record.pupilRadius;
    m_nBowelRadius = record.bowelRadius;
    m_nIrisRadius = record.irisRadius;
    m_fAngle = record.angle;
    // The loaded radii differ from the working ones, so the ring limits are refitted.
    UpdateRingFractions();
}

void CircleEditor::ClearEyes()
{
    // Both records and the ring limits go back to their start values and the right eye is shown;
    // the working centre and the map fields are kept.
    m_bShowChart = false;
    m_bSetMode = false;
    m_circlesRight = EyeCircles();
    m_circlesLeft = EyeCircles();
    m_bRightSet = m_bLeftSet = false;
    m_bAdjustAngle = m_bAdjustCentre = m_bAdjustPupil = false;
    m_bAdjustBowel = m_bAdjustIris = false;
    m_nSetStep = 0;
    m_fAngle = 0.0f;
    m_nPupilRadius = m_nIrisRadius = m_nBowelRadius = 0;
    m_geometry.ResetRingFractions();
    m_bRightEye = true;
}

void CircleEditor::ShowChart(bool show)
{
    m_bShowChart = show;
    // Loading first makes the chart use the stored record rather than whatever working values are
    // left over.
    if (show)
        LoadCircles();
}

void CircleEditor::CirclesForMap()
{
    // Example: a map diameter of 350 gives iris 140, pupil 28, bowel 63; the centre is left alone.
    m_nIrisRadius = static_cast<int>(m_nMapDiameter * 0.4);
    m_nPupilRadius = static_cast<int>(m_nIrisRadius * 0.2);
    m_nBowelRadius = static_cast<int>(m_nIrisRadius * 0.45);
}

void CircleEditor::SetDefaultCircles(const QSize& frame)
{
    m_ptCentre = FrameCentre(frame);
    m_ptMapCentre = m_ptCentre;
    // A 500-pixel-wide frame gives a map diameter of 350; both eyes' records then get the same
    // circles, their angle untouched.
    m_nMapDiameter = static_cast<int>(static_cast<float>(frame.width()) * 0.7f);
    CirclesForMap();
    UpdateRingFractions();
    for (EyeCircles* record : { &m_circlesRight, &m_circlesLeft }) {
        record->centre = m_ptCentre;
        record->mapCentre = m_ptMapCentre;
        record->pupilRadius = m_nPupilRadius;
        record->bowelRadius = m_nBowelRadius;
        record->irisRadius = m_nIrisRadius;
        record->mapDiameter = m_nMapDiameter;
    }
}

int CircleEditor::DistanceFromCentre(const QPoint& point) const
{
    return Distance(m_ptCentre, point);
}

void CircleEditor::StartSetting(const QSize& frame)
{
    m_bSetMode = true;
    m_ptCentre = FrameCentre(frame);
    // The bowel radius is not reset here; the first move of step 1 sets all three radii.
    m_nPupilRadius = 0;
    m_nIrisRadius = 0;
    m_fAngle = 0.0f;
    SetShownEyeSet(false);
    m_nSetStep = 0;
}

void CircleEditor::CancelSetting()
{
    m_bSetMode = false;
}

bool CircleEditor::SettingClick()
{
    if (!m_bSetMode)
        return false;
    // Clicks one to three only advance the step; the fourth stores the circles, leaves setting
    // mode and returns true.
    if (++m_nSetStep < 4)
        return false;
    m_nSetStep = 4;
    m_bSetMode = false;
    StoreCircles();
    UpdateRingFractions();
    SetShownEyeSet(true);
    return true;
}

bool CircleEditor::SettingStepBack()
{
    // Only steps 1..3 have a step before them; step 0 has none, and at step 4 setting is over.
    if (!m_bSetMode || m_nSetStep < 1 || m_nSetStep > 3)
        return false;
    --m_nSetStep;
    return true;
}

bool CircleEditor::IsAdjusting() const
{
    return m_bAdjustAngle || m_bAdjustCentre || m_bAdjustPupil || m_bAdjustBowel || m_bAdjustIris;
}

bool* CircleEditor::Flag(AdjustMode mode)
{
    switch (mode) {
    case AdjustMode::Angle:
        return &m_bAdjustAngle;
    case AdjustMode::Centre:
        return &m_bAdjustCentre;
    case AdjustMode::Pupil:
        return &m_bAdjustPupil;
    case AdjustMode::Bowel:
        return &m_bAdjustBowel;
    case AdjustMode::Iris:
        return &m_bAdjustIris;
    case AdjustMode::None:
        break;
    }
    // None has no flag; each caller checks for this null.
    return nullptr;
}

bool CircleEditor::IsAdjusting(AdjustMode mode) const
{
    // The cast only reuses Flag; the flag is read, never written.
    const bool* flag = const_cast<CircleEditor*>(this)->Flag(mode);
    return flag && *flag;
}

AdjustMode CircleEditor::CurrentAdjustMode() const
{
    // The order decides which mode is reported when several flags are set.
    if (m_bAdjustAngle)
        return AdjustMode::Angle;
    if (m_bAdjustCentre)
        return AdjustMode::Centre;
    if (m_bAdjustPupil)
        return AdjustMode::Pupil;
    if (m_bAdjustBowel)
        return AdjustMode::Bowel;
    if (m_bAdjustIris)
        return AdjustMode::Iris;
    return AdjustMode::None;
}

void CircleEditor::BeginAdjust(AdjustMode mode)
{
    if (bool* flag = Flag(mode))
        *flag = true;
    // Dragging starts from the stored record, not from leftover working values.
    LoadCircles();
}

void CircleEditor::EndAdjustByButton(AdjustMode mode)
{
    if (bool* flag = Flag(mode))
        *flag = false;
    // Only the angle is written back here, with StoreCircles writing all working values; other
    // modes just clear their flag.
    if (mode == AdjustMode::Angle) {
        StoreCircles();
        UpdateRingFractions();
    }
}

AdjustMode CircleEditor::EndAdjustByClick()
{
    EyeCircles& record = EditShownRecord();
    AdjustMode ended = AdjustMode::None;
    // Only the value being dragged goes into the record, the first set flag in this order winning;
    // with only the angle adjusting, ended stays None and no flag is cleared.
    if (m_bAdjustCentre) {
        record.centre = m_ptCentre;
        ended = AdjustMode::Centre;
    } else if (m_bAdjustPupil) {
        record.pupilRadius = m_nPupilRadius;
        ended = AdjustMode::Pupil;
    } else if (m_bAdjustBowel) {
        record.bowelRadius = m_nBowelRadius;
        ended = AdjustMode::Bowel;
    } else if (m_bAdjustIris) {
        record.irisRadius = m_nIrisRadius;
        ended = AdjustMode::Iris;
    }
    if (bool* flag = Flag(ended))
        *flag = false;
    return ended;
}

void CircleEditor::SetSliderPos(int position)
{
    m_nSliderPos = position;
    m_fAngle = AngleFromSlider(position);
}

int CircleEditor::AlignSliderToAngle()
{
    m_nSliderPos = SliderFromAngle(m_fAngle);
    return m_nSliderPos;
}

void CircleEditor::DragPupil(int radius)
{
    // Capped at the bowel radius: with bowel 60, dragging to 70 leaves the pupil at 60.
    m_nPupilRadius = std::min(radius, m_nBowelRadius);
}

void CircleEditor::DragBowel(int radius)
{
    // Held between pupil and iris, so the order pupil <= bowel <= iris survives the drag.
    m_nBowelRadius = std::min(std::max(radius, m_nPupilRadius), m_nIrisRadius);
}

void CircleEditor::DragIris(int radius)
{
    m_nIrisRadius = std::max(radius, m_nBowelRadius);
}

void CircleEditor::MouseMove(const QPoint& point)
{
    // Measured from the centre before step 0 moves it.
    const int d = DistanceFromCentre(point);
    if (m_bSetMode) {
        switch (m_nSetStep) {
        case 0:
            m_ptCentre = point;
            break;
        case 1:
            // At step 1 bowel and iris follow the pupil, so they never start below it; steps 2 and
            // 3 then only let them grow from there.
            m_nPupilRadius = m_nBowelRadius = m_nIrisRadius = d;
            break;
        case 2:
            m_nBowelRadius = m_nIrisRadius = std::max(d, m_nPupilRadius);
            break;
        case 3:
            DragIris(d);
            break;
        default:
            break;
        }
        // During setting the limits are refitted only while the chart is shown.
        if (m_nSetStep >= 1 && m_nSetStep <= 3 && m_bShowChart)
            UpdateRingFractions();
    }
    // The adjust branches run whether or not setting mode is on.
    if (m_bAdjustCentre)
        m_ptCentre = point;
    if (m_bAdjustPupil) {
        DragPupil(d);
        UpdateRingFractions();
    }
    if (m_bAdjustBowel) {
        DragBowel(d);
        UpdateRingFractions();
    }
    if (m_bAdjustIris) {
        DragIris(d);
        UpdateRingFractions();
    }
}

void CircleEditor::ResetEyes(const QSize& frame)
{
    // Unlike ClearEyes, the records, the bowel radius and the ring limits are kept.
    m_bSetMode = false;
    m_bRightSet = false;
    m_bLeftSet = false;
    m_ptCentre = FrameCentre(frame);
    m_nPupilRadius = 0;
    m_nIrisRadius = 0;
    m_fAngle = 0.0f;
    m_nSetStep = 0;
}

void CircleEditor::ShowEye(bool right)
{
    m_bRightEye = right;
    LoadCircles();
    // LoadCircles does not read the map fields, so they are taken from the record here.
    m_ptMapCentre = ShownRecord().mapCentre;
    m_nMapDiameter = ShownRecord().mapDiameter;
}

void CircleEditor::ScaleGeometry(double factor)
{
    m_ptCentre = Scaled(m_ptCentre, factor);
    m_nPupilRadius = ScaleLength(m_nPupilRadius, factor);
    m_nBowelRadius = ScaleLength(m_nBowelRadius, factor);
    m_nIrisRadius = ScaleLength(m_nIrisRadius, factor);
    m_ptMapCentre = Scaled(m_ptMapCentre, factor);
    m_nMapDiameter = ScaleLength(m_nMapDiameter, factor);
    // The angle, the slider and the lens zoom are not scaled.
    m_nLensSize = ScaleLength(m_nLensSize, factor);
    ScaleRecord(m_circlesRight, factor);
    ScaleRecord(m_circlesLeft, factor);
}

void CircleEditor::MapButtonDown(const QPoint& point)
{
    const int half = m_nMapDiameter / 2;
    const int r = Distance(m_ptMapCentre, point);
    // Example: diameter 200 gives half 100; a press 70 to 130 pixels from the map centre resizes,
    // one closer than 30 moves, and one between does neither. These flags are not cleared here.
    if (static_cast<int>(half * 0.7) < r && r < static_cast<int>(half * 1.3))
        m_bResizeMap = true;
    if (r < static_cast<int>(half * 0.3))
        m_bMoveMap = true;
    // The grab snapshot is what MapMove measures its changes from.
    m_grabMapCentre = m_ptMapCentre;
    m_grabMouse = point;
    m_grabDiameter = m_nMapDiameter;
}

bool CircleEditor::MapMove(const QPoint& point)
{
    EyeCircles& record = EditShownRecord();
    if (m_bResizeMap) {
        // The diameter grows by how much farther the pointer is from the map centre than at the
        // grab, never below the lens size. Example: diameter 200 grabbed at distance 100, pointer
        // now at 120, gives 220.
        m_nMapDiameter = std::max(
            m_grabDiameter + Distance(m_ptMapCentre, point) - Distance(m_ptMapCentre, m_grabMouse),
            m_nLensSize);
        CirclesForMap();
        record.centre = m_ptCentre;
        record.pupilRadius = m_nPupilRadius;
        record.bowelRadius = m_nBowelRadius;
        record.irisRadius = m_nIrisRadius;
        record.mapDiameter = m_nMapDiameter;
        UpdateRingFractions();
        return true;
    }
    if (m_bMoveMap) {
        // The map centre moves by the pointer's offset since the grab, and the eye centre is
        // snapped onto it.
        m_ptMapCentre = m_grabMapCentre + (point - m_grabMouse);
        m_ptCentre = m_ptMapCentre;
        record.centre = m_ptCentre;
        record.mapCentre = m_ptMapCentre;
        return true;
    }
    return false;
}

void CircleEditor::UpdateLens(const QSize& rightMap, const QSize& leftMap)
{
    // A later non-empty map overwrites the earlier one's result, so with both given the left map's
    // values stay. Example: width 700, diameter 350 gives scale 2; lens size 100 and zoom 2 give a
    // source of 100.
    for (const QSize& map : { rightMap, leftMap }) {
        if (map.isEmpty() || m_nMapDiameter <= 0)
            continue;
        m_dMapScale = static_cast<double>(map.width()) / m_nMapDiameter;
        m_nLensSource = static_cast<int>(m_nLensSize * m_dMapScale / m_nLensZoom);
    }
}
