// A member typed far stiffer than those beside it (a rigid arm with a huge section): double precision solves
// it with its neighbours only up to a point. Up to there the run gives statics; beyond it the run is refused
// naming the two members whose stiffnesses differ too much to be solved together, never as a mechanism and
// never with an answer off statics. A pivot the solution loses where no such spread meets is an internal
// error of the analysis, named by joint and direction. Units: m, t; sections in cm², cm⁴.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "planeframe/analysis/solution/solution_faults.h"
#include "planeframe/model/plane_read_model_file.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

// A column M1 of 3 m fixed at its foot (joint 1), an arm M2 of 1 m along X from its top (joint 2) to its tip
// (joint 3), A = I = x; 1 t down at the tip in loading 1, 1 t along X in loading 2.
void ColumnWithArm(PlaneFrameBuilder& b, double x)
{
    const int foot = b.joint(0, 0, 1), top = b.joint(0, 3), tip = b.joint(1, 3);
    b.member(foot, top);
    b.member(top, tip, 0, 0, x, x);
    b.jointLoad(tip, 1, 0, 0, 1);
    b.jointLoad(tip, 2, 0, 1, 0);
}

// The analysis element of member m that starts at joint i.
int ElementOf(const PlaneFrameBuilder& b, int member, int jointI)
{
    for (int e = 1; e <= b.s.AnalysisElementCount; ++e)
        if (b.element(e).Member == member && b.element(e).JointI == jointI) return e;
    return 0;
}

TEST(StiffArm, ACantileverArmOfAnyStiffnessGivesStaticsOrIsRefusedNamingTheSpread)
{
    // At the column's foot statics gives, in loading 1, 1 t of axial force and 1 tm without shear; in
    // loading 2, 1 t of shear and 3 tm without axial force. The arm's stiffness is some 3x / 1e4 times the
    // column's: at x = 1e10 rounding leaves 6e-6 t of shear, within what the joints' balance lets pass; at
    // 1e12 it left 2e-4 t, which the balance of the column's top refused, and the solution refined on its
    // residual gives statics. At 4e12 the tip sways 4 cm along the arm in loading 2, and the arm's EA/l =
    // 8.4e14 t/m turns the last digit double precision keeps of that sway (7e-18 m) into some 8e-3 t at the
    // tip: refused; from some 6e12 on the solution loses a pivot of the arm's tip. Either refusal names both
    // members and how far apart they are.
    struct Case {
        double x;
        const char* refusal;  // the start of the refusal; none where the run gives statics
    };
    const Case cases[] = {
        {1e8, nullptr},
        {1e10, nullptr},
        {1e12, nullptr},
        {4e12, "Joint 3 is not in equilibrium along X in loading 2 (by "},
        {1e16, "Joint 3 lost its stiffness along X in the solution: members M2 and M1 differ 3e+14 times"},
        {1e20, "Joint 3 lost its stiffness in rotation in the solution: members M2 and M1 differ 3e+18 times"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        PlaneFrameBuilder b;
        ColumnWithArm(b, c.x);
        const PlaneOutcome outcome = b.run();
        for (const char* word : {"mechanism", "unstable", "freely"})
            EXPECT_EQ(outcome.message.find(word), std::string::npos) << outcome.message;
        if (!c.refusal) {
            ASSERT_TRUE(outcome.ok) << outcome.message;
            const int column = ElementOf(b, 1, 1);
            ASSERT_GT(column, 0);
            struct Foot {
                double moment, shear, axial;
            };
            const Foot hand[] = {{1, 0, 1}, {3, 1, 0}};
            for (int loading = 1; loading <= 2; ++loading) {
                const PlaneEndForces& f = b.s.ElementEndForces[static_cast<std::size_t>(column)][static_cast<std::size_t>(loading)];
                const Foot& h = hand[loading - 1];
                EXPECT_NEAR(std::fabs(f.MomentI), h.moment, 1e-4) << "loading " << loading;
                EXPECT_NEAR(std::fabs(f.ShearI), h.shear, 1e-4) << "loading " << loading;
                EXPECT_NEAR(std::fabs(f.NormalI), h.axial, 1e-4) << "loading " << loading;
            }
            continue;
        }
        ASSERT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message.rfind(c.refusal, 0), 0u) << outcome.message;
        EXPECT_NE(outcome.message.find("members M2 and M1 differ "), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find(" times in stiffness, too much to be solved together. Give M2 a section no stiffer than "
                                       "it needs to act as rigid."),
                  std::string::npos)
            << outcome.message;
        EXPECT_EQ(b.s.AnalysisElementCount, 0);
    }
}

