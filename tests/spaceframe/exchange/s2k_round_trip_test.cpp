// A model written as ".S2K" and read back analyses the same as the model itself: joint displacements and
// member end forces (and with them the support reactions) in every load case, compared joint by joint and
// element by element by position. Members come back split at their inner joints, one member per element.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "s2k_files_compared.h"
#include "s2k_rename_notes.h"
#include "s2k_same_analysis.h"
#include "s2k_test_model.h"
#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/exchange/export_s2k_file.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "spaceframe/exchange/s2k_export_sections.h"
#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

using kiv3d::testing::AnalysisRun;
using kiv3d::testing::FreshFolder;
using kiv3d::testing::ModelBuilder;
using Section = kiv3d::testing::Section;

using kiv3d::test::Analyse;
using kiv3d::test::ExpectSameResults;
using kiv3d::test::LoadedCases;
using kiv3d::test::Point;
using kiv3d::test::Results;

// Members with the same section values share one section name, as the file keeps one line per name.
void NameSectionsByValues(ProgramState& s) {
    std::vector<std::array<float, 4>> seen;
    for (int m = 1; m <= s.MemberCount; ++m) {
        MemberRecord& member = s.MemberTable[m];
        const std::array<float, 4> values{member.Area, member.Ix, member.Iy, member.Ib};
        auto it = std::find(seen.begin(), seen.end(), values);
        if (it == seen.end()) it = seen.insert(seen.end(), values);
        member.Section = "SEC" + std::to_string(it - seen.begin() + 1);
    }
}

// Exports `s`, reads the file back into a fresh state and analyses both, each load case under its own number;
// every displacement and end force must agree within `tolerance` (1e-4 unless the file must round the model's
// numbers) of the largest value of its kind in its load case. The export's notes may only name the sections
// whose members come back under another name, each of them. Returns the results of the model read back, for
// checks against hand results.
Results ExpectSameAnalysisAfterRoundTrip(ProgramState& s, const std::string& name, double tolerance = 1e-4) {
    const std::string folder = FreshFolder("s2k_round_trip_" + name);
    s.ModelPath = folder + "/ORIGINAL";
    const std::string file = folder + "/MODEL.S2K";
    const S2kExportResult exported = ExportS2kFile(s, file);
    EXPECT_TRUE(exported.ok) << exported.message;

    const std::vector<int> cases = LoadedCases(s);
    const Results before = Analyse(s, cases);
    EXPECT_TRUE(before.ok) << name << ": the model itself does not analyse:\n" << before.report;

    // The program that reads the file back has the same profile library and grouped profiles.
    auto back = std::make_unique<ProgramState>();
    back->LanguageFlag = 1;
    back->ProfileTable = s.ProfileTable;
    back->ProfileCount = s.ProfileCount;
    back->LibraryProfileCount = s.LibraryProfileCount;
    back->UserProfileCount = s.UserProfileCount;
    back->GroupProfileTable = s.GroupProfileTable;
    back->GroupProfileCount = s.GroupProfileCount;
    const S2kImportResult imported = ImportS2kFile(*back, file);
    EXPECT_TRUE(imported.ok) << imported.message;
    for (const std::string& note : imported.notes) ADD_FAILURE() << name << ": import: " << note;
    test::ExpectRenamesNoted(s, *back, exported.notes, name);
    back->ModelPath = folder + "/READ_BACK";
    // Every case of the model comes back under its number, up to the highest a load uses.
    EXPECT_EQ(back->LoadCaseCount, std::max(s.LoadCaseCount, cases.empty() ? 0 : cases.back())) << name;
    Results after = Analyse(*back, cases);
    EXPECT_TRUE(after.ok) << name << ": the model read back does not analyse:\n" << after.report;
    if (!before.ok || !after.ok) return after;

    ExpectSameResults(before, after, cases, name, tolerance);

    // The model read back is exported as the same file, its materials with it.
    const std::string first = test_support::ReadBytes(file);
    const std::string again = folder + "/AGAIN.S2K";
    EXPECT_TRUE(ExportS2kFile(*back, again).ok);
    std::string second = test_support::ReadBytes(again);
    if (const std::size_t at = second.find(again); at != std::string::npos) second.replace(at, again.size(), file);
    EXPECT_EQ(test::FirstDifference(first, second), "") << name;
    return after;
}

constexpr double E = 2.1e7;  // t/m2, the new model's material

struct RoundTrip : ::testing::Test {
    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    ModelBuilder b{*s, ""};
    RoundTrip() { s->LanguageFlag = 1; }
};

// A 6 m beam on a pin and a roller, with a joint at midspan, under loads along its local y: uniform 2 t/m,
// a point load of 5 t at midspan, and a trapezoid from 1.5 m to 4.5 m across the midspan joint.
TEST_F(RoundTrip, SimplySupportedBeamUnderLocalLoads) {
    const Section section{50, 8000, 600, 20};
    const int a = b.Joint(0, 0, 0, 2), mid = b.Joint(3, 0, 0), c = b.Joint(6, 0, 0, 3);
    (void)mid;
    const int beam = b.Member(a, c, section);
    b.MemberLoad(beam, 1, 2, 1, 2, 2, 0, 1000);
    b.MemberLoad(beam, 2, 2, 1, 5, 0, 3, 0);
    b.MemberLoad(beam, 3, 2, 1, 1, 4, 1.5f, 3);
    NameSectionsByValues(*s);
    const Results back = ExpectSameAnalysisAfterRoundTrip(*s, "simply_supported");
    // Hand results at midspan: 5qL^4/(384EI) and PL^3/(48EI), downward.
    const double I = 8000e-8, L = 6;
    const auto midspan = back.displacements.find(Point{3, 0, 0});
    ASSERT_NE(midspan, back.displacements.end());
    EXPECT_NEAR(midspan->second[0][3], -5 * 2 * std::pow(L, 4) / (384 * E * I), 1e-6);
    EXPECT_NEAR(midspan->second[1][3], -5 * std::pow(L, 3) / (48 * E * I), 1e-6);
}

