// Kiv1 under a window manager: the program runs on an X server of its own with openbox managing its windows,
// and real clicks and keys (the X server's test extension) go through the window manager as a user's would;
// the keyboard focus and the actions the window manager offers are read from the X server. Without Xvfb or
// openbox the tests are skipped with a message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planeframe/print/plane_print_dialog.h"
#include "planeframe/print/plane_print_run.h"
#include "platform/qt/check_box.h"
#include "planeframe/ui/plane_record_deletion_dialog.h"
#include "platform/qt/testing/standard_box_on_screen.h"
#include "tests/apps/kiv1/kiv1_x_desktop_test.h"
#include "tests/support/gallery.h"
#include "tests/support/sample_model_files.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

constexpr xcb_keysym_t kDown = 0xff54, kEnd = 0xff57, kShift = 0xffe1;

class Kiv1WindowManagerTest : public Kiv1XDesktopTest {
protected:
    Kiv1WindowManagerTest() : Kiv1XDesktopTest("kiv1_window_manager") {}
};

// Each window the user opens takes the keyboard at once, and gives it back to the window under it when it
// closes: the open-file dialog and the new-folder box over it, the member page and its deletion dialog, the
// save-name box and the main data form.
TEST_F(Kiv1WindowManagerTest, AWindowThatOpensTakesTheKeyboardAndGivesItBack)
{
    fs::create_directories(programFolder / "KIV1");
    test_support::WriteBytes(programFolder / "KIV1" / "PORTAL.KV1", test_support::PlaneFrameText());

    // The open-file dialog, its new-folder box, and the file opened.
    ClickOn(w().Command(21));
    PlaneOpenFileDialog& open = program->OpenFileDialog();
    ASSERT_TRUE(sim::waitUntil([&] { return open.Loaded(); }));
    EXPECT_TRUE(TakesTheKeyboard(open.Form(), kDown)) << "the open-file dialog";
    ClickOn(open.Button1());
    PlaneInputBox& box = program->InputBox();
    ASSERT_TRUE(sim::waitUntil([&] { return box.Loaded(); }));
    EXPECT_TRUE(TakesTheKeyboard(box.Form(), kEnd)) << "the new-folder box";
    ASSERT_NO_FATAL_FAILURE(TypeOnScreen("plans"));
    EXPECT_TRUE(sim::waitUntil([&] { return box.Text1().text() == "plans"; })) << box.Text1().text();
    ClickOn(box.TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded(); }));
    EXPECT_TRUE(TakesTheKeyboard(open.Form(), kDown)) << "the open-file dialog after the new-folder box";
    ClickOn(open.TitleBar().CloseButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !open.Loaded() && w().Form().enabled(); }));
    EXPECT_TRUE(TakesTheKeyboard(w().Form(), kShift)) << "the main window after the open-file dialog";
    ClickOn(w().Command(21));
    ASSERT_TRUE(sim::waitUntil([&] { return open.Loaded(); }));
    for (int k = 0; k < open.File1().listCount(); ++k)
        if (open.File1().list(k) == "PORTAL.KV1") open.File1().setListIndex(k);
    sim::wait(600);
    ClickOn(open.TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !open.Loaded() && w().Form().enabled(); }));
    ASSERT_EQ(s().MemberCount, 2);

    // The member page, and its deletion dialog on member 2.
    ClickOn(w().Command(13));
    PlaneDataEntryPage& page = program->Page();
    ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded(); }));
    EXPECT_TRUE(TakesTheKeyboard(page.Form(), kEnd)) << "the member page";
    ClickOn(page.PageKey(2));
    ASSERT_TRUE(sim::waitUntil([&] { return page.Record() == 2; })) << "record " << page.Record();
    sim::wait(600);
    ClickOn(page.PageKey(1));
    ASSERT_TRUE(sim::waitUntil([&] { return page.DeletionDialog() && page.DeletionDialog()->Form().isShown(); }));
    EXPECT_TRUE(TakesTheKeyboard(page.DeletionDialog()->Form(), kShift)) << "the deletion dialog";
    ClickOn(page.DeletionDialog()->TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return page.Form().enabled(); }));
    EXPECT_EQ(s().MemberCount, 1);
    EXPECT_TRUE(TakesTheKeyboard(page.Form(), kEnd)) << "the member page after the deletion dialog";
    page.Close();
    ASSERT_TRUE(sim::waitUntil([&] { return w().Form().enabled(); }));
    EXPECT_TRUE(TakesTheKeyboard(w().Form(), kShift)) << "the main window after the page";

    // The save-name box.
    ClickOn(w().Command(22));
    ASSERT_TRUE(sim::waitUntil([&] { return box.Loaded(); }));
    EXPECT_TRUE(TakesTheKeyboard(box.Form(), kEnd)) << "the save-name box";
    ClickOn(box.TitleBar().CloseButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded() && w().Form().enabled(); }));
    EXPECT_TRUE(TakesTheKeyboard(w().Form(), kShift)) << "the main window after the save-name box";

    // The main data form.
    ClickOn(w().Command(12));
    PlaneMainDataForm& data = program->MainData();
    ASSERT_TRUE(sim::waitUntil([&] { return data.Loaded(); }));
    EXPECT_TRUE(TakesTheKeyboard(data.Form(), kEnd)) << "the main data form";
    ClickOn(data.TitleBar().CloseButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !data.Loaded() && w().Form().enabled(); }));
    EXPECT_TRUE(TakesTheKeyboard(w().Form(), kShift)) << "the main window after the main data form";

    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The snap spacing box, the first box opened (the box is the one the save name and a new folder use too),
