// A seeded sweep of foundation beams an engineer would type, of moderate stiffness: Ko 1 to 1e4 t/m³,
// widths 0.3 to 3 m, Ix 1e4 to 1e12 cm⁴, 0.5 to 50 m long in 2 to 40 members of unequal length, on any
// bearing, straight or kinked at some joints, pinned at the first joint (at times on a roller at the last
// too), under joint loads and moments and span loads of both kinds typed to the millimetre, in two loadings
// and their combinations. Each runs while its members are no more than StiffnessSpreadLimit stiffer than
// their beds (12EI/l³ against Ko·b·l); beyond, a refusal names the beam and its bed. A sound beam settles the
// same when each member is split in two by a joint lying on it, as the bed's terms are exact at any length
// (the series below λl = 1 and the waves beyond meet there). The joints stand on the millimetre's binary grid
// (1/1024 m) near the origin, so that a member's middle is stored exactly on its line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/mechanics/analysis_thresholds.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

const double Pi = std::acos(-1.0);

double Typed(double v) { return std::round(v * 1000) / 1000; }

// A place typed to the millimetre on the binary grid nearest it (1/1024 m), so that the middle of a member
// is stored exactly on its line.
double Placed(double v) { return std::round(v * 1024) / 1024; }

struct SpanLoad {
    int member, loading, kind;
    double q;
    std::vector<std::pair<double, double>> points;  // (P, a)
};

struct JointLoad {
    int joint, loading;
    double moment, px, py;
};

struct Beam {
    double ko, width, ix;
    std::vector<std::array<double, 2>> places;  // typed, model axes
    bool rollerAtTheEnd;
    std::vector<JointLoad> joints;
    std::vector<SpanLoad> spans;
    double stiffest;  // the largest 12EI/l³ over Ko·b·l of a member
};

Beam Make(std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0, 1);
    const auto logUniform = [&](double lo, double hi) { return lo * std::pow(hi / lo, unit(random)); };
    Beam s;
    s.ko = Typed(logUniform(1, 1e4));
    s.width = Typed(0.3 + 2.7 * unit(random));
    s.ix = std::round(logUniform(1e4, 1e12));
    const double length = logUniform(0.5, 50);
    const int most = std::clamp(static_cast<int>(length / 0.25), 2, 40);
    const int members = 2 + static_cast<int>(unit(random) * (most - 1));
    std::vector<double> lengths;
    double sum = 0;
    for (int m = 0; m < members; ++m) {
        lengths.push_back(0.5 + unit(random));
        sum += lengths.back();
    }
    double bearing = 2 * Pi * unit(random), x = Placed(-5 + 10 * unit(random)), y = Placed(-5 + 10 * unit(random));
    s.places.push_back({x, y});
    const double EI = 2.1e6 * s.ix / 1e8, k = s.ko * s.width;
    s.stiffest = 0;
    for (int m = 0; m < members; ++m) {
        if (m > 0 && unit(random) < 0.3) bearing += (unit(random) < 0.5 ? -1 : 1) * (2 + 28 * unit(random)) * Pi / 180;
        const double l = lengths[static_cast<std::size_t>(m)] * length / sum;
        x += l * std::cos(bearing);
        y += l * std::sin(bearing);
        s.places.push_back({Placed(x), Placed(y)});
        s.stiffest = std::max(s.stiffest, 12 * EI / (l * l * l) / (k * l));
    }
    s.rollerAtTheEnd = unit(random) < 0.3;
    // Loads that would sink the whole beam, or the reach of a flexible beam (1/λ) under them, by some
    // centimetres.
    const double lambda = std::pow(k / (4 * EI), 0.25), reach = std::min(length, 1 / lambda);
    const double load = 0.02 * k * reach;
    const int jointLoads = 1 + static_cast<int>(unit(random) * 3);
    for (int i = 0; i < jointLoads; ++i)
        s.joints.push_back({1 + static_cast<int>(unit(random) * (members + 1)), 1 + static_cast<int>(unit(random) * 2),
                            Typed(load * reach * (unit(random) - 0.5) / 4), Typed(load * (unit(random) - 0.5)),
                            Typed(load * unit(random))});
    for (int m = 1; m <= members; ++m) {
        if (unit(random) < 0.4) continue;
        const auto& a = s.places[static_cast<std::size_t>(m) - 1];
        const auto& b = s.places[static_cast<std::size_t>(m)];
        SpanLoad span{m, 1 + static_cast<int>(unit(random) * 2), unit(random) < 0.5 ? 0 : 1,
                      Typed(0.5 * load / reach * unit(random)), {}};
        const double along = span.kind == 0 ? std::hypot(b[0] - a[0], b[1] - a[1]) : std::abs(b[0] - a[0]);
        const int points = static_cast<int>(unit(random) * 3);
        for (int p = 0; p < points && along > 0.01; ++p)
            span.points.push_back({Typed(load * unit(random) / 3), std::floor(along * unit(random) * 1000) / 1000});
        s.spans.push_back(span);
    }
    return s;
}

