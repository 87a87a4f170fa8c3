/*
 * Builds two modal dialogs from camera data. VideoDevicePage makes one editor for each control
 * whose value it can read: a slider with a value label, a check box, a combo box or a push button.
 * Each change goes to the device at once through Apply, and RefreshStates then rereads every
 * control so that editors governed by an automatic mode follow the device. The values the controls
 * had on opening are kept in m_opened and written back on Cancel. VideoFormatPage lists only the
 * capabilities the frame converter can handle and returns the chosen one from Chosen.
 */
#include "platform/video/PropertyPages.h"

#include "platform/ui/LayerLanguage.h"
#include "platform/video/FrameConverter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

VideoDevicePage::VideoDevicePage(VideoDevice& device, const QString& caption, QWidget* parent)
    : QDialog(parent)
    , m_device(device)
{
    setWindowTitle(caption);
    auto* form = new QFormLayout;
    for (const VideoControl& control : m_device.Controls()) {
        int value = control.defaultValue;
        // Buttons have no value, so they are kept without calling GetControl. Any other control
        // whose value cannot be read gets no editor.
        const bool known
            = control.type == VideoControl::Type::Button || m_device.GetControl(control.id, value);
        if (!known)
            continue;
        const std::uint32_t id = control.id;
        QWidget* editor = nullptr;
        QWidget* row = nullptr;
        switch (control.type) {
        case VideoControl::Type::Integer: {
            auto* slider = new QSlider(Qt::Horizontal);
            slider->setRange(control.minimum, control.maximum);
            slider->setSingleStep(control.step);
            // The page step is a tenth of the range but never less than the single step. For
            // example, a range of 0 to 255 with step 1 gives 25.
            slider->setPageStep(std::max(control.step, (control.maximum - control.minimum) / 10));
            slider->setValue(value);
            slider->setMinimumWidth(220);
            auto* shown = new QLabel(QString::number(value));
            shown->setMinimumWidth(48);
            // Each handler captures the control's id rather than the VideoControl, so it stays
            // valid after the Controls list is gone.
            connect(slider, &QSlider::valueChanged, this, [this, id, shown](int v) {
                shown->setText(QString::number(v));
                Apply(id, v);
            });
            row = new QWidget;
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(slider);
            line->addWidget(shown);
            editor = slider;
            break;
        }
        case VideoControl::Type::Boolean: {
            auto* box = new QCheckBox;
            box->setChecked(value != 0);
            connect(box, &QCheckBox::toggled, this, [this, id](bool on) { Apply(id, on ? 1 : 0); });
            editor = box;
            break;
        }
        case VideoControl::Type::Menu:
        case VideoControl::Type::IntegerMenu: {
            auto* menu = new QComboBox;
            // An item whose value equals the current one becomes selected. If none matches, the
            // combo box keeps showing its first item.
            for (const auto& [itemValue, text] : control.items) {
                menu->addItem(text, itemValue);
                if (itemValue == value)
                    menu->setCurrentIndex(menu->count() - 1);
            }
            // activated is emitted only on a user's choice, not when RefreshStates sets the index,
            // so a refresh never writes a value back.
            connect(menu, &QComboBox::activated, this,
                [this, id, menu](int index) { Apply(id, menu->itemData(index).toInt()); });
            editor = menu;
            break;
        }
        case VideoControl::Type::Button: {
            auto* button = new QPushButton(control.name);
            connect(button, &QPushButton::clicked, this, [this, id] { Apply(id, 1); });
            editor = button;
            break;
        }
        }
        // Read-only and inactive controls start greyed; RefreshStates updates this after every
        // change.
        editor->setEnabled(!control.readOnly && !control.inactive);
        m_editors[id] = editor;
        // Buttons are left out of m_opened, so Cancel never presses one again.
        if (control.type != VideoControl::Type::Button)
            m_opened[id] = value;
        // A button shows its name on itself, so its row gets an empty label.
        form->addRow(control.type == VideoControl::Type::Button ? QString() : control.name,
            row ? row : editor);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    // With no readable controls, a notice appears above the empty form.
    if (m_editors.empty())
        layout->addWidget(new QLabel(LayerLanguage::Text(LayerText::NoCameraSettings)));
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QWidget* VideoDevicePage::Editor(std::uint32_t id) const
{
    const auto found = m_editors.find(id);
    return found == m_editors.end() ? nullptr : found->second;
}

void VideoDevicePage::Apply(std::uint32_t id, int value)
{
    // The result of SetControl is not checked here; RefreshStates then shows what the device
    // holds.
    m_device.SetControl(id, value);
    RefreshStates();
}

void VideoDevicePage::RefreshStates()
{
    // Controls is asked for again because flags such as inactive can change after a write.
    for (const VideoControl& control : m_device.Controls()) {
        const auto found = m_editors.find(control.id);
        if (found == m_editors.end())
            continue;
        found->second->setEnabled(!control.readOnly && !control.inactive);
        // An automatic mode may have changed what the others show.
        int value = 0;
        if (control.type == VideoControl::Type::Button || !m_device.GetControl(control.id, value))
            continue;
        // Blocking signals keeps a value set here from calling Apply and writing it back to the
        // device.
        const QSignalBlocker blocker(found->second);
        if (auto* slider = qobject_cast<QSlider*>(found->second))
            slider->setValue(value);
        else if (auto* box = qobject_cast<QCheckBox*>(found->second))
            box->setChecked(value != 0);
        else if (auto* menu = qobject_cast<QComboBox*>(found->second))
            menu->setCurrentIndex(menu->findData(value));
    }
}

// Two passes are made because a value governed by an automatic mode may be refused while that mode
// is on. The first pass can restore the mode and the second the values it blocked. Only values
// that differ from their opening value are written.
void VideoDevicePage::reject()
{
    // Automatic modes go back first, so that the values they govern can be set again.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [id, value] : m_opened) {
            int now = 0;
            if (m_device.GetControl(id, now) && now != value)
                m_device.SetControl(id, value);
        }
    QDialog::reject();
}

VideoFormatPage::VideoFormatPage(
    const std::vector<StreamCaps>& formats, const StreamCaps& current, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(LayerLanguage::Text(LayerText::VideoFormat));
    m_list = new QComboBox;
    for (const StreamCaps& caps : formats) {
        // Only what the preview can show.
        if (!FrameConverter::CanConvert(caps.pixelFormat))
            continue;
        m_formats.push_back(caps);
        m_list->addItem(QStringLiteral("%1  %2 x %3")
                            .arg(FourCCText(caps.pixelFormat))
                            .arg(caps.width)
                            .arg(caps.height));
        // A capability equal to current becomes selected; when none matches, the first listed
        // entry stays current.
        if (caps == current)
            m_list->setCurrentIndex(m_list->count() - 1);
    }
    auto* form = new QFormLayout;
    form->addRow(LayerLanguage::Text(LayerText::OutputSize), m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // OK is disabled when no format is listed.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_formats.empty());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

StreamCaps VideoFormatPage::Chosen() const
{
    // m_formats and the combo box items share indices, because both are filled in the same loop.
    // An index out of range, such as -1 for an empty list, gives a default StreamCaps.
    const int index = m_list->currentIndex();
    return index >= 0 && index < static_cast<int>(m_formats.size()) ? m_formats[index]
                                                                    : StreamCaps {};
}