// takes the keyboard: the spacing typed without a click goes into it, and OK puts it in force.
TEST_F(Kiv1WindowManagerTest, TheSnapSpacingBoxTakesTheKeyboard)
{
    ClickOn(w().Command(8));
    PlaneInputBox& box = program->InputBox();
    ASSERT_TRUE(sim::waitUntil([&] { return box.Loaded(); }));
    EXPECT_TRUE(TakesTheKeyboard(box.Form(), kEnd)) << "the snap spacing box";
    for (std::size_t k = box.Text1().text().size(); k > 0; --k) ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(0xff08));
    ASSERT_NO_FATAL_FAILURE(TypeOnScreen("0.25"));
    EXPECT_TRUE(sim::waitUntil([&] { return box.Text1().text() == "0.25"; })) << box.Text1().text();
    sim::wait(600);
    ClickOn(box.TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !box.Loaded(); }));
    EXPECT_FLOAT_EQ(s().SnapStep, 0.25f);
    EXPECT_TRUE(TakesTheKeyboard(w().Form(), kShift)) << "the main window after the snap spacing box";
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The data page has a fixed single border, as Kiv3D's: the window manager offers neither resizing nor
// maximising it (it offered both, and a maximised page showed its rows in a corner), a maximise asked of it
// leaves its size, and each page still takes its own sheet's size, every row box inside it.
TEST_F(Kiv1WindowManagerTest, TheDataPageHasAFixedSingleBorder)
{
    PlaneDataEntryPage& page = program->Page();
    for (const int kind : {JointPageKind, ProfilePageKind}) {
        SCOPED_TRACE(kind);
        ClickOn(w().Command(kind));
        ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded() && page.Kind() == kind; }));
        const xcb_window_t window = XWindowOf(page.Form());
        ASSERT_TRUE(sim::waitUntil([&] { return !AllowedActions(window).empty(); })) << "the window manager lists no actions";
        const std::vector<std::string> actions = AllowedActions(window);
        for (const char* refused : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
            EXPECT_EQ(std::count(actions.begin(), actions.end(), refused), 0) << refused;
        EXPECT_EQ(std::count(actions.begin(), actions.end(), "_NET_WM_ACTION_CLOSE"), 1);
        EXPECT_EQ(std::count(actions.begin(), actions.end(), "_NET_WM_ACTION_MOVE"), 1);

        // A maximise asked through the window manager, as a double click on the caption bar would.
        const int width = page.Form().width(), height = page.Form().height();
        AskToMaximise(window);
        // The window manager refuses it: the size stays.
        EXPECT_FALSE(sim::waitUntil([&] { return page.Form().width() != width || page.Form().height() != height; }, 800));
        EXPECT_EQ(page.Form().width(), width);
        EXPECT_EQ(page.Form().height(), height);
        for (int i = 0; i < 40 && page.Row(i).visible(); ++i)
            EXPECT_LE(page.Row(i).left() + page.Row(i).width(), page.Form().width()) << "row " << i;
        page.Close();
        ASSERT_TRUE(sim::waitUntil([&] { return !page.Loaded() && w().Form().enabled(); }));
        sim::wait(600);
    }
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The exit confirmation, whose title bar has no caption, is listed by the window manager by its name in the
// language chosen, and takes the keyboard; its close gives the main window its input back.
TEST_F(Kiv1WindowManagerTest, TheExitConfirmationIsListedByItsName)
{
    controls::OutTopBar& bar = w().TopBar();
    const platform::Rect close = bar.ButtonRect(controls::OutTopBar::kClose);
    const platform::Rect barOnScreen = bar.window().screenRect();
    ClickOnScreen({barOnScreen.left + (close.left + close.right) / 2, barOnScreen.top + (close.top + close.bottom) / 2});
    PlaneExitConfirmation& exit = program->ExitConfirmation();
    ASSERT_TRUE(sim::waitUntil([&] { return exit.Loaded(); }));
    EXPECT_TRUE(sim::waitUntil([&] { return Property(XWindowOf(exit.Form()), "_NET_WM_NAME") == "KIV1 programı sonu"; }))
        << "listed as \"" << Property(XWindowOf(exit.Form()), "_NET_WM_NAME") << "\"";
    EXPECT_TRUE(TakesTheKeyboard(exit.Form(), kShift));
    ASSERT_TRUE(exit.TitleBar().CloseButton().isShown()) << "the title bar shows no close button";
    sim::wait(600);  // not the second click of a double click
    ClickOn(exit.TitleBar().CloseButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !exit.Loaded() && w().Form().enabled(); }));
    EXPECT_TRUE(TakesTheKeyboard(w().Form(), kShift)) << "the main window after the exit confirmation";
    EXPECT_FALSE(program->EndCode());
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// ---------------------------------------------------------------- the window manager's close asks first

enum class ManagerClose { AltF4, CloseMessage };

