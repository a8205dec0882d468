// Import of hand-written files in the older ".S2K" layout (testdata/).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "s2k_test_model.h"
#include "spaceframe/exchange/import_s2k_file.h"

namespace kiv3d {
namespace {

using test::JointRowOf;
using test::MemberRowOf;

// Each test reads one hand-written file from testdata into a freshly prepared state, then finds
// joints and members by the numbers the file gives them rather than by table row.
class S2kFixture : public ::testing::Test {
protected:
    // Runs before every test, so no test sees tables left by another file.
    void SetUp() override { test::PrepareState(s, &host); }

    // Reads a file; the notes are to be `notes`.
    void Read(const char* name, const std::vector<std::string>& notes = {}) {
        // The ASSERT returns from Read only, not from the test. The notes are compared as a whole
        // vector, so their count, order and wording all matter, and the empty default means the
        // file must give no notes at all.
        const S2kImportResult r = ImportS2kFile(s, std::filesystem::path(KIV_TEST_SOURCE_DIR) / "testdata" / name);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.notes, notes);
    }
    // J and M turn a number from the file into its table row, so checks can use the file's
    // numbering whatever order the rows come in.
    const JointRecord& J(int number) { return s.JointTable[JointRowOf(s, number)]; }
    const MemberRecord& M(int number) { return s.MemberTable[MemberRowOf(s, number)]; }
    // Goes the other way, from a row back to the file's number, so member ends can be compared
    // with the joint numbers written in the file.
    int Ext(int row) { return s.JointTable[row].ExternalNumber; }
    void ExpectAt(int number, float x, float y, float z) {
        // A joint number that did not come in stops the helper here, before J reads a row for it;
        // the coordinates are then checked in metres to 1e-5.
        ASSERT_GT(JointRowOf(s, number), 0) << number;
        EXPECT_NEAR(J(number).X, x, 1e-5) << number;
        EXPECT_NEAR(J(number).Y, y, 1e-5) << number;
        EXPECT_NEAR(J(number).Z, z, 1e-5) << number;
    }

