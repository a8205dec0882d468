#include "plane_frame_cases.h"

#include <random>

namespace verification {

namespace {

// A gable frame: fixed and pinned feet, rafters drawn both ways, loads per metre of plan on the rafters,
// loads along the tie beam, joint loads.
void GableFrame(PlaneFrame& f)
{
    f.joint(0, 0, 1);
    f.joint(0, 4);
    f.joint(6, 6.5);
    f.joint(12, 4);
    f.joint(12, 0, 2);
    f.member(1, 2, 0, 0, 150, 30000);
    const int left = f.member(2, 3, 0, 0, 80, 18000, "25x50");
    const int right = f.member(4, 3, 0, 0, 80, 18000, "25x50");  // drawn from the right eave up
    f.member(5, 4, 0, 0, 150, 30000);
    const int tie = f.member(2, 4, 1, 1, 20, 500, "10x20");  // a hinged tie, left to right
    const int roof = f.loadType(1, 1.2);
    const int snow = f.loadType(1, 0.5, {{3, 2}, {1.5, 4.5}});
    const int hung = f.loadType(0, 0.3, {{2, 3}, {1, 9}});
    f.memberLoad(left, 1, roof);
    f.memberLoad(right, 1, roof);
    f.memberLoad(left, 2, snow);
    f.memberLoad(right, 3, snow);
    f.memberLoad(tie, 3, hung);
    f.jointLoad(2, 4, 0, 1.5, 0);
    f.jointLoad(3, 4, 0.8, 0, 2);
}

// Two bays, two storeys: hinged beam ends, a beam split by a joint lying on it with point loads on both
// sides and at the joint, a roller support, four loadings.
void TwoBayFrame(PlaneFrame& f)
{
    f.joint(0, 0, 1);
    f.joint(6, 0, 1);
    f.joint(14, 0, 3);
    f.joint(0, 3.5);
    f.joint(6, 3.5);
    f.joint(14, 3.5);
    f.joint(0, 7);
    f.joint(6, 7);
    f.joint(14, 7);
    f.joint(10, 3.5);  // lies on the beam 5-6
    for (const auto& [i, j] : {std::pair{1, 4}, {4, 7}, {2, 5}, {5, 8}, {3, 6}, {6, 9}})
        f.member(i, j, 0, 0, 120, 25000, "30x50");
    const int b1 = f.member(4, 5, 0, 2);
    const int b2 = f.member(5, 6);  // split at joint 10
    const int b3 = f.member(7, 8, 1, 0);
    const int b4 = f.member(8, 9, 0, 1);
    const int dead = f.loadType(0, 2.5);
    const int live = f.loadType(0, 1, {{4, 2}, {3, 4}, {2.5, 6.5}});  // 3 t on joint 10
    const int point = f.loadType(1, 0, {{5, 1.5}, {6, 3}});
    f.memberLoad(b1, 1, dead);
    f.memberLoad(b2, 1, dead);
    f.memberLoad(b3, 1, dead);
    f.memberLoad(b4, 1, dead);
    f.memberLoad(b2, 2, live);
    f.memberLoad(b4, 2, live);
    f.memberLoad(b1, 3, point);
    f.memberLoad(b3, 3, point);
    f.jointLoad(4, 4, 0, 2, 0);
    f.jointLoad(7, 4, 0, 1, 0);
    f.jointLoad(10, 4, 0, 0, 3);
    f.jointLoad(9, 4, -1.2, 0, 0);
}

// A three-hinged frame: pinned feet, hinged apex, leaning columns, members drawn right to left and top
// down, loads per metre of plan.
void ThreeHingedFrame(PlaneFrame& f)
{
    f.joint(0, 0, 2);
    f.joint(-0.5, 5);
    f.joint(5, 7);
    f.joint(10.5, 5);
    f.joint(10, 0, 2);
    f.member(2, 1);          // top down
    f.member(3, 2, 1, 0);    // right to left, hinged at the apex
    f.member(3, 4, 2, 0);    // hinged at the apex (code 2)
    f.member(5, 4);
    const int uniform = f.loadType(1, 1.5);
    const int points = f.loadType(1, 0.4, {{2, 1}, {3, 3.5}});
    f.memberLoad(2, 1, uniform);
    f.memberLoad(3, 1, uniform);
    f.memberLoad(2, 2, points);
    f.memberLoad(3, 3, points);
    f.jointLoad(2, 4, 0, 1, 0);
    f.jointLoad(4, 4, 0.5, -0.5, 1);
}

// A bracket held along its axis only (end code 3) on a column, a cantilever, a hinged bar, a propped beam.
void BracketAndBar(PlaneFrame& f)
{
    f.joint(0, 0, 1);
    f.joint(0, 4);
    f.joint(5, 4);
    f.joint(5, 0, 2);
    f.joint(-2, 4);
    f.joint(7.5, 4);
    f.member(1, 2, 0, 0, 150, 40000);
    f.member(2, 3, 0, 1);
    f.member(4, 3, 0, 0, 150, 40000);
    const int bracket = f.member(5, 2, 3, 0);  // cantilever from joint 2; joint 5 is its free end
    const int cantilever = f.member(3, 6);
    const int bar = f.member(1, 3, 1, 2, 15, 200, "10x15");
    const int load = f.loadType(0, 1, {{2, 1}});
    const int bar_load = f.loadType(1, 0.2, {{1, 2.5}});
    f.memberLoad(2, 1, load);
    f.memberLoad(bracket, 1, load);
    f.memberLoad(bar, 2, bar_load);
    f.memberLoad(2, 3, bar_load);
    f.memberLoad(cantilever, 2, load);
    f.memberLoad(cantilever, 3, bar_load);
    f.jointLoad(3, 4, 0, 3, 0);
    f.jointLoad(2, 4, 2, 0, 1);
}

}  // namespace

void RandomPlaneFrame(PlaneFrame& f, unsigned seed, int bays, int storeys)
{
    std::mt19937 random(seed);
    auto uniform = [&random](double low, double high) {
        return low + (high - low) * (double(random() - random.min()) / double(random.max() - random.min()));
    };
    auto at = [bays](int i, int k) { return k * (bays + 1) + i + 1; };
    for (int k = 0; k <= storeys; ++k)
        for (int i = 0; i <= bays; ++i)
            f.joint(5.0 * i + (k == 0 ? 0 : uniform(-0.3, 0.3)), 3.5 * k + (k == 0 ? 0 : uniform(-0.4, 0.4)),
                    k == 0 ? (i % 2 ? 2 : 1) : 0);
    std::vector<int> beams;
    for (int k = 1; k <= storeys; ++k) {
        for (int i = 0; i <= bays; ++i)
            f.member(at(i, k - 1), at(i, k), 0, 0, uniform(100, 200), uniform(15000, 40000), "30x50");
        for (int i = 0; i < bays; ++i) {
            const double r = uniform(0, 1);
            const int hingeI = r < 0.2 ? 1 : 0, hingeJ = r > 0.8 ? 2 : 0;
            if (uniform(0, 1) < 0.5)
                beams.push_back(f.member(at(i, k), at(i + 1, k), hingeI, hingeJ, uniform(50, 120), uniform(5000, 30000)));
            else
                beams.push_back(f.member(at(i + 1, k), at(i, k), hingeJ, hingeI, uniform(50, 120), uniform(5000, 30000)));
        }
    }
    const int types[3] = {f.loadType(1, uniform(1, 3)), f.loadType(1, 0, {{uniform(2, 6), uniform(0.5, 2)}, {uniform(1, 3), uniform(2.5, 4.2)}}),
                          f.loadType(1, uniform(0.5, 1), {{uniform(1, 4), uniform(1, 4)}})};
    for (const int b : beams)
        for (int k = 1; k <= 3; ++k)
            if (uniform(0, 1) < 0.7)
                f.memberLoad(b, k, types[k - 1]);
    for (int k = 1; k <= storeys; ++k)
        f.jointLoad(at(0, k), 4, uniform(-0.5, 0.5), uniform(0.5, 2), uniform(-1, 1));
}

namespace {

// Loads along the member (kind 0) on members running every way: columns drawn upward and downward, beams
// drawn from left to right and from right to left, members rising and falling either way; uniform loads
// and point loads, alone and with projected loads in the same loading.
void LoadsAlongMembersEveryWay(PlaneFrame& f)
{
    f.joint(0, 0, 1);
    f.joint(0, 4);
    f.joint(6, 5.5);
    f.joint(12, 5.5);
    f.joint(12, 0, 1);
    f.joint(17, 3);
    f.joint(17, 0, 2);
    f.joint(-4, 6);
    const int columnUp = f.member(1, 2);
    const int rising = f.member(2, 3);
    const int leftward = f.member(4, 3);  // drawn from right to left
    const int columnDown = f.member(4, 5);  // drawn from the top down
    const int falling = f.member(4, 6);   // falls to the right
    const int down = f.member(6, 7);
    const int risingLeft = f.member(2, 8, 0, 0, 60, 8000);  // rises to the left: a cantilever arm
    const int wind = f.loadType(0, 1.5);
    const int dead = f.loadType(0, 2.2);
    const int points = f.loadType(0, 0, {{4, 2}, {2, 4.5}});
    const int pointsAndLoad = f.loadType(0, 0.8, {{3, 1}, {1.5, 2.5}});
    const int projected = f.loadType(1, 1.1, {{2.5, 3}});
    f.memberLoad(columnUp, 1, wind);
    f.memberLoad(columnDown, 1, wind);
    f.memberLoad(down, 1, wind);
    f.memberLoad(rising, 2, dead);
    f.memberLoad(leftward, 2, dead);
    f.memberLoad(falling, 2, dead);
    f.memberLoad(risingLeft, 2, dead);
    f.memberLoad(leftward, 3, points);
    f.memberLoad(columnDown, 3, points);
    f.memberLoad(falling, 3, pointsAndLoad);
    f.memberLoad(risingLeft, 3, pointsAndLoad);
    f.memberLoad(rising, 4, pointsAndLoad);
    f.memberLoad(columnUp, 4, pointsAndLoad);
    f.memberLoad(leftward, 4, projected);
    f.memberLoad(down, 4, pointsAndLoad);
}

// A column so nearly plumb that Kiv3D gives it the axes of a vertical member, and members turned by a
// profile angle (square sections, so that only the load plane could differ): the loads along the member
// stay in the frame's plane.
void NearlyPlumbAndTurnedMembers(PlaneFrame& f)
{
    f.joint(0, 0, 1);
    f.joint(0.00002, 5);
    f.joint(6, 5);
    f.joint(6, 0, 2);
    f.joint(10, 2, 2);
    f.joint(-0.00002, 9);
    const int plumb = f.member(1, 2);
    const int beam = f.member(2, 3, 0, 0, 900, 67500, "30x30");
    const int column = f.member(3, 4, 0, 0, 900, 67500, "30x30");  // drawn from the top down
    const int strut = f.member(5, 3, 0, 0, 900, 67500, "30x30");   // rises to the left
    const int mast = f.member(6, 2);                                // nearly plumb, drawn from the top down
    f.s.PlaneMemberTable[beam].Angle = 30;
    f.s.PlaneMemberTable[column].Angle = 90;
    f.s.PlaneMemberTable[strut].Angle = 200;
    const int wind = f.loadType(0, 1.2);
    const int points = f.loadType(0, 0.5, {{3, 1.5}, {2, 3.5}});
    f.memberLoad(plumb, 1, wind);
    f.memberLoad(mast, 1, wind);
    f.memberLoad(beam, 2, wind);
    f.memberLoad(column, 2, wind);
    f.memberLoad(strut, 3, points);
    f.memberLoad(plumb, 4, points);
    f.memberLoad(mast, 4, points);
    f.memberLoad(strut, 4, wind);
}

}  // namespace

std::vector<PlaneFrameCase> HandMadePlaneFrames()
{
    return {
        {"gable frame with a hinged tie", GableFrame},
        {"two bays, two storeys, split beam", TwoBayFrame},
        {"three-hinged frame", ThreeHingedFrame},
        {"bracket held along its axis, hinged bar", BracketAndBar},
    };
}

std::vector<PlaneFrameCase> PlaneFramesLoadedAlongTheirMembers()
{
    return {
        {"loads along members running every way", LoadsAlongMembersEveryWay},
        {"nearly plumb and turned members", NearlyPlumbAndTurnedMembers},
    };
}

std::vector<RandomPlaneFrameSize> RandomPlaneFrameSizes()
{
    return {{11, 1, 1}, {12, 2, 2}, {13, 3, 3}, {14, 4, 5}, {15, 6, 8}};
}

}  // namespace verification
