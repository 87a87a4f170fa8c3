/*
 * Runs a private Xvfb server and an openbox window manager as child processes for the life of one
 * DesktopSession, and reports where the server places a window. Start makes a temporary home
 * folder, starts the server, and reads the display number it reports through a pipe. It then
 * connects with xcb, starts the window manager, and waits until the manager both announces itself
 * and frames a probe window; only then does the session become the current one. The destructor
 * drops the connection, stops the window manager before the server, and removes the home folder,
 * and each child gets SIGTERM should the thread that started it end first.
 */
#include "DesktopSession.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

// Set only at the end of a successful Start, and cleared only by the destructor of that same
// session.
DesktopSession* DesktopSession::s_current = nullptr;

namespace {

// Bounds the wait for the server's display number, and separately the wait for the window manager,
// whose framing check shares that second deadline.
constexpr auto kStartTimeout = std::chrono::seconds(20);

// A child that dies with the program that started it, whatever ends it, with its output (and,
// for the server, its errors) gone to `output`.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
    int keepFd, int output)
{
    // The parent gets the child's pid, or -1 when fork fails, which Running reports as not
    // started; only the child goes on below.
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    for (const std::string& setting : environment)
        putenv(const_cast<char*>(setting.c_str()));
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(output >= 0 ? output : null, STDOUT_FILENO);
    dup2(output >= 0 ? output : null, STDERR_FILENO);
    // Every descriptor here was opened with O_CLOEXEC, so clearing the flag lets this one alone
    // survive exec; dup2 copies never carry the flag, so the standard streams survive too.
    if (keepFd >= 0)
        fcntl(keepFd, F_SETFD, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // execvp searches PATH and returns only on failure.
    execvp(argv[0], argv.data());
    // 127 is what Running reads back as "could not be started"; _exit skips the atexit handlers
    // and stdio buffers copied from the parent.
    _exit(127);
}

void Stop(pid_t& pid)
{
    // -1 means never started or already reaped, so calling Stop again does nothing.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    // Blocks until the child ends and reaps it, leaving no zombie.
    waitpid(pid, &status, 0);
    pid = -1;
}

// True while the child runs; otherwise how it ended, for the reason given, and it is gone.
bool Running(pid_t& pid, std::string& ended)
{
    int status = 0;
    if (pid < 0) {
        ended = "could not be started: no process could be made";
        return false;
    }
    // WNOHANG makes waitpid return at once; any answer other than the pid counts as still running.
    if (waitpid(pid, &status, WNOHANG) != pid)
        return true;
    // The child is reaped, so the pid is dropped and Stop never signals a reused number.
    pid = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        ended = "could not be started (is it installed? tools/install-deps installs it)";
    else if (WIFEXITED(status))
        ended = "ended with status " + std::to_string(WEXITSTATUS(status));
    else
        ended = "was killed by signal " + std::to_string(WTERMSIG(status));
    return false;
}

std::string ReadFile(const std::string& path)
{
    std::string text;
    // A file that cannot be opened gives an empty text, which callers show as nothing said.
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        char buffer[512];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

} // namespace

DesktopSession::~DesktopSession()
{
    // Only this session's own entry is cleared, so destroying another session keeps the current
    // one.
    if (s_current == this)
        s_current = nullptr;
    if (m_connection)
        xcb_disconnect(m_connection);
    // The window manager, a client of the server, is stopped before the server.
    Stop(m_windowManager);
    Stop(m_server);
    if (!m_home.empty()) {
        // The error_code overload reports failures there instead of throwing, and they are
        // ignored.
        std::error_code ignored;
        std::filesystem::remove_all(m_home, ignored);
    }
}

bool DesktopSession::Start(std::string& why)
{
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder with mode 0700.
    char home[] = "/tmp/qelovan-desktop-XXXXXX";
    if (!mkdtemp(home)) {
        why = std::string("no temporary folder: ") + std::strerror(errno);
        return false;
    }
    // Set before any child starts, so the destructor removes the folder even when a later step
    // fails.
    m_home = home;
    // The window manager is started only once the server is up.
    if (!StartServer(why) || !StartWindowManager(why))
        return false;
    s_current = this;
    return true;
}

bool DesktopSession::StartServer(std::string& why)
{
    // The server writes the number of the display it found free to the pipe once it listens.
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        why = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    const std::string log = m_home + "/Xvfb.log";
    // When the log cannot be opened, output is -1 and Spawn sends Xvfb's output to /dev/null.
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
    m_server = Spawn({ "Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", size,
                         "-nolisten", "tcp", "-noreset" },
        {}, ready[1], output);
    // With the parent's write end closed, read returns 0 as soon as Xvfb ends, so the loop stops
    // then instead of at the deadline.
    close(ready[1]);
    if (output >= 0)
        close(output);

    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd wait { ready[0], POLLIN, 0 };
        // Polling in 100 ms steps keeps the deadline checked while Xvfb is silent.
        if (poll(&wait, 1, 100) <= 0)
            continue;
        char buffer[16];
        const ssize_t n = read(ready[0], buffer, sizeof buffer);
        // 0 means every writer has closed the pipe and -1 an error; both end the wait.
        if (n <= 0)
            break;
        number.append(buffer, size_t(n));
    }
    close(ready[0]);
    std::string ended;
    if (number.find('\n') == std::string::npos) {
        // A server still running but silent gets the timeout text; one that ended gets how it
        // ended from Running, which also reaps it.
        if (Running(m_server, ended))
            ended = "did not tell its display within 20 s";
        const std::string said = ReadFile(log);
        why = "Xvfb " + ended + (said.empty() ? std::string() : "; it said: " + said);
        return false;
    }
    // Keeps the digits before the newline: "99\n" gives ":99".
    m_display = std::string(":").append(number, 0, number.find('\n'));
    m_connection = xcb_connect(m_display.c_str(), nullptr);
    // xcb_connect returns a connection object even on failure, so the error is tested here; the
    // object stays in m_connection for the destructor to free.
    if (xcb_connection_has_error(m_connection)) {
        why = "no connection to Xvfb on " + m_display;
        return false;
    }
    return true;
}

