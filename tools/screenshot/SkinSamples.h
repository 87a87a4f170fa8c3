#pragma once
// The skin dialogs over a sample program folder in a temporary directory: the installed skin
// data, a client with skin pictures and a stored questionnaire.
#include <memory>

class CDialog;

std::unique_ptr<CDialog> MakeSkinEditProductSample();
std::unique_ptr<CDialog> MakeSkinTreatmentSample();
std::unique_ptr<CDialog> MakeSkinCTSample();
std::unique_ptr<CDialog> MakeSkinAnalysisSample();
std::unique_ptr<CDialog> MakeSkinPageSample();
