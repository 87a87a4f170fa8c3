#include "resources/DialogTemplates.h"

#include "resources/dialogs/AddLogoDialog.h"
#include "resources/dialogs/AddnewuserDialog.h"
#include "resources/dialogs/BackupDialog.h"
#include "resources/dialogs/CompanyProfileDialog.h"
#include "resources/dialogs/CvsExportDialog.h"
#include "resources/dialogs/PasswordDialog.h"
#include "resources/dialogs/RestoreDialog.h"
#include "resources/dialogs/SampleDialog.h"
#include "resources/dialogs/SkinAnalysisDialog.h"
#include "resources/dialogs/SkinCTDialog.h"
#include "resources/dialogs/SkinEditProductDialog.h"
#include "resources/dialogs/SkinTreatmentDialog.h"

std::vector<const DialogTemplate*> AllDialogTemplates()
{
    return {
        &SampleDialog::Template(),
        &AddLogoDialog::Template(),
        &AddnewuserDialog::Template(),
        &CompanyProfileDialog::Template(),
        &PasswordDialog::Template(),
        &BackupDialog::Template(),
        &RestoreDialog::Template(),
        &CvsExportDialog::Template(),
        &SkinAnalysisDialog::Template(),
        &SkinCTDialog::Template(),
        &SkinEditProductDialog::Template(),
        &SkinTreatmentDialog::Template(),
    };
}

const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate* dialog : AllDialogTemplates())
        if (dialog->id == id)
            return dialog;
    return nullptr;
}
