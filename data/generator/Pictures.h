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
