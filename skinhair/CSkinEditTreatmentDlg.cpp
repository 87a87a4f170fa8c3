/*
 * Shows the treatment editor form from its template with no behaviour of its own: each listed
 * button gets an empty click handler, and KeepFrameworkKeys keeps the dialog's standard keys.
 */
#include "skinhair/CSkinEditTreatmentDlg.h"

#include "resources/dialogs/SkinEditTreatmentDialog.h"

CSkinEditTreatmentDlg::CSkinEditTreatmentDlg(QWidget* parent)
    : CDialog(SkinEditTreatmentDialog::Template(), parent)
{
    KeepFrameworkKeys();
    // The form's buttons are placeholders: they are given handlers that do nothing.
    for (int id : { SkinEditTreatmentDialog::IDC_UPDATE, SkinEditTreatmentDialog::IDC_PREVIOUS,
             SkinEditTreatmentDialog::IDC_NEXT, SkinEditTreatmentDialog::IDC_ADD,
             SkinEditTreatmentDialog::IDC_EDIT, SkinEditTreatmentDialog::IDC_DELETE,
             SkinEditTreatmentDialog::IDC_UP, SkinEditTreatmentDialog::IDC_DOWN,
             SkinEditTreatmentDialog::IDC_CLEAR })
        Map(id, BN_CLICKED, Handler([] {}));
}
