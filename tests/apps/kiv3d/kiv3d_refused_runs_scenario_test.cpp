// Keys typed on past a box of 20 characters, through Kiv3D's real windows and message boxes under openbox, typed on
// the X server's keyboard: the 21st key is refused, and the keys after it (a blank, Return, Tab or Escape, then
// "2" and Return) reach neither the box nor a button, whether they come in one burst, at a user's pace, or while
// the refusal's message box shows. A blank had pressed the message box's OK and the keys after it went in behind
// the old value: MAIN DATA stored "CANTILEVERTHE CLIENT". Each box of a largest length is tried: MAIN DATA's
// project name, load-case names and factors, the snap-spacing and new-folder boxes. Afterwards the box holds its
// value, its window is open, the model keeps its values and no file changes. Without Xvfb or openbox the tests
// are skipped.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "spaceframe/ui/file_browser_dialog.h"
#include "spaceframe/ui/general_data_form.h"
#include "spaceframe/ui/input_box_dialog.h"
#include "tests/apps/kiv3d/kiv3d_x_desktop_test.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;
using test_support::Pace;

// A box of a largest length and the 21 characters a user types over its text.
struct LimitedBox {
    const char* name;
    std::string typed;
};
const LimitedBox kBoxes[] = {
    {"ProjectName", "CANTILEVER REVISION 2"}, {"CaseName", "WIND FROM THE LEFT 20"}, {"Factor", "1.2345678901234567890"},
    {"SnapSpacing", "0.2500000000000000001"}, {"NewFolder", "CANTILEVER REVISION 2"},
};

// The model's values MAIN DATA and the snap-spacing box edit.
struct MainData {
    std::string title;
    std::vector<std::string> names;
    std::vector<float> factors;
    int cases = 0;
    float snap = 0;
    bool operator==(const MainData&) const = default;
};

struct Case {
    LimitedBox box;
    Pace pace;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.box.name << ", " << test_support::NameOf(c.pace); }

class Kiv3DRefusedRunsBase : public Kiv3DXDesktopTest {
protected:
    Kiv3DRefusedRunsBase() : Kiv3DXDesktopTest("kiv3d_refused_runs") {}

