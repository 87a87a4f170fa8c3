#pragma once
// The property pages of a camera, in place of the pages its driver would show: the device page
// is made from the controls the device names (sliders, check boxes, menus, buttons), each
// change applied at once; the format page lists the formats the preview can show and sets the
// chosen one. Both run modally.
#include "platform/video/VideoDevice.h"

#include <QDialog>

#include <map>

class QComboBox;
class QWidget;

class VideoDevicePage : public QDialog
{
    Q_OBJECT
public:
    // Cancel puts back the values the controls had when the page opened.
    VideoDevicePage(VideoDevice& device, const QString& caption, QWidget* parent = nullptr);

    // The editing widget of a control (QSlider, QCheckBox, QComboBox or QPushButton), for tests.
    QWidget* Editor(std::uint32_t id) const;

    void reject() override;

private:
    void Apply(std::uint32_t id, int value);
    // Greys the controls that an automatic mode governs now.
    void RefreshStates();

    VideoDevice& m_device;
    std::map<std::uint32_t, QWidget*> m_editors;
    std::map<std::uint32_t, int> m_opened;
};

class VideoFormatPage : public QDialog
{
    Q_OBJECT
public:
    // formats: the capabilities list; current: the format in use.
    VideoFormatPage(const std::vector<StreamCaps>& formats, const StreamCaps& current,
        QWidget* parent = nullptr);

    // The format chosen with OK.
    StreamCaps Chosen() const;
    QComboBox* List() const { return m_list; }

private:
    std::vector<StreamCaps> m_formats; // those listed
    QComboBox* m_list = nullptr;
};