class Kiv1ManagerCloseTest : public Kiv1WindowManagerTest, public ::testing::WithParamInterface<ManagerClose> {
protected:
    // The main window closed through the window manager: Alt+F4 typed on the X server's keyboard, or the
    // close a frame's close box, a task bar or the window list asks of the window manager.
    void CloseThroughTheWindowManager()
    {
        if (GetParam() == ManagerClose::AltF4) {
            ASSERT_TRUE(HoldsTheKeyboard(w().Form())) << "the main window has not the keyboard for Alt+F4";
            ASSERT_NO_FATAL_FAILURE(PressKeysTogetherOnScreen({0xffe9, 0xffc1}));  // Alt_L, F4
        } else {
            AskWindowManager(XWindowOf(w().Form()), "_NET_CLOSE_WINDOW", 0, 2);
        }
    }
};

// With a model changed since it was read (member 2 deleted on the member page), the window manager's close of
// the main window shows the exit confirmation, as the top bar's close does, instead of ending the program at
// once and losing the model. The confirmation's close box keeps the program, its main window and the changed
// model, and leaves the file as it was; asked again, the confirmation's OK ends the program.
TEST_P(Kiv1ManagerCloseTest, TheWindowManagersCloseAsksFirst)
{
    ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
    const fs::path file = programFolder / "KIV1" / "PORTAL.KV1";
    const std::string saved = test_support::ReadBytes(file);
    ClickOn(w().Command(13));
    PlaneDataEntryPage& page = program->Page();
    ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded() && page.Form().isShown(); }));
    ASSERT_TRUE(HoldsTheKeyboard(page.Form())) << "the member page is not on the screen";
    ClickOn(page.PageKey(2));
    ASSERT_TRUE(sim::waitUntil([&] { return page.Record() == 2; })) << "record " << page.Record();
    sim::wait(600);  // not the second click of a double click
    ClickOn(page.PageKey(1));
    ASSERT_TRUE(sim::waitUntil([&] { return page.DeletionDialog() && page.DeletionDialog()->Form().isShown(); }));
    ClickOn(page.DeletionDialog()->TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return page.Form().enabled(); }));
    page.Close();
    ASSERT_TRUE(sim::waitUntil([&] { return !page.Loaded() && w().Form().enabled(); }));
    ASSERT_EQ(s().MemberCount, 1);

    PlaneExitConfirmation& exit = program->ExitConfirmation();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the first close" : "the close asked again");
        ASSERT_NO_FATAL_FAILURE(CloseThroughTheWindowManager());
        ASSERT_TRUE(sim::waitUntil([&] { return (exit.Loaded() && exit.Form().isShown()) || program->EndCode().has_value(); }));
        ASSERT_FALSE(program->EndCode()) << "the program ended without asking";
        ASSERT_TRUE(w().Form().isShown()) << "the main window was closed";
        EXPECT_TRUE(TakesTheKeyboard(exit.Form(), kShift)) << "the exit confirmation";
        EXPECT_FALSE(w().Form().enabled()) << "the main window takes input beside its confirmation";
        if (round == 1) break;
        // The confirmation's close box: back to the program, with the model as it was changed.
        sim::wait(600);  // not the second click of a double click
        ClickOn(exit.TitleBar().CloseButton());
        ASSERT_TRUE(sim::waitUntil([&] { return !exit.Loaded() && w().Form().enabled(); }));
        EXPECT_TRUE(TakesTheKeyboard(w().Form(), kShift)) << "the main window after the exit confirmation";
        EXPECT_FALSE(program->EndCode());
        EXPECT_TRUE(w().Form().isShown());
        EXPECT_EQ(s().MemberCount, 1) << "the changed model was not kept";
        EXPECT_EQ(test_support::ReadBytes(file), saved) << "the model's file changed";
    }
    // The confirmation's OK ends the program, with code 0.
    sim::wait(600);
    ClickOn(exit.TitleBar().OkButton());
    EXPECT_TRUE(sim::waitUntil([&] { return program->EndCode().has_value(); })) << "the OK did not end the program";
    EXPECT_EQ(program->EndCode().value_or(-1), 0);
    EXPECT_EQ(test_support::ReadBytes(file), saved);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Ways, Kiv1ManagerCloseTest, ::testing::Values(ManagerClose::AltF4, ManagerClose::CloseMessage),
                         [](const ::testing::TestParamInfo<ManagerClose>& info) {
                             return std::string(info.param == ManagerClose::AltF4 ? "AltF4" : "CloseBox");
                         });

// Counts the close events the window manager's close brings to a window, so that a test can wait until the
// program has taken the request before it looks at what the request did.
class CloseEventCounter : public QObject {
public:
    explicit CloseEventCounter(QObject* watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close) ++count;
        return false;
    }
};

enum class OpenOverMain { MainData, ExitConfirmation };

class Kiv1ManagerCloseUnderDialogTest : public Kiv1WindowManagerTest,
                                        public ::testing::WithParamInterface<OpenOverMain> {
protected:
    void TearDown() override
    {
        if (program && program->MainData().Loaded()) program->MainData().Form().unload();
        if (program && program->ExitConfirmation().Loaded()) program->ExitConfirmation().Unload();
        Kiv1WindowManagerTest::TearDown();
    }
};

