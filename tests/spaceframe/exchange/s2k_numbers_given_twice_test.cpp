// A joint or member number a ".S2K" file gives twice stands for one joint or member: the same joint or member
// again is taken once and named with both lines; another place or other ends refuse the file naming both
// lines (the file cannot mean both, and a second joint would leave the first one orphaned). Generation lines
// replace joints and members by design: the notes name those they move or change. A support, a load-case
// name given again is named with both lines.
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
using test::MemberRowOf;

class S2kGivenTwice : public test::S2kImportFixture {
protected:
    S2kGivenTwice() : S2kImportFixture("GIVEN TWICE") {}

    // The file is refused, its message naming `parts`, and the model stays as it was (empty).
    void ExpectRefused(const S2kImportResult& r, const Lines& parts) {
        EXPECT_FALSE(r.ok);
        for (const std::string& part : parts) EXPECT_NE(r.message.find(part), std::string::npos) << r.message;
        EXPECT_EQ(s.JointCount, 0);
        EXPECT_EQ(s.MemberCount, 0);
    }
};

// Joint 3 given again at another place, in its own table or in a second JOINT table, by a linear generation
// or on a generation line: refused, naming both lines and both places.
TEST_F(S2kGivenTwice, AJointNumberAtAnotherPlaceIsRefusedNamingBothLines) {
    const struct {
        const char* what;
        Lines lines;
        Lines parts;
    } cases[] = {
        {"same table",
         {"JOINT", "1 X=0 Y=0 Z=0", "2 X=3", "3 X=6", "3 X=9 Y=9 Z=9", "FRAME", "1 J=1,2", "2 J=2,3"},
         {"line 6: joint 3 is given again at another place (first on line 5 at (6, 0, 0) m, here at (9, 9, 9) m)"}},
        {"second table",
         {"JOINT", "1 X=0 Y=0 Z=0", "2 X=3", "3 X=6", "FRAME", "1 J=1,2", "2 J=2,3", "JOINT", "3 X=9 Y=9 Z=9"},
         {"line 10: joint 3 is given again at another place (first on line 5"}},
        {"linear generation",
         {"JOINT", "3 X=9", "1 5 1 X=0,4 Y=0 Z=0", "FRAME", "1 J=1,2"},
         {"line 4: joint 3 is given again at another place (first on line 3 at (9, 0, 0) m, here at (2, 0, 0) m)"}},
        {"the end of a linear generation", {"JOINT", "5 X=9", "1 5 1 X=0,4"}, {"line 4: joint 5", "first on line 3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(Import(c.lines), c.parts);
    }
}

// The same joint again (the same place) is one joint, named once with both lines; the members, supports and
// loads that name it find it.
TEST_F(S2kGivenTwice, AJointGivenAgainAtTheSamePlaceIsTakenOnce) {
    const S2kImportResult r = Import({"JOINT", "1 X=0 Y=0 Z=0", "2 X=4", "RESTRAINT", "ADD=1 DOF=U1,U2,U3,R1,R2,R3",
                                      "JOINT", "2 X=4", "1 3 2 X=0,8", "FRAME", "1 J=1,2 SEC=HE200A",
                                      "2 J=2,3 SEC=HE200A"});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.notes,
              (Lines{"line 8: joint 2 is given again at the same place (first on line 4): it is taken once.",
                     "line 9: joint 1 is given again at the same place (first on line 3): it is taken once."}));
    ASSERT_EQ(s.JointCount, 3);
    EXPECT_EQ(s.JointTable[JointRowOf(s, 1)].Support, 1);
    EXPECT_FLOAT_EQ(s.JointTable[JointRowOf(s, 3)].X, 8);
}

// A cantilever 4 m long given twice by the same FRAME line is one member: the tip under 1 t sinks
// P·L³/(3·E·I) = 64 / (3 · 2.1e7 · 1e-4) m, not half of it as two members side by side would.
TEST_F(S2kGivenTwice, AMemberGivenAgainAsItWasIsOneMember) {
    const S2kImportResult r = Import({"JOINT", "1 X=0 Y=0 Z=0", "2 X=4", "RESTRAINT", "ADD=1 DOF=U1,U2,U3,R1,R2,R3",
                                      "FRAME SECTION", "NAME=S SH=G A=0.01 J=0.0001 I=0.0001,0.0001", "FRAME",
                                      "1 J=1,2 SEC=S", "1 J=1,2 SEC=S", "LOAD", "NAME=TIP", "TYPE=FORCE",
                                      "ADD=2 UZ=-1"});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.notes, (Lines{"line 11: member 1 is given again as it was (first on line 10): it is taken once."}));
    ASSERT_EQ(s.MemberCount, 1);
    s.ModelPath = FreshFolder("s2k_member_given_twice") + "/M";
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const double sag = 64.0 / (3 * 2.1e7 * 1e-4);
    EXPECT_NEAR(run.Displacement(JointRowOf(s, 2), 1)[3], -sag, 1e-6 * sag);
}

