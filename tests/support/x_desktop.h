// Tests through a window manager: an X server of the test process alone (Xvfb, 1280 x 1024) with openbox managing
// it, and the X server's own pointer, keyboard and window properties (its test extension), so that clicks and
// keys go through the window manager as a user's would. Without Xvfb or openbox, `Desktop().Running()` is false
// and `Problem()` says why.
#pragma once

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/testing/standard_box_on_screen.h"
#include "platform/qt/testing/window_manager_hints.h"
#include "platform/qt/window.h"
#include "platform/qt/window_qt.h"
#include "platform/qt/text_box.h"
#include "tests/support/gallery.h"
#include "tests/support/private_desktop.h"

namespace test_support {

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

// Counts the releases of one key of the X server's keyboard that reach the program, whether or not the toolkit hands
// them on to a window (it drops those for a window a modal box blocks): once it has counted a key sent after
// others, the program has been handed those too.
class XKeyReleasesSeen : public QAbstractNativeEventFilter {
public:
    explicit XKeyReleasesSeen(std::uint8_t code) : code_(code) { QApplication::instance()->installNativeEventFilter(this); }
    ~XKeyReleasesSeen() override { QApplication::instance()->removeNativeEventFilter(this); }
    int Count() const { return count_; }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_key_release_event_t*>(message);
        if ((e->response_type & 0x7f) == XCB_KEY_RELEASE && e->detail == code_) ++count_;
        return false;
    }

private:
    std::uint8_t code_;
    int count_ = 0;
};

// A window of another program on the desktop: a plain X window of the test's own connection, which the window
// manager manages as any program's window and gives the keyboard to on a click.
class OtherProgramWindow {
public:
    OtherProgramWindow(xcb_connection_t* x, platform::Rect at) : x_(x)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
        window_ = xcb_generate_id(x);
        const std::uint32_t values[] = {screen->white_pixel};
        xcb_create_window(x, XCB_COPY_FROM_PARENT, window_, screen->root, static_cast<std::int16_t>(at.left),
                          static_cast<std::int16_t>(at.top), static_cast<std::uint16_t>(at.width()),
                          static_cast<std::uint16_t>(at.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL, values);
        const std::string name = "another program";
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            static_cast<std::uint32_t>(name.size()), name.c_str());
        // It takes the keyboard when the window manager gives it (WM_HINTS: input).
        const std::uint32_t hints[9] = {1, 1, 0, 0, 0, 0, 0, 0, 0};
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
        xcb_map_window(x, window_);
        xcb_flush(x);
    }
    ~OtherProgramWindow()
    {
        xcb_destroy_window(x_, window_);
        xcb_flush(x_);
    }
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;
    xcb_window_t Id() const { return window_; }

private:
    xcb_connection_t* x_;
    xcb_window_t window_;
};

// How the keys typed through a refusal come (XDesktopUser::TypeThroughARefusal): all in one burst; the 20 that fill
// the box at once and the rest a user's pace apart; or the 21 at once and the rest at a user's pace once the
// refusal's message box holds the keyboard, as they reach it when typed on while the box shows up.
enum class Pace { Burst, UsersPace, ThroughTheMessage };
inline const char* NameOf(Pace pace)
{
    return pace == Pace::Burst ? "Burst" : pace == Pace::UsersPace ? "UsersPace" : "ThroughTheMessage";
}
// The time between two keys typed at a user's pace.
inline constexpr int UsersPaceMs = 180;

// What a user types on after the key too many, and how the test names it.
struct TypedOn {
    const char* name;
    std::string keys;
};
inline const std::vector<TypedOn>& KeysTypedOn()
{
    static const std::vector<TypedOn> typedOn = {
        {"a blank, 2 and Return", " 2\n"},
        {"Return, 2 and Return", "\n2\n"},
        {"Tab, 2 and Return", "\t2\n"},
        {"Escape, 2 and Return", "\x1b" "2\n"},
    };
    return typedOn;
}

