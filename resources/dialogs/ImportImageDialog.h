/*
 * Declares the ids of the import dialog's controls and Template(), which returns the layout that
 * ImportImageDialog.cpp builds from them.
 */
#pragma once
// Dialog 223: a JPEG file brought into the current client's picture folders.
#include "platform/ui/DialogTemplate.h"

namespace ImportImageDialog {

constexpr int IDD = 223;

// The ids are listed by role, not by value; the eighteen values run from 1270 to 1288, and 1286 is
// not among them.
constexpr int IDC_RIGHT = 1284;
constexpr int IDC_LEFT = 1282;
constexpr int IDC_FOREHEAD = 1277;
constexpr int IDC_CANTHUS = 1274;
constexpr int IDC_FACE = 1276;
constexpr int IDC_NOSE = 1283;
constexpr int IDC_CHIN = 1275;
constexpr int IDC_BODY = 1273;
constexpr int IDC_HAIR1 = 1278;
constexpr int IDC_HAIR2 = 1279;
constexpr int IDC_HAIR3 = 1280;
constexpr int IDC_HAIR4 = 1281;
constexpr int IDC_SELECT = 1287;
constexpr int IDC_IMPORT = 1272;
constexpr int IDC_IRIS_GROUP = 1285;
constexpr int IDC_SKIN_GROUP = 1288;
constexpr int IDC_HAIR_GROUP = 1270;
constexpr int IDC_PREVIEW = 1271;

const DialogTemplate& Template();

} // namespace ImportImageDialog
