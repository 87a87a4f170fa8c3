/*
 * Collects the template of every dialog into one list and finds one by id. AllDialogTemplates
 * builds a new vector of pointers on each call, taking each dialog's Template(), which returns a
 * reference. FindDialogTemplate walks that list in order and returns the first template whose id
 * matches, or nullptr when none does. A dialog whose header is not included here and not named in
 * the list cannot be found by its id.
 */
#include "resources/DialogTemplates.h"

#include "resources/dialogs/AboutDialog.h"
#include "resources/dialogs/AddLogoDialog.h"
#include "resources/dialogs/AddnewuserDialog.h"
#include "resources/dialogs/AnalysisDialog.h"
#include "resources/dialogs/BackupDialog.h"
#include "resources/dialogs/CaptureViewDialog.h"
#include "resources/dialogs/ClientListDialog.h"
#include "resources/dialogs/CompanyProfileDialog.h"
#include "resources/dialogs/CompareEyeDialog.h"
#include "resources/dialogs/CompareReportDialog.h"
#include "resources/dialogs/CvsExportDialog.h"
#include "resources/dialogs/DispResultDialog.h"
#include "resources/dialogs/EditClientDialog.h"
#include "resources/dialogs/EditProductsDialog.h"
#include "resources/dialogs/ExtraProductsDialog.h"
#include "resources/dialogs/EyeSampleDialog.h"
#include "resources/dialogs/HairAnalysisDialog.h"
#include "resources/dialogs/HairPageDialog.h"
#include "resources/dialogs/HairViewDialog.h"
#include "resources/dialogs/HtmloutDialog.h"
#include "resources/dialogs/ImageViewDialog.h"
#include "resources/dialogs/ImportImageDialog.h"
#include "resources/dialogs/IrisPageDialog.h"
#include "resources/dialogs/PasswordDialog.h"
#include "resources/dialogs/Qelovan512Dialog.h"
#include "resources/dialogs/ReportViewDialog.h"
#include "resources/dialogs/RestoreDialog.h"
#include "resources/dialogs/SampleDialog.h"
#include "resources/dialogs/SkinAnalysisDialog.h"
#include "resources/dialogs/SkinCTDialog.h"
#include "resources/dialogs/SkinEditProductDialog.h"
#include "resources/dialogs/SkinEditTreatmentDialog.h"
#include "resources/dialogs/SkinPageDialog.h"
#include "resources/dialogs/SkinTreatmentDialog.h"
#include "resources/dialogs/TwinCompareDialog.h"

// The vector is built anew on each call, so a caller that looks up often pays for the whole list
// each time. The order of the list is the order FindDialogTemplate searches in.
std::vector<const DialogTemplate*> AllDialogTemplates()
{
    return {
        &SampleDialog::Template(),
        &AddLogoDialog::Template(),
        &AddnewuserDialog::Template(),
        &ClientListDialog::Template(),
        &CompanyProfileDialog::Template(),
        &EditClientDialog::Template(),
        &PasswordDialog::Template(),
        &BackupDialog::Template(),
        &RestoreDialog::Template(),
        &CvsExportDialog::Template(),
        &Qelovan512Dialog::Template(),
        &AboutDialog::Template(),
        &IrisPageDialog::Template(),
        &SkinPageDialog::Template(),
        &HairPageDialog::Template(),
        &HairViewDialog::Template(),
        &HairAnalysisDialog::Template(),
        &HtmloutDialog::Template(),
        &ReportViewDialog::Template(),
        &CompareReportDialog::Template(),
        &DispResultDialog::Template(),
        &EditProductsDialog::Template(),
        &ExtraProductsDialog::Template(),
        &EyeSampleDialog::Template(),
        &CompareEyeDialog::Template(),
        &TwinCompareDialog::Template(),
        &AnalysisDialog::Template(),
        &ImageViewDialog::Template(),
        &CaptureViewDialog::Template(),
        &ImportImageDialog::Template(),
        &SkinAnalysisDialog::Template(),
        &SkinCTDialog::Template(),
        &SkinEditProductDialog::Template(),
        &SkinEditTreatmentDialog::Template(),
        &SkinTreatmentDialog::Template(),
    };
}

// A linear search over the list; with two templates of the same id the one earlier in the list
// wins, and an unknown id gives nullptr.
const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate* dialog : AllDialogTemplates())
        if (dialog->id == id)
            return dialog;
    return nullptr;
}
