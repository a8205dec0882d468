// The free motions of a structure of many separate parts, searched on several threads: each part's
// findings are those of its kind by hand, in part order, and the findings, the laid places, the list and
// the result files are the same to the bit whatever the thread count.

#include "tests/spaceframe/analysis/helpers/recording_report.h"
#include "tests/spaceframe/analysis/helpers/typed_structures.h"
#include "spaceframe/analysis/threads/analysis_threads.h"
#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/analysis/run_analysis.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

struct PlacedJoint {
    double x, y, z;
    int support;
};

struct PlacedMember {
    std::int32_t i, j;  // the kind's own joint numbers, from 1
    int hingeI = 0, hingeJ = 0;
};

// One kind of part, typed at Y = 0, with what its free motions are by hand.
struct Kind {
    const char* name;
    std::vector<PlacedJoint> joints;
    std::vector<PlacedMember> members;
    std::size_t motions;        // free motions
    std::int32_t mechanism;     // 0: none; else the kind's joint that moves (or the next one)
    bool laid;                  // laid on its line or plane for the run
    std::vector<PlacedJoint> laidAt;  // where its joints stand for the run when given (support unused)
};

const Section section{100, 20000, 5000, 3000};

// A pin-jointed truss of `panels` panels 2 m long and 2 m high at 31° in plan, its coordinates typed to
// 1 mm, on a pin at its first bottom joint and rollers (Z) at every tenth: within the typing of its vertical
// plane, it is laid on it, and then every joint but the pinned one moves across the plane on its own. Its
// 3 directions a joint make more unknowns than a dense solution takes.
Kind skewTruss(int panels)
{
    Kind kind{"pin-jointed truss at 31° in plan", {}, {}, std::size_t(2 * (panels + 1) - 1), 0, true, {}};
    const PinJointedTruss truss = SkewTruss(panels);
    for (std::size_t n = 0; n < truss.joints.size(); ++n) {
        const Point& p = truss.joints[n];
        const std::size_t i = n / 2;  // bottom joint 2i + 1, top joint 2i + 2
        const int support = n % 2 == 1 ? 0 : i == 0 ? 2 : i % 10 == 0 ? 3 : 0;
        kind.joints.push_back({p[0], p[1], p[2], support});
    }
    for (const auto& [i, j] : truss.bars)
        kind.members.push_back({i, j, 1, 1});
    return kind;
}

