// A second start of Kiv1 while the running copy has a dialog open and another program's window stands in front
// of it: the running copy is the program object the executable uses, here in the test process, answering calls
// as the executable does, on an X server of the test's own with openbox managing it; the second start is the
// built program. Without Xvfb or openbox the tests are skipped with a message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/qt/running_copy.h"
#include "platform/textfile/single_instance.h"
#include "tests/apps/kiv1/kiv1_copy_folders.h"
#include "tests/apps/kiv1/kiv1_x_desktop_test.h"
#include "platform/qt/testing/screen_pixels.h"
#include "platform/qt/testing/standard_box_on_screen.h"
#include "platform/qt/window_picture.h"
#include "planeframe/print/plane_print_dialog.h"
#include "planeframe/ui/member_results_panel.h"
#include "tests/support/gallery.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

enum class OpenDialog { MainData, ExitConfirmation };
// How the later start reaches the running copy: the built program started (its call comes some time after the
// key that started it), or its call answered at once, as on a machine that starts it in an instant.
enum class Call { SecondStart, AtOnce };

class Kiv1SecondStartDialogTest : public Kiv1XDesktopTest,
                                  public ::testing::WithParamInterface<std::tuple<OpenDialog, Call>> {
protected:
    Kiv1SecondStartDialogTest() : Kiv1XDesktopTest("kiv1_second_start_dialog")
    {
        // A main window smaller than the screen: another program's window can stand beside and in front of it.
        settings = {{"Kiv4MinPix", "1"}, {"Xpixel", "1000"}, {"Ypixel", "700"}};
    }

    void SetUp() override
    {
        if (!test_support::Desktop().Running()) GTEST_SKIP() << test_support::Desktop().Problem();
        ASSERT_NO_FATAL_FAILURE(UseCopyFoldersOfThisTest("kiv1_second_start_dialog_folders", runtime_));
        ASSERT_NO_FATAL_FAILURE(Kiv1XDesktopTest::SetUp());
        // This copy runs as the executable runs it: it holds the lock of its display and answers later starts.
        const std::string copyName = platform::RunningCopyNameOnThisDisplay("Kiv1");
        lock_ = std::make_unique<platform::textfile::SingleInstanceLock>(copyName);
        ASSERT_FALSE(lock_->AnotherCopyRuns());
        calls_ = std::make_unique<platform::RunningCopyCalls>(copyName, [this] { program->ComeForward(); });
    }
    void TearDown() override
    {
        if (program && program->MainData().Loaded()) program->MainData().Form().unload();
        if (program && program->ExitConfirmation().Loaded()) program->ExitConfirmation().Unload();
        calls_.reset();
        lock_.reset();
        Kiv1XDesktopTest::TearDown();
        std::error_code ignored;
        if (!runtime_.empty()) fs::remove_all(runtime_, ignored);
    }

    // The dialog of the case, opened as a user opens it; its form.
    platform::Form& OpenTheDialog()
    {
        sim::wait(600);  // not the second click of a double click (the dialog's close box stood here)
        if (Dialog() == OpenDialog::MainData) {
            ClickOn(w().Command(12));
            EXPECT_TRUE(sim::waitUntil([&] { return program->MainData().Loaded() && program->MainData().Form().isShown(); }));
            return program->MainData().Form();
        }
        controls::OutTopBar& bar = w().TopBar();
        const platform::Rect close = bar.ButtonRect(controls::OutTopBar::kClose);
        const platform::Rect at = bar.window().screenRect();
        ClickOnScreen({at.left + (close.left + close.right) / 2, at.top + (close.top + close.bottom) / 2});
        EXPECT_TRUE(sim::waitUntil([&] { return program->ExitConfirmation().Loaded() && program->ExitConfirmation().Form().isShown(); }));
        return program->ExitConfirmation().Form();
    }
    void CloseTheDialog()
    {
        sim::wait(600);  // not the second click of a double click
        if (Dialog() == OpenDialog::MainData) ClickOn(program->MainData().TitleBar().CloseButton());
        else ClickOn(program->ExitConfirmation().TitleBar().CloseButton());
        ASSERT_TRUE(sim::waitUntil([&] { return !program->MainData().Loaded() && !program->ExitConfirmation().Loaded() && w().Form().enabled(); }))
            << "the dialog did not close";
    }

    OpenDialog Dialog() const { return std::get<0>(GetParam()); }

    // A later start of Kiv1 calls this copy: it ends with 0.
    ::testing::AssertionResult StartAgain()
    {
        if (std::get<1>(GetParam()) == Call::AtOnce) {
            // What the copy runs when a later start's call comes.
            program->ComeForward();
            return ::testing::AssertionSuccess();
        }
        const int code = SecondStart();
        if (code == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the second start ended with " << code;
    }
    // The built program started on the test's display; its exit code once it has ended, -1 when it runs on
    // after `ms` (the running copy answers it meanwhile: events run while it is waited for).
    int SecondStart(int ms = 20000)
    {
        pid_t pid = test_support::Spawn({KIV1_EXECUTABLE});
        if (pid <= 0) return -2;
        int status = 0, code = -1;
        sim::waitUntil([&] {
            if (::waitpid(pid, &status, WNOHANG) != pid) return false;
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            return true;
        }, ms);
        if (code < 0) test_support::StopProcess(pid);
        return code;
    }

    // The X server shows `window` (a top-level window of its own, as the window manager's frame holds it) at
    // the screen point `at`: nothing stands over it there.
    bool ShownAt(xcb_window_t window, platform::Point at)
    {
        const std::vector<xcb_window_t> under = WindowsAt(at);
        return std::find(under.begin(), under.end(), window) != under.end();
    }
    // The screen's pixels round the screen point `at` of the main window are the main window's own picture:
    // the X server shows it painted there, not what stood there before.
    bool MainWindowPaintedAt(platform::Point at)
    {
        const platform::Surface screen = platform::testing::screenPixels(w().Form());
        const platform::Surface own = platform::windowPicture(w().Form());
        const platform::Rect form = w().Form().screenRect();
        if (screen.width() != own.width() || screen.height() != own.height()) return false;
        int same = 0, all = 0;
        for (int y = at.y - form.top - 15; y <= at.y - form.top + 15; ++y)
            for (int x = at.x - form.left - 15; x <= at.x - form.left + 15; ++x) {
                if (x < 0 || y < 0 || x >= own.width() || y >= own.height()) continue;
                ++all;
                same += screen.pixel(x, y) == own.pixel(x, y);
            }
        return all > 0 && same * 10 >= all * 9;
    }
    // A point of the main window that the dialog does not cover, frame included.
    std::optional<platform::Point> PointOfTheMainWindowBesideThe(xcb_window_t dialog)
    {
        return PointBeside(w().Form().screenRect(), {dialog});
    }
    // A point of `within` that none of `windows` covers, frames included.
    std::optional<platform::Point> PointBeside(platform::Rect within, const std::vector<xcb_window_t>& windows)
    {
        std::vector<platform::Rect> covered;
        for (const xcb_window_t window : windows) covered.push_back(FrameOnScreen(window));
        for (int y = within.top + 20; y < within.bottom - 20; y += 20)
            for (int x = within.left + 20; x < within.right - 20; x += 20)
                if (std::none_of(covered.begin(), covered.end(), [&](const platform::Rect& c) {
                        return x >= c.left - 4 && x <= c.right + 4 && y >= c.top - 4 && y <= c.bottom + 4;
                    }))
                    return platform::Point{x, y};
        return std::nullopt;
    }
    // The other program's window given the keyboard, clicked, and Return typed there, as in a terminal where the
    // user starts Kiv1 again.
    void ReturnTypedIn(test_support::OtherProgramWindow& other)
    {
        ASSERT_TRUE(sim::waitUntil([&] { return WmState(other.Id()) == 1; })) << "the window manager did not take the other window";
        AskWindowManager(other.Id(), "_NET_ACTIVE_WINDOW", 2);
        ASSERT_TRUE(sim::waitUntil([&] { return FocusedWindow() == other.Id(); })) << "the other program has not the keyboard";
        ClickOnScreen({640, 900});
        ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(0xff0d));
    }
    // Whether a process shows a window the window manager lists.
    bool ShowsAWindow(pid_t pid)
    {
        for (const xcb_window_t window : test_support::PrivateDesktop::RootWindows(x_, "_NET_CLIENT_LIST")) {
            const std::string bytes = Property(window, "_NET_WM_PID");
            std::uint32_t owner = 0;
            if (bytes.size() >= 4) std::memcpy(&owner, bytes.data(), 4);
            if (owner == static_cast<std::uint32_t>(pid)) return true;
        }
        return false;
    }

    std::unique_ptr<platform::textfile::SingleInstanceLock> lock_;
    std::unique_ptr<platform::RunningCopyCalls> calls_;
    fs::path runtime_;
};

