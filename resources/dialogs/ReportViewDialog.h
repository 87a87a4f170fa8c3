/*
 * Declares the ids of the report browser and its Template() accessor: IDD identifies the dialog,
 * each IDC_ value one of its controls, and the .cpp lays the controls out under these ids.
 */
#pragma once
// Dialog 207: the report browser of the current client.
#include "platform/ui/DialogTemplate.h"

namespace ReportViewDialog {

constexpr int IDD = 207;

// IDC_PRINT_PDF and IDC_READ sit far above the 1308 to 1325 run of the others; the order of these
// lines carries no meaning.
constexpr int IDC_PRINT_PDF = 1602;
constexpr int IDC_CLIENT = 1308;
constexpr int IDC_CLIENT_LABEL = 1309;
constexpr int IDC_DELETE = 1310;
constexpr int IDC_STATUS = 1311;
constexpr int IDC_VIEW = 1312;
constexpr int IDC_PHOTO = 1313;
constexpr int IDC_PRINT = 1314;
constexpr int IDC_PREVIEW = 1315;
constexpr int IDC_SETUP = 1316;
constexpr int IDC_DATE = 1317;
constexpr int IDC_DATE_LABEL = 1318;
constexpr int IDC_REPORT_LIST = 1319;
constexpr int IDC_TYPE = 1321;
constexpr int IDC_TYPE_LABEL = 1322;
constexpr int IDC_USER = 1323;
constexpr int IDC_USER_LABEL = 1324;
constexpr int IDC_SAVE_AS = 1325;
constexpr int IDC_READ = 1610;

const DialogTemplate& Template();

} // namespace ReportViewDialog
