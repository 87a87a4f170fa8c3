#pragma once
// Screenshot samples of the hair analysis: the width view with a line being drawn, over a sample
// client's hair picture.
#include <memory>

class CDialog;

std::unique_ptr<CDialog> MakeHairViewSample();
