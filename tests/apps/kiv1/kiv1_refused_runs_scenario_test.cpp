// Keys typed on past a box of 20 characters, through Kiv1's real windows and message boxes under openbox, typed on
// the X server's keyboard: the 21st key is refused, and the keys after it (a blank, Return, Tab or Escape, then
// "2" and Return) reach neither the box nor a button, whether they come in one burst, at a user's pace, or while
// the refusal's message box shows. They had: a blank pressed the message box's OK, the keyboard came back and the
// rest went in behind the old value, so that the save-name box saved PORTAL's model over PORTAL2.KV1, another
// model, and MAIN DATA stored "PORTALTHE CLIENT". Each box of a largest length is tried: MAIN DATA's texts and
// numbers, the save-name, snap-spacing and new-folder boxes. Afterwards the box holds its value, its window is
// open, the model keeps its values and no file changes. Without Xvfb or openbox the tests are skipped.
#include <gtest/gtest.h>

#include <QApplication>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "planeframe/ui/plane_main_data.h"
#include "planeframe/ui/plane_main_data_form.h"
#include "tests/apps/kiv1/kiv1_x_desktop_test.h"
#include "tests/support/gallery.h"
#include "tests/support/sample_model_files.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;
using test_support::Pace;

// A box of a largest length and how it is reached: the window opened, the box in it, the way it is closed
// afterwards, and the 21 characters a user types over its text.
struct LimitedBox {
    const char* name;
    std::string typed;  // 21 characters
};
const LimitedBox kBoxes[] = {
    {"ProjectName", "PORTAL FRAME REVISION"}, {"Modulus", "2100000.0000000000001"}, {"CaseName", "WIND FROM THE LEFT 20"},
    {"Factor", "1.2345678901234567890"},     {"SaveName", "PORTAL FRAME REVISION"}, {"SnapSpacing", "0.2500000000000000001"},
    {"NewFolder", "PORTAL FRAME REVISION"},
};

// The model's values MAIN DATA edits.
struct MainData {
    std::string title;
    double modulus = 0, subgrade = 0;
    std::array<std::string, LoadCases + 1> names;
    std::array<std::array<double, LoadCases + 1>, Combinations + 1> factors;
    float snap = 0;
    bool operator==(const MainData&) const = default;
};

struct Case {
    LimitedBox box;
    Pace pace;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.box.name << ", " << test_support::NameOf(c.pace); }

class Kiv1RefusedRunsBase : public Kiv1XDesktopTest {
protected:
    Kiv1RefusedRunsBase() : Kiv1XDesktopTest("kiv1_refused_runs") {}

    void SetUp() override
    {
        Kiv1XDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Another model beside the portal, which a save under a name cut short would write over.
        fs::create_directories(programFolder / "KIV1");
        std::string other = test_support::PlaneFrameText();
        other.replace(0, other.find('\r'), "PORTAL 2, ANOTHER");
        test_support::WriteBytes(programFolder / "KIV1" / "PORTAL2.KV1", other);
        ASSERT_NO_FATAL_FAILURE(OpenThePortalFile());
        platform::setDialogResponder({});  // the program's real message boxes
    }
    void TearDown() override
    {
        if (program && program->MainData().Loaded()) program->MainData().Form().unload();
        test_support::RecordMessageBoxes(messages);
        Kiv1XDesktopTest::TearDown();
    }

    MainData Seen()
    {
        return {s().ProjectTitle, s().ElasticModulus, s().SubgradeModulus, s().LoadCaseNames, s().CombinationFactors, s().SnapStep};
    }

