#pragma once
// A program folder for the register dialogs' tests: the state the main window would share, the
// English language file as the build installs it, and scripted prompts, so no test blocks.
#include "IniFixture.h"

#include "core/SharedState.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/BuildPaths.h"
#include "support/RealInput.h"
#include "support/WhileModal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using RealInput::Click;

class RegisterDialogTest : public testing::Test
{
protected:
    RegisterDialogTest()
    {
        const QString app = m_folder.Path() + QLatin1Char('/');
        m_state.SetProgramFolder(app);
        m_state.m_strLanguageFile = app + QStringLiteral("Elanguage.ini");
        m_state.m_bAdministratorLoggedIn = true;
        QDir().mkpath(m_state.m_strDataFolder);

        QFile source(DataSourceFolder() + QStringLiteral("/Elanguage.ini"));
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        WriteIni(m_folder, QStringLiteral("Elanguage.ini"), QString::fromUtf8(source.readAll()));
        m_state.m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    }

    // An English text the dialogs show; every one they need must be in the file.
    QString Say(const QString& section, const QString& key) const
    {
        const QString text = ReadValue(m_state.m_strLanguageFile, section, key);
        EXPECT_FALSE(text.isEmpty()) << "[" << section.toStdString() << "] " << key.toStdString();
        return text;
    }

    TempFolder m_folder;
    SharedState m_state;
    ScriptedPrompts m_prompts;
};
