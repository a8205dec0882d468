// Moments put on the pin of a continuous beam on a pin and rollers. About the axis across the beam, in its
// vertical plane, a moment bends the beam: it runs, at any bearing and place, with the reactions of the beam
// along X. About the vertical, a moment turns the beam in plan, which nothing holds: the run is refused naming
// the joint. Units: m, t.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include "spaceframe/analysis/results/result_records.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace kiv3d {
namespace {

struct BeamRun {
    bool ran = false;
    std::string lines;
    std::array<double, 3> up{};  // the three supports' upward reactions on the beam
};

// Two spans of 8 m, four elements; the moment `bend` about the horizontal axis across the beam and `turn`
// about the vertical, both at the pin.
BeamRun runBeam(const std::string& folder, const Placement& p, double bend, double turn)
{
    EnglishModel model(folder);
    auto& [s, m] = model;
    const int supports[5] = {2, 0, 3, 0, 3};
    for (int k = 0; k <= 4; ++k)
        joint(m, p.At(4.0 * k, 0), supports[k]);
    for (int k = 1; k <= 4; ++k)
        m.Member(k, k + 1, testing::Ipe300);
    const Point along = p.Along();
    // The axis across the beam, horizontal: (-sin, cos, 0).
    m.JointLoad(1, 1, 0, 0, 0, float(-bend * along[1]), float(bend * along[0]), float(turn));
    AnalysisRun run(s);
    BeamRun r;
    r.ran = run.Run();
    for (const std::string& line : run.report.lines)
        r.lines += "\n  " + line;
    if (r.ran)
        for (int k = 0; k < 3; ++k)
            r.up[k] = -HeldReactionScale * run.Displacement(1 + 2 * k, 1)[3];
    return r;
}

TEST(MomentsOnAPinnedBeam, BendingOneRunsEverywhereTurningOneIsRefused)
{
    // Two equal spans l, M at the pinned end: the moment over the middle support is −M/4 (three moments),
    // so by statics the reactions' sizes are 1.25 M/l at the pin, 1.5 M/l in the middle and 0.25 M/l at
    // the far end, adding up to nothing.
    const std::string folder = FreshFolder("moments_on_a_pin");
    const double bend = 10, l = 8;
    const BeamRun reference = runBeam(folder + "/R", Placement{}, bend, 0);
    ASSERT_TRUE(reference.ran) << reference.lines;
    EXPECT_NEAR(std::fabs(reference.up[0]), 1.25 * bend / l, 1e-6);
    EXPECT_NEAR(std::fabs(reference.up[1]), 1.5 * bend / l, 1e-6);
    EXPECT_NEAR(std::fabs(reference.up[2]), 0.25 * bend / l, 1e-6);
    EXPECT_NEAR(reference.up[0] + reference.up[1] + reference.up[2], 0, 1e-9);
    int runs = 0;
    for (const double km : {0.0, 5.0, 19.0})
        for (const double bearing : {0.05, 33.7})
            for (const double step : {0.0, 1e-3}) {
                SCOPED_TRACE(::testing::Message() << km << " km, bearing " << bearing << "°, typed to " << step);
                const Placement p{{km * 1000 * 0.8, -km * 1000 * 0.6, 0}, bearing, step};
                const BeamRun bent = runBeam(folder + "/B" + std::to_string(runs++), p, bend, 0);
                ASSERT_TRUE(bent.ran) << bent.lines;
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(bent.up[k], reference.up[k], 2e-3 * bend / l) << "support " << k;
                const BeamRun turned = runBeam(folder + "/T" + std::to_string(runs++), p, 0, 1);
                EXPECT_FALSE(turned.ran);
                EXPECT_NE(turned.lines.find("joint free"), std::string::npos) << turned.lines;
            }
}

}  // namespace
}  // namespace kiv3d