// Builds the beam; split: each member in two by a joint lying on it at its middle. Returns the joints of
// the places in order.
std::vector<int> Build(PlaneFrameBuilder& b, const Beam& beam, bool split)
{
    b.s.SubgradeModulus = static_cast<float>(beam.ko);
    b.s.CombinationFactors[1] = {0, 1.4, 1.6, 0, 0};
    b.s.CombinationFactors[2] = {0, 0.9, -1, 0, 0};
    b.s.CombinationFactors[3] = {0, 0, 1.5, 0, 0};
    std::vector<int> joints;
    const std::size_t last = beam.places.size() - 1;
    for (std::size_t i = 0; i <= last; ++i)
        joints.push_back(b.joint(beam.places[i][0], beam.places[i][1], i == 0 ? 2 : i == last && beam.rollerAtTheEnd ? 3 : 0));
    if (split)
        for (std::size_t i = 0; i < last; ++i) {
            const PlaneJointRecord& p = b.s.PlaneJointTable[joints[i]];
            const PlaneJointRecord& q = b.s.PlaneJointTable[joints[i + 1]];
            b.joint((double(p.X) + q.X) / 2, (double(p.Y) + q.Y) / 2);
        }
    for (std::size_t i = 0; i < last; ++i) b.member(joints[i], joints[i + 1], 0, 0, 100, beam.ix, beam.width);
    for (const JointLoad& l : beam.joints) {
        PlaneJointLoadRecord& r = b.s.PlaneJointLoadTable[joints[static_cast<std::size_t>(l.joint) - 1]];
        r.M[l.loading] += static_cast<float>(l.moment);
        r.Px[l.loading] += static_cast<float>(l.px);
        r.Py[l.loading] += static_cast<float>(l.py);
    }
    for (const SpanLoad& l : beam.spans) {
        const int type = b.loadType(l.kind, l.q);
        int slot = 1;
        for (const auto& [p, a] : l.points) {
            b.s.PlaneLoadTypeTable[type].P[slot] = static_cast<float>(p);
            b.s.PlaneLoadTypeTable[type].A[slot++] = static_cast<float>(a);
        }
        b.memberLoad(l.member, l.loading, type);
    }
    return joints;
}

TEST(SoundFoundationBeamsSweep, RunOrAreRefusedNamingTheBeamAndItsBedAndSettleAlikeSplit)
{
    std::mt19937 random(64);
    int ran = 0;
    for (int n = 0; n < 300; ++n) {
        const Beam beam = Make(random);
        SCOPED_TRACE(::testing::Message() << "beam " << n << ": Ko " << beam.ko << ", b " << beam.width << ", Ix " << beam.ix
                                          << ", " << beam.places.size() - 1 << " members, stiffest "
                                          << beam.stiffest << " times its bed");
        PlaneFrameBuilder b;
        const std::vector<int> joints = Build(b, beam, false);
        const PlaneOutcome outcome = b.run();
        if (!outcome.ok) {
            EXPECT_GT(beam.stiffest, platform::mechanics::thresholds::StiffnessSpreadLimit) << outcome.message;
            EXPECT_NE(outcome.message.find("member M"), std::string::npos) << outcome.message;
            EXPECT_NE(outcome.message.find("bed"), std::string::npos) << outcome.message;
            continue;
        }
        ++ran;
        // Beyond the limit a run may keep what its rounding leaves (BalanceRatio): only sound beams are
        // compared.
        if (8 * beam.stiffest > platform::mechanics::thresholds::StiffnessSpreadLimit) continue;
        PlaneFrameBuilder split;
        const std::vector<int> splitJoints = Build(split, beam, true);
        const PlaneOutcome splitOutcome = split.run();
        ASSERT_TRUE(splitOutcome.ok) << splitOutcome.message;
        for (int loading = 1; loading <= 2; ++loading) {
            double moves = 0, turns = 0;
            for (const int j : joints) {
                const JointDisplacement d = b.displacement(j, loading);
                moves = std::max({moves, std::abs(d.x), std::abs(d.y)});
                turns = std::max(turns, std::abs(d.rotation));
            }
            for (std::size_t i = 0; i < joints.size(); ++i) {
                const JointDisplacement got = split.displacement(splitJoints[i], loading);
                const JointDisplacement want = b.displacement(joints[i], loading);
                EXPECT_NEAR(got.x, want.x, 1e-5 * moves) << "joint " << joints[i] << ", loading " << loading;
                EXPECT_NEAR(got.y, want.y, 1e-5 * moves) << "joint " << joints[i] << ", loading " << loading;
                EXPECT_NEAR(got.rotation, want.rotation, 1e-5 * turns) << "joint " << joints[i] << ", loading " << loading;
            }
        }
    }
    // The sweep is of sound beams: most run.
    EXPECT_GT(ran, 150);
}

