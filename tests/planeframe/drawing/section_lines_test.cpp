// The side lines of a member's section: offsets, hidden flags, the one-sided shift, group merging,
// and the quarter of negative angles.

#include <gtest/gtest.h>

#include <vector>

#include "planeframe/drawing/section_kind.h"
#include "planeframe/drawing/section_lines.h"
#include "planeframe/model/fixed_name.h"
#include "planeframe/model/section_from_name.h"

namespace kiv1 {
namespace {

struct Line {
    double offset;
    int hidden;
};

std::vector<Line> LinesOf(const PlaneProgramState& s)
{
    std::vector<Line> lines;
    for (int k = 1; k <= s.SectionLineCount; ++k)
        lines.push_back({s.SectionLineOffset[static_cast<std::size_t>(k)], s.SectionLineHidden[static_cast<std::size_t>(k)]});
    return lines;
}

void ExpectLines(const PlaneProgramState& s, const std::vector<Line>& expected, const std::string& what)
{
    const std::vector<Line> lines = LinesOf(s);
    ASSERT_EQ(lines.size(), expected.size()) << what;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i].offset, expected[i].offset, 1e-4) << what << " line " << i + 1;
        EXPECT_EQ(lines[i].hidden, expected[i].hidden) << what << " line " << i + 1;
    }
}

ProfileRecord Profile(const std::string& name, int type, int h, int b, float tw, float tf)
{
    ProfileRecord p;
    p.Name = FitName(name);
    p.Type = static_cast<std::int16_t>(type);
    p.H = static_cast<std::int16_t>(h);
    p.B = static_cast<std::int16_t>(b);
    p.Tw = tw;
    p.Tf = tf;
    return p;
}

struct ProfileCase {
    const char* what;
    ProfileRecord profile;
    double memberAngle;
    std::vector<Line> lines;
};

TEST(BuildSectionLines, LibraryProfilesByTypeAndQuarter)
{
    const ProfileRecord ipe = Profile("IPE200", 1, 200, 100, 5.6f, 8.5f);
    const ProfileRecord upn = Profile("UPN200", 2, 200, 75, 8.5f, 11.5f);
    const ProfileRecord angle = Profile("L100", 3, 100, 80, 8, 8);
    const ProfileRecord pipe = Profile("PIPE100", 4, 100, 100, 5, 0);
    const std::vector<ProfileCase> cases = {
        // Angle 0 is quarter 1: depth lines, the inner ones half a flange inside.
        {"I at 0", ipe, 0, {{-100, 0}, {-95.75, 0}, {95.75, 0}, {100, 0}}},
        {"I at 90", ipe, 90, {{-50, 0}, {-2.8, 1}, {2.8, 1}, {50, 0}}},
        // -H, 0, -Tf; the largest offset is 0, so all move by 0.3·100.
        {"angle at 0", angle, 0, {{-70, 0}, {22, 0}, {30, 0}}},
        // 0, B, Tw hidden; the smallest is 0, so all move by -0.3·75.
        {"channel at 270", upn, 270, {{-22.5, 0}, {-14, 1}, {52.5, 0}}},
        {"channel at 0", upn, 0, {{-100, 0}, {-88.5, 1}, {88.5, 1}, {100, 0}}},
        {"pipe", pipe, 37, {{-50, 0}, {-45, 1}, {45, 1}, {50, 0}}},
        // A negative angle folds into 0..3: -200 + 90 = -110 lies in quarter 2 (0, -B, -Tw hidden),
        // moved by +0.3·75 as its largest offset is 0.
        {"channel at -200", upn, -200, {{-52.5, 0}, {14, 1}, {22.5, 0}}},
        // -100 + 90 = -10 lies in quarter 3: H, 0, Tf hidden; the smallest is 0, so all move by -0.3·100.
        {"angle at -100", angle, -100, {{-30, 0}, {-22, 1}, {70, 0}}},
    };
    for (const ProfileCase& c : cases) {
        PlaneProgramState s;
        s.CurrentProfile = c.profile;
        BuildSectionLines(s, SectionKindProfile, c.memberAngle + 90);
        ExpectLines(s, c.lines, c.what);
    }
}

TEST(BuildSectionLines, QuarterOfAnyAngleLiesInZeroToThree)
{
    const std::vector<std::pair<double, int>> cases = {{0, 0}, {89.9, 0}, {90, 1}, {359, 3}, {360, 0},
                                                        {-1, 3}, {-90, 3}, {-91, 2}, {-270, 1}, {-360, 0}};
    for (const auto& [angle, quarter] : cases) EXPECT_EQ(SectionQuarter(angle), quarter) << angle;
}

