/*
 * Tests that what the program tells the language layer reaches the widgets it builds. Texts set
 * through LayerLanguage::SetText show on the camera property pages, and the locale set through
 * SetLocale decides how a dialog's date picker writes a date. Loading Qt's Arabic catalogue leaves
 * the layout left to right. The fixture calls LayerLanguage::Reset after each test, because these
 * settings are static and would otherwise reach the next test.
 */
#include "platform/ui/LayerLanguage.h"

#include "platform/ui/CDialog.h"
#include "platform/video/PropertyPages.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <gtest/gtest.h>

namespace {

// Looks for the named catalogue file in Qt's translations folder, so a test can skip where it is
// not installed rather than fail.
bool HasQtCatalogue(const char* file)
{
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QLatin1Char('/')
        + QLatin1String(file));
}

// A camera that names no controls.
class BareCamera : public VideoDevice
{
public:
    const std::vector<StreamCaps>& Capabilities() const override { return m_caps; }
    bool SetFormat(const StreamCaps&) override { return false; }
    FrameFormat Format() const override { return {}; }
    bool HasVideoControl() const override { return false; }
    bool HasStillPin() const override { return false; }
    bool StartStreaming() override { return false; }
    void StopStreaming() override { }
    bool IsBusy() const override { return false; }
    std::chrono::microseconds FrameInterval() const override { return {}; }
    Event NextEvent(int, RawFrame&) override { return Event::Lost; }
    // Having no controls is what makes the settings page show its NoCameraSettings text.
    std::vector<VideoControl> Controls() override { return {}; }
    bool GetControl(std::uint32_t, int&) override { return false; }
    bool SetControl(std::uint32_t, int) override { return false; }

private:
    // Stays empty; Capabilities hands out a reference, so the vector must outlive the call.
    std::vector<StreamCaps> m_caps;
};

class LayerLanguageTest : public testing::Test
{
protected:
    ~LayerLanguageTest() override { LayerLanguage::Reset(); }
};

TEST_F(LayerLanguageTest, CameraPagesSayWhatTheyAreTold)
{
    LayerLanguage::SetText(LayerText::NoCameraSettings, QStringLiteral("Keine Regler."));
    LayerLanguage::SetText(LayerText::VideoFormat, QStringLiteral("Videoformat"));
    LayerLanguage::SetText(LayerText::OutputSize, QStringLiteral("Ausgabegröße"));

    BareCamera camera;
    VideoDevicePage settings(camera, QStringLiteral("Camera"));
    // Gathers every label's text, since the test does not fix which label carries the message; on
    // failure they are printed joined by "|".
    QStringList shown;
    for (const QLabel* label : settings.findChildren<QLabel*>())
        shown << label->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("Keine Regler."))) << shown.join(u'|').toStdString();

    VideoFormatPage format({ { PixelFormat::Mjpeg, 640, 480 } }, { PixelFormat::Mjpeg, 640, 480 });
    EXPECT_EQ(format.windowTitle(), QStringLiteral("Videoformat"));
    auto* form = format.findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    // Asks the form for the label paired with the format list, so the check is on that field's
    // label and not on any label with the same text.
    const auto* label = qobject_cast<QLabel*>(form->labelForField(format.List()));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Ausgabegröße"));
}

TEST_F(LayerLanguageTest, DatePickersFollowTheToldLocaleNotTheSystems)
{
    // One short-date picker with id 1, built once and created again for each locale.
    static const DialogTemplate dialog { 900, 120, 40, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_CAPTION, QString(),
        { { 1, ControlKind::DateTime, QString(), DTS_SHORTDATEFORMAT | WS_TABSTOP,
            { 5, 5, 100, 14 } } } };
    // Two locales whose short dates differ, so a picker that kept the system's locale would fail
    // for at least one of them.
    for (const QLocale& locale : { QLocale(QLocale::German, QLocale::Germany),
             QLocale(QLocale::Korean, QLocale::SouthKorea) }) {
        SCOPED_TRACE(locale.name().toStdString());
        LayerLanguage::SetLocale(locale);
        CDialog shown(dialog);
        shown.Create(nullptr);
        auto* picker = shown.GetDlgItem<QDateEdit>(1);
        ASSERT_NE(picker, nullptr);
        // Day 5 and month 3 differ, so a swapped day and month would show.
        picker->setDate(QDate(2024, 3, 5));
        // The expected text comes from the same locale's short format, so no date string is
        // written into the test.
        EXPECT_EQ(picker->text(), locale.toString(QDate(2024, 3, 5), QLocale::ShortFormat));
    }
}

TEST_F(LayerLanguageTest, ArabicCatalogueLeavesTheLayoutLeftToRight)
{
    if (!HasQtCatalogue("qtbase_ar.qm"))
        GTEST_SKIP() << "Qt's Arabic catalogue is not installed";
    ASSERT_TRUE(LayerLanguage::LoadQtCatalogue(QStringLiteral("ar")));
    EXPECT_EQ(LayerLanguage::QtCatalogue(), QStringLiteral("qtbase_ar.qm"));
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    // A fresh widget takes the application's direction, so it is checked as well.
    QWidget window;
    EXPECT_EQ(window.layoutDirection(), Qt::LeftToRight);
}

} // namespace