// A member number given again with other ends or values, by a line, a repetition or a generation, refuses the
// file naming both lines.
TEST_F(S2kGivenTwice, AMemberNumberOfOtherEndsIsRefusedNamingBothLines) {
    const Lines joints{"JOINT", "1 5 1 X=0,4", "11 15 1 X=0,4 Z=3"};
    const auto with = [&](Lines more) {
        Lines lines = joints;
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    const struct {
        const char* what;
        Lines lines;
        Lines parts;
    } cases[] = {
        {"other ends", with({"FRAME", "1 J=1,2 SEC=HE200A", "1 J=2,3"}),
         {"line 7: member 1 is given again (first on line 6: member 1 (joints 1-2, HE200A); here member 1 "
          "(joints 2-3, HE200A))"}},
        {"another section", with({"FRAME", "1 J=1,2 SEC=HE200A", "1 J=1,2 SEC=IPE300"}),
         {"line 7: member 1 is given again", "IPE300"}},
        {"a repetition", with({"FRAME", "5 J=4,5 SEC=HE200A", "1 J=1,2 RG=4,1,1,1"}),
         {"line 7: member 5 is given again (first on line 6: member 5 (joints 4-5"}},
        {"a generation", with({"FRAME", "12 J=1,11 SEC=HE200A", "10 J=11,12 SEC=IPE300", "GEN=10,13,1 IINC=3 JINC=3"}),
         {"line 8: member 12 is given again (first on line 6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused(Import(c.lines), c.parts);
    }
}

// A generation replaces the joints and members of its numbers, as generation lines do: the notes name each
// joint it moves and each member it changes, with both lines.
TEST_F(S2kGivenTwice, AGenerationNamesTheJointsItMovesAndTheMembersItChanges) {
    const S2kImportResult grid = Import({"JOINT", "1 3 1 X=0,2 Y=0 Z=0", "4 X=0 Y=1", "7 Y=2", "10 Y=0 Z=3",
                                         "19 Z=6", "5 X=7 Y=7 Z=7", "1 FGEN=1,3,1,7,3,19,9"});
    ASSERT_TRUE(grid.ok) << grid.message;
    EXPECT_EQ(grid.notes,
              (Lines{"line 9: joint 5 (line 8, at (7, 7, 7) m) is moved by the generation to (1, 1, 0) m."}));
    EXPECT_EQ(s.JointCount, 27);

    const S2kImportResult members = Import({"JOINT", "1 5 1 X=0,4", "11 15 1 X=0,4 Z=3", "FRAME",
                                            "10 J=11,12 SEC=IPE300", "11 J=12,13 SEC=HE200A",
                                            "GEN=10,13,1 IINC=3 JINC=3"});
    ASSERT_TRUE(members.ok) << members.message;
    EXPECT_EQ(members.notes, (Lines{"line 8: member 11 (joints 12-13, HE200A) (line 7) is replaced by the "
                                    "generation's member 11 (joints 12-13, IPE300)."}));
    EXPECT_EQ(s.MemberCount, 4);
    EXPECT_EQ(s.MemberTable[MemberRowOf(s, 11)].Section.trimmed(), "IPE300");
}

// A support given again with another code: the last line's holds (the file reads in order), and the notes
// name both lines. A load-case name given again is a case of its own (the file keeps its cases by their
// order), named with both lines.
TEST_F(S2kGivenTwice, ASupportAndALoadCaseNameGivenAgainAreNamed) {
    const S2kImportResult r = Import({"JOINT", "1 X=0 Y=0 Z=0", "2 X=4", "RESTRAINT", "ADD=1 DOF=U1,U2,U3",
                                      "ADD=1 DOF=U1,U2,U3,R1,R2,R3", "ADD=2 DOF=U3", "ADD=2 DOF=U3", "FRAME",
                                      "1 J=1,2 SEC=HE200A", "LOAD", "NAME=DEAD", "TYPE=FORCE", "ADD=2 UZ=-1",
                                      "NAME=DEAD", "TYPE=FORCE", "ADD=2 UZ=-2"});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.notes, (Lines{"line 7: joint 1: its support is given again (first on line 6, support 2): this line's "
                              "support 1 (fixed) is taken.",
                              "line 16: load case DEAD is given again (first on line 13): it is read as a case of its "
                              "own, load case 2."}));
    EXPECT_EQ(s.JointTable[JointRowOf(s, 1)].Support, 1);
    EXPECT_EQ(s.JointTable[JointRowOf(s, 2)].Support, 3);
    ASSERT_EQ(s.LoadCaseCount, 2);
    EXPECT_EQ(s.JointLoadTable[2].LoadCase, 2);
}

}  // namespace
}  // namespace kiv3d
