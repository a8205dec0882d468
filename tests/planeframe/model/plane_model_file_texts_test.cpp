// The texts of a Kiv1 model come back from its file as they stand, or the save is refused: a letter outside code
// page 1254 or a line break would be written as other characters without a word.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_save_model_file.h"
#include "test_folder.h"

namespace kiv1 {
namespace {

// A model with one member 1-2 named "B1" of "30x50".
std::unique_ptr<PlaneProgramState> OneMember()
{
    auto s = std::make_unique<PlaneProgramState>();
    PlaneNewModel(*s);
    s->LanguageFlag = 1;
    s->JointCount = 2;
    s->PlaneJointTable[2].X = 6;
    s->MemberCount = 1;
    s->PlaneMemberTable[1].Name = FitName("B1");
    s->PlaneMemberTable[1].Section = FitName("30x50");
    s->PlaneMemberTable[1].JointI = 1;
    s->PlaneMemberTable[1].JointJ = 2;
    return s;
}

TEST(PlaneModelFileTexts, TextsTheFileCannotHoldRefuseTheSaveAndKeepTheOldFile)
{
    const auto folder = testing::FreshTestFolder();
    const auto path = folder / "M.KV1";
    auto s = OneMember();
    ASSERT_TRUE(PlaneSaveModelFile(*s, path));
    const std::string saved = testing::ReadBytes(path);
    struct Case {
        const char* name;
        std::function<void(PlaneProgramState&)> spoil;
        const char* english;
    };
    const Case cases[] = {
        {"title out of the code page", [](PlaneProgramState& m) { m.ProjectTitle = "\xE8\x8D\xB7 A"; }, "The project title \"\xE8\x8D\xB7 A\""},
        {"title with a line break", [](PlaneProgramState& m) { m.ProjectTitle = "ROOF\nHALL"; }, "The project title \"ROOF\nHALL\""},
        {"member name", [](PlaneProgramState& m) { m.PlaneMemberTable[1].Name = FitName("B\xE8\x8D\xB7"); }, "The name of member 1"},
        {"section", [](PlaneProgramState& m) { m.PlaneMemberTable[1].Section = FitName("30x50\t\x01"); }, "The section of member 1"},
        {"load case name", [](PlaneProgramState& m) { m.LoadCaseNames[3] = "W\xCE\xA9"; }, "The name of load case 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = std::make_unique<PlaneProgramState>(*s);
        c.spoil(*model);
        const PlaneOutcome outcome = PlaneSaveModelFile(*model, path);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message.rfind(c.english, 0), 0u) << outcome.message;
        EXPECT_NE(outcome.message.find("the file cannot hold it (a letter outside code page 1254, or a line break): "
                                       "the model was not saved"),
                  std::string::npos)
            << outcome.message;
        EXPECT_EQ(testing::ReadBytes(path), saved);
    }
    // The sound texts beside them: Turkish letters, a double quote, a comma, a tab, a title of 60 characters.
    s->ProjectTitle = "\"KIRI\xC5\x9E\" \xC3\x87" "ATI, AKS 1-9\tA 2026 ---------------------------------";
    s->PlaneMemberTable[1].Name = FitName("C\"4, \xC4\xB0");
    s->LoadCaseNames[3] = "R\xC3\x9CZGAR";
    ASSERT_TRUE(PlaneSaveModelFile(*s, path));
    auto back = std::make_unique<PlaneProgramState>();
    ASSERT_TRUE(PlaneReadModelFile(*back, path));
    EXPECT_EQ(back->ProjectTitle, s->ProjectTitle);
    EXPECT_EQ(back->PlaneMemberTable[1].Name, s->PlaneMemberTable[1].Name);
    EXPECT_EQ(back->LoadCaseNames[3], s->LoadCaseNames[3]);
}

}  // namespace
}  // namespace kiv1
