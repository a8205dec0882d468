// A combination is the factored sum of its loadings: its end forces, its span moment and where it lies,
// and its joints' movements are those of one loading carrying every loading's loads times its factor at once,
// run on its own. On a gable portal, a foundation beam under a column with a hinge, and a continuous beam,
// with factors as codes give them (1.4, 1.6, 0.9), negative ones, a combination of one loading and one of
// all four.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "planeframe/analysis/results/combination_span_moment.h"
#include "planeframe/analysis/results/combination_text.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

// A point load of `p` at `a` along its member; it fills one P/A slot pair of a load type.
struct PointLoad {
    double p, a;
};

// The loads of one member in one loading.
struct MemberLoads {
    // `kind` and `q` go to loadType; the points fill the type's slots from 1 in the order listed.
    int member, loading, kind;
    double q;
    std::vector<PointLoad> points;
};

// The joint's moment and forces in `loading`, added onto its joint load record.
struct JointLoads {
    int joint, loading;
    double moment, px, py;
};

// `structure` is called once for the run of all loadings and again for each combination's own run,
// so it must build the same joints and members, in the same numbering, every time.
struct Frame {
    const char* name;
    std::function<void(PlaneFrameBuilder&)> structure;  // joints and members only
    std::vector<MemberLoads> members;
    std::vector<JointLoads> joints;
};

// Gives `b` the loads of loadings 1..4 as they are (factors empty), or one loading holding each loading's
// loads times its factor.
void Load(PlaneFrameBuilder& b, const Frame& frame, const std::array<double, 5>* factors)
{
    // Without factors each member load gets a load type of its own, so one member may hold several
    // loadings' loads, each in its own loading.
    if (!factors) {
        for (const MemberLoads& l : frame.members) {
            const int type = b.loadType(l.kind, l.q);
            int slot = 1;
            for (const PointLoad& p : l.points) {
                b.s.PlaneLoadTypeTable[type].P[slot] = static_cast<float>(p.p);
                b.s.PlaneLoadTypeTable[type].A[slot++] = static_cast<float>(p.a);
            }
            b.memberLoad(l.member, l.loading, type);
        }
        // Adding, not assigning, lets several entries for one joint and loading sum.
        for (const JointLoads& l : frame.joints) {
            PlaneJointLoadRecord& r = b.s.PlaneJointLoadTable[l.joint];
            r.M[l.loading] += static_cast<float>(l.moment);
            r.Px[l.loading] += static_cast<float>(l.px);
            r.Py[l.loading] += static_cast<float>(l.py);
        }
        return;
    }
    // Index 0 of a factor row is never read here; indices 1..4 are the loadings.
    const auto factor = [&](int loading) { return (*factors)[static_cast<std::size_t>(loading)]; };
    // Each member gathers the loads of every loading with a nonzero factor into one load type,
    // placed in loading 1.
    for (int m = 1; m <= b.s.MemberCount; ++m) {
        int kind = -1, slot = 1;
        double q = 0;
        std::vector<PointLoad> points;
        for (const MemberLoads& l : frame.members)
            if (l.member == m && factor(l.loading) != 0) {
                // One load type has one kind, so loads of different kinds on one member cannot be
                // merged here.
                EXPECT_TRUE(kind < 0 || kind == l.kind) << "the test's loads: one kind per member";
                kind = l.kind;
                // Each loading's load as stored, times the factor.
                q += factor(l.loading) * double(float(l.q));
                for (const PointLoad& p : l.points) points.push_back({factor(l.loading) * double(float(p.p)), p.a});
            }
        // A member with no load in any factored loading gets no load type at all.
        if (kind < 0) continue;
        // Merged points must fit the five slots the test allows a load type; e.g. the continuous
        // beam's member 2 gets only loading 2's one point load.
        ASSERT_LE(points.size(), 5u) << "the test's loads: five point loads a member";
        const int type = b.loadType(kind, q);
        for (const PointLoad& p : points) {
            b.s.PlaneLoadTypeTable[type].P[slot] = static_cast<float>(p.p);
            b.s.PlaneLoadTypeTable[type].A[slot++] = static_cast<float>(p.a);
        }
        // Every combined load lands in loading 1, which the one-loading run reads back.
        b.memberLoad(m, 1, type);
    }
    for (const JointLoads& l : frame.joints) {
        PlaneJointLoadRecord& r = b.s.PlaneJointLoadTable[l.joint];
        // Joint loads of all loadings accumulate into loading 1; a zero factor adds nothing.
        r.M[1] += static_cast<float>(factor(l.loading) * double(float(l.moment)));
        r.Px[1] += static_cast<float>(factor(l.loading) * double(float(l.px)));
        r.Py[1] += static_cast<float>(factor(l.loading) * double(float(l.py)));
    }
}

