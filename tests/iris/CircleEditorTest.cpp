/*
 * Checks the circle editor of the iris picture: the four clicks that set an eye's centre, pupil,
 * bowel ring and iris, plus step-back and cancel, the adjust modes that change one value at a
 * time, the angle slider, and the map and lens drawn with the circles. Each radius is the distance
 * from the centre to the mouse. The editor keeps working circles for the shown eye apart from a
 * stored record per eye; a finished setting or a stored adjustment writes that record. Tests call
 * MouseMove before each click or button call, as the dialog would.
 */
#include "iris/CircleEditor.h"

#include <QRect>
#include <gtest/gtest.h>

namespace {

// A 320 by 240 frame, whose middle (160, 120) is where StartSetting puts the centre.
const QSize kFrame(320, 240);

// The point at a distance straight right of a centre.
QPoint At(const QPoint& centre, int distance)
{
    return centre + QPoint(distance, 0);
}

// Both eyes set through the four clicks: the right one, then the left one, which starts by itself.
void SetBothEyes(CircleEditor& editor, const QPoint& centre, int r1, int rs, int r2)
{
    // Two passes: the first sets the right eye, then ShowEye(false) shows the left one for the
    // second pass; the final ShowEye(true) leaves the right eye shown.
    for (int eye = 0; eye < 2; ++eye) {
        editor.StartSetting(kFrame);
        // The clicks go in the order centre, pupil, bowel ring, iris; r1, rs and r2 are those
        // radii, measured straight right of the centre.
        for (const QPoint& p : { centre, At(centre, r1), At(centre, rs), At(centre, r2) }) {
            editor.MouseMove(p);
            editor.SettingClick();
        }
        editor.ShowEye(false);
    }
    editor.ShowEye(true);
}

TEST(CircleEditor, FourClicksSetTheCirclesWithTheBowelRingOutsideThePupil)
{
    CircleEditor editor;
    editor.StartSetting(kFrame);
    EXPECT_EQ(editor.Centre(), QPoint(160, 120));
    const QPoint centre(160, 120);
    editor.MouseMove(centre);
    // Before the fourth click SettingClick returns false; only the fourth reports the eye set.
    EXPECT_FALSE(editor.SettingClick());
    // At step 1 the pupil is being set and the iris follows it, so both read 30.
    editor.MouseMove(At(centre, 30));
    EXPECT_EQ(editor.PupilRadius(), 30);
    EXPECT_EQ(editor.IrisRadius(), 30);
    EXPECT_FALSE(editor.SettingClick());
    editor.MouseMove(At(centre, 20)); // inside the pupil
    // A bowel ring clicked inside the pupil is raised to the pupil's 30, as the stored record
    // below shows.
    EXPECT_FALSE(editor.SettingClick());
    editor.MouseMove(At(centre, 25)); // inside the bowel ring: the iris stays on it
    EXPECT_EQ(editor.IrisRadius(), 30);
    // The radius is the distance in any direction: from (160, 120) to (160, 30) is 90.
    editor.MouseMove(QPoint(160, 30)); // 90 straight up
    EXPECT_FALSE(editor.IsShownEyeSet());
    EXPECT_TRUE(editor.SettingClick());

    EXPECT_TRUE(editor.IsShownEyeSet());
    EXPECT_FALSE(editor.IsSetting());
    // Step 4 means all four clicks are taken and setting has ended.
    EXPECT_EQ(editor.SetStep(), 4);
    const EyeCircles& right = editor.Record(true);
    EXPECT_EQ(right.centre, centre);
    EXPECT_EQ(right.pupilRadius, 30);
    EXPECT_EQ(right.bowelRadius, 30);
    EXPECT_EQ(right.irisRadius, 90);
    // Only the shown right eye is set; the left is untouched.
    EXPECT_FALSE(editor.IsEyeSet(false));
}

TEST(CircleEditor, RightClickGoesOneStepBackOnlyWithinTheSteps)
{
    CircleEditor editor;
    EXPECT_FALSE(editor.SettingStepBack()); // not setting
    editor.StartSetting(kFrame);
    EXPECT_FALSE(editor.SettingStepBack()); // step 0
    const QPoint centre(100, 100);
    editor.MouseMove(centre);
    editor.SettingClick();
    editor.MouseMove(At(centre, 30));
    editor.SettingClick();
    // At step 2 a right click goes back to step 1, where the pupil is set again.
    ASSERT_EQ(editor.SetStep(), 2);
    EXPECT_TRUE(editor.SettingStepBack());
    EXPECT_EQ(editor.SetStep(), 1);
    // Back at the pupil step, moving drags the bowel ring and iris along with the pupil, so all
    // three read 12.
    editor.MouseMove(At(centre, 12));
    EXPECT_EQ(editor.PupilRadius(), 12);
    EXPECT_EQ(editor.BowelRadius(), 12);
    EXPECT_EQ(editor.IrisRadius(), 12);
    // Three clicks fix pupil, bowel ring and iris and finish at step 4, where stepping back is
    // refused.
    for (int i = 0; i < 3; ++i)
        editor.SettingClick();
    EXPECT_FALSE(editor.SettingStepBack()); // step 4
}

TEST(CircleEditor, CancelledSettingLeavesTheEyeUnsetWithItsRecord)
{
    CircleEditor editor;
    SetBothEyes(editor, QPoint(150, 110), 20, 40, 100);
    editor.StartSetting(kFrame);
    editor.MouseMove(QPoint(10, 10));
    // Cancelling mid-setting unsets the eye, but the record from the earlier setting stays.
    editor.CancelSetting();
    EXPECT_FALSE(editor.IsSetting());
    EXPECT_FALSE(editor.IsShownEyeSet());
    EXPECT_EQ(editor.Record(true).centre, QPoint(150, 110));
    EXPECT_EQ(editor.Record(true).irisRadius, 100);
    // The bowel ring kept its value through the start.
    EXPECT_EQ(editor.BowelRadius(), 40);
}

TEST(CircleEditor, AdjustRulesKeepTheCirclesInOrder)
{
    CircleEditor editor;
    const QPoint centre(160, 120);
    SetBothEyes(editor, centre, 20, 40, 100);

    struct Case
    {
        AdjustMode mode;
        int distance;
        int r1;
        int rs;
        int r2;
    };
    // Each case moves the mouse a distance right of the centre in one mode; r1, rs and r2 are the
    // pupil, bowel ring and iris it must then show. The pupil is kept within the bowel ring, the
    // ring between pupil and iris, and the iris outside the ring: a pupil dragged to 60 stops at
    // the ring's 40.
    const Case cases[] = {
        { AdjustMode::Pupil, 60, 40, 40, 100 }, // beyond the bowel ring
        { AdjustMode::Pupil, 10, 10, 40, 100 },
        { AdjustMode::Bowel, 150, 20, 100, 100 }, // beyond the iris
        { AdjustMode::Bowel, 5, 20, 20, 100 }, // inside the pupil
        { AdjustMode::Iris, 30, 20, 40, 40 }, // inside the bowel ring
        { AdjustMode::Iris, 110, 20, 40, 110 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        editor.BeginAdjust(c.mode); // from the stored circles
        EXPECT_TRUE(editor.IsAdjusting(c.mode));
        editor.MouseMove(At(centre, c.distance));
        EXPECT_EQ(editor.PupilRadius(), c.r1);
        EXPECT_EQ(editor.BowelRadius(), c.rs);
        EXPECT_EQ(editor.IrisRadius(), c.r2);
        // This holds for the radius modes; in the angle mode the same button stores the value, as
        // the angle test below shows.
        editor.EndAdjustByButton(c.mode); // cancelled: nothing stored
        EXPECT_FALSE(editor.IsAdjusting());
        EXPECT_EQ(editor.Record(true).pupilRadius, 20);
        EXPECT_EQ(editor.Record(true).bowelRadius, 40);
        EXPECT_EQ(editor.Record(true).irisRadius, 100);
    }
}

TEST(CircleEditor, ClickEndsAnAdjustModeStoringItsOneValue)
{
    CircleEditor editor;
    const QPoint centre(160, 120);
    SetBothEyes(editor, centre, 20, 40, 100);

    // Centre mode moves the centre to the mouse; the click ends the mode and returns which mode it
    // ended.
    editor.BeginAdjust(AdjustMode::Centre);
    editor.MouseMove(QPoint(170, 125));
    EXPECT_EQ(editor.EndAdjustByClick(), AdjustMode::Centre);
    EXPECT_EQ(editor.Record(true).centre, QPoint(170, 125));

    editor.BeginAdjust(AdjustMode::Bowel);
    // The bowel radius is measured from the new centre (170, 125): 220 − 170 = 50; the other radii
    // stay as recorded.
    editor.MouseMove(QPoint(170 + 50, 125));
    EXPECT_EQ(editor.EndAdjustByClick(), AdjustMode::Bowel);
    EXPECT_EQ(editor.Record(true).bowelRadius, 50);
    EXPECT_EQ(editor.Record(true).pupilRadius, 20);
    EXPECT_EQ(editor.Record(true).irisRadius, 100);
    EXPECT_FALSE(editor.IsAdjusting());
    // With no mode active the click ends nothing and returns None.
    EXPECT_EQ(editor.EndAdjustByClick(), AdjustMode::None);
}

TEST(CircleEditor, CancelledPupilStaysInTheWorkingCirclesUntilTheEyeIsLoadedAgain)
{
    CircleEditor editor;
    const QPoint centre(160, 120);
    SetBothEyes(editor, centre, 20, 40, 100);
    // The button ends the pupil mode without storing it, yet the working circles keep 33 until the
    // eye is loaded again.
    editor.BeginAdjust(AdjustMode::Pupil);
    editor.MouseMove(At(centre, 33));
    editor.EndAdjustByButton(AdjustMode::Pupil);
    EXPECT_EQ(editor.PupilRadius(), 33);
    // Switching away and back loads the record, bringing back the stored 20.
    editor.ShowEye(false);
    editor.ShowEye(true);
    EXPECT_EQ(editor.PupilRadius(), 20);
}

TEST(CircleEditor, AngleSliderAndItsStore)
{
    struct Case
    {
        int position;
        float angle;
    };
    const Case cases[]
        = { { 45, 0.0f }, { 0, 22.5f }, { 90, -22.5f }, { 44, 0.5f }, { 47, -1.0f } };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CircleEditor::AngleFromSlider(c.position), c.angle) << c.position;
        EXPECT_EQ(CircleEditor::SliderFromAngle(c.angle), c.position) << c.angle;
    }
    CircleEditor editor;
    SetBothEyes(editor, QPoint(160, 120), 20, 40, 100);
    editor.BeginAdjust(AdjustMode::Angle);
    // Position 30 gives (45 − 30) × 0.5 = 7.5 degrees.
    editor.SetSliderPos(30);
    EXPECT_FLOAT_EQ(editor.Angle(), 7.5f);
    editor.EndAdjustByButton(AdjustMode::Angle); // the angle is stored by its button
    EXPECT_FLOAT_EQ(editor.Record(true).angle, 7.5f);
    // Only the shown right eye's record takes the angle.
    EXPECT_FLOAT_EQ(editor.Record(false).angle, 0.0f);
}

