// Kiv3D: straight beams of short elements typed to the millimetre, at bearings near and far from an axis and
// sites up to 19 km out, checked by hand: whatever the place, a beam on a pin and a roller carries its load
// as statics says.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using kiv3d::Placement;

// A beam of n elements of length l (IPE 300-like) on a pin (code 2) at its start and a roller (code 3) at its
// end, its joints worked out exactly (short elements) or typed to 1 mm (elements of 0.5 m and more, whose
// typing tolerance is the millimetre) at the placement, 1 t down at its middle joint: each support carries
// 0.5 t up (the spans differ from half the length by at most 1 mm in n · l ≥ 1 m: 0.5 t to 1e-3). (Short
// elements typed to 1 mm at a skew bearing stand up to 0.5 mm off their line, beyond their tolerance of
// l/500, and the load's work along the beam's spin about the pin-roller line refuses them: left out.)
TEST(ShortElementBeamsFarOutByHand, CarryTheirLoadAsStatics)
{
    struct Case {
        int elements;
        double length;
        double step;  // m: the coordinates typed to it (0: worked out exactly, held in single precision)
    };
    for (const Case c : {Case{10, 0.1, 0}, Case{20, 0.05, 0}, Case{50, 0.2, 0}, Case{10, 0.5, 0.001}, Case{20, 1, 0.001}})
        for (const double distance : {1000.0, 5000.0, 19000.0})
            for (const double bearing : {0.01, 0.3, 37.0, 53.13, 89.9}) {
                SCOPED_TRACE(::testing::Message() << c.elements << " x " << c.length << " m, " << distance << " m out at " << bearing << " deg");
                kiv3d::EnglishModel model(kiv3d::FreshFolder("short_beam_far") + "/M");
                kiv3d::AnalysisRun run(model.s);
                                Placement p;
                p.origin = {distance * 0.6, distance * 0.8, 0};
                p.bearing = bearing;
                p.step = c.step;
                                std::vector<std::int32_t> joints;
                for (int k = 0; k <= c.elements; ++k)
                    joints.push_back(kiv3d::joint(model.m, p.At(k * c.length, 0), k == 0 ? 2 : (k == c.elements ? 3 : 0)));
                for (int k = 0; k < c.elements; ++k) model.m.Member(joints[k], joints[k + 1], kiv3d::testing::Ipe300);
                model.m.JointLoad(joints[c.elements / 2], 1, 0, 0, 1);
                ASSERT_TRUE(run.Run()) << (run.report.lines.empty() ? "" : run.report.lines.front());
                EXPECT_NEAR(-1e20 * double(run.Displacement(joints.front(), 1)[3]), 0.5, 1e-3);
                EXPECT_NEAR(-1e20 * double(run.Displacement(joints.back(), 1)[3]), 0.5, 1e-3);
            }
}

}  // namespace