// The same beam fixed at both ends: qL^4/(384EI) at midspan under the uniform load.
TEST_F(RoundTrip, FixedBeamUnderLocalLoads) {
    const Section section{50, 8000, 600, 20};
    const int a = b.Joint(0, 0, 0, 1);
    b.Joint(3, 0, 0);
    const int c = b.Joint(6, 0, 0, 1);
    const int beam = b.Member(a, c, section);
    b.MemberLoad(beam, 1, 2, 1, 2, 2, 0, 1000);
    b.MemberLoad(beam, 2, 2, 1, 5, 0, 1.5f, 0);
    b.MemberLoad(beam, 3, 2, 1, 0, 4, 0, 1000);
    NameSectionsByValues(*s);
    const Results back = ExpectSameAnalysisAfterRoundTrip(*s, "fixed_beam");
    const double I = 8000e-8, L = 6;
    const auto midspan = back.displacements.find(Point{3, 0, 0});
    ASSERT_NE(midspan, back.displacements.end());
    EXPECT_NEAR(midspan->second[0][3], -2 * std::pow(L, 4) / (384 * E * I), 1e-6);
}

// A pin-jointed plane truss on a pin and a roller: a 3-4-5 triangle with a post, 10 t at the apex. The
// roller lets the bottom chord take the whole thrust: 10/2 * 4/3 = 6.667 t of tension; on two fixed
// supports the chord would take almost none of it.
TEST_F(RoundTrip, PinJointedPlaneTrussOnAPinAndARoller) {
    const Section bar{20, 0, 100, 10};  // Ix 0: a bar hinged at both ends
    const int left = b.Joint(0, 0, 0, 2), middle = b.Joint(4, 0, 0), right = b.Joint(8, 0, 0, 3);
    const int apex = b.Joint(4, 0, 3);
    b.Member(left, middle, bar);
    b.Member(middle, right, bar);
    b.Member(left, apex, bar);
    b.Member(apex, right, bar);
    b.Member(middle, apex, bar);
    b.JointLoad(apex, 1, 0, 0, 10);
    b.JointLoad(middle, 2, 0, 0, 4);
    NameSectionsByValues(*s);
    const Results back = ExpectSameAnalysisAfterRoundTrip(*s, "plane_truss");
    const auto chord = back.forces.find({Point{0, 0, 0}, Point{4, 0, 0}});
    ASSERT_NE(chord, back.forces.end());
    EXPECT_NEAR(std::abs(chord->second[0][Ni]), 10.0 / 2 * 4 / 3, 1e-3);
}

// A portal in the Y-Z plane on a pin and a roller, loaded along Y at a corner and across its beam.
TEST_F(RoundTrip, PortalInTheYZPlaneOnAPinAndARoller) {
    const Section section{40, 5000, 400, 20};
    const int foot = b.Joint(0, 0, 0, 2), top = b.Joint(0, 0, 3), corner = b.Joint(0, 6, 3), roller = b.Joint(0, 6, 0, 3);
    b.Member(foot, top, section);
    const int beam = b.Member(top, corner, section);
    b.Member(roller, corner, section);
    b.JointLoad(top, 1, 0, 1, 0);
    b.MemberLoad(beam, 2, 2, 1, 1.5f, 1.5f, 0, 1000);
    NameSectionsByValues(*s);
    const Results back = ExpectSameAnalysisAfterRoundTrip(*s, "portal_yz");
    // On a roller the frame sways freely: the pin takes the whole 1 t, so the roller's column carries no shear
    // and the beam's axial force is nil.
    const auto beamForces = back.forces.find({Point{0, 0, 3}, Point{0, 6, 3}});
    ASSERT_NE(beamForces, back.forces.end());
    EXPECT_NEAR(beamForces->second[0][Ni], 0, 1e-4);
}

// A frame whose members are hinged at one end or at both: a beam, a column foot, a brace.
TEST_F(RoundTrip, HingedMembersAndHingedEnds) {
    const Section section{40, 5000, 400, 20};
    const int a = b.Joint(0, 0, 0, 1), top = b.Joint(0, 0, 4), corner = b.Joint(6, 0, 4), foot = b.Joint(6, 0, 0, 2);
    const int tip = b.Joint(9, 0, 4);
    b.Member(a, top, section);
    b.Member(top, corner, section, 0, 0, 1);      // hinged at its end J
    b.Member(foot, corner, section, 0, 1, 0);     // hinged at its foot
    b.Member(corner, tip, section);
    b.Member(a, corner, section, 0, 1, 1);        // a brace hinged at both ends
    b.MemberLoad(2, 1, 2, 1, 3, 3, 0, 1000);
    b.MemberLoad(4, 1, 2, 1, 2, 0, 3, 0);
    b.JointLoad(top, 2, 1.5f, 0, 0);
    NameSectionsByValues(*s);
    ExpectSameAnalysisAfterRoundTrip(*s, "hinged_members");
}

// Case names longer than the file takes come back cut, two that the cut would make one come back apart, and the
// combinations do not come back: the export's notes name each (ExpectRenamesNoted), and every case analyses
// the same. A portal fixed at its feet: 2 t/m on its beam in DEAD, 1 t along X at a corner in LATERAL, 0.5 t
// along Y at the other in LATERAL WIND, and the combination 1.4*DEAD+1.6*LATERAL.
TEST_F(RoundTrip, CaseNamesCutApartAndCombinationsNamed) {
    const Section section{40, 5000, 400, 20};
    const int a = b.Joint(0, 0, 0, 1), top = b.Joint(0, 0, 3), corner = b.Joint(4, 0, 3), foot = b.Joint(4, 0, 0, 1);
    b.Member(a, top, section);
    const int beam = b.Member(top, corner, section);
    b.Member(foot, corner, section);
    b.MemberLoad(beam, 1, 2, 1, 2, 2, 0, 1000);
    b.JointLoad(top, 2, 1, 0, 0);
    b.JointLoad(corner, 3, 0, 0.5f, 0);
    s->LoadCaseNames[2] = "LATERAL";
    s->LoadCaseNames[3] = "LATERAL WIND";
    s->CombinationFactors[1][1] = 1.4f;
    s->CombinationFactors[1][2] = 1.6f;
    NameSectionsByValues(*s);
    ExpectSameAnalysisAfterRoundTrip(*s, "case_names_cut");
}