// A 10 m foundation beam, pinned at one end or floating, straight or kinked up by 1:2 beyond its middle,
// 10 t down at the middle and 5 tm at its far end, typed in 2 members and in 4 to 40: the foundation element
// is exact at any length, so it settles alike however it is split, from Ix 1e8 to 1e14 cm⁴ on Ko 10 and
// 1000. Split finer its members grow stiffer against their beds as l⁻⁴: a run either gives the two-member
// beam's settlements to 1e-6 or is refused naming the beam and its bed, and never refused within
// StiffnessSpreadLimit.
TEST(SoundFoundationBeamsSweep, StiffBeamsInManyMembersSettleAsInTwoOrAreRefused)
{
    struct Settled {
        PlaneOutcome outcome;
        double middle = 0, end = 0;
    };
    const auto run = [](int members, double ix, double ko, int support, bool kinked) {
        PlaneFrameBuilder b;
        b.s.SubgradeModulus = static_cast<float>(ko);
        std::vector<int> joints;
        for (int i = 0; i <= members; ++i) {
            const double x = 10.0 * i / members;
            joints.push_back(b.joint(x, kinked && x > 5 ? (x - 5) / 2 : 0, i == 0 ? support : 0));
        }
        for (int i = 0; i < members; ++i) b.member(joints[static_cast<std::size_t>(i)], joints[static_cast<std::size_t>(i) + 1], 0, 0, 100, ix, 1);
        b.jointLoad(joints[static_cast<std::size_t>(members / 2)], 1, 0, 0, 10);
        b.jointLoad(joints.back(), 1, 5, 0, 0);
        Settled settled{b.run()};
        if (settled.outcome.ok) {
            settled.middle = b.displacement(joints[static_cast<std::size_t>(members / 2)]).y;
            settled.end = b.displacement(joints.back()).y;
        }
        return settled;
    };
    for (const int support : {2, 0})
        for (const bool kinked : {false, true})
            for (const double ko : {10.0, 1000.0})
                for (const double ix : {1e8, 1e10, 1e12, 1e14}) {
                    const double EI = 2.1e6 * ix / 1e8;
                    const auto ratio = [&](int members) {
                        const double l = 10.0 / members;
                        return 12 * EI / (l * l * l) / (ko * l);
                    };
                    SCOPED_TRACE(::testing::Message() << (support ? "pinned" : "floating") << (kinked ? ", kinked" : "")
                                                      << ", Ko " << ko << ", Ix " << ix);
                    const Settled two = run(2, ix, ko, support, kinked);
                    if (ratio(2) <= platform::mechanics::thresholds::StiffnessSpreadLimit) {
                        ASSERT_TRUE(two.outcome.ok) << two.outcome.message;
                    }
                    if (!two.outcome.ok) continue;
                    const double scale = std::max(std::abs(two.middle), std::abs(two.end));
                    for (const int members : {4, 10, 20, 40}) {
                        SCOPED_TRACE(::testing::Message() << members << " members, each " << ratio(members) << " times as stiff as its bed");
                        const Settled split = run(members, ix, ko, support, kinked);
                        if (!split.outcome.ok) {
                            EXPECT_GT(ratio(members), platform::mechanics::thresholds::StiffnessSpreadLimit) << split.outcome.message;
                            EXPECT_NE(split.outcome.message.find("member M"), std::string::npos) << split.outcome.message;
                            EXPECT_NE(split.outcome.message.find("bed"), std::string::npos) << split.outcome.message;
                            continue;
                        }
                        EXPECT_NEAR(split.middle, two.middle, 1e-6 * scale);
                        EXPECT_NEAR(split.end, two.end, 1e-6 * scale);
                    }
                }
}

}  // namespace
}  // namespace kiv1