std::vector<Kind> kinds()
{
    return {
        // A beam on a pin and a roller turns in plan about the pin and spins about its line.
        {"beam on a pin and a roller", {{0, 0, 0, 2}, {6, 0, 0, 3}}, {{1, 2}}, 2, 0, false, {}},
        // Joint 2 of two pinned bars in one line moves across the line both ways on its own.
        {"two pinned bars in one line", {{0, 0, 0, 2}, {3, 0, 0, 0}, {6, 0, 0, 2}}, {{1, 2, 1, 1}, {2, 3, 1, 1}},
         2, 0, false, {}},
        // Fixed at one end: nothing is free.
        {"beam fixed at one end on a roller", {{0, 0, 0, 1}, {6, 0, 0, 3}}, {{1, 2}}, 0, 0, false, {}},
        // A Gerber beam folds in plan at its hinge and turns about its pin; one spin for the whole line.
        {"Gerber beam on rollers", {{0, 0, 0, 2}, {5, 0, 0, 3}, {6.5, 0, 0, 0}, {10, 0, 0, 3}},
         {{1, 2}, {2, 3, 0, 1}, {3, 4}}, 3, 0, false, {}},
        // A portal of pinned bars on two pins sways along its beam (a mechanism at its knees), and each knee
        // moves across the frame's plane on its own.
        {"portal of pinned bars", {{0, 0, 0, 2}, {6, 0, 0, 2}, {0, 0, 4, 0}, {6, 0, 4, 0}},
         {{1, 3, 1, 1}, {2, 4, 1, 1}, {3, 4, 1, 1}}, 3, 3, false, {}},
        // A rigid portal on two pins turns about the line of its feet as one body.
        {"rigid portal on two pins", {{0, 0, 0, 2}, {6, 0, 0, 2}, {0, 0, 4, 0}, {6, 0, 4, 0}},
         {{1, 3}, {2, 4}, {3, 4}}, 1, 0, false, {}},
        // A rigid portal on fixed feet is one body a support holds: nothing to search.
        {"rigid portal on fixed feet", {{0, 0, 0, 1}, {6, 0, 0, 1}, {0, 0, 4, 0}, {6, 0, 4, 0}},
         {{1, 3}, {2, 4}, {3, 4}}, 0, 0, false, {}},
        // A beam along X on a pin and rollers with its middle joint typed 0.8 mm high: laid level at the height
        // its ends share, then free as the straight beam (a turn in plan, a spin).
        {"beam on a pin and rollers with its middle joint high", {{0, 0, 1.2, 2}, {5, 0, 1.2008, 3}, {10, 0, 1.2, 3}},
         {{1, 2}, {2, 3}}, 2, 0, true, {{0, 0, 1.2, 0}, {5, 0, 1.2, 0}, {10, 0, 1.2, 0}}},
        // A column on a pin with a roller holding Z at its top, its middle joint 0.5 mm off in X: laid plumb on
        // the X its ends share, then it turns about its foot every way (three turns).
        {"column with its middle joint off in X", {{3, 0, 0, 2}, {3.0005, 0, 3, 0}, {3, 0, 6, 3}}, {{1, 2}, {2, 3}},
         3, 0, true, {{3, 0, 0, 0}, {3, 0, 3, 0}, {3, 0, 6, 0}}},
        skewTruss(70),
    };
}

constexpr int Copies = 5;
constexpr double CopySpacing = 400;  // m in Y between the copies of one kind (beyond the truss's reach)
constexpr double KindSpacing = 20;   // m in Y between kinds

struct PlacedPart {
    const Kind* kind;
    std::int32_t firstJoint;
    double dy;
};

// Copies of every kind side by side, one copy of each kind after the other, each a part of its own: the
// parts come in the order they are built (by their first joint). A load on each part's last joint.
std::vector<PlacedPart> buildParts(ModelBuilder& m, const std::vector<Kind>& all)
{
    std::vector<PlacedPart> parts;
    for (int c = 0; c < Copies; ++c)
        for (std::size_t k = 0; k < all.size(); ++k) {
            const Kind& kind = all[k];
            const double dy = CopySpacing * c + KindSpacing * double(k);
            std::int32_t first = 0;
            for (const PlacedJoint& j : kind.joints) {
                const std::int32_t joint = m.Joint(float(j.x), float(j.y + dy), float(j.z), j.support);
                first = first == 0 ? joint : first;
            }
            for (const PlacedMember& e : kind.members)
                m.Member(first + e.i - 1, first + e.j - 1, section, 0, e.hingeI, e.hingeJ);
            m.JointLoad(first + std::int32_t(kind.joints.size()) - 1, 1, 0.5f, 0, -2);
            parts.push_back({&kind, first, dy});
        }
    return parts;
}

std::int32_t jointsOf(const std::vector<Kind>& all)
{
    std::int32_t joints = 0;
    for (const Kind& kind : all)
        joints += std::int32_t(kind.joints.size());
    return joints * Copies;
}

std::int32_t membersOf(const std::vector<Kind>& all)
{
    std::int32_t members = 0;
    for (const Kind& kind : all)
        members += std::int32_t(kind.members.size());
    return members * Copies;
}

struct Found {
    FreeMotionFindings findings;
    JointPlaces places;
    int threads = 0;
};