// Twenty load cases, as many as the analysis takes, under names the file cuts to six capitals: Turkish letters
// (two bytes each) in names of 6, 7 and 12 letters, names that cut to the same, names that cut to another case's
// name or to the name a clash would take ("LATE_2"), and a case of no name. Each case holds a load of its own
// size at a corner of the portal and comes back under its number: the analysis agrees case by case, and the
// names read back stand apart as the model's do.
TEST_F(RoundTrip, TwentyCasesWhoseNamesCutAlikeComeBackEachInItsCase) {
    const std::vector<std::string> names = {
        "\xC5\x9E\xC4\xB0\xC5\x9E" "L\xC4\xB0K",                       // ŞİŞLİK, 6 letters
        "\xC3\x87" "ATIY\xC3\x9C" "K",                                // ÇATIYÜK, 7
        "G\xC3\x9C" "NE\xC5\x9E" "R\xC3\x9C" "ZG\xC3\xA2" "RI",          // GÜNEŞRÜZGâRI, 12
        "\xC3\xA7" "at\xC4\xB1" "y\xC3\xBC" "k",                         // çatıyük: case 2 in lower case
        "LATERAL", "LATERA", "LATERAL WIND", "LATE_2", "LATERB", "lateral", "",
    };
    const Section section{40, 5000, 400, 20};
    const int a = b.Joint(0, 0, 0, 1), top = b.Joint(0, 0, 3), corner = b.Joint(4, 0, 3), foot = b.Joint(4, 0, 0, 1);
    b.Member(a, top, section);
    b.Member(top, corner, section);
    b.Member(foot, corner, section);
    constexpr int kCases = 20;
    s->LoadCaseCount = kCases;
    for (int c = 1; c <= kCases; ++c) {
        const std::size_t k = static_cast<std::size_t>(c - 1);
        s->LoadCaseNames[static_cast<std::size_t>(c)] = k < names.size() ? names[k] : "WIND" + std::to_string(c);
        b.JointLoad(c % 2 ? top : corner, c, 0.1f * static_cast<float>(c), 0, -0.05f * static_cast<float>(c));
    }
    NameSectionsByValues(*s);
    ExpectSameAnalysisAfterRoundTrip(*s, "twenty_cases");

    const std::string file = FreshFolder("s2k_round_trip_twenty_names") + "/M.S2K";
    ASSERT_TRUE(ExportS2kFile(*s, file).ok);
    ProgramState back;
    back.LanguageFlag = 1;
    back.ProfileTable = s->ProfileTable;
    back.ProfileCount = s->ProfileCount;
    back.LibraryProfileCount = s->LibraryProfileCount;
    ASSERT_TRUE(ImportS2kFile(back, file).ok);
    ASSERT_EQ(back.LoadCaseCount, kCases);
    for (int c = 1; c <= kCases; ++c)
        for (int d = 1; d < c; ++d) {
            const auto name = [](const ProgramState& m, int k) { return m.LoadCaseNames[static_cast<std::size_t>(k)]; };
            if (name(*s, c) == name(*s, d)) continue;  // namesakes in the model stay namesakes
            EXPECT_NE(name(back, c), name(back, d)) << c << " \"" << name(*s, c) << "\" and " << d << " \""
                                                    << name(*s, d) << "\"";
        }
}

// A space frame: four fixed columns, beams along X and Y, a sloping rafter rising 3 m over 4 m (5 m long),
// and loads in every direction the model knows: along local x (lateral) on a beam, a column and the rafter;
// along local y; per metre of plan, vertical, on the rafter (in direction 2, and in direction 0 as a
// plane-frame import makes them); a load along the member on a column; point loads; joint loads.
TEST_F(RoundTrip, SpaceFrameWithLoadsAlongEveryLocalAxis) {
    const Section column{60, 6000, 2000, 50}, beam{50, 8000, 600, 20};
    const int c1 = b.Joint(0, 0, 0, 1), c2 = b.Joint(4, 0, 0, 1), c3 = b.Joint(4, 5, 0, 1), c4 = b.Joint(0, 5, 0, 1);
    const int t1 = b.Joint(0, 0, 3), t2 = b.Joint(4, 0, 3), t3 = b.Joint(4, 5, 3), t4 = b.Joint(0, 5, 3);
    const int ridge = b.Joint(8, 0, 6);
    const int mid = b.Joint(2, 5, 3);  // splits the beam t4-t3
    (void)mid;
    const int k1 = b.Member(c1, t1, column), k2 = b.Member(c2, t2, column);
    b.Member(c3, t3, column, 90);
    b.Member(c4, t4, column);
    const int bx = b.Member(t1, t2, beam), by = b.Member(t2, t3, beam, 30);
    const int split = b.Member(t4, t3, beam);
    b.Member(t4, t1, beam);
    const int rafter = b.Member(t2, ridge, beam);
    b.MemberLoad(bx, 1, 1, 1, 1.5f, 1.5f, 0, 1000);      // lateral, local x
    b.MemberLoad(k1, 1, 1, 1, 0.5f, 1, 0, 1000);         // lateral on a column
    b.MemberLoad(rafter, 1, 1, 1, 1, 1, 1, 2);           // lateral on the rafter, along it
    b.MemberLoad(by, 2, 2, 1, 2, 2, 0, 1000);            // local y on a turned beam
    b.MemberLoad(split, 2, 2, 1, 1, 3, 1, 2.5f);         // across the inner joint
    b.MemberLoad(split, 2, 2, 1, 4, 0, 3, 0);            // a point load past the inner joint
    b.MemberLoad(rafter, 3, 2, 0, 2, 2, 0, 1000);        // per metre of plan on the rafter
    b.MemberLoad(rafter, 3, 0, 0, 1, 1, 1, 2);           // the same from a plane-frame import, in part
    b.MemberLoad(rafter, 3, 2, 0, 3, 0, 2, 0);           // a point load, its place in plan
    b.MemberLoad(rafter, 4, 1, 0, 1, 1, 0, 1000);        // lateral per metre of plan
    b.MemberLoad(k2, 4, 2, 1, 1, 1, 0, 1000);            // along local y on a column
    b.JointLoad(t3, 4, 1, 2, 3, 0.5f, 0.25f, 0.75f);
    NameSectionsByValues(*s);
    ExpectSameAnalysisAfterRoundTrip(*s, "space_frame");
}