TEST(CircleEditor, EachEyeKeepsItsOwnCirclesAndChartRings)
{
    CircleEditor editor;
    editor.StartSetting(kFrame);
    // Right eye: centre (100, 100), pupil 10, bowel ring 50, iris 100.
    for (const QPoint& p :
        { QPoint(100, 100), QPoint(110, 100), QPoint(150, 100), QPoint(200, 100) }) {
        editor.MouseMove(p);
        editor.SettingClick();
    }
    editor.ShowEye(false);
    editor.StartSetting(kFrame);
    // Left eye: centre (200, 100), pupil 20, bowel ring 30, iris 100.
    for (const QPoint& p :
        { QPoint(200, 100), QPoint(220, 100), QPoint(230, 100), QPoint(300, 100) }) {
        editor.MouseMove(p);
        editor.SettingClick();
    }
    EXPECT_TRUE(editor.AreBothEyesSet());
    // The second ring limit is where the bowel ring lies between pupil and iris, (bowel − pupil) /
    // (iris − pupil): for the left eye (30 − 20) / (100 − 20) = 10/80, for the right (50 − 10) /
    // (100 − 10) = 40/90.
    const float leftBowel = editor.Geometry().RingLimits()[1];
    // Showing an eye loads its own circles and the chart rings computed from them.
    editor.ShowEye(true);
    EXPECT_EQ(editor.Centre(), QPoint(100, 100));
    EXPECT_EQ(editor.IrisRadius(), 100);
    EXPECT_FLOAT_EQ(editor.Geometry().RingLimits()[1], 40.0f / 90.0f);
    editor.ShowEye(false);
    EXPECT_FLOAT_EQ(editor.Geometry().RingLimits()[1], leftBowel);
    EXPECT_FLOAT_EQ(leftBowel, 10.0f / 80.0f);
}

