#pragma once
// The iris page's pictures, drawn here rather than stored: the chart placeholders of the two
// picture frames (resource bitmaps 138, 139, 144 and 145), and the pictures of the sample
// product database and of the eye samples in the data folder. Nothing here draws text with a
// font: the few marks are strokes of our own.
#include <QImage>

// A 400 x 400 iris chart with the eye marked in the pupil: a Latin R or L, or, for the Chinese
// languages, the characters for right and left.
QImage DrawChartPlaceholder(bool rightEye, bool chineseMark);

// Product pictures of the sample database, 160 x 200 at most: 0 a dropper bottle, 1 a jar of
// capsules, 2 a tea pack, 3 a tube of balm.
QImage DrawProductPicture(int kind);
// The sample database's logo, 270 x 100 with a transparent surround.
QImage DrawDatabaseLogo();

// Eye sample pictures, 640 x 480: an iris close-up of a given colour with a feature drawn in:
// 0 none, 1 a lacuna (a closed gap in the fibres), 2 a white ring near the rim, 3 dark spots,
// 4 radial furrows, 5 a dense brown patch, 6 a contraction ring.
QImage DrawEyeSample(int feature, QColor iris);