    // Opens the window of `name` as a user does and gives the box the keyboard with its text selected; the box
    // and its window.
    std::pair<platform::TextBox*, platform::Form*> Open(const std::string& name)
    {
        PlaneInputBox& input = program->InputBox();
        platform::TextBox* box = nullptr;
        platform::Form* window = nullptr;
        if (name == "SaveName" || name == "SnapSpacing") {
            ClickOn(w().Command(name == "SaveName" ? 22 : 8));
            EXPECT_TRUE(sim::waitUntil([&] { return input.Loaded() && input.Form().isShown(); }));
            box = &input.Text1();
            window = &input.Form();
        } else if (name == "NewFolder") {
            ClickOn(w().Command(21));
            PlaneOpenFileDialog& open = program->OpenFileDialog();
            EXPECT_TRUE(sim::waitUntil([&] { return open.Loaded() && open.Form().isShown(); }));
            ClickOn(open.Button1());
            EXPECT_TRUE(sim::waitUntil([&] { return input.Loaded() && input.Form().isShown(); }));
            box = &input.Text1();
            window = &input.Form();
        } else {
            ClickOn(w().Command(12));
            PlaneMainDataForm& form = program->MainData();
            EXPECT_TRUE(sim::waitUntil([&] { return form.Loaded() && form.Form().isShown(); }));
            box = name == "ProjectName" ? &form.MainField(0)
                  : name == "Modulus"   ? &form.MainField(1)
                  : name == "CaseName"  ? &form.CaseNameField(3)
                                        : &form.FactorField(3, 3);
            window = &form.Form();
        }
        if (!box) return {box, window};
        ClickOnAndWaitForIt(*box);
        EXPECT_TRUE(sim::waitUntil([&] { return box->hasFocus() && FocusedWindow() == XWindowOf(*window); }));
        box->select(0, static_cast<int>(box->text().size()));
        return {box, window};
    }
    // Closes the window of `name`: MAIN DATA with its OK, the input box (and the open dialog) with the close box.
    void Close(const std::string& name)
    {
        if (program->InputBox().Loaded()) program->InputBox().Unload();
        if (program->OpenFileDialog().Loaded()) program->OpenFileDialog().Unload();
        if (PlaneMainDataForm& form = program->MainData(); form.Loaded()) {
            ClickOn(form.TitleBar().OkButton());
            ASSERT_TRUE(sim::waitUntil([&] { return !form.Loaded(); })) << name << ": MAIN DATA's OK did not close it";
        }
        ASSERT_TRUE(sim::waitUntil([&] { return w().Form().enabled(); }));
    }
};

class Kiv1RefusedRunsTest : public Kiv1RefusedRunsBase, public ::testing::WithParamInterface<Case> {};

// Each sequence typed after the key too many, in one run of keys: the box keeps the model's value, the window
// stays open, one message names the text refused and no key answers it (but Return or Escape after a pause of the
// keyboard, which a test that waits for the message box to hold the keyboard on a loaded machine may make); the
// model keeps its values and no file under the program folder changes.
TEST_P(Kiv1RefusedRunsTest, KeysTypedOnAfterTheRefusalReachNoBoxAndNoButton)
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
        const std::string picture = pictured ? "" : "kiv1_refused_run_" + name;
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
        ASSERT_NO_FATAL_FAILURE(Close(name));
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

INSTANTIATE_TEST_SUITE_P(EveryKindOfBox, Kiv1RefusedRunsTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.box.name) + "_" + test_support::NameOf(info.param.pace);
                         });

class Kiv1EveryMainDataBoxTest : public Kiv1RefusedRunsBase {};