// While a dialog keeps the main window disabled (MAIN DATA, or the exit confirmation the top bar's close
// opened), the main window's close asked of the window manager (a task bar's or the window list's close, asked
// twice quickly) ends nothing and opens nothing over the dialog: the dialog keeps the keyboard, the main window
// stays disabled under it, and closing the dialog gives the main window back. The close opened the exit
// confirmation over MAIN DATA, and the confirmation's close box enabled the main window under MAIN DATA still
// open.
TEST_P(Kiv1ManagerCloseUnderDialogTest, TheMainWindowsCloseLeavesTheOpenDialogInCharge)
{
    ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
    PlaneExitConfirmation& exit = program->ExitConfirmation();
    platform::Form* dialog = nullptr;
    if (GetParam() == OpenOverMain::MainData) {
        ClickOn(w().Command(12));
        ASSERT_TRUE(sim::waitUntil([&] { return program->MainData().Loaded() && program->MainData().Form().isShown(); }));
        dialog = &program->MainData().Form();
    } else {
        controls::OutTopBar& bar = w().TopBar();
        const platform::Rect close = bar.ButtonRect(controls::OutTopBar::kClose);
        const platform::Rect at = bar.window().screenRect();
        ClickOnScreen({at.left + (close.left + close.right) / 2, at.top + (close.top + close.bottom) / 2});
        ASSERT_TRUE(sim::waitUntil([&] { return exit.Loaded() && exit.Form().isShown(); }));
        dialog = &exit.Form();
    }
    ASSERT_TRUE(HoldsTheKeyboard(*dialog)) << "the dialog has not the keyboard";
    ASSERT_FALSE(w().Form().enabled());
    const int membersBefore = s().MemberCount;

    CloseEventCounter closes(w().Form().impl().widget);
    const xcb_window_t mainWindow = XWindowOf(w().Form());
    AskWindowManager(mainWindow, "_NET_CLOSE_WINDOW", 0, 2);
    AskWindowManager(mainWindow, "_NET_CLOSE_WINDOW", 0, 2);
    ASSERT_TRUE(sim::waitUntil([&] { return closes.count >= 2; })) << closes.count << " close(s) reached the main window";
    sim::flush();
    EXPECT_FALSE(program->EndCode()) << "the program ended";
    EXPECT_TRUE(w().Form().isShown()) << "the main window was closed";
    EXPECT_FALSE(w().Form().enabled()) << "the main window takes input under its open dialog";
    EXPECT_TRUE(dialog->isShown()) << "the open dialog was closed";
    if (GetParam() == OpenOverMain::MainData)
        EXPECT_FALSE(exit.Loaded()) << "the exit confirmation opened over MAIN DATA";
    EXPECT_TRUE(HoldsTheKeyboard(*dialog)) << "the open dialog lost the keyboard";
    // Whatever opened over it, closing it by its close box must not give the main window back under MAIN DATA.
    if (GetParam() == OpenOverMain::MainData && exit.Loaded()) {
        sim::wait(600);  // not the second click of a double click
        ClickOn(exit.TitleBar().CloseButton());
        ASSERT_TRUE(sim::waitUntil([&] { return !exit.Loaded(); }));
        EXPECT_FALSE(w().Form().enabled()) << "the main window takes input under MAIN DATA still open";
    }

    // The dialog's own close box gives the main window back, with the model as it was.
    sim::wait(600);  // not the second click of a double click
    if (GetParam() == OpenOverMain::MainData) ClickOn(program->MainData().TitleBar().CloseButton());
    else ClickOn(exit.TitleBar().CloseButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !program->MainData().Loaded() && !exit.Loaded() && w().Form().enabled(); }));
    EXPECT_TRUE(TakesTheKeyboard(w().Form(), kShift)) << "the main window after its dialog closed";
    EXPECT_FALSE(program->EndCode());
    EXPECT_EQ(s().MemberCount, membersBefore);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, Kiv1ManagerCloseUnderDialogTest,
                         ::testing::Values(OpenOverMain::MainData, OpenOverMain::ExitConfirmation),
                         [](const ::testing::TestParamInfo<OpenOverMain>& info) {
                             return std::string(info.param == OpenOverMain::MainData ? "MainData" : "ExitConfirmation");
                         });

// A member's result page is listed by the window manager by the caption its title bar shows, in the language
// chosen, as Kiv3D's is: it was listed as "kiv", so that the task bar and the window list could not tell it
// from the program's other windows.
class Kiv1ResultPageNameTest : public Kiv1XDesktopTest, public ::testing::WithParamInterface<int> {
protected:
    Kiv1ResultPageNameTest() : Kiv1XDesktopTest("kiv1_result_page_name", 1280, 1024, GetParam()) {}
};

