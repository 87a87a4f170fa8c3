#pragma once
// A program folder for the iris dialogs' tests: the state the main window would share, a client
// with its folders, the English language file as the build installs it, and scripted prompts,
// so no test blocks.
#include "support/BuildPaths.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"
#include "support/WhileModal.h"

#include "core/CIni.h"
#include "core/Cipher.h"
#include "core/SharedState.h"
#include "iris/ZoneFile.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using RealInput::Click;

class IrisDialogTest : public testing::Test
{
protected:
    IrisDialogTest()
    {
        const QString app = m_folder.Path() + QLatin1Char('/');
        m_state.SetProgramFolder(app);
        m_state.m_strSettingsFile = app + QStringLiteral("Analysis.ini");
        m_state.m_strLanguageFile = app + QStringLiteral("Elanguage.ini");
        m_state.m_strClientFolder = app + QStringLiteral("001/001");
        m_state.m_strLoginName = QStringLiteral("anna");
        m_state.m_strClientName = QStringLiteral("Ines Moreau");
        m_state.m_strClientSex = QStringLiteral("Female");
        for (const char* sub : { "iris", "skin", "hair", "report" })
            QDir().mkpath(m_state.m_strClientFolder + QLatin1Char('/') + QLatin1String(sub));
        QDir().mkpath(m_state.m_strDataFolder);

        QFile source(DataSourceFolder() + QStringLiteral("/Elanguage.ini"));
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(source.readAll());
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        m_folder.Write(QStringLiteral("Elanguage.ini"), Utf16le(text));
        m_state.m_iniLanguage.SetFile(m_state.m_strLanguageFile);
        // The picture words of the import dialog, where the installed file does not have them.
        Language(QStringLiteral("ImportImage"), QStringLiteral("right"), QStringLiteral("Right"));
        Language(QStringLiteral("ImportImage"), QStringLiteral("left"), QStringLiteral("Left"));
    }

    // A language text the test needs, written only when the installed file lacks it.
    void Language(const QString& section, const QString& key, const QString& text)
    {
        if (!m_state.m_iniLanguage.KeyExists(section, key))
            m_state.m_iniLanguage.WriteString(section, key, text);
    }

    // An English text the dialogs show; every one they need must be in the file.
    QString Say(const QString& section, const QString& key) const
    {
        const QString text = m_state.m_iniLanguage.GetString(section, key);
        EXPECT_FALSE(text.isEmpty()) << "[" << section.toStdString() << "] " << key.toStdString();
        return text;
    }

    QString Setting(const QString& section, const QString& key) const
    {
        CIni ini;
        ini.SetFile(m_state.m_strSettingsFile);
        return ini.GetString(section, key);
    }

    // A zone file in the data folder, every value enciphered: the name and, for each colour
    // and mark, texts that say where they come from ("c2 lump 1").
    QString WriteZone(const QString& file, const QString& name) const
    {
        const QString path = m_state.m_strDataFolder + QLatin1Char('/') + file;
        QString text = QStringLiteral("[Name]\r\nname=%1\r\n")
                           .arg(EncryptText(name, QLatin1String(kZoneCipherKey), true));
        for (int colour = 1; colour <= 4; ++colour) {
            text += QStringLiteral("[Color%1]\r\n").arg(colour);
            for (const char* mark : { "hole", "lump", "crack" })
                for (const char* suffix : { "", "1", "2", "3" })
                    text
                        += QStringLiteral("%1%2=%3\r\n")
                               .arg(QLatin1String(mark), QLatin1String(suffix),
                                   EncryptText(QStringLiteral("c%1 %2 %3")
                                                   .arg(colour)
                                                   .arg(QLatin1String(mark), QLatin1String(suffix)),
                                       QLatin1String(kZoneCipherKey), true));
        }
        return m_folder.Write(QStringLiteral("Data/") + file, Utf16le(text));
    }

    TempFolder m_folder;
    SharedState m_state;
    ScriptedPrompts m_prompts;
};