// Each of MAIN DATA's 47 boxes in turn, "MY LONG PROJECT NAME FOR THE CLIENT" typed over its text in one burst (a
// blank is the 21st key): each box keeps its value, one message each names the box, and OK stores the model's
// values unchanged ("PORTALTHE CLIENT" had been stored).
TEST_F(Kiv1EveryMainDataBoxTest, EachBoxKeepsItsValue)
{
    const MainData before = Seen();
    ClickOn(w().Command(12));
    PlaneMainDataForm& form = program->MainData();
    ASSERT_TRUE(sim::waitUntil([&] { return form.Loaded() && form.Form().isShown(); }));
    std::vector<std::pair<platform::TextBox*, std::string>> boxes;  // each box and the words naming it
    const char* const mainNames[3] = {"PROJE ADI", "ELASTISITE MODULU", "YATAK KATSAYISI"};
    for (int i = 0; i < 3; ++i) boxes.emplace_back(&form.MainField(i), mainNames[i]);
    for (int c = 1; c <= LoadCases; ++c) boxes.emplace_back(&form.CaseNameField(c), std::to_string(c) + ". yukleme adi");
    for (int k = 1; k <= Combinations; ++k)
        for (int c = 1; c <= LoadCases; ++c) boxes.emplace_back(&form.FactorField(k, c), FactorPlace(s(), k, c));
    ASSERT_EQ(boxes.size(), 47u);
    for (const auto& [box, where] : boxes) {
        const std::string given = box->text();
        SCOPED_TRACE(given);
        ClickOnAndWaitForIt(*box);
        ASSERT_TRUE(sim::waitUntil([&] { return box->hasFocus() && FocusedWindow() == XWindowOf(form.Form()); }));
        box->select(0, static_cast<int>(given.size()));
        const test_support::RefusedRunSeen seen =
            TypeThroughARefusal(*box, form.Form(), "MY LONG PROJECT NAME ", "FOR THE CLIENT", Pace::Burst);
        EXPECT_EQ(seen.text, given);
        EXPECT_EQ(box->text(), given);
        EXPECT_FALSE(seen.answeredByAKey);
        EXPECT_NE(seen.message.find("\"MY LONG PROJECT NAME \" alinmadi"), std::string::npos) << seen.message;
        EXPECT_EQ(seen.message.rfind(where + ": ", 0), 0u) << seen.message;
    }
    ClickOn(form.TitleBar().OkButton());
    ASSERT_TRUE(sim::waitUntil([&] { return !form.Loaded(); }));
    EXPECT_EQ(Seen(), before);
}

// The sound side: 20 characters typed at a user's pace and Return are taken (the save writes the name typed), and
// after a refusal, the text selected after a pause (Ctrl+A) and a shorter name typed go in and are saved,
// PORTAL2.KV1 left as it was.
TEST_F(Kiv1EveryMainDataBoxTest, TwentyCharactersAndANameRetypedAfterARefusalAreTaken)
{
    const fs::path folder = programFolder / "KIV1";
    const std::string other = test_support::ReadBytes(folder / "PORTAL2.KV1");
    const auto [box, window] = Open("SaveName");
    ASSERT_TRUE(box && window);
    ASSERT_NO_FATAL_FAILURE(TypeOnScreenAtPace("PORTAL FRAME REVISIO\n", test_support::UsersPaceMs));
    ASSERT_TRUE(sim::waitUntil([&] { return !program->InputBox().Loaded(); }));
    EXPECT_TRUE(fs::is_regular_file(folder / "PORTAL FRAME REVISIO.KV1"));
    EXPECT_EQ(s().FileName, "PORTAL FRAME REVISIO");

    const auto [again, dialog] = Open("SaveName");
    ASSERT_TRUE(again && dialog);
    const test_support::RefusedRunSeen seen = TypeThroughARefusal(*again, *dialog, "PORTAL FRAME REVISION", "", Pace::UsersPace);
    EXPECT_EQ(seen.text, "PORTAL FRAME REVISIO");
    sim::wait(1100);  // the user's pause (the keyboard quiet for a second) before choosing to type the name again
    ASSERT_NO_FATAL_FAILURE(PressKeysTogetherOnScreen({0xffe3, 'a'}));  // Ctrl+A
    ASSERT_TRUE(sim::waitUntil([&] { return again->selLength() == 20; })) << again->selLength();
    ASSERT_NO_FATAL_FAILURE(TypeOnScreenAtPace("PORTAL REVISION 3\n", test_support::UsersPaceMs));
    ASSERT_TRUE(sim::waitUntil([&] { return !program->InputBox().Loaded(); }));
    EXPECT_TRUE(fs::is_regular_file(folder / "PORTAL REVISION 3.KV1"));
    EXPECT_EQ(test_support::ReadBytes(folder / "PORTAL2.KV1"), other);
}

}  // namespace
}  // namespace kiv1

int main(int argc, char** argv) { return test_support::RunTestsOnDesktop(argc, argv); }
