#pragma once
// The iris page's dialogs over a sample program folder in a temporary directory: the installed
// data (eye samples, the sample product database) and a client with a few eye pictures.
#include <memory>

class CDialog;

std::unique_ptr<CDialog> MakeEyeSampleSample();
std::unique_ptr<CDialog> MakeTwinCompareSample();
std::unique_ptr<CDialog> MakeIrisPageSample();
std::unique_ptr<CDialog> MakeExtraProductsSample();