// A skew, sloping frame whose four members all carry the section name "TEST" with other values: two
// columns leaning out of plumb at skew places, a rafter rising 1.9 m over its skew plan run and a sloping
// brace, turned by 17.5° and 32°; loads along every global axis at the ridge and along local y on the
// rafter. Every member comes back with its own A, Ix, Iy and Ib, so the model read back analyses the same.
TEST_F(RoundTrip, SkewSlopingFrameWithFourMembersOfOneSectionNameAndOtherValues) {
    const int base1 = b.Joint(0, 0, 0, 1), base2 = b.Joint(3.7f, 1.3f, 0, 1);
    const int top1 = b.Joint(0.4f, 0.2f, 3.1f), top2 = b.Joint(3.9f, 1.6f, 3.6f);
    const int ridge = b.Joint(2.15f, 2.75f, 5.5f);
    const Section values[] = {{62.5f, 6100, 2150, 45.5f}, {28.5f, 1943, 142, 6.98f},
                              {53.8f, 8356, 604, 20.1f}, {15.2f, 317.8f, 27.67f, 1.2f}};
    const int c1 = b.Member(base1, top1, values[0], 17.5f);
    const int c2 = b.Member(base2, top2, values[1]);
    const int rafter = b.Member(top1, ridge, values[2], 32);
    const int brace = b.Member(top2, ridge, values[3]);
    for (const int m : {c1, c2, rafter, brace}) ASSERT_EQ(s->MemberTable[m].Section.trimmed(), "TEST");
    b.JointLoad(ridge, 1, 1.2f, -0.7f, 2.5f);
    b.MemberLoad(rafter, 1, 2, 1, 1.5f, 1.5f, 0, 1000);
    b.JointLoad(top2, 2, 0.3f, 0.9f, -0.4f, 0.1f, 0, 0);

    const Results back = ExpectSameAnalysisAfterRoundTrip(*s, "skew_test_sections");
    EXPECT_TRUE(back.ok);
}

// A portal of library profiles whose members carry the name "IPE300" with other values, some of them left 0
// (the analysis takes the section's own for those), and one a bar hinged at both ends (Ix 0). The members
// with other values come back under a name of their own, which no section has: their values stated as 0
// must come back as the section's, not as 0.
TEST_F(RoundTrip, MembersOfALibraryProfileNameWithOtherValuesAndValuesLeftZero) {
    test::PrepareState(*s);
    const int a = b.Joint(0, 0, 0, 1), top1 = b.Joint(0, 0, 3.5f), top2 = b.Joint(5.5f, 0, 3.5f);
    const int d = b.Joint(5.5f, 0, 0, 1), out = b.Joint(5.5f, 2.5f, 3.5f);
    const Section library{53.8f, 8356, 603.8f, 20.12f};
    const int c1 = b.Member(a, top1, library);
    const int beam = b.Member(top1, top2, {0, 9500, 0, 0});     // Ix typed, the rest the section's
    const int c2 = b.Member(d, top2, {53.8f, 0, 603.8f, 0});    // a bar hinged at both ends, no Ib
    const int arm = b.Member(top2, out, {0, 4200, 0, 20.12f});  // a cantilever in the other plane
    const int brace = b.Member(a, top2, {0, 0, 0, 0});          // a hinged bar with the section's values
    for (const int m : {c1, beam, c2, arm, brace}) s->MemberTable[m].Section = "IPE300";
    b.MemberLoad(beam, 1, 2, 1, 1.5f, 1.5f, 0, 1000);
    b.JointLoad(top1, 1, 0.8f, 0.3f, 0);
    // The arm's load up is held about the beam's line only by the beam's torsion (J = 20.12 cm⁴ over 5.5 m,
    // 0.307 tm/rad): 0.05 t at 2.5 m turns it 0.41 rad. (0.2 t along X and 1.1 t up would turn the arm's end
    // 8.1 rad and move it 24 m, beyond what a linear analysis stands for.)
    b.JointLoad(out, 2, 0.02f, 0, -0.05f);
    ExpectSameAnalysisAfterRoundTrip(*s, "ipe300_other_values");
}

// Rectangles of decimal sizes, typed with a point and with a comma: a column with only Ix typed (the analysis
// fills the rest from the name, A = 25.5·40 = 1020 cm², Iy = 40·25.5³/12 = 55271.25 cm⁴) and a beam holding
// all its values.
TEST_F(RoundTrip, DecimalRectanglesWithValuesLeftZero) {
    const int a = b.Joint(0, 0, 0, 1), top = b.Joint(0, 0, 3), tip = b.Joint(4, 0, 3);
    const int column = b.Member(a, top, {0, 136000, 0, 0});
    const int beam = b.Member(top, tip, {1020, 136000, 55271.25f, 0});
    s->MemberTable[column].Section = "25.5x40";
    s->MemberTable[beam].Section = "25,5x40";
    b.JointLoad(tip, 1, 3, 0, -2);
    b.JointLoad(tip, 2, 0, 1.5f, 0);
    ExpectSameAnalysisAfterRoundTrip(*s, "decimal_rectangles");
    EXPECT_FLOAT_EQ(s->MemberTable[column].Area, 1020);
    EXPECT_FLOAT_EQ(s->MemberTable[column].Iy, 55271.25f);
}