// What a run of keys typed through a refusal left.
struct RefusedRunSeen {
    std::string text;             // the box's text once every key had come
    bool windowOpen = false;      // the box's window was still open then
    bool boxShown = false;        // a message box showed
    std::string message;          // its text as the screen showed it (empty when a key answered it first)
    bool answeredByAKey = false;  // a key answered it, not the test's click
};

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

    // A left click of the X server's pointer at a screen point, as a user's hand makes it.
    void ClickOnScreen(platform::Point at) { ClickOnScreenAt(x_, at.x, at.y); }
    // The same on the middle of the part `part` (in its own pixels) of the window `w` (a button a control draws).
    void ClickOnScreenIn(const platform::Window& w, platform::Rect part)
    {
        const platform::Rect at = w.screenRect();
        ClickOnScreen({at.left + (part.left + part.right) / 2, at.top + (part.top + part.bottom) / 2});
    }
    // A click of the X server's pointer on the centre of a window, made once the X server shows that window
    // there, as a user clicks only what is drawn: on a loaded machine the window manager can still be showing
    // the frame of a window that just closed over it, and would take the click.
    void ClickOn(const platform::Window& w)
    {
        const platform::Point at = ScreenCentre(w);
        const auto top = static_cast<xcb_window_t>(w.impl().widget->window()->winId());
        const auto shown = [&] {
            const std::vector<xcb_window_t> under = WindowsAt(at);
            return std::find(under.begin(), under.end(), top) != under.end();
        };
        if (!platform::testing::waitUntil(shown))
            ADD_FAILURE() << "window " << top << " is not shown at (" << at.x << ", " << at.y << "): the X server shows "
                          << (WindowsAt(at).empty() ? XCB_NONE : WindowsAt(at).front()) << " there";
        ClickOnScreen(at);
    }
    // The same, returning once the window has been handed the click (the window manager may take a click on a
    // window it has not yet given the keyboard and hand it on later, after keys typed since).
    void ClickOnAndWaitForIt(const platform::Window& w)
    {
        class Releases : public QObject {
        public:
            explicit Releases(QWidget* widget) : widget_(widget) { QApplication::instance()->installEventFilter(this); }
            ~Releases() override { QApplication::instance()->removeEventFilter(this); }
            int count = 0;

        protected:
            bool eventFilter(QObject* receiver, QEvent* e) override
            {
                if (e->type() == QEvent::MouseButtonRelease && receiver == widget_) ++count;
                return false;
            }

        private:
            QWidget* widget_;
        } releases(w.impl().widget);
        ClickOn(w);
        EXPECT_TRUE(platform::testing::waitUntil([&] { return releases.count > 0; })) << "the click did not come";
        platform::testing::flush();
    }
    // The X windows the X server shows at a screen point, from the root's child there (a window manager's
    // frame) down to the deepest.
    std::vector<xcb_window_t> WindowsAt(platform::Point at)
    {
        std::vector<xcb_window_t> under;
        const xcb_window_t root = RootOf(x_);
        xcb_window_t parent = root;
        while (under.size() < 32) {
            xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
                x_, xcb_translate_coordinates(x_, root, parent, static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y)),
                nullptr);
            const xcb_window_t child = reply ? reply->child : XCB_NONE;
            std::free(reply);
            if (child == XCB_NONE) break;
            under.push_back(child);
            parent = child;
        }
        return under;
    }

    // A key pressed and released on the X server's keyboard (`keysym` as X names keys): it goes to the window
    // that holds the keyboard focus, as a user's typing does.
    void PressKeyOnScreen(xcb_keysym_t keysym) { PressKeysTogetherOnScreen({keysym}); }
    // Keys held down together and let go in the opposite order, as a user types a chord (Alt+F4: the Alt key
    // first): they go to the window manager when it takes the chord, else to the window holding the keyboard.
    void PressKeysTogetherOnScreen(const std::vector<xcb_keysym_t>& keysyms)
    {
        std::vector<std::uint8_t> codes;
        for (const xcb_keysym_t keysym : keysyms) {
            const std::uint8_t code = KeyCodeOf(keysym);
            ASSERT_NE(code, 0) << "no key gives keysym " << keysym;
            codes.push_back(code);
        }
        for (const std::uint8_t code : codes) xcb_test_fake_input(x_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            xcb_test_fake_input(x_, XCB_KEY_RELEASE, *code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        std::free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));
        platform::testing::flush();
    }
    // The key of the X server's keyboard that gives `keysym` unshifted; 0 when none does.
    std::uint8_t KeyCodeOf(xcb_keysym_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(x_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            x_, xcb_get_keyboard_mapping(x_, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr);
        if (!map) return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        const int perCode = map->keysyms_per_keycode;
        std::uint8_t code = 0;
        for (int k = 0; k < count && code == 0; ++k)
            if (syms[k * perCode] == keysym) code = static_cast<std::uint8_t>(setup->min_keycode + k);
        std::free(map);
        return code;
    }
    // Digits, '.', letters in lower case and Return ('\n') typed on the X server's keyboard.
    void TypeOnScreen(const std::string& text)
    {
        for (const char c : text) {
            const xcb_keysym_t sym = c == '\n' ? 0xff0d : static_cast<xcb_keysym_t>(static_cast<unsigned char>(c));
            ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(sym));
        }
    }
    // Sends `text` to the X server's keyboard as a user types it: letters in either case (Shift held for a
    // capital), digits, blanks, '.', ',', '-', Return ('\n'), Tab ('\t') and Escape ('\x1b'). Each key goes down
    // `gapMs` after the one before it and comes up 40 ms later on the X server's own clock (the server waits for
    // each, so that a load on the machine cannot squeeze them together); 0 sends them in one burst. Returns at once,
    // asking the X server nothing (it answers this connection only once the keys are through), with the count of
    // a right Shift pressed behind the keys: once it is 1, the program has been handed every key.
    // The keys before the `pacedFrom`th go in one burst ahead of the rest.
    std::unique_ptr<XKeyReleasesSeen> SendOnScreenAtPace(const std::string& text, int gapMs, std::size_t pacedFrom = 0)
    {
        const std::uint8_t shift = KeyCodeOf(0xffe1), marker = KeyCodeOf(0xffe2);
        std::vector<std::pair<std::uint8_t, bool>> keys;  // key code, Shift held
        for (const char c : text) {
            const unsigned char u = static_cast<unsigned char>(c);
            xcb_keysym_t sym = u;
            if (c == '\n') sym = 0xff0d;
            else if (c == '\t') sym = 0xff09;
            else if (c == '\x1b') sym = 0xff1b;
            else if (std::isupper(u)) sym = static_cast<xcb_keysym_t>(std::tolower(u));
            const std::uint8_t code = KeyCodeOf(sym);
            EXPECT_NE(code, 0) << "no key types '" << c << "'";
            keys.emplace_back(code, std::isupper(u) != 0);
        }
        auto seen = std::make_unique<XKeyReleasesSeen>(marker);
        const auto send = [&](std::uint8_t type, std::uint8_t code, int after) {
            xcb_test_fake_input(x_, type, code, static_cast<std::uint32_t>(after), XCB_NONE, 0, 0, 0);
        };
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const auto [code, shifted] = keys[k];
            const int gap = k < pacedFrom ? 0 : gapMs, hold = gap > 0 ? 40 : 0;
            if (shifted) send(XCB_KEY_PRESS, shift, std::max(gap - hold, 0));
            send(XCB_KEY_PRESS, code, shifted ? hold : gap);
            send(XCB_KEY_RELEASE, code, hold);
            if (shifted) send(XCB_KEY_RELEASE, shift, 0);
        }
        send(XCB_KEY_PRESS, marker, gapMs);
        send(XCB_KEY_RELEASE, marker, 0);
        xcb_flush(x_);
        return seen;
    }
    // The same, returning once the program has been handed every key (the events meanwhile handled).
    void TypeOnScreenAtPace(const std::string& text, int gapMs)
    {
        const std::unique_ptr<XKeyReleasesSeen> seen = SendOnScreenAtPace(text, gapMs);
        ASSERT_TRUE(platform::testing::waitUntil([&] { return seen->Count() > 0; }, 60000)) << "the keys did not come";
        platform::testing::flush();
    }
    // Types `first` (21 characters, one more than `box` takes; the box holds the keyboard, its text selected or
    // the caret where they go) and then `after` on the X server's keyboard as `pace` says, with the program's real
    // message boxes; once every key has come, notes the box's text and whether `window` is still shown, then
    // answers the refusal's message box with a click on its button, saving its picture as `picture` when given.
    // The steps run from a timer, so that they run inside the message box's own event loop too.
    RefusedRunSeen TypeThroughARefusal(platform::TextBox& box, platform::Form& window, const std::string& first,
                                       const std::string& after, Pace pace, const std::string& picture = {})
    {
        namespace sim = platform::testing;
        RefusedRunSeen seen;
        std::unique_ptr<XKeyReleasesSeen> firstKeys, lastKeys;
        bool keysCame = false, clicked = false, done = false, busy = false;
        BoxClicks clicks;
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(50);
        QTimer steps;
        steps.setInterval(20);
        QObject::connect(&steps, &QTimer::timeout, [&] {
            if (done || busy) return;
            busy = true;
            QWidget* modal = QApplication::activeModalWidget();
            seen.boxShown = seen.boxShown || modal;
            if (!lastKeys) {
                // The rest once the message box holds the keyboard (the X server is asked only once the first
                // keys are through: it answers nothing before).
                if (firstKeys->Count() > 0 && modal && FocusedWindow() == static_cast<xcb_window_t>(modal->winId()))
                    lastKeys = SendOnScreenAtPace(after, UsersPaceMs);
            } else if (lastKeys->Count() > 0) {
                if (!keysCame) {
                    sim::flush();
                    keysCame = true;
                    seen.text = box.text();
                    seen.windowOpen = window.isShown();
                }
                if (modal) {
                    if (const std::optional<FramedBox> framed = ClickTheModalBox(clicks, 0, giveUpAt); framed && !clicked) {
                        seen.message = framed->box.text;
                        if (!picture.empty()) gallery::save(framed->box.picture, picture);
                    }
                    clicked = clicks.clicks > 0 || clicks.closedByTheTest;
                } else if (seen.boxShown) {
                    seen.answeredByAKey = !clicked;
                    done = true;
                }
            }
            busy = false;
        });
        steps.start();
        switch (pace) {
        case Pace::Burst: lastKeys = SendOnScreenAtPace(first + after, 0); break;
        case Pace::UsersPace: lastKeys = SendOnScreenAtPace(first + after, UsersPaceMs, first.size() - 1); break;
        case Pace::ThroughTheMessage: firstKeys = SendOnScreenAtPace(first, 0); break;
        }
        const bool finished = sim::waitUntil([&] { return done; }, 60000);
        steps.stop();
        EXPECT_FALSE(clicks.closedByTheTest) << "no click reached the message box's button";
        EXPECT_TRUE(finished) << "keys came: " << keysCame << ", a message box showed: " << seen.boxShown;
        sim::flush();
        return seen;
    }
    // The top-level window that holds the X server's keyboard focus.
    xcb_window_t FocusedWindow()
    {
        xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr);
        const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
        std::free(reply);
        return focus;
    }
    xcb_atom_t Atom(const std::string& name) { return AtomOf(x_, name); }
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
    std::vector<std::string> AllowedActions(xcb_window_t window) { return AtomNames(window, "_NET_WM_ALLOWED_ACTIONS"); }
    // The names of the atoms a property of a window lists (_NET_WM_STATE, _NET_WM_WINDOW_TYPE and the like).
    std::vector<std::string> AtomNames(xcb_window_t window, const std::string& property)
    {
        const std::string bytes = Property(window, property);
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
    // How long a program's main window just shown is waited for to get the keyboard: its first drawing and the
    // window manager's taking of it come after the program's start and the window manager's own, which a machine
    // loaded to several times its cores, with other tests starting X servers and window managers beside, stretches
    // past the usual wait.
    static constexpr int kFirstFocusMs = 60000;
    // `window` holds the X server's keyboard focus (within `ms`, long enough for a loaded machine).
    bool HoldsTheKeyboard(platform::Window& window, int ms = 15000)
    {
        return platform::testing::waitUntil([&] { return FocusedWindow() == XWindowOf(window); }, ms);
    }

    // `form` holds the X server's keyboard focus, and a key typed on the X server's keyboard, without a click,
    // reaches a control of it. A failure names the window that kept the focus (`main` when it is that one).
    ::testing::AssertionResult TakesTheKeyboard(platform::Window& form, xcb_keysym_t key, platform::Window& main)
    {
        if (!HoldsTheKeyboard(form))
            return ::testing::AssertionFailure() << "the keyboard focus stays on window " << FocusedWindow()
                                                 << (FocusedWindow() == XWindowOf(main) ? " (the main window)" : "");
        KeysInto keys(form.impl().widget);
        PressKeyOnScreen(key);
        if (!platform::testing::waitUntil([&] { return keys.Count() > 0; }))
            return ::testing::AssertionFailure() << "a typed key did not reach the window";
        return ::testing::AssertionSuccess();
    }
    // The window manager has handled every event the X server gave it before this call: asked for the frame
    // extents of a window it does not manage, it answers by setting them, in turn with the events before.
    bool WindowManagerCaughtUp()
    {
        return test_support::WindowManagerCaughtUp(x_, [](const std::function<bool()>& c) { return platform::testing::waitUntil(c); });
    }
    // The window the window manager names active (_NET_ACTIVE_WINDOW), XCB_NONE when none.
    xcb_window_t ActiveWindow()
    {
        const std::vector<xcb_window_t> active = PrivateDesktop::RootWindows(x_, "_NET_ACTIVE_WINDOW");
        return active.empty() ? XCB_NONE : active.front();
    }
    // A click made on the screen (ClickOnScreen) has had its effect on the keyboard focus and `to` holds it:
    // the window manager has handled the click and whatever the program did in answer, and the X server's
    // focus, the program's (Qt's focus window) and the window manager's active window all name `to`.
    ::testing::AssertionResult ClickFocusSettledOn(platform::Window& to)
    {
        namespace sim = platform::testing;
        // The window manager's answer to the click (its focus on the window clicked) is given first; the
        // program then hands the keyboard on and the window manager follows, which it has done by the second
        // catching up.
        for (int round = 0; round < 2; ++round) {
            if (!WindowManagerCaughtUp()) return ::testing::AssertionFailure() << "the window manager does not answer";
            const xcb_window_t window = XWindowOf(to);
            QWidget* widget = to.impl().widget;
            if (!sim::waitUntil([&] {
                    return FocusedWindow() == window && ActiveWindow() == window && widget->windowHandle() &&
                           QGuiApplication::focusWindow() == widget->windowHandle();
                }))
                return ::testing::AssertionFailure()
                       << "the keyboard is with window " << FocusedWindow() << ", the window manager names "
                       << ActiveWindow() << " active, not " << window;
        }
        return ::testing::AssertionSuccess();
    }
    // Asks the window manager to maximise `window`, as a user's tool (or a double click on the caption bar)
    // does.
    void AskToMaximise(xcb_window_t window)
    {
        xcb_client_message_event_t maximise{};
        maximise.response_type = XCB_CLIENT_MESSAGE;
        maximise.format = 32;
        maximise.window = window;
        maximise.type = Atom("_NET_WM_STATE");
        maximise.data.data32[0] = 1;  // add
        maximise.data.data32[1] = Atom("_NET_WM_STATE_MAXIMIZED_HORZ");
        maximise.data.data32[2] = Atom("_NET_WM_STATE_MAXIMIZED_VERT");
        maximise.data.data32[3] = 2;  // from a user's tool
        xcb_send_event(x_, 0, RootOf(x_), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&maximise));
        xcb_flush(x_);
    }

    // A message to the window manager about `window`, as a user's tool (a task bar, a pager) sends it.
    void AskWindowManager(xcb_window_t window, const std::string& type, std::uint32_t d0, std::uint32_t d1 = 0)
    {
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = window;
        m.type = Atom(type);
        m.data.data32[0] = d0;
        m.data.data32[1] = d1;
        xcb_send_event(x_, 0, RootOf(x_), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&m));
        xcb_flush(x_);
    }
    // The window manager's state of a window (WM_STATE): 1 shown, 3 minimised, 0 while it does not manage it.
    std::uint32_t WmState(xcb_window_t window)
    {
        const std::string bytes = Property(window, "WM_STATE");
        std::uint32_t state = 0;
        if (bytes.size() >= 4) std::memcpy(&state, bytes.data(), 4);
        return state;
    }
    // Whether the window manager lists `window` among the windows it manages.
    bool Listed(xcb_window_t window)
    {
        const std::vector<xcb_window_t> listed = PrivateDesktop::RootWindows(x_, "_NET_CLIENT_LIST");
        return std::find(listed.begin(), listed.end(), window) != listed.end();
    }
    // Place of `window` in the window manager's stacking list (0 at the bottom), or -1 when it is not listed.
    int StackPlaceOf(xcb_window_t window)
    {
        const std::vector<xcb_window_t> stack = PrivateDesktop::RootWindows(x_, "_NET_CLIENT_LIST_STACKING");
        const auto at = std::find(stack.begin(), stack.end(), window);
        return at == stack.end() ? -1 : static_cast<int>(at - stack.begin());
    }
    // The program has the form on the screen as the window manager shows it: Qt has seen its window mapped and
    // exposed, and holds it as the active window.
    static bool ShownByTheProgram(platform::Form& form)
    {
        QWidget* w = form.impl().widget;
        return w && w->windowHandle() && w->windowHandle()->isExposed() && w->isActiveWindow();
    }
    // What the window manager and the program say of a window, for a failure's message: its type, states and
    // the actions offered.
    std::string WindowManagerView(xcb_window_t window)
    {
        std::string text;
        for (const char* property : {"_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_ALLOWED_ACTIONS"}) {
            text += std::string(" ") + property + ":";
            for (const std::string& name : AtomNames(window, property)) text += " " + name;
        }
        return text;
    }
    // `which` (the main window or `open`, a window it owns) minimised and restored again through the window
    // manager, as a user does it from the task bar, while `open` is open and holds the keyboard: the window
    // manager hides and shows the two together.
    void MinimiseAndRestore(platform::Form& main, platform::Form& open, platform::Form& which)
    {
        namespace sim = platform::testing;
        QWidget* mainWidget = main.impl().widget;
        const xcb_window_t mainWindow = XWindowOf(main), openWindow = XWindowOf(open), minimised = XWindowOf(which);
        // The window manager has taken the open window: it lists it, shows it and has given it the keyboard; and
        // the program has seen that, as a user sees the window drawn. Before that the program still sends the
        // window manager the activation it asked for as it showed the window, which brings a window minimised
        // meanwhile back at once.
        ASSERT_TRUE(sim::waitUntil([&] {
            return WmState(openWindow) == 1 && FocusedWindow() == openWindow && ShownByTheProgram(open);
        })) << "the window manager did not take the open window";
        sim::flush();
        AskWindowManager(minimised, "WM_CHANGE_STATE", 3);  // iconic
        ASSERT_TRUE(sim::waitUntil([&] { return WmState(minimised) == 3 && WmState(openWindow) == 3; }))
            << "the window was not minimised: states " << WmState(mainWindow) << " " << WmState(openWindow)
            << (open.isShown() ? " shown" : " hidden") << "; main window " << WindowManagerView(mainWindow)
            << "; open window " << WindowManagerView(openWindow);
        AskWindowManager(minimised, "_NET_ACTIVE_WINDOW", 2);  // from a pager or task bar
        ASSERT_TRUE(sim::waitUntil([&] {
            return !mainWidget->isMinimized() && mainWidget->isVisible() && WmState(mainWindow) == 1 &&
                   WmState(openWindow) == 1 && open.isShown() && !open.impl().widget->isMinimized();
        })) << "the main window did not come back with the open window";
        sim::flush();
    }

    // The rectangle a window's frame takes on the screen: the window with the borders and caption bar the window
    // manager puts round it (_NET_FRAME_EXTENTS: left, right, top, bottom).
    platform::Rect FrameOnScreen(xcb_window_t window)
    {
        platform::Rect r;
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(x_, xcb_get_geometry(x_, window), nullptr);
        xcb_translate_coordinates_reply_t* t =
            xcb_translate_coordinates_reply(x_, xcb_translate_coordinates(x_, window, RootOf(x_), 0, 0), nullptr);
        if (g && t) r = platform::Rect::fromSize(t->dst_x, t->dst_y, g->width, g->height);
        std::free(g);
        std::free(t);
        const std::string extents = Property(window, "_NET_FRAME_EXTENTS");
        if (extents.size() >= 16) {
            std::uint32_t e[4];
            std::memcpy(e, extents.data(), 16);
            r = {r.left - static_cast<int>(e[0]), r.top - static_cast<int>(e[2]), r.right + static_cast<int>(e[1]),
                 r.bottom + static_cast<int>(e[3])};
        }
        return r;
    }
    // The screen's area that windows may take (_NET_WORKAREA of the first desktop: the screen less the panels).
    platform::Rect WorkArea()
    {
        const std::string bytes = Property(RootOf(x_), "_NET_WORKAREA");
        if (bytes.size() < 16) {
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x_)).data;
            return platform::Rect::fromSize(0, 0, screen->width_in_pixels, screen->height_in_pixels);
        }
        std::uint32_t a[4];
        std::memcpy(a, bytes.data(), 16);
        return platform::Rect::fromSize(static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]),
                                        static_cast<int>(a[3]));
    }
    // A message box as the window manager shows it: what it shows and its frame on the screen.
    struct FramedBox {
        platform::testing::StandardBoxOnScreen box;
        platform::Rect frame;
    };
    // The program's modal message box once the window manager has framed it and it has placed itself (it may
    // place itself again once framed: what it shows then counts); nullopt while there is none or it is not
    // framed yet.
    std::optional<FramedBox> FramedMessageBox()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !platform::testing::standardBoxOnScreen()) return std::nullopt;
        const auto id = static_cast<xcb_window_t>(modal->winId());
        if (WmState(id) != 1 || Property(id, "_NET_FRAME_EXTENTS").size() < 16) return std::nullopt;
        const platform::Rect area = WorkArea();
        platform::testing::waitUntil([&] {
            const platform::Rect f = FrameOnScreen(id);
            return f.left >= area.left && f.top >= area.top && f.right <= area.right && f.bottom <= area.bottom;
        }, 2000);
        const std::optional<platform::testing::StandardBoxOnScreen> settled = platform::testing::standardBoxOnScreen();
        if (!settled) return std::nullopt;
        return FramedBox{*settled, FrameOnScreen(id)};
    }
    // The clicks that answer one modal box of the program (ClickTheModalBox).
    struct BoxClicks {
        QPointer<QWidget> box;  // the box answered: a box shown after it is left alone
        int clicks = 0;
        platform::Point lastAt{};
        std::chrono::steady_clock::time_point lastClick{};
        bool closedByTheTest = false;  // no click reached its button before the time given was up
    };
    // Clicks the button `press` of the program's modal box once it is framed (FramedMessageBox), from a timer
    // that runs inside the box's own event loop; returns the box as read for a click. The box may be placed
    // again after it was read, and the click then misses it: a box still open two seconds after a click is read
    // again and clicked again. Past `giveUpAt` it is closed as its button would close it, so that a box no click
    // reaches fails the test (`closedByTheTest`) instead of holding it inside its event loop for ever.
    std::optional<FramedBox> ClickTheModalBox(BoxClicks& state, int press, std::chrono::steady_clock::time_point giveUpAt)
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || (state.box && state.box != modal) || state.closedByTheTest) return std::nullopt;
        const auto now = std::chrono::steady_clock::now();
        if (now > giveUpAt) {
            state.closedByTheTest = true;
            platform::testing::pressStandardBoxButton(press);
            return std::nullopt;
        }
        if (state.clicks > 0 && now - state.lastClick < std::chrono::seconds(2)) return std::nullopt;
        const std::optional<FramedBox> framed = FramedMessageBox();
        if (!framed) return std::nullopt;
        if (press < 0 || press >= static_cast<int>(framed->box.buttonCentres.size())) {
            ADD_FAILURE() << "the box \"" << framed->box.title << "\" has no button " << press;
            state.closedByTheTest = true;
            platform::testing::pressStandardBoxButton(0);
            return framed;
        }
        const platform::Point at = framed->box.buttonCentres[static_cast<std::size_t>(press)];
        if (state.clicks > 0)
            std::fprintf(stderr, "The box was clicked at (%d, %d) and is still open, its button now at (%d, %d): clicked again.\n",
                         state.lastAt.x, state.lastAt.y, at.x, at.y);
        state.box = modal;
        ++state.clicks;
        state.lastAt = at;
        state.lastClick = now;
        ClickOnScreen(at);
        return framed;
    }
    // Runs `show`, which makes the program show a message box, reads the box once framed (FramedMessageBox) and
    // answers it with its first button; nullopt when no box was read and answered.
    std::optional<FramedBox> ReadAndAnswerMessageBox(const std::function<void()>& show)
    {
        std::optional<FramedBox> read;
        BoxClicks clicks;
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(12);
        QTimer poll;
        poll.setInterval(30);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (std::optional<FramedBox> framed = ClickTheModalBox(clicks, 0, giveUpAt); framed && !read) read = framed;
        });
        poll.start();
        show();
        const bool answered = platform::testing::waitUntil([&] { return read && !QApplication::activeModalWidget(); });
        poll.stop();
        EXPECT_FALSE(clicks.closedByTheTest) << "no click reached the box's button";
        EXPECT_TRUE(answered) << "no box was answered";
        return answered ? read : std::nullopt;
    }
    // The box stands inside the screen's work area, frame and all, every line of its text whole and each of its
    // buttons in reach.
    void ExpectWholeOnTheScreen(const FramedBox& read)
    {
        EXPECT_TRUE(read.box.textWhole) << "a line of the message is cut";
        const platform::Rect area = WorkArea(), f = read.frame;
        EXPECT_TRUE(f.left >= area.left && f.top >= area.top && f.right <= area.right && f.bottom <= area.bottom)
            << "the box stands at " << f.left << "," << f.top << " .. " << f.right << "," << f.bottom
            << ", frame included, on a work area " << area.left << "," << area.top << " .. " << area.right << ","
            << area.bottom;
        for (const platform::Point& centre : read.box.buttonCentres)
            EXPECT_TRUE(centre.x > area.left && centre.x < area.right && centre.y > area.top && centre.y < area.bottom)
                << "a button stands at " << centre.x << "," << centre.y;
    }
    // Where the program's modal box stood once the window manager had framed it and caught up with it.
    struct ModalBoxPlace {
        std::string title;
        bool over = false;  // above the window asked about in the window manager's stacking
        bool holdsTheKeyboard = false;
        std::optional<int> titleRoom;  // TitleRoom
    };
    // Runs `show`, which makes the program show a modal box (with its real boxes: no responder); once the window
    // manager has framed it and stacked it over `under` (or given up), reads where it stands, after a click of the
    // user on `under` beside it when `clickUnder`; saves its picture as `picture` and answers it with a click on
    // its button `press`. The steps run from a timer, inside the box's own event loop.
    ModalBoxPlace PlaceOfTheModalBox(const std::function<void()>& show, xcb_window_t under, int press,
                                     const std::string& picture, bool clickUnder = false)
    {
        namespace sim = platform::testing;
        std::optional<ModalBoxPlace> place;
        bool busy = false;
        BoxClicks clicks;
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        QTimer poll;
        poll.setInterval(30);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (busy) return;
            if (place) {
                ClickTheModalBox(clicks, press, giveUpAt);
                return;
            }
            const std::optional<FramedBox> framed = FramedMessageBox();
            if (!framed) return;
            busy = true;
            const auto box = static_cast<xcb_window_t>(QApplication::activeModalWidget()->winId());
            const auto settled = [&] { return StackPlaceOf(box) > StackPlaceOf(under) && FocusedWindow() == box; };
            sim::waitUntil(settled, 5000);
            EXPECT_TRUE(WindowManagerCaughtUp());
            if (clickUnder) {
                const platform::Rect u = FrameOnScreen(under), b = FrameOnScreen(box);
                ClickOnScreen(b.left - u.left > u.right - b.right ? platform::Point{u.left + 8, u.bottom - 8}
                                                                  : platform::Point{u.right - 8, u.bottom - 8});
                EXPECT_TRUE(WindowManagerCaughtUp());
                sim::waitUntil(settled, 5000);
            }
            place = ModalBoxPlace{framed->box.title, StackPlaceOf(box) > StackPlaceOf(under), FocusedWindow() == box, TitleRoom(box)};
            gallery::save(framed->box.picture, picture);
            ClickTheModalBox(clicks, press, giveUpAt);
            busy = false;
        });
        poll.start();
        show();
        EXPECT_TRUE(sim::waitUntil([&] { return place && !QApplication::activeModalWidget(); }, 60000)) << "no box was answered";
        poll.stop();
        EXPECT_FALSE(clicks.closedByTheTest) << "no click reached the box's button";
        return place.value_or(ModalBoxPlace{});
    }
    // The width the window manager gives the title of `client` in its caption bar: openbox draws the title in a
    // window of its own, the widest in the caption bar (between the window's icon and its buttons); negative when
    // the bar has no room for it at all; nothing when the window is not framed so.
    std::optional<int> TitleRoom(xcb_window_t client)
    {
        // The frame: the window above the client whose parent is the root.
        const xcb_window_t root = RootOf(x_);
        xcb_window_t frame = client;
        for (int depth = 0; depth < 8; ++depth) {
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, frame), nullptr);
            const xcb_window_t parent = tree ? tree->parent : XCB_NONE;
            std::free(tree);
            if (parent == XCB_NONE) return std::nullopt;
            if (parent == root) break;
            frame = parent;
        }
        if (frame == client) return std::nullopt;
        const auto geometry = [&](xcb_window_t w) {
            std::optional<platform::Rect> r;
            if (xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(x_, xcb_get_geometry(x_, w), nullptr)) {
                r = platform::Rect::fromSize(g->x, g->y, static_cast<std::int16_t>(g->width), g->height);
                std::free(g);
            }
            return r;
        };
        const auto children = [&](xcb_window_t w) {
            std::vector<xcb_window_t> found;
            if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x_, xcb_query_tree(x_, w), nullptr)) {
                const xcb_window_t* c = xcb_query_tree_children(tree);
                found.assign(c, c + xcb_query_tree_children_length(tree));
                std::free(tree);
            }
            return found;
        };
        // The caption bar: the frame's window above the client's place, as wide as the client.
        xcb_window_t inside = client;
        for (const xcb_window_t c : children(frame))
            for (const xcb_window_t d : children(c))
                if (d == client) inside = c;
        const std::optional<platform::Rect> place = geometry(inside);
        if (!place) return std::nullopt;
        std::optional<int> room;
        for (const xcb_window_t bar : children(frame)) {
            const std::optional<platform::Rect> b = geometry(bar);
            if (!b || b->bottom > place->top || b->height() < 8 || b->width() < place->width() - 2) continue;
            for (const xcb_window_t part : children(bar))
                if (const std::optional<platform::Rect> p = geometry(part); p && p->height() >= 8 && (!room || p->width() > *room))
                    room = p->width();
        }
        return room;
    }
    // The width `title` takes in the caption bar's face: openbox's default, a bold sans-serif of 8 points.
    static int TitleWidthInTheCaptionFace(const std::string& title)
    {
        QFont face(QStringLiteral("Sans"));
        face.setPointSizeF(8);
        face.setBold(true);
        return QFontMetrics(face).horizontalAdvance(QString::fromStdString(title));
    }

    // The program's top-level windows that the window manager shows now (each has its frame, as far as it puts
    // one round it, on the screen).
    std::vector<QWidget*> ShownWindows()
    {
        std::vector<QWidget*> shown;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->isMinimized() || top->internalWinId() == 0) continue;
            const xcb_window_t id = static_cast<xcb_window_t>(top->winId());
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, id), nullptr);
            const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE, unmanaged = a && a->override_redirect;
            std::free(a);
            // A window the window manager leaves alone (override-redirect) has no frame; any other has one
            // once the manager has taken it.
            if (viewable && (unmanaged || (WmState(id) == 1 && Property(id, "_NET_FRAME_EXTENTS").size() >= 16)))
                shown.push_back(top);
        }
        return shown;
    }
    // The X server shows the top-level `form` in a window the window manager manages (mapped, WM_STATE normal).
    bool OnTheScreen(platform::Window& form)
    {
        const xcb_window_t id = XWindowOf(form);
        return Viewable(id) && WmState(id) == 1;
    }
    // After another program destroyed the window `destroyed`: `form` (shown again, or opened again) shows in a
    // window of its own, not the one destroyed, and holds the keyboard.
    void ExpectShownInANewWindow(platform::Window& form, xcb_window_t destroyed)
    {
        EXPECT_TRUE(platform::testing::waitUntil([&] { return XWindowOf(form) != destroyed && OnTheScreen(form); }))
            << "it does not show";
        EXPECT_TRUE(HoldsTheKeyboard(form)) << "the keyboard is with " << FocusedWindow();
    }
    // Destroys the native window `window` from the test's own connection, as another program may.
    void DestroyOtherClientsWindow(xcb_window_t window)
    {
        xcb_destroy_window(x_, window);
        xcb_flush(x_);
    }
    // Destroys the top-level `lost` as another program may (an X client may destroy any window on its display,
    // as "xdotool windowclose" does), and checks what the program makes of it: a dialog (`closed` tells when it
    // has gone) closes as its close box closes it and gives the main window `main` back in the native window it
    // had; the main window (`closed` empty) is shown again in a new one. Either way the main window holds the
    // keyboard.
    void DestroyAndExpectDealtWith(platform::Window& lost, platform::Window& main, const std::function<bool()>& closed)
    {
        const xcb_window_t mainWindow = XWindowOf(main), destroyed = XWindowOf(lost);
        DestroyOtherClientsWindow(destroyed);
        if (closed) {
            EXPECT_TRUE(platform::testing::waitUntil([&] { return closed() && main.enabled(); })) << "it stays open";
            EXPECT_EQ(XWindowOf(main), mainWindow);
        } else {
            ExpectShownInANewWindow(main, destroyed);
        }
        EXPECT_TRUE(HoldsTheKeyboard(main)) << "the keyboard is with " << FocusedWindow();
    }
    // Whether the X server shows `window` (it and its parents mapped).
    bool Viewable(xcb_window_t window)
    {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(x_, xcb_get_window_attributes(x_, window), nullptr);
        const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        return viewable;
    }
    // Every window of the program the window manager shows stands, frame and all, inside the work area.
    void ExpectEveryWindowFits(const std::string& when)
    {
        const platform::Rect area = WorkArea();
        const auto fits = [&](QWidget* top) {
            const platform::Rect f = FrameOnScreen(static_cast<xcb_window_t>(top->winId()));
            return f.left >= area.left && f.top >= area.top && f.right <= area.right && f.bottom <= area.bottom;
        };
        // A program may place a window again once the window manager has framed it: what it shows once that is
        // done counts.
        platform::testing::waitUntil([&] {
            const std::vector<QWidget*> shown = ShownWindows();
            return std::all_of(shown.begin(), shown.end(), fits);
        }, 2000);
        for (QWidget* top : ShownWindows()) {
            const platform::Rect f = FrameOnScreen(static_cast<xcb_window_t>(top->winId()));
            EXPECT_TRUE(f.left >= area.left && f.top >= area.top && f.right <= area.right && f.bottom <= area.bottom)
                << when << ": \"" << top->windowTitle().toStdString() << "\" (" << top->objectName().toStdString()
                << ") stands at " << f.left << "," << f.top << " .. " << f.right << "," << f.bottom
                << ", frame included, on a work area " << area.left << "," << area.top << " .. " << area.right << ","
                << area.bottom;
        }
    }
    // Every control the program shows on the top-level `top` stands whole inside it: a window made smaller to
    // fit the screen lays its controls out again rather than cutting them off at its edge.
    static void ExpectControlsInside(QWidget* top, const std::string& when)
    {
        const QRect inside = top->rect();
        for (QWidget* child : top->findChildren<QWidget*>()) {
            // The program's own controls on this window (a window it owns is a window of its own).
            if (child->window() != top || !child->isVisibleTo(top) || !platform::windowOfWidget(child)) continue;
            const QRect r(child->mapTo(top, QPoint(0, 0)), child->size());
            EXPECT_TRUE(inside.contains(r))
                << when << ": on \"" << top->windowTitle().toStdString() << "\" (" << top->width() << " x "
                << top->height() << "), the control \"" << platform::windowOfWidget(child)->name() << "\" stands at "
                << r.left() << "," << r.top() << " .. " << r.right() + 1 << "," << r.bottom() + 1;
        }
    }

    // The user worked in another program's window `other`, then came back to the program: its `main` window
    // holds the keyboard and stands over the other window in the window manager's stacking.
    void ComeBackFromAnotherProgram(xcb_window_t other, platform::Form& main)
    {
        namespace sim = platform::testing;
        const xcb_window_t mainWindow = XWindowOf(main);
        ASSERT_TRUE(sim::waitUntil([&] { return WmState(other) == 1; })) << "the window manager did not take the other window";
        AskWindowManager(other, "_NET_ACTIVE_WINDOW", 2);
        ASSERT_TRUE(sim::waitUntil([&] { return FocusedWindow() == other; })) << "the other program has not the keyboard";
        AskWindowManager(mainWindow, "_NET_ACTIVE_WINDOW", 2);
        ASSERT_TRUE(sim::waitUntil([&] { return FocusedWindow() == mainWindow && StackPlaceOf(mainWindow) > StackPlaceOf(other); }))
            << "the main window has not the keyboard";
    }
    // Who holds the keyboard, for a failure's message.
    std::string KeyboardHolder(xcb_window_t other)
    {
        const xcb_window_t focus = FocusedWindow();
        return focus == other ? std::string("the other program") : "window " + std::to_string(focus);
    }
    // After a window over `main` has closed: the keyboard goes back to `main` and stays there, another
    // program's window `other` has not come up over it, and a key typed without a click reaches it.
    void ExpectTheKeyboardBackWith(platform::Form& main, xcb_window_t other, const std::string& after)
    {
        namespace sim = platform::testing;
        const xcb_window_t mainWindow = XWindowOf(main);
        EXPECT_TRUE(sim::waitUntil([&] { return FocusedWindow() == mainWindow; })) << "the keyboard is with " << KeyboardHolder(other);
        // And it stays there: nothing hands it on afterwards.
        EXPECT_FALSE(sim::waitUntil([&] { return FocusedWindow() != mainWindow; }, 800))
            << "the keyboard went on to " << KeyboardHolder(other);
        EXPECT_GT(StackPlaceOf(mainWindow), StackPlaceOf(other)) << "the other program's window came up over the main window";
        EXPECT_TRUE(TakesTheKeyboard(main, 0xffe1, main)) << "the main window after the " << after;  // Shift
    }
    // A window opened over `main` by `open` (found as the top-level form that shows), minimised and restored
    // through the window manager (itself, which takes the main window with it, or else the main window, which
    // takes it along) and closed with Escape or else the window manager's close box: it held the keyboard after
    // the restore, and once it has gone the keyboard goes back to the main window, never to another program's
    // window on the desktop, which does not come up over the main window. The steps run from a timer, so that a
    // window that waits in an event loop of its own (`open` returns once it has closed) runs them inside that
    // loop.
    void ExpectTheKeyboardBackAfterAMinimise(platform::Form& main, const std::function<void()>& open, const std::string& name,
                                             bool minimiseTheWindow, bool escape)
    {
        namespace sim = platform::testing;
        OtherProgramWindow other(x_, platform::Rect::fromSize(700, 500, 320, 240));
        ASSERT_NO_FATAL_FAILURE(ComeBackFromAnotherProgram(other.Id(), main));
        std::vector<QWidget*> before;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) before.push_back(top);
        bool done = false, busy = false, heldAfterRestore = false, goneFromTheList = false;
        xcb_window_t opened = XCB_NONE;
        QTimer steps;
        steps.setInterval(20);
        QObject::connect(&steps, &QTimer::timeout, [&] {
            if (done || busy) return;
            platform::Form* form = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && std::find(before.begin(), before.end(), top) == before.end())
                    if (platform::Window* w = platform::windowOfWidget(top); w && w->impl().form) form = w->impl().form;
            if (!form || !form->isShown()) return;
            busy = true;
            opened = XWindowOf(*form);
            MinimiseAndRestore(main, *form, minimiseTheWindow ? *form : main);
            heldAfterRestore = HoldsTheKeyboard(*form);
            if (escape) PressKeyOnScreen(0xff1b);
            else AskWindowManager(opened, "_NET_CLOSE_WINDOW", 0, 2);
            goneFromTheList = sim::waitUntil([&] { return !Listed(opened); });
            done = true;
        });
        steps.start();
        open();
        const bool ran = sim::waitUntil([&] { return done; }, 30000);
        steps.stop();
        ASSERT_TRUE(ran) << "the " << name << " did not open";
        EXPECT_TRUE(heldAfterRestore) << "the " << name << " does not hold the keyboard after the restore";
        EXPECT_TRUE(goneFromTheList) << "the window manager still lists the " << name << " after its close";
        ASSERT_TRUE(sim::waitUntil([&] { return !Listed(opened) && main.enabled(); })) << "the " << name << " did not close";
        ExpectTheKeyboardBackWith(main, other.Id(), name);
    }

    // The size of `window` on the X server.
    platform::Size XSizeOf(xcb_window_t window)
    {
        platform::Size size;
        if (xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(x_, xcb_get_geometry(x_, window), nullptr)) {
            size = {g->width, g->height};
            std::free(g);
        }
        return size;
    }
    // `form`, shown, is of fixed size to the window manager: its size hints (WM_NORMAL_HINTS) hold the size it
    // has; where it names its functions (a framed form, _MOTIF_WM_HINTS), they are moving and closing but
    // neither resizing nor maximising, nor minimising unless `minimisable`; the window manager offers moving and
    // closing but neither resizing nor maximising it (_NET_WM_ALLOWED_ACTIONS; openbox offers minimising every
    // window whatever it asks); and a maximise asked of it, once the window manager has handled it, leaves it
    // unmaximised at its size.
    ::testing::AssertionResult FixedSizeToTheWindowManager(platform::Form& form, bool minimisable)
    {
        namespace sim = platform::testing;
        constexpr std::uint32_t resize = 2, move = 4, minimise = 8, maximise = 16;
        const xcb_window_t window = XWindowOf(form);
        const auto offered = [&](const char* action) {
            const std::vector<std::string> actions = AllowedActions(window);
            return std::find(actions.begin(), actions.end(), action) != actions.end();
        };
        const auto fixed = [&] {
            return WmState(window) == 1 && offered("_NET_WM_ACTION_MOVE") && offered("_NET_WM_ACTION_CLOSE") &&
                   !offered("_NET_WM_ACTION_RESIZE") && !offered("_NET_WM_ACTION_MAXIMIZE_HORZ") &&
                   !offered("_NET_WM_ACTION_MAXIMIZE_VERT");
        };
        if (!sim::waitUntil(fixed))
            return ::testing::AssertionFailure() << "the window manager offers" << WindowManagerView(window);
        // The X server has the window at the size the program gave it last (the window manager may still be
        // placing it).
        sim::waitUntil([&] { return sim::windowManagerHints(form).HoldsSize(XSizeOf(window)); });
        const platform::Size size = XSizeOf(window);
        const sim::WindowManagerHints hints = sim::windowManagerHints(form);
        if (!hints.HoldsSize(size))
            return ::testing::AssertionFailure() << "its size hints do not hold its size " << size.width << " x " << size.height
                                                 << ": smallest " << (hints.hasMinimum ? "" : "(none) ") << hints.minimum.width
                                                 << " x " << hints.minimum.height << ", largest "
                                                 << (hints.hasMaximum ? "" : "(none) ") << hints.maximum.width << " x "
                                                 << hints.maximum.height;
        if (hints.hasFunctions &&
            (!hints.AsksFor(move) || hints.AsksFor(resize) || hints.AsksFor(maximise) || hints.AsksFor(minimise) != minimisable))
            return ::testing::AssertionFailure() << "it asks the window manager for the functions " << hints.functions
                                                 << (hints.hasFunctions ? "" : " (all: none named)");
        AskToMaximise(window);
        if (!WindowManagerCaughtUp()) return ::testing::AssertionFailure() << "the window manager does not answer";
        const std::vector<std::string> state = AtomNames(window, "_NET_WM_STATE");
        for (const char* maximised : {"_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"})
            if (std::find(state.begin(), state.end(), maximised) != state.end())
                return ::testing::AssertionFailure() << "a maximise asked of it maximised it";
        const platform::Size after = XSizeOf(window);
        if (!(after == size))
            return ::testing::AssertionFailure() << "a maximise asked of it made it " << after.width << " x " << after.height
                                                 << " from " << size.width << " x " << size.height;
        return ::testing::AssertionSuccess();
    }

    // Opens windows with `open` and, once `count` windows more than before are shown by the window manager (and
    // `ready` holds, when given), runs `check` and closes the new windows again, the last opened first. The
    // steps run from a timer, so that a window that waits in an event loop of its own runs them inside that
    // loop. False when the windows did not open.
    bool WhileNewWindowsOpen(const std::function<void()>& open, std::size_t count, const std::function<void()>& check,
                             const std::function<bool()>& ready = {})
    {
        namespace sim = platform::testing;
        std::vector<QPointer<QWidget>> before;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) before.emplace_back(top);
        std::vector<QPointer<QWidget>> opened;  // in the order they showed
        bool done = false;
        QTimer steps;
        steps.setInterval(20);
        QObject::connect(&steps, &QTimer::timeout, [&] {
            if (done) return;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && std::find(before.begin(), before.end(), top) == before.end() &&
                    std::find(opened.begin(), opened.end(), top) == opened.end())
                    opened.emplace_back(top);
            if (opened.size() < count || (ready && !ready())) return;
            const std::vector<QWidget*> shown = ShownWindows();
            for (const QPointer<QWidget>& w : opened)
                if (!w || std::find(shown.begin(), shown.end(), w.data()) == shown.end()) return;
            done = true;
            check();
            for (auto w = opened.rbegin(); w != opened.rend(); ++w) {
                if (!*w || !(*w)->isVisible()) continue;
                platform::Window* window = platform::windowOfWidget(*w);
                if (platform::Form* form = window ? window->impl().form : nullptr) form->unload();
                else (*w)->close();
            }
        });
        steps.start();
        open();
        const bool opens = sim::waitUntil([&] { return done; }, 20000);
        steps.stop();
        if (!opens)
            for (const QPointer<QWidget>& w : opened)
                if (w) ADD_FAILURE() << "opened: \"" << w->windowTitle().toStdString() << "\", "
                                     << (w->isVisible() ? "visible" : "hidden") << ", window manager's state "
                                     << WmState(static_cast<xcb_window_t>(w->winId())) << ", viewable "
                                     << Viewable(static_cast<xcb_window_t>(w->winId())) << ", flags " << std::hex
                                     << w->windowFlags() << std::dec << ", frame extents "
                                     << Property(static_cast<xcb_window_t>(w->winId()), "_NET_FRAME_EXTENTS").size() / 4;
        sim::flush();
        return opens;
    }

    xcb_connection_t* x_ = nullptr;
};

