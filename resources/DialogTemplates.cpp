#include "resources/DialogTemplates.h"

#include "resources/dialogs/AddLogoDialog.h"
#include "resources/dialogs/AddnewuserDialog.h"
#include "resources/dialogs/CaptureViewDialog.h"
#include "resources/dialogs/CompanyProfileDialog.h"
#include "resources/dialogs/ImageViewDialog.h"
#include "resources/dialogs/ImportImageDialog.h"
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
        &ImageViewDialog::Template(),
        &CaptureViewDialog::Template(),
        &ImportImageDialog::Template(),
    };
}

const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate* dialog : AllDialogTemplates())
        if (dialog->id == id)
            return dialog;
    return nullptr;
}