    void SetUp() override
    {
        Kiv3DXDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_TRUE(HoldsTheKeyboard(W().Form(), kFirstFocusMs)) << "the main window did not get the keyboard";
        // The model opened and another beside it, which nothing typed may touch.
        ASSERT_NO_FATAL_FAILURE(WriteLFrame("CANTILEVER"));
        ASSERT_NO_FATAL_FAILURE(WriteLFrame("OTHER"));
        ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "CANTILEVER.KV3"));
        platform::setDialogResponder({});  // the program's real message boxes
    }
    void CloseOpenWindows() override
    {
        if (FileBrowserDialog* b = program->Dialogs().FileBrowser(); b && b->FolderBox() && b->FolderBox()->Loaded())
            b->FolderBox()->Unload();
        if (FileBrowserDialog* b = program->Dialogs().FileBrowser(); b && b->Loaded()) b->Unload();
        if (InputBoxDialog* box = program->Dialogs().SnapSpacingBox(); box && box->Loaded()) box->Unload();
        if (GeneralDataForm* g = program->Dialogs().GeneralData(); g && g->Loaded()) g->Unload();
    }
    void TearDown() override
    {
        test_support::RecordMessageBoxes(messages);
        Kiv3DXDesktopTest::TearDown();
    }
    KivMain& W() { return program->Window(); }

    MainData Seen()
    {
        MainData m{S().ProjectTitle, {}, {}, S().LoadCaseCount, S().SnapStep};
        m.names.assign(S().LoadCaseNames.begin(), S().LoadCaseNames.end());
        for (const auto& row : S().CombinationFactors) m.factors.insert(m.factors.end(), row.begin(), row.end());
        return m;
    }

    // Opens the window of `name` as a user does and gives the box the keyboard with its text selected; the box
    // and its window.
    std::pair<platform::TextBox*, platform::Form*> Open(const std::string& name)
    {
        if (name == "SnapSpacing") {
            ClickOn(W().Command(8).window());
            InputBoxDialog* box = nullptr;
            EXPECT_TRUE(sim::waitUntil([&] { return (box = program->Dialogs().SnapSpacingBox()) && box->Loaded() && box->Form().isShown(); }));
            return Focused(box ? &box->Text1() : nullptr, box ? &box->Form() : nullptr);
        }
        if (name == "NewFolder") {
            ClickOn(W().Command(1).window());
            FileBrowserDialog* browser = nullptr;
            EXPECT_TRUE(sim::waitUntil([&] { return (browser = program->Dialogs().FileBrowser()) && browser->Loaded() && browser->Form().isShown(); }));
            if (!browser) return {nullptr, nullptr};
            ClickOn(browser->Button1().window());
            InputBoxDialog* box = nullptr;
            EXPECT_TRUE(sim::waitUntil([&] { return (box = browser->FolderBox()) && box->Loaded() && box->Form().isShown(); }));
            return Focused(box ? &box->Text1() : nullptr, box ? &box->Form() : nullptr);
        }
        ClickOn(W().Command(GeneralDataForm::kCommandButton).window());
        GeneralDataForm* general = nullptr;
        EXPECT_TRUE(sim::waitUntil([&] { return (general = program->Dialogs().GeneralData()) && general->Loaded() && general->Form().isShown(); }));
        if (!general) return {nullptr, nullptr};
        platform::TextBox& box = name == "ProjectName" ? general->Texa(0) : name == "CaseName" ? general->Texn(2) : general->Factor(2, 3);
        return Focused(&box, &general->Form());
    }
    std::pair<platform::TextBox*, platform::Form*> Focused(platform::TextBox* box, platform::Form* window)
    {
        if (!box || !window) return {nullptr, nullptr};
        ClickOnAndWaitForIt(*box);
        EXPECT_TRUE(sim::waitUntil([&] { return box->hasFocus() && FocusedWindow() == XWindowOf(*window); }));
        box->select(0, static_cast<int>(box->text().size()));
        return {box, window};
    }
    // Closes what is open: MAIN DATA with its OK, the input boxes and the browser with their close boxes.
    void Close()
    {
        if (GeneralDataForm* g = program->Dialogs().GeneralData(); g && g->Loaded()) {
            ClickOn(g->TitleBar().OkButton());
            ASSERT_TRUE(sim::waitUntil([&] { return !g->Loaded(); })) << "MAIN DATA's OK did not close it";
        }
        CloseOpenWindows();
        ASSERT_TRUE(sim::waitUntil([&] { return W().Form().enabled(); }));
    }
};

class Kiv3DRefusedRunsTest : public Kiv3DRefusedRunsBase, public ::testing::WithParamInterface<Case> {};

// Each sequence typed after the key too many, in one run of keys: the box keeps the model's value, the window
// stays open, one message names the text refused and no key answers it (but Return or Escape after a pause of the
// keyboard, which a test that waits for the message box to hold the keyboard on a loaded machine may make); the
// model keeps its values and no file under the program folder changes.
TEST_P(Kiv3DRefusedRunsTest, KeysTypedOnAfterTheRefusalReachNoBoxAndNoButton)
{
    const Case& c = GetParam();
    const std::string name = c.box.name;
    const MainData before = Seen();
    const std::vector<std::string> files = test_support::EverythingUnder(programFolder);
    bool pictured = false;
    for (const test_support::TypedOn& on : test_support::KeysTypedOn()) {
        SCOPED_TRACE(name + ", " + test_support::NameOf(c.pace) + ", " + on.name);
        const auto [box, window] = Open(name);
        ASSERT_TRUE(box && window);
        const std::string given = box->text();
        const std::string picture = pictured ? "" : "kiv3d_refused_run_" + name;
        pictured = true;
        const test_support::RefusedRunSeen seen = TypeThroughARefusal(*box, *window, c.box.typed, on.keys, c.pace, picture);
        EXPECT_EQ(seen.text, given) << "the box after the keys; the message: " << seen.message;
        EXPECT_TRUE(seen.windowOpen) << "a key of the run closed the window";
        EXPECT_TRUE(seen.boxShown);
        const bool mayAnswer = c.pace == Pace::ThroughTheMessage && (on.keys[0] == '\n' || on.keys[0] == '\x1b');
        if (!mayAnswer) EXPECT_FALSE(seen.answeredByAKey) << "a key typed on answered the message";
        if (!seen.answeredByAKey)
            EXPECT_NE(seen.message.find("\"" + c.box.typed + "\" alinmadi. Eski deger korundu."), std::string::npos) << seen.message;
        EXPECT_EQ(box->text(), given) << "the box once the message was answered";
        EXPECT_TRUE(window->isShown());
        EXPECT_EQ(Seen(), before) << "a value was stored";
        EXPECT_EQ(test_support::ChangedBetween(files, test_support::EverythingUnder(programFolder)), std::vector<std::string>{});
        ASSERT_NO_FATAL_FAILURE(Close());
        EXPECT_EQ(Seen(), before) << "OK stored a value";
        EXPECT_EQ(test_support::ChangedBetween(files, test_support::EverythingUnder(programFolder)), std::vector<std::string>{});
    }
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (const LimitedBox& box : kBoxes)
        for (const Pace pace : {Pace::Burst, Pace::UsersPace, Pace::ThroughTheMessage}) cases.push_back({box, pace});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfBox, Kiv3DRefusedRunsTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.box.name) + "_" + test_support::NameOf(info.param.pace);
                         });

