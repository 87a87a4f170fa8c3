#pragma once
// Dialog 222: one picture in a window of its own.
#include "platform/ui/DialogTemplate.h"

namespace ImageViewDialog {

constexpr int IDD = 222;

constexpr int IDC_PICTURE = 1269;

const DialogTemplate& Template();

} // namespace ImageViewDialog
