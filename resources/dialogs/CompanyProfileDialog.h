/*
 * Declares the company profile dialog's ids and its Template function. Ids 1099 to 1111 give one
 * id to each of the six labels and seven fields, since the second address line has no label.
 */
#pragma once
// Dialog 213: the company profile that the report headers print.
#include "platform/ui/DialogTemplate.h"

namespace CompanyProfileDialog {

constexpr int IDD = 213;

constexpr int IDC_ADDRESS1 = 1099;
constexpr int IDC_ADDRESS2 = 1100;
constexpr int IDC_ADDRESS_LABEL = 1101;
constexpr int IDC_EMAIL_LABEL = 1102;
constexpr int IDC_FAX_LABEL = 1103;
constexpr int IDC_NAME_LABEL = 1104;
constexpr int IDC_PHONE1_LABEL = 1105;
constexpr int IDC_PHONE2_LABEL = 1106;
constexpr int IDC_EMAIL = 1107;
constexpr int IDC_FAX = 1108;
constexpr int IDC_NAME = 1109;
constexpr int IDC_PHONE1 = 1110;
constexpr int IDC_PHONE2 = 1111;

const DialogTemplate& Template();

} // namespace CompanyProfileDialog
