#pragma once
// The register's dialogs over a sample program folder in a temporary directory: three users, a
// company profile and a product catalogue with a logo, as they look to the administrator.
#include <memory>

class CDialog;

std::unique_ptr<CDialog> MakeAddnewuserSample();
std::unique_ptr<CDialog> MakePasswordSample();
std::unique_ptr<CDialog> MakeFirstPasswordSample();
std::unique_ptr<CDialog> MakeCompanyProfileSample();
std::unique_ptr<CDialog> MakeAddLogoSample();
std::unique_ptr<CDialog> MakeClientListSample();
std::unique_ptr<CDialog> MakeEditClientSample();
