// Frames with stiff offsets ("rigid arms" as engineers type them: A = 1e6 cm², I = J = 1e10 cm⁴) at their feet
// and knees. In Kiv3D each runs; its support reactions (read from ".DEP" as the report prints them) agree
// with the textbook reference solver's solution of the same frame, in double precision, to 1e-5 of the
// largest reaction; they balance the loads (statics, by hand); and they agree with the same frame on
// moderate offsets (ten times the column's section values) within what the moderate offsets' own give moves
// them. A support holds its direction out of the equations, so an offset of any stiffness at a foot leaves
// the reactions those of statics; an offset between two free joints is refined on the joints' balance
// until its end forces are what double precision can give, or refused naming the spread where it cannot.
// In Kiv1 the same portals, in its plane, run and move as the reference solver's solution of them.
// The reference solves in extended precision. Units: m, t; sections in cm², cm⁴.

#include "kiv3d_reference_model.h"
#include "reference_frame.h"

#include "tests/planeframe/analysis/plane_frame_builder.h"
#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"
#include "tests/spaceframe/analysis/helpers/portal_with_arms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace verification {
namespace {

using kiv3d::testing::AnalysisRun;
using kiv3d::testing::FreshFolder;
using kiv3d::testing::ModelBuilder;
using kiv3d::testing::Section;

const Section Heb300{149.1f, 25170, 8563, 185};
const Section Ipe300{53.8f, 8356, 604, 20.1f};
const Section Rigid{1e6f, 1e10f, 1e10f, 1e10f};
const Section Column40x40{1600, 213333, 213333, 360000};
// An offset a hundred times the columns' section values, as rigid as an engineer needs it: on l m beside
// columns of L m its give is some l / (100 L) of theirs, and the reactions differ from those of rigid offsets by
// about that much.
Section HundredTimes(const Section& column)
{
    return {column.Area * 100, column.Ix * 100, column.Iy * 100, column.Ib * 100};
}
const Section Beam30x60{1800, 540000, 135000, 370000};

// Six reaction components (forces along X, Y, Z, moments about X, Y, Z) of every supported joint in every
// loading, in the joints' order: reactions[loading][k] for the k-th support.
using Reactions = std::vector<std::vector<std::array<double, 6>>>;

std::string linesOf(const AnalysisRun& run)
{
    std::string all;
    for (const std::string& line : run.report.lines)
        all += "\n  " + line;
    return all;
}

// Kiv3D's reactions as the report prints them (the force the structure puts on the support, HeldReactionScale
// times the ".DEP" field), turned into the support's reaction on the structure.
Reactions Kiv3DReactions(AnalysisRun& run, int loadings)
{
    Reactions out(static_cast<std::size_t>(loadings) + 1);
    for (int c = 1; c <= loadings; ++c)
        for (std::int32_t j = 1; j <= run.s.JointCount; ++j) {
            if (run.s.JointTable[static_cast<std::size_t>(j)].Support == 0)
                continue;
            const kiv3d::JointDisplacementRecord record = run.Displacement(j, c);
            std::array<double, 6> r{};
            for (int d = 0; d < 6; ++d)
                r[static_cast<std::size_t>(d)] = -kiv3d::HeldReactionScale * record[d + 1];
            out[static_cast<std::size_t>(c)].push_back(r);
        }
    return out;
}

// The reference solver's reactions: what its elements take from each supported joint, less the joint's loads.
Reactions ReferenceReactions(const kiv3d::ProgramState& s, int loadings)
{
    const Kiv3dReference reference = ReferenceOfSpaceFrame(s, loadings);
    const RefResults r = SolveReferenceFrame(reference.model);
    EXPECT_TRUE(r.solved) << r.problem;
    Reactions out(static_cast<std::size_t>(loadings) + 1);
    if (!r.solved)
        return out;
    for (int c = 1; c <= loadings; ++c)
        for (int j = 1; j <= s.JointCount; ++j) {
            if (s.JointTable[static_cast<std::size_t>(j)].Support == 0)
                continue;
            std::array<double, 6> sum{};
            for (std::size_t e = 0; e < reference.model.elements.size(); ++e) {
                const RefElement& element = reference.model.elements[e];
                const RefEndForces& f = r.endForces[static_cast<std::size_t>(c)][e];
                for (const bool atI : {true, false}) {
                    if ((atI ? element.jointI : element.jointJ) != j)
                        continue;
                    const Vec3& force = atI ? f.forceI : f.forceJ;
                    const Vec3& moment = atI ? f.momentI : f.momentJ;
                    for (std::size_t k = 0; k < 3; ++k) {
                        sum[k] += force[k];
                        sum[3 + k] += moment[k];
                    }
                }
            }
            for (const RefJointLoad& load : reference.model.jointLoads)
                if (load.joint == j && load.loading == c)
                    for (std::size_t k = 0; k < 6; ++k)
                        sum[k] -= load.forces[k];
            out[static_cast<std::size_t>(c)].push_back(sum);
        }
    return out;
}

// The largest difference between two sets of reactions of one loading, forces and moments apart: forces against
// the largest reaction force of `against`, moments against the largest reaction moment or that force over the
// frames' 6 m span, whichever is larger (a loading that bends nothing leaves moments of rounding only).
struct Difference {
    double force = 0, moment = 0;
};
Difference LargestDifference(const std::vector<std::array<double, 6>>& a, const std::vector<std::array<double, 6>>& against)
{
    constexpr double Span = 6;
    Difference d;
    double largest[2] = {0, 0};
    for (const auto& r : against)
        for (std::size_t k = 0; k < 6; ++k)
            largest[k / 3] = std::max(largest[k / 3], std::fabs(r[k]));
    largest[1] = std::max(largest[1], largest[0] * Span);
    for (std::size_t i = 0; i < std::min(a.size(), against.size()); ++i)
        for (std::size_t k = 0; k < 6; ++k) {
            const double difference = std::fabs(a[i][k] - against[i][k]) / largest[k / 3];
            (k < 3 ? d.force : d.moment) = std::max(k < 3 ? d.force : d.moment, difference);
        }
    return d;
}

// The resultant of a member's uniform load: `force` (t, global axes) at `place`, in `loading`.
struct MemberLoadResultant {
    int loading = 0;
    std::array<double, 3> place{}, force{};
};
using Resultants = std::vector<MemberLoadResultant>;

// A uniform load of q t/m down (direction Y, local, which a level member takes downward) over the whole of
// the member from joint i to joint j: q times its length at its middle.
MemberLoadResultant UniformLoadDown(const ModelBuilder& m, std::int32_t i, std::int32_t j, double q, int loading)
{
    const kiv3d::ProgramState& s = const_cast<ModelBuilder&>(m).State();
    const kiv3d::JointRecord& a = s.JointTable[static_cast<std::size_t>(i)];
    const kiv3d::JointRecord& b = s.JointTable[static_cast<std::size_t>(j)];
    const double length = std::hypot(double(b.X) - a.X, double(b.Y) - a.Y, double(b.Z) - a.Z);
    return {loading, {(double(a.X) + b.X) / 2, (double(a.Y) + b.Y) / 2, (double(a.Z) + b.Z) / 2}, {0, 0, -q * length}};
}

// How far the reactions of one loading miss the loads they balance: ΣR + ΣP = 0 for the forces and for the
// moments about the origin, against the largest load (force, or moment through the frame's 6 m).
double StaticsMiss(const kiv3d::ProgramState& s, const Resultants& memberLoads,
                   const std::vector<std::array<double, 6>>& reactions, int loading)
{
    std::array<double, 6> sum{};
    double largest = 0;
    auto add = [&](const kiv3d::JointRecord& j, const std::array<double, 6>& v) {
        const double x = j.X, y = j.Y, z = j.Z;
        for (std::size_t k = 0; k < 3; ++k)
            sum[k] += v[k];
        sum[3] += v[3] + y * v[2] - z * v[1];
        sum[4] += v[4] + z * v[0] - x * v[2];
        sum[5] += v[5] + x * v[1] - y * v[0];
    };
    std::size_t k = 0;
    for (std::int32_t j = 1; j <= s.JointCount; ++j)
        if (s.JointTable[static_cast<std::size_t>(j)].Support != 0)
            add(s.JointTable[static_cast<std::size_t>(j)], reactions[k++]);
    for (std::size_t row = 1; row < s.JointLoadTable.size() && s.JointLoadTable[row].Joint != 0; ++row) {
        const kiv3d::JointLoadRecord& l = s.JointLoadTable[row];
        if ((l.LoadCase == 0 ? 1 : l.LoadCase) != loading)
            continue;
        const std::array<double, 6> load{l.Px, l.Py, -double(l.Pz), l.Mx, l.My, l.Mz};
        add(s.JointTable[static_cast<std::size_t>(l.Joint)], load);
        for (std::size_t d = 0; d < 6; ++d)
            largest = std::max(largest, std::fabs(load[d]) / (d < 3 ? 1 : 6));
    }
    for (const MemberLoadResultant& load : memberLoads) {
        if (load.loading != loading)
            continue;
        kiv3d::JointRecord at;
        at.X = static_cast<float>(load.place[0]), at.Y = static_cast<float>(load.place[1]), at.Z = static_cast<float>(load.place[2]);
        add(at, {load.force[0], load.force[1], load.force[2], 0, 0, 0});
        for (std::size_t d = 0; d < 3; ++d)
            largest = std::max(largest, std::fabs(load.force[d]));
    }
    double miss = 0;
    for (std::size_t d = 0; d < 6; ++d)
        miss = std::max(miss, std::fabs(sum[d]) / (d < 3 ? 1 : 6));
    return miss / largest;
}

// A steel portal standing in the X-Z plane: HEB 300 columns 4 m high at X = 0 and 6 m, fixed at their feet,
// an IPE 300 beam between the knees; offsets of `arm` `foot` m long below the columns (the supports at Z = 0,
// the columns from the offsets' tops) and `kneeLeft`, `kneeRight` m long along the beam's line from each knee
// (the beam between their ends), where not 0. Loadings: 1 the beam's 2 t/m down and 1 t along X at the left
// knee; 2 1 t along Y and a torque of 0.5 tm about X at the right knee (across the frame's plane); 3 5 t
// down at each knee.
Resultants BuildPortal(ModelBuilder& m, double foot, double kneeLeft, double kneeRight, const Section& arm)
{
    const kiv3d::testing::PortalWithArms p = kiv3d::testing::BuildPortalWithArms(m, 1, foot, kneeLeft, kneeRight, arm, Heb300, Ipe300);
    m.MemberLoad(p.beam, 1, 2, 1, 2, 2, 0, 1000);
    m.JointLoad(p.leftKnee, 1, 1, 0, 0);
    m.JointLoad(p.rightKnee, 2, 0, 1, 0, 0.5f, 0, 0);
    m.JointLoad(p.leftKnee, 3, 0, 0, 5);
    m.JointLoad(p.rightKnee, 3, 0, 0, 5);
    const kiv3d::MemberRecord& beam = m.State().MemberTable[static_cast<std::size_t>(p.beam)];
    return {UniformLoadDown(m, beam.JointI, beam.JointJ, 2, 1)};
}

// A concrete frame of one bay each way (6 m along X, 5 m along Y, 3.5 m high; columns 40 × 40, beams 30 × 60,
// E = 2.85e6 t/m²), fixed at its four feet through offsets `foot` m long (none where 0). Loadings: 1 3 t/m
// down on every beam; 2 2 t along X and 1 t along Y at one corner; 3 4 t down at each corner and a moment of
// 2 tm about Z at one.
Resultants BuildConcreteFrame(ModelBuilder& m, double foot, const Section& arm)
{
    m.Material(2.85e6f, 0.2f);
    const float x[4] = {0, 6, 6, 0}, y[4] = {0, 0, 5, 5};
    std::int32_t top[4];
    for (int k = 0; k < 4; ++k) {
        const auto support = m.Joint(x[k], y[k], 0, 1);
        std::int32_t columnFoot = support;
        if (foot > 0) {
            columnFoot = m.Joint(x[k], y[k], float(foot));
            m.Member(support, columnFoot, arm, 0, 0, 0, "ARM");
        }
        top[k] = m.Joint(x[k], y[k], 3.5f);
        m.Member(columnFoot, top[k], Column40x40, 0, 0, 0, "C");
    }
    Resultants beams;
    for (int k = 0; k < 4; ++k) {
        const auto beam = m.Member(top[k], top[(k + 1) % 4], Beam30x60, 0, 0, 0, "B");
        m.MemberLoad(beam, 1, 2, 1, 3, 3, 0, 1000);
        beams.push_back(UniformLoadDown(m, top[k], top[(k + 1) % 4], 3, 1));
    }
    m.JointLoad(top[0], 2, 2, 1, 0);
    for (int k = 0; k < 4; ++k)
        m.JointLoad(top[k], 3, 0, 0, 4);
    m.JointLoad(top[2], 3, 0, 0, 0, 0, 0, 2);
    return beams;
}

constexpr int Loadings = 3;

struct Frame {
    std::unique_ptr<kiv3d::ProgramState> s = std::make_unique<kiv3d::ProgramState>();
    std::unique_ptr<AnalysisRun> run;
    Resultants memberLoads;
    bool ran = false;
};

Frame RunFrame(const std::function<Resultants(ModelBuilder&)>& build)
{
    Frame f;
    f.s->LanguageFlag = 1;
    ModelBuilder m(*f.s, FreshFolder(std::string("stiff_offsets_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/F");
    f.memberLoads = build(m);
    f.run = std::make_unique<AnalysisRun>(*f.s);
    f.ran = f.run->Run();
    return f;
}

// Runs the frame with stiff offsets (`stiffArm`) and with moderate ones (a hundred times `column`), and checks
// what the comment at the top says; `moderateShare` is how far the moderate offsets' give may move the
// reactions.
void ExpectReactionsOfStatics(const std::function<Resultants(ModelBuilder&, const Section&)>& build, const Section& column,
                              double moderateShare, const Section& stiffArm = Rigid)
{
    Frame stiff = RunFrame([&](ModelBuilder& m) { return build(m, stiffArm); });
    ASSERT_TRUE(stiff.ran) << linesOf(*stiff.run);
    Frame moderate = RunFrame([&](ModelBuilder& m) { return build(m, HundredTimes(column)); });
    ASSERT_TRUE(moderate.ran) << linesOf(*moderate.run);
    const Reactions kiv = Kiv3DReactions(*stiff.run, Loadings), reference = ReferenceReactions(*stiff.s, Loadings);
    const Reactions nearlyRigid = Kiv3DReactions(*moderate.run, Loadings);
    for (int c = 1; c <= Loadings; ++c) {
        SCOPED_TRACE(::testing::Message() << "loading " << c);
        const auto& r = kiv[static_cast<std::size_t>(c)];
        ASSERT_EQ(r.size(), reference[static_cast<std::size_t>(c)].size());
        const Difference fromReference = LargestDifference(r, reference[static_cast<std::size_t>(c)]);
        EXPECT_LT(fromReference.force, 1e-5);
        EXPECT_LT(fromReference.moment, 1e-5);
        // The member loads' fixed-end forces are kept in single precision: statics to some 1e-7 of the loads.
        EXPECT_LT(StaticsMiss(*stiff.s, stiff.memberLoads, r, c), 1e-6);
        const Difference fromModerate = LargestDifference(r, nearlyRigid[static_cast<std::size_t>(c)]);
        EXPECT_LT(fromModerate.force, moderateShare);
        EXPECT_LT(fromModerate.moment, moderateShare);
    }
}

TEST(StiffOffsetsAgainstReference, AConcreteFrameOnOffsetsOfOneCentimetreAtItsFeet)
{
    // The offsets' 12EI/l³ = 12 · 2.85e6 · 100 / 0.01³ = 3.4e15 t/m on each foot: the springs that held the
    // supports (1e20) took a part of it the reactions could not stand, and the run was refused. Out of the
    // equations, the supports take what the offsets bring down, and the moderate offsets (1.5e11 t/m) give
    // way by some 1e-6 of the columns' bending.
    ExpectReactionsOfStatics([](ModelBuilder& m, const Section& arm) { return BuildConcreteFrame(m, 0.01, arm); }, Column40x40, 1e-4);
}

TEST(StiffOffsetsAgainstReference, ASteelPortalWithArmsOfFiveAndTwentyCentimetresAtItsKnees)
{
    // Arms 1e10 times stiffer than the columns they join (12EI/l³ = 2e14 t/m on 5 cm): unrefined, the knees were
    // left 3e-5 of their forces out of balance, beyond what the results may keep, and the run was refused.
    ExpectReactionsOfStatics([](ModelBuilder& m, const Section& arm) { return BuildPortal(m, 0, 0.05, 0.2, arm); }, Heb300, 1e-3);
}

TEST(StiffOffsetsAgainstReference, OffsetsOfOneToTwentyCentimetresAtFeetAndKnees)
{
    struct Case {
        double foot, knee;
    };
    for (const Case c : {Case{0.01, 0}, Case{0.05, 0}, Case{0.2, 0}, Case{0.01, 0.05}, Case{0.05, 0.05}, Case{0.2, 0.2},
                         Case{0, 0.2}, Case{0.01, 0.2}}) {
        SCOPED_TRACE(::testing::Message() << "offsets of " << c.foot << " m at the feet, " << c.knee << " m at the knees");
        ExpectReactionsOfStatics([c](ModelBuilder& m, const Section& arm) { return BuildPortal(m, c.foot, c.knee, c.knee, arm); }, Heb300, 1e-3);
    }
}

TEST(StiffOffsetsAgainstReference, ArmsOfOneCentimetreBetweenJointsRunUpToWhatDoublePrecisionSolves)
{
    // Arms of 1 cm at both knees, between the column's top and the beam's end. With I = 1e10 cm⁴ (12EI/l³ =
    // 2.5e16 t/m) beside the beam's weak axis (IPE 300, 604 cm⁴ over 6 m) the solution loses the beam end's
    // stiffness across the frame: refused naming the arm and the beam. With I = 1e8 cm⁴ (rigid enough: some
    // 1e-8 of the columns' give) it runs, and agrees with the reference.
    Frame refused = RunFrame([](ModelBuilder& m) { return BuildPortal(m, 0, 0.01, 0.01, Rigid); });
    ASSERT_FALSE(refused.ran);
    const std::string& line = refused.run->report.lines.front();
    EXPECT_NE(line.find("members ARM"), std::string::npos) << line;
    EXPECT_NE(line.find(" and BEAM"), std::string::npos) << line;
    EXPECT_NE(line.find("times in stiffness, too much to be solved together"), std::string::npos) << line;
    EXPECT_EQ(linesOf(*refused.run).find("free"), std::string::npos) << linesOf(*refused.run);
    ExpectReactionsOfStatics([](ModelBuilder& m, const Section& arm) { return BuildPortal(m, 0, 0.01, 0.01, arm); }, Heb300, 1e-3,
                             Section{1e6f, 1e8f, 1e8f, 1e8f});
}

// The steel portal of the tests above in Kiv1's plane (y up): offsets of `arm` `foot` m long below the columns
// and `knee` m long along the beam from each knee. Loadings: 1 the beam's 2 t/m down (along it) and 1 t along X
// at the left knee; 2 5 t down at each knee. Kiv1's modulus is its new model's (2.1e6 t/m²).
struct PlanePortal {
    kiv1::testing_support::PlaneFrameBuilder b;
    std::vector<std::array<double, 2>> at;  // each joint's place, by joint number
    struct Member {
        int i, j;
        double area, ix;
    };
    std::vector<Member> members;
    int leftKnee = 0, rightKnee = 0, leftFoot = 0, rightFoot = 0, beam = 0;
    std::vector<int> supports;

    int joint(double x, double y, int support = 0)
    {
        const int j = b.joint(x, y, support);
        at.resize(static_cast<std::size_t>(j) + 1);
        at[static_cast<std::size_t>(j)] = {x, y};
        if (support != 0)
            supports.push_back(j);
        return j;
    }
    int member(int i, int j, double area, double ix)
    {
        members.push_back({i, j, area, ix});
        return b.member(i, j, 0, 0, area, ix);
    }

    PlanePortal(double foot, double knee, double armArea, double armIx)
    {
        const int leftSupport = joint(0, 0, 1), rightSupport = joint(6, 0, 1);
        leftFoot = leftSupport, rightFoot = rightSupport;
        if (foot > 0) {
            leftFoot = joint(0, foot);
            rightFoot = joint(6, foot);
            member(leftSupport, leftFoot, armArea, armIx);
            member(rightSupport, rightFoot, armArea, armIx);
        }
        leftKnee = joint(0, 4), rightKnee = joint(6, 4);
        member(leftFoot, leftKnee, Heb300.Area, Heb300.Ix);
        member(rightFoot, rightKnee, Heb300.Area, Heb300.Ix);
        int beamStart = leftKnee, beamEnd = rightKnee;
        if (knee > 0) {
            beamStart = joint(knee, 4);
            beamEnd = joint(6 - knee, 4);
            member(leftKnee, beamStart, armArea, armIx);
            member(beamEnd, rightKnee, armArea, armIx);
        }
        beam = member(beamStart, beamEnd, Ipe300.Area, Ipe300.Ix);
        b.s.LoadCaseCount = 2;
        b.memberLoad(beam, 1, b.loadType(0, 2));
        b.jointLoad(leftKnee, 1, 0, 1, 0);
        b.jointLoad(leftKnee, 2, 0, 0, 5);
        b.jointLoad(rightKnee, 2, 0, 0, 5);
    }

    // The same frame for the reference solver, in its X-Z plane (Kiv1's y is Z), held across the plane at every
    // joint: its joint displacements come back as Kiv1's (x along X, y down, the turn counterclockwise).
    RefResults Reference() const
    {
        RefModel m;
        m.loadings = 2;
        m.joints.resize(at.size());
        for (std::size_t j = 1; j < at.size(); ++j) {
            m.joints[j].position = {at[j][0], 0, at[j][1]};
            m.joints[j].held = {false, true, false, true, false, true};
        }
        for (const int j : supports)
            m.joints[static_cast<std::size_t>(j)].held.fill(true);
        const double E = b.s.ElasticModulus;
        for (const Member& member : members) {
            RefElement e;
            e.jointI = member.i;
            e.jointJ = member.j;
            e.yAxis = {0, 1, 0};
            e.E = E;
            e.G = E / 2.5;
            e.A = member.area / 1e4;
            e.Iv = e.Iw = member.ix / 1e8;
            e.J = member.ix / 1e8;
            m.elements.push_back(e);
        }
        const RefElement& beamElement = m.elements.back();
        const double length = Norm(m.joints[static_cast<std::size_t>(beamElement.jointJ)].position -
                                   m.joints[static_cast<std::size_t>(beamElement.jointI)].position);
        m.elements.back().loads.push_back({1, 0, length, {0, 0, -2}, {0, 0, -2}});
        m.jointLoads.push_back({leftKnee, 1, {1, 0, 0, 0, 0, 0}});
        m.jointLoads.push_back({leftKnee, 2, {0, 0, -5, 0, 0, 0}});
        m.jointLoads.push_back({rightKnee, 2, {0, 0, -5, 0, 0, 0}});
        return SolveReferenceFrame(m);
    }
};

TEST(StiffOffsetsAgainstReference, Kiv1PortalsWithOffsetsOfOneToTwentyCentimetres)
{
    // Every joint's movement to 1e-6 of the loading's largest, and the moment at each column's foot to 1e-5 of the
    // largest there (or of the loading's forces over the span, where it bends nothing).
    struct Case {
        double foot, knee;
    };
    for (const Case c : {Case{0.01, 0}, Case{0.05, 0.05}, Case{0.2, 0.2}, Case{0, 0.05}, Case{0.01, 0.2}}) {
        SCOPED_TRACE(::testing::Message() << "offsets of " << c.foot << " m at the feet, " << c.knee << " m at the knees");
        PlanePortal portal(c.foot, c.knee, 1e6, 1e10);
        const kiv1::PlaneOutcome outcome = portal.b.run();
        ASSERT_TRUE(outcome.ok) << outcome.message;
        const RefResults reference = portal.Reference();
        ASSERT_TRUE(reference.solved) << reference.problem;
        for (int k = 1; k <= 2; ++k) {
            SCOPED_TRACE(::testing::Message() << "loading " << k);
            // Turns against the largest turn, or the largest move over the 6 m span where the loading turns little
            // (loading 2 bends nothing: its turns are rounding).
            double largestMove = 0, largestTurn = 0;
            for (std::size_t j = 1; j < portal.at.size(); ++j) {
                const Vec6& r = reference.displacement[static_cast<std::size_t>(k)][j];
                largestMove = std::max({largestMove, std::fabs(r[0]), std::fabs(r[2])});
                largestTurn = std::max(largestTurn, std::fabs(r[4]));
            }
            largestTurn = std::max(largestTurn, largestMove / 6);
            for (std::size_t j = 1; j < portal.at.size(); ++j) {
                const Vec6& r = reference.displacement[static_cast<std::size_t>(k)][j];
                const kiv1::JointDisplacement d = portal.b.displacement(static_cast<int>(j), k);
                EXPECT_NEAR(d.x, r[0], 1e-6 * largestMove) << "joint " << j;
                EXPECT_NEAR(d.y, -r[2], 1e-6 * largestMove) << "joint " << j;
                EXPECT_NEAR(d.rotation, -r[4], 1e-6 * largestTurn) << "joint " << j;
            }
            // The columns' foot moments: the columns are members 3 and 4 with offsets at the feet, else 1 and 2.
            const std::size_t first = c.foot > 0 ? 2 : 0;
            double moments[2] = {}, largest = k == 2 ? 10 * 6 : 0;
            for (std::size_t m = 0; m < 2; ++m) {
                moments[m] = reference.endForces[static_cast<std::size_t>(k)][first + m].momentI[1];
                largest = std::max(largest, std::fabs(moments[m]));
            }
            for (int e = 1; e <= portal.b.s.AnalysisElementCount; ++e) {
                const int member = portal.b.element(e).Member;
                if (member != static_cast<int>(first) + 1 && member != static_cast<int>(first) + 2)
                    continue;
                const double moment = portal.b.s.ElementEndForces[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)].MomentI;
                EXPECT_NEAR(std::fabs(moment), std::fabs(moments[member - static_cast<int>(first) - 1]), 1e-5 * largest)
                    << "member " << member;
            }
        }
    }
}

}  // namespace
}  // namespace verification
