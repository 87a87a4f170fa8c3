#pragma once
// What the main window shares with the dialogs it opens: the program's folders and files, who is
// logged in, the current client, the language file, and the main window's logo refresh. The main
// window owns the one object; a dialog gets a reference to it when it is made. Tests fill one in
// alone.
#include "shell/CIni.h"

#include <QString>
#include <functional>

struct SharedState
{
    QString m_strAppFolder; // the program folder, ending in "/"
    QString m_strDataFolder; // the program folder's "Data", without a trailing "/"
    QString m_strLanguageFile;
    QString m_strCompanyFile; // Company.ini
    QString m_strUserFile; // User.ini
    QString m_strUserBackupFile; // User.bak

    QString m_strLoginName;
    QString m_strClientName;
    // Set by a successful administrator login, cleared at logout: the administrator's dialogs
    // change nothing without it.
    bool m_bAdministratorLoggedIn = false;

    CIni m_iniLanguage; // on m_strLanguageFile

    // What the analysis dialogs read of the main window.
    QString m_strSettingsFile; // Analysis.ini: the settings and the analysis hand-off section
    int m_nLanguage = 0; // language index 0..13; any other value acts as 0
    QString m_strClientFolder; // the current client's folder, without a trailing "/"
    QString m_strClientPhoto;
    QString m_strClientSex;
    QString m_strClientAge;
    QString m_strLogoFile; // the logo in use, empty for none
    QString m_strIrisImage[2]; // the eye pictures chosen on the iris page: right, left

    // Derives the program's folders and files from the program folder (which ends in "/"), as
    // the main window does at start; the language file depends on the language chosen.
    void SetProgramFolder(const QString& appFolder)
    {
        m_strAppFolder = appFolder;
        m_strDataFolder = appFolder + QStringLiteral("Data");
        m_strUserFile = appFolder + QStringLiteral("User.ini");
        m_strUserBackupFile = appFolder + QStringLiteral("User.bak");
        m_strCompanyFile = appFolder + QStringLiteral("Company.ini");
    }

    // Reads the logo settings again and redraws the main window's logo; unset without a window.
    std::function<void()> RefreshLogo;
};
