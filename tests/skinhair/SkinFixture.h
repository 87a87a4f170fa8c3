#pragma once
// A program folder for the skin tests: the state the main window would share, the English
// language file as the build installs it, the skin data folder, a client with its skin and
// report folders, and scripted prompts, so no test blocks.
#include "register/IniFixture.h"

#include "core/SharedState.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/ScriptedPrompts.h"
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

class SkinTest : public testing::Test
{
protected:
    SkinTest()
    {
        const QString app = m_folder.Path() + QLatin1Char('/');
        m_state.SetProgramFolder(app);
        m_state.m_strLanguageFile = app + QStringLiteral("Elanguage.ini");
        m_state.m_strClientFolder = app + QStringLiteral("001/7");
        m_state.m_strLoginName = QStringLiteral("anna");
        m_state.m_strClientName = QStringLiteral("Mira Holt");
        m_skinFolder = m_state.m_strDataFolder + QStringLiteral("/skin");
        for (const QString& folder : { m_skinFolder, m_state.m_strClientFolder + "/skin",
                 m_state.m_strClientFolder + "/report" })
            QDir().mkpath(folder);

        QFile source(QStringLiteral(QELOVAN_DATA_SOURCE "/Elanguage.ini"));
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        WriteIni(m_folder, QStringLiteral("Elanguage.ini"), QString::fromUtf8(source.readAll()));
        m_state.m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    }

    // Writes a settings file into the skin data folder; returns its path.
    QString WriteSkinFile(const QString& name, const QString& text) const
    {
        return WriteIni(m_folder, QStringLiteral("Data/skin/") + name, text);
    }

    QString SkinPath(const QString& name) const { return m_skinFolder + QLatin1Char('/') + name; }
    QString ReportFolder() const { return m_state.m_strClientFolder + QStringLiteral("/report"); }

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
    QString m_skinFolder;
};
