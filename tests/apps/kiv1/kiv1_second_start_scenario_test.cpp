// A second start of Kiv1 while one copy runs: the built program is started twice on an X server of the test's
// own with openbox managing it, and on a second such X server as another display of a shared machine. The second start brings the running copy's window forward (shown again when it
// was minimised) and ends with code 0; it ended silently and left the window minimised. A copy that was killed
// leaves its lock and socket behind: the next start runs all the same, and a start after it reaches it. Without
// Xvfb or openbox the tests are skipped with a message.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/apps/kiv1/kiv1_copy_folders.h"
#include "tests/support/private_desktop.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
using test_support::Desktop;

bool WaitFor(const std::function<bool()>& condition, int ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

// The second display of a shared machine: another X server with its own window manager, where the same user
// starts the program too.
test_support::PrivateDesktop& OtherDisplay()
{
    static test_support::PrivateDesktop other;
    return other;
}

class Kiv1SecondStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Desktop().Running()) GTEST_SKIP() << Desktop().Problem();
        ASSERT_NO_FATAL_FAILURE(UseCopyFoldersOfThisTest("kiv1_second_start", runtime_));
        x_ = xcb_connect(Desktop().Display().c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(x_));
    }
    void TearDown() override
    {
        for (pid_t& pid : started_) test_support::StopProcess(pid);
        if (x_) xcb_disconnect(x_);
        if (otherX_) xcb_disconnect(otherX_);
        std::error_code ignored;
        if (!runtime_.empty()) fs::remove_all(runtime_, ignored);
    }

    // Starts the program on the test's display, or on the display named; what it writes on its error stream
    // goes to the file `said` when one is named.
    pid_t Start(const std::string& display = {}, const fs::path& said = {})
    {
        const std::string own = Desktop().Display();
        if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!said.empty()) posix_spawn_file_actions_addopen(&actions, 2, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const pid_t pid = test_support::Spawn({KIV1_EXECUTABLE}, &actions);
        posix_spawn_file_actions_destroy(&actions);
        ::setenv("DISPLAY", own.c_str(), 1);
        started_.push_back(pid);
        return pid;
    }
    // The exit code of `pid` once it has ended (within `ms`), -1 when it runs on.
    int EndCode(pid_t pid, int ms)
    {
        int status = 0, code = -1;
        WaitFor([&] {
            if (::waitpid(pid, &status, WNOHANG) != pid) return false;
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            return true;
        }, ms);
        if (code >= 0)
            for (pid_t& p : started_)
                if (p == pid) p = -1;
        return code;
    }
    std::string Property(xcb_connection_t* x, xcb_window_t window, const std::string& name)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            x, xcb_get_property(x, 0, window, test_support::AtomOf(x, name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
        std::string bytes;
        if (reply) {
            bytes.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
            std::free(reply);
        }
        return bytes;
    }
    std::uint32_t Word(const std::string& bytes)
    {
        std::uint32_t w = 0;
        if (bytes.size() >= 4) std::memcpy(&w, bytes.data(), 4);
        return w;
    }
    // The window of `pid` that the window manager of the display `x` lists (its main window), or none.
    xcb_window_t WindowOf(pid_t pid, xcb_connection_t* x = nullptr)
    {
        if (!x) x = x_;
        for (const xcb_window_t w : test_support::PrivateDesktop::RootWindows(x, "_NET_CLIENT_LIST"))
            if (Word(Property(x, w, "_NET_WM_PID")) == static_cast<std::uint32_t>(pid)) return w;
        return XCB_NONE;
    }
    // WM_STATE: 1 shown, 3 minimised.
    std::uint32_t WmState(xcb_window_t w, xcb_connection_t* x = nullptr) { return Word(Property(x ? x : x_, w, "WM_STATE")); }
    void Minimise(xcb_window_t window, xcb_connection_t* x)
    {
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = window;
        m.type = test_support::AtomOf(x, "WM_CHANGE_STATE");
        m.data.data32[0] = 3;  // iconic
        xcb_send_event(x, 0, test_support::RootOf(x), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&m));
        xcb_flush(x);
    }
    // Minimises `window` until it stays minimised: the copy may still ask the window manager to activate the
    // window it has just shown (at its start, or when a second start brought it forward), which brings it back,
    // so it is minimised again until it is still minimised once the window manager has handled all before.
    bool MinimisedToStay(xcb_window_t window, xcb_connection_t* x = nullptr)
    {
        if (!x) x = x_;
        const auto wait = [](const std::function<bool()>& condition) { return WaitFor(condition, 15000); };
        for (int attempt = 0; attempt < 5; ++attempt) {
            Minimise(window, x);
            // The window manager takes the minimise before the question it then answers.
            if (test_support::WindowManagerCaughtUp(x, wait) && WmState(window, x) == 3) return true;
        }
        return false;
    }
    // A copy started on the display (the test's own unless named) whose main window is listed and minimised;
    // its window.
    xcb_window_t StartMinimisedCopy(pid_t& pid, const std::string& display = {}, xcb_connection_t* x = nullptr)
    {
        if (!x) x = x_;
        pid = Start(display);
        xcb_window_t main = XCB_NONE;
        EXPECT_TRUE(WaitFor([&] { return (main = WindowOf(pid, x)) != XCB_NONE && WmState(main, x) == 1; }, 20000))
            << "the copy showed no window; it " << (EndCode(pid, 0) >= 0 ? "ended" : "runs");
        EXPECT_TRUE(MinimisedToStay(main, x)) << "the window was not minimised";
        return main;
    }
    // A copy started on the test's display whose main window is listed and shown; its window.
    xcb_window_t StartShownCopy(pid_t& pid)
    {
        pid = Start();
        xcb_window_t main = XCB_NONE;
        EXPECT_TRUE(WaitFor([&] { return (main = WindowOf(pid)) != XCB_NONE && WmState(main) == 1; }, 20000))
            << "the copy showed no window; it " << (EndCode(pid, 0) >= 0 ? "ended" : "runs");
        return main;
    }
    // A second start (on the display named, else the test's own) ends with code 0 and the running copy's window
    // there is shown again and holds the keyboard.
    void ExpectSecondStartBringsForward(xcb_window_t main, const std::string& when, const std::string& display = {},
                                        xcb_connection_t* x = nullptr)
    {
        if (!x) x = x_;
        const pid_t second = Start(display);
        EXPECT_EQ(EndCode(second, 20000), 0) << when << ": the second start did not end with code 0";
        EXPECT_TRUE(WaitFor([&] { return WmState(main, x) == 1; }, 15000)) << when << ": the running copy stays minimised";
        EXPECT_TRUE(WaitFor([&] {
            return Word(Property(x, test_support::RootOf(x), "_NET_ACTIVE_WINDOW")) == main;
        }, 15000)) << when << ": the running copy's window is not the active one";
    }

    xcb_connection_t* x_ = nullptr;
    xcb_connection_t* otherX_ = nullptr;
    std::vector<pid_t> started_;
    fs::path runtime_;
};

