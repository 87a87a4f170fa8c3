#pragma once
// Screenshot samples of the hair analysis: the width view with a line being drawn (with and
// without the camera's factor), and the sheet
// with four pictures, a measured width and typed texts, and the hair page with two pictures
// chosen, over a sample client's hair pictures.
#include <memory>

class CDialog;

std::unique_ptr<CDialog> MakeHairViewSample();
std::unique_ptr<CDialog> MakeUncalibratedHairViewSample();
std::unique_ptr<CDialog> MakeHairAnalysisSample();
std::unique_ptr<CDialog> MakeHairPageSample();
