#pragma once
// The iris page's pictures, drawn here rather than stored: the chart placeholders of the two
// picture frames (resource bitmaps 138, 139, 144 and 145), and the pictures of the sample
// product database and of the eye samples in the data folder; the tests and benchmarks draw
// their camera's eyes here too. Nothing here draws text with a font: the few marks are strokes
// of our own.
#include <QImage>

// A 400 x 400 iris chart with the eye marked in the pupil: a Latin R or L, or, for the Chinese
// languages, the characters for right and left.
QImage DrawChartPlaceholder(bool rightEye, bool chineseMark);

// Product pictures of the sample database, 160 x 200 at most: 0 a dropper bottle, 1 a jar of
// capsules, 2 a tea pack, 3 a tube of balm.
QImage DrawProductPicture(int kind);
// The sample database's logo, 270 x 100 with a transparent surround.
QImage DrawDatabaseLogo();

// An eye as the iris pictures show it, drawn on a 640 x 480 plan scaled to size: the skin round it,
// the white, an iris of the given colour with its fibres and collarette and a feature drawn in
// (0 none, 1 a lacuna, a closed gap in the fibres, 2 a white ring near the rim, 3 dark spots,
// 4 radial furrows, 5 a dense brown patch, 6 a contraction ring), the pupil and the lamp's light.
// The eye samples of the data folder are this drawing at 640 x 480. A camera's close-up adds
// what a lens sees and a drawing leaves out, a few picture pixels wide at any size: vessels in
// the white, six thousand fibres and fourteen contraction rings, softened by the lens and with a
// little sensor noise. At a camera's size that detail is finer than a frame's pixels, as a
// camera's eye is when the analysis shows it.
struct EyeLook
{
    int feature = 0;
    QColor iris = QColor(96, 120, 140);
    bool closeUp = false;
};
QImage DrawEye(const EyeLook& look, QSize size = QSize(640, 480));