// Rectangle names as engineers type them, through the exchange: a size beyond the millimetre ("25.55x40",
// analysed 25.6 wide and written so, which the import names "25.6x40"), a unit after the depth ("30x50cm"),
// blanks around the "x" with a comma ("30 x 42,5"), each with only Ix typed; and a "25.5x40" saved by an earlier
// version with the 26 x 40 values (A = 1040 cm², Ix = 26·40³/12, Iy = 40·26³/12), which it keeps.
TEST_F(RoundTrip, RectangleNamesAsTypedAndAnEarlierModelsValues) {
    const int a = b.Joint(0, 0, 0, 1), top = b.Joint(0, 0, 3), tip = b.Joint(4, 0, 3), far = b.Joint(4, 3, 3);
    const int foot = b.Joint(4, 3, 0, 1);
    const int column = b.Member(a, top, {0, 25.6f * 64000 / 12, 0, 0});
    const int beam = b.Member(top, tip, {0, 30 * 125000.0f / 12, 0, 0});
    const int side = b.Member(tip, far, {0, 30 * 76765.625f / 12, 0, 0});
    const int earlier = b.Member(far, foot, {1040, 26.0f * 64000 / 12, 40 * 17576.0f / 12, 0});
    s->MemberTable[column].Section = "25.55x40";
    s->MemberTable[beam].Section = "30x50cm";
    s->MemberTable[side].Section = "30 x 42,5";
    s->MemberTable[earlier].Section = "25.5x40";
    b.JointLoad(tip, 1, 3, 0, -2);
    b.JointLoad(far, 2, 0, 1.5f, 0);
    ExpectSameAnalysisAfterRoundTrip(*s, "rectangle_names");
    EXPECT_FLOAT_EQ(s->MemberTable[column].Area, 1024);
    EXPECT_FLOAT_EQ(s->MemberTable[beam].Area, 1500);
    EXPECT_FLOAT_EQ(s->MemberTable[side].Area, 1275);
    EXPECT_FLOAT_EQ(s->MemberTable[side].Iy, 42.5f * 27000 / 12);
    EXPECT_EQ(s->MemberTable[earlier].Area, 1040);
    EXPECT_EQ(s->MemberTable[earlier].Iy, 40 * 17576.0f / 12);
}

// Section names stored as no page stores them (an older file may hold them): "ipe300" in lower case, a
// name with blanks before it, "L80X80X1" (which the import spells as the library's "L80x80x10" begins). Each
// member keeps its stored values; where the import reads two of the names as one ("ipe300" and "IPE300"),
// they must still come back with their own values.
TEST_F(RoundTrip, MembersOfStoredNamesThatTheImportSpellsAlike) {
    test::PrepareState(*s);
    s->ProfileTable[++s->ProfileCount] = test::Profile("L80x80x10", 3, 80, 80, 10, 10);
    s->LibraryProfileCount = s->ProfileCount;
    const int a = b.Joint(0, 0, 0, 1), top1 = b.Joint(0, 0, 3.5f), top2 = b.Joint(5.5f, 0, 3.5f);
    const int d = b.Joint(5.5f, 0, 0, 1), out = b.Joint(5.5f, 2.5f, 3.5f);
    struct Stored { const char* section; Section values; };
    const Stored members[] = {
        {"ipe300", {30, 2500, 300, 10}},           {"IPE300", {53.8f, 8356, 603.8f, 20.12f}},
        {"  IPE300", {53.8f, 8356, 603.8f, 20.12f}}, {"L80X80X1", {15.1f, 87.5f, 87.5f, 5}},
        {"l80x80x1", {12, 70, 70, 4}},
    };
    const int ends[][2] = {{a, top1}, {top1, top2}, {d, top2}, {top2, out}, {a, top2}};
    for (std::size_t k = 0; k < std::size(members); ++k) {
        const int m = b.Member(ends[k][0], ends[k][1], members[k].values);
        s->MemberTable[m].Section = members[k].section;
    }
    b.MemberLoad(2, 1, 2, 1, 1.5f, 1.5f, 0, 1000);
    b.JointLoad(top1, 1, 0.8f, 0.3f, 0);
    b.JointLoad(out, 2, 0.2f, 0.4f, -1.1f);
    ExpectSameAnalysisAfterRoundTrip(*s, "names_spelled_alike");
    // The members stored as the library spells the name keep it; the others come under a name of their own,
    // written as the import reads it.
    const S2kSections sections = S2kFrameSections(*s);
    const char* const written[] = {"IPE300_2", "IPE300", "IPE300", "L80x80x1", "L80X80X1_2"};
    for (int m = 1; m <= s->MemberCount; ++m)
        EXPECT_EQ(sections.MemberSection[static_cast<std::size_t>(m)], written[m - 1]) << m;
}

// The file a model is exported to, and the file the model read back from it is exported to.
struct TwoExports {
    std::string first, second;
};
TwoExports ExportImportAndExportAgain(ProgramState& s, const std::string& name) {
    // Both under the same name, the second over the first: the file names itself in its heading.
    const std::string file = FreshFolder("s2k_round_trip_" + name) + "/MODEL.S2K";
    TwoExports out;
    EXPECT_TRUE(ExportS2kFile(s, file).ok);
    out.first = test_support::ReadBytes(file);
    auto back = std::make_unique<ProgramState>();
    back->LanguageFlag = 1;
    back->ProfileTable = s.ProfileTable;
    back->ProfileCount = s.ProfileCount;
    back->LibraryProfileCount = s.LibraryProfileCount;
    back->GroupProfileTable = s.GroupProfileTable;
    back->GroupProfileCount = s.GroupProfileCount;
    const S2kImportResult imported = ImportS2kFile(*back, file);
    EXPECT_TRUE(imported.ok) << imported.message;
    back->ModelPath = s.ModelPath;
    EXPECT_TRUE(ExportS2kFile(*back, file).ok);
    out.second = test_support::ReadBytes(file);
    return out;
}

