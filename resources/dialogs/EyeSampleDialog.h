#pragma once
// Dialog 217: the eye-sample browser: a sample's entries with their text and pictures above the
// client's two eye pictures.
#include "platform/ui/DialogTemplate.h"

namespace EyeSampleDialog {

constexpr int IDD = 217;

constexpr int IDC_LEFT_EYE = 1231;
constexpr int IDC_RIGHT_EYE = 1232;
constexpr int IDC_NEXT = 1233;
constexpr int IDC_PREVIOUS = 1234;
constexpr int IDC_SAMPLE_PICTURE = 1235;
constexpr int IDC_CLIENT_RIGHT = 1236;
constexpr int IDC_SAMPLE_LIST = 1237;
constexpr int IDC_ENTRY_LIST = 1238;
constexpr int IDC_SAMPLE_LABEL = 1239;
constexpr int IDC_CLIENT_LABEL = 1240;
constexpr int IDC_SAMPLE_TEXT = 1241;
constexpr int IDC_CLIENT_LEFT = 1242;

const DialogTemplate& Template();

} // namespace EyeSampleDialog
