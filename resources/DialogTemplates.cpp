#include "resources/DialogTemplates.h"

#include "resources/dialogs/SampleDialog.h"

std::vector<const DialogTemplate*> AllDialogTemplates()
{
    return {
        &SampleDialog::Template(),
    };
}

const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate* dialog : AllDialogTemplates())
        if (dialog->id == id)
            return dialog;
    return nullptr;
}
