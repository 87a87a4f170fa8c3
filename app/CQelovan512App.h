#pragma once
// The application: it makes popup menus ignore double clicks, lets only one instance run per
// program folder (a second start asks the first to come forward and ends), removes the temporary
// files that a killed run left in the folder, and runs the main window modally; the main window's
// loop is the program's only one.
#include "platform/instance/SingleInstance.h"

#include <QString>

class CQelovan512App
{
public:
    // The program folder is the executable's; tests give one of their own.
    explicit CQelovan512App(const QString& programFolder = QString());

    // Runs the program; false in every case, as there is nothing left to run afterwards.
    bool InitInstance();
    int ExitInstance();

    // What the single-instance check found: false for a second start.
    bool IsFirstInstance() const { return m_bFirstInstance; }

    // The text a second start shows when the running instance does not answer.
    static QString RunningText();

private:
    QString m_strProgramFolder;
    CInstanceLock m_instanceLock;
    bool m_bFirstInstance = false;
};
