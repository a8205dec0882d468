// What the import changes on the way in is named with its line: a rectangle that comes in named by its sizes,
// a material a section names that gives no modulus, a section name no line has that takes the values of a
// line whose name holds it. A name the library knows keeps the library's values rather than another line's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "s2k_import_fixture.h"
#include "s2k_test_model.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "tests/spaceframe/analysis/helpers/analysis_run.h"

namespace kiv3d {
namespace {

using Lines = std::vector<std::string>;
using kiv3d::testing::AnalysisRun;
using kiv3d::testing::FreshFolder;
using test::JointRowOf;

class S2kConversion : public test::S2kImportFixture {
protected:
    S2kConversion() : S2kImportFixture("CONVERSIONS") {}
};

// The file: section BEAM, a rectangle 0.3 m wide and 0.5 m deep, comes in as the program's 30x50, and
// the note names its line, its name and the new one. A 6 m beam of it on a pin and a roller under 2 t/m sinks
// 5qL⁴/(384EI) at midspan, I = 0.3 · 0.5³ / 12 m⁴, E of ST37 (the file's STEEL is not given).
TEST_F(S2kConversion, ARectangleComesInNamedByItsSizesWithANote) {
    const S2kImportResult r = Import({"JOINT", "1 X=0 Y=0 Z=0", "2 X=3", "3 X=6", "RESTRAINT", "ADD=1 DOF=U1,U2,U3",
                                      "ADD=3 DOF=U3", "FRAME SECTION", "NAME=BEAM MAT=STEEL SH=R T=0.5,0.3", "FRAME",
                                      "1 J=1,2 SEC=BEAM", "2 J=2,3 SEC=BEAM", "LOAD", "NAME=DEAD",
                                      "TYPE=DISTRIBUTED SPAN", "ADD=1 RD=0,1 UZ=-2,-2", "ADD=2 RD=0,1 UZ=-2,-2"});
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_FALSE(r.notes.empty());
    EXPECT_EQ(r.notes[0], "line 10: section BEAM (SH=R) comes in as 30x50: a rectangle is named by its width and "
                          "depth in cm.");
    EXPECT_EQ(s.MemberTable[1].Section.trimmed(), "30x50");
    EXPECT_EQ(s.MemberTable[2].Section.trimmed(), "30x50");
    s.ModelPath = FreshFolder("s2k_rectangle_named_by_sizes") + "/B";
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const double E = 2.1e7, I = 0.3 * 0.5 * 0.5 * 0.5 / 12, L = 6, q = 2;
    const double sag = 5 * q * L * L * L * L / (384 * E * I);
    EXPECT_NEAR(run.Displacement(JointRowOf(s, 2), 1)[3], -sag, 1e-4 * sag);

    // A rectangle the file already names by its sizes, in any letter case, is not named.
    const S2kImportResult named = Import({"JOINT", "1 X=0 Y=0 Z=0", "2 X=3", "FRAME SECTION",
                                          "NAME=30X50 SH=R T=0.5,0.3", "FRAME", "1 J=1,2 SEC=30X50"});
    ASSERT_TRUE(named.ok) << named.message;
    EXPECT_TRUE(named.notes.empty()) << named.notes.front();
    EXPECT_EQ(s.MemberTable[1].Section.trimmed(), "30x50");
}

// A material a section names that gives no modulus is named with the line that gives it, and its members
// take the table's first material; in Turkish too.
TEST_F(S2kConversion, AMaterialWithoutAModulusIsNamedWithItsLine) {
    const Lines lines{"JOINT", "1 X=0 Y=0 Z=0", "2 X=3", "MATERIAL", "NAME=STEEL IDES=S E=21000000 U=0.3",
                      "NAME=CONC IDES=C U=0.2", "FRAME SECTION", "NAME=COL MAT=CONC SH=G A=0.1 J=0.001 I=0.001,0.001",
                      "FRAME", "1 J=1,2 SEC=COL"};
    const S2kImportResult r = Import(lines);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.notes, (Lines{"line 7: material CONC (section COL) gives no modulus of elasticity (E=): its members "
                              "take STEEL (E=21000000, U=0.3)."}));
    EXPECT_EQ(s.MemberTable[1].Material, 0);
    s.LanguageFlag = 0;
    const S2kImportResult turkish = Import(lines);
    ASSERT_TRUE(turkish.ok) << turkish.message;
    EXPECT_EQ(turkish.notes, (Lines{"satir 7: CONC malzemesi (kesit COL) elastisite modulu (E=) vermiyor: elemanlari "
                                    "STEEL (E=21000000, U=0.3) aldi."}));
}

// A section name no line has and the library does not know takes the first line whose name holds it, and the
// notes say which. A name the library knows takes the library's values, not those of another line whose name
// holds it (HE100 is not HE100A).
TEST_F(S2kConversion, ANameWithoutALineTakesTheLineThatHoldsItWithANote) {
    const S2kImportResult r = Import({"JOINT", "1 X=0 Y=0 Z=0", "2 X=3", "3 X=6", "FRAME SECTION",
                                      "NAME=BEAM300 SH=G A=0.002 J=0.00001 I=0.0001,0.00001",
                                      "NAME=HE100A SH=G A=0.005 J=0.00001 I=0.0001,0.00001", "FRAME",
                                      "1 J=1,2 SEC=BEAM", "2 J=2,3 SEC=HE100"});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.notes, (Lines{"line 10: section BEAM has no line of its own: its members take the values of section "
                              "BEAM300 (line 7), whose name holds it."}));
    EXPECT_FLOAT_EQ(s.MemberTable[1].Area, 20);
    // HE100 of the library: 2 · 100 · 10 + 80 · 6 = 2480 mm² = 24.8 cm², not the 50 cm² of the line HE100A.
    EXPECT_EQ(s.MemberTable[2].Section.trimmed(), "HE100");
    EXPECT_NEAR(s.MemberTable[2].Area, 24.8, 0.5);
}

}  // namespace
}  // namespace kiv3d
