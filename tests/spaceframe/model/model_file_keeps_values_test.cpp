// The model file keeps values as the model holds them: a save whose text would read back otherwise is refused
// and leaves the old file, a full joint-load list reads whole whatever follows it, and rows beyond the list's
// bound refuse the file; the clean-up's merge adds up only the loads whose sum the file can hold.
#include "spaceframe/model/data_cleanup.h"
#include "spaceframe/model/joint_load_list.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/new_model.h"

#include "model_test_support.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

class ModelFileKeepsValuesTest : public testing::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        NewModel(*s);
        s->JointCount = 2;
        s->JointTable[1].Support = 1;
        s->JointTable[2].X = 4;
        MemberRecord& m = s->MemberTable[++s->MemberCount];
        m.Name = "B1";
        m.Section = "30x50";
        m.JointI = 1;
        m.JointJ = 2;
        m.Area = 1500;
        m.Ix = m.Iy = m.Ib = 312500;
        host.messages.clear();
    }
    std::filesystem::path file(const std::string& name) { return folder / name; }
};

// Each name or text that would come back otherwise: the save is refused with a message naming the part, and
// the file saved before stays byte for byte. The same model with the text put right saves.
TEST_F(ModelFileKeepsValuesTest, ASaveThatWouldReadBackOtherwiseIsRefusedAndKeepsTheOldFile)
{
    ASSERT_TRUE(SaveModelFile(*s, file("M.KV3")));
    const std::string saved = testing::ReadBytes(file("M.KV3"));
    struct Case {
        const char* name;
        std::function<void(ProgramState&)> spoil;
        const char* english;  // the part the message names
    };
    const Case cases[] = {
        {"member name with a quote and a comma", [](ProgramState& m) { m.MemberTable[1].Name = "C\"4, 2"; },
         "Member 1: the name \"C\"4, 2\" holds a double quote (\") the file cannot hold (at its start, or with a comma)"},
        {"section name starting with a quote", [](ProgramState& m) { m.MemberTable[1].Section = "\"30x50"; },
         "The section of member 1: the name \"\"30x50\" holds a double quote"},
        {"material name with a quote and a comma", [](ProgramState& m) { m.MaterialTable[3].Name = "S\"355,A"; },
         "Material 3: the name \"S\"355,A\" holds a double quote"},
        {"title out of the code page", [](ProgramState& m) { m.ProjectTitle = "\xE8\x8D\xB7"; },
         "The file would not read back as the model holds it: the project title"},
        {"title with a line break", [](ProgramState& m) { m.ProjectTitle = "ROOF\nHALL"; },
         "The file would not read back as the model holds it: the project title"},
        {"load case name", [](ProgramState& m) { m.LoadCaseNames[2] = "W\xE8\x8D\xB7"; },
         "The file would not read back as the model holds it: the name of load case 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = std::make_unique<ProgramState>(*s);
        model->AttachHost(&host);
        model->LanguageFlag = 1;
        c.spoil(*model);
        host.messages.clear();
        EXPECT_FALSE(SaveModelFile(*model, file("M.KV3")));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].rfind(c.english, 0), 0u) << host.messages[0];
        EXPECT_NE(host.messages[0].find("the model was not saved"), std::string::npos) << host.messages[0];
        EXPECT_EQ(testing::ReadBytes(file("M.KV3")), saved);
    }
    // The sound names beside them: an apostrophe, a comma, Turkish letters, a double quote inside a name
    // without a comma (written without the quotes around it), a title with quotes.
    s->MemberTable[1].Name = "C'4, \xC3\x87" "ATI";
    s->MemberTable[1].Section = "30x50\"";
    s->MaterialTable[3].Name = "S\"355 \xC3\x96ZEL";
    s->ProjectTitle = "\"HALL\" ROOF, \xC4\xB0ZM\xC4\xB0R";
    s->LoadCaseNames[2] = "R\xC3\x9CZGAR";
    host.messages.clear();
    ASSERT_TRUE(SaveModelFile(*s, file("M.KV3")));
    EXPECT_TRUE(host.messages.empty());
    auto back = freshState();
    ASSERT_TRUE(ReadModelFile(*back, file("M.KV3")));
    EXPECT_EQ(back->MemberTable[1].Name, s->MemberTable[1].Name);
    EXPECT_EQ(back->MemberTable[1].Section, s->MemberTable[1].Section);
    EXPECT_EQ(back->MaterialTable[3].Name, s->MaterialTable[3].Name);
    EXPECT_EQ(back->ProjectTitle, s->ProjectTitle);
    EXPECT_EQ(back->LoadCaseNames[2], s->LoadCaseNames[2]);
}