    ProgramState s;
    test::RecordingHost host;
};

TEST_F(S2kFixture, PortalInCentimetresAndKilonewtons) {
    // Every table the import does not read is named with its lines, as are the material's weight, the line of
    // the MATERIAL table that is no material line, the rectangle that comes in named by its sizes, and the member
    // that takes the angle of the line before it.
    Read("portal_cm_kn.s2k",
         {"line 17: Kiv3D does not read table \"SPRINGS\": line 18 is passed over.",
          "line 19: Kiv3D does not read table \"MASSES\": line 20 is passed over.",
          "line 21: Kiv3D does not read table \"CONSTRAINTS\": lines 22 to 23 are passed over.",
          "line 24: Kiv3D does not read table \"POTENTIAL\": line 25 is passed over.",
          "line 27: W=0.0000785 (material STEEL, weight per volume) is not read: Kiv3D takes no self weight from a "
          "material; give it as loads (named at its first line only).",
          "line 28 of table \"MATERIAL\" gives nothing the import reads and is passed over.",
          "line 31: section COL (SH=R) comes in as 30x50: a rectangle is named by its width and depth in cm.",
          "line 36: member 2 gives no ANG=: it takes the angle of the line before it, ANG=90 (member 1, line 35), as "
          "do the members of the lines after it without ANG=. End releases are each line's own.",
          "line 41: Kiv3D does not read table \"SHELL SECTION\": line 42 is passed over.",
          "line 43: Kiv3D does not read table \"SHELLS\": line 44 is passed over.",
          "line 45: Kiv3D does not read table \"ASOLID\": line 46 is passed over.",
          "line 47: Kiv3D does not read table \"SOLIDS\": line 48 is passed over.",
          "line 60: Kiv3D does not read table \"DISPLACEMENTS\": lines 61 to 62 are passed over.",
          "line 63: Kiv3D does not read table \"PRESTRESS\": line 64 is passed over.",
          "line 65: Kiv3D does not read table \"PDELTA\": line 66 is passed over.",
          "line 67: Kiv3D does not read table \"SPEC\": line 68 is passed over.",
          "line 69: Kiv3D does not read table \"TIMEHISTORY\": line 70 is passed over.",
          "line 71: Kiv3D does not read table \"COMBO\": line 72 is passed over.",
          "line 73: Kiv3D does not read table \"ENVELOPE\": line 74 is passed over.",
          "line 75: Kiv3D does not read table \"SELECT\": line 76 is passed over.",
          "line 77: Kiv3D does not read table \"OUTPUT\": line 78 is passed over."});
    // Joints 1, 2-4 (generated, continued line), 11-13 (generated), 21.
    EXPECT_EQ(s.JointCount, 8);
    // Coordinates are checked in metres: 3.5 here corresponds to 350 cm.
    ExpectAt(1, 0, 0, 0);
    ExpectAt(2, 0, 0, 3.5f);
    // Joint 3 lies halfway between joints 2 and 4, at x = 6 between 0 and 12.
    ExpectAt(3, 6, 0, 3.5f);
    ExpectAt(4, 12, 0, 3.5f);
    ExpectAt(12, 6, 6, 3.5f);
    ExpectAt(21, 12, 0, 0);
    // Supports only from the RESTRAINTS block: springs, masses, constraints,
    // potentials and materials are passed over.
    for (int number : {1, 2, 3, 4, 11, 12, 13, 21})
        EXPECT_EQ(J(number).Support, number == 1 ? 1 : number == 21 ? 2 : 0) << number;

    // Members 1, 2, 3, 10, 11 (repetition), 30-32 (generation); no shells or solids.
    EXPECT_EQ(s.MemberCount, 8);
    // Returns the file numbers of a member's two ends, as the pair (I, J).
    const auto ends = [&](int m) {
        return std::make_pair(Ext(M(m).JointI), Ext(M(m).JointJ));
    };
    EXPECT_EQ(ends(2), std::make_pair(21, 4));
    EXPECT_EQ(ends(11), std::make_pair(12, 13));
    EXPECT_EQ(ends(30), std::make_pair(2, 11));
    EXPECT_EQ(ends(31), std::make_pair(3, 12));
    EXPECT_EQ(ends(32), std::make_pair(4, 13));
    EXPECT_EQ(M(1).Section.trimmed(), "30x50");
    EXPECT_EQ(M(2).Section.trimmed(), "30x50");
    // The ANG=90 that member 2 takes from member 1 is stored as -90.
    EXPECT_FLOAT_EQ(M(2).Angle, -90);
    EXPECT_EQ(M(3).Section.trimmed(), "BEAM");
    EXPECT_FLOAT_EQ(M(3).Area, 53.8f);
    EXPECT_FLOAT_EQ(M(3).Ix, 8356);
    EXPECT_EQ(M(31).Section.trimmed(), "HE200A");
    EXPECT_EQ(M(1).Name.trimmed(), "C1");
    EXPECT_EQ(M(3).Name.trimmed(), "B1");
    EXPECT_EQ(M(32).Name.trimmed(), "B6");

    // Two load cases: the blocks after LOAD are passed over.
    EXPECT_EQ(s.LoadCaseCount, 2);
    ASSERT_EQ(s.MemberLoadCount, 3);
    // Load rows are read from index 1 onward, in the order the file gives them.
    const MemberLoadRecord& line = s.MemberLoadTable[1];
    EXPECT_EQ(line.Member, MemberRowOf(s, 3));
    EXPECT_FLOAT_EQ(line.A2, 1000);
    EXPECT_FLOAT_EQ(line.Q1, 2);  // 0.2 kN/cm = 20 kN/m = 2 t/m
    const MemberLoadRecord& lengths = s.MemberLoadTable[2];
    EXPECT_EQ(lengths.Member, MemberRowOf(s, 31));
    EXPECT_FLOAT_EQ(lengths.A1, 1);  // 100 cm
    EXPECT_FLOAT_EQ(lengths.A2, 4);  // to 500 cm
    EXPECT_FLOAT_EQ(lengths.Q1, 1);
    const MemberLoadRecord& point = s.MemberLoadTable[3];
    EXPECT_FLOAT_EQ(point.A1, 6);
    EXPECT_FLOAT_EQ(point.A2, 0);
    EXPECT_FLOAT_EQ(point.Q1, 5);  // 50 kN
    const JointLoadRecord& wind = s.JointLoadTable[1];
    EXPECT_EQ(wind.Joint, JointRowOf(s, 12));
    EXPECT_EQ(wind.LoadCase, 2);
    EXPECT_FLOAT_EQ(wind.Px, 1);     // 10 kN
    EXPECT_FLOAT_EQ(wind.My, 0.5f);  // 500 kN cm
    // Only one joint load came in, so the second row is left empty with joint 0.
    EXPECT_EQ(s.JointLoadTable[2].Joint, 0);
}

TEST_F(S2kFixture, GridInMillimetresAndKilograms) {
    Read("grid_mm_kg.s2k");
    ASSERT_EQ(s.JointCount, 27);
    for (int n = 1; n <= 27; ++n) {
        // The joints run along x first, then y, then up: for n = 14, i1 = 1, i2 = 1 and i3 = 1,
        // which gives (2, 3, 3).
        const int i1 = (n - 1) % 3, i2 = (n - 1) / 3 % 3, i3 = (n - 1) / 9;
        ExpectAt(n, 2.0f * i1, 3.0f * i2, 3.0f * i3);
    }
    EXPECT_EQ(J(1).Support, 1);
    EXPECT_EQ(J(3).Support, 1);
    EXPECT_EQ(J(7).Support, 2);
    EXPECT_EQ(J(9).Support, 3);
    EXPECT_EQ(J(10).Support, 0);

    // Nine columns by generation in two directions, two beams by repetition.
    ASSERT_EQ(s.MemberCount, 11);
    // Generated column m runs from joint m to joint m + 9, the joint one level above it.
    for (int m = 1; m <= 9; ++m) {
        EXPECT_EQ(Ext(M(m).JointI), m) << m;
        EXPECT_EQ(Ext(M(m).JointJ), m + 9) << m;
        EXPECT_EQ(M(m).Name.trimmed()[0], 'C') << m;
    }
    // Member numbers need not run on without a gap: with 11 members in all, one of the beams is
    // number 12.
    EXPECT_EQ(Ext(M(12).JointI), 11);
    EXPECT_EQ(Ext(M(12).JointJ), 12);

    const JointLoadRecord& force = s.JointLoadTable[1];
    EXPECT_EQ(force.Joint, JointRowOf(s, 14));
    EXPECT_FLOAT_EQ(force.Pz, 2);  // 2000 kg
    EXPECT_FLOAT_EQ(s.JointLoadTable[2].Mx, 1);  // 1 000 000 kg mm
    EXPECT_FLOAT_EQ(s.MemberLoadTable[1].Q1, 2);  // 2 kg/mm = 2 t/m
}

TEST_F(S2kFixture, TrussInInchesAndKips) {
    Read("truss_in_kip.s2k");
    ASSERT_EQ(s.JointCount, 4);
    // Inches become metres: 120 in × 0.0254 = 3.048 m, and 90 in gives 2.286 m.
    ExpectAt(2, 3.048f, 0, 0);
    ExpectAt(4, 3.048f, 0, 2.286f);
    EXPECT_EQ(J(1).Support, 2);
    EXPECT_EQ(J(3).Support, 3);

    // The section read from the file is the last profile in the table, at row ProfileCount.
    const ProfileRecord& pipe = s.ProfileTable[s.ProfileCount];
    EXPECT_EQ(pipe.Name.trimmed(), "TUBE1");
    EXPECT_EQ(pipe.Type, 4);
    // H is stored as a whole number, so 101.6 mm is rounded to 102. Tw keeps its fraction: 0.25 in
    // is 6.35 mm.
    EXPECT_EQ(pipe.H, 102);  // 101.6 mm
    EXPECT_FLOAT_EQ(pipe.Tw, 6.35f);
    // One square inch is 6.4516 cm². An area of 2.95 in² therefore comes to about 19.03 cm², and
    // Ix in cm⁴ takes this factor twice.
    const double in2 = 2.54 * 2.54;
    for (int m = 1; m <= 5; ++m) {
        EXPECT_EQ(M(m).Section.trimmed(), "TUBE1");
        EXPECT_NEAR(M(m).Area, 2.95 * in2, 1e-4);
        EXPECT_NEAR(M(m).Ix, 5 * in2 * in2, 1e-3);
    }
    // Index 0 is left empty so that names[m] is the expected name of member m.
    const char* names[] = {"", "B1", "B2", "D1", "D2", "C1"};
    for (int m = 1; m <= 5; ++m) EXPECT_EQ(M(m).Name.trimmed(), names[m]) << m;

    // 10 kip = 4535.9237 kg, which is 4.5359237 t.
    EXPECT_NEAR(s.JointLoadTable[1].Pz, 4.5359237, 1e-6);  // 10 kip
    // 1.524 m is 60 in.
    EXPECT_NEAR(s.MemberLoadTable[1].A1, 1.524, 1e-6);
    EXPECT_NEAR(s.MemberLoadTable[1].Q1, 0.90718474, 1e-6);
}

}  // namespace
}  // namespace kiv3d