class Kiv3DEveryMainDataBoxTest : public Kiv3DRefusedRunsBase {};

// Each of MAIN DATA's 45 boxes in turn, "MY LONG PROJECT NAME FOR THE CLIENT" typed over its text in one burst (a
// blank is the 21st key): each box keeps its value, one message each names the box, and OK stores the model's
// values unchanged ("CANTILEVERTHE CLIENT" had been stored).
TEST_F(Kiv3DEveryMainDataBoxTest, EachBoxKeepsItsValue)
{
    const MainData before = Seen();
    ClickOn(W().Command(GeneralDataForm::kCommandButton).window());
    GeneralDataForm* general = nullptr;
    ASSERT_TRUE(sim::waitUntil([&] { return (general = program->Dialogs().GeneralData()) && general->Loaded() && general->Form().isShown(); }));
    std::vector<std::pair<platform::TextBox*, std::string>> boxes;  // each box and the words naming it
    boxes.emplace_back(&general->Texa(0), "PROJE ADI");
    for (int j = 1; j <= GeneralDataFormLogic::kColumns; ++j) boxes.emplace_back(&general->Texn(j), std::to_string(j) + ". yukleme adi");
    for (int r = 0; r < GeneralDataFormLogic::kRows; ++r)
        for (int j = 1; j <= GeneralDataFormLogic::kColumns; ++j)
            boxes.emplace_back(&general->Factor(r, j), std::to_string(r + 1) + ". kombinasyon, " + std::to_string(j) + ". yukleme");
    ASSERT_EQ(boxes.size(), 45u);
    for (const auto& [box, where] : boxes) {
        SCOPED_TRACE(where);
        const std::string given = box->text();
        ClickOnAndWaitForIt(*box);
        ASSERT_TRUE(sim::waitUntil([&] { return box->hasFocus() && FocusedWindow() == XWindowOf(general->Form()); }));
        box->select(0, static_cast<int>(given.size()));
        const test_support::RefusedRunSeen seen =
            TypeThroughARefusal(*box, general->Form(), "MY LONG PROJECT NAME ", "FOR THE CLIENT", Pace::Burst);
        EXPECT_EQ(seen.text, given);
        EXPECT_EQ(box->text(), given);
        EXPECT_FALSE(seen.answeredByAKey);
        EXPECT_EQ(seen.message.rfind(where + ": ", 0), 0u) << seen.message;
        EXPECT_NE(seen.message.find("\"MY LONG PROJECT NAME \" alinmadi"), std::string::npos) << seen.message;
    }
    ClickOn(general->TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !general->Loaded(); }));
    EXPECT_EQ(Seen(), before);
}

}  // namespace
}  // namespace kiv3d

int main(int argc, char** argv) { return test_support::RunTestsOnDesktop(argc, argv); }