// A full list of 10000 joint loads has no closing row; what follows it is read as what it is: nothing, a
// closing row, or the user profiles. Rows beyond the 10000 refuse the file, naming the rows and the lines,
// in either language, and the model in memory stays.
TEST_F(ModelFileKeepsValuesTest, AFullJointLoadListReadsWholeAndRowsBeyondItRefuseTheFile)
{
    for (int row = 1; row <= ProgramState::JointLoadListLimit; ++row) s->JointLoadTable[row] = {2, 1, 0, 0, 0.001f, 0, 0, 0};
    ASSERT_TRUE(SaveModelFile(*s, file("FULL.KV3")));
    const std::string full = testing::ReadBytes(file("FULL.KV3"));
    // The line of the first row beyond the list: every line of the file so far, plus one.
    const int nextLine = static_cast<int>(std::count(full.begin(), full.end(), '\n')) + 1;
    const std::string row = "2,1,0,0,0.001,0,0,0\r\n";
    const std::string profile = "\"USER 1      \",5,300,200,10,10,0,0,0,0,0,47.1,0\r\n";
    struct Case {
        const char* name;
        std::string tail;
        int beyond;  // rows beyond the list; 0 for a file read whole
        int profiles;
    };
    const Case cases[] = {
        {"nothing after the list", "", 0, 0},
        {"a closing row", "0,0,0,0,0,0,0,0\r\n", 0, 0},
        {"a user profile", profile, 0, 1},
        {"one row too many", row, 1, 0},
        {"fifty rows too many", [&] { std::string t; for (int k = 0; k < 50; ++k) t += row; return t; }(), 50, 0},
        {"fifty rows too many and a closing row", [&] { std::string t; for (int k = 0; k < 50; ++k) t += row; return t + "0,0,0,0,0,0,0,0\r\n"; }(), 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = full + c.tail;
        if (c.profiles > 0) {
            // The count line announces the user profile: its fourth item.
            std::size_t at = text.find("\r\n") + 2;
            for (int item = 1; item < 4; ++item) at = text.find(',', at) + 1;
            text.replace(at, text.find(',', at) - at, "1");
        }
        testing::WriteBytes(file("T.KV3"), text);
        for (const int language : {0, 1}) {
            auto back = freshState();
            back->LanguageFlag = language;
            back->ProjectTitle = "ON SCREEN";
            host.messages.clear();
            const bool read = ReadModelFile(*back, file("T.KV3"));
            if (c.beyond == 0) {
                ASSERT_TRUE(read) << (host.messages.empty() ? "" : host.messages[0]);
                EXPECT_TRUE(host.messages.empty()) << host.messages.front();
                EXPECT_EQ(JointLoadListLength(*back), ProgramState::JointLoadListLimit);
                EXPECT_EQ(back->UserProfileCount, c.profiles);
                continue;
            }
            EXPECT_FALSE(read);
            ASSERT_EQ(host.messages.size(), 1u);
            const std::string total = std::to_string(10000 + c.beyond);
            const std::string rows = c.beyond == 1 ? "10001" : "10001-" + total;
            const std::string lines = std::to_string(nextLine) +
                                      (c.beyond == 1 ? "" : "-" + std::to_string(nextLine + c.beyond - 1));
            const std::string expected =
                language ? "The file holds " + total + " joint-load rows, but the joint-load table holds at most 10000: rows " +
                               rows + " (file lines " + lines + ") do not fit, and the file was not read."
                         : "Dosyada " + total + " dugum yuku satiri var, dugum yuku tablosu ise en fazla 10000 satir alir: " +
                               rows + ". satirlar (dosya satiri " + lines + ") sigmaz ve dosya okunmadi.";
            EXPECT_EQ(host.messages[0].rfind(expected, 0), 0u) << host.messages[0];
            EXPECT_EQ(back->ProjectTitle, "ON SCREEN");
        }
    }
}

// Joints 2 and 3 coincide; their loads in each case are merged into joint 2. Sums within the largest load
// (1e10) add up as before, also at the limit itself; a sum beyond it leaves the rows apart, and the message
// names the joint and the load case. The model then saves.
TEST_F(ModelFileKeepsValuesTest, TheMergeAddsUpOnlyLoadsWhoseSumTheFileHolds)
{
    s->JointCount = 3;
    s->JointTable[3].X = 4;
    s->JointTable[3].Z = 0.005f;
    const struct {
        int loadCase;
        float first, second;
        bool added;
    } cases[] = {
        {1, -1e10f, -1e10f, false},
        {2, 1, 1, true},
        {3, 5e9f, 5e9f, true},     // exactly the largest load
        {4, -1e10f, 1e10f, true},  // opposite loads cancel
        {5, 1e10f, 1e9f, false},
    };
    int rows = 0;
    for (const auto& c : cases) {
        s->JointLoadTable[++rows] = {2, static_cast<std::uint8_t>(c.loadCase), 0, 0, c.first, 0, 0, 0};
        s->JointLoadTable[++rows] = {3, static_cast<std::uint8_t>(c.loadCase), 0, 0, c.second, 0, 0, 0};
    }
    s->LanguageFlag = 1;
    MergeCoincidentJoints(*s);
    ASSERT_EQ(s->JointCount, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loadCase);
        std::vector<float> pz;
        for (int i = 1, n = JointLoadListLength(*s); i <= n; ++i)
            if (s->JointLoadTable[i].LoadCase == c.loadCase) {
                EXPECT_EQ(s->JointLoadTable[i].Joint, 2);
                pz.push_back(s->JointLoadTable[i].Pz);
            }
        if (c.added)
            EXPECT_EQ(pz, std::vector<float>{c.first + c.second});
        else
            EXPECT_EQ(pz, (std::vector<float>{c.first, c.second}));
    }
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("The loads of merged joints were not added up (joint 2 in load case 1, joint 2 in "
                                    "load case 5): their sum would exceed 10000000000."),
              std::string::npos)
        << host.messages[0];
    host.messages.clear();
    ASSERT_TRUE(SaveModelFile(*s, file("MERGED.KV3")));
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
}

}  // namespace
}  // namespace kiv3d
