/*
 * Builds the camera controls fixture: a dialog template holding the source combo and size buttons,
 * a window created from it, a shared state wired to the capture engine and view, and a
 * CameraSelection whose log lambda appends to m_log. The constructor copies the language file into
 * the temporary folder before any test reads translations.
 */
#pragma once
// A stand-in for the main window's camera controls, with the shared state, the capture engine
// and view, the English language file, the run log as a list of lines and scripted prompts.
#include "CaptureFixture.h"

#include "capture/CCaptureVideo.h"
#include "capture/CCaptureView.h"
#include "capture/CameraSelection.h"
#include "core/SharedState.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QStringList>

// Built once as a function-local static and returned by reference, so every fixture's window
// shares one template; control ids come from CameraSelection.
inline const DialogTemplate& CameraControlsTemplate()
{
    using K = ControlKind;
    using C = CameraSelection;
    static const DialogTemplate dialog { 204, 600, 100, QStringLiteral("Microsoft Sans Serif"), 8,
        WS_POPUP | WS_CAPTION, QStringLiteral("Main"),
        {
            { C::IDC_SOURCE, K::ComboBox, QString(), CBS_DROPDOWNLIST | WS_TABSTOP,
                { 420, 5, 110, 125 } },
            { C::IDC_RESET, K::Button, QStringLiteral("R"), BS_PUSHBUTTON, { 530, 5, 10, 11 } },
            { C::IDC_VIDEO_SIZE, K::Button, QStringLiteral("L"), BS_PUSHBUTTON,
                { 540, 5, 10, 11 } },
            { C::IDC_STILL_SIZE, K::Button, QStringLiteral("L"), BS_PUSHBUTTON,
                { 550, 5, 10, 11 } },
            { C::IDC_IMPORT_IMAGE, K::Button, QStringLiteral("Import Image"), BS_PUSHBUTTON,
                { 365, 40, 65, 10 } },
        } };
    return dialog;
}

class CameraTest : public CaptureTest
{
protected:
    // Members are built in declaration order, so m_state exists before m_view and m_selection take
    // it by reference.
    CameraTest()
        : m_window(CameraControlsTemplate())
        , m_view(m_state)
        , m_selection(m_state, m_window, [this](const QString& line) { m_log << line; })
    {
        const QString app = m_folder.Path() + QLatin1Char('/');
        m_state.SetProgramFolder(app);
        m_state.m_strLanguageFile = app + QStringLiteral("Elanguage.ini");
        QFile source(QStringLiteral(QELOVAN_DATA_SOURCE "/Elanguage.ini"));
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(source.readAll());
        // The copy gets CRLF line ends and is written as UTF-16LE before the language ini is
        // pointed at it.
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        m_folder.Write(QStringLiteral("Elanguage.ini"), Utf16le(text));
        m_state.m_iniLanguage.SetFile(m_state.m_strLanguageFile);
        // The state points at the fixture's engine and view before the window and the hidden view
        // are created.
        m_state.m_captureVideo = &m_video;
        m_state.m_captureView = &m_view;
        m_window.Create(nullptr);
        m_view.CreateHidden(&m_window);
    }
    // Closes the device so no camera stays open into the next test.
    ~CameraTest() override { m_video.CloseDevice(); }

    QString Say(const char* section, const char* key) const
    {
        const QString text
            = m_state.m_iniLanguage.GetString(QLatin1String(section), QLatin1String(key));
        // A missing translation fails the test but still returns the empty string.
        EXPECT_FALSE(text.isEmpty()) << section << " " << key;
        return text;
    }

    // Lines of the log from the first one that reads `from`.
    QStringList LogFrom(const QString& from) const
    {
        // Returns an empty list when no line equals from.
        const qsizetype at = m_log.indexOf(from);
        return at < 0 ? QStringList() : m_log.mid(at);
    }

    SharedState m_state;
    CCaptureVideo m_video;
    CDialog m_window;
    CCaptureView m_view;
    CameraSelection m_selection;
    ScriptedPrompts m_prompts;
    QStringList m_log;
};
