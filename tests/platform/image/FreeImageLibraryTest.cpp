#include "platform/image/FreeImageLibrary.h"

#include "platform/image/ImageConversion.h"
#include "platform/image/PictureFile.h"
#include "support/BuildPaths.h"
#include "support/StderrText.h"
#include "support/TempFolder.h"

#include <FreeImage.h>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// A FreeImage that lacks one function (here FreeImage_GetScanLine, which every picture shown
// needs) is missing as a whole: no picture opens, so none is painted through the function that
// is not there; the program says so once and runs on.
TEST(FreeImageLibraryDeathTest, OneFunctionMissingIsTheWholeLibraryMissing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, FreeImage not yet opened
    TempFolder folder;
    const QString path = folder.File(QStringLiteral("eye.jpg"));
    QImage eye(8, 8, QImage::Format_RGB32);
    eye.fill(Qt::darkGreen);
    ASSERT_TRUE(eye.save(path, "JPEG")); // Qt's own writer: FreeImage stays unopened
    static const QByteArray standIn = QFile::encodeName(FreeImageStandIn());
    EXPECT_EXIT(
        {
            FreeImageLibrary().OpenInsteadForTesting(standIn.constData());
            bool missing = true;
            const std::string said = StderrOf([&] {
                // Opened and painted as the main window paints the client's photo.
                const OpenedPicture opened = OpenPicture(path);
                const QImage shown = ToQImage(opened.bitmap.get());
                missing = !opened.bitmap && opened.fault == PictureFault::Unreadable
                    && shown.isNull() && FreeImage_Allocate(8, 8, 24, 0, 0, 0) == nullptr
                    && FreeImage_GetScanLine(nullptr, 0) == nullptr
                    && FreeImage_GetFIFFromFilename("eye.jpg") == FIF_UNKNOWN
                    && !FreeImageLibrary().IsAvailable();
            });
            std::fputs(said.c_str(), stderr);
            const bool once = said.find("Qelovan-512") == said.rfind("Qelovan-512");
            folder.Remove();
            std::exit(missing && once ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "Qelovan-512: [^\n]*standin[^\n]* has no FreeImage_GetScanLine\n");
}

// FreeImage_Save serves only the tests and benchmarks: a FreeImage without it is a whole
// library to the program, whose pictures open and show as ever, and nothing is said of it.
TEST(FreeImageLibraryDeathTest, FunctionsOnlyTestsCallAreNotAskedOfTheLibrary)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, FreeImage not yet opened
    TempFolder folder;
    const QString path = folder.File(QStringLiteral("eye.jpg"));
    QImage eye(8, 8, QImage::Format_RGB32);
    eye.fill(Qt::darkGreen);
    ASSERT_TRUE(eye.save(path, "JPEG"));
    static const QByteArray standIn = QFile::encodeName(FreeImageLackingSave());
    EXPECT_EXIT(
        {
            FreeImageLibrary().OpenInsteadForTesting(standIn.constData());
            bool shown = false;
            const std::string said = StderrOf([&] {
                const OpenedPicture opened = OpenPicture(path);
                shown = opened.bitmap && opened.fault == PictureFault::None
                    && !ToQImage(opened.bitmap.get()).isNull() && FreeImageLibrary().IsAvailable();
            });
            std::fputs(said.c_str(), stderr);
            folder.Remove();
            std::exit(shown && said.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
