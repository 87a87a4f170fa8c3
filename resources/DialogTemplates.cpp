#include "resources/DialogTemplates.h"

#include "resources/dialogs/AddLogoDialog.h"
#include "resources/dialogs/AddnewuserDialog.h"
#include "resources/dialogs/ClientListDialog.h"
#include "resources/dialogs/CompanyProfileDialog.h"
#include "resources/dialogs/EditClientDialog.h"
#include "resources/dialogs/PasswordDialog.h"
#include "resources/dialogs/SampleDialog.h"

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
    };
}

const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate* dialog : AllDialogTemplates())
        if (dialog->id == id)
            return dialog;
    return nullptr;
}
