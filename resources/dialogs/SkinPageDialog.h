#pragma once
// Dialog 231: the skin page, a child of the main window: a drawing with the six areas' hot spots,
// and for each area a preview, a caption and a thumbnail list.
#include "platform/ui/DialogTemplate.h"

namespace SkinPageDialog {

constexpr int IDD = 231;

constexpr int IDC_EXTRA_PRODUCTS = 1326;
constexpr int IDC_EDIT_PRODUCTS = 1327;
constexpr int IDC_ANALYSIS = 1328;
constexpr int IDC_BODY_LIST = 1329;
constexpr int IDC_BODY_SPOT = 1330;
constexpr int IDC_BODY_CAPTION = 1331;
constexpr int IDC_CANTHUS_LIST = 1332;
constexpr int IDC_CANTHUS_SPOT = 1333;
constexpr int IDC_CANTHUS_SPOT2 = 1334;
constexpr int IDC_CANTHUS_CAPTION = 1335;
constexpr int IDC_CHIN_LIST = 1336;
constexpr int IDC_CHIN_SPOT = 1337;
constexpr int IDC_CHIN_CAPTION = 1338;
constexpr int IDC_REPORT_COMPARE = 1339;
constexpr int IDC_CT = 1340;
constexpr int IDC_DELETE = 1341;
constexpr int IDC_FACE_LIST = 1342;
constexpr int IDC_FACE_SPOT = 1343;
constexpr int IDC_FACE_SPOT2 = 1344;
constexpr int IDC_FACE_CAPTION = 1345;
constexpr int IDC_FOREHEAD_LIST = 1346;
constexpr int IDC_FOREHEAD_SPOT = 1347;
constexpr int IDC_FOREHEAD_CAPTION = 1348;
constexpr int IDC_IMAGE_COMPARE = 1349;
constexpr int IDC_NOSE_LIST = 1350;
constexpr int IDC_NOSE_SPOT = 1351;
constexpr int IDC_NOSE_CAPTION = 1352;
constexpr int IDC_FOREHEAD_PREVIEW = 1353;
constexpr int IDC_CANTHUS_PREVIEW = 1354;
constexpr int IDC_FACE_PREVIEW = 1355;
constexpr int IDC_NOSE_PREVIEW = 1356;
constexpr int IDC_CHIN_PREVIEW = 1357;
constexpr int IDC_BODY_PREVIEW = 1358;
constexpr int IDC_SPARE_TEXT1 = 1359;
constexpr int IDC_SPARE_TEXT2 = 1360;
constexpr int IDC_SPARE_TEXT3 = 1361;
constexpr int IDC_SPARE_TEXT4 = 1362;
constexpr int IDC_FIGURE = 1583;
constexpr int IDC_BODY_SPOT2 = 1643;

const DialogTemplate& Template();

} // namespace SkinPageDialog
