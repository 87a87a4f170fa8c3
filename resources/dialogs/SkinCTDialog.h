/*
 * Declares the ids of the skin consultation dialog and its Template() accessor, grouped as tick
 * boxes, area combos, record fields and buttons, labels and headings, and frames. The .cpp places
 * every control under these ids and computes the tick box ids from IDC_CHECK1 and IDC_CHECK27.
 */
#pragma once
// Dialog 230: the skin consultation questionnaire.
#include "platform/ui/DialogTemplate.h"

namespace SkinCTDialog {

constexpr int IDD = 230;

// Tick box n (1..29) has the id IDC_CHECK1 + n - 1.
constexpr int IDC_CHECK1 = 1419;
// IDC_CHECK27 and IDC_CHECK29 must equal IDC_CHECK1 + 26 and IDC_CHECK1 + 28. The template derives
// boxes 1 to 26 from IDC_CHECK1 and boxes 27 to 29 from IDC_CHECK27, so 1420 to 1444 and 1446 are
// used by those boxes and appear in no other constant here.
constexpr int IDC_CHECK27 = 1445;
constexpr int IDC_CHECK29 = 1447;

// The area combos: Skin pick, Epidermis pick.
constexpr int IDC_BODY_SKIN = 1415;
// The template takes these ids by position in its area arrays, not by number, so a Skin id and its
// Epidermis id need not be adjacent.
constexpr int IDC_BODY_EPIDERMIS = 1416;
constexpr int IDC_CANTHUS_SKIN = 1417;
constexpr int IDC_CANTHUS_EPIDERMIS = 1418;
constexpr int IDC_CHIN_SKIN = 1448;
constexpr int IDC_CHIN_EPIDERMIS = 1449;
constexpr int IDC_FACE_SKIN = 1457;
constexpr int IDC_FACE_EPIDERMIS = 1458;
constexpr int IDC_FOREHEAD_SKIN = 1459;
constexpr int IDC_FOREHEAD_EPIDERMIS = 1460;
constexpr int IDC_NOSE_SKIN = 1463;
constexpr int IDC_NOSE_EPIDERMIS = 1464;

constexpr int IDC_DELETE = 1450;
constexpr int IDC_DATE = 1451;
constexpr int IDC_FILE_NAME = 1452;
constexpr int IDC_PREVENTION = 1453;
constexpr int IDC_MOST_WANTED = 1454;
constexpr int IDC_PROCEDURE = 1455;
constexpr int IDC_EXIT = 1456;
constexpr int IDC_NEW = 1461;
constexpr int IDC_NEXT = 1462;
constexpr int IDC_POSITION = 1465;
constexpr int IDC_PREVIOUS = 1466;
constexpr int IDC_SAVE = 1467;

constexpr int IDC_BODY_LABEL = 1469;
constexpr int IDC_BRAND1_LABEL = 1470;
constexpr int IDC_BRAND2_LABEL = 1471;
constexpr int IDC_BRAND3_LABEL = 1472;
constexpr int IDC_CANTHUS_LABEL = 1473;
constexpr int IDC_CHIN_LABEL = 1474;
constexpr int IDC_CYCLE_LABEL = 1475;
constexpr int IDC_DAY_LABEL = 1476;
constexpr int IDC_AUTUMN = 1477;
constexpr int IDC_BRAND1 = 1478;
constexpr int IDC_BRAND2 = 1479;
constexpr int IDC_BRAND3 = 1480;
constexpr int IDC_CYCLE_TREATMENT = 1481;
constexpr int IDC_DAY_TREATMENT = 1482;
constexpr int IDC_INTERNAL_TREATMENT = 1483;
constexpr int IDC_NIGHT_TREATMENT = 1484;
constexpr int IDC_SPRING = 1485;
constexpr int IDC_SUMMER = 1486;
constexpr int IDC_TYPE1 = 1487;
constexpr int IDC_TYPE2 = 1488;
constexpr int IDC_TYPE3 = 1489;
constexpr int IDC_WINTER = 1490;
constexpr int IDC_EPIDERMIS_HEAD = 1491;
constexpr int IDC_FACE_LABEL = 1492;
constexpr int IDC_FOREHEAD_LABEL = 1493;
constexpr int IDC_INTERNAL_LABEL = 1494;
constexpr int IDC_WILL_LABEL = 1495;
constexpr int IDC_NIGHT_LABEL = 1496;
constexpr int IDC_NOSE_LABEL = 1497;
constexpr int IDC_PREVENTION_LABEL = 1498;
constexpr int IDC_SKIN_HEAD = 1499;
constexpr int IDC_PROBLEM_HEAD = 1500;
constexpr int IDC_AREA_HEAD = 1501;
constexpr int IDC_YEAR_HEAD = 1502;
constexpr int IDC_SPECIAL_HEAD = 1503;
constexpr int IDC_SPRING_LABEL = 1504;
constexpr int IDC_SUMMER_LABEL = 1505;
constexpr int IDC_TITLE = 1506;
constexpr int IDC_TREATMENT_HEAD = 1507;
constexpr int IDC_NOW_HEAD = 1508;
constexpr int IDC_PROCEDURE_LABEL = 1509;
constexpr int IDC_TYPE1_LABEL = 1510;
constexpr int IDC_TYPE2_LABEL = 1511;
constexpr int IDC_TYPE3_LABEL = 1512;
constexpr int IDC_WINTER_LABEL = 1513;
// IDC_AUTUMN_LABEL lies below the 1469 to 1513 run; the template reaches it by name through its
// season label array.
constexpr int IDC_AUTUMN_LABEL = 1468;
// The frames of the two halves.
constexpr int IDC_LEFT_FRAME = 1514;
// Both frames are untitled group boxes, the left spanning x 5 to 305 and the right 310 to 495,
// both from y 19 to 321.
constexpr int IDC_RIGHT_FRAME = 1515;

const DialogTemplate& Template();

} // namespace SkinCTDialog