TEST(StiffArm, TheRefusalIsInTurkishAsWell)
{
    PlaneFrameBuilder b;
    b.s.LanguageFlag = 0;
    ColumnWithArm(b, 1e16);
    EXPECT_EQ(b.run().message,
              "3 nolu dugum cozumde X yonunde rijitligini yitirdi: M2 ve M1 uyelerinin rijitlikleri 3e+14 kat farkli, birlikte "
              "cozulemeyecek kadar. M2 uyesine rijit davranmasi icin gerekenden rijit olmayan bir kesit verin.");
    b.s.LanguageFlag = 0;
    PlaneFrameBuilder unbalanced;
    unbalanced.s.LanguageFlag = 0;
    ColumnWithArm(unbalanced, 4e12);
    const std::string message = unbalanced.run().message;
    EXPECT_EQ(message.rfind("3 nolu dugum 2. yuklemede X yonunde dengede degil (", 0), 0u) << message;
    EXPECT_NE(message.find(" fark): M2 ve M1 uyelerinin rijitlikleri "), std::string::npos) << message;
}

TEST(StiffArm, FramesWithMembersUpToAHundredMillionTimesStifferThanOthersGiveStatics)
{
    // A portal of two columns 4 m high and a beam of 6 m, fixed at its feet; the beam c times as stiff as the
    // columns (A and I), or the columns c times as stiff as the beam. Loading 1: 1 t along X at the left
    // knee; loading 2: 2 t down at each knee. The feet's shears add up to the 1 t of loading 1 and their
    // axial forces to the 4 t of loading 2, and their moments balance the overturning: ΣM_foot + 4 t·m of
    // the load about the feet's line = 6 m × the right foot's axial force; each to 1e-5 (at 1e8 rounding
    // leaves some 1e-6 of them). Where the beam is a million times
    // stiffer or more, the columns bend as under a rigid beam, and a hundred million times gives what a
    // million gives.
    double footMoment[2][2] = {};  // c = 1e6, 1e8: left and right foot in loading 1
    for (const double c : {1e4, 1e6, 1e8})
        for (const bool stiffBeam : {true, false}) {
            SCOPED_TRACE(std::to_string(c) + (stiffBeam ? ", stiff beam" : ", stiff columns"));
            PlaneFrameBuilder b;
            const double area = 53.8, ix = 8356;
            const int leftFoot = b.joint(0, 0, 1), rightFoot = b.joint(6, 0, 1), leftKnee = b.joint(0, 4), rightKnee = b.joint(6, 4);
            const double columnFactor = stiffBeam ? 1 : c, beamFactor = stiffBeam ? c : 1;
            b.member(leftFoot, leftKnee, 0, 0, area * columnFactor, ix * columnFactor);
            b.member(rightFoot, rightKnee, 0, 0, area * columnFactor, ix * columnFactor);
            b.member(leftKnee, rightKnee, 0, 0, area * beamFactor, ix * beamFactor);
            b.jointLoad(leftKnee, 1, 0, 1, 0);
            b.jointLoad(leftKnee, 2, 0, 0, 2);
            b.jointLoad(rightKnee, 2, 0, 0, 2);
            ASSERT_NO_FATAL_FAILURE(b.runOk());
            const PlaneEndForces* feet[2] = {&b.s.ElementEndForces[static_cast<std::size_t>(ElementOf(b, 1, leftFoot))][1],
                                             &b.s.ElementEndForces[static_cast<std::size_t>(ElementOf(b, 2, rightFoot))][1]};
            const PlaneEndForces* gravity[2] = {&b.s.ElementEndForces[static_cast<std::size_t>(ElementOf(b, 1, leftFoot))][2],
                                                &b.s.ElementEndForces[static_cast<std::size_t>(ElementOf(b, 2, rightFoot))][2]};
            EXPECT_NEAR(std::fabs(feet[0]->ShearI + feet[1]->ShearI), 1, 1e-5);
            EXPECT_NEAR(std::fabs(gravity[0]->NormalI + gravity[1]->NormalI), 4, 1e-5);
            EXPECT_NEAR(std::fabs(gravity[0]->ShearI + gravity[1]->ShearI), 0, 1e-5);
            EXPECT_NEAR(std::fabs(feet[0]->MomentI + feet[1]->MomentI - 6 * feet[1]->NormalI), 4, 1e-5);
            if (stiffBeam && c >= 1e6)
                for (int k = 0; k < 2; ++k) footMoment[c > 1e7][k] = std::fabs(feet[k]->MomentI);
        }
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(footMoment[0][k], 1, 0.01);
        EXPECT_NEAR(footMoment[1][k], footMoment[0][k], 1e-5);
    }
}