TEST_P(Kiv1ResultPageNameTest, TheResultPageIsListedByItsCaption)
{
    const bool english = GetParam() == 1;
    ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
    ClickOn(w().ModeButton(1));
    ASSERT_TRUE(sim::waitUntil([&] { return s().ResultsMode == 1 && w().Form().enabled(); })) << "the analysis did not run";
    sim::wait(600);  // not the second click of a double click
    ClickOn(w().Command(23));
    MemberResultsPanel* page = nullptr;
    ASSERT_TRUE(sim::waitUntil([&] {
        page = program->ResultPages().Window();
        return page && page->isShown();
    })) << "the click opened no result page";
    // The portal's first member: column C1 between joints 1 and 2.
    const std::string caption = english ? "C1 (1-2) MEMBER ANALYSIS RESULTS" : "C1 (1-2) ELEMAN STATIK SONUCLARI";
    const xcb_window_t listed = XWindowOf(*page);
    EXPECT_TRUE(sim::waitUntil([&] { return Property(listed, "_NET_WM_NAME") == caption; }))
        << "listed as \"" << Property(listed, "_NET_WM_NAME") << "\"";
    // The next member's page takes the next member's caption.
    ClickOn(page->nextKey());
    const std::string next = english ? "B1 (2-3) MEMBER ANALYSIS RESULTS" : "B1 (2-3) ELEMAN STATIK SONUCLARI";
    EXPECT_TRUE(sim::waitUntil([&] { return Property(listed, "_NET_WM_NAME") == next; }))
        << "listed as \"" << Property(listed, "_NET_WM_NAME") << "\"";
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Languages, Kiv1ResultPageNameTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "English" : "Turkish");
                         });

// ---------------------------------------------------------------- message boxes in the program's language

class Kiv1PrintFileQuestionTest : public Kiv1XDesktopTest, public ::testing::WithParamInterface<int> {
protected:
    Kiv1PrintFileQuestionTest() : Kiv1XDesktopTest("kiv1_print_file_question", 1280, 1024, GetParam()) {}

    // The message box the print shows as the X server shows it, answered with a click on its button `press`
    // (the X server's pointer): read inside the box's own event loop.
    std::optional<sim::StandardBoxOnScreen> AnswerTheBox(int press)
    {
        std::optional<sim::StandardBoxOnScreen> shown;
        BoxClicks clicks;
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        QTimer poll;
        poll.setInterval(30);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (const std::optional<FramedBox> framed = ClickTheModalBox(clicks, press, giveUpAt); framed && !shown) shown = framed->box;
        });
        poll.start();
        EXPECT_TRUE(sim::waitUntil([&] { return shown && !QApplication::activeModalWidget(); }, 60000)) << "no box was answered";
        poll.stop();
        EXPECT_FALSE(clicks.closedByTheTest) << "no click reached the box's button";
        return shown;
    }
};

// A report printed to the text file again finds the file and asks whether to delete it ("PRINTER DOSYASI
// BULUNDU"): the box's buttons read "Evet" and "Hayır" when Kiv1 runs in Turkish (they read "Yes" and "No"),
// "Yes" and "No" in English, as the X server shows them. "Hayır" adds the report to the file, "Evet" writes it
// anew.
TEST_P(Kiv1PrintFileQuestionTest, TheQuestionsButtonsAreInTheProgramsLanguage)
{
    const bool english = GetParam() == 1;
    ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
    ClickOn(w().ModeButton(1));
    ASSERT_TRUE(sim::waitUntil([&] { return s().ResultsMode == 1 && w().Form().enabled(); })) << "the analysis did not run";
    sim::wait(600);
    ASSERT_NO_FATAL_FAILURE(PrintToTheTextFile());
    const fs::path prn = PlanePrintFile(s(), ".PRN");
    ASSERT_TRUE(sim::waitUntil([&] { return fs::is_regular_file(prn) && !program->PrintCommand().Dialog()->IsOpen(); })) << prn;
    const std::string first = test_support::ReadBytes(prn);
    ASSERT_FALSE(first.empty());

    platform::setDialogResponder({});  // the question is a window of its own
    const std::vector<std::string> buttons = english ? std::vector<std::string>{"Yes", "No"}
                                                     : std::vector<std::string>{"Evet", "Hayır"};
    // "No": the report is added to the file.
    sim::wait(600);
    ASSERT_NO_FATAL_FAILURE(PrintToTheTextFile());
    std::optional<sim::StandardBoxOnScreen> shown = AnswerTheBox(1);
    ASSERT_TRUE(shown) << "the question was not shown";
    EXPECT_EQ(shown->title, english ? "PRINTER FILE FOUND     " : "PRINTER DOSYASI BULUNDU");
    EXPECT_EQ(shown->buttons, buttons);
    gallery::save(shown->picture, english ? "kiv1_print_file_found_english" : "kiv1_print_file_found_turkish");
    ASSERT_TRUE(sim::waitUntil([&] { return !program->PrintCommand().Dialog()->IsOpen(); }));
    const std::string added = test_support::ReadBytes(prn);
    EXPECT_GT(added.size(), first.size());
    EXPECT_EQ(added.substr(0, first.size()), first) << "the report was not added to the file";

    // "Yes": the file is written anew.
    sim::wait(600);
    ASSERT_NO_FATAL_FAILURE(PrintToTheTextFile());
    shown = AnswerTheBox(0);
    ASSERT_TRUE(shown) << "the question was not shown";
    EXPECT_EQ(shown->buttons, buttons);
    ASSERT_TRUE(sim::waitUntil([&] { return !program->PrintCommand().Dialog()->IsOpen(); }));
    EXPECT_EQ(test_support::ReadBytes(prn).size(), first.size()) << "the file was not written anew";
    test_support::RecordMessageBoxes(messages);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Languages, Kiv1PrintFileQuestionTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "English" : "Turkish");
                         });

