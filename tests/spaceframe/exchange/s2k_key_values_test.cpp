// Keys and values of ".S2K" lines as people and other programs write them. A key that begins a line may stand
// apart from its "=" ("NAME = DEAD", "ADD = 2 UX = 1") and reads as the same line written tight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "s2k_test_model.h"
#include "spaceframe/exchange/import_s2k_file.h"

namespace kiv3d {
namespace {

using Lines = std::vector<std::string>;

// Four joints of a 4 m by 3 m rectangle and two members along its long sides: the file's lines 2 to 11, so
// that the first line after them is line 12.
const Lines kHead = {"SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON", "JOINT", "1 X=0 Y=0 Z=0",
                     "2 X=4 Y=0 Z=0", "5 X=0 Y=3 Z=0", "6 X=4 Y=3 Z=0", "FRAME", "1 J=1,2 SEC=HE200A",
                     "2 J=5,6 SEC=HE200A"};

S2kImportResult ImportLines(ProgramState& s, const Lines& body) {
    test::PrepareState(s);
    Lines file{"VALUES"};
    file.insert(file.end(), kHead.begin(), kHead.end());
    file.insert(file.end(), body.begin(), body.end());
    file.push_back("END");
    return ImportS2kLines(s, file);
}

std::string AllNotes(const std::vector<std::string>& notes) {
    std::string all;
    for (const std::string& n : notes) all += "\n  " + n;
    return all;
}

// What a model holds that a line may change: joints, members, supports, load cases and loads.
void ExpectSameModel(const ProgramState& a, const ProgramState& b) {
    ASSERT_EQ(a.JointCount, b.JointCount);
    for (int j = 1; j <= a.JointCount; ++j) {
        EXPECT_EQ(a.JointTable[j].ExternalNumber, b.JointTable[j].ExternalNumber) << "joint " << j;
        EXPECT_EQ(a.JointTable[j].X, b.JointTable[j].X) << "joint " << j;
        EXPECT_EQ(a.JointTable[j].Y, b.JointTable[j].Y) << "joint " << j;
        EXPECT_EQ(a.JointTable[j].Z, b.JointTable[j].Z) << "joint " << j;
        EXPECT_EQ(a.JointTable[j].Support, b.JointTable[j].Support) << "joint " << j;
    }
    ASSERT_EQ(a.MemberCount, b.MemberCount);
    for (int k = 1; k <= a.MemberCount; ++k) {
        EXPECT_EQ(a.MemberTable[k].JointI, b.MemberTable[k].JointI) << "member " << k;
        EXPECT_EQ(a.MemberTable[k].JointJ, b.MemberTable[k].JointJ) << "member " << k;
        EXPECT_EQ(a.MemberTable[k].Angle, b.MemberTable[k].Angle) << "member " << k;
        EXPECT_EQ(a.MemberTable[k].HingeI, b.MemberTable[k].HingeI) << "member " << k;
    }
    ASSERT_EQ(a.LoadCaseCount, b.LoadCaseCount);
    for (int c = 1; c <= a.LoadCaseCount; ++c) EXPECT_EQ(a.LoadCaseNames[c], b.LoadCaseNames[c]);
    for (int k = 1; k <= ProgramState::JointLoadListLimit && (a.JointLoadTable[k].Joint || b.JointLoadTable[k].Joint);
         ++k) {
        const JointLoadRecord &p = a.JointLoadTable[k], &q = b.JointLoadTable[k];
        EXPECT_EQ(p.Joint, q.Joint) << "joint load " << k;
        EXPECT_EQ(p.LoadCase, q.LoadCase) << "joint load " << k;
        EXPECT_EQ(p.Px, q.Px) << "joint load " << k;
        EXPECT_EQ(p.Py, q.Py) << "joint load " << k;
        EXPECT_EQ(p.Pz, q.Pz) << "joint load " << k;
        EXPECT_EQ(p.Mz, q.Mz) << "joint load " << k;
    }
    ASSERT_EQ(a.MemberLoadCount, b.MemberLoadCount);
    for (int k = 1; k <= a.MemberLoadCount; ++k) {
        const MemberLoadRecord &p = a.MemberLoadTable[k], &q = b.MemberLoadTable[k];
        EXPECT_EQ(p.Member, q.Member) << "span load " << k;
        EXPECT_EQ(p.Direction, q.Direction) << "span load " << k;
        EXPECT_EQ(p.A1, q.A1) << "span load " << k;
        EXPECT_EQ(p.A2, q.A2) << "span load " << k;
        EXPECT_EQ(p.Q1, q.Q1) << "span load " << k;
        EXPECT_EQ(p.Q2, q.Q2) << "span load " << k;
    }
}

struct SpacingCase {
    const char* name;
    Lines tight;   // the lines as the export writes them
    Lines spaced;  // the same as a person types them
};

const std::vector<SpacingCase> kSpacingCases = {
    {"a load case and joint loads, blanks round every =",
     {"LOAD", "NAME=DEAD", "TYPE=FORCE", "ADD=2 UX=1 RZ=-2"},
     {"LOAD", "NAME = DEAD", "TYPE = FORCE", "ADD = 2 UX = 1 RZ = -2"}},
    {"a blank before = alone, in lower case",
     {"LOAD", "NAME=DEAD", "TYPE=FORCE", "ADD=2 UX=1"},
     {"load", "name =dead", "type =force", "add =2 ux =1"}},
    {"a span load, its load first",
     {"LOAD", "NAME=LIVE", "TYPE=DISTRIBUTED SPAN", "ADD=1 RD=0.25,0.75 UZ=-2,-3"},
     {"LOAD", "NAME  =  LIVE", "TYPE = DISTRIBUTED SPAN", "UZ = -2, -3  ADD = 1  RD = 0.25, 0.75"}},
    {"a point load after tabs",
     {"LOAD", "NAME=LIVE", "TYPE=CONCENTRATED SPAN", "ADD=2 RD=0.5 UZ=-4"},
     {"LOAD", "\tNAME = LIVE", "\tTYPE = CONCENTRATED SPAN", "\tADD = 2 RD = 0.5 UZ = -4"}},
    {"supports",
     {"RESTRAINT", "ADD=1 DOF=U1,U2,U3", "ADD=5 DOF=U1,U2,U3,R1,R2,R3"},
     {"RESTRAINT", "ADD = 1 DOF = U1,U2,U3", "add = 5  dof = u1, u2, u3, r1, r2, r3"}},
    {"a support by its directions first",
     {"RESTRAINT", "ADD=6 DOF=U1,U2,U3"},
     {"RESTRAINT", "DOF = U1,U2,U3 ADD = 6"}},
    {"a load case with its self weight",
     {"LOAD", "NAME=DEAD SW=0", "TYPE=FORCE", "ADD=6 UY=2"},
     {"LOAD", "NAME = DEAD SW = 0", "TYPE = FORCE", "ADD = 6 UY = 2"}},
};

TEST(S2kKeyValues, AKeyBeginningALineReadsWithBlanksRoundItsEquals) {
    for (const SpacingCase& c : kSpacingCases) {
        SCOPED_TRACE(c.name);
        ProgramState tight, spaced;
        const S2kImportResult a = ImportLines(tight, c.tight);
        const S2kImportResult b = ImportLines(spaced, c.spaced);
        ASSERT_TRUE(a.ok) << a.message;
        ASSERT_TRUE(b.ok) << b.message;
        EXPECT_TRUE(a.notes.empty()) << AllNotes(a.notes);
        EXPECT_TRUE(b.notes.empty()) << AllNotes(b.notes);
        // The tight lines load or hold something, so that the comparison shows the spaced ones read.
        EXPECT_TRUE(tight.LoadCaseCount > 0 || tight.JointTable[1].Support != 0 ||
                    tight.JointTable[3].Support != 0 || tight.JointTable[4].Support != 0);
        ExpectSameModel(tight, spaced);
    }
}

}  // namespace
}  // namespace kiv3d