bool DesktopSession::StartWindowManager(std::string& why)
{
    // -1, -1: no descriptor is kept open and the output goes to /dev/null.
    m_windowManager = Spawn({ "openbox", "--sm-disable" },
        { "DISPLAY=" + m_display, "HOME=" + m_home, "XDG_CONFIG_HOME=" + m_home + "/config",
            "XDG_CACHE_HOME=" + m_home + "/cache", "XDG_DATA_HOME=" + m_home + "/data" },
        -1, -1);
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    std::string ended;
    while (std::chrono::steady_clock::now() < deadline) {
        // The framing check gets the same deadline, so it can use whatever time remains.
        if (WindowManagerRuns() && WindowManagerFrames(deadline))
            return true;
        // An openbox that has ended is reported at once, with how it ended, instead of after the
        // deadline.
        if (!Running(m_windowManager, ended)) {
            why = "openbox " + ended;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    why = "openbox did not take the screen and frame a window within 20 s";
    return false;
}

// The window manager has announced itself: the root window names its check window, and that
// window names it back (EWMH), so a leftover property of an earlier one does not count.
bool DesktopSession::WindowManagerRuns()
{
    // The length passed excludes the terminating NUL.
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    // only_if_exists 0 creates the atom when it is absent; a failed request gives a null reply.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const auto checkWindow = [this, atom](xcb_window_t window) -> xcb_window_t {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection,
            xcb_get_property(m_connection, 0, window, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t named = 0;
        // The length is in bytes; a missing property or one of another type gives 0 and counts as
        // no window.
        if (reply && xcb_get_property_value_length(reply) == 4)
            std::memcpy(&named, xcb_get_property_value(reply), 4);
        free(reply);
        return named;
    };
    const xcb_window_t check = checkWindow(root);
    // The check window must name itself, else the root's property is not taken as the manager's.
    const bool runs = check != 0 && checkWindow(check) == check;
    free(atom);
    return runs;
}

// The window manager frames the windows shown: it names itself before it has finished starting,
// and a window shown in that moment was never mapped. A window of the session's own is shown,
// again every half second, until the manager has framed it (made it the child of a frame).
bool DesktopSession::WindowManagerFrames(std::chrono::steady_clock::time_point deadline)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    // A 10x10 window on the root at 0,0 with no attributes set.
    const xcb_window_t probe = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    bool framed = false;
    // The zero time point makes the first pass map the probe at once.
    auto asked = std::chrono::steady_clock::time_point();
    while (!framed && std::chrono::steady_clock::now() < deadline) {
        if (std::chrono::steady_clock::now() - asked > std::chrono::milliseconds(500)) {
            // Unmapping before mapping gives the manager a fresh map of the window each time.
            xcb_unmap_window(m_connection, probe);
            xcb_map_window(m_connection, probe);
            xcb_flush(m_connection);
            asked = std::chrono::steady_clock::now();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        xcb_query_tree_reply_t* tree
            = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, probe), nullptr);
        // Framed means reparented: the parent is no longer the root; a failed query counts as not
        // framed.
        framed = tree && tree->parent != screen->root;
        free(tree);
    }
    // The probe is destroyed whether or not it was framed.
    xcb_destroy_window(m_connection, probe);
    xcb_flush(m_connection);
    return framed;
}

QPoint DesktopSession::ScreenPosition(unsigned long window) const
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    // Translating the window's origin into root coordinates gives its top-left corner on the
    // screen.
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(m_connection,
        xcb_translate_coordinates(m_connection, xcb_window_t(window), root, 0, 0), nullptr);
    // INT_MIN on both axes marks a failed query, such as an unknown window.
    if (!reply)
        return QPoint(INT_MIN, INT_MIN);
    const QPoint at(reply->dst_x, reply->dst_y);
    free(reply);
    return at;
}
