/*
 * Runs the logo dialog over the product database's logo settings. OnInitDialog resets the members,
 * fills the captions, and reads the stored settings to set the path, the preview and the
 * Enable/Disable radios. Import and Remove change only the members and controls; nothing reaches
 * the disk before OK. OnOK turns the members and the radio state into a LogoDialogState, and
 * PlanLogoStore decides whether StoreLogo writes. A non-administrator gets every changing control
 * disabled, so OK then carries their unchanged state.
 */
#include "register/CAddLogo.h"

#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "register/FileChecks.h"
#include "register/LogoChoice.h"
#include "register/ProductDatabase.h"
#include "resources/dialogs/AddLogoDialog.h"

#include <QPainter>

using namespace AddLogoDialog;

CAddLogo::CAddLogo(SharedState& state, QWidget* parent)
    : CDialogEx(AddLogoDialog::Template(), parent)
    , m_state(state)
{
    Map(IDC_IMPORT_LOGO, BN_CLICKED, &CAddLogo::OnImportLogo);
    Map(IDC_REMOVE_LOGO, BN_CLICKED, &CAddLogo::OnRemoveLogo);
    SetPaintHandler(IDC_PREVIEW,
        [this](QPainter& painter, const QRect& frame) { DrawPreview(painter, frame); });
}

bool CAddLogo::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    // The members are reset so that a second showing of the same object starts from the stored
    // settings, not from an earlier import or remove.
    m_strLogoPath.clear();
    m_imgPreview = QImage();
    m_bRemoved = false;
    // Disable is the default; with a catalogue it is overwritten below from the stored enabled
    // flag.
    CheckRadioButton(IDC_ENABLE_LOGO, IDC_DISABLE_LOGO, IDC_DISABLE_LOGO);

    static const std::pair<int, const char*> captions[] = {
        { IDC_ENABLE_LOGO, "enablelogo" },
        { IDC_DISABLE_LOGO, "disablelogo" },
        { IDOK, "ok" },
        { IDCANCEL, "cancel" },
        { IDC_IMPORT_LOGO, "importlogo" },
        { IDC_LOGO_FORMAT, "logoformat" },
    };
    for (const auto& [id, key] : captions)
        SetDlgItemText(
            id, m_state.m_iniLanguage.GetString(QStringLiteral("Addnewuser"), QLatin1String(key)));

    const LogoSettings settings = ReadLogoSettings(m_state.m_strDataFolder);
    if (settings.catalogue) {
        // An empty stored name leaves the path empty, so the path edit is blanked.
        if (!settings.logoName.isEmpty())
            m_strLogoPath = m_state.m_strDataFolder + QLatin1Char('/') + settings.logoName;
        SetDlgItemText(IDC_LOGO_PATH, m_strLogoPath);
        // A stored name whose file is gone still shows its path but no preview, so OnOK sees no
        // loaded picture.
        if (IsFile(m_strLogoPath))
            m_imgPreview = LoadLogoPicture(m_strLogoPath, nullptr, PreviewArea());
        CheckRadioButton(IDC_ENABLE_LOGO, IDC_DISABLE_LOGO,
            settings.enabled ? IDC_ENABLE_LOGO : IDC_DISABLE_LOGO);
    } else {
        // Without a catalogue neither radio can be changed, and Disable stays checked.
        EnableDlgItem(IDC_ENABLE_LOGO, false);
        EnableDlgItem(IDC_DISABLE_LOGO, false);
    }
    // Nobody but the administrator changes the logo, so the other controls offer nothing.
    if (!m_state.m_bAdministratorLoggedIn) {
        for (int id : { IDC_ENABLE_LOGO, IDC_DISABLE_LOGO, IDC_IMPORT_LOGO, IDC_REMOVE_LOGO })
            EnableDlgItem(id, false);
    }
    // Repaints the preview control so DrawPreview shows the picture just loaded, or nothing.
    GetDlgItem(IDC_PREVIEW)->update();
    return true;
}

QSize CAddLogo::PreviewArea() const
{
    // Logical size times the device pixel ratio, e.g. a 200×100 control at ratio 2 gives 400×200
    // pixels.
    return GetDlgItemRect(IDC_PREVIEW).size() * devicePixelRatio();
}

void CAddLogo::DrawPreview(QPainter& painter, const QRect& frame) const
{
    if (m_imgPreview.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // LogoPreviewRect places the picture from the frame and its size; drawImage scales it into
    // that rectangle.
    painter.drawImage(LogoPreviewRect(frame, m_imgPreview.size()), m_imgPreview);
}

void CAddLogo::OnImportLogo()
{
    FileDialogRequest request;
    request.save = false;
    request.filter = QStringLiteral("Logo Picture|*.png;|");
    request.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER;
    QString chosen;
    if (!Prompts::FileDialog(this, request, chosen))
        return;
    PictureFault fault = PictureFault::None;
    const QImage picture = LoadLogoPicture(chosen, &fault, PreviewArea());
    // Only a whole PNG picture is taken; anything else leaves the dialog as it was.
    if (picture.isNull()) {
        const QString faultText = PictureFaultText(m_state.m_iniLanguage, fault);
        Prompts::MessageBox(this,
            !faultText.isEmpty() ? faultText
                                 : m_state.m_iniLanguage.GetString(QStringLiteral("Addnewuser"),
                                     QStringLiteral("string_notpng")));
        return;
    }
    // The path and preview change together, only after a successful load.
    m_strLogoPath = chosen;
    SetDlgItemText(IDC_LOGO_PATH, m_strLogoPath);
    m_imgPreview = picture;
    GetDlgItem(IDC_PREVIEW)->update();
}

void CAddLogo::OnRemoveLogo()
{
    // The flag stays set even if a picture is imported afterwards; PlanLogoStore gets both facts.
    m_bRemoved = true;
    m_strLogoPath.clear();
    SetDlgItemText(IDC_LOGO_PATH, QString());
    CheckRadioButton(IDC_ENABLE_LOGO, IDC_DISABLE_LOGO, IDC_DISABLE_LOGO);
    m_imgPreview = QImage();
    GetDlgItem(IDC_PREVIEW)->update();
}

void CAddLogo::OnOK()
{
    LogoDialogState state;
    state.administrator = m_state.m_bAdministratorLoggedIn;
    // The catalogue is checked again from the file itself, not taken from the settings read at
    // start.
    state.catalogue
        = IsFile(m_state.m_strDataFolder + QLatin1Char('/') + QLatin1String(kCatalogueFileName));
    state.logoPath = m_strLogoPath;
    // Both a path and a picture are needed, e.g. after Remove the path is empty, so this is false.
    state.pictureLoaded = !m_strLogoPath.isEmpty() && !m_imgPreview.isNull();
    state.enableChecked = IsDlgButtonChecked(IDC_ENABLE_LOGO) == BST_CHECKED;
    state.removed = m_bRemoved;
    const LogoStorePlan plan = PlanLogoStore(state);
    // A failed write only shows a message; the refresh runs whenever a write was attempted, and
    // the dialog closes either way.
    if (plan.write) {
        if (!StoreLogo(m_state.m_strDataFolder, plan))
            Prompts::MessageBox(this,
                m_state.m_iniLanguage.GetString(
                    QStringLiteral("Addnewuser"), QStringLiteral("string_writeerror")));
        if (m_state.RefreshLogo)
            m_state.RefreshLogo();
    }
    CDialogEx::OnOK();
}
