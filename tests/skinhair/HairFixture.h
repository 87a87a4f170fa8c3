#pragma once
// A program folder for the hair tests: the shared state the main window would hand over, the
// English language file as the build installs it, parameter.ini with one calibrated camera, a
// client folder with its hair and report folders, and scripted prompts, so nothing blocks.
#include "core/CIni.h"
#include "core/SharedState.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/ScriptedPrompts.h"
#include "resources/dialogs/HairViewDialog.h"
#include "skinhair/CHairView.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"
#include "support/WhileModal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using RealInput::Click;

inline const QString kCameraA = QStringLiteral("SN09790278"); // calibrated: r = 0.002
inline const QString kCameraB = QStringLiteral("SN0AC83610"); // known, no factor

// A user's drag with the left button across the shown width view, from..to in its picture
// area's coordinates; with `release` false the button stays down, as while the line is drawn.
inline void DragLine(CHairView& view, QPoint from, QPoint to, bool release = true)
{
    const QPoint bar(0, view.GetDlgItemRect(HairViewDialog::IDC_WIDTH_LABEL).height());
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from + bar);
    QTest::mouseMove(&view, to + bar);
    if (release)
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, to + bar);
}

class HairTest : public testing::Test
{
protected:
    HairTest()
    {
        const QString app = m_folder.Path() + QLatin1Char('/');
        m_state.SetProgramFolder(app);
        m_state.m_strLanguageFile = app + QStringLiteral("Elanguage.ini");
        m_state.m_strLoginName = QStringLiteral("anna");
        m_state.m_strClientName = QStringLiteral("Mira Holm");
        m_state.m_strClientFolder = app + QStringLiteral("002/0007");
        m_state.m_strClientPhoto = QString();
        m_state.m_strClientAge = QStringLiteral("41");
        m_state.m_strClientSex = QStringLiteral("Female");
        for (const char* sub : { "Data", "002/0007/hair", "002/0007/report" })
            QDir().mkpath(app + QLatin1String(sub));

        QFile source(QStringLiteral(QELOVAN_DATA_SOURCE "/Elanguage.ini"));
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        WriteIni(QStringLiteral("Elanguage.ini"), QString::fromUtf8(source.readAll()));
        m_state.m_iniLanguage.SetFile(m_state.m_strLanguageFile);
        WriteIni(QStringLiteral("Data/parameter.ini"),
            QStringLiteral("[SN09790278]\nr=0.002000\nname=scaleA.png\n"
                           "[SN0AC83610]\nname=scaleB.png\n"
                           "[Default]\nname=scale.png\n"));
        m_parameterFile = m_state.m_strDataFolder + QStringLiteral("/parameter.ini");
    }

    QString WriteIni(const QString& name, QString text) const
    {
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return m_folder.Write(name, Utf16le(text));
    }

    // A picture file of the given size and colour; its path.
    QString WritePicture(
        const QString& name, const QSize& size, const QColor& colour = QColor(120, 90, 60)) const
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = m_folder.File(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(picture.save(path)) << path.toStdString();
        return path;
    }

    QString Say(const QString& section, const QString& key) const
    {
        const QString text = m_state.m_iniLanguage.GetString(section, key);
        EXPECT_FALSE(text.isEmpty()) << "[" << section.toStdString() << "] " << key.toStdString();
        return text;
    }

    QString Parameter(const QString& section, const QString& key) const
    {
        CIni ini;
        ini.SetFile(m_parameterFile);
        return ini.GetString(section, key);
    }

    TempFolder m_folder;
    SharedState m_state;
    ScriptedPrompts m_prompts;
    QString m_parameterFile;
};
