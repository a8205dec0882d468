// An X server (Xvfb) of the test process alone with openbox managing its windows, for tests that check what a
// user sees and does under a window manager. Without Xvfb or openbox the tests say so and are skipped.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace test_support {

// The full path of `program` on PATH, or empty.
inline std::string OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    while (from <= folders.size()) {
        const std::size_t to = std::min(folders.find(':', from), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(from, to - from)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        from = to + 1;
    }
    return {};
}

// The root window of the X server `c` is connected to.
inline xcb_window_t RootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The atom of `name` on the X server, XCB_ATOM_NONE when it has none (made when `onlyIfExists` is false).
inline xcb_atom_t AtomOf(xcb_connection_t* c, const std::string& name, bool onlyIfExists = false)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, onlyIfExists ? 1 : 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A left click of the X server's pointer at a screen point, as a user's hand makes it: the window manager
// sees it (and raises what it raises on a click).
inline void ClickOnScreenAt(xcb_connection_t* c, int x, int y)
{
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, RootOf(c), static_cast<std::int16_t>(x),
                        static_cast<std::int16_t>(y), 0);
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // A round trip: the X server has taken the input when its reply comes.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// The window manager has handled every event the X server gave it before this call: asked for the frame
// extents of a window it does not manage (_NET_REQUEST_FRAME_EXTENTS), it answers by setting them, in turn with
// the events before. `waitUntil` polls a condition until it holds or its time is up.
inline bool WindowManagerCaughtUp(xcb_connection_t* c, const std::function<bool(const std::function<bool()>&)>& waitUntil)
{
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, RootOf(c), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = probe;
    m.type = AtomOf(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, RootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
    const xcb_atom_t extents = AtomOf(c, "_NET_FRAME_EXTENTS");
    const bool answered = waitUntil([&] {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, probe, extents, XCB_GET_PROPERTY_TYPE_ANY, 0, 4), nullptr);
        const bool set = reply && xcb_get_property_value_length(reply) > 0;
        std::free(reply);
        return set;
    });
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return answered;
}

inline pid_t Spawn(const std::vector<std::string>& arguments, const posix_spawn_file_actions_t* actions = nullptr)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

inline void StopProcess(pid_t& pid)
{
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
}

// An X server (Xvfb, 1280 x 1024 unless told) of the test process alone, with openbox managing it; DISPLAY names
// it for the rest of the process (unless `theProcessDisplay` is false: another display beside it, for programs
// the test starts there). Started before the first window is made, stopped when the tests end.
class PrivateDesktop {
public:
    bool Start(int width = 1280, int height = 1024, bool theProcessDisplay = true)
    {
        const std::string xvfb = OnPath("Xvfb"), openbox = OnPath("openbox");
        if (xvfb.empty() || openbox.empty()) {
            problem_ = "no window manager to test with: Xvfb and openbox are needed (scripts/install-deps.sh)";
            return false;
        }
        int pipe[2];
        if (::pipe(pipe) != 0) return Fail("no pipe for the X server's display number");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        server_ = Spawn({xvfb, "-displayfd", std::to_string(pipe[1]), "-screen", "0",
                         std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
                        &actions);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        std::string number;
        pollfd wait{pipe[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && ::poll(&wait, 1, 10000) > 0) {
            char c[16];
            const ssize_t n = ::read(pipe[0], c, sizeof c);
            if (n <= 0) break;
            number.append(c, static_cast<std::size_t>(n));
        }
        ::close(pipe[0]);
        if (server_ <= 0 || number.empty() || number.find('\n') == std::string::npos)
            return Fail("the X server did not start");
        display_ = ":" + number.substr(0, number.find('\n'));
        const char* before = std::getenv("DISPLAY");
        const std::string processDisplay = before ? before : "";
        ::setenv("DISPLAY", display_.c_str(), 1);
        manager_ = Spawn({openbox, "--sm-disable"});
        if (!theProcessDisplay) {
            if (processDisplay.empty()) ::unsetenv("DISPLAY");
            else ::setenv("DISPLAY", processDisplay.c_str(), 1);
        }
        if (manager_ <= 0) return Fail("openbox did not start");
        // The window manager is ready once it has announced itself on the root window.
        xcb_connection_t* c = xcb_connect(display_.c_str(), nullptr);
        const std::chrono::steady_clock::time_point until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool ready = false;
        while (!ready && std::chrono::steady_clock::now() < until) {
            ready = !RootWindows(c, "_NET_SUPPORTING_WM_CHECK").empty();
            if (!ready) ::usleep(20000);
        }
        xcb_disconnect(c);
        if (!ready) return Fail("openbox did not take the X server");
        problem_.clear();
        return true;
    }
    void Stop()
    {
        StopProcess(manager_);
        StopProcess(server_);
    }
    const std::string& Problem() const { return problem_; }
    // The display's name (":<n>"), for programs the test starts on it.
    const std::string& Display() const { return display_; }
    bool Running() const { return problem_.empty() && manager_ > 0; }

    // The windows of a property of the root window (XCB_ATOM_WINDOW items).
    static std::vector<xcb_window_t> RootWindows(xcb_connection_t* c, const char* property)
    {
        std::vector<xcb_window_t> out;
        if (!c || xcb_connection_has_error(c)) return out;
        const xcb_atom_t atom = AtomOf(c, property, true);
        if (atom == XCB_ATOM_NONE) return out;
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, RootOf(c), atom, XCB_ATOM_WINDOW, 0, 4096), nullptr);
        if (reply) {
            const auto* items = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
            out.assign(items, items + xcb_get_property_value_length(reply) / 4);
            std::free(reply);
        }
        return out;
    }

private:
    bool Fail(const std::string& why)
    {
        problem_ = why;
        Stop();
        return false;
    }
    pid_t server_ = -1, manager_ = -1;
    std::string display_, problem_ = "not started";
};

inline PrivateDesktop& Desktop()
{
    static PrivateDesktop desktop;
    return desktop;
}

// The window the window manager lists for the process `pid` (by its _NET_WM_PID), or none yet.
inline xcb_window_t ClientWindowOf(xcb_connection_t* c, pid_t pid)
{
    for (const xcb_window_t w : PrivateDesktop::RootWindows(c, "_NET_CLIENT_LIST")) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, AtomOf(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1), nullptr);
        std::uint32_t owner = 0;
        if (reply && xcb_get_property_value_length(reply) == 4) std::memcpy(&owner, xcb_get_property_value(reply), 4);
        std::free(reply);
        if (owner == static_cast<std::uint32_t>(pid)) return w;
    }
    return XCB_NONE;
}

// Asks the window manager to close the window, as its close box does.
inline void CloseThroughWindowManager(xcb_connection_t* c, xcb_window_t w)
{
    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = w;
    close.type = AtomOf(c, "_NET_CLOSE_WINDOW");
    close.data.data32[0] = XCB_CURRENT_TIME;
    close.data.data32[1] = 2;  // from a user's action
    xcb_send_event(c, 0, RootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&close));
    xcb_flush(c);
}

}  // namespace test_support