TEST(BuildSectionLines, RectangleNamesAndMissingSections)
{
    PlaneProgramState s;
    ASSERT_EQ(ClassifyMemberSection(s, FitName("30x60")), SectionKindProfile);
    EXPECT_EQ(s.CurrentProfile.B, 300);
    EXPECT_EQ(s.CurrentProfile.H, 600);
    for (const double memberAngle : {0.0, 45.0, 200.0, -30.0}) {
        BuildSectionLines(s, SectionKindProfile, memberAngle + 90);
        ExpectLines(s, {{-150, 0}, {150, 0}}, "30x60");
    }
    EXPECT_EQ(ClassifyMemberSection(s, FitName("")), SectionKindNone);
    BuildSectionLines(s, SectionKindNone, 90);
    EXPECT_EQ(s.SectionLineCount, 0);
    s.CurrentProfile = Profile("X", 0, 100, 100, 1, 1);
    BuildSectionLines(s, SectionKindProfile, 90);
    EXPECT_EQ(s.SectionLineCount, 0);
}

// A decimal rectangle is drawn at the sizes its values come from, a decimal comma read as a point:
// "25,5x40" is 255 x 400 mm with A = 25.5·40 = 1020 cm², not the 25 x 40 that stops at the comma.
TEST(BuildSectionLines, DecimalRectangleIsDrawnAtTheSizeItsValuesUse)
{
    PlaneProgramState s;
    for (const std::string name : {"25.5x40", "25,5x40", "25,5x40     "}) {
        ASSERT_EQ(ClassifyMemberSection(s, name), SectionKindProfile) << name;
        EXPECT_EQ(s.CurrentProfile.B, 255) << name;
        EXPECT_EQ(s.CurrentProfile.H, 400) << name;
        PlaneProgramState values;
        EXPECT_DOUBLE_EQ(SectionFromName(values, name).Area, s.CurrentProfile.B * s.CurrentProfile.H / 100.0) << name;
    }
}

// A member is drawn as the section whose values its name gives, however the name is padded: "30x30" is the
// 300 x 300 mm rectangle though the angle L30x30x3 holds the text, and IPE200 is itself though an earlier
// name holds it.
TEST(BuildSectionLines, ANameIsDrawnAsTheSectionItsValuesDescribe)
{
    PlaneProgramState s;
    s.ProfileTable[1] = Profile("XIPE200", 1, 400, 180, 8.6f, 13.5f);
    s.ProfileTable[2] = Profile("L30x30x3", 3, 30, 30, 3, 3);
    s.ProfileTable[3] = Profile("IPE200", 1, 200, 100, 5.6f, 8.5f);
    s.ProfileCount = 3;
    for (const std::string name : {"30x30", "30x30       "}) {
        ASSERT_EQ(ClassifyMemberSection(s, name), SectionKindProfile) << name;
        EXPECT_EQ(s.CurrentProfile.Type, 5) << name;
        EXPECT_EQ(s.CurrentProfile.B, 300) << name;
        EXPECT_EQ(s.CurrentProfile.H, 300) << name;
    }
    for (const std::string name : {"IPE200", "IPE200      "}) {
        ASSERT_EQ(ClassifyMemberSection(s, name), SectionKindProfile) << name;
        EXPECT_EQ(s.CurrentProfile.H, 200) << name;
    }
}

TEST(BuildSectionLines, GroupPartsMergeLinesWithinATenthOfAMillimetre)
{
    PlaneProgramState s;
    s.ProfileTable[1] = Profile("TUBE100", 4, 100, 100, 5, 0);
    s.ProfileTable[2] = Profile("IPE100", 1, 100, 55, 4.1f, 10.1f);
    s.ProfileCount = 2;
    PlaneGroupProfileRecord group;
    group.Name = FitName("G1");
    group.PartName[1] = FitName("TUBE100");
    group.PartName[2] = FitName("IPE100");
    group.PartName[3] = FitName("IPE10");  // the beginning of a longer name: no match
    group.PartAngle[2] = 0;
    s.CurrentGroupProfile = group;
    // Member angle -90: the group is seen at 0 degrees. The tube gives -50, -45 h, 45 h, 50; the I
    // section (quarter 0 at 0 degrees) -27.5, 27.5, -2.05 h, 2.05 h.
    BuildSectionLines(s, SectionKindGroup, 0);
    ExpectLines(s, {{-50, 0}, {-45, 1}, {-27.5, 0}, {-2.05, 1}, {2.05, 1}, {27.5, 0}, {45, 1}, {50, 0}}, "group at 0");

    // Seen at 90 degrees the I section shows its depth lines -50, 50, -44.95, 44.95 (all visible):
    // -44.95 lies 0.05 mm from the tube's hidden -45 and makes that line visible.
    BuildSectionLines(s, SectionKindGroup, 90);
    ExpectLines(s, {{-50, 0}, {-45, 0}, {45, 0}, {50, 0}}, "group at 90");
}

}  // namespace
}  // namespace kiv1