// Ten times: the dialog open, another program's window brought in front of the whole of Kiv1 and clicked,
// then Return typed there starts Kiv1 again (as in a terminal). The running copy's main window comes forward
// over the other program with its dialog over it, and the dialog holds the keyboard, as the window manager
// stacks them and as the X server shows them. The dialog was reported to come forward alone, the main window
// left behind the other program (2 to 5 times in 6); a call that came within half a second of the key left the
// keyboard with the other program (2 times in 10 with the exit confirmation): the window manager refuses a
// program's own request for the keyboard then, as focus stealing, when the window has a dialog open.
TEST_P(Kiv1SecondStartDialogTest, TheMainWindowComesForwardUnderItsDialog)
{
    ASSERT_EQ(w().Form().width(), 1000);
    ASSERT_EQ(w().Form().height(), 700);
    const xcb_window_t main = XWindowOf(w().Form());
    for (int attempt = 1; attempt <= 10; ++attempt) {
        SCOPED_TRACE("start " + std::to_string(attempt));
        platform::Form& form = OpenTheDialog();
        ASSERT_TRUE(HoldsTheKeyboard(form)) << "the dialog did not take the keyboard";
        const xcb_window_t dialog = XWindowOf(form);
        const std::optional<platform::Point> beside = PointOfTheMainWindowBesideThe(dialog);
        ASSERT_TRUE(beside) << "the dialog covers the main window";
        const platform::Rect dialogRect = form.screenRect();
        const platform::Point onTheDialog{(dialogRect.left + dialogRect.right) / 2, (dialogRect.top + dialogRect.bottom) / 2};
        {
            // Another program in front of all of Kiv1, clicked and typed in as a terminal is where the user
            // starts Kiv1 again.
            test_support::OtherProgramWindow other(x_, platform::Rect::fromSize(0, 0, 1280, 980));
            ASSERT_NO_FATAL_FAILURE(ReturnTypedIn(other));
            ASSERT_TRUE(sim::waitUntil([&] {
                return FocusedWindow() == other.Id() && StackPlaceOf(other.Id()) > StackPlaceOf(dialog) &&
                       !ShownAt(main, *beside) && !ShownAt(dialog, onTheDialog);
            })) << "the other program did not come in front of Kiv1";
            ASSERT_TRUE(StartAgain());
            const auto forward = [&] {
                return StackPlaceOf(main) > StackPlaceOf(other.Id()) && StackPlaceOf(dialog) > StackPlaceOf(main) &&
                       FocusedWindow() == dialog && ShownAt(main, *beside) && ShownAt(dialog, onTheDialog) &&
                       MainWindowPaintedAt(*beside);
            };
            // Once it has held a moment: the window manager stacks the windows again as the keyboard comes in, and
            // the program puts them back in order after it.
            sim::waitUntilHeld(forward, 1500);
            // And so it stays once the window manager has handled all that was asked of it.
            ASSERT_TRUE(WindowManagerCaughtUp());
            EXPECT_TRUE(forward()) << "stacking (bottom 0): main window " << StackPlaceOf(main) << ", dialog "
                                   << StackPlaceOf(dialog) << ", other program " << StackPlaceOf(other.Id())
                                   << "; the X server shows the main window " << (ShownAt(main, *beside) ? "" : "not ")
                                   << "and the dialog " << (ShownAt(dialog, onTheDialog) ? "" : "not ")
                                   << "; the main window is " << (MainWindowPaintedAt(*beside) ? "" : "not ") << "painted there"
                                   << "; the keyboard is with " << KeyboardHolder(other.Id());
            if (attempt == 1)
                gallery::save(platform::testing::screenPixels(w().Form()),
                              Dialog() == OpenDialog::MainData ? "kiv1_second_start_main_data" : "kiv1_second_start_exit");
        }
        ASSERT_NO_FATAL_FAILURE(CloseTheDialog());
        EXPECT_FALSE(program->EndCode());
    }
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, Kiv1SecondStartDialogTest,
                         ::testing::Combine(::testing::Values(OpenDialog::MainData, OpenDialog::ExitConfirmation),
                                            ::testing::Values(Call::SecondStart, Call::AtOnce)),
                         [](const ::testing::TestParamInfo<std::tuple<OpenDialog, Call>>& info) {
                             return std::string(std::get<0>(info.param) == OpenDialog::MainData ? "MainData"
                                                                                                : "ExitConfirmation") +
                                    (std::get<1>(info.param) == Call::SecondStart ? "_SecondStart" : "_CallAtOnce");
                         });

