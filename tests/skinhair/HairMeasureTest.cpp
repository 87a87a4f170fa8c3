#include "skinhair/HairMeasure.h"

#include "core/CIni.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class HairScaleTest : public testing::Test
{
protected:
    HairScaleTest()
    {
        QString text = QStringLiteral("[SN09790278]\r\nr=0.002000\r\nname=scale.png\r\n"
                                      "[Default]\r\nr=0.01\r\nname=scale.png\r\n");
        m_path = m_folder.Write(QStringLiteral("parameter.ini"), Utf16le(text));
        m_parameters.SetFile(m_path);
    }

    void SetFactor(const QString& section, const QString& value)
    {
        ASSERT_TRUE(m_parameters.WriteString(section, QStringLiteral("r"), value));
    }

    TempFolder m_folder;
    QString m_path;
    CIni m_parameters;
    HairScale m_scale;
};

const QString kCameraA = QStringLiteral("SN09790278");
const QString kCameraB = QStringLiteral("SN0AC83610");

} // namespace

TEST(HairMeasureTest, LineLengthTakesTheRootOfTheIntegerSquare)
{
    struct Case
    {
        QPoint start, end;
        float want;
    };
    const Case cases[] = {
        { { 100, 100 }, { 400, 500 }, 500.0f },
        { { 0, 0 }, { 0, 0 }, 0.0f },
        { { 10, 10 }, { 11, 11 }, static_cast<float>(std::sqrt(2.0)) },
        { { -5, 0 }, { 5, 0 }, 10.0f },
        // Points far outside any screen still give a length, without overflow.
        { { -2000000000, 0 }, { 2000000000, 0 }, 4.0e9f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.start.x() << "," << c.start.y() << " " << c.end.x() << "," << c.end.y());
        EXPECT_FLOAT_EQ(LineLength(c.start, c.end), c.want);
        EXPECT_FLOAT_EQ(LineLength(c.end, c.start), c.want);
    }
}

TEST(HairMeasureTest, FitZoomIsTheSmallerOfTheTwoRatios)
{
    EXPECT_DOUBLE_EQ(FitZoom({ 1280, 960 }, { 640, 480 }), 2.0);
    EXPECT_DOUBLE_EQ(FitZoom({ 1920, 1000 }, { 640, 480 }), 1000.0 / 480);
    EXPECT_DOUBLE_EQ(FitZoom({ 800, 600 }, { 3200, 1200 }), 0.25);
    EXPECT_EQ(FitZoom({ 0, 600 }, { 640, 480 }), 0);
    EXPECT_EQ(FitZoom({ 800, 600 }, {}), 0);
}

TEST(HairMeasureTest, SectionIsTheSerialOrDefault)
{
    EXPECT_EQ(ParameterSection(kCameraA), kCameraA);
    EXPECT_EQ(ParameterSection(QString()), QStringLiteral("Default"));
}

TEST_F(HairScaleTest, WidthArithmetic)
{
    struct Case
    {
        const char* factor;
        double zoom;
        double length;
        double want;
    };
    const Case cases[] = {
        { "0.002", 1.0, 500, 1.0 }, // a picture shown pixel for pixel
        { "0.002", 2.0, 500, 0.5 }, // shown twice its size: half as many picture pixels
        { "0.002", 0.5, 500, 2.0 }, // shown at half size
        { "0.002000", 2.25, 0, 0.0 }, // a click without a drag
        { "0.0015", 1.5, 300, 0.3 }, { " 0.002 ", 1.0, 250, 0.5 }, // blanks around the value
        { "2e-3", 1.0, 500, 1.0 },
        { "0.002xyz", 1.0, 500, 1.0 }, // the number the value begins with, as before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.factor << " zoom " << c.zoom << " length " << c.length);
        SetFactor(kCameraA, QString::fromLatin1(c.factor));
        m_scale.Load(m_parameters, kCameraA);
        ASSERT_TRUE(m_scale.IsCalibrated());
        const auto width = m_scale.Width(c.length, c.zoom);
        ASSERT_TRUE(width.has_value());
        EXPECT_NEAR(width->value, c.want, 1e-12);
        EXPECT_EQ(width->unit, HairWidthUnit::Millimetres);
    }
    // No zoom (no picture shown): no width.
    EXPECT_FALSE(m_scale.Width(500, 0).has_value());
}

