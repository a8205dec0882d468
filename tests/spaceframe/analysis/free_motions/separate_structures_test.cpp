// Structures that share no joint are analysed each on its own, however they lie: members crossing in
// space without a joint where they cross, one structure inside another's extent, a joint standing just
// beyond 0.1 m of another structure's member, or at the same place as another structure's joint (two
// joints, until the data clean-up merges them). A joint lying on another structure's member (within
// 0.1 m of its line, away from its ends) is a node of that member, so the two are joined there; when a
// run then fails on free joints, the list names that joint and member, and names joints at the same place
// that nothing joins.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"
#include "spaceframe/model/data_cleanup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

constexpr double E = 2.1e7;            // t/m², material 1 of a new model
constexpr double Ix = 8356e-8;         // m⁴, testing::Ipe300
constexpr double EI = E * Ix;

struct PartJoint {
    float x, y, z;
    int support = 0;
};
struct PartMember {
    std::int32_t i, j;  // joints of the part, from 1
    int hingeI = 0, hingeJ = 0;
};
struct PartLoad {
    std::int32_t joint;  // of the part, from 1
    float px, py, pz;
};
struct Part {
    std::vector<PartJoint> joints;
    std::vector<PartMember> members;
    std::vector<PartLoad> loads;  // load case 1
};

// Adds the part to the model: its joints numbered after those already there, its members after theirs.
void addPart(ModelBuilder& m, const Part& part)
{
    const std::int32_t first = m.State().JointCount;
    for (const PartJoint& j : part.joints)
        m.Joint(j.x, j.y, j.z, j.support);
    for (const PartMember& member : part.members)
        m.Member(first + member.i, first + member.j, testing::Ipe300, 0, member.hingeI, member.hingeJ);
    for (const PartLoad& load : part.loads)
        m.JointLoad(first + load.joint, 1, load.px, load.py, load.pz);
}

// What a run leaves of every joint's movements and every element's end forces in load case 1, by the
// part's own joint and member numbers.
struct Results {
    bool ran = false;
    std::vector<std::string> lines;
    std::vector<JointDisplacementRecord> moves;  // joint k of the part at k - 1
    std::vector<MemberForceRecord> forces;       // member k of the part at k - 1 (members not split)
};

// Runs the model of `parts` and reads back the results of part `which`.
Results runParts(const std::string& path, const std::vector<Part>& parts, std::size_t which)
{
    EnglishModel model(path);
    auto& [s, m] = model;
    std::int32_t firstJoint = 0, firstMember = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        if (p == which) {
            firstJoint = s.JointCount;
            firstMember = s.MemberCount;
        }
        addPart(m, parts[p]);
    }
    AnalysisRun run(s);
    Results r;
    r.ran = run.Run();
    r.lines = run.report.lines;
    if (!r.ran)
        return r;
    for (std::size_t k = 1; k <= parts[which].joints.size(); ++k)
        r.moves.push_back(run.Displacement(firstJoint + std::int32_t(k), 1));
    for (std::size_t k = 1; k <= parts[which].members.size(); ++k) {
        const std::int32_t member = firstMember + std::int32_t(k);
        const std::int32_t e = run.ElementOf(member, s.MemberTable[member].JointI);
        EXPECT_NE(e, 0) << path << ": member " << member << " has no element from its first joint";
        r.forces.push_back(run.Forces(e, 1));
    }
    return r;
}

