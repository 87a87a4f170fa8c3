#pragma once
// A program folder for the tests of the iris page and the dialogs it opens: the state the main
// window would share, the English language file as the build installs it, a client with an iris
// folder, and scripted prompts, so no test blocks on a dialog.
#include "core/CIni.h"
#include "core/SharedState.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/PictureFiles.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using RealInput::Click;

class IrisPageTest : public testing::Test
{
protected:
    IrisPageTest()
    {
        const QString app = m_folder.Path() + QLatin1Char('/');
        m_state.SetProgramFolder(app);
        m_state.m_strLanguageFile = app + QStringLiteral("Elanguage.ini");
        m_state.m_strClientFolder = app + QStringLiteral("001/001");
        QDir().mkpath(m_state.m_strDataFolder);
        QDir().mkpath(m_state.m_strClientFolder + QStringLiteral("/iris"));
        QDir().mkpath(m_state.m_strClientFolder + QStringLiteral("/skin"));
        QDir().mkpath(m_state.m_strClientFolder + QStringLiteral("/report"));

        QFile source(QStringLiteral(QELOVAN_DATA_SOURCE "/Elanguage.ini"));
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        WriteIni(QStringLiteral("Elanguage.ini"), QString::fromUtf8(source.readAll()));
        m_state.m_iniLanguage.SetFile(m_state.m_strLanguageFile);
    }

    // A settings file written as the program stores them: UTF-16LE with FF FE, CR LF lines.
    QString WriteIni(const QString& name, QString text) const
    {
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return m_folder.Write(name, Utf16le(text));
    }

    static QString ReadValue(const QString& file, const QString& section, const QString& key)
    {
        CIni ini;
        ini.SetFile(file);
        return ini.GetString(section, key);
    }

    // An English text the dialogs show; every one they need must be in the file.
    QString Say(const QString& section, const QString& key) const
    {
        const QString text = ReadValue(m_state.m_strLanguageFile, section, key);
        EXPECT_FALSE(text.isEmpty()) << "[" << section.toStdString() << "] " << key.toStdString();
        return text;
    }

    QString IrisFolder() const { return m_state.m_strClientFolder + QStringLiteral("/iris/"); }
    QString Data(const QString& name) const
    {
        return m_state.m_strDataFolder + QLatin1Char('/') + name;
    }

    // Chooses a row of a combo box as the user would, with the change notification.
    static void Choose(CDialog& dialog, int id, int row)
    {
        dialog.GetDlgItem<QComboBox>(id)->setCurrentIndex(row);
        Notification change;
        change.id = id;
        change.code = CBN_SELCHANGE;
        dialog.SendNotification(change);
    }

    static QStringList Items(CDialog& dialog, int id)
    {
        QStringList items;
        auto* combo = dialog.GetDlgItem<QComboBox>(id);
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    TempFolder m_folder;
    SharedState m_state;
    ScriptedPrompts m_prompts;
};
