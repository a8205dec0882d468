// Integration runs through the test driver analyse_model: a ".KV3" model read by the program's reader,
// analysed, and its result records printed as CSV lines.

#include "helpers/analysis_run.h"
#include "helpers/model_builder.h"

#include "spaceframe/model/model_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <sys/wait.h>

namespace kiv3d {
namespace {

using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

struct DriverOutput {
    int exitCode = -1;
    std::vector<std::string> listLines;
    // D lines by (case, joint), F lines by (case, element): the numbers after the keys.
    std::map<std::pair<int, int>, std::vector<double>> displacements;
    std::map<std::pair<int, int>, std::vector<double>> forces;
};

std::vector<std::string> splitCsv(const std::string& line)
{
    std::vector<std::string> items;
    std::stringstream stream(line);
    std::string item;
    while (std::getline(stream, item, ','))
        items.push_back(item);
    return items;
}

DriverOutput runDriver(const std::string& programFolder, const std::string& model)
{
    DriverOutput out;
    const std::string command = std::string("\"") + KIV_ANALYSE_MODEL + "\" \"" + programFolder + "\" \"" + model + "\" 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    std::string text;
    char buffer[4096];
    while (const std::size_t got = fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, got);
    const int status = pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> items = splitCsv(line);
        if (items.size() == 9 && items[0] == "D") {
            std::vector<double> values;
            for (std::size_t k = 3; k < items.size(); ++k)
                values.push_back(std::stod(items[k]));
            out.displacements[{std::stoi(items[1]), std::stoi(items[2])}] = values;
        } else if (items.size() == 24 && items[0] == "F") {
            std::vector<double> values;
            for (std::size_t k = 3; k < items.size(); ++k)
                values.push_back(std::stod(items[k]));
            out.forces[{std::stoi(items[1]), std::stoi(items[2])}] = values;
        } else {
            out.listLines.push_back(line);
        }
    }
    return out;
}

class AnalyseModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = FreshFolder(std::string("driver_") + info->name());
    }
    // Writes the model built in `s` as a ".KV3" file and runs the driver on it.
    DriverOutput analyse(ProgramState& s, const std::string& name)
    {
        const std::string file = folder + "/" + name + ".KV3";
        EXPECT_TRUE(SaveModelFile(s, file));
        return runDriver(KIV_DATA_DIR, file);
    }
    std::string folder;
};

constexpr double E = 2.1e7;

TEST_F(AnalyseModel, CantileverFromAModelFile)
{
    ProgramState s;
    ModelBuilder m(s, folder + "/CANTILEVER");
    m.Joint(0, 0, 0, 1);
    m.Joint(4, 0, 0);
    m.Member(1, 2, Section{100, 20000, 5000, 3000});
    m.JointLoad(2, 1, 0, 0, 2);
    m.MemberLoad(1, 2, 2, 1, 1.5f, 1.5f, 0, 1000);
    const DriverOutput out = analyse(s, "CANTILEVER");
    ASSERT_EQ(out.exitCode, 0);
    // The list: the member result lines, then the equation, size and time lines: the free end's six equations
    // (the fixed joint's directions are none), a full triangle of 21 terms.
    ASSERT_GE(out.listLines.size(), 3u);
    EXPECT_EQ(out.listLines[out.listLines.size() - 3], "Equation  = 6");
    EXPECT_EQ(out.listLines[out.listLines.size() - 2], "S()  size = 22");
    EXPECT_EQ(out.listLines.back().rfind("Time      = ", 0), 0u);
    EXPECT_EQ(out.listLines.front(), "MEMBER RESULTS");
    // 2 joints and 4 load cases; 1 element and 4 load cases.
    EXPECT_EQ(out.displacements.size(), 8u);
    EXPECT_EQ(out.forces.size(), 4u);
    const double Ix = 20000e-8;
    EXPECT_NEAR(out.displacements.at({1, 2})[2], -2 * 64 / (3 * E * Ix), 1e-6 * 2 * 64 / (3 * E * Ix));
    EXPECT_NEAR(out.displacements.at({2, 2})[2], -1.5 * 256 / (8 * E * Ix), 1e-6 * 1.5 * 256 / (8 * E * Ix));
    // The fixed joint does not move: its field holds what it takes over 1e20 (1 t of the tip load, 1e-20).
    EXPECT_NEAR(out.displacements.at({1, 1})[2], 0.0, 1e-18);
    // F,case,element,member, then JointI, JointJ, Member, Loading and the sixteen forces.
    const std::vector<double>& f = out.forces.at({1, 1});
    ASSERT_EQ(f.size(), 21u);
    EXPECT_EQ(f[0], 1);   // member
    EXPECT_EQ(f[1], 1);   // JointI
    EXPECT_EQ(f[2], 2);   // JointJ
    EXPECT_EQ(f[3], 1);   // Member
    EXPECT_EQ(f[4], 1);   // Loading
    EXPECT_NEAR(f[5 + Mxi], 8, 1e-5);
    EXPECT_NEAR(f[5 + Txi], 2, 1e-6);
    EXPECT_NEAR(out.forces.at({2, 1})[5 + Mxi], 1.5 * 16 / 2, 1e-5);
    // The work file is gone; the result files stay beside the model.
    EXPECT_FALSE(std::filesystem::exists(folder + "/CANTILEVER.STF"));
    EXPECT_EQ(std::filesystem::file_size(folder + "/CANTILEVER.DEP"), 8u * 48u);
    EXPECT_EQ(std::filesystem::file_size(folder + "/CANTILEVER.KIV"), 4u * 71u);
}

