#include "resources/DialogTemplates.h"

#include "resources/dialogs/AddLogoDialog.h"
#include "resources/dialogs/AnalysisDialog.h"
#include "resources/dialogs/AddnewuserDialog.h"
#include "resources/dialogs/CompanyProfileDialog.h"
#include "resources/dialogs/CompareEyeDialog.h"
#include "resources/dialogs/DispResultDialog.h"
#include "resources/dialogs/EditProductsDialog.h"
#include "resources/dialogs/PasswordDialog.h"
#include "resources/dialogs/SampleDialog.h"

std::vector<const DialogTemplate*> AllDialogTemplates()
{
    return {
        &SampleDialog::Template(),
        &AddLogoDialog::Template(),
        &AddnewuserDialog::Template(),
        &CompanyProfileDialog::Template(),
        &PasswordDialog::Template(),
        &DispResultDialog::Template(),
        &EditProductsDialog::Template(),
        &CompareEyeDialog::Template(),
        &AnalysisDialog::Template(),
    };
}

const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate* dialog : AllDialogTemplates())
        if (dialog->id == id)
            return dialog;
    return nullptr;
}