TEST_F(Kiv1SecondStartTest, ASecondStartBringsTheRunningCopyForward)
{
    pid_t first = -1;
    const xcb_window_t main = StartMinimisedCopy(first);
    ASSERT_NE(main, XCB_NONE);
    ExpectSecondStartBringsForward(main, "once");
    // Again, with the window minimised again: every later start reaches it.
    ASSERT_TRUE(MinimisedToStay(main));
    ExpectSecondStartBringsForward(main, "twice");
    EXPECT_EQ(EndCode(first, 100), -1) << "the running copy ended";
}

TEST_F(Kiv1SecondStartTest, ACopyKilledLeavesNothingThatKeepsTheNextOneOut)
{
    pid_t first = -1;
    ASSERT_NE(StartMinimisedCopy(first), XCB_NONE);
    ::kill(first, SIGKILL);
    ASSERT_EQ(EndCode(first, 5000), 128);
    // Its socket is left behind; the next start runs and takes its place.
    pid_t next = -1;
    const xcb_window_t main = StartMinimisedCopy(next);
    ASSERT_NE(main, XCB_NONE);
    EXPECT_EQ(EndCode(next, 100), -1) << "the start after a killed copy ended at once";
    ExpectSecondStartBringsForward(main, "after a killed copy");
}

// The running copy stopped (as a copy busy with a long run or on a loaded machine does not answer): a second
// start waits its 3 s, says that Kiv1 runs already and is closed. The copy, let go on, takes the call of the
// start that gave up: it passes it over and runs on with its window, and a later start brings it forward. The
// copy wrote its answer to the closed socket and died of SIGPIPE (exit 141), losing its model, 3 times in 3;
// the later start then ran a copy of its own.
TEST_F(Kiv1SecondStartTest, AStoppedCopyOutlivesTheStartThatGaveUpOnIt)
{
    pid_t first = -1;
    const xcb_window_t main = StartShownCopy(first);
    ASSERT_NE(main, XCB_NONE);
    ASSERT_EQ(::kill(first, SIGSTOP), 0);
    const pid_t second = Start();
    // It gives up and says so in a message box of its own.
    const bool said = WaitFor([&] { return WindowOf(second) != XCB_NONE; }, 30000);
    const int secondEnd = EndCode(second, 0);
    ::kill(first, SIGCONT);
    ASSERT_TRUE(said) << "the second start showed no message; it " << (secondEnd >= 0 ? "ended with " + std::to_string(secondEnd) : "runs");
    for (pid_t& p : started_)
        if (p == second) test_support::StopProcess(p);
    // The later start is answered only once the copy has taken the call before it.
    ExpectSecondStartBringsForward(main, "after the start that gave up");
    EXPECT_EQ(EndCode(first, 0), -1) << "the running copy ended";
    EXPECT_EQ(WindowOf(first), main) << "the running copy's window changed";
}