TEST_F(AnalyseModel, FailedRunExitsNonZeroWithTheFailureLine)
{
    ProgramState s;
    ModelBuilder m(s, folder + "/NOSUPPORT");
    m.Joint(0, 0, 0);
    m.Joint(4, 0, 0);
    m.Member(1, 2, Section{});
    const DriverOutput out = analyse(s, "NOSUPPORT");
    EXPECT_EQ(out.exitCode, 1);
    ASSERT_FALSE(out.listLines.empty());
    EXPECT_EQ(out.listLines.front(), " Mesnet bulunamadi");
    EXPECT_EQ(out.listLines.back(), "ELEMANLARDA EKSIKLIK NEDENIYLE HESAP YAPILAMAMAKTADIR.!!");
    EXPECT_TRUE(out.displacements.empty());
    EXPECT_FALSE(std::filesystem::exists(folder + "/NOSUPPORT.DEP"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/NOSUPPORT.KIV"));
}

TEST_F(AnalyseModel, PortalFrameWithMemberSplitByAJoint)
{
    // A portal whose beam carries a joint at third span (the beam becomes two elements) under a vertical
    // load there: by symmetry of the two columns' stiffness the results balance, and the vertical
    // reactions add up to the load.
    ProgramState s;
    ModelBuilder m(s, folder + "/PORTAL");
    m.Joint(0, 0, 0, 1);
    m.Joint(6, 0, 0, 1);
    m.Joint(0, 0, 3);
    m.Joint(6, 0, 3);
    m.Joint(2, 0, 3);
    m.Member(1, 3, Section{150, 25000, 8000, 200}, 0, 0, 0, "C");
    m.Member(2, 4, Section{150, 25000, 8000, 200}, 0, 0, 0, "C");
    m.Member(3, 4, Section{54, 8356, 604, 20});
    m.JointLoad(5, 1, 0, 0, 10);
    const DriverOutput out = analyse(s, "PORTAL");
    ASSERT_EQ(out.exitCode, 0);
    EXPECT_EQ(out.forces.size(), 4u * 4u);  // two columns, the beam in two elements
    // Column axial forces carry the load: Ni of both columns add up to -10 (compression).
    const double n1 = out.forces.at({1, 1})[5 + Ni], n2 = out.forces.at({1, 2})[5 + Ni];
    EXPECT_NEAR(n1 + n2, -10, 1e-4);
    EXPECT_LT(n1, n2);  // the column nearer the load takes more
    EXPECT_LT(out.displacements.at({1, 5})[2], 0);
}

}  // namespace
}  // namespace kiv3d