TEST(StiffArm, APivotLostWhereNoSpreadMeetsIsAnInternalErrorNamingTheJoint)
{
    // The solution hands back the equation whose pivot it lost; the run says what it means. On the column
    // with an ordinary arm (no member much stiffer than another), the pivot of the tip's rotation is an
    // internal error of the analysis, named by joint and direction; with the arm 1e12 times stiffer in the
    // sections the run kept (EA/l of 7e4 t/m against 7e16 t/m), the same pivot names both members.
    PlaneFrameBuilder b;
    ColumnWithArm(b, 100);
    b.runOk();
    PlaneAnalysisWork w;
    w.elements.assign(3, ElementWork{});
    for (int e = 1; e <= 2; ++e) w.elements[static_cast<std::size_t>(e)].section = ElementSection{1, 0, 7e4, 0};
    b.s.AnalysisElementCount = 2;
    for (int e = 1; e <= 2; ++e) {
        b.s.PlaneAnalysisElementTable[e].Member = static_cast<std::int16_t>(e);
        b.s.PlaneAnalysisElementTable[e].JointI = static_cast<std::int16_t>(e);
        b.s.PlaneAnalysisElementTable[e].JointJ = static_cast<std::int16_t>(e + 1);
    }
    const int tipRotation = 3 * b.s.JointRenumbering[3] - 2;
    const AnalysisProblem internal = LostPivotProblem(b.s, w, tipRotation);
    EXPECT_EQ(internal.english, "Internal error of the analysis: joint 3 lost its stiffness in rotation in the solution, where no free "
                                "motion was found.");
    EXPECT_EQ(internal.turkish, "Hesabin ic hatasi: 3 nolu dugum cozumde donmede rijitligini yitirdi; orada serbest hareket "
                                "bulunmamisti.");
    w.elements[2].section.EA = 7e16;
    EXPECT_EQ(LostPivotProblem(b.s, w, tipRotation + 1).english,
              "Joint 3 lost its stiffness along X in the solution: members M2 and M1 differ 1e+12 times in stiffness, too much to be "
              "solved together. Give M2 a section no stiffer than it needs to act as rigid.");
}

