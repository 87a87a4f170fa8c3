/*
 * Shows two iris reports of the current client at once, in an upper half and a lower half that
 * have the same controls. The constructor binds each half's controls and sends list clicks,
 * selection changes and picture painting to shared handlers along with the half's index.
 * OnInitDialog fills both lists with the same reports. Choosing a row calls LoadReport, which
 * writes both eyes' comparison pages and loads both pictures. Because of that, the eye buttons
 * only switch which page and picture each half shows. An index into m_reportNames is a row in
 * either list.
 */
#include "reports/CCompareDlg.h"

#include "controls/CTPListCtrl.h"
#include "controls/CTransparentStatic.h"
#include "core/FileHelpers.h"
#include "core/PictureHelpers.h"
#include "core/SharedState.h"
#include "reports/CComparedlg_web1.h"
#include "reports/ReportFile.h"
#include "reports/ReportListKeys.h"
#include "resources/dialogs/CompareReportDialog.h"

#include <QKeyEvent>
#include <QPainter>

using namespace CompareReportDialog;

CCompareDlg::CCompareDlg(const SharedState& state, QWidget* parent)
    : CDialog(CompareReportDialog::Template(), parent)
    , m_state(state)
{
    m_halves[0].listId = IDC_UPPER_LIST;
    m_halves[0].nameId = IDC_UPPER_NAME;
    m_halves[0].pictureNameId = IDC_UPPER_PICTURE_NAME;
    m_halves[0].pictureId = IDC_UPPER_PICTURE;
    m_halves[0].viewId = IDC_UPPER_VIEW;
    m_halves[1].listId = IDC_LOWER_LIST;
    m_halves[1].nameId = IDC_LOWER_NAME;
    m_halves[1].pictureNameId = IDC_LOWER_PICTURE_NAME;
    m_halves[1].pictureId = IDC_LOWER_PICTURE;
    m_halves[1].viewId = IDC_LOWER_VIEW;

    // File names on light green, picture names on light cyan.
    const std::pair<int, QColor> texts[] = {
        { IDC_UPPER_NAME, QColor(200, 255, 180) },
        { IDC_LOWER_NAME, QColor(200, 255, 180) },
        { IDC_UPPER_PICTURE_NAME, QColor(200, 255, 255) },
        { IDC_LOWER_PICTURE_NAME, QColor(200, 255, 255) },
    };
    for (const auto& [id, colour] : texts) {
        auto* text = Bind<CTransparentStatic>(id);
        text->SetRoundRect(true);
        text->SetRoundRectColor(colour);
    }
    // Each lambda captures the half's index, so one handler serves both halves.
    for (int half = 0; half < 2; ++half) {
        Half& h = m_halves[half];
        h.list = Bind<CTPListCtrl>(h.listId);
        h.view = Bind<CComparedlg_web1>(h.viewId);
        Map(h.listId, NM_CLICK,
            NotifyHandler([this, half](const Notification& n) { OnClickList(half, n); }));
        Map(h.listId, LVN_ITEMCHANGED,
            NotifyHandler([this, half](const Notification& n) { OnItemchangedList(half, n); }));
        SetPaintHandler(h.pictureId, [this, half](QPainter& painter, const QRect& client) {
            DrawPicture(half, painter, client);
        });
    }
    Map(IDC_RIGHT_EYE, BN_CLICKED, &CCompareDlg::OnRightEye);
    Map(IDC_LEFT_EYE, BN_CLICKED, &CCompareDlg::OnLeftEye);
}

QString CCompareDlg::Say(const char* key) const
{
    return m_iniLanguage.GetString(QStringLiteral("CompareDlg"), QLatin1String(key));
}

bool CCompareDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The width is read before any column exists, and each of the three columns gets w / 6 * 4. A
    // width of 600 gives 400 per column; the division comes first, so 605 also gives 400.
    const int w = m_halves[0].list->contentsRect().width();
    m_strReportFolder = m_state.m_strClientFolder + QStringLiteral("/report");
    m_iniLanguage.SetFile(m_state.m_strLanguageFile);

    for (Half& h : m_halves) {
        int column = 0;
        for (const char* key : { "report", "type", "date" })
            h.list->InsertColumn(column++, Say(key), LVCFMT_LEFT, w / 6 * 4);
        h.list->SetExtendedStyle(h.list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    }
    SetDlgItemText(IDCANCEL, Say("exit"));
    SetDlgItemText(IDC_LEFT_EYE, Say("lefteye"));
    SetDlgItemText(IDC_RIGHT_EYE, Say("righteye"));

    m_side = ComparedEye::Right;
    FillLists();

    // The upper half writes temp1 and temp2 and the lower half writes temp3 and temp4, so neither
    // half nor eye overwrites another's page.
    const QString pages[2][2] = { { QStringLiteral("temp1.html"), QStringLiteral("temp2.html") },
        { QStringLiteral("temp3.html"), QStringLiteral("temp4.html") } };
    for (int half = 0; half < 2; ++half) {
        Half& h = m_halves[half];
        h.currentRow = -1;
        h.rightPicture.clear();
        h.leftPicture.clear();
        h.rightLoaded = h.leftLoaded = false;
        h.rightPage = m_state.m_strAppFolder + pages[half][0];
        h.leftPage = m_state.m_strAppFolder + pages[half][1];
        // A view stays blank until a row is chosen in its half.
        h.view->Navigate(QStringLiteral("about:blank"));
    }
    return true;
}