// The run's places and free motions of the many-part structure with at most `threadLimit` threads.
Found findWithThreads(const std::vector<Kind>& all, int threadLimit, const std::string& folder)
{
    auto model = std::make_unique<EnglishModel>(folder + "/PARTS");
    auto& [s, m] = *model;
    testing::EnsureTableRoom(s, jointsOf(all), membersOf(all));
    buildParts(m, all);
    AnalysisState a;
    a.ThreadLimit = threadLimit;
    testing::RecordingReport report;
    BuildAnalysisElements(s, a, report);
    PlaceJointsAndFindFreeMotions(s, a);
    return {a.FreeMotions, a.Places, a.Workers().Threads()};
}

// Everything the findings and the places hold, one line each, numbers to the bit.
std::vector<std::string> describe(const Found& found)
{
    std::vector<std::string> lines;
    std::ostringstream line;
    line << std::hexfloat;
    auto next = [&] {
        lines.push_back(line.str());
        line.str("");
    };
    const FreeMotionFindings& f = found.findings;
    line << "laid " << f.PartsLaid;
    next();
    for (const FreeMotion& motion : f.Motions) {
        line << "motion part " << motion.Part << " at " << motion.RestraintJoint << "/" << motion.RestraintDirection
             << " alone " << motion.Alone << " length " << motion.PartLength << " reach " << motion.Reach
             << " tolerance " << motion.Tolerance << " shortest " << motion.Shortest << ":";
        for (const MotionTerm& t : motion.Terms)
            line << " " << t.Joint << "/" << t.Direction << "=" << t.Value;
        next();
    }
    for (const JointAndDirection& mechanism : f.Mechanisms) {
        line << "mechanism " << mechanism.Joint << "/" << mechanism.Direction << " within typing "
             << mechanism.WithinTyping;
        next();
    }
    for (std::size_t j = 0; j < found.places.size(); ++j) {
        line << "joint " << j << " " << found.places[j][0] << " " << found.places[j][1] << " " << found.places[j][2];
        next();
    }
    return lines;
}

TEST(FreeMotionsOnThreads, EachPartFindsWhatItsKindGivesByHandInPartOrder)
{
    const std::vector<Kind> all = kinds();
    const Found found = findWithThreads(all, 0, FreshFolder("free_motions_on_threads"));
    if (found.threads == 1)
        GTEST_LOG_(INFO) << "one processor only: the parts were searched on one thread";
    EnglishModel model(FreshFolder("free_motions_on_threads_layout") + "/PARTS");
    testing::EnsureTableRoom(model.s, jointsOf(all), membersOf(all));
    const std::vector<PlacedPart> parts = buildParts(model.m, all);

    // The motions come part by part, each part's as many as its kind has, each on the part's own joints.
    const std::vector<FreeMotion>& motions = found.findings.Motions;
    std::size_t next = 0;
    std::size_t laid = 0;
    std::vector<JointAndDirection> mechanisms;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const Kind& kind = *parts[p].kind;
        const std::int32_t first = parts[p].firstJoint, last = first + std::int32_t(kind.joints.size()) - 1;
        const std::string what = std::string(kind.name) + " (part " + std::to_string(p) + ")";
        for (std::size_t i = 0; i < kind.motions; ++i, ++next) {
            ASSERT_LT(next, motions.size()) << what;
            const FreeMotion& motion = motions[next];
            EXPECT_EQ(motion.Part, int(p)) << what;
            EXPECT_TRUE(motion.RestraintJoint >= first && motion.RestraintJoint <= last) << what;
            for (const MotionTerm& t : motion.Terms)
                EXPECT_TRUE(t.Joint >= first && t.Joint <= last) << what << ": joint " << t.Joint;
        }
        laid += kind.laid ? 1 : 0;
        for (std::size_t j = 0; j < kind.laidAt.size(); ++j) {
            const Vector3& place = found.places[static_cast<std::size_t>(first) + j];
            EXPECT_NEAR(place[0], kind.laidAt[j].x, 1e-7) << what << ", joint " << j + 1;
            EXPECT_NEAR(place[1], kind.laidAt[j].y + parts[p].dy, 1e-7) << what << ", joint " << j + 1;
            EXPECT_NEAR(place[2], kind.laidAt[j].z, 1e-7) << what << ", joint " << j + 1;
        }
        if (kind.mechanism != 0)
            mechanisms.push_back({first + kind.mechanism - 1, 0});
    }
    EXPECT_EQ(next, motions.size());
    EXPECT_EQ(std::size_t(found.findings.PartsLaid), laid);
    // The mechanisms in part order, at the joint that moves (or the one beside it).
    ASSERT_EQ(found.findings.Mechanisms.size(), mechanisms.size());
    for (std::size_t i = 0; i < mechanisms.size(); ++i) {
        const std::int32_t j = found.findings.Mechanisms[i].Joint;
        EXPECT_TRUE(j == mechanisms[i].Joint || j == mechanisms[i].Joint + 1) << "mechanism " << i << ": joint " << j;
    }
}