// A model file of the column with its arm (members COL and ARM, joints 1 to 3 as in ColumnWithArm) or, with
// `foundation`, of the column standing on a foundation beam FND of 4 m (joints 4 and 5 its ends, joint 1 its
// middle, bed 1 m wide, pinned at joint 4), Ko as given; 1 t down at the tip (joint 3) in loading 1, 1 t along
// X in loading 2.
std::string ArmFile(const std::string& ko, const std::string& armArea, const std::string& armIx, bool foundation)
{
    std::string file = "T\r\n" + std::string(foundation ? "5" : "3") + ",0," + (foundation ? "4" : "2") + ",0,2," + ko + ",2100000\r\n";
    for (int line = 0; line < 10; ++line) file += "0,0,0,0\r\n";
    file += foundation ? "0,0,0,0,0,1\r\n" : "0,0,0,0,1,1\r\n";
    file += "0,3,0,0,0,1\r\n1,3,0,0,0,1\r\n";
    if (foundation) file += "-2,0,0,0,2,1\r\n2,0,0,0,0,1\r\n";
    file += "COL\r\n30x50\r\n1,2,0,0,0,0,0,100,10000,0\r\n0,0,0,0\r\n";
    file += "ARM\r\n30x50\r\n2,3,0,0,0,0,0," + armArea + "," + armIx + ",0\r\n0,0,0,0\r\n";
    if (foundation)
        file += "FND\r\n30x50\r\n4,1,0,0,0,0,0,100,10000,1\r\n0,0,0,0\r\nFND\r\n30x50\r\n1,5,0,0,0,0,0,100,10000,1\r\n0,0,0,0\r\n";
    file += "A\r\nB\r\nC\r\nD\r\n3\r\n0,0,1\r\n0,1,0\r\n0,0,0\r\n0,0,0\r\n";
    return file;
}

TEST(StiffArm, TheLargestValuesAFileHoldsAreNoMechanism)
{
    // A, Ix or Ko of 3.4e38, the largest a file's single values hold. The arm is then stiffer than anything
    // double precision solves beside the column: refused naming both. A bed that stiff under the column's
    // foot holds it as a fixed support would (the bed rests on the ground, not on a soft member): statics at
    // the foot, 1 tm and 1 t of axial force in loading 1, 3 tm and 1 t of shear in loading 2.
    struct Case {
        const char* name;
        std::string file;
        const char* refusal;  // none where the run gives statics
    };
    const Case cases[] = {
        {"arm's A", ArmFile("1000", "3.4e38", "100", false),
         "Joint 3 lost its stiffness along X in the solution: members ARM and COL differ 1e+37 times in stiffness"},
        {"arm's Ix", ArmFile("1000", "100", "3.4e38", false),
         "Joint 3 lost its stiffness in rotation in the solution: members ARM and COL differ 1.2e+34 times in stiffness"},
        {"arm's A and Ix", ArmFile("1000", "3.4e38", "3.4e38", false),
         "Joint 3 lost its stiffness in rotation in the solution: members ARM and COL differ 1e+37 times in stiffness"},
        {"bed's Ko", ArmFile("3.4e38", "100", "100", true), nullptr},
    };
    const std::filesystem::path folder = test_support::ScratchFolderOfThisTest("planeframe_analysis_scratch");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaneFrameBuilder b;
        test_support::WriteBytes(folder / "ARM.KV1", c.file);
        const PlaneOutcome read = PlaneReadModelFile(b.s, folder / "ARM.KV1");
        ASSERT_TRUE(read.ok) << read.message;
        b.s.LanguageFlag = 1;
        const PlaneOutcome outcome = b.run();
        if (c.refusal) {
            ASSERT_FALSE(outcome.ok);
            EXPECT_EQ(outcome.message.rfind(c.refusal, 0), 0u) << outcome.message;
            continue;
        }
        ASSERT_TRUE(outcome.ok) << outcome.message;
        const PlaneEndForces* foot[3] = {nullptr, &b.s.ElementEndForces[static_cast<std::size_t>(ElementOf(b, 1, 1))][1],
                                         &b.s.ElementEndForces[static_cast<std::size_t>(ElementOf(b, 1, 1))][2]};
        EXPECT_NEAR(std::fabs(foot[1]->MomentI), 1, 1e-4);
        EXPECT_NEAR(std::fabs(foot[1]->NormalI), 1, 1e-4);
        EXPECT_NEAR(std::fabs(foot[1]->ShearI), 0, 1e-4);
        EXPECT_NEAR(std::fabs(foot[2]->MomentI), 3, 1e-4);
        EXPECT_NEAR(std::fabs(foot[2]->ShearI), 1, 1e-4);
        EXPECT_NEAR(std::fabs(foot[2]->NormalI), 0, 1e-4);
    }
}

}  // namespace
}  // namespace kiv1
