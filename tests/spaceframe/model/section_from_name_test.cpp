#include "spaceframe/model/section_from_name.h"

#include "spaceframe/model/section_names.h"
#include "spaceframe/model/section_outline.h"
#include "section_test_profiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace kiv3d {
namespace {

using testing::AddGroup;
using testing::AddProfile;
using testing::MakeGroup;
using testing::MakeProfile;

constexpr double kPi = std::numbers::pi;

// Closed forms of thin-walled shapes without radii, in mm, mm², mm⁴.
struct Plates {
    double area, ix, iy, centreX, centreY;
};

// Rectangles (x0..x1, y0..y1) added up with the parallel-axis rule.
Plates Combine(std::initializer_list<std::array<double, 4>> rectangles)
{
    double area = 0, sx = 0, sy = 0;
    for (const auto& r : rectangles) {
        const double a = (r[1] - r[0]) * (r[3] - r[2]);
        area += a;
        sx += a * (r[0] + r[1]) / 2;
        sy += a * (r[2] + r[3]) / 2;
    }
    const double cx = sx / area, cy = sy / area;
    double ix = 0, iy = 0;
    for (const auto& r : rectangles) {
        const double w = r[1] - r[0], d = r[3] - r[2], a = w * d;
        ix += w * d * d * d / 12 + a * std::pow((r[2] + r[3]) / 2 - cy, 2);
        iy += d * w * w * w / 12 + a * std::pow((r[0] + r[1]) / 2 - cx, 2);
    }
    return {area, ix, iy, cx, cy};
}

void ExpectProperties(const SectionProperties& p, const Plates& expected, double relative = 1e-6)
{
    EXPECT_NEAR(p.SectionArea, expected.area / 100, relative * expected.area / 100);
    EXPECT_NEAR(p.SectionIx, expected.ix / 1e4, relative * expected.ix / 1e4);
    EXPECT_NEAR(p.SectionIy, expected.iy / 1e4, relative * expected.iy / 1e4);
}

class SectionFromNameTest : public ::testing::Test {
protected:
    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
};

TEST_F(SectionFromNameTest, RectangleNameInCentimetres)
{
    const SectionProperties p = SectionFromName(*s, "25x40");
    EXPECT_EQ(p.Kind, SectionKindProfile);
    EXPECT_DOUBLE_EQ(p.SectionArea, 1000);
    EXPECT_DOUBLE_EQ(p.SectionIx, 25.0 * 40 * 40 * 40 / 12);
    EXPECT_DOUBLE_EQ(p.SectionIy, 40.0 * 25 * 25 * 25 / 12);
    EXPECT_EQ(s->CurrentProfile.Type, SectionTypeRectangle);
    EXPECT_EQ(s->CurrentProfile.B, 25);
    EXPECT_EQ(s->CurrentProfile.H, 40);
    EXPECT_EQ(s->CurrentProfile.Name.trimmed(), "25x40");
}

TEST_F(SectionFromNameTest, LargeRectangleAreaIsNotCutTo16Bits)
{
    const SectionProperties p = SectionFromName(*s, "400x100");
    EXPECT_DOUBLE_EQ(p.SectionArea, 40000);
}

// Decimal sizes are taken as typed, a decimal comma as a point: b·h, b·h³/12, h·b³/12 in cm. The views
// draw the same name (ClassifySectionName, mm) at the sizes the values come from.
TEST_F(SectionFromNameTest, DecimalRectangleSizesAreTakenAsTyped)
{
    struct Case {
        const char* name;
        double b, h;  // cm
    };
    for (const Case& c : {Case{"25.5x40", 25.5, 40}, Case{"25,5x40", 25.5, 40}, Case{"24.5x40", 24.5, 40},
                          Case{"30x42.5", 30, 42.5}, Case{"30x42,5", 30, 42.5}, Case{"12.3x45.6", 12.3, 45.6},
                          Case{"25x40", 25, 40},
                          Case{"25.55x40", 25.6, 40}}) {  // beyond the millimetre drawn: the nearest, halves to even
        SCOPED_TRACE(c.name);
        const SectionProperties p = SectionFromName(*s, c.name);
        EXPECT_EQ(p.Kind, SectionKindProfile);
        EXPECT_NEAR(p.SectionArea, c.b * c.h, 1e-9 * c.b * c.h);
        EXPECT_NEAR(p.SectionIx, c.b * c.h * c.h * c.h / 12, 1e-9 * c.b * c.h * c.h * c.h);
        EXPECT_NEAR(p.SectionIy, c.h * c.b * c.b * c.b / 12, 1e-9 * c.h * c.b * c.b * c.b);
        ASSERT_EQ(ClassifySectionName(*s, c.name), SectionKindProfile);
        EXPECT_EQ(s->CurrentProfile.B, std::lround(c.b * 10));
        EXPECT_EQ(s->CurrentProfile.H, std::lround(c.h * 10));
        SectionOutline(*s, SectionTypeRectangle, 0);
        EXPECT_NEAR(OutlineArea(*s) / 100, p.SectionArea, 1e-3) << "drawn as the section analysed";
    }
    // 25.5 x 40 by hand: A = 1020 cm², Ix = 25.5·40³/12 = 136000 cm⁴, Iy = 40·25.5³/12 = 55271.25 cm⁴.
    const SectionProperties p = SectionFromName(*s, "25,5x40");
    EXPECT_DOUBLE_EQ(p.SectionArea, 1020);
    EXPECT_DOUBLE_EQ(p.SectionIx, 136000);
    EXPECT_DOUBLE_EQ(p.SectionIy, 55271.25);
}

// The whole-centimetre names of the picker keep their values exactly.
TEST_F(SectionFromNameTest, WholeCentimetreRectanglesKeepTheirValues)
{
    for (int b = 25; b <= 40; b += 5)
        for (int h = 40; h <= 130; h += 5) {
            const std::string name = std::to_string(b) + "x" + std::to_string(h);
            const SectionProperties p = SectionFromName(*s, name);
            const double bb = b, hh = h;
            EXPECT_EQ(p.SectionArea, bb * hh) << name;
            EXPECT_EQ(p.SectionIx, bb * hh * hh * hh / 12) << name;
            EXPECT_EQ(p.SectionIy, hh * bb * bb * bb / 12) << name;
        }
}

TEST_F(SectionFromNameTest, NamesThatAreNoRectangle)
{
    EXPECT_EQ(SectionFromName(*s, "25X40").Kind, SectionKindNone);  // upper-case X
    EXPECT_EQ(SectionFromName(*s, "x25").Kind, SectionKindNone);    // begins with a letter
    EXPECT_EQ(SectionFromName(*s, "0.3x0.5").Kind, SectionKindNone);
    EXPECT_EQ(SectionFromName(*s, "").Kind, SectionKindNone);
    EXPECT_EQ(SectionFromName(*s, "25x").Kind, SectionKindNone);    // no depth
    EXPECT_EQ(SectionFromName(*s, "25x0").Kind, SectionKindNone);
    // Blanks around the name are no part of it.
    EXPECT_DOUBLE_EQ(SectionFromName(*s, " 25x40  ").SectionArea, 1000);
}

TEST_F(SectionFromNameTest, NegativeRectangleSizeGivesNoSection)
{
    const SectionProperties p = SectionFromName(*s, "30x-50");
    EXPECT_EQ(p.Kind, SectionKindNone);
    EXPECT_EQ(p.SectionArea, 0);
    EXPECT_EQ(p.SectionIx, 0);
}

TEST_F(SectionFromNameTest, ISectionFromItsPlates)
{
    const double h = 300, b = 150, tw = 7.1f, tf = 10.7f;
    AddProfile(*s, MakeProfile("I300", 1, 300, 150, 7.1f, 10.7f));
    const SectionProperties p = SectionFromName(*s, "I300");
    EXPECT_EQ(p.Kind, SectionKindProfile);
    EXPECT_EQ(s->ProfileOutlineIndex[1], 1);
    const Plates expected = Combine({{-b / 2, b / 2, h / 2 - tf, h / 2},
                                     {-tw / 2, tw / 2, -h / 2 + tf, h / 2 - tf},
                                     {-b / 2, b / 2, -h / 2, -h / 2 + tf}});
    ExpectProperties(p, expected);
    EXPECT_GT(p.SectionIx, p.SectionIy);
}

TEST_F(SectionFromNameTest, RootRadiiAddTheirChordedFilletArea)
{
    // Each root fillet of radius r is drawn with two chords from tangent point to tangent point through the
    // arc's middle: the polygon adds (1 - √½) · r² per corner (the exact arc adds (1 - π/4) · r²).
    AddProfile(*s, MakeProfile("I300", 1, 300, 150, 7.1f, 10.7f, 15));
    const double plates = 2 * 150 * 10.7 + (300 - 2 * 10.7) * 7.1;
    const double fillets = 4 * (1 - std::sqrt(0.5)) * 15 * 15;
    EXPECT_NEAR(SectionFromName(*s, "I300").SectionArea, (plates + fillets) / 100, 1e-4);
}

TEST_F(SectionFromNameTest, ChannelFromItsPlates)
{
    const double h = 200, b = 75, tw = 8.5, tf = 11.5;
    AddProfile(*s, MakeProfile("C200", 2, 200, 75, 8.5f, 11.5f));
    const Plates expected =
        Combine({{0, tw, -h / 2, h / 2}, {tw, b, h / 2 - tf, h / 2}, {tw, b, -h / 2, -h / 2 + tf}});
    ExpectProperties(SectionFromName(*s, "C200"), expected);
}

TEST_F(SectionFromNameTest, AngleFromItsLegs)
{
    const double a = 100, t = 10;
    AddProfile(*s, MakeProfile("L100", 3, 100, 100, 10, 10));
    const Plates expected = Combine({{0, t, -a, 0}, {t, a, -t, 0}});
    const SectionProperties p = SectionFromName(*s, "L100");
    ExpectProperties(p, expected);
    EXPECT_NEAR(p.SectionIx, 180.0, 0.1);  // hand calculation: 180.0 cm⁴
    EXPECT_NEAR(p.SectionIx, p.SectionIy, 1e-9 * p.SectionIx);
}

TEST_F(SectionFromNameTest, PipeIsARingNotASolidBar)
{
    // D = 200, t = 10: A = π/4 (200² - 180²), I = π/64 (200⁴ - 180⁴). A solid bar would give 7854 cm⁴.
    AddProfile(*s, MakeProfile("P200", 4, 200, 200, 10, 10));
    const SectionProperties p = SectionFromName(*s, "P200");
    EXPECT_EQ(p.Kind, SectionKindProfile);
    EXPECT_NEAR(p.SectionArea, kPi / 4 * (200.0 * 200 - 180.0 * 180) / 100, 1e-9);
    EXPECT_NEAR(p.SectionIx, 2701.0, 0.1);
    EXPECT_NEAR(p.SectionIx, kPi / 64 * (std::pow(200.0, 4) - std::pow(180.0, 4)) / 1e4, 1e-6);
    EXPECT_DOUBLE_EQ(p.SectionIx, p.SectionIy);
    EXPECT_EQ(s->Outline.OutlineCount, 17);  // the outline is still built for drawing
}

TEST_F(SectionFromNameTest, PipeWallAtLeastTheRadiusIsASolidBar)
{
    AddProfile(*s, MakeProfile("BAR", 4, 100, 100, 80, 80));
    const SectionProperties p = SectionFromName(*s, "BAR");
    EXPECT_NEAR(p.SectionArea, kPi / 4 * 100 * 100 / 100, 1e-9);
    EXPECT_NEAR(p.SectionIx, kPi / 64 * std::pow(100.0, 4) / 1e4, 1e-9);
}

TEST_F(SectionFromNameTest, BackToBackChannels)
{
    const double h = 200, b = 75, tw = 8.5, tf = 11.5, gap = 10;
    AddProfile(*s, MakeProfile("C200", 2, 200, 75, 8.5f, 11.5f));
    AddGroup(*s, MakeGroup("2C200", {{"C200", 5, 0, 0}, {"C200", -5, 0, 180}}));
    const SectionProperties p = SectionFromName(*s, "2C200");
    EXPECT_EQ(p.Kind, SectionKindGroup);
    EXPECT_EQ(s->ProfileOutlineIndex[1], 1);
    EXPECT_EQ(s->ProfileOutlineIndex[2], 1);
    EXPECT_EQ(s->ProfileOutlineIndex[3], 0);
    const double g = gap / 2;
    const Plates expected = Combine({{g, g + tw, -h / 2, h / 2},
                                     {g + tw, g + b, h / 2 - tf, h / 2},
                                     {g + tw, g + b, -h / 2, -h / 2 + tf},
                                     {-g - tw, -g, -h / 2, h / 2},
                                     {-g - b, -g - tw, h / 2 - tf, h / 2},
                                     {-g - b, -g - tw, -h / 2, -h / 2 + tf}});
    // Part angles turn with the divisor 57.295, a hair off π: the tolerance covers it.
    ExpectProperties(p, expected, 1e-4);
}

TEST_F(SectionFromNameTest, GroupPartsEndAtTheFirstBlankPart)
{
    AddProfile(*s, MakeProfile("C200", 2, 200, 75, 8.5f, 11.5f));
    AddGroup(*s, MakeGroup("G", {{"C200", 0, 0, 0}, {"", 0, 0, 0}, {"C200", 500, 0, 0}}));
    const SectionProperties group = SectionFromName(*s, "G");
    const SectionProperties single = SectionFromName(*s, "C200");
    EXPECT_EQ(group.Kind, SectionKindGroup);
    EXPECT_DOUBLE_EQ(group.SectionArea, single.SectionArea);
    EXPECT_DOUBLE_EQ(group.SectionIy, single.SectionIy);
}

TEST_F(SectionFromNameTest, GroupPartMissingFromTheLibraryAddsNothing)
{
    AddProfile(*s, MakeProfile("C200", 2, 200, 75, 8.5f, 11.5f));
    AddGroup(*s, MakeGroup("G", {{"C200", 0, 0, 0}, {"NOSUCH", 300, 0, 0}}));
    const SectionProperties p = SectionFromName(*s, "G");
    EXPECT_EQ(s->ProfileOutlineIndex[2], 0);
    EXPECT_DOUBLE_EQ(p.SectionArea, SectionFromName(*s, "C200").SectionArea);
}

TEST_F(SectionFromNameTest, PipesInAGroupAreRings)
{
    AddProfile(*s, MakeProfile("P200", 4, 200, 200, 10, 10));
    AddGroup(*s, MakeGroup("2P", {{"P200", 100, 0, 0}, {"P200", -100, 0, 0}}));
    const double area = kPi / 4 * (200.0 * 200 - 180.0 * 180);
    const double own = kPi / 64 * (std::pow(200.0, 4) - std::pow(180.0, 4));
    const SectionProperties p = SectionFromName(*s, "2P");
    EXPECT_NEAR(p.SectionArea, 2 * area / 100, 1e-9);
    EXPECT_NEAR(p.SectionIx, 2 * own / 1e4, 1e-6);
    EXPECT_NEAR(p.SectionIy, 2 * (own + area * 100 * 100) / 1e4, 1e-6);
}

TEST_F(SectionFromNameTest, UnknownNameGivesZeros)
{
    AddProfile(*s, MakeProfile("C200", 2, 200, 75, 8.5f, 11.5f));
    const SectionProperties p = SectionFromName(*s, "HEB300");
    EXPECT_EQ(p.Kind, SectionKindNone);
    EXPECT_EQ(p.SectionArea, 0);
    EXPECT_EQ(p.SectionIx, 0);
    EXPECT_EQ(p.SectionIy, 0);
}

TEST_F(SectionFromNameTest, NameBeginningWithMinusIsLookedUpLikeAnyOther)
{
    AddProfile(*s, MakeProfile("-FLAT", 5, 10, 100, 0, 0));
    EXPECT_EQ(SectionFromName(*s, "-FLAT").Kind, SectionKindProfile);
    EXPECT_EQ(ClassifySectionName(*s, "-FLAT"), SectionKindProfile);
}

// One rule for which section a name means, for the values the page fills and the analysis takes
// (SectionFromName) and the outline the views draw (ClassifySectionName): the exact name (blanks around it
// aside), else a rectangle; a name that only contains or begins a section's name is no section.
TEST_F(SectionFromNameTest, TheValuesAndTheDrawingFollowOneRule)
{
    AddProfile(*s, MakeProfile("IPE300", 1, 300, 150, 7.1f, 10.7f));
    AddProfile(*s, MakeProfile("C200", 2, 200, 75, 8.5f, 11.5f));
    AddProfile(*s, MakeProfile("20x40", 1, 200, 100, 5, 8));  // a profile named like a rectangle
    AddGroup(*s, MakeGroup("DC200", {{"C200", 5, 0, 0}, {"C200", -5, 0, 180}}));
    struct Case {
        const char* name;
        int kind;
        int row;  // the profile or group row; 0 for a rectangle
    };
    const Case cases[] = {
        {"IPE300", SectionKindProfile, 1}, {"  IPE300  ", SectionKindProfile, 1},
        {"PE300", SectionKindNone, 0},     {"300", SectionKindNone, 0},
        {"IPE30", SectionKindNone, 0},     {"IPE3000", SectionKindNone, 0},
        {"ipe300", SectionKindNone, 0},    {"DC200", SectionKindGroup, 1},
        {"C20", SectionKindNone, 0},       {"DC2", SectionKindNone, 0},
        {"C200", SectionKindProfile, 2},   {"20x40", SectionKindProfile, 3},
        {"25x40", SectionKindProfile, 0},  {"25.5x40", SectionKindProfile, 0},
        {"x40", SectionKindNone, 0},       {"", SectionKindNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SectionNameMatch match = LookUpSectionName(*s, c.name);
        EXPECT_EQ(match.Kind, c.kind);
        EXPECT_EQ(match.Row, c.row);
        EXPECT_EQ(SectionFromName(*s, c.name).Kind, c.kind);
        EXPECT_EQ(ClassifySectionName(*s, c.name), c.kind);
        const SectionProperties p = SectionFromName(*s, c.name);
        EXPECT_EQ(p.SectionArea > 0, c.kind != SectionKindNone);
    }
    // The profile named "20x40" is that profile, not a 20 cm by 40 cm rectangle (800 cm²).
    EXPECT_NEAR(SectionFromName(*s, "20x40").SectionArea, (2 * 100 * 8 + 184 * 5) / 100.0, 1e-3);
}

TEST_F(SectionFromNameTest, TheFullFieldMatchesOnlyItsOwnName)
{
    AddProfile(*s, MakeProfile("IPE80", 1, 80, 46, 3.8f, 5.2f));
    AddProfile(*s, MakeProfile("IPE800", 1, 800, 300, 15, 30));
    EXPECT_EQ(SectionFromName(*s, Name12("IPE800").padded()).Kind, SectionKindProfile);
    EXPECT_EQ(s->ProfileOutlineIndex[1], 2);
    EXPECT_EQ(SectionFromName(*s, Name12("IPE80").padded()).Kind, SectionKindProfile);
    EXPECT_EQ(s->ProfileOutlineIndex[1], 1);
}

TEST(OutlineArea, IsSignedByOrientation)
{
    SectionOutlineBuffer outline;
    const float xs[] = {0, 0, 10, 10, 0}, ys[] = {0, 10, 10, 0, 0};  // clockwise square
    for (int j = 0; j < 5; ++j) {
        outline.OutlineX[static_cast<std::size_t>(j + 1)] = xs[j];
        outline.OutlineY[static_cast<std::size_t>(j + 1)] = ys[j];
    }
    outline.OutlineCount = 5;
    EXPECT_DOUBLE_EQ(OutlineArea(outline), -100);
}

class ClassifySectionNameTest : public SectionFromNameTest {};

TEST_F(ClassifySectionNameTest, RectangleInMillimetres)
{
    s->CurrentProfile.Tw = 7;  // other fields are kept
    EXPECT_EQ(ClassifySectionName(*s, "25x40"), SectionKindProfile);
    EXPECT_EQ(s->CurrentProfile.Type, SectionTypeRectangle);
    EXPECT_EQ(s->CurrentProfile.B, 250);
    EXPECT_EQ(s->CurrentProfile.H, 400);
    EXPECT_EQ(s->CurrentProfile.Tw, 7);
}

TEST_F(ClassifySectionNameTest, LetterFirstIsNoRectangle)
{
    EXPECT_EQ(ClassifySectionName(*s, "x25"), SectionKindNone);
}

TEST_F(ClassifySectionNameTest, BlankOrMinusIsNoRectangle)
{
    EXPECT_EQ(ClassifySectionName(*s, " 25x40"), SectionKindProfile);
    EXPECT_EQ(s->CurrentProfile.B, 250);
    EXPECT_EQ(ClassifySectionName(*s, "   "), SectionKindNone);
    EXPECT_EQ(ClassifySectionName(*s, "-25x40"), SectionKindNone);
    EXPECT_EQ(ClassifySectionName(*s, ""), SectionKindNone);
    EXPECT_EQ(ClassifySectionName(*s, "25X40"), SectionKindNone);
}

TEST_F(ClassifySectionNameTest, RectangleTooLargeForTheRecordIsNoSection)
{
    EXPECT_EQ(ClassifySectionName(*s, "5000x40"), SectionKindNone);
}

TEST_F(ClassifySectionNameTest, APrefixIsNoSectionAndARepeatedNameIsTheFirstInTableOrder)
{
    AddProfile(*s, MakeProfile("HEA100", 1, 96, 100, 5, 8));
    AddProfile(*s, MakeProfile("HEB100", 1, 100, 100, 6, 10));
    AddProfile(*s, MakeProfile("HEB100", 1, 120, 120, 6.5f, 11));
    EXPECT_EQ(ClassifySectionName(*s, "HEB1"), SectionKindNone);
    EXPECT_EQ(ClassifySectionName(*s, "HEB100"), SectionKindProfile);
    EXPECT_EQ(s->CurrentProfile.H, 100);
}

TEST_F(ClassifySectionNameTest, FullFieldWithBlanksMatchesOnlyTheEqualName)
{
    AddProfile(*s, MakeProfile("IPE800", 1, 800, 300, 15, 30));
    AddProfile(*s, MakeProfile("IPE80", 1, 80, 46, 3.8f, 5.2f));
    EXPECT_EQ(ClassifySectionName(*s, Name12("IPE80").padded()), SectionKindProfile);
    EXPECT_EQ(s->CurrentProfile.H, 80);
}

TEST_F(ClassifySectionNameTest, NoMatchLeavesTheRecordsAsTheyWere)
{
    AddProfile(*s, MakeProfile("HEA100", 1, 96, 100, 5, 8));
    AddProfile(*s, MakeProfile("HEB100", 1, 100, 100, 6, 10));
    AddGroup(*s, MakeGroup("G1", {{"HEA100", 0, 0, 0}}));
    s->CurrentProfile.Name = "BEFORE";
    s->CurrentGroupProfile.Name = "GBEFORE";
    EXPECT_EQ(ClassifySectionName(*s, "NOSUCH"), SectionKindNone);
    EXPECT_EQ(s->CurrentProfile.Name.trimmed(), "BEFORE");
    EXPECT_EQ(s->CurrentGroupProfile.Name.trimmed(), "GBEFORE");
}

TEST_F(ClassifySectionNameTest, CountsBeyondTheTablesAreCutToThem)
{
    AddProfile(*s, MakeProfile("HEA100", 1, 96, 100, 5, 8));
    s->ProfileCount = 5000;
    s->GroupProfileCount = 5000;
    EXPECT_EQ(ClassifySectionName(*s, "NOSUCH"), SectionKindNone);
    EXPECT_EQ(SectionFromName(*s, "NOSUCH").Kind, SectionKindNone);
    EXPECT_EQ(SectionFromName(*s, "HEA100").Kind, SectionKindProfile);
}

TEST_F(ClassifySectionNameTest, GroupedProfileLoadsTheGroup)
{
    AddProfile(*s, MakeProfile("C200", 2, 200, 75, 8.5f, 11.5f));
    AddGroup(*s, MakeGroup("DC200", {{"C200", 5, 0, 0}, {"C200", -5, 0, 180}}));
    EXPECT_EQ(ClassifySectionName(*s, "DC200"), SectionKindGroup);
    EXPECT_EQ(s->CurrentGroupProfile.Name.trimmed(), "DC200");
}

}  // namespace
}  // namespace kiv3d
