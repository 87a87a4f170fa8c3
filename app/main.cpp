// Qelovan-512: the program's entry.
#include "app/CQelovan512App.h"
#include "resources/ProgramResources.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qelovan-512"));
    // Resources are registered before the application object that uses them is built.
    InitProgramResources();
    CQelovan512App theApp;
    theApp.InitInstance();
    // The value ExitInstance returns is the process exit code.
    return theApp.ExitInstance();
}
