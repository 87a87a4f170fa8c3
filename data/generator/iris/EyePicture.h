#pragma once
// Data/Eye.jpg: the eye shown in the analysis for an eye without a picture of its own.
#include <QImage>

QImage DrawEyePicture();