// The main window has a fixed size, the one it is laid out for: the window manager offers neither resizing nor
// maximising it (it offered both, and the window's parts kept their places, so that after a resize to 800 x 600
// the status line and the canvas' lower right lay outside the window), and a maximise asked of it leaves its
// size. The program still places it at the size its settings give (here the whole 1280 x 1024 screen).
TEST_F(Kiv1WindowManagerTest, TheMainWindowHasAFixedSize)
{
    const xcb_window_t window = XWindowOf(w().Form());
    EXPECT_EQ(w().Form().width(), 1280);
    EXPECT_EQ(w().Form().height(), 1024);
    ASSERT_TRUE(sim::waitUntil([&] { return !AllowedActions(window).empty(); })) << "the window manager lists no actions";
    const std::vector<std::string> actions = AllowedActions(window);
    for (const char* refused : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        EXPECT_EQ(std::count(actions.begin(), actions.end(), refused), 0) << refused;
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "_NET_WM_ACTION_CLOSE"), 1);
    w().Form().setGeometry(0, 0, 1000, 700);  // a window smaller than the screen, which a maximise would grow
    ASSERT_TRUE(sim::waitUntil([&] { return w().Form().width() == 1000 && w().Form().height() == 700; }));
    // Its size hints hold the new size, and it asks for minimising (its top bar's minimise key) but neither
    // resizing nor maximising.
    EXPECT_TRUE(FixedSizeToTheWindowManager(w().Form(), true));
    AskToMaximise(window);
    // The window manager refuses it: the size stays.
    EXPECT_FALSE(sim::waitUntil([&] { return w().Form().width() != 1000 || w().Form().height() != 700; }, 800));
    EXPECT_EQ(w().Form().width(), 1000);
    EXPECT_EQ(w().Form().height(), 700);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// ---------------------------------------------------------------- every window keeps its size

struct FixedWindowCase {
    const char* window;
    int command;      // the command button that opens it (-1: the top bar's close, for the exit confirmation)
    bool onResults;   // opened on the results of a run of the portal
};

class Kiv1FixedWindowTest : public Kiv1WindowManagerTest, public ::testing::WithParamInterface<FixedWindowCase> {
protected:
    void TearDown() override
    {
        if (program && program->MainData().Loaded()) program->MainData().Form().unload();
        Kiv1WindowManagerTest::TearDown();
    }
    platform::Form* FormOf(const std::string& name)
    {
        if (name == "open-file dialog") return &program->OpenFileDialog().Form();
        if (name == "snap spacing box" || name == "save-name box") return &program->InputBox().Form();
        if (name == "main data") return &program->MainData().Form();
        if (name == "exit confirmation") return &program->ExitConfirmation().Form();
        if (name == "result pages") return program->ResultPages().Window();
        if (name == "print dialog") return program->PrintCommand().Dialog() ? &program->PrintCommand().Dialog()->Form() : nullptr;
        if (name == "deletion dialog") return program->Page().DeletionDialog() ? &program->Page().DeletionDialog()->Form() : nullptr;
        return &program->Page().Form();
    }
};

// Each window that opens over the main window (every one of fixed size, laid out once) tells the window
// manager so, and the window manager offers neither resizing nor maximising it: the owner-drawn dialogs
// offered both and gave no size hints (maximised, their controls stood in the top left corner of a blank
// window), and the window manager maximised them when asked.
TEST_P(Kiv1FixedWindowTest, TheWindowManagerKeepsItsSize)
{
    const FixedWindowCase c = GetParam();
    const std::string name = c.window;
    if (c.onResults || name == "deletion dialog") ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
    if (c.onResults) {
        ClickOn(w().ModeButton(1));
        ASSERT_TRUE(sim::waitUntil([&] { return s().ResultsMode == 1 && w().Form().enabled(); })) << "the analysis did not run";
    }
    std::size_t windows = 1;
    std::function<void()> open = [&] { ClickOn(w().Command(c.command)); };
    if (c.command < 0)
        open = [&] {
            controls::OutTopBar& bar = w().TopBar();
            const platform::Rect close = bar.ButtonRect(controls::OutTopBar::kClose);
            const platform::Rect at = bar.window().screenRect();
            ClickOnScreen({at.left + (close.left + close.right) / 2, at.top + (close.top + close.bottom) / 2});
        };
    if (name == "deletion dialog") {
        // The member page on member 2, and its deletion key.
        windows = 2;
        open = [&] {
            PlaneDataEntryPage& page = program->Page();
            ClickOn(w().Command(13));
            ASSERT_TRUE(sim::waitUntil([&] { return page.Loaded() && page.Form().isShown(); })) << "no member page";
            ASSERT_TRUE(HoldsTheKeyboard(page.Form())) << "the member page is not on the screen";
            ClickOn(page.PageKey(2));
            ASSERT_TRUE(sim::waitUntil([&] { return page.Record() == 2; })) << "record " << page.Record();
            ClickOn(page.PageKey(1));
        };
    }
    bool checked = false;
    const bool opened = WhileNewWindowsOpen(open, windows, [&] {
        platform::Form* form = FormOf(name);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(FixedSizeToTheWindowManager(*form, false)) << "the " << name;
        checked = true;
    });
    EXPECT_TRUE(opened) << "the " << name << " did not open";
    EXPECT_TRUE(checked);
    EXPECT_FALSE(program->EndCode());
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Windows, Kiv1FixedWindowTest,
                         ::testing::Values(FixedWindowCase{"open-file dialog", 21, false},
                                           FixedWindowCase{"snap spacing box", 8, false},
                                           FixedWindowCase{"save-name box", 22, false},
                                           FixedWindowCase{"main data", 12, false},
                                           FixedWindowCase{"profile page", 10, false},
                                           FixedWindowCase{"group-profile page", 11, false},
                                           FixedWindowCase{"member page", 13, false},
                                           FixedWindowCase{"load-type page", 14, false},
                                           FixedWindowCase{"joint page", 15, false},
                                           FixedWindowCase{"deletion dialog", 13, false},
                                           FixedWindowCase{"exit confirmation", -1, false},
                                           FixedWindowCase{"result pages", 23, true},
                                           FixedWindowCase{"print dialog", 26, true}),
                         [](const ::testing::TestParamInfo<FixedWindowCase>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.window))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

