/*
 * Builds the sample dialog from its template and fills every kind of control so that each shows
 * content. The constructor swaps a placeholder for a widget painted with a gradient and gives a
 * picture control a paint routine of two circles. OnInitDialog then fills a report list with three
 * clients and selects one, and fills an icon list with three plain coloured thumbnails from an
 * image list the dialog owns. It also sets the progress bar, sliders, spin, check and radio
 * buttons to values inside their ranges.
 */
#include "SampleDlg.h"

#include "platform/ui/CListCtrl.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "resources/dialogs/SampleDialog.h"

#include <QPainter>
#include <QProgressBar>
#include <QSlider>

using namespace SampleDialog;

namespace {

// A placeholder's replacement: a plain painted widget.
class Swatch : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(255, 220, 150));
        gradient.setColorAt(1, QColor(200, 90, 40));
        painter.fillRect(rect(), gradient);
    }
};

} // namespace

CSampleDlg::CSampleDlg()
    : CDialog(SampleDialog::Template())
{
    Bind<Swatch>(IDC_SWATCH);
    // The handler draws inside the client rectangle it is given, so the circles keep to the
    // control at any size.
    SetPaintHandler(IDC_PICTURE, [](QPainter& painter, const QRect& client) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(client, QColor(235, 240, 250));
        painter.setPen(QPen(QColor(40, 70, 160), 2));
        // The outer radius leaves a 4-pixel margin inside the shorter side: for a 120x80 client, r
        // is 80 / 2 - 4 = 36 and the inner circle's radius is 12.
        const int r = std::min(client.width(), client.height()) / 2 - 4;
        painter.drawEllipse(client.center(), r, r);
        painter.drawEllipse(client.center(), r / 3, r / 3);
    });
}

bool CSampleDlg::OnInitDialog()
{
    // The base runs first; every control below is looked up only after it.
    CDialog::OnInitDialog();
    auto* report = GetDlgItem<CListCtrl>(IDC_REPORT_LIST);
    report->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    report->InsertColumn(0, QStringLiteral("Client"), LVCFMT_LEFT, 90);
    report->InsertColumn(1, QStringLiteral("Born"), LVCFMT_LEFT, 80);
    const char* rows[][2] = { { "Ada Lindqvist", "03/04/1981" }, { "Bruno Costa", "17/11/1975" },
        { "Chie Mori", "29/02/1992" } };
    for (const auto& row : rows) {
        // Inserting at the current count appends the row, and the returned index places the birth
        // date in column 1 of that same row.
        const int i = report->InsertItem(report->GetItemCount(), QString::fromUtf8(row[0]));
        report->SetItemText(i, 1, QString::fromUtf8(row[1]));
    }
    // Selects and focuses the middle row (index 1), so the selection highlight shows.
    report->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);

    // Each thumbnail is 40x30 in 24-bit colour; the list starts empty and grows by one image at a
    // time.
    m_thumbnails.Create(40, 30, ILC_COLOR24, 0, 1);
    const QColor colours[]
        = { QColor(120, 160, 210), QColor(200, 150, 110), QColor(150, 190, 140) };
    auto* icons = GetDlgItem<CListCtrl>(IDC_ICON_LIST);
    // The image list is handed over by address, which is why it is a member and not a local.
    icons->SetImageList(&m_thumbnails, LVSIL_NORMAL);
    for (int i = 0; i < 3; ++i) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(colours[i]);
        // The image gets index i, matching the image index given to InsertItem on the next line.
        m_thumbnails.Add(picture);
        icons->InsertItem(i, QStringLiteral("eye%1.jpg").arg(i + 1), i);
        // Items sit 70 pixels apart on one row: x = 8, 78 and 148, each at y = 4.
        icons->SetItemPosition(i, QPoint(8 + i * 70, 4));
    }

    GetDlgItem<QProgressBar>(IDC_PROGRESS)->setValue(60);
    GetDlgItem<QSlider>(IDC_ZOOM)->setValue(50);
    auto* spin = GetDlgItem<CSpinButtonCtrl>(IDC_ZOOM_SPIN);
    // The spin covers 0..100 and stands at 50, the same value as the zoom slider.
    spin->SetRange(0, 100);
    spin->SetPos(50);
    auto* angle = GetDlgItem<QSlider>(IDC_ANGLE);
    // The angle stands at 45, the middle of 0..90.
    angle->setRange(0, 90);
    angle->setValue(45);
    CheckDlgButton(IDC_ACTIVE, BST_CHECKED);
    // Checks IDC_FEMALE and clears the other buttons in the range IDC_MALE..IDC_FEMALE.
    CheckRadioButton(IDC_MALE, IDC_FEMALE, IDC_FEMALE);
    return true;
}
