// A second start of Kiv1 on a screen of the size this test program is built for (800 x 600 or 1280 x 1024),
// with the main window as large as the screen as a user has it, several of its windows open and another
// program's window (a plain X client, as a terminal is) in front of it all holding the keyboard: the running copy
// is the program object the executable uses, here in the test process, answering calls as the executable does;
// the second start is the built program, started on the same display. The running copy's windows come back in
// the order they had, the one opened last on top and holding the keyboard, so that a key typed next reaches the
// window the user sees: at 800 x 600 the result page came back over the print dialog that held the keyboard
// (Escape closed the hidden dialog, Return could print), and the exit confirmation, holding the keyboard, came
// back at the bottom. Without Xvfb or openbox the tests are skipped with a message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>
#include <QTimer>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "planeframe/print/plane_print_dialog.h"
#include "planeframe/ui/member_results_panel.h"
#include "platform/qt/running_copy.h"
#include "platform/qt/testing/screen_pixels.h"
#include "platform/qt/testing/standard_box_on_screen.h"
#include "platform/textfile/single_instance.h"
#include "tests/apps/kiv1/kiv1_copy_folders.h"
#include "tests/apps/kiv1/kiv1_x_desktop_test.h"
#include "tests/support/gallery.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

// The windows open over the main window when Kiv1 is started again: a result page and then the print dialog,
// or those and then the exit confirmation.
enum class Open { PageAndPrint, PagePrintAndExit };

class Kiv1SecondStartStackingTest : public Kiv1XDesktopTest, public ::testing::WithParamInterface<Open> {
protected:
    Kiv1SecondStartStackingTest()
        : Kiv1XDesktopTest("kiv1_second_start_stacking", KIV_TEST_SCREEN_WIDTH, KIV_TEST_SCREEN_HEIGHT)
    {
    }

    void SetUp() override
    {
        if (!test_support::Desktop().Running()) GTEST_SKIP() << test_support::Desktop().Problem();
        ASSERT_NO_FATAL_FAILURE(UseCopyFoldersOfThisTest("kiv1_second_start_stacking_folders", runtime_));
        ASSERT_NO_FATAL_FAILURE(Kiv1XDesktopTest::SetUp());
        const std::string copyName = platform::RunningCopyNameOnThisDisplay("Kiv1");
        lock_ = std::make_unique<platform::textfile::SingleInstanceLock>(copyName);
        ASSERT_FALSE(lock_->AnotherCopyRuns());
        calls_ = std::make_unique<platform::RunningCopyCalls>(copyName, [this] { program->ComeForward(); });
    }
    void TearDown() override
    {
        if (program && program->ExitConfirmation().Loaded()) program->ExitConfirmation().Unload();
        if (program && program->PrintCommand().Dialog() && program->PrintCommand().Dialog()->IsOpen())
            program->PrintCommand().Dialog()->Close();
        if (program && program->ResultPages().Window() && program->ResultPages().Window()->isShown())
            program->ResultPages().Window()->unload();
        calls_.reset();
        lock_.reset();
        Kiv1XDesktopTest::TearDown();
        std::error_code ignored;
        if (!runtime_.empty()) fs::remove_all(runtime_, ignored);
    }

    // The built program started on the test's display; its exit code once it has ended, -1 when it runs on
    // after `ms` (the running copy answers it meanwhile: events run while it is waited for).
    int SecondStart(int ms = 30000)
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
    // The result page opened with its command, and the print dialog with its own, each clicked after a pause (not
    // as the second click of a double click) and taken once it is shown; null when it did not open.
    MemberResultsPanel* OpenAResultPage()
    {
        sim::wait(600);
        ClickOn(w().Command(23));
        MemberResultsPanel* pages = nullptr;
        const bool shown = sim::waitUntil([&] { return (pages = program->ResultPages().Window()) && pages->isShown(); });
        return shown ? pages : nullptr;
    }
    PlanePrintDialog* OpenThePrintDialog()
    {
        sim::wait(600);
        ClickOn(w().Command(26));
        PlanePrintDialog* print = nullptr;
        const bool shown = sim::waitUntil([&] { return (print = program->PrintCommand().Dialog()) && print->IsOpen() && print->Form().isShown(); });
        return shown ? print : nullptr;
    }
    bool ShownAt(xcb_window_t window, platform::Point at)
    {
        const std::vector<xcb_window_t> under = WindowsAt(at);
        return !under.empty() && std::find(under.begin(), under.end(), window) != under.end();
    }
    // The windows of `windows` in the order the window manager stacks them, bottom first.
    std::vector<xcb_window_t> StackedOrder(std::vector<xcb_window_t> windows)
    {
        std::stable_sort(windows.begin(), windows.end(), [&](xcb_window_t a, xcb_window_t b) { return StackPlaceOf(a) < StackPlaceOf(b); });
        return windows;
    }
    static std::string Named(const std::vector<xcb_window_t>& order, const std::vector<std::pair<xcb_window_t, std::string>>& names)
    {
        std::string text;
        for (const xcb_window_t w : order)
            for (const auto& [id, name] : names)
                if (id == w) text += (text.empty() ? "" : ", ") + name;
        return text;
    }

