/*
 * Checks the camera property dialogs against FakeVideoBackend. VideoDevicePage builds one editor
 * per control, found by control id through Editor, and writes each change to the device at once.
 * reject restores the values read when the page opened, while accept keeps the changes.
 * VideoFormatPage lists a subset of the offered formats in input order with the current one
 * selected, and Chosen reports the selected entry.
 */
#include "platform/video/PropertyPages.h"

#include "platform/video/FakeVideo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <gtest/gtest.h>
#include <linux/videodev2.h>

namespace {

TEST(VideoDevicePage, ChangesApplyAtOnceAndCancelPutsThemBack)
{
    FakeVideoBackend backend;
    FakeCameraSpec spec;
    // The last number of each control is the starting value its editor shows, and the trailing
    // true on Sharpness leaves its editor disabled.
    spec.controls = {
        { V4L2_CID_BRIGHTNESS, QStringLiteral("Brightness"), VideoControl::Type::Integer, 0, 255, 1,
            128 },
        { V4L2_CID_AUTO_WHITE_BALANCE, QStringLiteral("Auto"), VideoControl::Type::Boolean, 0, 1, 1,
            1 },
        { V4L2_CID_SHARPNESS, QStringLiteral("Sharpness"), VideoControl::Type::Integer, 0, 7, 1, 3,
            true },
    };
    spec.controls.push_back({ V4L2_CID_POWER_LINE_FREQUENCY, QStringLiteral("Mains"),
        VideoControl::Type::Menu, 0, 2, 1, 0 });
    spec.controls.back().items = { { 0, QStringLiteral("Off") }, { 1, QStringLiteral("50 Hz") },
        { 2, QStringLiteral("60 Hz") } };
    const int id = backend.PlugIn(spec);
    auto device = backend.Open(backend.Enumerate().front());
    ASSERT_TRUE(device);

    {
        VideoDevicePage page(*device, QStringLiteral("Camera"));
        EXPECT_EQ(page.windowTitle(), QStringLiteral("Camera"));
        auto* slider = qobject_cast<QSlider*>(page.Editor(V4L2_CID_BRIGHTNESS));
        auto* box = qobject_cast<QCheckBox*>(page.Editor(V4L2_CID_AUTO_WHITE_BALANCE));
        auto* menu = qobject_cast<QComboBox*>(page.Editor(V4L2_CID_POWER_LINE_FREQUENCY));
        ASSERT_TRUE(slider && box && menu);
        EXPECT_EQ(slider->value(), 128);
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(menu->count(), 3);
        EXPECT_FALSE(page.Editor(V4L2_CID_SHARPNESS)->isEnabled()) << "read-only";

        slider->setValue(200);
        box->click();
        menu->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's pick, so the
        // signal is raised by hand to stand in for one.
        emit menu->activated(2);
        EXPECT_EQ(backend.ControlValue(id, V4L2_CID_BRIGHTNESS), 200);
        EXPECT_EQ(backend.ControlValue(id, V4L2_CID_AUTO_WHITE_BALANCE), 0);
        EXPECT_EQ(backend.ControlValue(id, V4L2_CID_POWER_LINE_FREQUENCY), 2);
        // reject runs inside the block, so the values checked after it are the restored ones, read
        // once the page is gone.
        page.reject();
    }
    EXPECT_EQ(backend.ControlValue(id, V4L2_CID_BRIGHTNESS), 128);
    EXPECT_EQ(backend.ControlValue(id, V4L2_CID_AUTO_WHITE_BALANCE), 1);
    EXPECT_EQ(backend.ControlValue(id, V4L2_CID_POWER_LINE_FREQUENCY), 0);

    VideoDevicePage kept(*device, QStringLiteral("Camera"));
    qobject_cast<QSlider*>(kept.Editor(V4L2_CID_BRIGHTNESS))->setValue(10);
    kept.accept();
    EXPECT_EQ(backend.ControlValue(id, V4L2_CID_BRIGHTNESS), 10);
}

TEST(VideoFormatPage, ListsWhatThePreviewCanShowWithTheCurrentOneChosen)
{
    const std::vector<StreamCaps> formats
        = { { PixelFormat::Yuyv, 640, 480 }, { PixelFormat::H264, 1920, 1080 },
              { PixelFormat::Mjpeg, 1280, 720 }, { PixelFormat::Mjpeg, 1920, 1080 } };
    VideoFormatPage page(formats, { PixelFormat::Mjpeg, 1280, 720 });
    // Three of the four formats are listed: H264 is left out and the rest keep their order, so
    // index 2 is MJPG 1920 x 1080.
    ASSERT_EQ(page.List()->count(), 3);
    EXPECT_EQ(page.List()->currentText(), QStringLiteral("MJPG  1280 x 720"));
    EXPECT_EQ(page.Chosen(), (StreamCaps { PixelFormat::Mjpeg, 1280, 720 }));
    page.List()->setCurrentIndex(2);
    EXPECT_EQ(page.Chosen(), (StreamCaps { PixelFormat::Mjpeg, 1920, 1080 }));
}

} // namespace