// The message of a start that gave up ("Kiv1 zaten çalışıyor.") destroyed by another program (as "xdotool
// windowclose" does): the start ends as its OK ends it, and the copy it gave up on runs on. The start ran on
// with no window, waiting for an answer to a box no longer there.
TEST_F(Kiv1SecondStartTest, AStartWhoseMessageIsDestroyedEnds)
{
    pid_t first = -1;
    const xcb_window_t main = StartShownCopy(first);
    ASSERT_NE(main, XCB_NONE);
    ASSERT_EQ(::kill(first, SIGSTOP), 0);
    const pid_t second = Start();
    xcb_window_t message = XCB_NONE;
    const bool said = WaitFor([&] { return (message = WindowOf(second)) != XCB_NONE && WmState(message) == 1; }, 30000);
    if (said) {
        xcb_destroy_window(x_, message);
        xcb_flush(x_);
    }
    const int secondEnd = EndCode(second, 20000);
    ::kill(first, SIGCONT);
    ASSERT_TRUE(said) << "the second start showed no message";
    EXPECT_EQ(secondEnd, 0) << (secondEnd < 0 ? "the start runs on with no window" : "the start ended otherwise");
    ExpectSecondStartBringsForward(main, "after the message was destroyed");
    EXPECT_EQ(EndCode(first, 0), -1) << "the running copy ended";
}

// The second start's line on the terminal is in the language the running copy speaks: "KIVlanguage" 0 Turkish,
// any other number English, a text that is no number Turkish as for the copy's own windows. With 2 the copy
// spoke English and the start that called it Turkish.
TEST_F(Kiv1SecondStartTest, TheSecondStartSpeaksTheLanguageOfTheSetting)
{
    struct Case {
        const char* setting;
        const char* line;
    };
    const Case cases[] = {{"0", "Kiv1 zaten çalışıyor: penceresi öne getirildi.\n"},
                          {"1", "Kiv1 is already running: its window is brought to the front.\n"},
                          {"2", "Kiv1 is already running: its window is brought to the front.\n"},
                          {"evet", "Kiv1 zaten çalışıyor: penceresi öne getirildi.\n"}};
    const fs::path config = fs::path(std::getenv("XDG_CONFIG_HOME"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("KIVlanguage=") + c.setting);
        test_support::WriteBytes(config / "KIVORA V14.0.ini", std::string("[Settings]\nKIVlanguage=") + c.setting + "\n");
        pid_t first = -1;
        const xcb_window_t main = StartShownCopy(first);
        ASSERT_NE(main, XCB_NONE);
        const fs::path said = runtime_ / "said.txt";
        const pid_t second = Start({}, said);
        EXPECT_EQ(EndCode(second, 20000), 0);
        EXPECT_EQ(test_support::ReadBytes(said), c.line);
        for (pid_t& p : started_)
            if (p == first) test_support::StopProcess(p);
    }
}

