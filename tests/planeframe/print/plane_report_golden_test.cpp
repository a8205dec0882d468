// The whole ".PRN" report of small frames against golden files whose numbers were checked by hand,
// and the printed numbers against the closed forms they come from.
#include "plane_report_frames.h"

#include "planeframe/print/plane_result_stamp.h"
#include "platform/text/number_routines.h"
#include "platform/print/print_files.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kiv1::print_testing {
namespace {

using platform::text::FormatField;

std::string readGolden(const std::string& name)
{
    std::ifstream in(std::filesystem::path(KIV1_PRINT_GOLDEN_DIR) / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The report in code page 1254, as the ".PRN" file holds it. KIV1_UPDATE_GOLDEN=1 writes the golden
// file anew (its numbers then have to be checked by hand again).
void expectGolden(const std::string& report, const std::string& name)
{
    const std::string bytes = platform::print::EncodeCp1254(report);
    if (std::getenv("KIV1_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(std::filesystem::path(KIV1_PRINT_GOLDEN_DIR) / name, std::ios::binary) << bytes;
    }
    EXPECT_EQ(bytes, readGolden(name)) << "report:\n" << report;
}

// The line of the report that begins with `start`, or an empty text.
std::string lineStarting(const std::string& report, const std::string& start, int skip = 0)
{
    std::istringstream in(report);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(start, 0) == 0 && skip-- == 0) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
    return {};
}

TEST(PlaneReportGolden, CantileverReport)
{
    Cantilever f;
    f.b.runOk();
    const std::string report = PrnReport(f.b.s, StampPlaneResults(f.b.s));
    expectGolden(report, "CANTI.PRN");

    // Tip joint 2, loading 1: rotation −PL²/2EI (clockwise), x 0, y +PL³/3EI (downward).
    const double rotation = -f.P * f.L * f.L / (2 * f.EI), deflection = f.P * f.L * f.L * f.L / (3 * f.EI);
    EXPECT_EQ(lineStarting(report, "\u00A1    2\u00A1    1 \u00A1"),
              "\u00A1    2\u00A1    1 \u00A1 " + FormatField(rotation, 15, 8) + " \u00A1 " + FormatField(0, 15, 8) +
                  " \u00A1 " + FormatField(deflection, 15, 8) + " \u00A1 ");
    EXPECT_NE(report.find("    -0.07619048"), std::string::npos);  // 32/420
    EXPECT_NE(report.find("     0.20317460"), std::string::npos);  // 128/630
    // Combination 1 (DEAD) at the fixed end: moment PL (hogging: −M(0) = +8), shear P.
    const std::string endI = lineStarting(report, "\u00A1M1  ");
    EXPECT_NE(endI.find("\u00A1    1\u00A1       8.000\u00A1       0.000\u00A1       2.000\u00A1"), std::string::npos) << endI;
    // Combination 2 = 1.4·DEAD: 11.2 tm and 2.8 t.
    const std::string endI2 = lineStarting(report, "\u00A1M1  ", 1);
    EXPECT_NE(endI2.find("      11.200\u00A1       0.000\u00A1       2.800\u00A1"), std::string::npos) << endI2;
}

TEST(PlaneReportGolden, SimplySupportedBeamReport)
{
    SimpleBeam f;
    f.b.runOk();
    const std::string report = PrnReport(f.b.s, StampPlaneResults(f.b.s));
    expectGolden(report, "SIMPLE.PRN");
    // Span moment wL²/8 = 9 tm and end shear wL/2 = 6 t in combination 1; 1.4 times that in combination 2.
    const std::string first = lineStarting(report, "\u00A1M1  ");
    EXPECT_NE(first.find("\u00A1       6.000\u00A1       9.000\u00A1"), std::string::npos) << first;
    const std::string second = lineStarting(report, "\u00A1M1  ", 1);
    EXPECT_NE(second.find("\u00A1       8.400\u00A1      12.600\u00A1"), std::string::npos) << second;
    // Both joints are supported: the displacement table lists none of them.
    EXPECT_TRUE(lineStarting(report, "\u00A1    1\u00A1    1 \u00A1").empty());
}

TEST(PlaneReportGolden, BeamOnElasticFoundationReport)
{
    FoundationBeam f;
    f.b.runOk();
    const std::string report = PrnReport(f.b.s, StampPlaneResults(f.b.s));
    expectGolden(report, "WINKLER.PRN");
    const double lambda = FoundationBeam::Lambda();
    const double deflection = f.P * lambda / (2 * f.k), moment = f.P / (4 * lambda);
    // Joint 2 under the load: δ = Pλ/2k = 0.0052228 m; no rotation by symmetry (the far ends are 13 λ away).
    EXPECT_EQ(lineStarting(report, "\u00A1    2\u00A1    1 \u00A1"),
              "\u00A1    2\u00A1    1 \u00A1 " + FormatField(0, 15, 8) + " \u00A1 " + FormatField(0, 15, 8) + " \u00A1 " +
                  FormatField(deflection, 15, 8) + " \u00A1 ");
    // Element 1 ends under the load with the sagging moment P/4λ = 2.393 tm.
    const std::string endJ = lineStarting(report, "\u00A1           DEAD");
    EXPECT_NE(endJ.find(FormatField(moment, 12, 3)), std::string::npos) << endJ;
    // The member rows show the foundation width 1 m.
    EXPECT_NE(lineStarting(report, "\u00A1 M1").find("\u00A1     1\u00A1"), std::string::npos);
    // No span load, but the bed bends both members: the long beam's moment P/4λ·e^−t(cos t − sin t) has its
    // extreme at t = π/2 from the load, −P/4λ·e^−π/2 = −0.498 tm, in each member; 1.4 times that in
    // combination 2.
    const double span = -moment * std::exp(-std::acos(-1.0) / 2);
    for (const char* member : {"\u00A1M1  ", "\u00A1M2  "}) {
        EXPECT_NE(lineStarting(report, member).find(FormatField(span, 12, 3) + "\u00A1"), std::string::npos) << member;
        EXPECT_NE(lineStarting(report, member, 1).find(FormatField(1.4 * span, 12, 3) + "\u00A1"), std::string::npos)
            << member;
    }
}

}  // namespace
}  // namespace kiv1::print_testing
