// A level beam of 10 m on a pin at its first joint and rollers, pulled along its line at its end, split
// into 1 to 10 elements, at bearings in plan from 0° to 33.7° (0.001° to 0.05° leave its joints 0.17 mm
// to 8.7 mm across X), at the origin, 5 km and 19 km out, typed as worked out and to the millimetre. Nothing
// but the pin's line holds its turn in plan, a free motion with a lever of 10 m; its typing (t = 1 mm, 2.1
// mm 19 km out) tilts its line by up to 2t/10 m = 2e-4 rad (4.3e-4 19 km out). By hand: a load along its
// line, or 1e-5 rad off it, is carried along the line: every element carries N = P = 20 t, joint k of n
// moves along the line by P·(10 k/n)/(EA), nothing moves across it or up, nothing bends. A load 1e-2 rad
// off its line (well beyond the typing's 2t/10 m at every site) drives the turn in plan: refused, naming
// a joint free across the line (X or Y, or RZ where it turns). Each element of IPE 300, A = 53.8 cm², E =
// 2.1e7 t/m², so PL/(EA) = 20·10/(2.1e7·53.8e-4) = 1.770 mm.
//
// Rollers at every joint, or at the last joint only (the inner joints held by the beam's bending): the same
// answers, the same verdict.

#include "tests/spaceframe/analysis/helpers/plane_structure_in_space.h"

#include "spaceframe/analysis/results/result_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

constexpr double E = 2.1e7, Load = 20, Area = 53.8e-4, Length = 10;

struct Site {
    const char* name;
    double distance, angle;  // m, degrees
};
const Site Sites[] = {{"origin", 0, 0}, {"5 km", 5000, 0}, {"19 km", 19000, 30}};
const double Bearings[] = {0, 0.001, 0.003, 0.01, 0.05, 33.7};
const double Steps[] = {0, 1e-3};

struct Split {
    int elements;
    bool rollerAtEveryJoint;
};
const Split Splits[] = {{1, true}, {2, true}, {4, true}, {10, true}, {4, false}, {10, false}};

struct Case {
    Split split;
    Site site;
    double bearing, step, off;
};

std::string Describe(const Case& c)
{
    return std::to_string(c.split.elements) + " elements" + (c.split.rollerAtEveryJoint ? ", rollers at every joint" : ", roller at the end") +
           ", bearing " + std::to_string(c.bearing) + "°, " + c.site.name + (c.step > 0 ? ", to 1 mm" : ", as worked out") + ", load " +
           std::to_string(c.off) + " rad off its line";
}

struct Result {
    bool ran = false;
    std::string message;
    std::vector<double> along, across, up, axial, bending;
};

Result RunBeam(const Case& c)
{
    EnglishModel model(FreshFolder("beam_split_near_an_axis") + "/B");
    auto& [s, m] = model;
    const double a = c.site.angle * Degree;
    const Placement p{{c.site.distance * std::cos(a), c.site.distance * std::sin(a), 0}, c.bearing, c.step};
    const int n = c.split.elements;
    std::vector<std::int32_t> joints;
    for (int k = 0; k <= n; ++k)
        joints.push_back(joint(m, p.At(Length * k / n, 0), k == 0 ? 2 : (k == n || c.split.rollerAtEveryJoint) ? 3 : 0));
    for (int k = 0; k < n; ++k)
        m.Member(joints[static_cast<std::size_t>(k)], joints[static_cast<std::size_t>(k) + 1], testing::Ipe300);
    const double b = c.bearing * Degree + c.off;
    m.JointLoad(joints.back(), 1, float(Load * std::cos(b)), float(Load * std::sin(b)), 0);
    AnalysisRun run(s);
    Result r;
    r.ran = run.Run();
    if (!r.ran) {
        for (const std::string& line : run.report.lines)
            r.message += line + " | ";
        return r;
    }
    const double cb = std::cos(c.bearing * Degree), sb = std::sin(c.bearing * Degree);
    for (const std::int32_t j : joints) {
        const JointDisplacementRecord d = run.Displacement(j, 1);
        const JointRecord& record = s.JointTable[static_cast<std::size_t>(j)];
        // A direction a support holds keeps its reaction there: it does not move.
        const double x = record.Support == 0 || record.Support == 3 ? d[1] : 0, y = record.Support == 0 || record.Support == 3 ? d[2] : 0;
        r.along.push_back(x * cb + y * sb);
        r.across.push_back(-x * sb + y * cb);
        r.up.push_back(record.Support == 0 ? d[3] : 0);
    }
    for (std::int32_t e = 1; e <= run.s.AnalysisElementCount; ++e) {
        const MemberForceRecord f = run.Forces(e, 1);
        r.axial.push_back(f[Ni]);
        r.bending.push_back(std::max({std::fabs(f[Mxi]), std::fabs(f[Mxj]), std::fabs(f[Myi]), std::fabs(f[Myj]), std::fabs(f[Tyi]), std::fabs(f[Mbi])}));
    }
    return r;
}

TEST(BeamSplitNearAnAxis, PulledAlongItsLineRunsWithStaticsAtEveryBearingAndIsRefusedOffItEverywhere)
{
    const double stretch = Load * Length / (E * Area);
    for (const Split& split : Splits)
        for (const Site& site : Sites)
            for (const double step : Steps)
                for (const double off : {0.0, 1e-5, 1e-2}) {
                    const bool runs = off < 1e-3;
                    std::string otherVerdicts;
                    for (const double bearing : Bearings) {
                        const Case c{split, site, bearing, step, off};
                        SCOPED_TRACE(Describe(c));
                        const Result r = RunBeam(c);
                        if (r.ran != runs) {
                            otherVerdicts += "\n  " + Describe(c) + (r.ran ? ": runs" : ": refused: " + r.message);
                            continue;
                        }
                        if (!runs) {
                            EXPECT_NE(r.message.find("free"), std::string::npos) << r.message;
                            continue;
                        }
                        // The typing moves each joint by up to t (2.1 mm at 19 km): it lengthens the beam up to its
                        // pin and tilts its line by up to 2t over its length, that share of the stretch along and
                        // across the bearing; results are kept in single precision.
                        const double within = 1e-5 + 2 * 2.1e-3 / Length;
                        const int n = split.elements;
                        for (int k = 0; k <= n; ++k) {
                            EXPECT_NEAR(r.along[static_cast<std::size_t>(k)], stretch * k / n, within * stretch) << "joint " << k << " along";
                            EXPECT_NEAR(r.across[static_cast<std::size_t>(k)], 0, within * stretch) << "joint " << k << " across";
                            EXPECT_NEAR(r.up[static_cast<std::size_t>(k)], 0, 1e-5 * stretch) << "joint " << k << " up";
                        }
                        for (std::size_t e = 0; e < r.axial.size(); ++e) {
                            EXPECT_NEAR(r.axial[e], Load, 1e-5 * Load) << "element " << e + 1;
                            EXPECT_LT(r.bending[e], 1e-4 * Load) << "element " << e + 1 << " bends";
                        }
                    }
                    EXPECT_TRUE(otherVerdicts.empty()) << (runs ? "runs" : "is refused") << " elsewhere, but:" << otherVerdicts;
                }
}

}  // namespace
}  // namespace kiv3d
