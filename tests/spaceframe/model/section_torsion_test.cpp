// Torsion constants of the sections from their shapes, against hand calculations and published values.
//
// Open sections take Σ b·t³/3 over their plates without the root radii. Published tables of rolled
// I-sections include the fillets (their It is larger by 2·α·D⁴ − 0.42·tf⁴ of the web-to-flange junctions), so
// the values here are compared with the hand sum exactly and with the published It one-sidedly: below it, by
// at most 30 % (the fillets' share for IPE 300 is 23 %, for HEA 200, with its large 18 mm radius, 29 %).
// Tubes and solid rectangles have closed forms that tables print directly; they agree within 1 %.

#include "spaceframe/model/section_from_name.h"

#include "spaceframe/model/program_state.h"
#include "section_test_profiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <memory>

namespace kiv3d {
namespace {

using testing::MakeProfile;

class SectionTorsion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dimensions as the shipped library holds them (whole millimetres for the tube's diameter).
        add(MakeProfile("IPE300", 1, 300, 150, 7.1f, 10.7f, 15));
        add(MakeProfile("HEA200", 1, 190, 200, 6.5f, 10, 18));
        add(MakeProfile("CHS168.3x5", 4, 168, 168, 5, 5));
        add(MakeProfile("UPN200", 2, 200, 75, 8.5f, 11.5f, 11, 6, 8));
        add(MakeProfile("L100x100x10", 3, 100, 100, 10, 10, 12, 6));
        s->GroupProfileTable[1] = testing::MakeGroup("2UPN200", {{"UPN200", -100, 0, 0}, {"UPN200", 100, 0, 180}});
        s->GroupProfileCount = 1;
    }
    void add(const ProfileRecord& p)
    {
        s->ProfileTable[static_cast<std::size_t>(++s->ProfileCount)] = p;
        s->LibraryProfileCount = s->ProfileCount;
    }
    double torsion(const std::string& name) { return SectionFromName(*s, name).SectionIt; }

    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
};

TEST_F(SectionTorsion, OpenSectionsSumTheirPlates)
{
    // IPE 300: flanges 2 · 150 · 10.7³ / 3 = 122 504.3 mm⁴, web (300 − 2 · 10.7) · 7.1³ / 3 = 33 238.0 mm⁴;
    // 15.574 cm⁴. Published It (European tables, fillets included): 20.12 cm⁴.
    EXPECT_NEAR(torsion("IPE300"), 15.574, 0.001);
    EXPECT_LT(torsion("IPE300"), 20.12);
    EXPECT_GT(torsion("IPE300"), 0.70 * 20.12);
    // HEA 200: 2 · 200 · 10³ / 3 + (190 − 20) · 6.5³ / 3 = 133 333.3 + 15 562.1 mm⁴ = 14.890 cm⁴.
    // Published It: 20.98 cm⁴.
    EXPECT_NEAR(torsion("HEA200"), 14.890, 0.001);
    EXPECT_LT(torsion("HEA200"), 20.98);
    EXPECT_GT(torsion("HEA200"), 0.70 * 20.98);
    // UPN 200: flanges 2 · 75 · 11.5³ / 3, web (200 − 23) · 8.5³ / 3: 76 043.8 + 36 233.4 mm⁴ = 11.228 cm⁴.
    EXPECT_NEAR(torsion("UPN200"), 11.228, 0.001);
    // L 100×100×10: legs 100 · 10³ / 3 + (100 − 10) · 10³ / 3 = 63 333.3 mm⁴ = 6.333 cm⁴.
    EXPECT_NEAR(torsion("L100x100x10"), 6.333, 0.001);
    // A grouped profile: its parts twist each on its own, 2 · 11.228 cm⁴.
    EXPECT_NEAR(torsion("2UPN200"), 2 * 11.228, 0.002);
}

TEST_F(SectionTorsion, TubesTakeTheRingsClosedForm)
{
    // CHS 168.3×5 held as D = 168 mm: π/32 · (168⁴ − 158⁴) = π/32 · 173 392 880 mm⁴ = 1702.28 cm⁴; Bredt's
    // 4·A²·t/s = 2π·r³·t with the mean radius 81.5 mm gives 1700.7 cm⁴. Published It (EN 10210, D = 168.3 mm):
    // 1710 cm⁴; the millimetre the library leaves out of the diameter costs 0.5 %.
    EXPECT_NEAR(torsion("CHS168.3x5"), 1702.28, 0.01);
    EXPECT_NEAR(torsion("CHS168.3x5"), 1710, 0.01 * 1710);
    EXPECT_NEAR(torsion("CHS168.3x5"), 2 * std::numbers::pi * std::pow(81.5, 3) * 5 / 1e4, 0.002 * 1700);
}

TEST_F(SectionTorsion, SolidRectanglesTakeTheirClosedForm)
{
    // J = β·a·b³ with a ≥ b; published β (Timoshenko & Goodier): 0.141 for a/b = 1, 0.229 for a/b = 2.
    // 30x30: 0.141 · 30⁴ = 114 210 cm⁴; 20x40 and 40x20: 0.229 · 40 · 20³ = 73 280 cm⁴. The formula
    // a·b³·(1/3 − 0.21·(b/a)·(1 − b⁴/(12·a⁴))) gives 114 075 and 73 241.6 cm⁴.
    EXPECT_NEAR(torsion("30x30"), 114210, 0.005 * 114210);
    EXPECT_NEAR(torsion("30x30"), 810000 * (1.0 / 3 - 0.21 * (1 - 1.0 / 12)), 0.5);
    EXPECT_NEAR(torsion("20x40"), 73280, 0.005 * 73280);
    EXPECT_NEAR(torsion("40x20"), torsion("20x40"), 1e-9);
    EXPECT_EQ(torsion("UNKNOWN"), 0);
}

}  // namespace
}  // namespace kiv3d
