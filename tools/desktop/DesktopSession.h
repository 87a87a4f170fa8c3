#pragma once
// A desktop of a program's own: an X server (Xvfb) on a display it finds free, with a window
// manager (openbox) managing it, as every Linux desktop has one. The desktop tests run on
// it, so that windows are placed, framed and focused as a user's are, and the start-up benchmark
// starts the program on it; each program starts its own, so programs running side by side never
// share a screen.
#include <QPoint>
#include <chrono>
#include <string>
#include <sys/types.h>

struct xcb_connection_t;

class DesktopSession
{
public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1000;

    DesktopSession() = default;
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;
    // Stops the window manager and the server.
    ~DesktopSession();

    // Starts both and waits until the window manager runs and frames windows; false, with the
    // reason, when the desktop cannot be had.
    bool Start(std::string& why);
    // ":N"
    const std::string& Display() const { return m_display; }

    // Where the server has a window's top-left corner on the screen: the truth to hold Qt's own
    // idea against. The session in use, or null before one is started.
    static DesktopSession* Current() { return s_current; }
    QPoint ScreenPosition(unsigned long window) const;

private:
    bool StartServer(std::string& why);
    bool StartWindowManager(std::string& why);
    bool WindowManagerRuns();
    bool WindowManagerFrames(std::chrono::steady_clock::time_point deadline);

    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    std::string m_display;
    std::string m_home; // the window manager's own settings and cache, not the user's
    xcb_connection_t* m_connection = nullptr;
    static DesktopSession* s_current;
};
