#pragma once
// Dialog 205: the capture view, the live preview in which a picture is framed and taken.
#include "platform/ui/DialogTemplate.h"

namespace CaptureViewDialog {

constexpr int IDD = 205;

constexpr int IDC_CAPTURE = 1000;
constexpr int IDC_SETTING = 1031;
constexpr int IDC_FORMAT = 1030;
constexpr int IDC_CANCEL_CAPTURE = 1029;
constexpr int IDC_OK_RIGHT = 1; // IDOK
constexpr int IDC_OK_LEFT = 1601;
constexpr int IDC_OVERLAY = 1611;
constexpr int IDC_FULL_SIZE = 1644;
constexpr int IDC_VIDEO_AREA = 1032;
constexpr int IDC_SIZE_NOTE = 1024;

const DialogTemplate& Template();

} // namespace CaptureViewDialog