// The second start speaks the language of the copy that answers it, as that copy read its settings when it
// started, whatever the settings say now or where the second start reads them: a copy started in Turkish and
// English chosen in the settings afterwards; a copy started in English and a second start whose settings lie
// elsewhere (another XDG_CONFIG_HOME, or another HOME with none set) and say nothing or Turkish. The second
// start spoke its own settings' language, not the copy's.
TEST_F(Kiv1SecondStartTest, TheSecondStartSpeaksTheLanguageOfTheCopyThatAnswers)
{
    const std::string turkish = "Kiv1 zaten çalışıyor: penceresi öne getirildi.\n";
    const std::string english = "Kiv1 is already running: its window is brought to the front.\n";
    const fs::path config = fs::path(std::getenv("XDG_CONFIG_HOME"));
    const fs::path elsewhere = runtime_ / "elsewhere";
    fs::create_directories(elsewhere / ".config");
    struct Case {
        const char* what;
        const char* copyStartsWith;   // KIVlanguage as the copy starts
        const char* settingAfterwards;  // written after the copy started (none: left as it was)
        const char* variable;           // the environment variable the second start gets another value of
        std::string value;
        std::string line;
    };
    const Case cases[] = {
        {"Turkish copy, English chosen afterwards", "0", "1", nullptr, {}, turkish},
        {"Turkish copy, 2 chosen afterwards", "0", "2", nullptr, {}, turkish},
        {"English copy, Turkish chosen afterwards", "1", "0", nullptr, {}, english},
        {"English copy, a second start with settings elsewhere", "1", nullptr, "XDG_CONFIG_HOME", elsewhere.string(), english},
        {"English copy, a second start with another home", "1", nullptr, "HOME", elsewhere.string(), english},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::WriteBytes(config / "KIVORA V14.0.ini", std::string("[Settings]\nKIVlanguage=") + c.copyStartsWith + "\n");
        // The second start's own settings elsewhere say Turkish.
        for (const fs::path& folder : {elsewhere, elsewhere / ".config"})
            test_support::WriteBytes(folder / "KIVORA V14.0.ini", "[Settings]\nKIVlanguage=0\n");
        pid_t first = -1;
        const xcb_window_t main = StartShownCopy(first);
        ASSERT_NE(main, XCB_NONE);
        if (c.settingAfterwards)
            test_support::WriteBytes(config / "KIVORA V14.0.ini", std::string("[Settings]\nKIVlanguage=") + c.settingAfterwards + "\n");
        std::string before;
        bool had = false;
        if (c.variable) {
            const char* was = std::getenv(c.variable);
            had = was != nullptr;
            before = was ? was : "";
            ::setenv(c.variable, c.value.c_str(), 1);
            if (std::string(c.variable) == "HOME") ::unsetenv("XDG_CONFIG_HOME");
        }
        const fs::path said = runtime_ / "said.txt";
        const pid_t second = Start({}, said);
        if (c.variable) {
            if (had) ::setenv(c.variable, before.c_str(), 1);
            else ::unsetenv(c.variable);
            ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        }
        EXPECT_EQ(EndCode(second, 20000), 0);
        EXPECT_EQ(test_support::ReadBytes(said), c.line);
        for (pid_t& p : started_)
            if (p == first) test_support::StopProcess(p);
    }
}

// Several later starts at once while the running copy is stopped: each gives up and says that Kiv1 runs in a
// box of its own, the boxes side by side, each as wide as its text and title need (some 200 pixels), all alike.
// Some were 640 pixels wide, the size of a window never sized.
TEST_F(Kiv1SecondStartTest, BoxesOfStartsThatGaveUpAreAsWideAsTheirText)
{
    pid_t first = -1;
    const xcb_window_t main = StartShownCopy(first);
    ASSERT_NE(main, XCB_NONE);
    ASSERT_EQ(::kill(first, SIGSTOP), 0);
    constexpr int kStarts = 4;
    std::vector<pid_t> starts;
    for (int k = 0; k < kStarts; ++k) starts.push_back(Start());
    std::vector<xcb_window_t> boxes(kStarts, XCB_NONE);
    const bool shown = WaitFor([&] {
        for (int k = 0; k < kStarts; ++k)
            if (boxes[k] == XCB_NONE || WmState(boxes[k]) != 1) boxes[k] = WindowOf(starts[k]);
        return std::all_of(boxes.begin(), boxes.end(), [&](xcb_window_t b) { return b != XCB_NONE && WmState(b) == 1; });
    }, 60000);
    const auto wait = [](const std::function<bool()>& condition) { return WaitFor(condition, 15000); };
    const bool caughtUp = test_support::WindowManagerCaughtUp(x_, wait);
    // Each box has fitted itself once framed: its size no longer changes.
    std::vector<int> widths(kStarts, 0);
    const auto width = [&](xcb_window_t w) {
        int got = 0;
        if (auto* g = xcb_get_geometry_reply(x_, xcb_get_geometry(x_, w), nullptr)) {
            got = g->width;
            std::free(g);
        }
        return got;
    };
    bool steady = false;
    if (shown) {
        steady = WaitFor([&] {
            bool same = true;
            for (int k = 0; k < kStarts; ++k) {
                const int now = width(boxes[k]);
                same = same && now == widths[k];
                widths[k] = now;
            }
            return same;
        }, 15000);
    }
    ::kill(first, SIGCONT);
    ASSERT_TRUE(shown) << "not every start showed its box";
    EXPECT_TRUE(caughtUp);
    EXPECT_TRUE(steady) << "the boxes kept changing their size";
    for (int k = 0; k < kStarts; ++k) {
        SCOPED_TRACE("box " + std::to_string(k + 1));
        EXPECT_GT(widths[k], 100);
        EXPECT_LT(widths[k], 400) << "the box is as wide as a window never sized";
        EXPECT_EQ(widths[k], widths[0]) << "boxes of one text differ in width";
    }
    for (pid_t& p : started_)
        if (p != first) test_support::StopProcess(p);
}

