#pragma once
// The pictures the program ships, drawn here rather than stored: the default faces of clients
// without a photo, the program's icon and the window backgrounds.
#include <QImage>

// A neutral drawing of a head and shoulders, 400 x 300, for a client without a photo.
QImage DrawDefaultFace(bool female);
// The program's icon: an iris seen close up, size x size with a transparent surround.
QImage DrawProgramIcon(int size);
// The main window's background, stretched over the window.
QImage DrawMainBackground();
// The pages' background, stretched over each page.
QImage DrawPageBackground();
// The hair page's empty picture area (bitmap 137): a frame with a few strands of hair.
QImage DrawHairPlaceholder();
// A calibration overlay of the hair width view: a 640 x 480 view of a measuring scale with a mark
// every 0.1 mm, as a camera with that many millimetres per pixel would see it.
QImage DrawCalibrationScale(double mmPerPixel);
