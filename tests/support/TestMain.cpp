// Every test program runs inside one QApplication on the offscreen platform, so widget tests
// need no display; the program's resources are registered as the program registers them. The
// desktop tests have a main of their own (tests/desktop).
#include "support/TestProgram.h"

#include <QByteArray>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunTestProgram(argc, argv);
}
