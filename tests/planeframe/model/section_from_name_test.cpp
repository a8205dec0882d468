/*
 * Tests how SectionFromName turns a section name into area and second moment about the horizontal
 * axis, and how SectionOutline builds the polygon it integrates. The fixture fills the state's
 * one-based profile and group tables directly, so lookups run without a library file. Hand
 * formulas in mm give the expected values, which are divided by 100 and 10^4 to compare with the
 * cm² and cm⁴ returned. Width-x-height names in centimetres are rectangles worked out without an
 * outline, library profiles first build an outline, and group profiles add their parts about
 * shifted and turned axes; several tests check that an earlier call leaves nothing that counts in
 * the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "planeframe/model/fixed_name.h"
#include "planeframe/model/section_from_name.h"
#include "planeframe/model/section_outline.h"

namespace kiv1 {
namespace {

constexpr double Pi = 3.14159265358979323846;

// Sizes are in mm; the type codes follow the tests below: 1 I, 2 channel, 3 angle, 4 pipe, 5
// rectangle. Zero radii and slope give the sharp, parallel-flanged shapes the hand formulas fit.
ProfileRecord Profile(const char* name, int type, int h, int b, float tw, float tf, int r1 = 0, int r2 = 0, float slope = 0)
{
    ProfileRecord p;
    // FitName pads to the twelve characters a table stores, as the group-name check of "2UPN
    // " shows.
    p.Name = FitName(name);
    p.Type = static_cast<std::int16_t>(type);
    p.H = static_cast<std::int16_t>(h);
    p.B = static_cast<std::int16_t>(b);
    p.Tw = tw;
    p.Tf = tf;
    p.R1 = static_cast<std::int16_t>(r1);
    p.R2 = static_cast<std::int16_t>(r2);
    p.Slope = slope;
    return p;
}

// Hand formulas (mm, mm²), for sharp-cornered sections with parallel flanges.
double IArea(double h, double b, double tw, double tf) { return 2 * b * tf + (h - 2 * tf) * tw; }
// The full b·h³ box less the (b−tw)·(h−2tf)³ gap beside the web, over 12.
double IIx(double h, double b, double tw, double tf) { return (b * h * h * h - (b - tw) * std::pow(h - 2 * tf, 3)) / 12; }
// Two flanges about their own middle plus the thin web strip.
double IIy(double h, double b, double tw, double tf) { return 2 * tf * b * b * b / 12 + (h - 2 * tf) * tw * tw * tw / 12; }

struct SectionTest : ::testing::Test {
    std::unique_ptr<PlaneProgramState> s = std::make_unique<PlaneProgramState>();

    // Pre-incrementing keeps the tables one-based: the first profile goes to row 1 and row 0 stays
    // unused.
    int addProfile(const ProfileRecord& p)
    {
        s->ProfileTable[++s->ProfileCount] = p;
        return s->ProfileCount;
    }

    // Parts are numbered from 1; offsets are in mm and angles in degrees, as the pipe pair and the
    // 90-degree test show.
    void addGroup(const char* name, std::initializer_list<std::tuple<const char*, int, int, int>> parts)
    {
        PlaneGroupProfileRecord g;
        g.Name = FitName(name);
        int k = 0;
        for (const auto& [part, x, y, angle] : parts) {
            ++k;
            g.PartName[k] = FitName(part);
            g.PartX[k] = static_cast<std::int16_t>(x);
            g.PartY[k] = static_cast<std::int16_t>(y);
            g.PartAngle[k] = static_cast<std::int16_t>(angle);
        }
        s->PlaneGroupProfileTable[++s->GroupProfileCount] = g;
    }
};

// b and h are the whole centimetres the record keeps, area is in cm² and ix in cm⁴.
struct RectangleCase {
    const char* name;
    int b, h;
    double area, ix;
};

class RectangleNames : public SectionTest, public ::testing::WithParamInterface<RectangleCase> {};

TEST_P(RectangleNames, GiveWidthHeightAreaAndInertia)
{
    const RectangleCase& c = GetParam();
    // A value no rectangle would set, so the last check proves the outline was left alone.
    s->OutlineCount = 7;
    const SectionValues v = SectionFromName(*s, c.name);
    EXPECT_EQ(s->CurrentProfile.Type, SectionTypeRectangle);
    EXPECT_EQ(s->CurrentProfile.B, c.b);
    EXPECT_EQ(s->CurrentProfile.H, c.h);
    EXPECT_DOUBLE_EQ(v.Area, c.area);
    EXPECT_NEAR(v.Ix, c.ix, std::fabs(c.ix) * 1e-7);
    EXPECT_EQ(s->OutlineCount, 7) << "a rectangle name builds no outline";
}

// Halves go to the even whole number: 25.5 becomes 26, while 24.5 and 42.5 become 24 and 42,
// though area and ix use the typed size; text after a second x and blanks around the x or at the
// end are ignored.
INSTANTIATE_TEST_SUITE_P(Names, RectangleNames,
    ::testing::Values(RectangleCase{"30x50", 30, 50, 1500, 30.0 * 50 * 50 * 50 / 12},
        // Decimal sizes count as typed, a decimal comma as a point; the record keeps whole centimetres.
        RectangleCase{"25.5x50", 26, 50, 1275, 25.5 * 125000 / 12},
        RectangleCase{"25,5x50", 26, 50, 1275, 25.5 * 125000 / 12},
        RectangleCase{"24.5x50", 24, 50, 1225, 24.5 * 125000 / 12},
        RectangleCase{"25.5x40", 26, 40, 1020, 136000},  // by hand: 25.5·40 cm², 25.5·40³/12 cm⁴
        RectangleCase{"30x42,5", 30, 42, 1275, 30 * 42.5 * 42.5 * 42.5 / 12},
        RectangleCase{"30x50x2", 30, 50, 1500, 30.0 * 125000 / 12},
        RectangleCase{"30 x 50  ", 30, 50, 1500, 30.0 * 125000 / 12},
        RectangleCase{"30x-50", 30, -50, -1500, -312500},
        // 40000 cm² does not fit 16 bits; the area must not wrap round.
        RectangleCase{"400x100", 400, 100, 40000, 400.0 * 1e6 / 12},
        RectangleCase{"300x300", 300, 300, 90000, 300.0 * 300 * 300 * 300 / 12}));

// The picker's whole-centimetre rectangles (25, 30, 40 wide, 30 to 130 deep) keep their values exactly.
TEST_F(SectionTest, WholeCentimetreRectanglesKeepTheirValues)
{
    // Ix passes through single precision, so the exact expectation is b·h³/12 rounded to float;
    // for 40x130 that is 7323333.33 before rounding.
    for (const int b : {25, 30, 40})
        for (int h = 30; h <= 130; h += 5) {
            const std::string name = std::to_string(b) + "x" + std::to_string(h);
            const SectionValues v = SectionFromName(*s, name);
            const double bb = b, hh = h;
            EXPECT_EQ(v.Area, bb * hh) << name;
            EXPECT_EQ(v.Ix, static_cast<double>(static_cast<float>(bb * hh * hh * hh / 12))) << name;
        }
}

TEST_F(SectionTest, NamesThatAreNotRectangles)
{
    // An upper-case X, a first character of 0, a blank first, an empty name, a star and a name no
    // table holds all give zero area and inertia.
    for (const char* name : {"30X50", "0.3x0.5", "", " 30x50", "*IPE", "HEA100"}) {
        const SectionValues v = SectionFromName(*s, name);
        EXPECT_EQ(v.Area, 0) << name;
        EXPECT_EQ(v.Ix, 0) << name;
    }
}

TEST_F(SectionTest, OversizedRectangleIsNotASection)
{
    // 40000 does not fit the 16-bit B field, so the name yields zeros instead of a wrapped width.
    const SectionValues v = SectionFromName(*s, "40000x10");
    EXPECT_EQ(v.Area, 0);
    EXPECT_EQ(v.Ix, 0);
}

TEST_F(SectionTest, SharpISectionMatchesHandFormula)
{
    addProfile(Profile("IPE200", 1, 200, 100, 5.6f, 8.5f));
    const SectionValues v = SectionFromName(*s, "IPE200");
    EXPECT_NEAR(v.Area, IArea(200, 100, 5.6, 8.5) / 100, 1e-4);
    EXPECT_NEAR(v.Ix, IIx(200, 100, 5.6, 8.5) / 1e4, 1e-2);
    EXPECT_EQ(s->OutlineCount, 13);
    EXPECT_EQ(s->OutlineX[13], s->OutlineX[1]);
    EXPECT_EQ(s->OutlineY[13], s->OutlineY[1]);
    EXPECT_EQ(s->GroupPartRows[1], 1);
}

TEST_F(SectionTest, ChannelAndAngleMatchHandFormulas)
{
    addProfile(Profile("UPN100", 2, 100, 50, 6, 8.5f));
    addProfile(Profile("L100", 3, 100, 100, 10, 10));
    const SectionValues channel = SectionFromName(*s, "UPN100");
    // 83 is 100 less the two 8.5 flanges, and 44 is the 50 width less the 6 web.
    EXPECT_NEAR(channel.Area, (2 * 50 * 8.5 + 83 * 6) / 100, 1e-4);
    EXPECT_NEAR(channel.Ix, (50 * 1e6 - 44 * std::pow(83.0, 3)) / 12 / 1e4, 1e-2);

    // Angle: a 10 x 100 leg and a 90 x 10 leg along the top.
    const double a1 = 1000, y1 = -50, a2 = 900, y2 = -5;
    const double yc = (a1 * y1 + a2 * y2) / (a1 + a2);
    const double ix = 10 * 1e6 / 12 + a1 * (y1 - yc) * (y1 - yc) + 90 * 1000 / 12.0 + a2 * (y2 - yc) * (y2 - yc);
    const SectionValues angle = SectionFromName(*s, "L100");
    EXPECT_NEAR(angle.Area, 19.0, 1e-4);
    EXPECT_NEAR(angle.Ix, ix / 1e4, 1e-2);
    // Six corners plus the closing point.
    EXPECT_EQ(s->OutlineCount, 7);
}

TEST_F(SectionTest, RoundedISectionHas29PointsAndArcMiddlesAtTheFilletDistance)
{
    ProfileRecord p = Profile("IPE300", 1, 300, 150, 7.1f, 10.7f, 15, 15);
    s->CurrentProfile = p;
    SectionOutline(*s, SectionTypeI, 0);
    // Four outer flange corners plus three points for each of the eight rounded root and toe
    // corners make 28, and the closing point makes 29.
    ASSERT_EQ(s->OutlineCount, 29);
    // Corner 3 of the outline is the toe at (-75, 150 - 10.7): its arc middle lies 0.2929 r from both faces.
    const double offset = (1 - std::sqrt(0.5)) * 15;
    EXPECT_NEAR(s->OutlineX[4], -75 + offset, 1e-4);
    EXPECT_NEAR(s->OutlineY[4], 150 - 10.7 + offset, 1e-4);
    EXPECT_EQ(s->OutlineX[29], s->OutlineX[1]);
}

TEST_F(SectionTest, OutlinesRunCounterClockwise)
{
    const ProfileRecord profiles[] = {Profile("I", 1, 200, 100, 6, 9, 12, 4, 8), Profile("U", 2, 100, 50, 6, 8.5f, 8, 4, 8),
        Profile("L", 3, 100, 100, 10, 10, 12, 6), Profile("P", 4, 114, 0, 4, 0), Profile("R", 5, 100, 50, 0, 0)};
    for (const ProfileRecord& p : profiles) {
        s->CurrentProfile = p;
        SectionOutline(*s, p.Type, 0.3);
        // The shoelace sum over the closed polygon is twice the signed area and is positive only
        // when the points run counter-clockwise.
        double twiceArea = 0;
        for (int i = 1; i < s->OutlineCount; ++i)
            twiceArea += double(s->OutlineX[i]) * s->OutlineY[i + 1] - double(s->OutlineX[i + 1]) * s->OutlineY[i];
        EXPECT_GT(twiceArea, 0) << p.Type;
        EXPECT_LE(s->OutlineCount, 50);
    }
}

TEST_F(SectionTest, PipeIsTheRingOfItsDiameterAndWallWhateverWasBuiltBefore)
{
    addProfile(Profile("HEB300", 1, 300, 300, 11, 19, 27, 0));
    addProfile(Profile("CHS114", 4, 114, 0, 3.6f, 0));
    // The inner diameter is the outer less two walls: 114 − 2·3.6 = 106.8.
    const double outer = 114, inner = 114 - 7.2;
    const double area = Pi / 4 * (outer * outer - inner * inner);
    const double ix = Pi / 64 * (std::pow(outer, 4) - std::pow(inner, 4));

    SectionFromName(*s, "HEB300");  // leaves a 21-point outline behind
    const SectionValues pipe = SectionFromName(*s, "CHS114");
    EXPECT_NEAR(pipe.Area, area / 100, 1e-6);
    EXPECT_NEAR(pipe.Ix, ix / 1e4, 1e-4);

    s->OutlineCount = 0;  // and with nothing built before
    const SectionValues again = SectionFromName(*s, "CHS114");
    EXPECT_DOUBLE_EQ(again.Area, pipe.Area);
    EXPECT_DOUBLE_EQ(again.Ix, pipe.Ix);
}

TEST_F(SectionTest, GroupOfTwoPipesAboveEachOtherUsesParallelAxes)
{
    addProfile(Profile("CHS60", 4, 60, 0, 4, 0));
    addGroup("2CHS", {{"CHS60", 0, 100, 0}, {"CHS60", 0, -100, 0}});
    // Each 60 mm pipe with a 4 mm wall has a 52 mm bore; the parallel-axis term adds area·100² for
    // a part 100 mm off the axis.
    const double area = Pi / 4 * (3600 - 52.0 * 52);
    const double ownIx = Pi / 64 * (std::pow(60.0, 4) - std::pow(52.0, 4));
    const SectionValues v = SectionFromName(*s, "2CHS");
    EXPECT_NEAR(v.Area, 2 * area / 100, 1e-6);
    EXPECT_NEAR(v.Ix, 2 * (ownIx + area * 1e4) / 1e4, 1e-3);
}

TEST_F(SectionTest, SymmetricGroupGivesTwiceTheProfile)
{
    addProfile(Profile("UPN100", 2, 100, 50, 6, 8.5f, 9, 5, 8));
    // The 180-degree turn mirrors the second channel; the x offsets do not move the horizontal
    // axis, so both area and Ix double.
    addGroup("2UPN", {{"UPN100", 80, 0, 0}, {"UPN100", -80, 0, 180}});
    const SectionValues single = SectionFromName(*s, "UPN100");
    const SectionValues pair = SectionFromName(*s, "2UPN");
    EXPECT_NEAR(pair.Area, 2 * single.Area, 1e-4);
    EXPECT_NEAR(pair.Ix, 2 * single.Ix, 2 * single.Ix * 1e-4);  // 180/57.295 is a hair over a half turn
    EXPECT_EQ(s->GroupPartRows[1], 1);
    EXPECT_EQ(s->GroupPartRows[2], 1);
    EXPECT_EQ(s->CurrentGroupProfile.Name, "2UPN        ");
}

TEST_F(SectionTest, QuarterTurnedPartGivesTheWeakAxis)
{
    // A quarter turn swaps the axes, so the group's Ix is the part's Iy.
    addProfile(Profile("IPE200", 1, 200, 100, 5.6f, 8.5f));
    addGroup("IPE200-90", {{"IPE200", 0, 0, 90}});
    const SectionValues v = SectionFromName(*s, "IPE200-90");
    EXPECT_NEAR(v.Area, IArea(200, 100, 5.6, 8.5) / 100, 1e-3);
    EXPECT_NEAR(v.Ix, IIy(200, 100, 5.6, 8.5) / 1e4, IIy(200, 100, 5.6, 8.5) / 1e4 * 1e-4);
}

TEST_F(SectionTest, GroupPartsEndAtABlankPartAndUnknownPartsAddNothing)
{
    addProfile(Profile("R100", 5, 100, 50, 0, 0));
    // A blank first part ends the list, so the R100 after it is never added; in HALF the unknown
    // part adds nothing, though its 500 mm offset would have weighed heavily.
    addGroup("EMPTY", {{"", 0, 0, 0}, {"R100", 0, 0, 0}});
    addGroup("HALF", {{"R100", 0, 0, 0}, {"NOSUCH", 0, 500, 0}});
    EXPECT_EQ(SectionFromName(*s, "EMPTY").Area, 0);
    const SectionValues half = SectionFromName(*s, "HALF");
    EXPECT_NEAR(half.Area, 50.0, 1e-6);
    EXPECT_NEAR(half.Ix, 50.0 * 1e6 / 12 / 1e4, 1e-3);
    EXPECT_EQ(s->GroupPartRows[2], 0);
}

// A name takes the profile of that name, though an earlier name contains it; a name that no profile
// bears takes the first whose name contains it. Rectangle profiles of 100 x 100 mm (100 cm²) and
// 10 x 10 mm (1 cm²).
TEST_F(SectionTest, NameTakesItsOwnProfileElseTheFirstNameThatContainsIt)
{
    addProfile(Profile("AB100", 5, 100, 100, 0, 0));
    addProfile(Profile("AB1", 5, 10, 10, 0, 0));
    const struct {
        const char* name;
        double area;
        int row;
    } cases[] = {{"AB1", 1.0, 2}, {"AB1        ", 1.0, 2}, {"AB100", 100.0, 1}, {"AB", 100.0, 1}, {"B10", 100.0, 1}};
    for (const auto& c : cases) {
        const SectionValues v = SectionFromName(*s, c.name);
        EXPECT_NEAR(v.Area, c.area, 1e-6) << c.name;
        EXPECT_EQ(s->GroupPartRows[1], c.row) << c.name;
        EXPECT_EQ(s->CurrentProfile.Name, s->ProfileTable[c.row].Name) << c.name;
    }
}

TEST_F(SectionTest, LeftoverPointsOfALongerOutlineDoNotCount)
{
    addProfile(Profile("IPE300", 1, 300, 150, 7.1f, 10.7f, 15, 15));
    addProfile(Profile("R100", 5, 100, 50, 0, 0));
    SectionFromName(*s, "IPE300");
    ASSERT_EQ(s->OutlineCount, 29);
    const SectionValues v = SectionFromName(*s, "R100");
    // A library rectangle builds four corners and a closing point; points 6 to 29 of the IPE
    // outline stay in the arrays but fall outside OutlineCount.
    EXPECT_EQ(s->OutlineCount, 5);
    EXPECT_NEAR(v.Area, 50.0, 1e-6);
}

}  // namespace
}  // namespace kiv1