TEST(CircleEditor, ResetUnsetsBothEyesAndKeepsTheRecords)
{
    CircleEditor editor;
    SetBothEyes(editor, QPoint(150, 110), 20, 40, 100);
    // Reset unsets both eyes and puts the working circles back at the frame middle with zero
    // radii, while both records survive.
    editor.ResetEyes(kFrame);
    EXPECT_FALSE(editor.IsEyeSet(true) || editor.IsEyeSet(false) || editor.IsSetting());
    EXPECT_EQ(editor.Centre(), QPoint(160, 120));
    EXPECT_EQ(editor.PupilRadius(), 0);
    EXPECT_EQ(editor.IrisRadius(), 0);
    EXPECT_EQ(editor.Record(false).irisRadius, 100);
}

TEST(CircleEditor, DefaultCirclesAndScaling)
{
    CircleEditor editor;
    // On a 480 by 360 frame the defaults are a 336-pixel map, iris 134, bowel ring 60 and pupil
    // 26, centred at (240, 180), and are written into both eyes' records.
    editor.SetDefaultCircles(QSize(480, 360));
    EXPECT_EQ(editor.MapDiameter(), 336);
    EXPECT_EQ(editor.IrisRadius(), 134);
    EXPECT_EQ(editor.PupilRadius(), 26);
    EXPECT_EQ(editor.BowelRadius(), 60);
    EXPECT_EQ(editor.Record(false).pupilRadius, 26);
    EXPECT_EQ(editor.Record(true).centre, QPoint(240, 180));

    // Scaling by 2 doubles working circles, records and the lens (400); scaling back by 0.5
    // restores them, each length rounded half up.
    editor.ScaleGeometry(480.0 / 240.0);
    EXPECT_EQ(editor.PupilRadius(), 52);
    EXPECT_EQ(editor.Record(true).pupilRadius, 52);
    EXPECT_EQ(editor.LensSize(), 400);
    editor.ScaleGeometry(240.0 / 480.0);
    EXPECT_EQ(editor.PupilRadius(), 26);
    EXPECT_EQ(editor.Record(false).mapCentre, QPoint(240, 180));
    EXPECT_EQ(ScaleLength(5, 0.5), 3); // half up
}

