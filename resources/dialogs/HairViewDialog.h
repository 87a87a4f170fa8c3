#pragma once
// Dialog 220: the hair width view. A bar along the top (the picture's name, the width, the
// calibration buttons and OK) over the picture area that the view draws into.
#include "platform/ui/DialogTemplate.h"

namespace HairViewDialog {

constexpr int IDD = 220;

constexpr int IDC_WIDTH_LABEL = 1645;
constexpr int IDC_PICTURE = 1646;
constexpr int IDC_CALIBRATE = 1647;
constexpr int IDC_RESULT = 1648;
constexpr int IDC_NAME = 1649;
constexpr int IDC_PLUS = 1650;

const DialogTemplate& Template();

} // namespace HairViewDialog
