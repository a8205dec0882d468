// A section typed by name on the member page brings its values as a pick from the list does, so the member
// analyses as the page shows it; a member the analysis still takes as a hinged bar (Ix = 0) is named in the
// analysis list.
#include "spaceframe/ui/key_panel_keys.h"
#include "spaceframe/ui/property_sheet.h"
#include "spaceframe/model/number_routines.h"

#include "helpers/analysis_run.h"
#include "helpers/model_builder.h"
#include "tests/support/recording_view_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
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

// A second library profile, HEA200 (H 190, B 200, tw 6.5, tf 10 mm), beside IPE300.
ProfileRecord& AddHea200(ProgramState& s)
{
    ProfileRecord& hea = s.ProfileTable[2];
    hea = ProfileRecord{};
    hea.Name = "HEA200";
    hea.Type = 1;
    hea.H = 190;
    hea.B = 200;
    hea.Tw = 6.5f;
    hea.Tf = 10;
    s.ProfileCount = s.LibraryProfileCount = 2;
    return hea;
}

// The member page of `member` stored as the user leaves it: `section` typed as its name and the rows of
// `typed` (row → text) over what it showed; `picked`: the section's values first filled in as a pick from the
// list fills them.
void StoreTypedSection(ProgramState& s, int member, const std::string& section,
                       const std::map<int, std::string>& typed = {}, bool picked = false)
{
    const std::vector<std::string> shown = RowTexts(MakeMemberSheet(s, member));
    std::vector<std::string> rows = shown;
    if (picked)
        for (const auto& [row, text] : SectionValueTexts(s, section, kMemberSheetMode)) rows[static_cast<std::size_t>(row)] = text;
    rows[1] = section;
    for (const auto& [row, text] : typed) rows[static_cast<std::size_t>(row)] = text;
    StoreMemberSheet(s, member, rows, shown, false);
}

TEST(TypedSectionName, AMemberTypedByNameAnalysesAsTheSamePick)
{
    testing::RecordingViewHost host;
    auto picked = cantilever(host, "PICKED");
    auto typed = cantilever(host, "TYPED");
    StoreTypedSection(*picked, 1, "IPE300", {}, true);
    StoreTypedSection(*typed, 1, "IPE300");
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
    StoreTypedSection(*s, 1, "IPE300", {{10, "1234"}});  // Ix typed too: the user's value stands, the name fills the others
    EXPECT_EQ(s->MemberTable[1].Ix, 1234);
    EXPECT_GT(s->MemberTable[1].Area, 50);
    const float area = s->MemberTable[1].Area;

    // The name the member already has, typed again, is no new section: its values stay as they are.
    StoreTypedSection(*s, 1, "IPE300");
    EXPECT_EQ(s->MemberTable[1].Ix, 1234);
    EXPECT_EQ(s->MemberTable[1].Area, area);
    EXPECT_TRUE(host.messages.empty());

    StoreTypedSection(*s, 1, "IPE3OO");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("Section \"IPE3OO\" is not known: the member keeps its section"), std::string::npos)
        << host.messages[0];
    // The member keeps what it had: a name no section answers to would be analysed with another's values.
    EXPECT_EQ(s->MemberTable[1].Ix, 1234);
    EXPECT_EQ(s->MemberTable[1].Section.trimmed(), "IPE300");
}