// Row k becomes combination k + 1, with factors for loadings 1..4 at indices 1..4.
const std::vector<std::array<double, 5>> Factors = {
    {0, 1.4, 0, 0, 0},      // one loading
    {0, 1.2, 1.6, 0, 0},    // dead and live
    {0, 0.9, 0, 1, 0},      // dead against wind
    {0, -1, 0.5, 1.6, 0},   // a negative factor
    {0, 0, 0, 0, -2.5},     // one loading, negative
    {0, 1.35, 1.5, 0.9, 0.75},
};

// Member loads read {member, loading, kind, q, points}; joint loads read {joint, loading, moment,
// px, py}.
const Frame Frames[] = {
    {"GablePortal",
     [](PlaneFrameBuilder& b) {
         // The third argument is the support code, as SupportCodeOf maps it: 1 fixed, 2 pin;
         // joints without it are free.
         const int a = b.joint(0, 0, 1), c = b.joint(0, 4), r = b.joint(5, 5.5), d = b.joint(10, 4), e = b.joint(10, 0, 2);
         b.member(a, c, 0, 0, 120, 2e4);
         b.member(c, r, 0, 0, 80, 1.2e4);
         b.member(r, d, 0, 0, 80, 1.2e4);
         b.member(d, e, 0, 0, 120, 2e4);
     },
     {{2, 1, 1, 2, {{3, 2}}}, {3, 1, 1, 2, {}}, {1, 2, 0, 0.8, {}}, {2, 3, 1, 0, {{4, 1.5}, {-1, 4}}},
      {3, 4, 1, 1.1, {{2, 2.5}}}, {4, 2, 0, -0.5, {{1.5, 1}}}},
     {{2, 2, 0, 3, 0}, {3, 3, 5, 0, 0}, {4, 4, -2, 1, 6}}},
    {"FoundationBeamUnderAColumnWithAHinge",
     [](PlaneFrameBuilder& b) {
         // The subgrade modulus is set before the members, for the four foundation members that
         // take a seventh argument.
         b.s.SubgradeModulus = 500;
         const int f1 = b.joint(0, 0), f2 = b.joint(2.5, 0), f3 = b.joint(6, 0), f4 = b.joint(8, 0), f5 = b.joint(11, 0);
         const int top = b.joint(6, 3.5), prop = b.joint(11, 3.5, 2);
         b.member(f1, f2, 3, 0, 100, 5e5, 1.2);
         b.member(f2, f3, 0, 0, 100, 5e5, 1.2);
         b.member(f3, f4, 0, 1, 100, 5e5, 1.2);
         b.member(f4, f5, 0, 3, 100, 5e5, 1.2);
         // The column and the prop carry no seventh argument, unlike the foundation members.
         b.member(f3, top, 0, 0, 150, 3e4);
         b.member(top, prop, 0, 0, 100, 2e4);
     },
     {{2, 1, 0, 1.5, {{4, 1}}}, {6, 1, 0, 2, {}}, {6, 2, 0, 0, {{6, 2}, {3, 4}}}, {4, 3, 0, 3, {{2, 2.9}}},
      {1, 4, 0, -1, {{5, 0.5}}}},
     {{4, 1, 0, 0, 12}, {2, 2, 4, 0, 8}, {6, 3, 0, 2, 0}, {6, 4, -3, 0, 10}}},
    {"ContinuousBeamOnFourSupports",
     [](PlaneFrameBuilder& b) {
         const int a = b.joint(0, 0, 2), c = b.joint(6, 0, 3), d = b.joint(10.5, 0, 3), e = b.joint(16, 0, 3), tip = b.joint(18, 0);
         // Members given only their joints take the builder's defaults.
         b.member(a, c);
         b.member(c, d);
         b.member(d, e);
         b.member(e, tip);
     },
     {{1, 1, 0, 2, {}}, {2, 1, 0, 2, {}}, {3, 1, 0, 2, {}}, {4, 1, 0, 2, {}}, {2, 2, 0, 5, {{7, 2}}},
      {1, 3, 0, 0, {{6, 2.5}, {-4, 4}}}, {3, 4, 0, 0, {{10, 1}, {10, 4.5}}}},
     {{5, 2, 0, 0, 3}, {2, 3, 4, 2, 0}, {4, 4, -6, 0, 5}}},
};

