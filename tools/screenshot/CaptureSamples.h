#pragma once
// The image-capture dialogs over a sample picture of our own in a temporary folder.
#include <memory>

class CDialog;

std::unique_ptr<CDialog> MakeImageViewSample();
std::unique_ptr<CDialog> MakeCaptureViewSample();
std::unique_ptr<CDialog> MakeImportImageSample();