// A name typed with some of the value rows: each row typed keeps what was typed, every other value row
// takes the named section's value, so the member never carries the old section's values under the new
// name. Member 1 holds HEA200 with its values; IPE300 is typed with G 99, or with Ix, or with A and Ib.
TEST(TypedSectionName, ANameTypedWithValueRowsFillsEveryRowNotTyped)
{
    testing::RecordingViewHost host;
    struct Case {
        const char* what;
        std::map<int, std::string> typed;  // row → text; 8 G, 9 A, 10 Ix, 11 Iy, 12 Ib
    };
    const Case cases[] = {
        {"G", {{8, "99"}}},
        {"Ix", {{10, "1234.5"}}},
        {"A and Ib", {{9, "12.25"}, {12, "0.7"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = cantilever(host, "FILLS");
        AddHea200(*s);
        StoreTypedSection(*s, 1, "HEA200");
        ASSERT_EQ(s->MemberTable[1].Section.trimmed(), "HEA200");
        ASSERT_GT(s->MemberTable[1].Ix, 3000);  // HEA200: 3692 cm⁴ published
        StoreTypedSection(*s, 1, "IPE300", c.typed);
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        std::map<int, double> expected;
        for (const auto& [row, text] : SectionValueTexts(*s, "IPE300", kMemberSheetMode)) expected[row] = ParseNumber(text);
        for (const auto& [row, text] : c.typed) expected[row] = ParseNumber(text);
        const MemberRecord& m = s->MemberTable[1];
        EXPECT_EQ(m.Section.trimmed(), "IPE300");
        EXPECT_EQ(m.UnitWeight, static_cast<std::int16_t>(std::lround(expected[8])));
        EXPECT_EQ(m.Area, static_cast<float>(expected[9]));
        EXPECT_EQ(m.Ix, static_cast<float>(expected[10]));
        EXPECT_EQ(m.Iy, static_cast<float>(expected[11]));
        EXPECT_EQ(m.Ib, static_cast<float>(expected[12]));
        // IPE300's own values where nothing was typed (published A = 53.8 cm², Ix = 8356 cm⁴, Iy = 604 cm⁴).
        if (!c.typed.count(10)) {
            EXPECT_NEAR(m.Ix, 8356, 0.03 * 8356);
        }
        if (!c.typed.count(9)) {
            EXPECT_NEAR(m.Area, 53.8, 0.03 * 53.8);
        }
        EXPECT_NEAR(m.Iy, 604, 0.03 * 604);
    }
}

// A name that only contains or begins a section's name is no section: it is told, and the member keeps its
// section and values; the analysis and the views take the same rule.
TEST(TypedSectionName, ANameThatOnlyContainsASectionsNameIsNotKnown)
{
    testing::RecordingViewHost host;
    for (const char* name : {"PE300", "300", "IPE30", "ipe300"}) {
        SCOPED_TRACE(name);
        host.messages.clear();
        auto s = cantilever(host, "PART");
        StoreTypedSection(*s, 1, "IPE300");
        const MemberRecord before = s->MemberTable[1];
        ASSERT_GT(before.Ix, 8000);
        StoreTypedSection(*s, 1, name);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].find("Section \"" + std::string(name) + "\" is not known: the member keeps its section"),
                  std::string::npos)
            << host.messages[0];
        EXPECT_TRUE(s->MemberTable[1] == before);
    }
}

// The boxes start blank-padded, so a name typed after the blanks keeps them in front of it.
TEST(TypedSectionName, ATypedNameLosesTheBlanksAroundItBeforeItIsLookedUp)
{
    testing::RecordingViewHost host;
    auto s = cantilever(host, "BLANKS");
    ProfileRecord& hea = AddHea200(*s);
    hea.R1 = 18;
    const auto valuesOf = [&](const std::string& name) {
        auto fresh = cantilever(host, "VALUES");
        fresh->ProfileTable[2] = hea;
        fresh->ProfileCount = fresh->LibraryProfileCount = 2;
        StoreTypedSection(*fresh, 1, name, {}, true);
        return fresh->MemberTable[1];
    };
    const MemberRecord ipe = valuesOf("IPE300"), heaPicked = valuesOf("HEA200");
    ASSERT_GT(ipe.Ix, 8000);
    ASSERT_GT(heaPicked.Ix, 3000);  // HEA200: 3692 cm⁴ published
    ASSERT_NE(ipe.Ix, heaPicked.Ix);

    // A new member: "      IPE300" is IPE300, counted, with its values.
    ASSERT_EQ(s->MemberCount, 1);
    s->MemberTable[2].JointI = 1;
    s->MemberTable[2].JointJ = 2;
    StoreTypedSection(*s, 2, "      IPE300");
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(s->MemberCount, 2);
    EXPECT_EQ(s->MemberTable[2].Section.trimmed(), "IPE300");
    EXPECT_EQ(s->MemberTable[2].Area, ipe.Area);
    EXPECT_EQ(s->MemberTable[2].Ix, ipe.Ix);
    EXPECT_EQ(s->MemberTable[2].Iy, ipe.Iy);
    EXPECT_EQ(s->MemberTable[2].Ib, ipe.Ib);

    // Over IPE300, "  HEA200" is HEA200, and brings HEA200's values, not IPE300's.
    StoreTypedSection(*s, 2, "  HEA200    ");
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(s->MemberTable[2].Section.trimmed(), "HEA200");
    EXPECT_EQ(s->MemberTable[2].Area, heaPicked.Area);
    EXPECT_EQ(s->MemberTable[2].Ix, heaPicked.Ix);
    EXPECT_EQ(s->MemberTable[2].Iy, heaPicked.Iy);

    // A new member with a name no section answers to is not counted, and says so.
    s->MemberTable[3].JointI = 1;
    s->MemberTable[3].JointJ = 2;
    StoreTypedSection(*s, 3, "   IPE999");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("Section \"IPE999\" is not known: the member is not counted without a section"),
              std::string::npos)
        << host.messages[0];
    EXPECT_EQ(s->MemberCount, 2);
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