class CombinationOfLoadings : public ::testing::TestWithParam<int> {};

// The run of all loadings defines each combination from its factors; a second structure carrying
// that combination's factored loads as loading 1 must give the same end forces, span moments and
// joint movements.
TEST_P(CombinationOfLoadings, IsTheFactoredLoadsRunAsOneLoading)
{
    const Frame& frame = Frames[GetParam()];
    PlaneFrameBuilder all;
    frame.structure(all);
    Load(all, frame, nullptr);
    // Combination k + 1 gets row k's factor for each loading 1..LoadCases.
    for (std::size_t k = 0; k < Factors.size(); ++k)
        for (int c = 1; c <= LoadCases; ++c) all.s.CombinationFactors[k + 1][static_cast<std::size_t>(c)] = Factors[k][static_cast<std::size_t>(c)];
    all.runOk();
    // Every factor row must have become a combination; a row dropped or merged would shift the
    // numbering compared below.
    ASSERT_EQ(all.s.CombinationCount, static_cast<int>(Factors.size()));
    for (std::size_t k = 0; k < Factors.size(); ++k) {
        const int combination = static_cast<int>(k) + 1;
        SCOPED_TRACE(::testing::Message() << "combination " << CombinationText(all.s, combination));
        PlaneFrameBuilder one;
        frame.structure(one);
        Load(one, frame, &Factors[k]);
        one.runOk();
        // The element numbering must match, since elements are compared one to one.
        ASSERT_EQ(one.s.AnalysisElementCount, all.s.AnalysisElementCount);
        // Tolerances are relative to the largest end force of the one-loading run, because the
        // stored forces are single precision.
        double scale = 0;
        for (int e = 1; e <= one.s.AnalysisElementCount; ++e)
            for (const double f : LoadingEndForces(one.element(e), 1)) scale = std::max(scale, std::abs(f));
        // The stored end forces are single precision.
        const double tolerance = 1e-6 * scale;
        for (int e = 1; e <= one.s.AnalysisElementCount; ++e) {
            SCOPED_TRACE(::testing::Message() << "element " << e);
            const EndForceRow got = CombinationEndForces(all.s, all.element(e), combination);
            const EndForceRow want = LoadingEndForces(one.element(e), 1);
            for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "end force " << i;
            const SpanMomentValue span = CombinationSpanMoment(all.s, e, combination);
            EXPECT_NEAR(span.moment, one.element(e).SpanMoment[1], tolerance);
            // The span moment's place is checked to an absolute 1e-4, independent of the force
            // scale.
            EXPECT_NEAR(span.at, one.element(e).SpanMomentAt[1], 1e-4) << "span moment " << span.moment;
        }
        // The largest translation of the one-loading run sets the tolerance for translations and
        // rotations alike.
        double moves = 0;
        for (int j = 1; j <= one.s.JointCount; ++j) {
            const JointDisplacement d = one.displacement(j);
            moves = std::max({moves, std::abs(d.x), std::abs(d.y)});
        }
        for (int j = 1; j <= one.s.JointCount; ++j) {
            SCOPED_TRACE(::testing::Message() << "joint " << j);
            JointDisplacement sum;
            // The combination's movement is formed here as the factored sum of each loading's
            // movement in the run of all loadings.
            for (int c = 1; c <= LoadCases; ++c) {
                const JointDisplacement d = all.displacement(j, c);
                const double f = Factors[k][static_cast<std::size_t>(c)];
                sum.x += f * d.x;
                sum.y += f * d.y;
                sum.rotation += f * d.rotation;
            }
            const JointDisplacement want = one.displacement(j);
            EXPECT_NEAR(sum.x, want.x, 1e-6 * moves);
            EXPECT_NEAR(sum.y, want.y, 1e-6 * moves);
            EXPECT_NEAR(sum.rotation, want.rotation, 1e-6 * moves);
        }
    }
}

// One instance per frame, named by its `name`, so a failure names the frame.
INSTANTIATE_TEST_SUITE_P(Frames, CombinationOfLoadings, ::testing::Range(0, static_cast<int>(std::size(Frames))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(Frames[info.param].name); });

}  // namespace
}  // namespace kiv1
