/*
 * Fills the About box from the shared state when it opens. The program's about text serves as both
 * the window title and the first line, and the second line is left blank. The OK caption comes
 * from the language file, and the icon is drawn from the settings' icon file.
 */
#include "app/CAboutDlg.h"

#include "core/ProgramTexts.h"
#include "core/SharedState.h"
#include "register/FileChecks.h"
#include "resources/dialogs/AboutDialog.h"

#include <QIcon>

using namespace AboutDialog;

CAboutDlg::CAboutDlg(const SharedState& state, QWidget* parent)
    : CDialog(AboutDialog::Template(), parent)
    , m_state(state)
{
    KeepFrameworkKeys();
}

bool CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const QString about = AboutText();
    setWindowTitle(about);
    SetDlgItemText(IDC_ABOUT_LINE, about);
    SetDlgItemText(IDC_ABOUT_LINE2, QString());
    SetDlgItemText(
        IDOK, m_state.m_iniLanguage.GetString(QStringLiteral("AboutDlg"), QStringLiteral("ok")));
    if (auto* icon = GetDlgItem<CStatic>(IDC_ABOUT_ICON)) {
        const QString file = m_state.m_strIconFile;
        // A missing icon file gives an empty pixmap, so the icon control is left blank rather than
        // showing anything older.
        icon->SetBitmap(IsFile(file) ? QIcon(file).pixmap(icon->size()) : QPixmap());
    }
    return true;
}