// The result pages and then the print dialog open (both leave the main window enabled), another program's
// window brought in front and clicked, then Kiv1 started again, five times: the main window comes forward with
// the result page over it and the print dialog, opened last, on top holding the keyboard. The older result page
// was left on top and the keyboard given to the main window: a dialog got it only when it kept the main window
// disabled.
class Kiv1SecondStartTwoWindowsTest : public Kiv1SecondStartDialogTest {};

TEST_P(Kiv1SecondStartTwoWindowsTest, TheWindowOpenedLastComesOnTopWithTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
    ClickOn(w().ModeButton(1));
    ASSERT_TRUE(sim::waitUntil([&] { return s().ResultsMode == 1 && w().Form().enabled(); })) << "the analysis did not run";
    const xcb_window_t main = XWindowOf(w().Form());
    for (int attempt = 1; attempt <= 5; ++attempt) {
        SCOPED_TRACE("start " + std::to_string(attempt));
        sim::wait(600);  // not the second click of a double click
        ClickOn(w().Command(23));
        MemberResultsPanel* pages = nullptr;
        ASSERT_TRUE(sim::waitUntil([&] { return (pages = program->ResultPages().Window()) && pages->isShown(); }))
            << "no result page";
        ASSERT_TRUE(HoldsTheKeyboard(*pages)) << "the result page did not take the keyboard";
        sim::wait(600);
        ClickOn(w().Command(26));
        PlanePrintDialog* print = nullptr;
        ASSERT_TRUE(sim::waitUntil([&] {
            return (print = program->PrintCommand().Dialog()) && print->IsOpen() && print->Form().isShown();
        })) << "no print dialog";
        ASSERT_TRUE(HoldsTheKeyboard(print->Form())) << "the print dialog did not take the keyboard";
        const xcb_window_t pagesWindow = XWindowOf(*pages), printWindow = XWindowOf(print->Form());
        const std::optional<platform::Point> beside = PointBeside(w().Form().screenRect(), {pagesWindow, printWindow});
        ASSERT_TRUE(beside) << "the dialogs cover the main window";
        const platform::Rect printRect = FrameOnScreen(printWindow);
        const platform::Point onThePrintDialog{(printRect.left + printRect.right) / 2, (printRect.top + printRect.bottom) / 2};
        const std::optional<platform::Point> onThePage = PointBeside(pages->screenRect(), {printWindow});
        {
            test_support::OtherProgramWindow other(x_, platform::Rect::fromSize(0, 0, 1280, 980));
            ASSERT_NO_FATAL_FAILURE(ReturnTypedIn(other));
            // The print dialog stays above other programs' windows (it is kept on top); the rest of Kiv1 is
            // behind the other program.
            ASSERT_TRUE(sim::waitUntil([&] {
                return FocusedWindow() == other.Id() && StackPlaceOf(other.Id()) > StackPlaceOf(pagesWindow) &&
                       !ShownAt(main, *beside);
            })) << "the other program did not come in front of Kiv1";
            ASSERT_TRUE(StartAgain());
            const auto forward = [&] {
                return StackPlaceOf(main) > StackPlaceOf(other.Id()) && StackPlaceOf(pagesWindow) > StackPlaceOf(main) &&
                       StackPlaceOf(printWindow) > StackPlaceOf(pagesWindow) && FocusedWindow() == printWindow &&
                       ShownAt(main, *beside) && ShownAt(printWindow, onThePrintDialog) &&
                       (!onThePage || ShownAt(pagesWindow, *onThePage)) && MainWindowPaintedAt(*beside);
            };
            // Once it has held a moment: the window manager stacks the windows again as the keyboard comes in, and
            // the program puts them back in order after it.
            sim::waitUntilHeld(forward, 1500);
            ASSERT_TRUE(WindowManagerCaughtUp());
            EXPECT_TRUE(forward()) << "stacking (bottom 0): main window " << StackPlaceOf(main) << ", result page "
                                   << StackPlaceOf(pagesWindow) << ", print dialog " << StackPlaceOf(printWindow)
                                   << ", other program " << StackPlaceOf(other.Id()) << "; the keyboard is with "
                                   << KeyboardHolder(other.Id()) << " (print dialog " << printWindow << ", result page "
                                   << pagesWindow << ")";
            if (attempt == 1)
                gallery::save(platform::testing::screenPixels(w().Form()), "kiv1_second_start_result_page_and_print");
        }
        print->Close();
        pages->unload();
        ASSERT_TRUE(sim::waitUntil([&] { return !print->IsOpen() && !pages->isShown(); }));
        EXPECT_FALSE(program->EndCode());
    }
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(ResultPageAndPrintDialog, Kiv1SecondStartTwoWindowsTest,
                         ::testing::Combine(::testing::Values(OpenDialog::MainData),
                                            ::testing::Values(Call::SecondStart, Call::AtOnce)),
                         [](const ::testing::TestParamInfo<std::tuple<OpenDialog, Call>>& info) {
                             return std::string(std::get<1>(info.param) == Call::SecondStart ? "SecondStart" : "CallAtOnce");
                         });

// Three windows over the main window: a result page, the print dialog and, over it, the print's question on
// a printer file already there ("PRINTER DOSYASI BULUNDU"), another program's window in front; Kiv1 started
// again: the question, opened last, comes on top and holds the keyboard, so that a key typed next answers it.
class Kiv1SecondStartThreeWindowsTest : public Kiv1SecondStartDialogTest {};

TEST_P(Kiv1SecondStartThreeWindowsTest, TheQuestionOpenedLastComesOnTopWithTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(PrintThePortalsReportOnce());
    sim::wait(600);
    ClickOn(w().Command(23));
    MemberResultsPanel* pages = nullptr;
    ASSERT_TRUE(sim::waitUntil([&] { return (pages = program->ResultPages().Window()) && pages->isShown(); })) << "no result page";
    sim::wait(600);
    platform::setDialogResponder({});  // the question is a window of its own
    ASSERT_NO_FATAL_FAILURE(PrintToTheTextFile());
    PlanePrintDialog* print = program->PrintCommand().Dialog();
    const xcb_window_t main = XWindowOf(w().Form()), pagesWindow = XWindowOf(*pages), printWindow = XWindowOf(print->Form());
    bool checked = false;
    QTimer poll;
    poll.setInterval(30);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (checked) return;
        const std::optional<sim::StandardBoxOnScreen> shown = sim::standardBoxOnScreen();
        QWidget* box = QApplication::activeModalWidget();
        if (!shown || !box) return;
        checked = true;
        const xcb_window_t question = static_cast<xcb_window_t>(box->winId());
        {
            test_support::OtherProgramWindow other(x_, platform::Rect::fromSize(0, 0, 1280, 980));
            ReturnTypedIn(other);
            EXPECT_TRUE(sim::waitUntil([&] { return FocusedWindow() == other.Id(); })) << "the other program has not the keyboard";
            EXPECT_TRUE(StartAgain());
            const auto forward = [&] {
                return StackPlaceOf(main) > StackPlaceOf(other.Id()) && StackPlaceOf(question) > StackPlaceOf(printWindow) &&
                       StackPlaceOf(question) > StackPlaceOf(pagesWindow) && FocusedWindow() == question;
            };
            // Once it has held a moment: the window manager stacks the windows again as the keyboard comes in, and
            // the program puts them back in order after it.
            sim::waitUntilHeld(forward, 1500);
            EXPECT_TRUE(WindowManagerCaughtUp());
            EXPECT_TRUE(forward()) << "stacking (bottom 0): main window " << StackPlaceOf(main) << ", result page "
                                   << StackPlaceOf(pagesWindow) << ", print dialog " << StackPlaceOf(printWindow)
                                   << ", question " << StackPlaceOf(question) << ", other program "
                                   << StackPlaceOf(other.Id()) << "; the keyboard is with " << KeyboardHolder(other.Id())
                                   << " (question " << question << ", print dialog " << printWindow << ")";
        }
        sim::pressStandardBoxButton(1);  // "No": the report is added to the file
    });
    poll.start();
    EXPECT_TRUE(sim::waitUntil([&] { return checked && !QApplication::activeModalWidget(); }, 60000)) << "the question stays open";
    poll.stop();
    ASSERT_TRUE(checked) << "the question was not shown";
    ASSERT_TRUE(sim::waitUntil([&] { return !print->IsOpen(); }));
    pages->unload();
    EXPECT_FALSE(program->EndCode());
}

