// Every test program runs inside one QApplication on the offscreen platform, so widget tests
// need no display; the program's resources are registered as the program registers them.
#include "resources/ProgramResources.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitProgramResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