// Two 3 m cantilevers along X, fixed at their feet, 1 t down at each tip (E = 2.1e7 t/m²): one of section
// "kiris" with Ix 9000 cm⁴, the other "KIRIS" with Ix 1000 cm⁴. The import reads both names as "KIRIS"; each
// member still comes back with its own Ix, so the tips move by PL³/3EI = 27 / (3 · 1890) = 0.0047619 m and
// 27 / (3 · 210) = 0.0428571 m. The model read back is exported as the same file.
TEST_F(RoundTrip, SectionNamesThatDifferOnlyInLetterCase) {
    const int footA = b.Joint(0, 0, 0, 1), tipA = b.Joint(3, 0, 0);
    const int footB = b.Joint(0, 5, 0, 1), tipB = b.Joint(3, 5, 0);
    const int lower = b.Member(footA, tipA, {40, 9000, 900, 10});
    const int upper = b.Member(footB, tipB, {40, 1000, 900, 10});
    s->MemberTable[lower].Section = "kiris";
    s->MemberTable[upper].Section = "KIRIS";
    b.JointLoad(tipA, 1, 0, 0, 1);
    b.JointLoad(tipB, 1, 0, 0, 1);

    const Results back = ExpectSameAnalysisAfterRoundTrip(*s, "letter_case");
    ASSERT_TRUE(back.ok);
    const struct {
        Point tip;
        double ix;  // cm⁴
        double deflection;
    } tips[] = {{{3, 0, 0}, 9000, 0.0047619}, {{3, 5, 0}, 1000, 0.0428571}};
    for (const auto& t : tips) {
        SCOPED_TRACE(t.ix);
        const double byHand = 1 * 27.0 / (3 * E * t.ix * 1e-8);
        EXPECT_NEAR(byHand, t.deflection, 1e-7);
        ASSERT_TRUE(back.displacements.count(t.tip));
        EXPECT_NEAR(std::abs(back.displacements.at(t.tip)[0][3]), byHand, 1e-5 * byHand);
    }
    const S2kSections sections = S2kFrameSections(*s);
    EXPECT_EQ(sections.MemberSection[static_cast<std::size_t>(lower)], "KIRIS_2");
    EXPECT_EQ(sections.MemberSection[static_cast<std::size_t>(upper)], "KIRIS");

    const TwoExports files = ExportImportAndExportAgain(*s, "letter_case_again");
    EXPECT_FALSE(files.first.empty());
    EXPECT_EQ(files.second, files.first);
}

// Section names in quote marks, as a user may type them on the pages: the import takes the marks round a name off,
// so the export writes the name without them, and a name so written that another member's section of other values
// has takes "_2". Written as stored, "“A”" beside "A" came back as a second line of A, its members with A's
// inertia, and "‘C" (an opening mark alone) made a file the import refuses, so the export wrote none.
TEST_F(RoundTrip, SectionNamesInQuoteMarks) {
    const struct {
        const char* name;
        Section values;
    } sections[] = {
        {"A", {40, 9000, 900, 10}},
        {"\xE2\x80\x9C" "A" "\xE2\x80\x9D", {40, 1000, 900, 10}},  // “A”
        {"\xC2\xAB" "B" "\xC2\xBB", {40, 3000, 900, 10}},          // «B»
        {"\xE2\x80\x98" "C", {40, 5000, 900, 10}},                 // ‘C
    };
    for (std::size_t k = 0; k < std::size(sections); ++k) {
        const float y = 5.0f * static_cast<float>(k);
        const int foot = b.Joint(0, y, 0, 1), tip = b.Joint(3, y, 0);
        const int m = b.Member(foot, tip, sections[k].values);
        s->MemberTable[m].Section = sections[k].name;
        b.JointLoad(tip, 1, 0, 0, 1);
    }
    const Results back = ExpectSameAnalysisAfterRoundTrip(*s, "quote_marks");
    ASSERT_TRUE(back.ok);
    // Each tip moves as its own cantilever does under 1 t: P L³ / (3 E I).
    for (std::size_t k = 0; k < std::size(sections); ++k) {
        SCOPED_TRACE(sections[k].name);
        const Point tip{3, 5.0f * static_cast<float>(k), 0};
        const double byHand = 1 * 27.0 / (3 * E * sections[k].values.Ix * 1e-8);
        ASSERT_TRUE(back.displacements.count(tip));
        EXPECT_NEAR(std::abs(back.displacements.at(tip)[0][3]), byHand, 1e-5 * byHand);
    }
    const S2kSections written = S2kFrameSections(*s);
    EXPECT_EQ(written.MemberSection, (std::vector<std::string>{"", "A", "A_2", "B", "C"}));
}

// "IPE300" with two sets of values beside "ipe300" with a third: the fresh names are chosen as the import
// reads them, so "ipe300" does not come back as the "IPE300_2" of another member's values. Every member comes
// back with its own values, and a model of lower-case names is exported again as the same file.
TEST_F(RoundTrip, AFreshNameIsChosenAsTheImportReadsIt) {
    test::PrepareState(*s);
    const int a = b.Joint(0, 0, 0, 1), top1 = b.Joint(0, 0, 3.5f), top2 = b.Joint(5.5f, 0, 3.5f);
    const int d = b.Joint(5.5f, 0, 0, 1);
    struct Stored { const char* section; Section values; const char* written; };
    const Stored members[] = {
        {"IPE300", {53.8f, 8356, 603.8f, 20.12f}, "IPE300"},
        {"IPE300", {60, 9000, 650, 22}, "IPE300_2"},
        {"ipe300", {30, 2500, 300, 10}, "IPE300_3"},
    };
    const int ends[][2] = {{a, top1}, {top1, top2}, {d, top2}};
    for (std::size_t k = 0; k < std::size(members); ++k) {
        const int m = b.Member(ends[k][0], ends[k][1], members[k].values);
        s->MemberTable[m].Section = members[k].section;
    }
    b.MemberLoad(2, 1, 2, 1, 1.5f, 1.5f, 0, 1000);
    b.JointLoad(top1, 1, 0.8f, 0.3f, 0);
    ExpectSameAnalysisAfterRoundTrip(*s, "fresh_names_as_read");
    const S2kSections sections = S2kFrameSections(*s);
    for (int m = 1; m <= s->MemberCount; ++m)
        EXPECT_EQ(sections.MemberSection[static_cast<std::size_t>(m)], members[m - 1].written) << m;

    for (int m = 1; m <= s->MemberCount; ++m) s->MemberTable[m].Section = m == 2 ? "kolon" : "kiris";
    const TwoExports files = ExportImportAndExportAgain(*s, "lower_case_again");
    EXPECT_NE(files.first.find("NAME=KIRIS "), std::string::npos);
    EXPECT_NE(files.first.find("NAME=KOLON "), std::string::npos);
    EXPECT_EQ(files.second, files.first);
}