INSTANTIATE_TEST_SUITE_P(ResultPagePrintDialogAndQuestion, Kiv1SecondStartThreeWindowsTest,
                         ::testing::Combine(::testing::Values(OpenDialog::MainData),
                                            ::testing::Values(Call::SecondStart, Call::AtOnce)),
                         [](const ::testing::TestParamInfo<std::tuple<OpenDialog, Call>>& info) {
                             return std::string(std::get<1>(info.param) == Call::SecondStart ? "SecondStart" : "CallAtOnce");
                         });

// The running copy busy for longer than a later start waits (a long run, a loaded machine): its one thread
// does not let events run until the later start has given up, said that Kiv1 runs already and been closed.
// The copy then takes that start's call, passes it over and runs on with its model as it was; the next start
// is answered and ends with 0. The copy wrote its answer to the start that had gone and died of SIGPIPE (exit
// 141), losing the model it held.
class Kiv1BusyCopyTest : public Kiv1SecondStartDialogTest {};

TEST_P(Kiv1BusyCopyTest, ACopyBusyLongerThanAStartWaitsKeepsItsModel)
{
    ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
    const auto seen = [&] {
        std::string m = std::to_string(s().JointCount) + " " + std::to_string(s().MemberCount) + " " + s().ModelPath +
                        " " + s().FileName;
        for (int j = 1; j <= s().JointCount; ++j)
            m += " " + std::to_string(s().PlaneJointTable[j].X) + "," + std::to_string(s().PlaneJointTable[j].Y);
        return m + " " + test_support::ReadBytes(programFolder / "KIV1" / "PORTAL.KV1");
    };
    const std::string before = seen();
    ASSERT_EQ(s().JointCount, 3);

    bool busyOver = false, gaveUp = false;
    QTimer::singleShot(0, [&] {
        pid_t later = test_support::Spawn({KIV1_EXECUTABLE});
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (later > 0 && !(gaveUp = ShowsAWindow(later)) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        test_support::StopProcess(later);
        busyOver = true;
    });
    ASSERT_TRUE(sim::waitUntil([&] { return busyOver; }, 90000));
    ASSERT_TRUE(gaveUp) << "the later start did not say that Kiv1 runs already";
    // The start after it is answered only once the copy has taken the call before it.
    EXPECT_EQ(SecondStart(), 0) << "the running copy did not answer the next start";
    EXPECT_FALSE(program->EndCode());
    EXPECT_EQ(seen(), before) << "the model changed";
    EXPECT_TRUE(w().Form().isShown());
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(LongRun, Kiv1BusyCopyTest,
                         ::testing::Combine(::testing::Values(OpenDialog::MainData), ::testing::Values(Call::SecondStart)),
                         [](const ::testing::TestParamInfo<std::tuple<OpenDialog, Call>>&) { return std::string("Busy"); });

// Kiv1 left out of sight before it is started again: its main window minimised, or on another desktop than
// the one the user looks at.
class Kiv1SecondStartAwayTest : public Kiv1SecondStartDialogTest {
protected:
    std::uint32_t CurrentDesktop()
    {
        const std::string bytes = Property(test_support::RootOf(x_), "_NET_CURRENT_DESKTOP");
        std::uint32_t desktop = 0;
        if (bytes.size() >= 4) std::memcpy(&desktop, bytes.data(), 4);
        return desktop;
    }
    void GoToDesktop(std::uint32_t desktop)
    {
        AskWindowManager(test_support::RootOf(x_), "_NET_CURRENT_DESKTOP", desktop);
        ASSERT_TRUE(sim::waitUntil([&] { return CurrentDesktop() == desktop; })) << "desktop " << CurrentDesktop();
    }
};

class Kiv1SecondStartMinimisedTest : public Kiv1SecondStartAwayTest {};
class Kiv1SecondStartOtherDesktopTest : public Kiv1SecondStartAwayTest {};

// Ten times, MAIN DATA or the exit confirmation open: the main window minimised (its dialog hidden with it)
// and then Kiv1 started again. The main window is shown again with the dialog over it, and the dialog holds
// the keyboard.
TEST_P(Kiv1SecondStartMinimisedTest, TheMinimisedMainWindowComesBackUnderItsDialog)
{
    const xcb_window_t main = XWindowOf(w().Form());
    for (int attempt = 1; attempt <= 10; ++attempt) {
        SCOPED_TRACE("start " + std::to_string(attempt));
        platform::Form& form = OpenTheDialog();
        ASSERT_TRUE(HoldsTheKeyboard(form)) << "the dialog did not take the keyboard";
        const xcb_window_t dialog = XWindowOf(form);
        const std::optional<platform::Point> beside = PointOfTheMainWindowBesideThe(dialog);
        ASSERT_TRUE(beside) << "the dialog covers the main window";
        AskWindowManager(main, "WM_CHANGE_STATE", 3);  // iconic, as a minimise button asks
        ASSERT_TRUE(sim::waitUntil([&] { return WmState(main) == 3 && WmState(dialog) != 1; }))
            << "the window manager did not minimise Kiv1: main " << WmState(main) << ", dialog " << WmState(dialog);
        ASSERT_TRUE(StartAgain());
        const auto back = [&] {
            return WmState(main) == 1 && WmState(dialog) == 1 && StackPlaceOf(dialog) > StackPlaceOf(main) &&
                   FocusedWindow() == dialog && ShownAt(main, *beside) && MainWindowPaintedAt(*beside);
        };
        // Once it has held a moment: the window manager stacks the windows again as the keyboard comes in, and
        // the program puts them back in order after it.
        sim::waitUntilHeld(back, 1500);
        ASSERT_TRUE(WindowManagerCaughtUp());
        ASSERT_TRUE(back()) << "main window state " << WmState(main) << ", dialog state " << WmState(dialog)
                            << "; stacking main " << StackPlaceOf(main) << ", dialog " << StackPlaceOf(dialog)
                            << "; the X server shows the main window " << (ShownAt(main, *beside) ? "" : "not")
                            << "; the keyboard is with " << FocusedWindow() << " (dialog " << dialog << ")";
        ASSERT_NO_FATAL_FAILURE(CloseTheDialog());
        EXPECT_FALSE(program->EndCode());
    }
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// Kiv1 left on the first desktop with its dialog open, the user on the second: a later start shows the main
// window with its dialog over it, and the dialog holds the keyboard (the window manager takes the user to
// Kiv1's desktop or brings Kiv1 to the user's).
// The user stayed on the second desktop at the first start in every case, the X server showing nothing of
// Kiv1 there and the keyboard with none of its windows: the running copy's request for the keyboard did not
// take the window manager to the desktop Kiv1 stands on.
TEST_P(Kiv1SecondStartOtherDesktopTest, TheMainWindowOnAnotherDesktopComesForwardUnderItsDialog)
{
    const std::string count = Property(test_support::RootOf(x_), "_NET_NUMBER_OF_DESKTOPS");
    std::uint32_t desktops = 0;
    if (count.size() >= 4) std::memcpy(&desktops, count.data(), 4);
    if (desktops < 2) {
        AskWindowManager(test_support::RootOf(x_), "_NET_NUMBER_OF_DESKTOPS", 2);
        ASSERT_TRUE(sim::waitUntil([&] {
            const std::string now = Property(test_support::RootOf(x_), "_NET_NUMBER_OF_DESKTOPS");
            std::uint32_t n = 0;
            if (now.size() >= 4) std::memcpy(&n, now.data(), 4);
            return n >= 2;
        })) << "the window manager keeps one desktop";
    }
    const xcb_window_t main = XWindowOf(w().Form());
    for (int attempt = 1; attempt <= 10; ++attempt) {
        SCOPED_TRACE("start " + std::to_string(attempt));
        ASSERT_NO_FATAL_FAILURE(GoToDesktop(0));
        platform::Form& form = OpenTheDialog();
        ASSERT_TRUE(HoldsTheKeyboard(form)) << "the dialog did not take the keyboard";
        const xcb_window_t dialog = XWindowOf(form);
        const std::optional<platform::Point> beside = PointOfTheMainWindowBesideThe(dialog);
        ASSERT_TRUE(beside) << "the dialog covers the main window";
        ASSERT_NO_FATAL_FAILURE(GoToDesktop(1));
        ASSERT_TRUE(sim::waitUntil([&] { return !ShownAt(main, *beside); })) << "Kiv1 is shown on the other desktop";
        ASSERT_TRUE(StartAgain());
        const auto forward = [&] {
            return FocusedWindow() == dialog && StackPlaceOf(dialog) > StackPlaceOf(main) && ShownAt(main, *beside) &&
                   MainWindowPaintedAt(*beside);
        };
        // Once it has held a moment: the window manager stacks the windows again as the keyboard comes in, and
        // the program puts them back in order after it.
        sim::waitUntilHeld(forward, 1500);
        ASSERT_TRUE(WindowManagerCaughtUp());
        ASSERT_TRUE(forward()) << "desktop " << CurrentDesktop() << "; the X server shows the main window "
                               << (ShownAt(main, *beside) ? "" : "not") << "; the keyboard is with " << FocusedWindow()
                               << " (dialog " << dialog << ")";
        ASSERT_NO_FATAL_FAILURE(CloseTheDialog());
        EXPECT_FALSE(program->EndCode());
    }
    ASSERT_NO_FATAL_FAILURE(GoToDesktop(0));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

const auto kAwayCases = ::testing::Combine(::testing::Values(OpenDialog::MainData, OpenDialog::ExitConfirmation),
                                           ::testing::Values(Call::SecondStart, Call::AtOnce));
const auto kAwayNames = [](const ::testing::TestParamInfo<std::tuple<OpenDialog, Call>>& info) {
    return std::string(std::get<0>(info.param) == OpenDialog::MainData ? "MainData" : "ExitConfirmation") +
           (std::get<1>(info.param) == Call::SecondStart ? "_SecondStart" : "_CallAtOnce");
};
INSTANTIATE_TEST_SUITE_P(Dialogs, Kiv1SecondStartMinimisedTest, kAwayCases, kAwayNames);
INSTANTIATE_TEST_SUITE_P(Dialogs, Kiv1SecondStartOtherDesktopTest, kAwayCases, kAwayNames);

}  // namespace
}  // namespace kiv1

int main(int argc, char** argv) { return test_support::RunTestsOnDesktop(argc, argv); }