std::string allLines(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

// A cantilever 6 m along X fixed at the origin, 2 t down at its tip: the tip sinks 2·6³/(3EI), the fixed
// end takes 2·6 = 12 tm.
const Part cantilever{{{0, 0, 0, 1}, {6, 0, 0}}, {{1, 2}}, {{2, 0, 0, 2}}};

// A cantilever 6 m along Y fixed at (x, y0, z), 1 t down at its tip.
Part cantileverAlongY(float x, float y0, float z) { return {{{x, y0, z, 1}, {x, y0 + 6, z}}, {{1, 2}}, {{2, 0, 0, 1}}}; }

// A frame in plan around the cantilevers: a ring of four 8 m beams at 1 m height on fixed columns at its
// corners, 1 t down at the middle of each side.
const Part ring{{{-1, -4, 0, 1}, {-1, -4, 1}, {3, -4, 1}, {7, -4, 1}, {7, -4, 0, 1}, {7, 0, 1}, {7, 4, 1},
                 {7, 4, 0, 1}, {3, 4, 1}, {-1, 4, 1}, {-1, 4, 0, 1}, {-1, 0, 1}},
                {{1, 2}, {2, 3}, {3, 4}, {5, 4}, {4, 6}, {6, 7}, {8, 7}, {7, 9}, {9, 10}, {11, 10}, {10, 12}, {12, 2}},
                {{3, 0, 0, 1}, {6, 0, 0, 1}, {9, 0, 0, 1}, {12, 0, 0, 1}}};

TEST(SeparateStructures, ApartAnalyseAsEachAlonewhateverTheirExtents)
{
    struct Case {
        std::string name;
        std::vector<Part> parts;
    };
    const Case cases[] = {
        // The members cross at (3, 0, 0); neither has a joint there.
        {"crossing at the same height", {cantilever, cantileverAlongY(3, -3, 0)}},
        {"crossing 5 cm above", {cantilever, cantileverAlongY(3, -3, 0.05f)}},
        // The second cantilever's fixed end stands 0.15 m from the first's line: beyond 0.1 m.
        {"fixed 0.15 m beside the other's member", {cantilever, cantileverAlongY(3, 0.15f, 0)}},
        // Its fixed end at the first's tip, a joint of its own at the same place.
        {"fixed at the same place as the other's tip", {cantilever, cantileverAlongY(6, 0, 0)}},
        // Within 0.1 m of the first's tip, which is no inner joint of the first.
        {"fixed 5 cm from the other's tip", {cantilever, cantileverAlongY(6.05f, 0, 0)}},
        // Both cantilevers inside the ring's extent, the ring's columns 1 m below their level.
        {"inside a ring frame", {ring, cantilever, cantileverAlongY(3, -3, 0.05f)}},
    };
    const std::string folder = FreshFolder("separate_structures");
    for (const Case& c : cases)
        for (std::size_t p = 0; p < c.parts.size(); ++p) {
            const std::string what = c.name + ", part " + std::to_string(p + 1);
            const Results together = runParts(folder + "/T", c.parts, p);
            const Results alone = runParts(folder + "/A", {c.parts[p]}, 0);
            ASSERT_TRUE(together.ran) << what << "\n" << allLines(together.lines);
            ASSERT_TRUE(alone.ran) << what << "\n" << allLines(alone.lines);
            for (std::size_t k = 0; k < alone.moves.size(); ++k)
                for (int d = 1; d <= 6; ++d)
                    EXPECT_NEAR(together.moves[k][d], alone.moves[k][d], 1e-9 * std::fabs(alone.moves[k][d]) + 1e-13)
                        << what << ", joint " << k + 1 << ", direction " << d;
            for (std::size_t k = 0; k < alone.forces.size(); ++k)
                for (std::size_t f = 0; f < 16; ++f)
                    EXPECT_NEAR(together.forces[k].Forces[f], alone.forces[k].Forces[f],
                                2e-6 * std::fabs(alone.forces[k].Forces[f]) + 1e-6)
                        << what << ", member " << k + 1 << ", field " << f;
        }
}

TEST(SeparateStructures, CrossingCantileversBendAsTheHandCalculationGives)
{
    const std::string folder = FreshFolder("separate_structures");
    const std::vector<Part> parts{cantilever, cantileverAlongY(3, -3, 0)};
    const Results first = runParts(folder + "/X", parts, 0), second = runParts(folder + "/Y", parts, 1);
    ASSERT_TRUE(first.ran && second.ran) << allLines(first.lines);
    // Tips: P L³ / (3EI) with L = 6.
    EXPECT_NEAR(first.moves[1][3], -2 * 216 / (3 * EI), 1e-5 * 2 * 216 / (3 * EI));
    EXPECT_NEAR(second.moves[1][3], -1 * 216 / (3 * EI), 1e-5 * 216 / (3 * EI));
    // The fixed ends stay where they are (the supports are stiff springs).
    for (int d = 1; d <= 6; ++d) {
        EXPECT_NEAR(first.moves[0][d], 0, 1e-15) << d;
        EXPECT_NEAR(second.moves[0][d], 0, 1e-15) << d;
    }
    // Fixed-end moments P L.
    EXPECT_NEAR(std::fabs(first.forces[0][Mxi]), 12, 12 * 2e-6);
    EXPECT_NEAR(std::fabs(second.forces[0][Mxi]), 6, 6 * 2e-6);
}

// A beam 6 m along X on a pin and a roller holding Z.
const Part simpleBeam{{{0, 0, 0, 2}, {6, 0, 0, 3}}, {{1, 2}}, {}};

// A hanger 2 m long from (3, dy, dz) down, 1 t down at its foot, no support.
Part hanger(float dy, float dz) { return {{{3, dy, dz}, {3, dy, dz - 2}}, {{1, 2}}, {{2, 0, 0, 1}}}; }

TEST(SeparateStructures, AJointOnAnotherStructuresMemberJoinsThemThere)
{
    // The hanger's top within 0.1 m of the beam's line is a node of the beam: the beam carries the 1 t at
    // mid-span, M = P L / 4 = 1.5 tm there whatever the hanger's top stands off by (the roller takes no
    // horizontal force, so the beam is statically determinate), and the hanger 1 t of tension. Beyond
    // 0.1 m it hangs from nothing: the run fails, and no joining is named.
    struct Case {
        std::string name;
        float dy, dz;
        bool joined;
    };
    const Case cases[] = {
        {"on the line", 0, 0, true},
        {"4 cm below the line", 0, -0.04f, true},
        {"15 cm below the line", 0, -0.15f, false},
    };
    const std::string folder = FreshFolder("separate_structures");
    for (const Case& c : cases) {
        EnglishModel model(folder + "/J");
        auto& [s, m] = model;
        addPart(m, simpleBeam);
        addPart(m, hanger(c.dy, c.dz));
        AnalysisRun run(s);
        const bool ran = run.Run();
        const std::string lines = allLines(run.report.lines);
        if (!c.joined) {
            EXPECT_FALSE(ran) << c.name;
            EXPECT_EQ(lines.find(" lies on member"), std::string::npos) << c.name << "\n" << lines;
            continue;
        }
        ASSERT_TRUE(ran) << c.name << "\n" << lines;
        // The beam is split at joint 3, the hanger's top.
        const std::int32_t left = run.ElementOf(1, 1), right = run.ElementOf(1, 3), hung = run.ElementOf(2, 3);
        ASSERT_TRUE(left != 0 && right != 0 && hung != 0) << c.name;
        EXPECT_NEAR(std::fabs(run.Forces(left, 1)[Mxj]), 1.5, 1.5 * 1e-5) << c.name;
        EXPECT_NEAR(std::fabs(run.Forces(right, 1)[Mxi]), 1.5, 1.5 * 1e-5) << c.name;
        EXPECT_NEAR(std::fabs(run.Forces(hung, 1)[Ni]), 1, 1e-5) << c.name;
    }
}

TEST(SeparateStructures, AFailedRunNamesAJointTakenOntoAnotherStructuresMember)
{
    // The hanger's top 9 cm beside the beam's line is joined to the beam, and hangs its 1 t there with a
    // lever of 9 cm about the beam's line, about which the pin and the roller leave the beam free to spin:
    // the line names that load, on the hanger's foot (4), down.
    const std::string folder = FreshFolder("separate_structures");
    EnglishModel model(folder + "/F");
    auto& [s, m] = model;
    addPart(m, simpleBeam);
    addPart(m, hanger(0.09f, 0));
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    EXPECT_TRUE(run.HasLine("4 joint free    Z")) << allLines(run.report.lines);
    EXPECT_TRUE(run.HasLine(" Joint 3 lies on member B1 (1-2) within 0.1 m: the analysis joins it to that member"))
        << allLines(run.report.lines);
}

// A truss of pin-jointed bars, 2 m panels 2 m high, in a vertical plane at 31° in plan typed to 1 mm, on a
// pin and a roller, 1 t down at each bottom joint: its joints move across its plane on their own, held
// for the run once it is laid on its plane. Joint 2k + 1 is bottom joint k, 2k + 2 the top one above it.
Part skewTruss(int panels)
{
    Part truss;
    const PinJointedTruss typed = SkewTruss(panels);
    for (int k = 0; k <= panels; ++k) {
        const Point& bottom = typed.joints[static_cast<std::size_t>(2 * k)];
        const float x = float(bottom[0]), y = float(bottom[1]);
        truss.joints.push_back({x, y, 0, k == 0 ? 2 : k == panels ? 3 : 0});
        truss.joints.push_back({x, y, 2});
        truss.loads.push_back({2 * k + 1, 0, 0, 1});
    }
    for (const auto& [i, j] : typed.bars)
        truss.members.push_back({i, j, 1, 1});
    return truss;
}

// A straight beam along X at (0..5, y, 0) on a pin and rollers with a joint at x = 2.5, 1 t down there.
Part beamAlongX(float y) { return {{{0, y, 0, 2}, {2.5f, y, 0, 3}, {5, y, 0, 3}}, {{1, 2}, {2, 3}}, {{2, 0, 0, 1}}}; }

TEST(SeparateStructures, ABeamWhoseJointLiesOnATrussChordIsJoinedToIt)
{
    // The truss's bottom chord from joint 3 to joint 5 passes x = 2.5 at y = y3 + (2.5 - x3)·(y5 - y3)/(x5 - x3).
    const Part truss = skewTruss(4);
    const PartJoint j3 = truss.joints[2], j5 = truss.joints[4];
    const float chordY = float(j3.y + (2.5 - j3.x) * (double(j5.y) - j3.y) / (double(j5.x) - j3.x));
    const std::string folder = FreshFolder("separate_structures");
    // Each alone runs.
    for (const Part& part : {truss, beamAlongX(chordY + 0.018f)})
        EXPECT_TRUE(runParts(folder + "/ALONE", {part}, 0).ran);
    // 15 cm beside the chord the beam is apart from the truss: both as each alone.
    {
        const std::vector<Part> parts{truss, beamAlongX(chordY + 0.15f)};
        for (std::size_t p = 0; p < 2; ++p) {
            const Results together = runParts(folder + "/T", parts, p), alone = runParts(folder + "/A", {parts[p]}, 0);
            ASSERT_TRUE(together.ran && alone.ran) << p << "\n" << allLines(together.lines);
            for (std::size_t k = 0; k < alone.moves.size(); ++k)
                for (int d = 1; d <= 6; ++d)
                    EXPECT_NEAR(together.moves[k][d], alone.moves[k][d], 1e-9 * std::fabs(alone.moves[k][d]) + 1e-13)
                        << "part " << p + 1 << ", joint " << k + 1 << ", direction " << d;
        }
    }
    // 18 mm beside it, the beam's joint at x = 2.5 (joint 10 + 2 = 12) lies on the chord, member 6 of the
    // truss: the run joins them. The part they make is neither straight nor flat, so the truss is not laid on
    // its plane, and its top chord, free across the plane, turns with loads typed a millimetre off the line it
    // turns about: the run fails naming the top joint once (a mechanism the loads drive), and names the joint
    // that joined the beam.
    EnglishModel model(folder + "/JOINED");
    auto& [s, m] = model;
    addPart(m, truss);
    addPart(m, beamAlongX(chordY + 0.018f));
    AnalysisRun run(s);
    EXPECT_FALSE(run.Run());
    EXPECT_EQ(std::count(run.report.lines.begin(), run.report.lines.end(), std::string("4 joint free    Y")), 1)
        << allLines(run.report.lines);
    EXPECT_TRUE(run.HasLine(" Joint 12 lies on member B6 (3-5) within 0.1 m: the analysis joins it to that member"))
        << allLines(run.report.lines);
    EXPECT_NE(run.ElementOf(6, 12), 0) << "the chord is not split at the beam's joint";
}

TEST(SeparateStructures, AFailedRunNamesJointsAtOnePlaceThatNothingJoins)
{
    // Joints 2 and 3 stand at one place but are two joints; the run fails, naming them. Merged as the data
    // clean-up merges them, the structure carries its load as the hand calculation gives.
    struct Case {
        std::string name;
        Part part;
        std::string freeLine;
        // After the merge (joint 3 then the one typed fourth): the force of member `member`'s element from
        // joint `from`, its field and size.
        std::int32_t member, from;
        MemberForceField field;
        double expected;
        // And joint 2's movement along Z, 0 when not checked.
        double sink;
    };
    const Case cases[] = {
        // A hanger whose top (3) stands at a cantilever's tip (2): two structures, the hanger hanging from
        // nothing, its load on its foot (4) named. Merged, the cantilever 6 m long carries 1 t at its tip: it sinks P L³ / (3EI), and the
        // fixed end takes P L = 6 tm.
        {"hanger at a cantilever's tip",
         {{{0, 0, 0, 1}, {6, 0, 0}, {6, 0, 0}, {6, 0, -2}}, {{1, 2}, {3, 4}}, {{4, 0, 0, 1}}},
         "4 joint free", 1, 1, Mxi, 6, -216 / (3 * EI)},
        // A triangle of pin-jointed bars in the X-Z plane, its apex typed twice (2 and 3): one part, the
        // apex split in two joints each on one bar, 1 t down on joint 2. Merged, each rafter (sin = 3/5)
        // takes 1 / (2 · 3/5) = 5/6 t of thrust, the tie 5/6 · 4/5 = 2/3 t.
        {"pin-jointed triangle with its apex typed twice",
         {{{0, 0, 0, 2}, {4, 0, 3}, {4, 0, 3}, {8, 0, 0, 3}}, {{1, 2, 1, 1}, {3, 4, 1, 1}, {4, 1, 1, 1}},
          {{2, 0, 0, 1}}},
         "2 joint free", 3, 3, Ni, 2.0 / 3, 0},
    };
    const std::string folder = FreshFolder("separate_structures");
    for (const Case& c : cases) {
        EnglishModel model(folder + "/C");
        auto& [s, m] = model;
        addPart(m, c.part);
        {
            AnalysisRun run(s);
            EXPECT_FALSE(run.Run()) << c.name;
            EXPECT_TRUE(run.HasLine(c.freeLine)) << c.name << "\n" << allLines(run.report.lines);
            EXPECT_TRUE(run.HasLine(" Joints 2 and 3 stand at the same place but are not joined: DELETE REPEATED "
                                    "JOINT makes them one"))
                << c.name << "\n" << allLines(run.report.lines);
        }
        MergeCoincidentJoints(s);
        ASSERT_EQ(s.JointCount, 3) << c.name;
        AnalysisRun run(s);
        ASSERT_TRUE(run.Run()) << c.name << "\n" << allLines(run.report.lines);
        const std::int32_t e = run.ElementOf(c.member, c.from);
        ASSERT_NE(e, 0) << c.name;
        EXPECT_NEAR(std::fabs(run.Forces(e, 1)[c.field]), c.expected, c.expected * 1e-5) << c.name;
        if (c.sink != 0)
            EXPECT_NEAR(run.Displacement(2, 1)[3], c.sink, std::fabs(c.sink) * 1e-5) << c.name;
    }
    // The rafters of the merged triangle carry 5/6 t each.
    EnglishModel model(folder + "/R");
    auto& [s, m] = model;
    addPart(m, cases[1].part);
    MergeCoincidentJoints(s);
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run()) << allLines(run.report.lines);
    EXPECT_NEAR(std::fabs(run.Forces(run.ElementOf(1, 1), 1)[Ni]), 5.0 / 6, 1e-5);
    EXPECT_NEAR(std::fabs(run.Forces(run.ElementOf(2, 2), 1)[Ni]), 5.0 / 6, 1e-5);
}

}  // namespace
}  // namespace kiv3d