// Members whose section has no name but values of their own (an older model may hold them) are written
// under a name no member has ("SEC1" is one here, so "SEC2"), each set of values its own, and come back
// with their values.
TEST_F(RoundTrip, MembersWithoutASectionName) {
    const int a = b.Joint(0, 0, 0, 1), top1 = b.Joint(0, 0, 3.5f), top2 = b.Joint(5.5f, 0, 3.5f);
    const int d = b.Joint(5.5f, 0, 0, 1);
    b.Member(a, top1, {30, 2500, 300, 10});
    b.Member(top1, top2, {40, 3500, 300, 10});
    b.Member(d, top2, {25, 2000, 250, 8});
    s->MemberTable[1].Section = "";
    s->MemberTable[2].Section = "";
    s->MemberTable[3].Section = "SEC1";
    b.JointLoad(top2, 1, 0.8f, 0.3f, -1);
    b.MemberLoad(2, 2, 2, 1, 1.5f, 1.5f, 0, 1000);
    ExpectSameAnalysisAfterRoundTrip(*s, "no_section_name");
    const S2kSections sections = S2kFrameSections(*s);
    const char* const written[] = {"SEC2", "SEC2_2", "SEC1"};
    for (int m = 1; m <= s->MemberCount; ++m)
        EXPECT_EQ(sections.MemberSection[static_cast<std::size_t>(m)], written[m - 1]) << m;
}

// The building frame with every member under one name of 12 characters and a dozen sets of values among
// them: the sections are named "ABCDEFGHIJKL", "ABCDEFGHIJ_2", ..., "ABCDEFGHI_12", all different, and the
// model read back analyses the same.
TEST_F(RoundTrip, BuildingFrameOfOneTwelveCharacterNameWithADozenSetsOfValues) {
    kiv3d::testing::BuildBuildingFrame(*s, 3, 2, 2);
    for (int m = 1; m <= s->MemberCount; ++m) {
        MemberRecord& member = s->MemberTable[m];
        const float k = static_cast<float>(m % 12);
        member.Section = "ABCDEFGHIJKL";
        member.Area = 60 * (1 + 0.05f * k);
        member.Ix = 8000 * (1 + 0.1f * k);
        member.Iy = 2000;
        member.Ib = 50;
    }
    const S2kSections sections = S2kFrameSections(*s);
    ASSERT_EQ(sections.Lines.size(), 12u);
    std::vector<std::string> names;
    for (const std::string& line : sections.Lines) names.push_back(line.substr(5, line.find(' ') - 5));
    EXPECT_EQ(names[0], "ABCDEFGHIJKL");
    EXPECT_EQ(names[1], "ABCDEFGHIJ_2");
    EXPECT_NE(std::find(names.begin(), names.end(), "ABCDEFGHI_12"), names.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    ExpectSameAnalysisAfterRoundTrip(*s, "twelve_character_name");
}

// The building frame of the analysis tests: uniform loads on the beams, wind along X and Y at the joints,
// point loads at the beams' middles.
TEST_F(RoundTrip, BuildingFrameOfTheAnalysisTests) {
    kiv3d::testing::BuildBuildingFrame(*s, 3, 2, 2);
    NameSectionsByValues(*s);
    ExpectSameAnalysisAfterRoundTrip(*s, "building_frame");
}

// The hand-written file of the import tests that holds a structure (the others test the syntax and leave
// joints free), read, written and read again. Its loads in kip are written to 0.001 t: 0.907 t for the
// 2 kip (0.90718 t) point load, 2e-4 of it, hence the tolerance.
TEST(RoundTripOfTheTestFiles, AnalyseTheSameAfterExportAndImport) {
    for (const char* name : {"truss_in_kip.s2k", "small_model_previous_exporter.s2k"}) {
        SCOPED_TRACE(name);
        auto s = std::make_unique<ProgramState>();
        test::PrepareState(*s);
        const S2kImportResult first =
            ImportS2kFile(*s, std::filesystem::path(KIV_TEST_SOURCE_DIR) / "testdata" / name);
        ASSERT_TRUE(first.ok) << first.message;
        std::string label = name;
        label = label.substr(0, label.find('.'));
        ExpectSameAnalysisAfterRoundTrip(*s, label, 5e-4);
    }
}

// Each release type of the analysis elements comes back as the same release type.
TEST(RoundTripOfReleases, EveryReleaseTypeComesBack) {
    struct Case { int hingeI, hingeJ, type; };
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 2, 2}, {3, 0, 3}, {0, 3, 4}, {1, 1, 5}, {2, 3, 5}};
    for (const Case& c : cases) {
        auto s = std::make_unique<ProgramState>();
        test::PrepareState(*s);
        const int i = test::AddJoint(*s, 0, 0, 0, 1), j = test::AddJoint(*s, 4, 0, 0, 1);
        MemberRecord m;
        m.Section = "HE200A";
        m.Area = 53.8f;  // with its values: a member without Ix is a bar hinged at both ends
        m.Ix = 3692;
        m.Iy = 1336;
        m.Ib = 21;
        m.JointI = i;
        m.JointJ = j;
        m.HingeI = static_cast<std::int16_t>(c.hingeI);
        m.HingeJ = static_cast<std::int16_t>(c.hingeJ);
        s->MemberTable[++s->MemberCount] = m;
        const std::string folder = FreshFolder("s2k_round_trip_releases");
        const std::string file = folder + "/R.S2K";
        ASSERT_TRUE(ExportS2kFile(*s, file).ok);
        ASSERT_EQ(s->AnalysisElementTable[1].ReleaseType, c.type);

        auto back = std::make_unique<ProgramState>();
        test::PrepareState(*back);
        const S2kImportResult r = ImportS2kFile(*back, file);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_TRUE(r.notes.empty()) << c.hingeI << "," << c.hingeJ;
        AnalysisState analysis;
        AnalysisReport report;
        BuildAnalysisElements(*back, analysis, report);
        ASSERT_EQ(back->AnalysisElementCount, 1);
        EXPECT_EQ(back->AnalysisElementTable[1].ReleaseType, c.type) << c.hingeI << "," << c.hingeJ;
    }
}


