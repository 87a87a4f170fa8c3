/*
 * Declares the CSV dialog's ids and its Template function. Ids 1585 to 1600 are consecutive,
 * Location and the output folder follow at 1733 and 1734, and CvsExportDialog.cpp places each id
 * once.
 */
#pragma once
// Dialog 210: the CSV export and import of users and clients.
#include "platform/ui/DialogTemplate.h"

namespace CvsExportDialog {

constexpr int IDD = 210;

constexpr int IDC_START_DATE = 1585;
constexpr int IDC_END_DATE = 1586;
constexpr int IDC_START_LABEL = 1587;
constexpr int IDC_END_LABEL = 1588;
constexpr int IDC_EXPORT_LIST = 1589;
constexpr int IDC_UNIT_LABEL = 1590;
constexpr int IDC_OPERATOR_LABEL = 1591;
constexpr int IDC_UNIT = 1592;
constexpr int IDC_OPERATOR = 1593;
constexpr int IDC_PROGRESS = 1594;
constexpr int IDC_PERCENT = 1595;
constexpr int IDC_LIST_LABEL = 1596;
constexpr int IDC_EXPORT = 1597;
constexpr int IDC_IMPORT = 1598;
constexpr int IDC_CANCEL_RUN = 1599;
constexpr int IDC_FILE_TEXT = 1600;
constexpr int IDC_LOCATION = 1733;
constexpr int IDC_OUTPUT_FOLDER = 1734;

const DialogTemplate& Template();

} // namespace CvsExportDialog
