// The desktop tests run on an X server and window manager of their own (DesktopSession.h), on
// Qt's X11 platform: each run of this program starts both and stops them at its end. Where the
// desktop cannot be had the run fails and says why; listing the tests needs none.
#include "DesktopSession.h"
#include "support/TestProgram.h"

#include <QByteArray>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    DesktopSession session;
    std::string why;
    if (!session.Start(why)) {
        std::fprintf(stderr, "desktop tests: no desktop to run on: %s\n", why.c_str());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", QByteArray::fromStdString(session.Display()));
    // The desktop has no session bus of its own, and the user's is none of the tests' business.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return RunTestProgram(argc, argv);
}