// A row of 3 m cantilevers along X, 5 m apart, fixed at their feet with 1 t down at each tip, one for each
// (section name, Ix) of a case: whatever the names, each member comes back from the file with its own Ix, so
// each tip moves PL³/3EI = 27 / (3 · 2.1e7 · Ix · 1e-8) m, and the model read back is exported as the same
// file.
struct NamedCantilever {
    const char* section;
    float ix;  // cm⁴
};
struct NamedCantileverCase {
    const char* label;
    std::vector<NamedCantilever> members;
};

class RoundTripOfNames : public ::testing::TestWithParam<NamedCantileverCase> {};

TEST_P(RoundTripOfNames, EveryMemberComesBackWithItsOwnValuesAndTheSecondFileIsTheFirst) {
    auto s = std::make_unique<ProgramState>();
    s->LanguageFlag = 1;
    test::PrepareState(*s);
    ModelBuilder b{*s, ""};
    const NamedCantileverCase& c = GetParam();
    std::vector<Point> tips;
    for (std::size_t k = 0; k < c.members.size(); ++k) {
        const float y = 5.0f * static_cast<float>(k);
        const int foot = b.Joint(0, y, 0, 1), tip = b.Joint(3, y, 0);
        const int m = b.Member(foot, tip, {40, c.members[k].ix, 900, 10});
        s->MemberTable[m].Section = c.members[k].section;
        b.JointLoad(tip, 1, 0, 0, 1);
        tips.push_back({3, y, 0});
    }
    const Results back = ExpectSameAnalysisAfterRoundTrip(*s, std::string("names_") + c.label);
    ASSERT_TRUE(back.ok);
    for (std::size_t k = 0; k < c.members.size(); ++k) {
        SCOPED_TRACE(c.members[k].section);
        const double byHand = 27.0 / (3 * E * c.members[k].ix * 1e-8);
        ASSERT_TRUE(back.displacements.count(tips[k]));
        EXPECT_NEAR(std::abs(back.displacements.at(tips[k])[0][3]), byHand, 1e-5 * byHand);
    }
    const TwoExports files = ExportImportAndExportAgain(*s, std::string("names_again_") + c.label);
    EXPECT_FALSE(files.first.empty());
    EXPECT_EQ(files.second, files.first);
}

std::vector<NamedCantilever> ManyLowerCaseNamesTwice() {
    static const char* const names[] = {"k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9", "k10",
                                        "K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8", "K9", "K10"};
    std::vector<NamedCantilever> out;
    for (int k = 0; k < 20; ++k) out.push_back({names[k], 1000.0f + 250.0f * static_cast<float>(k)});
    for (int k = 0; k < 20; ++k) out.push_back({names[k], 7000.0f + 150.0f * static_cast<float>(k)});
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Names, RoundTripOfNames,
    ::testing::Values(
        // ş and ı in capitals: "kiriş" is read as "KIRIŞ", as is "kırış"; "KİRİŞ" keeps its dotted capitals.
        NamedCantileverCase{"turkish", {{"kiri\xC5\x9F", 9000}, {"K\xC4\xB0R\xC4\xB0\xC5\x9E", 1000},
                                        {"k\xC4\xB1r\xC4\xB1\xC5\x9F", 5000}, {"KIRI\xC5\x9E", 3000}}},
        NamedCantileverCase{"ipe_three_spellings", {{"ipe300", 2500}, {"IPE300", 8356}, {"Ipe300", 4000}}},
        NamedCantileverCase{"ipe_lower_first", {{"ipe300", 2500}, {"Ipe300", 4000}, {"IPE300", 8356}}},
        // Twelve characters, where "_2" and "_3" must cut the name, in Turkish letters too.
        NamedCantileverCase{"twelve", {{"kolonkiris12", 2000}, {"KOLONKIRIS12", 3000}, {"KolonKiris12", 4000},
                                       {"KOLONKIRIS_2", 6000}}},
        NamedCantileverCase{"twelve_turkish",
                            {{"\xC5\x9F\xC5\x9F\xC5\x9F\xC5\x9F\xC5\x9F\xC5\x9F\xC5\x9F\xC5\x9F\xC5\x9F\xC5\x9F\xC5\x9F\xC5\x9F", 2000},
                             {"\xC5\x9E\xC5\x9E\xC5\x9E\xC5\x9E\xC5\x9E\xC5\x9E\xC5\x9E\xC5\x9E\xC5\x9E\xC5\x9E\xC5\x9E\xC5\x9E", 3000},
                             {"\xC4\xB1\xC4\xB1\xC4\xB1\xC4\xB1\xC4\xB1\xC4\xB1\xC4\xB1\xC4\xB1\xC4\xB1\xC4\xB1\xC4\xB1\xC4\xB1", 4000},
                             {"IIIIIIIIIIII", 5000}}},
        NamedCantileverCase{"many_sections", ManyLowerCaseNamesTwice()},
        // Marks the file's lines give a meaning to: a comma, an "=", a colon (a comment follows), a backslash
        // (the line goes on), a minus after a digit or a sign after an E (a new number begins), each beside the
        // name it would be cut to or read as.
        NamedCantileverCase{"marks", {{"A,B", 1000}, {"A", 1500}, {"A:B", 2000}, {"SEC=Z", 2500}, {"Z", 3000},
                                      {"\\X", 3500}, {"C20-30", 4000}, {"C20", 4500}, {"HE+100", 5000},
                                      {"2.5-3", 5500}, {"K--1", 6000}, {"k", 6500}, {"IPE-300", 7000},
                                      {"HE-10", 7500}, {"A1-", 8000}}},
        // Names of the library's profiles and grouped profiles in other letters, which the import reads as the
        // library spells them.
        NamedCantileverCase{"library_names_in_small_letters",
                            {{"he200a", 1900}, {"HE200a", 2000}, {"dupn100", 700}, {"upn100", 206}}}),
    [](const ::testing::TestParamInfo<NamedCantileverCase>& info) { return std::string(info.param.label); });
}  // namespace
}  // namespace kiv3d
