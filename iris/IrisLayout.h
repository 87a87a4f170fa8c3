#pragma once
// The size arithmetic of the iris dialogs: fitting a picture into its frame, the analysis
// dialog's 4:3 picture frame and its scaling, and the four-pane comparison's panes.
#include <QRect>
#include <QSize>

// Where a picture of pw x ph pixels is drawn fitted into a frame of fw x fh at 0,0; empty when
// either has no size.
QRect FitPicture(int frameWidth, int frameHeight, int pictureWidth, int pictureHeight);
// The 4:3 picture frame that fits the room left between its top-left corner and the controls.
QSize FrameSizeFor(int availableWidth, int availableHeight);
// floor(value * factor + 0.5).
int ScaleLength(int value, double factor);

// The pane of the four-pane comparison (P x H): half the work area's width less a list, 4:3,
// shrunk to the work area's height when two rows of panes and captions would not fit.
QSize ComparePaneSize(const QSize& workArea, int listWidth, int captionHeight);
