// A pin-jointed truss in a vertical plane on a pin and a roller: every joint's move across the plane, the
// truss's turn in plan about the pin and each bar's spin are free motions that loads in the plane do not
// drive. Pushed along its line at the top, near an axis and skew, at the origin and kilometres out, typed
// exactly and to 1 mm, with forces from a gram to a thousand tonnes, it carries what the same truss along X
// carries: nothing moves across the plane and the supports take only the loads.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include "spaceframe/analysis/results/result_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

constexpr int Panels = 6;

struct Answers {
    bool ran = false;
    std::string firstLine;
    std::vector<double> axial;      // Ni of each element
    double pinAlong = 0, pinAcross = 0, rollerUp = 0, pinUp = 0;
    double largestAcross = 0, largestAlong = 0;  // joints' moves across the plane and along its line (m)
};

Answers runTruss(const std::string& folder, const Placement& p, double push)
{
    EnglishModel model(folder);
    auto& [s, m] = model;
    const Section bar{20, 500, 500, 10};
    for (int i = 0; i <= Panels; ++i) {
        joint(m, p.At(2.0 * i, 0), i == 0 ? 2 : i == Panels ? 3 : 0);
        joint(m, p.At(2.0 * i, 2));
    }
    for (int i = 0; i <= Panels; ++i) {
        const std::int32_t bottom = 2 * i + 1, top = 2 * i + 2;
        m.Member(bottom, top, bar, 0, 1, 1, "P");
        if (i < Panels) {
            m.Member(bottom, bottom + 2, bar, 0, 1, 1, "C");
            m.Member(top, top + 2, bar, 0, 1, 1, "C");
            m.Member(bottom, top + 2, bar, 0, 1, 1, "D");
        }
    }
    const Point along = p.Along();
    m.JointLoad(2 * Panels + 2, 1, float(push * along[0]), float(push * along[1]), 0);
    AnalysisRun run(s);
    Answers a;
    a.ran = run.Run();
    if (!a.ran) {
        a.firstLine = run.report.lines.empty() ? "" : run.report.lines.front();
        return a;
    }
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e)
        a.axial.push_back(run.Forces(e, 1)[Ni]);
    const JointDisplacementRecord pin = run.Displacement(1, 1);
    a.pinAlong = -HeldReactionScale * (pin[1] * along[0] + pin[2] * along[1]);
    a.pinAcross = -HeldReactionScale * (-pin[1] * along[1] + pin[2] * along[0]);
    a.pinUp = -HeldReactionScale * pin[3];
    a.rollerUp = -HeldReactionScale * run.Displacement(2 * Panels + 1, 1)[3];
    for (std::int32_t j = 2; j <= s.JointCount; ++j) {
        const JointDisplacementRecord d = run.Displacement(j, 1);
        if (j != 2 * Panels + 1) {
            a.largestAcross = std::max(a.largestAcross, std::fabs(-d[1] * along[1] + d[2] * along[0]));
            a.largestAlong = std::max(a.largestAlong, std::fabs(d[1] * along[0] + d[2] * along[1]));
        }
    }
    return a;
}

TEST(TrussLoadedAlongItsPlane, CarriesWhatTheTrussAlongXCarriesAtEveryPlaceAndSize)
{
    const std::string folder = FreshFolder("truss_along_its_plane");
    int runs = 0;
    for (const double push : {1000.0, 1.0, 1e-3}) {
        const Answers reference = runTruss(folder + "/R" + std::to_string(runs++), Placement{}, push);
        ASSERT_TRUE(reference.ran) << reference.firstLine;
        // Statics: the pin takes the push back along the line; the couple push · 2 m over 12 m is taken up
        // and down by the roller and the pin.
        EXPECT_NEAR(reference.pinAlong, -push, 1e-6 * push);
        EXPECT_NEAR(std::fabs(reference.rollerUp), push * 2 / 12, 1e-6 * push);
        EXPECT_NEAR(reference.rollerUp + reference.pinUp, 0, 1e-6 * push);
        for (const double km : {0.0, 5.0, 19.0})
            for (const double bearing : {0.05, 33.7, 89.9})
                for (const double step : {0.0, 1e-3}) {
                    SCOPED_TRACE(::testing::Message() << push << " t at " << km << " km, bearing " << bearing << "°, typed to " << step);
                    const Placement p{{km * 1000 * 0.6, km * 1000 * 0.8, 100}, bearing, step};
                    const Answers a = runTruss(folder + "/S" + std::to_string(runs++), p, push);
                    ASSERT_TRUE(a.ran) << a.firstLine;
                    EXPECT_NEAR(a.pinAlong, -push, 2e-3 * push);
                    EXPECT_NEAR(a.pinAcross, 0, 2e-3 * push);
                    EXPECT_NEAR(a.rollerUp, reference.rollerUp, 2e-3 * push);
                    EXPECT_LT(a.largestAcross, 1e-2 * a.largestAlong) << "along " << a.largestAlong;
                    ASSERT_EQ(a.axial.size(), reference.axial.size());
                    for (std::size_t e = 0; e < a.axial.size(); ++e)
                        EXPECT_NEAR(a.axial[e], reference.axial[e], 3e-3 * push) << "element " << e + 1;
                }
    }
}

}  // namespace
}  // namespace kiv3d
