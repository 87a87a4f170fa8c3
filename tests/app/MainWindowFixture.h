#pragma once
// A program folder for the main window's tests: the English language file as the build installs
// it, Analysis.ini, two default faces, users written as the users file holds them, scripted
// prompts, so nothing blocks, and scripted cameras (none unless a test plugs one in), so no test
// sees the machine's own. The main window runs modeless over it.
#include "app/CQelovan512Dlg.h"
#include "core/CIni.h"
#include "platform/ui/LayerLanguage.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/video/FakeVideo.h"
#include "register/PasswordRecord.h"
#include "resources/dialogs/Qelovan512Dialog.h"
#include "support/BuildPaths.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"
#include "support/WhileModal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class MainWindowTest : public testing::Test
{
protected:
    MainWindowTest()
    {
        m_app = m_folder.Path() + QLatin1Char('/');
        QFile source(DataSourceFolder() + QStringLiteral("/Elanguage.ini"));
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        WriteIni(QStringLiteral("Elanguage.ini"), QString::fromUtf8(source.readAll()));
        WriteIni(QStringLiteral("Analysis.ini"), QStringLiteral("[Qelo]\nlanguage=0\n"));
        SaveFace(QStringLiteral("Data/femaleuser.jpg"), Qt::red);
        SaveFace(QStringLiteral("Data/maleuser.jpg"), Qt::blue);
    }
    // The window tells the dialog layer and Qt its language; the next test starts in English.
    ~MainWindowTest() override { LayerLanguage::Reset(); }

    QString WriteIni(const QString& name, QString text) const
    {
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return m_folder.Write(name, Utf16le(text));
    }

    void SaveFace(const QString& name, Qt::GlobalColor colour) const
    {
        QImage face(40, 30, QImage::Format_RGB32);
        face.fill(colour);
        m_folder.Write(name, QByteArray());
        EXPECT_TRUE(face.save(m_folder.File(name), "JPG"));
    }

    static QString Read(const QString& file, const QString& section, const QString& key)
    {
        CIni ini;
        ini.SetFile(file);
        return ini.GetString(section, key);
    }
    static void Write(
        const QString& file, const QString& section, const QString& key, const QString& value)
    {
        CIni ini;
        ini.SetFile(file);
        EXPECT_TRUE(ini.WriteString(section, key, value));
    }

    // A user with a quick password record: the tests need the form, not the cost.
    void AddUser(const QString& login, const QString& id, const QString& password) const
    {
        const QString users = m_app + QStringLiteral("User.ini");
        Write(users, QStringLiteral("Login"), login,
            PasswordRecordFor(password, QByteArray(16, '\x5A'), 1));
        Write(users, QStringLiteral("UserID"), login, id);
    }
    void SetAdministrator(const QString& password) const
    {
        Write(m_app + QStringLiteral("User.ini"), QStringLiteral("System"),
            QStringLiteral("system"), PasswordRecordFor(password, QByteArray(16, '\x5A'), 1));
    }

    QString Say(const char* key) const
    {
        const QString text = Read(m_app + QStringLiteral("Elanguage.ini"),
            QStringLiteral("Qelovan-512"), QLatin1String(key));
        EXPECT_FALSE(text.isEmpty()) << key;
        return text;
    }

    CQelovan512Dlg& Open()
    {
        m_window = std::make_unique<CQelovan512Dlg>(m_app);
        m_window->Create(nullptr);
        m_window->show();
        return *m_window;
    }
    CQelovan512Dlg& Window() { return *m_window; }

    QComboBox* LoginCombo() { return Window().GetDlgItem<QComboBox>(Qelovan512Dialog::IDC_LOGIN); }

    // Chooses a login-list entry (entry >= 0) or types a name, types the password and presses
    // Login.
    void Login(const QString& name, const QString& password, int entry = -1)
    {
        QComboBox* combo = LoginCombo();
        if (entry >= 0) {
            combo->setCurrentIndex(entry);
            emit combo->activated(entry);
        } else {
            combo->setEditText(name);
            emit combo->lineEdit()->textEdited(name);
        }
        Window().SetDlgItemText(Qelovan512Dialog::IDC_PASSWORD, password);
        Click(Qelovan512Dialog::IDC_LOGIN_BUTTON);
    }
    void Click(int id) { RealInput::Click(Window(), id); }
    bool Enabled(int id) { return Window().IsDlgItemEnabled(id); }

    // The run log's values in file order, joined: messages of one millisecond already are.
    QString LogText() const
    {
        const QString log = m_app + QStringLiteral("prolog.txt");
        CIni ini;
        ini.SetFile(log);
        QStringList keys;
        ini.GetKeyNames(QStringLiteral("Log"), keys);
        QString text;
        for (const QString& key : std::as_const(keys))
            text += ini.GetString(QStringLiteral("Log"), key);
        return text;
    }

    TempFolder m_folder;
    QString m_app;
    ScriptedPrompts m_prompts;
    FakeVideoBackend m_cameras;
    // Destroyed first, before the folder it works in and the cameras it streams from.
    std::unique_ptr<CQelovan512Dlg> m_window;
};
