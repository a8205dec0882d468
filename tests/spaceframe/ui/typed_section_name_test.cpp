// A section typed by name on the member page brings its values as a pick from the list does, so the member
// analyses as the page shows it; a member the analysis still takes as a hinged bar (Ix = 0) is named in the
// analysis list.
#include "spaceframe/ui/key_panel_keys.h"
#include "spaceframe/ui/property_sheet.h"

#include "helpers/analysis_run.h"
#include "helpers/model_builder.h"
#include "tests/support/recording_view_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

// A 4 m cantilever along X, fixed at joint 1, 1 t down and 1 t sideways at its tip, one library profile
// IPE300; member 1 has no section yet.
std::unique_ptr<ProgramState> cantilever(testing::RecordingViewHost& host, const std::string& name)
{
    auto s = std::make_unique<ProgramState>();
    s->AttachHost(&host);
    s->LanguageFlag = 1;
    ModelBuilder m(*s, FreshFolder("typed_section_name") + "/" + name);
    ProfileRecord& ipe = s->ProfileTable[1];
    ipe = ProfileRecord{};
    ipe.Name = "IPE300";
    ipe.Type = 1;
    ipe.H = 300;
    ipe.B = 150;
    ipe.Tw = 7.1f;
    ipe.Tf = 10.7f;
    ipe.R1 = 15;
    s->ProfileCount = s->LibraryProfileCount = 1;
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0);
    m.Member(1, 2, Section{0, 0, 0, 0});
    s->MemberTable[1].Section = "";
    m.JointLoad(2, 1, 0, 1, 1);
    return s;
}

TEST(TypedSectionName, AMemberTypedByNameAnalysesAsTheSamePick)
{
    testing::RecordingViewHost host;
    auto picked = cantilever(host, "PICKED");
    auto typed = cantilever(host, "TYPED");
    {
        const std::vector<std::string> shown = RowTexts(MakeMemberSheet(*picked, 1));
        std::vector<std::string> rows = shown;
        for (const auto& [row, text] : SectionValueTexts(*picked, "IPE300", kMemberSheetMode))
            rows[static_cast<std::size_t>(row)] = text;
        rows[1] = "IPE300";
        StoreMemberSheet(*picked, 1, rows, shown, false);
    }
    {
        const std::vector<std::string> shown = RowTexts(MakeMemberSheet(*typed, 1));
        std::vector<std::string> rows = shown;
        rows[1] = "IPE300";
        StoreMemberSheet(*typed, 1, rows, shown, false);
    }
    EXPECT_TRUE(host.messages.empty());
    const MemberRecord& p = picked->MemberTable[1];
    const MemberRecord& t = typed->MemberTable[1];
    EXPECT_GT(t.Area, 50);    // IPE300: 53.8 cm² published
    EXPECT_GT(t.Ix, 8000);    // 8356 cm⁴ published
    EXPECT_GT(t.Ib, 15);      // Σ b·t³/3 = 15.57 cm⁴
    EXPECT_EQ(t.Area, p.Area);
    EXPECT_EQ(t.Ix, p.Ix);
    EXPECT_EQ(t.Iy, p.Iy);
    EXPECT_EQ(t.Ib, p.Ib);
    EXPECT_EQ(t.UnitWeight, p.UnitWeight);

    AnalysisRun pickedRun(*picked), typedRun(*typed);
    ASSERT_TRUE(pickedRun.Run());
    ASSERT_TRUE(typedRun.Run());
    EXPECT_EQ(typedRun.Displacement(2, 1), pickedRun.Displacement(2, 1));
    const MemberForceRecord forces = typedRun.Forces(1, 1);
    EXPECT_EQ(forces, pickedRun.Forces(1, 1));
    // Rigid, not a hinged bar: the fixed end carries the moments 1 t · 4 m about both axes.
    EXPECT_NEAR(std::fabs(forces[Mxi]), 4, 1e-3);
    EXPECT_NEAR(std::fabs(forces[Myi]), 4, 1e-3);
}

TEST(TypedSectionName, ValuesTypedWithTheNameAndUnknownNamesAreKept)
{
    testing::RecordingViewHost host;
    auto s = cantilever(host, "KEPT");
    std::vector<std::string> shown = RowTexts(MakeMemberSheet(*s, 1));
    std::vector<std::string> rows = shown;
    rows[1] = "IPE300";
    rows[10] = "1234";  // Ix typed too: the user's value stands, the name fills nothing
    StoreMemberSheet(*s, 1, rows, shown, false);
    EXPECT_EQ(s->MemberTable[1].Ix, 1234);
    EXPECT_EQ(s->MemberTable[1].Area, 0);

    // The name the member already has, typed again, is no new section: its values stay as they are.
    shown = RowTexts(MakeMemberSheet(*s, 1));
    rows = shown;
    rows[1] = "IPE300";
    StoreMemberSheet(*s, 1, rows, shown, false);
    EXPECT_EQ(s->MemberTable[1].Ix, 1234);
    EXPECT_EQ(s->MemberTable[1].Area, 0);
    EXPECT_TRUE(host.messages.empty());

    shown = RowTexts(MakeMemberSheet(*s, 1));
    rows = shown;
    rows[1] = "IPE3OO";
    StoreMemberSheet(*s, 1, rows, shown, false);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("IPE3OO"), std::string::npos) << host.messages[0];
    EXPECT_EQ(s->MemberTable[1].Ix, 1234);
    EXPECT_EQ(s->MemberTable[1].Section.trimmed(), "IPE3OO");
}

TEST(TypedSectionName, AMemberTakenAsAHingedBarIsNamedInTheList)
{
    // Ix = 0 makes a bar hinged at both ends, whatever its section: its moments are 0, and the list says so.
    testing::RecordingViewHost host;
    auto s = cantilever(host, "BAR");
    ModelBuilder m(*s, FreshFolder("typed_section_name") + "/BAR");
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0, 2);
    m.Member(1, 2, Section{10, 0, 100, 0}, 0, 0, 0, "D");
    m.JointLoad(2, 1, 1, 0, 0);
    AnalysisRun run(*s);
    ASSERT_TRUE(run.Run());
    // The member's 12-character name, then the note.
    EXPECT_TRUE(run.HasLine("D1           Ix=0: analysed as a bar hinged at both ends"));
}

}  // namespace
}  // namespace kiv3d