TEST_F(HairScaleTest, FactorThatIsNoPositiveNumberLeavesTheCameraUncalibrated)
{
    const char* values[] = { "", "   ", "abc", "0", "0.000000", "-0.002", "1e999", "nan", ",002" };
    for (const char* value : values) {
        SCOPED_TRACE(value);
        SetFactor(kCameraA, QString::fromLatin1(value));
        m_scale.Load(m_parameters, kCameraA);
        EXPECT_FALSE(m_scale.IsCalibrated());
        // The line's length in picture pixels, never a millimetre value.
        const auto width = m_scale.Width(500, 2.0);
        ASSERT_TRUE(width.has_value());
        EXPECT_EQ(width->value, 250);
        EXPECT_EQ(width->unit, HairWidthUnit::Pixels);
    }
    ASSERT_TRUE(m_parameters.DeleteKey(kCameraA, QStringLiteral("r")));
    m_scale.Load(m_parameters, kCameraA);
    EXPECT_FALSE(m_scale.IsCalibrated());
}

TEST_F(HairScaleTest, OnlyTheOpenCameraCounts)
{
    // A known camera without a section of its own.
    m_scale.Load(m_parameters, kCameraB);
    EXPECT_FALSE(m_scale.IsCalibrated());
    // No known camera: the Default section's factor is never used for a width.
    m_scale.Load(m_parameters, QString());
    EXPECT_FALSE(m_scale.IsCalibrated());
    EXPECT_EQ(m_scale.Section(), QStringLiteral("Default"));

    m_scale.Load(m_parameters, kCameraA);
    ASSERT_TRUE(m_scale.IsCalibrated());
    // Switching the camera forgets the factor of the one before.
    m_scale.Load(m_parameters, kCameraB);
    EXPECT_FALSE(m_scale.IsCalibrated());
    EXPECT_EQ(m_scale.Camera(), kCameraB);
}

TEST_F(HairScaleTest, CalibrationStoresTheFactorOfTheOpenCamera)
{
    struct Case
    {
        double length, zoom;
        const char* stored;
    };
    const Case cases[] = {
        { 250, 1.0, "0.002000" }, { 300, 1.0, "0.001667" },
        { 450, 2.25, "0.002500" }, // the overlay shown at 2.25 display pixels per picture pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        m_scale.Load(m_parameters, kCameraB);
        ASSERT_TRUE(m_scale.Calibrate(m_parameters, c.length, c.zoom));
        EXPECT_EQ(
            m_parameters.GetString(kCameraB, QStringLiteral("r")), QString::fromLatin1(c.stored));
        ASSERT_TRUE(m_scale.IsCalibrated());
        // The calibration line itself measures the calibration length.
        EXPECT_NEAR(m_scale.Width(c.length, c.zoom)->value, 0.5, 0.0005);
        HairScale again;
        again.Load(m_parameters, kCameraB);
        EXPECT_EQ(again.MmPerPixel(), m_scale.MmPerPixel());
    }
    // The other camera's factor is untouched.
    EXPECT_EQ(m_parameters.GetString(kCameraA, QStringLiteral("r")), QStringLiteral("0.002000"));
}

TEST_F(HairScaleTest, CalibrationRefusesWhatGivesNoFactor)
{
    const QByteArray before = TempFolder::Read(m_path);
    m_scale.Load(m_parameters, kCameraA);
    const auto factor = m_scale.MmPerPixel();

    EXPECT_FALSE(m_scale.Calibrate(m_parameters, 0, 1.0)); // press and release in place
    EXPECT_FALSE(m_scale.Calibrate(m_parameters, 0.5, 1.0)); // under a pixel
    EXPECT_FALSE(m_scale.Calibrate(m_parameters, 250, 0)); // no overlay shown
    EXPECT_FALSE(m_scale.Calibrate(m_parameters, 250, std::nan("")));
    EXPECT_FALSE(m_scale.Calibrate(m_parameters, 1e9, 1.0)); // rounds to 0.000000
    EXPECT_EQ(m_scale.MmPerPixel(), factor);

    m_scale.Load(m_parameters, QString());
    EXPECT_FALSE(m_scale.Calibrate(m_parameters, 250, 1.0)); // no known camera
    EXPECT_EQ(TempFolder::Read(m_path), before);
}

TEST_F(HairScaleTest, FailedWriteKeepsTheFactorInUse)
{
    m_scale.Load(m_parameters, kCameraA);
    CIni nowhere;
    nowhere.SetFile(m_folder.File(QStringLiteral("missing/parameter.ini")));
    EXPECT_FALSE(m_scale.Calibrate(nowhere, 250, 2.0));
    EXPECT_EQ(m_scale.MmPerPixel(), 0.002);
}