// ---------------------------------------------------------------- the keyboard back to the owner

enum class CloseWay { Escape, Ok, CloseBox };

struct KeyboardBackCase {
    const char* window;  // "main data" (command 12) or "member page" (command 13)
    CloseWay way;
    bool minimiseTheWindow;  // the window itself minimised and restored, else the main window
};

class Kiv1KeyboardBackTest : public Kiv1WindowManagerTest, public ::testing::WithParamInterface<KeyboardBackCase> {
protected:
    void TearDown() override
    {
        if (program && program->MainData().Loaded()) program->MainData().Form().unload();
        Kiv1WindowManagerTest::TearDown();
    }
};

// A window that disables the main window, opened for the first time in the run, minimised and restored (itself,
// which takes the main window with it, or the main window) while it is open, then closed: the keyboard goes back
// to the main window, and another program's window on the desktop neither gets it nor comes up over the main
// window (after the window itself had been minimised, the window manager gave it the keyboard and raised it).
TEST_P(Kiv1KeyboardBackTest, AfterAMinimiseTheKeyboardGoesBackToTheMainWindowNotToAnotherProgram)
{
    const KeyboardBackCase c = GetParam();
    test_support::OtherProgramWindow other(x_, platform::Rect::fromSize(700, 500, 320, 240));
    // The user worked in the other program, then came back to Kiv1.
    ASSERT_NO_FATAL_FAILURE(ComeBackFromAnotherProgram(other.Id(), w().Form()));

    const bool page = std::string(c.window) == "member page";
    ClickOn(w().Command(page ? 13 : 12));
    platform::Form& form = page ? program->Page().Form() : program->MainData().Form();
    ASSERT_TRUE(sim::waitUntil([&] { return (page ? program->Page().Loaded() : program->MainData().Loaded()) && form.isShown(); }))
        << "the click opened no " << c.window;
    const xcb_window_t opened = XWindowOf(form);
    ASSERT_NO_FATAL_FAILURE(MinimiseAndRestore(w().Form(), form, c.minimiseTheWindow ? form : w().Form()));
    ASSERT_TRUE(HoldsTheKeyboard(form)) << "the " << c.window << " does not hold the keyboard after the restore";

    switch (c.way) {
    case CloseWay::Escape: ASSERT_NO_FATAL_FAILURE(PressKeyOnScreen(0xff1b)); break;
    case CloseWay::Ok: ClickOn(program->MainData().TitleBar().OkButton()); break;
    case CloseWay::CloseBox:
        if (page) AskWindowManager(opened, "_NET_CLOSE_WINDOW", 0, 2);  // the window manager's frame
        else ClickOn(program->MainData().TitleBar().CloseButton());
        break;
    }
    ASSERT_TRUE(sim::waitUntil([&] { return !Listed(opened) && w().Form().enabled(); })) << "the window did not close";
    ExpectTheKeyboardBackWith(w().Form(), other.Id(), c.window);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

INSTANTIATE_TEST_SUITE_P(Windows, Kiv1KeyboardBackTest,
                         ::testing::Values(KeyboardBackCase{"main data", CloseWay::Escape, true},
                                           KeyboardBackCase{"main data", CloseWay::Escape, false},
                                           KeyboardBackCase{"main data", CloseWay::Ok, true},
                                           KeyboardBackCase{"main data", CloseWay::Ok, false},
                                           KeyboardBackCase{"main data", CloseWay::CloseBox, true},
                                           KeyboardBackCase{"main data", CloseWay::CloseBox, false},
                                           KeyboardBackCase{"member page", CloseWay::Escape, true},
                                           KeyboardBackCase{"member page", CloseWay::Escape, false},
                                           KeyboardBackCase{"member page", CloseWay::CloseBox, true},
                                           KeyboardBackCase{"member page", CloseWay::CloseBox, false}),
                         [](const ::testing::TestParamInfo<KeyboardBackCase>& info) {
                             std::string name = std::string(info.param.window) == "member page" ? "MemberPage" : "MainData";
                             const CloseWay way = info.param.way;
                             return name + (way == CloseWay::Escape ? "_Escape" : way == CloseWay::Ok ? "_Ok" : "_CloseBox") +
                                    (info.param.minimiseTheWindow ? "_ItselfMinimised" : "_MainMinimised");
                         });

// ---------------------------------------------------------------- every window gives the keyboard back

struct AnyWindowBackCase {
    const char* window;
    int command;             // the command button that opens it
    bool escape;             // closed with Escape, else with the window manager's close box
    bool minimiseTheWindow;  // the window itself minimised and restored, else the main window
};

class Kiv1AnyWindowBackTest : public Kiv1WindowManagerTest, public ::testing::WithParamInterface<AnyWindowBackCase> {};

// Each window that disables the main window, minimised and restored (itself or the main window) and closed with
// Escape or the window manager's close box: the keyboard goes back to the main window, never to another
// program's window on the desktop, and that window does not come up over the main window.
TEST_P(Kiv1AnyWindowBackTest, TheKeyboardGoesBackToTheMainWindow)
{
    const AnyWindowBackCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ExpectTheKeyboardBackAfterAMinimise(w().Form(), [&] { ClickOn(w().Command(c.command)); }, c.window,
                                                                c.minimiseTheWindow, c.escape));
    for (const auto& m : messages) ADD_FAILURE() << m;
}

