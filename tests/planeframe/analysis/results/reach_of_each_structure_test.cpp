// A joint may move no further than the structure it belongs to is large. A model that holds several
// structures side by side (a frame and a beam typed a kilometre away) judges each joint against its own
// structure, not against the box of them all.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

// A bar of 10 m along X from (x0, 0), fixed at its start, of the builder's section (EA = 21000 t): a pull P
// along it at its free end lengthens it by PL/EA = P / 2100 m without turning. Returns its free end.
int Bar(PlaneFrameBuilder& b, double x0)
{
    const int fixed = b.joint(x0, 0, 1), end = b.joint(x0 + 10, 0);
    b.member(fixed, end);
    return end;
}

// The structure beside it: a column of 4 m fixed at (x, 0), unloaded, a kilometre along X.
void Neighbour(PlaneFrameBuilder& b, double x)
{
    const int foot = b.joint(x, 0, 1), top = b.joint(x, 4);
    b.member(foot, top);
}

struct Case {
    const char* name;
    double pull;     // t along X at the bar's end: P / 2100 m of stretch
    bool neighbour;  // a second structure a kilometre away
    bool runs;
};

TEST(ReachOfEachStructure, AJointMovesNoFurtherThanItsOwnStructureIsLarge)
{
    const Case cases[] = {
        // 2 m of stretch: within the bar's 10 m, alone or beside the other structure.
        {"2 m alone", 4200, false, true},
        {"2 m beside another structure", 4200, true, true},
        // 30 m of stretch: beyond the bar's 10 m, however far the other structure stands.
        {"30 m alone", 63000, false, false},
        {"30 m beside another structure", 63000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaneFrameBuilder b;
        const int end = Bar(b, 0);
        if (c.neighbour)
            Neighbour(b, 1000);
        b.jointLoad(end, 1, 0, c.pull, 0);
        const PlaneOutcome outcome = b.run();
        ASSERT_EQ(outcome.ok, c.runs) << outcome.message;
        if (outcome.ok) {
            EXPECT_NEAR(b.displacement(end).x, c.pull / 2100, 1e-4 * c.pull / 2100);
            continue;
        }
        EXPECT_NE(outcome.message.find("Joint " + std::to_string(end) + " moves 30 m in loading 1: a linear analysis does not "
                                       "hold for a movement beyond the structure's size (10 m)"),
                  std::string::npos)
            << outcome.message;
        b.s.LanguageFlag = 0;
        const std::string turkish = b.run().message;
        EXPECT_NE(turkish.find(std::to_string(end) + " nolu dugum 1. yuklemede 30 m yer degistiriyor: dogrusal hesap yapinin "
                                                     "boyutundan (10 m) buyuk harekette gecerli degil"),
                  std::string::npos)
            << turkish;
    }
}

TEST(ReachOfEachStructure, ACombinationIsJudgedAgainstTheJointsOwnStructure)
{
    // Each loading stretches the bar by 6 m; 1.4 G + 1.6 Q moves its end 18 m, beyond its 10 m, while the
    // box of both structures is a kilometre across.
    PlaneFrameBuilder b;
    const int end = Bar(b, 0);
    Neighbour(b, 1000);
    b.jointLoad(end, 1, 0, 12600, 0);
    b.jointLoad(end, 2, 0, 12600, 0);
    b.s.CombinationFactors[1][1] = 1.4;
    b.s.CombinationFactors[1][2] = 1.6;
    const PlaneOutcome outcome = b.run();
    ASSERT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("Joint " + std::to_string(end) + " moves 18 m in combination 1: a linear analysis does not "
                                   "hold for a movement beyond the structure's size (10 m)"),
              std::string::npos)
        << outcome.message;
}

TEST(ReachOfEachStructure, AKinkHeldSlideIsJudgedAgainstItsOwnStructure)
{
    // Two 5 m foundation members without supports (k = Ko·b = 1000 t/m², rigid) whose middle joint stands
    // e = 3 mm above the line of their ends (beyond twice the typing precision, so meant): only the kink
    // holds the slide along the line. P = 20 t down at the left end slides the beam by 0.6·P/(k·sinθ),
    // sinθ = e/√(25 + e²): 20 m, beyond its 10 m. A column
    // a kilometre away makes the box of the model 1 km across; the refusal still names the kink and the
    // beam's own size.
    PlaneFrameBuilder b;
    b.s.SubgradeModulus = 1000;
    const int a = b.joint(0, 0), m = b.joint(5, 0.003), c = b.joint(10, 0);
    b.member(a, m, 0, 0, 100, 1e14, 1);
    b.member(m, c, 0, 0, 100, 1e14, 1);
    Neighbour(b, 1000);
    b.jointLoad(a, 1, 0, 0, 20);
    const PlaneOutcome outcome = b.run();
    ASSERT_FALSE(outcome.ok);
    const double e = double(b.s.PlaneJointTable[m].Y), u = 0.6 * 20 / (1000 * e / std::hypot(5, e));
    const std::string moves = "Joint " + std::to_string(a) + " moves ";
    ASSERT_EQ(outcome.message.rfind(moves, 0), 0u) << outcome.message;
    EXPECT_NEAR(std::stod(outcome.message.substr(moves.size())), u, 1e-3 * u) << outcome.message;
    EXPECT_NE(outcome.message.find("nothing but the kink of its foundation line at joint " + std::to_string(m)), std::string::npos)
        << outcome.message;
    EXPECT_NE(outcome.message.find("beyond the structure's size (10 m)"), std::string::npos) << outcome.message;
}

}  // namespace
}  // namespace kiv1