void CCompareDlg::FillLists()
{
    m_reportNames.clear();
    for (Half& h : m_halves)
        h.list->DeleteAllItems();
    bool found = false;
    const QStringList names = ListReportFiles(m_strReportFolder, found);
    // With no report found, the message is shown and both lists stay empty. OnInitDialog still
    // goes on to reset the halves.
    if (!found) {
        Prompts::MessageBox(this, Say("string_noreport"), QString(), MB_OK);
        return;
    }
    const QString irisWord = Say("iris");
    CIni report;
    for (const QString& name : names) {
        OpenReportForReading(report, m_strReportFolder + QLatin1Char('/') + name);
        const QString type = ReportValue(report, ReportKeys::kTypeSection, "Type");
        // A report is kept when its Type text equals the language's "iris" word or when its
        // numeric type is iris.
        if (type != irisWord && ReportTypeInt(report) != kReportIris)
            continue;
        // m_reportNames grows in step with the rows inserted in both lists, so row i names
        // m_reportNames[i] in either half.
        m_reportNames.append(name);
        const QString date = ReportValue(report, ReportKeys::kTypeSection, "date");
        for (Half& h : m_halves) {
            const int row = h.list->InsertItem(h.list->GetItemCount(), name);
            h.list->SetItemText(row, 1, type);
            h.list->SetItemText(row, 2, date);
        }
    }
}

void CCompareDlg::OnClickList(int half, const Notification& notification)
{
    const int row = notification.item;
    // A row outside the names does nothing, and so does the row already shown, which keeps a
    // repeated notification from reading the report again.
    if (row >= 0 && row < m_reportNames.size() && row != m_halves[half].currentRow)
        ChooseRow(half, row);
}

void CCompareDlg::OnItemchangedList(int half, const Notification& notification)
{
    // Up and Down are taken before the list sees them; Home, End and the page keys move the list
    // alone, and the half shows the report that its list highlights.
    if (RowBecameSelected(notification))
        OnClickList(half, notification);
}

bool CCompareDlg::PreTranslateMessage(QKeyEvent* event)
{
    for (int half = 0; half < 2; ++half) {
        const Half& h = m_halves[half];
        // The first half for which ArrowKeyRow gives a value takes the key, and the key is then
        // not passed on. Only a row of zero or more is chosen; a negative one just swallows the
        // key.
        if (const std::optional<int> row = ArrowKeyRow(event->key(), *h.list, h.currentRow)) {
            if (*row >= 0)
                ChooseRow(half, *row);
            return true;
        }
    }
    return CDialog::PreTranslateMessage(event);
}

void CCompareDlg::ChooseRow(int half, int row)
{
    Half& h = m_halves[half];
    // currentRow is set before the row is selected. If the selection raises the item-changed
    // notification, OnClickList sees the same row and stops.
    h.currentRow = row;
    h.list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    h.list->EnsureVisible(row, false);
    LoadReport(half);
}

void CCompareDlg::LoadReport(int half)
{
    Half& h = m_halves[half];
    if (h.currentRow < 0)
        return;
    const QString name = m_reportNames.value(h.currentRow);
    SetDlgItemText(h.nameId, name);
    // Both halves share m_iniReport, which is reopened for each load.
    OpenReportForReading(m_iniReport, m_strReportFolder + QLatin1Char('/') + name);
    h.rightPicture = ReportValue(m_iniReport, ReportKeys::kTypeSection, "imagelocation1");
    h.leftPicture = ReportValue(m_iniReport, ReportKeys::kTypeSection, "imagelocation2");
    // Both eyes' pages are written on every load, so SwitchSide only has to navigate.
    WriteComparisonPage(
        h.rightPage, m_iniLanguage, m_state.m_nLanguage, m_iniReport, ComparedEye::Right);
    WriteComparisonPage(
        h.leftPage, m_iniLanguage, m_state.m_nLanguage, m_iniReport, ComparedEye::Left);

    // The loaded flags tell DrawPicture whether there is an image for each eye.
    h.right = LoadImageIfAny(h.rightPicture, h.rightLoaded);
    h.left = LoadImageIfAny(h.leftPicture, h.leftLoaded);

    const bool right = m_side == ComparedEye::Right;
    SetDlgItemText(
        h.pictureNameId, GetFileNameFromPath(right ? h.rightPicture : h.leftPicture, false));
    h.view->Navigate(right ? h.rightPage : h.leftPage);
    GetDlgItem(h.pictureId)->update();
}

void CCompareDlg::OnRightEye()
{
    SwitchSide(ComparedEye::Right);
}

void CCompareDlg::OnLeftEye()
{
    SwitchSide(ComparedEye::Left);
}

void CCompareDlg::SwitchSide(ComparedEye side)
{
    m_side = side;
    const bool right = side == ComparedEye::Right;
    for (Half& h : m_halves) {
        SetDlgItemText(
            h.pictureNameId, GetFileNameFromPath(right ? h.rightPicture : h.leftPicture, false));
        // A half without a chosen row keeps its blank page. Its picture name is empty, since its
        // paths are still cleared.
        if (h.currentRow >= 0)
            h.view->Navigate(right ? h.rightPage : h.leftPage);
        GetDlgItem(h.pictureId)->update();
    }
}

void CCompareDlg::DrawPicture(int half, QPainter& painter, const QRect& client) const
{
    // Painting only draws; the views change only when a report is loaded or the side switches.
    const Half& h = m_halves[half];
    const bool right = m_side == ComparedEye::Right;
    FIBITMAP* picture = nullptr;
    // When the shown eye's picture is not loaded, a null picture goes to DrawImageFitted.
    if (right ? h.rightLoaded : h.leftLoaded)
        picture = (right ? h.right : h.left).get();
    DrawImageFitted(client, painter, picture, false, 0);
}
