// Kiv3D under a window manager: the program runs on an X server of its own with openbox managing its windows,
// and real clicks (the X server's test extension) go through the window manager as a user's would. The
// stacking of the windows is read from the window manager's list (_NET_CLIENT_LIST_STACKING, bottom to top).
// Without Xvfb or openbox the tests are skipped with a message.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_qt.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"

extern char** environ;

namespace kiv3d {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;
using Clock = std::chrono::steady_clock;

// The full path of `program` on PATH, or empty.
std::string OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    while (from <= folders.size()) {
        const std::size_t to = std::min(folders.find(':', from), folders.size());
        const fs::path candidate = fs::path(folders.substr(from, to - from)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        from = to + 1;
    }
    return {};
}

pid_t Spawn(const std::vector<std::string>& arguments, const posix_spawn_file_actions_t* actions = nullptr)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

void Stop(pid_t& pid)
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
        const Clock::time_point until = Clock::now() + std::chrono::seconds(10);
        bool ready = false;
        while (!ready && Clock::now() < until) {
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
        kiv3d::Stop(manager_);
        kiv3d::Stop(server_);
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

PrivateDesktop& Desktop()
{
    static PrivateDesktop desktop;
    return desktop;
}

class Kiv3DWindowManagerTest : public Kiv3DProgramTest {
protected:
    Kiv3DWindowManagerTest() : Kiv3DProgramTest("kiv3d_window_manager") {}

    void SetUp() override
    {
        if (!Desktop().Running()) GTEST_SKIP() << Desktop().Problem();
        Kiv3DProgramTest::SetUp();
        x_ = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(x_));
    }
    void TearDown() override
    {
        if (x_) xcb_disconnect(x_);
        Kiv3DProgramTest::TearDown();
    }

    static xcb_window_t XWindowOf(platform::Window& w) { return static_cast<xcb_window_t>(w.impl().widget->winId()); }

    // Place of `w` in the window manager's stacking list (0 at the bottom), or -1 when it is not listed.
    int StackPlace(platform::Window& w)
    {
        const std::vector<xcb_window_t> stack = PrivateDesktop::RootWindows(x_, "_NET_CLIENT_LIST_STACKING");
        const auto at = std::find(stack.begin(), stack.end(), XWindowOf(w));
        return at == stack.end() ? -1 : static_cast<int>(at - stack.begin());
    }
    // The analysis window stands above the main window in the window manager's stacking.
    bool AnalysisAboveMain() { return StackPlace(W().Analysis().Form()) > StackPlace(W().Form()); }
    bool MainAboveAnalysis()
    {
        const int main = StackPlace(W().Form()), analysis = StackPlace(W().Analysis().Form());
        return main >= 0 && analysis >= 0 && main > analysis;
    }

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

    // A point of the main window that the analysis window does not cover: the lower right of the 3D view.
    platform::Point MainWindowPoint()
    {
        const platform::Rect main = W().Form().screenRect(), analysis = W().Analysis().Form().screenRect();
        const platform::Point p{main.right - 60, main.bottom - 60};
        EXPECT_FALSE(p.x >= analysis.left && p.x < analysis.right && p.y >= analysis.top && p.y < analysis.bottom);
        return p;
    }

    // A click on the main window leaves the analysis window above it. The window manager answers a click in
    // its own time: the stacking is watched for a while, and must never show the main window on top.
    void ExpectClickKeepsAnalysisOnTop(const std::string& when)
    {
        ASSERT_TRUE(sim::waitUntil([&] { return StackPlace(W().Analysis().Form()) >= 0 && StackPlace(W().Form()) >= 0; }))
            << when << ": the window manager does not list both windows";
        ASSERT_TRUE(AnalysisAboveMain()) << when << ": the analysis window lies below the main window";
        ClickOnScreen(MainWindowPoint());
        EXPECT_FALSE(sim::waitUntil([&] { return MainAboveAnalysis(); }, 400))
            << when << ": the click raised the main window over the analysis window";
        EXPECT_FALSE(W().Form().enabled()) << when;
    }

    xcb_connection_t* x_ = nullptr;
};

// The run, and the report it leaves, keep the main window disabled until the analysis window is closed; a click
// on the main window meanwhile must not bury the analysis window under it, or the program looks frozen. The
// analysis window is the main window's own tool window: no task-bar entry, always above its owner.
TEST_F(Kiv3DWindowManagerTest, ClicksOnTheMainWindowDuringAndAfterARunLeaveTheAnalysisWindowOnTop)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(WriteLFrame("STACKED"));
    ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "STACKED.KV3"));

    bool tried = false, trying = false;
    QTimer duringRun;
    duringRun.setInterval(0);
    QObject::connect(&duringRun, &QTimer::timeout, [&] {
        if (tried || trying || !W().Analysis().RunInProgress()) return;
        trying = true;
        ExpectClickKeepsAnalysisOnTop("during the run");
        tried = true;
        trying = false;
    });
    duringRun.start();
    platform::Window& analyse = W().ModeButton(1).window();
    sim::click(analyse, {analyse.width() / 2, analyse.height() / 2});
    duringRun.stop();
    ASSERT_TRUE(tried) << "the run let no event through";
    ASSERT_EQ(S().ResultsMode, 1) << "the run did not succeed";
    ASSERT_TRUE(W().Analysis().Loaded());

    ExpectClickKeepsAnalysisOnTop("after the run");
    // The analysis window still takes its close, and the main window takes input again.
    sim::click(W().Analysis().TitleBar().CloseButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !W().Analysis().Loaded(); }));
    EXPECT_TRUE(W().Form().enabled());
    for (const auto& m : messages) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace kiv3d

// The tests' own X server and window manager, started before any window and stopped after the last test. A
// listing of the tests (as the test registration makes one) starts nothing.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const bool listing = ::testing::GTEST_FLAG(list_tests);
    if (!listing) kiv3d::Desktop().Start();
    const int result = RUN_ALL_TESTS();
    kiv3d::Desktop().Stop();
    return result;
}