    std::unique_ptr<platform::textfile::SingleInstanceLock> lock_;
    std::unique_ptr<platform::RunningCopyCalls> calls_;
    fs::path runtime_;
};

// Five times: the windows of the case opened as a user opens them, another program's window as large as the
// screen brought in front of them all, clicked and typed in; then Kiv1 started again. Kiv1's windows come back
// over the other program in the order they had before it came (bottom first), the window opened last holds the
// keyboard and the X server shows it at its centre; Escape typed then closes that window, and only that one.
TEST_P(Kiv1SecondStartStackingTest, TheWindowOpenedLastComesBackOnTopWithTheKeyboard)
{
    const bool withExit = GetParam() == Open::PagePrintAndExit;
    ASSERT_EQ(w().Form().width(), KIV_TEST_SCREEN_WIDTH);
    ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
    ClickOn(w().ModeButton(1));
    ASSERT_TRUE(sim::waitUntil([&] { return s().ResultsMode == 1 && w().Form().enabled(); })) << "the analysis did not run";
    const xcb_window_t main = XWindowOf(w().Form());
    for (int attempt = 1; attempt <= 5; ++attempt) {
        SCOPED_TRACE("start " + std::to_string(attempt));
        MemberResultsPanel* pages = OpenAResultPage();
        ASSERT_TRUE(pages) << "no result page";
        ASSERT_TRUE(HoldsTheKeyboard(*pages)) << "the result page did not take the keyboard";
        PlanePrintDialog* print = OpenThePrintDialog();
        ASSERT_TRUE(print) << "no print dialog";
        ASSERT_TRUE(HoldsTheKeyboard(print->Form())) << "the print dialog did not take the keyboard";
        const xcb_window_t pagesWindow = XWindowOf(*pages), printWindow = XWindowOf(print->Form());
        std::vector<std::pair<xcb_window_t, std::string>> names = {
            {main, "main window"}, {pagesWindow, "result page"}, {printWindow, "print dialog"}};
        xcb_window_t last = printWindow;
        platform::Form* lastForm = &print->Form();
        if (withExit) {
            sim::wait(600);
            controls::OutTopBar& bar = w().TopBar();
            const platform::Rect close = bar.ButtonRect(controls::OutTopBar::kClose);
            const platform::Rect at = bar.window().screenRect();
            ClickOnScreen({at.left + (close.left + close.right) / 2, at.top + (close.top + close.bottom) / 2});
            ASSERT_TRUE(sim::waitUntil([&] { return program->ExitConfirmation().Loaded() && program->ExitConfirmation().Form().isShown(); }))
                << "no exit confirmation";
            lastForm = &program->ExitConfirmation().Form();
            ASSERT_TRUE(HoldsTheKeyboard(*lastForm)) << "the exit confirmation did not take the keyboard";
            last = XWindowOf(*lastForm);
            names.push_back({last, "exit confirmation"});
        }
        std::vector<xcb_window_t> ours;
        for (const auto& [id, name] : names) ours.push_back(id);
        ASSERT_TRUE(WindowManagerCaughtUp());
        // The order as the windows opened (the print dialog is kept on top of the windows of other programs and
        // of Kiv1's own), and whether the X server shows the window opened last at its centre.
        const std::vector<xcb_window_t> before = StackedOrder(ours);
        const platform::Rect lastRect = FrameOnScreen(last);
        const platform::Point onTheLast{(lastRect.left + lastRect.right) / 2, (lastRect.top + lastRect.bottom) / 2};
        const bool lastShown = ShownAt(last, onTheLast);
        EXPECT_TRUE(lastShown || withExit) << "the print dialog opened last is not shown: " << Named(before, names);
        {
            test_support::OtherProgramWindow other(x_, platform::Rect::fromSize(0, 0, KIV_TEST_SCREEN_WIDTH, KIV_TEST_SCREEN_HEIGHT - 40));
            ASSERT_TRUE(sim::waitUntil([&] { return WmState(other.Id()) == 1; })) << "the window manager did not take the other window";
            AskWindowManager(other.Id(), "_NET_ACTIVE_WINDOW", 2);
            ASSERT_TRUE(sim::waitUntil([&] { return FocusedWindow() == other.Id(); })) << "the other program has not the keyboard";
            // Clicked where the X server shows it, and Return typed there, as in a terminal.
            std::optional<platform::Point> onTheOther;
            ASSERT_TRUE(sim::waitUntil([&] {
                for (int y = 40; y < KIV_TEST_SCREEN_HEIGHT - 60 && !onTheOther; y += 40)
                    for (int x = 40; x < KIV_TEST_SCREEN_WIDTH - 40 && !onTheOther; x += 40)
                        if (ShownAt(other.Id(), {x, y})) onTheOther = platform::Point{x, y};
                return onTheOther.has_value();
            })) << "the other program's window is not shown";
            ClickOnScreen(*onTheOther);
            ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(0xff0d));
            ASSERT_TRUE(sim::waitUntil([&] { return FocusedWindow() == other.Id() && StackPlaceOf(other.Id()) > StackPlaceOf(main); }))
                << "the other program did not come in front of Kiv1: stacked (bottom first) "
                << Named(StackedOrder(ours), names) << ", other program " << StackPlaceOf(other.Id()) << " main window "
                << StackPlaceOf(main) << "; the keyboard is with " << KeyboardHolder(other.Id());
            ASSERT_EQ(SecondStart(), 0) << "the second start did not end with 0";
            const auto forward = [&] {
                return StackedOrder(ours) == before && StackPlaceOf(main) > StackPlaceOf(other.Id()) &&
                       FocusedWindow() == last && ShownAt(last, onTheLast) == lastShown;
            };
            // Once it has held a moment: the window manager stacks the windows again as the keyboard comes in, and
            // the program puts them back in order after it.
            sim::waitUntilHeld(forward, 1500);
            ASSERT_TRUE(WindowManagerCaughtUp());
            EXPECT_TRUE(forward()) << "stacked (bottom first) " << Named(StackedOrder(ours), names) << ", before "
                                   << Named(before, names) << "; main window " << StackPlaceOf(main) << ", other program "
                                   << StackPlaceOf(other.Id()) << "; the keyboard is with " << KeyboardHolder(other.Id())
                                   << " (the window opened last " << last << "); it is " << (ShownAt(last, onTheLast) ? "" : "not ")
                                   << "shown, and was " << (lastShown ? "" : "not ") << "before";
            if (attempt == 1)
                gallery::save(platform::testing::screenPixels(w().Form()),
                              std::string("kiv1_second_start_") + (withExit ? "page_print_exit_" : "page_print_") +
                                  std::to_string(KIV_TEST_SCREEN_WIDTH) + "x" + std::to_string(KIV_TEST_SCREEN_HEIGHT));
            // Escape goes to the window on top and closes it alone.
            ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(0xff1b));
            if (withExit) {
                EXPECT_TRUE(sim::waitUntil([&] { return !program->ExitConfirmation().Loaded(); })) << "Escape did not close the exit confirmation";
                EXPECT_TRUE(print->IsOpen()) << "Escape closed the print dialog under the exit confirmation";
            } else {
                EXPECT_TRUE(sim::waitUntil([&] { return !print->IsOpen(); })) << "Escape did not close the print dialog";
            }
            EXPECT_TRUE(pages->isShown()) << "Escape closed the result page";
            EXPECT_FALSE(program->EndCode());
        }
        if (program->ExitConfirmation().Loaded()) program->ExitConfirmation().Unload();
        if (print->IsOpen()) print->Close();
        pages->unload();
        ASSERT_TRUE(sim::waitUntil([&] { return !print->IsOpen() && !pages->isShown() && w().Form().enabled(); }));
        EXPECT_FALSE(program->EndCode());
    }
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The running copy busy (a long run, a loaded machine) with a result page and the print dialog open, the print
// dialog holding the keyboard: a later start waits for it, gives up and says that Kiv1 runs already. Its box
// comes up where the X server shows it, over the print dialog kept on top, and holds the keyboard, so that the
// user sees what the start says and answers it.
class Kiv1BusyCopyStackingTest : public Kiv1SecondStartStackingTest {};
TEST_F(Kiv1BusyCopyStackingTest, TheLaterStartsBoxComesUpOverThePrintDialog)
{
    ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
    ClickOn(w().ModeButton(1));
    ASSERT_TRUE(sim::waitUntil([&] { return s().ResultsMode == 1 && w().Form().enabled(); })) << "the analysis did not run";
    MemberResultsPanel* pages = OpenAResultPage();
    ASSERT_TRUE(pages) << "no result page";
    PlanePrintDialog* print = OpenThePrintDialog();
    ASSERT_TRUE(print) << "no print dialog";
    ASSERT_TRUE(HoldsTheKeyboard(print->Form())) << "the print dialog did not take the keyboard";
    ASSERT_TRUE(WindowManagerCaughtUp());
    const xcb_window_t printWindow = XWindowOf(print->Form());

    // The copy lets no event run while the later start waits for it and says so: everything is read from the
    // X server and the window manager meanwhile.
    xcb_window_t box = XCB_NONE;
    bool shown = false, focused = false, done = false;
    std::string seen;
    QTimer::singleShot(0, [&] {
        pid_t later = test_support::Spawn({KIV1_EXECUTABLE});
        const auto deadline = [](int s) { return std::chrono::steady_clock::now() + std::chrono::seconds(s); };
        for (auto until = deadline(60); later > 0 && box == XCB_NONE && std::chrono::steady_clock::now() < until;)
            if ((box = test_support::ClientWindowOf(x_, later)) == XCB_NONE)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (box != XCB_NONE) {
            for (auto until = deadline(30); !(shown && focused) && std::chrono::steady_clock::now() < until;) {
                const platform::Rect r = FrameOnScreen(box);
                shown = WmState(box) == 1 && ShownAt(box, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                focused = FocusedWindow() == box;
                if (!(shown && focused)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            const platform::Rect r = FrameOnScreen(box);
            const std::vector<xcb_window_t> at = WindowsAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            seen = "box " + std::to_string(box) + " stacked at " + std::to_string(StackPlaceOf(box)) + ", print dialog " +
                   std::to_string(printWindow) + " at " + std::to_string(StackPlaceOf(printWindow)) +
                   "; at the box's middle the X server shows " + (at.empty() ? std::string("nothing") : std::to_string(at.front())) +
                   "; the keyboard is with " + std::to_string(FocusedWindow());
            gallery::save(platform::testing::screenPixels(w().Form()),
                          "kiv1_busy_copy_later_start_over_print_dialog_" + std::to_string(KIV_TEST_SCREEN_WIDTH) + "x" +
                              std::to_string(KIV_TEST_SCREEN_HEIGHT));
        }
        test_support::StopProcess(later);
        done = true;
    });
    ASSERT_TRUE(sim::waitUntil([&] { return done; }, 120000));
    ASSERT_NE(box, static_cast<xcb_window_t>(XCB_NONE)) << "the later start did not say that Kiv1 runs already";
    EXPECT_TRUE(shown) << "the later start's box is hidden: " << seen;
    EXPECT_TRUE(focused) << "the later start's box has not the keyboard: " << seen;
    if (print->IsOpen()) print->Close();
    pages->unload();
    ASSERT_TRUE(sim::waitUntil([&] { return !print->IsOpen() && !pages->isShown() && w().Form().enabled(); }));
    EXPECT_FALSE(program->EndCode());
}

// Kiv1 out of sight with a result page and the print dialog open: its main window minimised (the two hidden
// with it), or on another desktop than the one the user looks at. Three times each: Kiv1 started again, its
// windows come back in their order, the print dialog on top holding the keyboard and shown at its middle.
enum class Away { Minimised, OnAnotherDesktop };
class Kiv1AwayStackingTest : public Kiv1SecondStartStackingTest {
protected:
    std::uint32_t RootNumber(const char* name)
    {
        const std::string bytes = Property(test_support::RootOf(x_), name);
        std::uint32_t n = 0;
        if (bytes.size() >= 4) std::memcpy(&n, bytes.data(), 4);
        return n;
    }
    void GoToDesktop(std::uint32_t desktop)
    {
        AskWindowManager(test_support::RootOf(x_), "_NET_CURRENT_DESKTOP", desktop);
        ASSERT_TRUE(sim::waitUntil([&] { return RootNumber("_NET_CURRENT_DESKTOP") == desktop; }));
    }
};
TEST_F(Kiv1AwayStackingTest, ThePageAndThePrintDialogComeBackInTheirOrder)
{
    if (RootNumber("_NET_NUMBER_OF_DESKTOPS") < 2) {
        AskWindowManager(test_support::RootOf(x_), "_NET_NUMBER_OF_DESKTOPS", 2);
        ASSERT_TRUE(sim::waitUntil([&] { return RootNumber("_NET_NUMBER_OF_DESKTOPS") >= 2; }));
    }
    ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
    ClickOn(w().ModeButton(1));
    ASSERT_TRUE(sim::waitUntil([&] { return s().ResultsMode == 1 && w().Form().enabled(); })) << "the analysis did not run";
    const xcb_window_t main = XWindowOf(w().Form());
    for (const Away away : {Away::Minimised, Away::OnAnotherDesktop})
        for (int attempt = 1; attempt <= 3; ++attempt) {
            SCOPED_TRACE(std::string(away == Away::Minimised ? "minimised" : "on another desktop") + ", start " +
                         std::to_string(attempt));
            ASSERT_NO_FATAL_FAILURE(GoToDesktop(0));
            MemberResultsPanel* pages = OpenAResultPage();
            ASSERT_TRUE(pages);
            PlanePrintDialog* print = OpenThePrintDialog();
            ASSERT_TRUE(print);
            ASSERT_TRUE(HoldsTheKeyboard(print->Form())) << "the print dialog did not take the keyboard";
            const xcb_window_t pagesWindow = XWindowOf(*pages), printWindow = XWindowOf(print->Form());
            const std::vector<std::pair<xcb_window_t, std::string>> names = {
                {main, "main window"}, {pagesWindow, "result page"}, {printWindow, "print dialog"}};
            const std::vector<xcb_window_t> ours = {main, pagesWindow, printWindow};
            ASSERT_TRUE(WindowManagerCaughtUp());
            const std::vector<xcb_window_t> before = StackedOrder(ours);
            const platform::Rect printRect = FrameOnScreen(printWindow);
            const platform::Point onThePrint{(printRect.left + printRect.right) / 2, (printRect.top + printRect.bottom) / 2};
            ASSERT_TRUE(ShownAt(printWindow, onThePrint));
            if (away == Away::Minimised) {
                AskWindowManager(main, "WM_CHANGE_STATE", 3);  // iconic, as a minimise button asks
                ASSERT_TRUE(sim::waitUntil([&] { return WmState(main) == 3 && WmState(printWindow) != 1; }))
                    << "not minimised: main " << WmState(main) << ", print dialog " << WmState(printWindow);
            } else {
                ASSERT_NO_FATAL_FAILURE(GoToDesktop(1));
                ASSERT_TRUE(sim::waitUntil([&] { return !ShownAt(printWindow, onThePrint); })) << "shown on the other desktop";
            }
            ASSERT_EQ(SecondStart(), 0) << "the second start did not end with 0";
            const auto back = [&] {
                return WmState(main) == 1 && WmState(pagesWindow) == 1 && WmState(printWindow) == 1 &&
                       StackedOrder(ours) == before && FocusedWindow() == printWindow && ShownAt(printWindow, onThePrint);
            };
            // Once it has held a moment: the window manager stacks the windows again as the keyboard comes in, and
            // the program puts them back in order after it.
            sim::waitUntilHeld(back, 1500);
            ASSERT_TRUE(WindowManagerCaughtUp());
            EXPECT_TRUE(back()) << "states main " << WmState(main) << ", page " << WmState(pagesWindow) << ", print dialog "
                                << WmState(printWindow) << "; stacked (bottom first) " << Named(StackedOrder(ours), names)
                                << ", before " << Named(before, names) << "; the keyboard is with " << FocusedWindow()
                                << " (print dialog " << printWindow << "); the print dialog is "
                                << (ShownAt(printWindow, onThePrint) ? "" : "not ") << "shown; desktop "
                                << RootNumber("_NET_CURRENT_DESKTOP");
            if (attempt == 1)
                gallery::save(platform::testing::screenPixels(w().Form()),
                              std::string("kiv1_second_start_page_print_") + (away == Away::Minimised ? "minimised_" : "other_desktop_") +
                                  std::to_string(KIV_TEST_SCREEN_WIDTH) + "x" + std::to_string(KIV_TEST_SCREEN_HEIGHT));
            print->Close();
            pages->unload();
            ASSERT_TRUE(sim::waitUntil([&] { return !print->IsOpen() && !pages->isShown() && w().Form().enabled(); }));
            EXPECT_FALSE(program->EndCode());
        }
    ASSERT_NO_FATAL_FAILURE(GoToDesktop(0));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The main window as large as the screen with a result page, the print dialog and, over it, the print's question
// on a printer file already there ("PRINTER DOSYASI BULUNDU"), another program's window in front of them all and
// holding the keyboard; Kiv1 started again: its windows come back in their order over the other program, the
// question on top holding the keyboard and shown at its middle, so that the user sees what a key typed next answers.
class Kiv1QuestionStackingTest : public Kiv1SecondStartStackingTest {};
TEST_F(Kiv1QuestionStackingTest, TheQuestionOverThePrintDialogComesBackOnTopWithTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(PrintThePortalsReportOnce());
    const xcb_window_t main = XWindowOf(w().Form());
    MemberResultsPanel* pages = OpenAResultPage();
    ASSERT_TRUE(pages) << "no result page";
    platform::setDialogResponder({});  // the question is a window of its own
    // The print dialog opened, and once the X server shows it, printed to the text file: a click made as the
    // dialog comes lands on the result page under it (see ClickOnTheResultPageAsThePrintDialogComes).
    PlanePrintDialog* print = OpenThePrintDialog();
    ASSERT_TRUE(print) << "no print dialog";
    const xcb_window_t pagesWindow = XWindowOf(*pages), printWindow = XWindowOf(print->Form());
    const platform::Rect dialogRect = print->Form().screenRect();
    ASSERT_TRUE(sim::waitUntil([&] {
        return ShownAt(printWindow, {(dialogRect.left + dialogRect.right) / 2, (dialogRect.top + dialogRect.bottom) / 2});
    })) << "the print dialog is not shown";
    const platform::Rect option = print->Target(1).screenRect();
    ClickOnScreen({option.left + 6, (option.top + option.bottom) / 2});
    ASSERT_TRUE(sim::waitUntil([&] { return print->Choices().Target == PrintToTextFile; }));
    sim::wait(600);  // not the second click of a double click
    ClickOn(print->PrintButton().window());
    bool checked = false;
    QTimer poll;
    poll.setInterval(30);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (checked) return;
        const std::optional<sim::StandardBoxOnScreen> onScreen = sim::standardBoxOnScreen();
        QWidget* box = QApplication::activeModalWidget();
        if (!onScreen || !box) return;
        checked = true;
        const xcb_window_t question = static_cast<xcb_window_t>(box->winId());
        const std::vector<std::pair<xcb_window_t, std::string>> names = {
            {main, "main window"}, {pagesWindow, "result page"}, {printWindow, "print dialog"}, {question, "question"}};
        const std::vector<xcb_window_t> ours = {main, pagesWindow, printWindow, question};
        EXPECT_TRUE(WindowManagerCaughtUp());
        EXPECT_TRUE(sim::waitUntil([&] { return FocusedWindow() == question; })) << "the question has not the keyboard";
        const std::vector<xcb_window_t> before = StackedOrder(ours);
        const platform::Rect r = FrameOnScreen(question);
        const platform::Point onTheQuestion{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        EXPECT_TRUE(sim::waitUntil([&] { return ShownAt(question, onTheQuestion); })) << "the question is not shown";
        {
            test_support::OtherProgramWindow other(x_, platform::Rect::fromSize(0, 0, KIV_TEST_SCREEN_WIDTH, KIV_TEST_SCREEN_HEIGHT - 40));
            EXPECT_TRUE(sim::waitUntil([&] { return WmState(other.Id()) == 1; }));
            AskWindowManager(other.Id(), "_NET_ACTIVE_WINDOW", 2);
            EXPECT_TRUE(sim::waitUntil([&] { return FocusedWindow() == other.Id() && StackPlaceOf(other.Id()) > StackPlaceOf(main); }))
                << "the other program did not come in front of Kiv1";
            EXPECT_EQ(SecondStart(), 0) << "the second start did not end with 0";
            const auto forward = [&] {
                return StackedOrder(ours) == before && StackPlaceOf(main) > StackPlaceOf(other.Id()) &&
                       FocusedWindow() == question && ShownAt(question, onTheQuestion);
            };
            // Once it has held a moment: the window manager stacks the windows again as the keyboard comes in, and
            // the program puts them back in order after it.
            sim::waitUntilHeld(forward, 1500);
            EXPECT_TRUE(WindowManagerCaughtUp());
            EXPECT_TRUE(forward()) << "stacked (bottom first) " << Named(StackedOrder(ours), names) << ", before "
                                   << Named(before, names) << "; main window " << StackPlaceOf(main) << ", other program "
                                   << StackPlaceOf(other.Id()) << "; the keyboard is with " << FocusedWindow()
                                   << " (question " << question << "); it is " << (ShownAt(question, onTheQuestion) ? "" : "not ")
                                   << "shown";
            gallery::save(platform::testing::screenPixels(w().Form()),
                          "kiv1_second_start_page_print_question_" + std::to_string(KIV_TEST_SCREEN_WIDTH) + "x" +
                              std::to_string(KIV_TEST_SCREEN_HEIGHT));
        }
        sim::pressStandardBoxButton(1);  // "No": the report is added to the file
    });
    poll.start();
    const bool answered = sim::waitUntil([&] { return checked && !QApplication::activeModalWidget(); }, 60000);
    poll.stop();
    if (!checked) {
        // What stood where the question should show, for whoever reads the failure.
        QWidget* box = QApplication::activeModalWidget();
        std::string seen = "no modal box is open";
        if (box) {
            const xcb_window_t question = static_cast<xcb_window_t>(box->winId());
            const platform::Rect r = FrameOnScreen(question);
            const std::vector<xcb_window_t> at = WindowsAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            seen = "the question " + std::to_string(question) + " is stacked at " + std::to_string(StackPlaceOf(question)) +
                   " (print dialog " + std::to_string(StackPlaceOf(printWindow)) + ", result page " +
                   std::to_string(StackPlaceOf(pagesWindow)) + ", main window " + std::to_string(StackPlaceOf(main)) +
                   "), the X server shows " + (at.size() > 1 ? std::to_string(at[1]) : std::string("nothing")) +
                   " at its middle, the keyboard is with " + std::to_string(FocusedWindow());
        }
        gallery::save(platform::testing::screenPixels(w().Form()),
                      "kiv1_print_question_not_shown_" + std::to_string(KIV_TEST_SCREEN_WIDTH) + "x" + std::to_string(KIV_TEST_SCREEN_HEIGHT));
        ADD_FAILURE() << "the question was not shown: " << seen;
        if (box) sim::pressStandardBoxButton(1);
    }
    test_support::RecordMessageBoxes(messages);
    EXPECT_TRUE(answered) << "the question stays open";
    ASSERT_TRUE(checked);
    ASSERT_TRUE(sim::waitUntil([&] { return !print->IsOpen(); }));
    pages->unload();
    EXPECT_FALSE(program->EndCode());
}

// The print dialog is kept over Kiv1's other windows: a click on the result page beside it, once the X server
// shows it, or where it comes as it comes, gives the page the keyboard and leaves the print dialog over it.
// Not run yet: with the main window as large as the screen, openbox stacks the main window and the windows it
// owns in its full-screen layer once one of them has the keyboard, where the page clicked goes over the print
// dialog (at 800 x 600 it hides it whole). Kiv1's own boxes that must be answered stand over the print dialog,
// so raising the print dialog whenever another window of Kiv1 takes the keyboard would hide them instead.
class Kiv1KeptOnTopTest : public Kiv1SecondStartStackingTest {};
TEST_F(Kiv1KeptOnTopTest, DISABLED_ClickOnTheResultPageAsThePrintDialogComes)
{
    ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
    ClickOn(w().ModeButton(1));
    ASSERT_TRUE(sim::waitUntil([&] { return s().ResultsMode == 1 && w().Form().enabled(); })) << "the analysis did not run";
    const xcb_window_t main = XWindowOf(w().Form());
    for (const bool asItComes : {false, true}) {
        SCOPED_TRACE(asItComes ? "where it comes, as it comes" : "beside it, once shown");
        MemberResultsPanel* pages = OpenAResultPage();
        ASSERT_TRUE(pages);
        ASSERT_TRUE(HoldsTheKeyboard(*pages));
        PlanePrintDialog* print = OpenThePrintDialog();
        ASSERT_TRUE(print);
        const xcb_window_t printWindow = XWindowOf(print->Form()), pagesWindow = XWindowOf(*pages);
        const platform::Rect dialogRect = print->Form().screenRect();
        const platform::Point onThePrint{(dialogRect.left + dialogRect.right) / 2, (dialogRect.top + dialogRect.bottom) / 2};
        platform::Point click = onThePrint;
        if (!asItComes) {
            ASSERT_TRUE(sim::waitUntil([&] { return ShownAt(printWindow, onThePrint) && FocusedWindow() == printWindow; }));
            std::optional<platform::Point> beside;
            ASSERT_TRUE(sim::waitUntil([&] {
                const platform::Rect page = FrameOnScreen(pagesWindow), dialog = FrameOnScreen(printWindow);
                for (int y = page.top + 40; y < page.bottom - 20 && !beside; y += 20)
                    for (int x = page.left + 20; x < page.right - 20 && !beside; x += 20)
                        if ((x < dialog.left - 4 || x > dialog.right + 4 || y < dialog.top - 4 || y > dialog.bottom + 4) &&
                            ShownAt(pagesWindow, {x, y}))
                            beside = platform::Point{x, y};
                return beside.has_value();
            })) << "the print dialog covers the result page";
            click = *beside;
        }
        ClickOnScreen(click);
        const auto kept = [&] {
            return WmState(printWindow) == 1 && StackPlaceOf(printWindow) > StackPlaceOf(pagesWindow) &&
                   ShownAt(printWindow, onThePrint);
        };
        sim::waitUntil(kept);
        ASSERT_TRUE(WindowManagerCaughtUp());
        EXPECT_TRUE(kept()) << "stacking (bottom 0): main window " << StackPlaceOf(main) << ", result page " << StackPlaceOf(pagesWindow)
                            << ", print dialog " << StackPlaceOf(printWindow) << "; the print dialog is "
                            << (ShownAt(printWindow, onThePrint) ? "" : "not ") << "shown at its middle; the keyboard is with "
                            << FocusedWindow() << " (result page " << pagesWindow << ", print dialog " << printWindow << ")";
        gallery::save(platform::testing::screenPixels(w().Form()),
                      std::string("kiv1_click_on_result_page_") + (asItComes ? "as_print_dialog_comes_" : "beside_print_dialog_") +
                          std::to_string(KIV_TEST_SCREEN_WIDTH) + "x" + std::to_string(KIV_TEST_SCREEN_HEIGHT));
        print->Close();
        pages->unload();
        ASSERT_TRUE(sim::waitUntil([&] { return !print->IsOpen() && !pages->isShown() && w().Form().enabled(); }));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Kiv1SecondStartStackingTest, ::testing::Values(Open::PageAndPrint, Open::PagePrintAndExit),
                         [](const ::testing::TestParamInfo<Open>& info) {
                             return std::string(info.param == Open::PageAndPrint ? "PageAndPrint_" : "PagePrintAndExit_") +
                                    std::to_string(KIV_TEST_SCREEN_WIDTH) + "x" + std::to_string(KIV_TEST_SCREEN_HEIGHT);
                         });

}  // namespace
}  // namespace kiv1

int main(int argc, char** argv)
{
    return test_support::RunTestsOnDesktop(argc, argv, KIV_TEST_SCREEN_WIDTH, KIV_TEST_SCREEN_HEIGHT);
}