// The body of a window-manager test program's main: the tests' own X server (a screen of width x height) and
// window manager, started before any window and stopped after the last test. A listing of the tests (as the
// test registration makes one) starts nothing.
inline int RunTestsOnDesktop(int argc, char** argv, int width = 1280, int height = 1024)
{
    ::testing::InitGoogleTest(&argc, argv);
    const bool listing = ::testing::GTEST_FLAG(list_tests);
    if (!listing) Desktop().Start(width, height);
    const int result = RUN_ALL_TESTS();
    Desktop().Stop();
    return result;
}

// The name of a keyboard-back case in the test list: the window's name in letters and digits, how it is closed
// and which window is minimised (a case holds `window`, `escape` and `minimiseTheWindow`).
// The letters and digits of `text`, as a test's name may hold them ("exit confirmation" as "exitconfirmation").
inline std::string LettersAndDigitsOf(const std::string& text)
{
    std::string name;
    for (const char ch : text)
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
}

template <class Case>
std::string KeyboardBackCaseName(const ::testing::TestParamInfo<Case>& info)
{
    const std::string name = LettersAndDigitsOf(info.param.window);
    return name + (info.param.escape ? "_Escape" : "_CloseBox") +
           (info.param.minimiseTheWindow ? "_ItselfMinimised" : "_MainMinimised");
}

}  // namespace test_support