TEST(FreeMotionsOnThreads, FindingsAndLaidPlacesAreTheSameToTheBitForAnyThreadCount)
{
    const std::vector<Kind> all = kinds();
    const std::string folder = FreshFolder("free_motions_thread_counts");
    const Found one = findWithThreads(all, 1, folder);
    ASSERT_EQ(one.threads, 1);
    const std::vector<std::string> expected = describe(one);
    ASSERT_GT(one.findings.Motions.size(), std::size_t(Copies) * 140);
    for (const int threads : {2, 3, 8}) {
        const Found several = findWithThreads(all, threads, folder);
        if (several.threads == 1)
            GTEST_LOG_(INFO) << "one processor only: " << threads << " threads ran as one";
        const std::vector<std::string> lines = describe(several);
        ASSERT_EQ(lines.size(), expected.size()) << threads << " threads";
        for (std::size_t i = 0; i < lines.size(); ++i)
            ASSERT_EQ(lines[i], expected[i]) << threads << " threads, line " << i;
    }
}

struct RunOutput {
    bool succeeded = false;
    std::vector<std::string> lines;
    std::string displacementBytes, forceBytes;
};

RunOutput runWithThreads(const std::vector<Kind>& all, int threadLimit, const std::string& name)
{
    const std::string folder = FreshFolder(name);
    auto model = std::make_unique<EnglishModel>(folder + "/PARTS");
    auto& [s, m] = *model;
    testing::EnsureTableRoom(s, jointsOf(all), membersOf(all));
    buildParts(m, all);
    AnalysisRun run(s);
    run.a.ThreadLimit = threadLimit;
    RunOutput output;
    output.succeeded = run.Run();
    for (const std::string& line : run.report.lines)
        if (line.rfind("Time", 0) != 0)  // the time a run took may differ
            output.lines.push_back(line);
    run.a.Files.CloseAll();
    output.displacementBytes = test_support::ReadBytes(folder + "/PARTS.DEP");
    output.forceBytes = test_support::ReadBytes(folder + "/PARTS.KIV");
    return output;
}

TEST(FreeMotionsOnThreads, RunOnOneThreadAndOnAllLeavesTheSameListAndFiles)
{
    const std::vector<Kind> all = kinds();
    const RunOutput one = runWithThreads(all, 1, "free_motions_run_one");
    const RunOutput several = runWithThreads(all, 0, "free_motions_run_all");
    EXPECT_EQ(several.succeeded, one.succeeded);
    ASSERT_FALSE(one.lines.empty());
    EXPECT_EQ(several.lines, one.lines);
    EXPECT_TRUE(several.displacementBytes == one.displacementBytes);
    EXPECT_TRUE(several.forceBytes == one.forceBytes);
}

}  // namespace
}  // namespace kiv3d
