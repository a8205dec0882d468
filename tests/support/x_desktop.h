// Tests through a window manager: an X server of the test process alone (Xvfb, 1280 x 1024) with openbox managing
// it, and the X server's own pointer, keyboard and window properties (its test extension), so that clicks and
// keys go through the window manager as a user's would. Without Xvfb or openbox, `Desktop().Running()` is false
// and `Problem()` says why.
#pragma once

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window.h"
#include "platform/qt/window_qt.h"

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

// An X server (Xvfb, 1280 x 1024) of the test process alone, with openbox managing it; DISPLAY names it for
// the rest of the process. Started before the first window is made, stopped when the tests end.
class PrivateDesktop {
public:
    bool Start()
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
        server_ = Spawn({xvfb, "-displayfd", std::to_string(pipe[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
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
        ::setenv("DISPLAY", display_.c_str(), 1);
        manager_ = Spawn({openbox, "--sm-disable"});
        if (manager_ <= 0) return Fail("openbox did not start");
        // The window manager is ready once it has announced itself on the root window.
        xcb_connection_t* c = xcb_connect(display_.c_str(), nullptr);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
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
    bool Running() const { return problem_.empty() && manager_ > 0; }

    // The windows of a property of the root window (XCB_ATOM_WINDOW items).
    static std::vector<xcb_window_t> RootWindows(xcb_connection_t* c, const char* property)
    {
        std::vector<xcb_window_t> out;
        if (!c || xcb_connection_has_error(c)) return out;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::string(property).size()), property), nullptr);
        if (!atom) return out;
        if (atom->atom != XCB_ATOM_NONE) {
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 4096), nullptr);
            if (reply) {
                const auto* items = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
                out.assign(items, items + xcb_get_property_value_length(reply) / 4);
                std::free(reply);
            }
        }
        std::free(atom);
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

// The X server's pointer, keyboard and properties for a test fixture: `Connect` in SetUp, `Disconnect` in
// TearDown.
class XDesktopUser {
protected:
    void Connect()
    {
        x_ = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(x_));
    }
    void Disconnect()
    {
        if (x_) xcb_disconnect(x_);
        x_ = nullptr;
    }

    static xcb_window_t XWindowOf(platform::Window& w) { return static_cast<xcb_window_t>(w.impl().widget->winId()); }

    // A left click of the X server's pointer at a screen point, as a user's hand makes it: the window manager
    // sees it (and raises what it raises on a click).
    void ClickOnScreen(platform::Point at)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
        xcb_test_fake_input(x_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<std::int16_t>(at.x),
                            static_cast<std::int16_t>(at.y), 0);
        xcb_test_fake_input(x_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(x_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        // A round trip: the X server has taken the input when its reply comes.
        std::free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));
    }

    // A key pressed and released on the X server's keyboard (`keysym` as X names keys): it goes to the window
    // that holds the keyboard focus, as a user's typing does.
    void PressKeyOnScreen(xcb_keysym_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(x_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            x_, xcb_get_keyboard_mapping(x_, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr);
        ASSERT_NE(map, nullptr);
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        const int perCode = map->keysyms_per_keycode;
        std::uint8_t code = 0;
        for (int k = 0; k < count && code == 0; ++k)
            if (syms[k * perCode] == keysym) code = static_cast<std::uint8_t>(setup->min_keycode + k);
        std::free(map);
        ASSERT_NE(code, 0) << "no key gives keysym " << keysym;
        xcb_test_fake_input(x_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(x_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        std::free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));
        platform::testing::flush();
    }
    // Digits, '.', letters in lower case and Return ('\n') typed on the X server's keyboard.
    void TypeOnScreen(const std::string& text)
    {
        for (const char c : text) {
            const xcb_keysym_t sym = c == '\n' ? 0xff0d : static_cast<xcb_keysym_t>(static_cast<unsigned char>(c));
            ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(sym));
        }
    }
    // The top-level window that holds the X server's keyboard focus.
    xcb_window_t FocusedWindow()
    {
        xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr);
        const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
        std::free(reply);
        return focus;
    }
    xcb_atom_t Atom(const std::string& name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(x_, xcb_intern_atom(x_, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
    // The bytes of a property of a window (of any type), empty when it has none.
    std::string Property(xcb_window_t window, const std::string& name)
    {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(x_, xcb_get_property(x_, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
        std::string bytes;
        if (reply) {
            const int length = xcb_get_property_value_length(reply);
            bytes.assign(static_cast<const char*>(xcb_get_property_value(reply)), static_cast<std::size_t>(length));
            std::free(reply);
        }
        return bytes;
    }
    // The actions the window manager offers on a window (_NET_WM_ALLOWED_ACTIONS, by name).
    std::vector<std::string> AllowedActions(xcb_window_t window)
    {
        const std::string bytes = Property(window, "_NET_WM_ALLOWED_ACTIONS");
        std::vector<std::string> names;
        for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
            xcb_atom_t atom;
            std::memcpy(&atom, bytes.data() + at, 4);
            xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(x_, xcb_get_atom_name(x_, atom), nullptr);
            if (!reply) continue;
            names.emplace_back(xcb_get_atom_name_name(reply), static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)));
            std::free(reply);
        }
        return names;
    }

    // The centre of a window on the screen.
    static platform::Point ScreenCentre(const platform::Window& w)
    {
        const platform::Rect r = w.screenRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // `window` holds the X server's keyboard focus (within `ms`).
    bool HoldsTheKeyboard(platform::Window& window, int ms = 3000)
    {
        return platform::testing::waitUntil([&] { return FocusedWindow() == XWindowOf(window); }, ms);
    }

    xcb_connection_t* x_ = nullptr;
};

// Counts the keys Qt delivers to widgets of one top-level window.
class KeysInto : public QObject {
public:
    explicit KeysInto(QWidget* window) : window_(window) { QApplication::instance()->installEventFilter(this); }
    ~KeysInto() override { QApplication::instance()->removeEventFilter(this); }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(e)->isAutoRepeat())
            if (auto* w = qobject_cast<QWidget*>(receiver); w && w->window() == window_) ++count_;
        return false;
    }

private:
    QWidget* window_;
    int count_ = 0;
};

}  // namespace test_support
