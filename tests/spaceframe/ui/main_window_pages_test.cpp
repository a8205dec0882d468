// The data-entry pages as the main window's toolbar opens them: each page button shows its page for a new
// record with the main window disabled, a value typed there reaches the model, and closing the page enables
// the main window again and releases the button.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/app_settings.h"
#include "platform/qt/application.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/testing/input_simulation.h"
#include "spaceframe/model/table_room.h"
#include "spaceframe/ui/main_window.h"
#include "spaceframe/ui/main_window_dialog_set.h"
#include "spaceframe/ui/record_deletion_dialog.h"
#include "tests/support/scratch_files.h"

using namespace kiv3d;
namespace sim = platform::testing;

namespace {

// Drives the real main window and its dialog set offscreen, with a settings file in a scratch
// folder and a dialog responder that records every message and answers 1. SetUp must build the
// KivMain before the MainWindowDialogSet that refers to it. It then hands the set's launchers to
// the window, shows it and waits until StartupDone is -1. TearDown closes a page left open and
// destroys the set before the window, then closes the analysis files and clears the responder.
// Tests fill ProgramState with AppendJoint and AppendMember, open pages by toolbar clicks or the
// page's own calls, and wait on Loaded.
class MainWindowPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        sim::moveMouseAway();
        folder = test_support::ScratchFolderOfThisTest("main_window_pages_test");
        // The settings file lives in this test's scratch folder, so what the window reads and
        // saves stays inside that folder.
        platform::setSettingsFile((folder / "settings.ini").string());
        platform::DialogResponder responder;
        // Each message box is recorded and answered with 1 instead of waiting for a user; the
        // first test expects the list to stay empty.
        responder.message = [this](const std::string& text, int, const std::string&) {
            messages.push_back(text);
            return 1;
        };
        platform::setDialogResponder(responder);
        window = std::make_unique<KivMain>(s, a, KIV_DATA_DIR);
        // EndProgram is replaced with a no-op, so a window that asks to end the program does not
        // end the test run.
        window->EndProgram = [](int) {};
        dialogs = std::make_unique<MainWindowDialogSet>(s, a, *window, [] {});
        window->SetDialogs(dialogs->Launchers());
        window->Show();
        // Start-up runs after Show; the tests begin only once StartupDone has reached -1.
        ASSERT_TRUE(sim::waitUntil([&] { return s.StartupDone == -1; }));
        sim::flush();
    }
    void TearDown() override
    {
        // A page still open after a failed expectation is closed here, while the set and the
        // window it belongs to still exist.
        if (dialogs && dialogs->Page().Loaded()) dialogs->Page().Close();
        dialogs.reset();
        window.reset();
        a.Files.CloseAll();
        platform::setDialogResponder({});
        sim::flush();
    }
    // Clicks the middle of a window with synthesised input, so the click takes the same path as a
    // user's.
    void Click(platform::Window& w) { sim::click(w, {w.width() / 2, w.height() / 2}); }

    ProgramState s;
    AnalysisState a;
    std::filesystem::path folder;
    std::vector<std::string> messages;
    std::unique_ptr<KivMain> window;
    std::unique_ptr<MainWindowDialogSet> dialogs;
};

