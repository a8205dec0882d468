// The command-line driver: a model written by the model file writer, analysed from the shipped
// program folder, printed as CSV lines.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "plane_frame_builder.h"
#include "planeframe/model/plane_save_model_file.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

struct DriverRun {
    int status = -1;
    std::vector<std::string> lines;
};

DriverRun RunDriver(const std::filesystem::path& model)
{
    const std::string command = std::string("\"") + ANALYSE_PLANE_MODEL + "\" \"" + KIV_DATA_DIR + "\" \"" + model.string() + "\" 2>/dev/null";
    DriverRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        run.lines.push_back(line);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(item);
    return out;
}

std::filesystem::path ScratchFolder()
{
    const std::filesystem::path folder = std::filesystem::path(KIV_TEST_BINARY_DIR) / "analyse_plane_model_test";
    std::filesystem::create_directories(folder);
    return folder;
}

// The model of `s` saved as `name` in the scratch folder and analysed by the driver, which succeeds.
void RunDriverOnSaved(const PlaneProgramState& s, const std::string& name, DriverRun& run)
{
    const std::filesystem::path model = ScratchFolder() / name;
    ASSERT_TRUE(PlaneSaveModelFile(s, model).ok);
    run = RunDriver(model);
    ASSERT_EQ(run.status, 0);
}

TEST(AnalysePlaneModel, PrintsDisplacementsAndEndForcesOfEveryLoading)
{
    // Cantilever 4 m with a tip load of 2 t (loading 1) and a uniform load of 1.5 t/m (loading 2).
    PlaneFrameBuilder b;
    const int root = b.joint(0, 0, 1), tip = b.joint(4, 0);
    const int m = b.member(root, tip);
    b.jointLoad(tip, 1, 0, 0, 2);
    b.memberLoad(m, 2, b.loadType(0, 1.5));
    b.s.LoadCaseCount = 2;
    DriverRun run;
    ASSERT_NO_FATAL_FAILURE(RunDriverOnSaved(b.s, "CANTILEVER.KV1", run));
    ASSERT_EQ(run.lines.size(), 2u * (2 + 1));
    const double EI = b.EI();
    bool sawTip = false, sawForces = false;
    for (const std::string& line : run.lines) {
        const std::vector<std::string> f = Fields(line);
        if (f[0] == "D" && f[1] == "1" && f[2] == "2") {
            ASSERT_EQ(f.size(), 6u);
            EXPECT_NEAR(std::stod(f[3]), 0, 1e-12);
            EXPECT_NEAR(std::stod(f[4]), 2 * 64 / (3 * EI), 1e-9);
            EXPECT_NEAR(std::stod(f[5]), -2 * 16 / (2 * EI), 1e-9);
            sawTip = true;
        }
        if (f[0] == "F" && f[1] == "2") {
            ASSERT_EQ(f.size(), 10u);
            EXPECT_EQ(f[2], "1");
            EXPECT_EQ(f[3], "1");
            EXPECT_NEAR(std::stod(f[4]), 1.5 * 16 / 2, 1e-5);  // Mi
            EXPECT_NEAR(std::stod(f[5]), 0, 1e-6);             // Ni
            EXPECT_NEAR(std::stod(f[6]), 1.5 * 4, 1e-5);       // Ti
            sawForces = true;
        }
    }
    EXPECT_TRUE(sawTip);
    EXPECT_TRUE(sawForces);
}

TEST(AnalysePlaneModel, EndForcesCarryTheFullPrecisionOfTheRun)
{
    // Two beams whose end forces are thirds: a simple beam of 3 m with 10 t at 1 m (reactions
    // 20/3 and 10/3 from statics alone), and a fixed-fixed beam of 4 m under 5 t/m (end moments
    // qL²/12 = 20/3, shears 10). The fixed-fixed beam is slender (Ix 10 cm⁴) so that the give of
    // the 1e10 support springs stays below 1e-11 of its moments.
    PlaneFrameBuilder b;
    const int simple = b.member(b.joint(0, 0, 2), b.joint(3, 0, 3));
    b.memberLoad(simple, 1, b.loadType(0, 0, {{10, 1}}));
    const int fixed = b.member(b.joint(0, -5, 1), b.joint(4, -5, 1), 0, 0, 100, 10);
    b.memberLoad(fixed, 1, b.loadType(0, 5));
    b.s.LoadCaseCount = 1;
    DriverRun run;
    ASSERT_NO_FATAL_FAILURE(RunDriverOnSaved(b.s, "THIRDS.KV1", run));
    const double third = 10.0 / 3;
    const double expected[2][6] = {{0, 0, 2 * third, 0, 0, -third}, {2 * third, 0, 10, -2 * third, 0, -10}};
    int seen = 0;
    for (const std::string& line : run.lines) {
        const std::vector<std::string> f = Fields(line);
        if (f[0] != "F") continue;
        ASSERT_EQ(f.size(), 10u) << line;
        const int element = std::stoi(f[2]);
        ASSERT_TRUE(element == 1 || element == 2) << line;
        for (int i = 0; i < 6; ++i) {
            const double want = expected[element - 1][i];
            EXPECT_NEAR(std::stod(f[4 + i]), want, want == 0 ? 1e-9 : 1e-10 * std::fabs(want)) << line;
        }
        ++seen;
    }
    EXPECT_EQ(seen, 2);
    // Axial forces and the displacements along X are exactly 0 here; none is printed as "-0".
    for (const std::string& line : run.lines)
        for (const std::string& field : Fields(line)) EXPECT_NE(field, "-0") << line;
}

TEST(AnalysePlaneModel, PrintsTheFreeEndsOfAFloatingFoundationMember)
{
    // A member on an elastic foundation with end code 3 at both ends (Ko = 1000 t/m³, b = 1 m:
    // k = 1000 t/m²) under 2 t/m floats down by q/k = 0.002 m without turning, at both ends.
    PlaneFrameBuilder b;
    b.s.SubgradeModulus = 1000;
    const int m = b.member(b.joint(0, 0), b.joint(5, 0), 3, 3, 100, 10000, 1);
    b.memberLoad(m, 1, b.loadType(0, 2));
    b.s.LoadCaseCount = 1;
    DriverRun run;
    ASSERT_NO_FATAL_FAILURE(RunDriverOnSaved(b.s, "FLOATING.KV1", run));
    int ends = 0;
    for (const std::string& line : run.lines) {
        const std::vector<std::string> f = Fields(line);
        if (f[0] != "D") continue;
        ASSERT_EQ(f.size(), 6u) << line;
        EXPECT_NEAR(std::stod(f[3]), 0, 1e-12) << line;
        EXPECT_NEAR(std::stod(f[4]), 0.002, 1e-9) << line;
        EXPECT_NEAR(std::stod(f[5]), 0, 1e-12) << line;
        ++ends;
    }
    EXPECT_EQ(ends, 2);
}

TEST(AnalysePlaneModel, ExitsNonZeroWhenTheRunIsRefused)
{
    PlaneFrameBuilder b;
    // A beam on two rollers pushed along X: nothing holds it that way.
    const int a = b.joint(0, 0, 3), c = b.joint(5, 0, 3);
    b.member(a, c);
    b.jointLoad(c, 1, 0, 1, 0);
    const std::filesystem::path model = ScratchFolder() / "ROLLERS.KV1";
    ASSERT_TRUE(PlaneSaveModelFile(b.s, model).ok);
    EXPECT_EQ(RunDriver(model).status, 1);
    EXPECT_EQ(RunDriver(ScratchFolder() / "MISSING.KV1").status, 2);
}

}  // namespace
}  // namespace kiv1