TEST(CircleEditor, MapIsGrabbedByItsMiddleOrItsRim)
{
    struct Case
    {
        int distance;
        bool move;
        bool size;
    };
    // The default map is 336 wide, radius 168. A press near the middle moves it, a press from 118
    // out to at least 150 sizes it, and 100, 117 or 218 out grabs nothing.
    const Case cases[] = { { 10, true, false }, { 150, false, true }, { 100, false, false },
        { 117, false, false }, { 118, false, true }, { 218, false, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        CircleEditor editor;
        editor.SetDefaultCircles(QSize(480, 360)); // a 336-pixel map
        // A new editor per case, so no grab carries over.
        editor.MapButtonDown(editor.MapCentre() + QPoint(c.distance, 0));
        EXPECT_EQ(editor.IsMovingMap(), c.move);
        EXPECT_EQ(editor.IsSizingMap(), c.size);
    }
}

TEST(CircleEditor, MapMovesAndSizesWithTheCircles)
{
    CircleEditor editor;
    editor.SetDefaultCircles(QSize(480, 360));
    const QPoint centre = editor.MapCentre();
    // Moving keeps the grab offset: pressed 5 right of the centre and moved to (25, 10), the map
    // shifts by (20, 10); the shown eye's centre and record follow while the left record keeps the
    // old centre.
    editor.MapButtonDown(centre + QPoint(5, 0));
    ASSERT_TRUE(editor.MapMove(centre + QPoint(25, 10)));
    EXPECT_EQ(editor.MapCentre(), centre + QPoint(20, 10));
    EXPECT_EQ(editor.Centre(), editor.MapCentre());
    EXPECT_EQ(editor.Record(true).mapCentre, editor.MapCentre());
    EXPECT_EQ(editor.Record(false).mapCentre, centre);
    // After release MapMove reports no drag.
    editor.MapButtonUp();
    EXPECT_FALSE(editor.MapMove(QPoint(0, 0)));

    const QPoint moved = editor.MapCentre();
    // A rim grab at 150 dragged to 200 adds 50 to the diameter, 336 to 386, and the iris grows in
    // proportion: 134 × 386 / 336 ≈ 154.
    editor.MapButtonDown(moved + QPoint(150, 0));
    ASSERT_TRUE(editor.MapMove(moved + QPoint(200, 0)));
    EXPECT_EQ(editor.MapDiameter(), 386);
    EXPECT_EQ(editor.IrisRadius(), 154);
    EXPECT_EQ(editor.Record(true).mapDiameter, 386);
    EXPECT_EQ(editor.Record(true).irisRadius, 154);
    // Never smaller than the lens.
    editor.MapMove(moved);
    // Dragging back to the middle would shrink the map below the lens, so it stops at the
    // 200-pixel lens size.
    EXPECT_EQ(editor.MapDiameter(), 200);
}

TEST(CircleEditor, LensFollowsTheMapsTheLeftOnePrevailing)
{
    CircleEditor editor;
    editor.SetDefaultCircles(QSize(480, 360)); // W = 336
    // An empty second size leaves the first to decide: 672 / 336 gives a map scale of 2.
    editor.UpdateLens(QSize(672, 672), QSize());
    EXPECT_DOUBLE_EQ(editor.MapScale(), 2.0);
    EXPECT_EQ(editor.LensSource(), 133); // 200 * 2 / 3
    // With both sizes the second's 1008 / 336 = 3 sets the scale, and the lens source is 200 × 3 /
    // 3 = 200, as the truncated 200 × 2 / 3 = 133 was above.
    editor.UpdateLens(QSize(672, 672), QSize(1008, 1008));
    EXPECT_DOUBLE_EQ(editor.MapScale(), 3.0);
    EXPECT_EQ(editor.LensSource(), 200);
}

} // namespace
