/*
 * Builds a sample dialog from a static template of common controls and binds a custom control
 * class to each control id in the constructor. OnInitDialog fetches each control by its id with
 * the same class it was bound as, then styles it and fills in sample rows. OnPaint fills the whole
 * background with a horizontal gradient.
 */
#include "ControlsSampleDlg.h"

#include "controls/CGdipButton.h"
#include "controls/CSortListCtrl.h"
#include "controls/CTButton.h"
#include "controls/CTPEdit.h"
#include "controls/CTPListCtrl.h"
#include "controls/CTransparentStatic.h"
#include "controls/CVXPListCtrl.h"
#include "platform/xtip/CXTipComboBox.h"
#include "platform/xtip/CXTipListBox.h"

#include <QPainter>

namespace {

// Ids count up one by one from 1100, and each is used once in the template; IDOK and IDCANCEL come
// from outside this enum.
enum : int {
    IDC_TITLE = 1100,
    IDC_NAME_LABEL,
    IDC_LOGIN,
    IDC_LOGOUT,
    IDC_ENLARGE,
    IDC_FOLDER,
    IDC_USERS,
    IDC_SOURCE,
    IDC_LANGUAGES,
    IDC_REPORTS,
    IDC_PRODUCTS,
};

const DialogTemplate& ControlsTemplate()
{
    using K = ControlKind;
    // Being a function-local static, the template is built once, on the first call, and every
    // dialog shares it. In the captions, "&&" shows a single ampersand and "&Login" marks L as the
    // mnemonic.
    static const DialogTemplate dialog { 901, 300, 200, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_CAPTION | WS_SYSMENU, QStringLiteral("Common controls"),
        {
            { IDC_TITLE, K::Static, QStringLiteral("Client Name"), SS_CENTER | SS_CENTERIMAGE,
                { 5, 5, 80, 12 } },
            { IDC_NAME_LABEL, K::Static, QStringLiteral("Login && password"), SS_RIGHT,
                { 90, 7, 70, 10 } },
            { IDC_LOGIN, K::Button, QStringLiteral("&Login"), BS_PUSHBUTTON | WS_TABSTOP,
                { 165, 5, 55, 12 } },
            { IDC_LOGOUT, K::Button, QStringLiteral("Logout"), BS_PUSHBUTTON | WS_DISABLED,
                { 225, 5, 55, 12 } },
            { IDC_ENLARGE, K::Button, QStringLiteral("[]"), BS_PUSHBUTTON, { 283, 4, 14, 14 } },
            { IDC_FOLDER, K::Edit, QStringLiteral("/home/practice/Qelovan-512/cvsOutput"),
                ES_AUTOHSCROLL | ES_READONLY, { 5, 22, 140, 12 } },
            { IDC_SOURCE, K::ComboBox, QString(), CBS_DROPDOWNLIST | WS_TABSTOP,
                { 150, 22, 70, 60 },
                { QStringLiteral("USB Camera"), QStringLiteral("File import") } },
            { IDC_LANGUAGES, K::ListBox, QString(), LBS_NOTIFY | WS_VSCROLL, { 225, 22, 70, 40 },
                { QStringLiteral("English"), QStringLiteral("Portuguese (Brazilian variant)") } },
            { IDC_USERS, K::ListCtrl, QString(), LVS_REPORT | LVS_SINGLESEL | WS_BORDER,
                { 5, 40, 215, 70 } },
            { IDC_REPORTS, K::ListCtrl, QString(), LVS_REPORT | LVS_SINGLESEL | WS_BORDER,
                { 225, 66, 70, 44 } },
            { IDC_PRODUCTS, K::ListCtrl, QString(), LVS_REPORT | LVS_SINGLESEL | WS_BORDER,
                { 5, 115, 290, 60 } },
            { IDOK, K::Button, QStringLiteral("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP,
                { 190, 181, 50, 14 } },
            { IDCANCEL, K::Button, QStringLiteral("Cancel"), BS_PUSHBUTTON | WS_TABSTOP,
                { 245, 181, 50, 14 } },
        } };
    return dialog;
}

} // namespace

CControlsSampleDlg::CControlsSampleDlg()
    : CDialog(ControlsTemplate())
{
    // Each class here must match the one GetDlgItem asks for on the same id in OnInitDialog.
    Bind<CTransparentStatic>(IDC_TITLE);
    Bind<CTransparentStatic>(IDC_NAME_LABEL);
    Bind<CTButton>(IDC_LOGIN);
    Bind<CTButton>(IDC_LOGOUT);
    Bind<CTButton>(IDOK);
    Bind<CTButton>(IDCANCEL);
    Bind<CGdipButton>(IDC_ENLARGE);
    Bind<CTPEdit>(IDC_FOLDER);
    Bind<CXTipComboBox>(IDC_SOURCE);
    Bind<CXTipListBox>(IDC_LANGUAGES);
    Bind<CSortListCtrl>(IDC_USERS);
    Bind<CTPListCtrl>(IDC_REPORTS);
    Bind<CVXPListCtrl>(IDC_PRODUCTS);
}

bool CControlsSampleDlg::OnInitDialog()
{
    // The base setup runs before the bound controls are reached by id and configured.
    CDialog::OnInitDialog();
    auto* title = GetDlgItem<CTransparentStatic>(IDC_TITLE);
    title->SetRoundRect(true);
    title->SetRoundRectColor(QColor(200, 255, 180));
    GetDlgItem<CGdipButton>(IDC_ENLARGE)->LoadImageResource(141, QStringLiteral("PNG"));

    auto* users = GetDlgItem<CSortListCtrl>(IDC_USERS);
    // The columns are given as "title,width;" pairs, three of them here.
    users->DefineColumns(QStringLiteral("No.,40;Name,110;Created,80;"));
    users->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    users->AppendRow(
        QStringLiteral("0012"), QStringLiteral("Bruno Costa"), QStringLiteral("17/11/2021"));
    users->AppendRow(
        QStringLiteral("0003"), QStringLiteral("Ada Lindqvist"), QStringLiteral("03/04/2019"));
    users->AppendRow(
        QStringLiteral("0105"), QStringLiteral("Chie Mori"), QStringLiteral("29/02/2020"));
    // Columns count from 0, so column 2 is Created.
    users->Sort(2, true);

    auto* reports = GetDlgItem<CTPListCtrl>(IDC_REPORTS);
    reports->InsertColumn(0, QStringLiteral("Report"), LVCFMT_LEFT, 120);
    reports->InsertItem(0, QStringLiteral("20240312101530.rpt"));
    reports->InsertItem(1, QStringLiteral("20240401093011.rpt"));

    auto* products = GetDlgItem<CVXPListCtrl>(IDC_PRODUCTS);
    products->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    products->AddHeaderTool(false);
    // The last two entries have an empty title and a width of 0, but they are still inserted, so
    // the list ends up with five columns.
    const struct
    {
        const char* title;
        int width;
    } columns[] = { { "Product", 180 }, { "Price", 70 }, { "Use", 180 }, { "", 0 }, { "", 0 } };
    // Each column is inserted at the current column count, so it is appended; the array's order
    // becomes column indexes 0 to 4.
    for (const auto& column : columns)
        products->InsertColumn(
            products->GetColumnCount(), QString::fromUtf8(column.title), LVCFMT_LEFT, column.width);
    // The inserted row's index is kept so that subitems 1 and 2 (Price and Use) are set on that
    // same row.
    const int row = products->InsertItem(0, QStringLiteral("Herbal tea, calming blend"));
    products->SetItemText(row, 1, QStringLiteral("12.50"));
    products->SetItemText(row, 2, QStringLiteral("One cup in the evening"));
    return true;
}

void CControlsSampleDlg::OnPaint(QPainter& painter)
{
    // A gradient behind the texts shows that they are drawn transparently.
    QLinearGradient gradient(0, 0, width(), 0);
    // The gradient runs from x = 0 to the dialog's width, so it goes from the darker blue at the
    // left edge to the near-white at the right.
    gradient.setColorAt(0, QColor(170, 190, 220));
    gradient.setColorAt(1, QColor(235, 240, 250));
    // The fill covers the whole client rectangle, behind every control.
    painter.fillRect(rect(), gradient);
}