TEST_F(MainWindowPagesTest, EachPageButtonOpensItsPageForANewRecordAndClosingReleasesIt)
{
    JointRecord joint;
    for (int j = 0; j < 2; ++j) {
        joint.X = static_cast<float>(4 * j);
        ASSERT_GT(AppendJoint(s, joint), 0);
    }
    // Each toolbar button index with the record count its page belongs to. The counts are read
    // here, before any page opens, and each page is expected to open at count + 1, that is, on a
    // new record.
    const struct {
        int button;
        int count;
    } pages[] = {{10, s.ProfileCount}, {11, s.GroupProfileCount}, {13, s.MemberCount}, {15, s.JointCount}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.button);
        Click(window->Command(page.button).window());
        // The page opens after the click has been handled, so the test waits for Loaded instead of
        // checking at once.
        ASSERT_TRUE(sim::waitUntil([&] { return dialogs->Page().Loaded(); }));
        EXPECT_EQ(s.DataPageKind, page.button);
        EXPECT_EQ(s.CurrentRecord, page.count + 1);
        // While a page is open the main window is disabled and only the page takes input.
        EXPECT_FALSE(window->Form().enabled());
        EXPECT_TRUE(dialogs->Page().Form().enabled());
        dialogs->Page().Close();
        ASSERT_TRUE(sim::waitUntil([&] { return !dialogs->Page().Loaded(); }));
        EXPECT_TRUE(window->Form().enabled());
        // Closing the page also releases its toolbar button, whose value goes back to false.
        EXPECT_FALSE(window->Command(page.button).value());
    }
    // The streamed messages.front() is evaluated only when the expectation fails, which is exactly
    // when the list has an entry.
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(MainWindowPagesTest, AMemberDeletedFromItsPageThroughTheDeletionDialogIsGone)
{
    JointRecord joint;
    for (int j = 0; j < 3; ++j) {
        joint.X = static_cast<float>(4 * j);
        ASSERT_GT(AppendJoint(s, joint), 0);
    }
    MemberRecord member;
    member.Name = "B1";
    member.JointI = 1;
    member.JointJ = 2;
    // AppendMember returns the new member's number counting from 1, so B1 is member 1 and B2 is
    // member 2.
    ASSERT_EQ(AppendMember(s, member), 1);
    member.Name = "B2";
    member.JointI = 2;
    member.JointJ = 3;
    ASSERT_EQ(AppendMember(s, member), 2);

    // Making member 1 current before the sheet opens makes B1 the record the deletion acts on.
    s.CurrentRecord = 1;
    dialogs->Page().ShowMemberSheet();
    ASSERT_TRUE(dialogs->Page().Loaded());
    // Command key 1 brings up the deletion dialog for the current record, which DeletionDialog is
    // then expected to return.
    dialogs->Page().PressCommandKey(1);
    RecordDeletionDialog* deletion = dialogs->Page().DeletionDialog();
    ASSERT_NE(deletion, nullptr);
    ASSERT_TRUE(sim::waitUntil([&] { return deletion->Form().isShown(); }));
    EXPECT_TRUE(deletion->Form().enabled());
    platform::Window& ok = deletion->TitleBar().OkButton();
    Click(ok);
    // After OK the table closes up, so B2 moves into slot 1, as the next line checks.
    ASSERT_TRUE(sim::waitUntil([&] { return s.MemberCount == 1; }));
    EXPECT_EQ(s.MemberTable[1].Name.trimmed(), "B2");
}

TEST_F(MainWindowPagesTest, NameKeysOfANewMemberOfferTheNextFreeNumberOfEachLetter)
{
    JointRecord joint;
    for (int j = 0; j < 2; ++j) {
        joint.X = static_cast<float>(4 * j);
        ASSERT_GT(AppendJoint(s, joint), 0);
    }
    MemberRecord member;
    member.JointI = 1;
    member.JointJ = 2;
    // With B1, B2 and C7 taken, the next free numbers are B3 and C8.
    for (const char* name : {"B1", "B2", "C7"}) {
        member.Name = name;
        ASSERT_GT(AppendMember(s, member), 0);
    }
    Click(window->Command(13).window());
    ASSERT_TRUE(sim::waitUntil([&] { return dialogs->Page().Loaded(); }));
    // A click on the first row brings up the name keys, and the test waits until all six are
    // there.
    sim::click(dialogs->Page().Row(0), {4, 4});
    ASSERT_TRUE(sim::waitUntil([&] { return dialogs->Page().Keys().size() == 6; }));
    // Offers are padded with spaces to five characters; for the letter O, which no member uses,
    // the offer starts at 1.
    EXPECT_EQ(dialogs->Page().Keys()[0].Value, "B3   ");
    EXPECT_EQ(dialogs->Page().Keys()[1].Value, "C8   ");
    EXPECT_EQ(dialogs->Page().Keys()[2].Value, "O1   ");
}

// A page opened by a pick under the select command (the views leave PendingCommand at −1) arms the command
// again when it closes while the toolbar's select button is still down; with the button released it does not.
TEST_F(MainWindowPagesTest, ClosingAPageOpenedUnderTheSelectCommandArmsItAgain)
{
    JointRecord joint;
    for (int j = 0; j < 2; ++j) {
        joint.X = static_cast<float>(4 * j);
        ASSERT_GT(AppendJoint(s, joint), 0);
    }
    MemberRecord member;
    member.Name = "B1";
    member.JointI = 1;
    member.JointJ = 2;
    ASSERT_EQ(AppendMember(s, member), 1);

    Click(window->Command(16).window());
    ASSERT_TRUE(window->Command(16).value());
    EXPECT_EQ(s.PendingCommand, 1);
    for (const bool keepPressed : {true, false}) {
        SCOPED_TRACE(keepPressed);
        // Each round sets the select button directly, then stands in for a view pick:
        // PendingCommand -1, page kind 13 and member 1 current.
        window->SetCommandButtonPressed(16, keepPressed);
        s.PendingCommand = -1;  // the pick that opened the page
        s.DataPageKind = 13;
        s.CurrentRecord = 1;
        dialogs->Page().ShowMemberSheet();
        ASSERT_TRUE(dialogs->Page().Loaded());
        dialogs->Page().Close();
        ASSERT_TRUE(sim::waitUntil([&] { return !dialogs->Page().Loaded(); }));
        EXPECT_EQ(s.PendingCommand, keepPressed ? 1 : -1);
        EXPECT_EQ(window->Command(16).value(), keepPressed);
        EXPECT_EQ(s.WindowLayout[2], 0);
    }
}

}  // namespace