// Another program destroys the running copy's main window (as "xdotool windowclose" does): the copy shows its
// main window again and runs on, and a later start brings that window forward. The copy ran on with no window
// and its model out of reach, and every later start said "penceresi öne getirildi" and ended, showing nothing.
TEST_F(Kiv1SecondStartTest, AMainWindowDestroyedByAnotherProgramIsShownAgain)
{
    pid_t first = -1;
    const xcb_window_t main = StartShownCopy(first);
    ASSERT_NE(main, XCB_NONE);
    xcb_destroy_window(x_, main);
    xcb_flush(x_);
    xcb_window_t again = XCB_NONE;
    EXPECT_TRUE(WaitFor([&] { return (again = WindowOf(first)) != XCB_NONE && again != main && WmState(again) == 1; }, 20000))
        << "the copy shows no main window; it " << (EndCode(first, 0) >= 0 ? "ended" : "runs");
    ASSERT_NE(again, XCB_NONE);
    ASSERT_TRUE(MinimisedToStay(again));
    ExpectSecondStartBringsForward(again, "after its window was destroyed");
    EXPECT_EQ(EndCode(first, 0), -1) << "the running copy ended";
}

// The same user on a second display of a shared machine starts Kiv1 while a copy runs on the first: the start
// runs a copy of its own there, with its window on that display (it ended after "the running copy's window was
// brought forward", which was on the other display, out of the user's sight). The first display's copy is
// left as it was, and later starts on each display bring that display's own copy forward.
TEST_F(Kiv1SecondStartTest, EachDisplayHasACopyOfItsOwn)
{
    if (!OtherDisplay().Running()) GTEST_SKIP() << OtherDisplay().Problem();
    otherX_ = xcb_connect(OtherDisplay().Display().c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(otherX_));
    pid_t first = -1;
    const xcb_window_t main = StartMinimisedCopy(first);
    ASSERT_NE(main, XCB_NONE);

    pid_t there = -1;
    const xcb_window_t thereMain = StartMinimisedCopy(there, OtherDisplay().Display(), otherX_);
    ASSERT_NE(thereMain, XCB_NONE) << "the start on the other display showed no window there";
    EXPECT_EQ(EndCode(there, 0), -1) << "the copy on the other display ended";
    EXPECT_EQ(WmState(main), 3u) << "the start on the other display brought the first display's copy forward";

    ExpectSecondStartBringsForward(main, "on the first display");
    EXPECT_EQ(WmState(thereMain, otherX_), 3u) << "a start on the first display brought the other display's copy forward";
    ExpectSecondStartBringsForward(thereMain, "on the other display", OtherDisplay().Display(), otherX_);
    EXPECT_EQ(EndCode(first, 0), -1) << "the first display's copy ended";
    EXPECT_EQ(EndCode(there, 0), -1) << "the other display's copy ended";
}

}  // namespace
}  // namespace kiv1

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const bool listing = ::testing::GTEST_FLAG(list_tests);
    if (!listing) {
        test_support::Desktop().Start();
        kiv1::OtherDisplay().Start(1280, 1024, false);
    }
    const int result = RUN_ALL_TESTS();
    kiv1::OtherDisplay().Stop();
    test_support::Desktop().Stop();
    return result;
}