std::vector<AnyWindowBackCase> AnyWindowBackCases()
{
    // The snap spacing box leaves the main window enabled: a main window restored from the task bar keeps
    // the keyboard the window manager gave it, so the box is not among these.
    const std::pair<const char*, int> windows[] = {{"open-file dialog", 21}, {"save-name box", 22},
                                                   {"profile page", 10},     {"group-profile page", 11},
                                                   {"load-type page", 14},   {"joint page", 15}};
    std::vector<AnyWindowBackCase> cases;
    for (const auto& [name, command] : windows)
        for (const bool escape : {true, false})
            for (const bool itself : {true, false}) cases.push_back({name, command, escape, itself});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Windows, Kiv1AnyWindowBackTest, ::testing::ValuesIn(AnyWindowBackCases()),
                         test_support::KeyboardBackCaseName<AnyWindowBackCase>);

// ---------------------------------------------------------------- the windows of the results give the keyboard back

class Kiv1ResultsWindowBackTest : public Kiv1WindowManagerTest, public ::testing::WithParamInterface<AnyWindowBackCase> {};

// On the results of a run, the result pages and the print dialog (both leave the main window enabled) and the
// exit confirmation take the keyboard when a click opens them, as a window shown over its owner does; each
// minimised and restored (itself, or the main window for the exit confirmation, which keeps the main window
// disabled) and closed (the exit confirmation with Escape too): the keyboard goes back to the main window, never
// to another program's window on the desktop. The result pages and the print dialog left the keyboard where it
// was: typed keys went to the main window, and once one of them was closed the window manager could hand the
// keyboard to any window.
TEST_P(Kiv1ResultsWindowBackTest, TheKeyboardGoesBackToTheMainWindow)
{
    const AnyWindowBackCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
    ClickOn(w().ModeButton(1));
    ASSERT_TRUE(sim::waitUntil([&] { return s().ResultsMode == 1 && w().Form().enabled(); })) << "the analysis did not run";
    sim::wait(600);
    const auto opener = [&]() -> std::function<void()> {
        if (c.command >= 0) return [&] { ClickOn(w().Command(c.command)); };
        return [&] {
            controls::OutTopBar& bar = w().TopBar();
            const platform::Rect close = bar.ButtonRect(controls::OutTopBar::kClose);
            const platform::Rect at = bar.window().screenRect();
            ClickOnScreen({at.left + (close.left + close.right) / 2, at.top + (close.top + close.bottom) / 2});
        };
    }();
    ASSERT_NO_FATAL_FAILURE(ExpectTheKeyboardBackAfterAMinimise(w().Form(), opener, c.window, c.minimiseTheWindow, c.escape));
    EXPECT_FALSE(program->EndCode());
    for (const auto& m : messages) ADD_FAILURE() << m;
}

std::vector<AnyWindowBackCase> ResultsWindowBackCases()
{
    const std::pair<const char*, int> windows[] = {{"result pages", 23}, {"print dialog", 26}, {"exit confirmation", -1}};
    std::vector<AnyWindowBackCase> cases;
    for (const auto& [name, command] : windows)
        for (const bool escape : {true, false})
            // Only the exit confirmation has an Escape key.
            if (!escape || command < 0)
                for (const bool itself : {true, false})
                    // The result pages and the print dialog leave the main window enabled: a main window
                    // restored from the task bar may keep the keyboard the window manager gave it, so they are
                    // minimised and restored themselves.
                    if (itself || command < 0) cases.push_back({name, command, escape, itself});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Windows, Kiv1ResultsWindowBackTest, ::testing::ValuesIn(ResultsWindowBackCases()),
                         test_support::KeyboardBackCaseName<AnyWindowBackCase>);

}  // namespace
}  // namespace kiv1

int main(int argc, char** argv) { return test_support::RunTestsOnDesktop(argc, argv); }
