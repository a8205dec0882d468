// Load cases keep their numbers through the ".S2K" exchange: every case of the model is written, a case
// without loads as its NAME= line alone, so that the loads of case 5 come back in case 5 (and the combinations
// that name it still find them), whatever cases before it hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "s2k_same_analysis.h"
#include "s2k_test_model.h"
#include "spaceframe/exchange/export_s2k_file.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// The lines of the LOAD block, up to "OUTPUT".
Lines LoadBlock(const std::string& bytes) {
    Lines lines;
    std::size_t start = bytes.find("LOAD\r\n");
    if (start == std::string::npos) return lines;
    start += 6;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        std::string line = bytes.substr(start, end - start);
        if (line == "OUTPUT") break;
        lines.push_back(line);
    }
    return lines;
}

// A 6 m beam on a pin and a roller: 2 t/m over its length in case 1, 5 t at midspan in case 2, a horizontal
// 1 t at the roller in case 5; cases 3 and 4 hold nothing.
TEST(S2kLoadCaseNumbers, EmptyCasesKeepTheirPlaceAndLaterCasesTheirNumbers) {
    const fs::path folder = test_support::ScratchFolderOfThisTest("exchange-test");
    auto model = std::make_unique<ProgramState>();
    test::PrepareState(*model);
    testing::ModelBuilder b(*model, (folder / "MODEL").string());
    const int a = b.Joint(0, 0, 0, 2), mid = b.Joint(3, 0, 0), c = b.Joint(6, 0, 0, 3);
    (void)mid;
    const int beam = b.Member(a, c, testing::Section{50, 8000, 600, 20});
    model->MemberTable[beam].Section = "KIRIS";
    b.MemberLoad(beam, 1, 2, 1, 2, 2, 0, 1000);
    b.MemberLoad(beam, 2, 2, 1, 5, 0, 3, 0);
    b.JointLoad(c, 5, 1, 0, 0);
    model->LoadCaseCount = 5;
    model->LoadCaseNames[5] = "CRANE";

    const fs::path file = folder / "CASES.S2K";
    const S2kExportResult exported = ExportS2kFile(*model, file.string());
    ASSERT_TRUE(exported.ok) << exported.message;
    EXPECT_TRUE(exported.notes.empty()) << exported.notes.front();
    EXPECT_EQ(LoadBlock(test_support::ReadBytes(file)),
              (Lines{"   NAME=DEAD  SW=0  CSYS=0", "     TYPE=DISTRIBUTED SPAN", "     ADD=1  RD=0.,1.  U2=-2.,-2.",
                     "     ADD=2  RD=0.,1.  U2=-2.,-2.", "", "   NAME=SNOW  SW=0  CSYS=0",
                     "     TYPE=CONCENTRATED SPAN", "     ADD=1  RD=1.  U2=-5.", "", "   NAME=WINDLE  SW=0  CSYS=0",
                     "", "   NAME=SEISMI  SW=0  CSYS=0", "", "   NAME=CRANE  SW=0  CSYS=0", "     TYPE=FORCE",
                     "     ADD=3  UX=1.", ""}));

    auto back = std::make_unique<ProgramState>();
    test::PrepareState(*back);
    const S2kImportResult imported = ImportS2kFile(*back, file);
    ASSERT_TRUE(imported.ok) << imported.message;
    EXPECT_TRUE(imported.notes.empty()) << imported.notes.front();
    ASSERT_EQ(back->LoadCaseCount, 5);
    EXPECT_EQ(back->LoadCaseNames[1], "DEAD");
    EXPECT_EQ(back->LoadCaseNames[2], "SNOW");
    EXPECT_EQ(back->LoadCaseNames[5], "CRANE");
    ASSERT_EQ(back->JointLoadTable[1].LoadCase, 5);
    for (int k = 1; k <= back->MemberLoadCount; ++k) EXPECT_LE(back->MemberLoadTable[k].LoadCase, 2) << k;

    // Case by case, the model read back analyses as the model: the midspan moves 5qL⁴/(384EI) in case 1 and
    // PL³/(48EI) in case 2 (E 2.1e7 t/m², I 8000 cm⁴), and in case 5 the roller moves along the beam by PL/EA
    // (1 t on 50 cm² over 6 m), the midspan by half that, neither of them up or down.
    back->ModelPath = (folder / "BACK").string();
    const std::vector<int> cases{1, 2, 5};
    const test::Results before = test::Analyse(*model, cases);
    const test::Results after = test::Analyse(*back, cases);
    ASSERT_TRUE(before.ok) << before.report;
    ASSERT_TRUE(after.ok) << after.report;
    test::ExpectSameResults(before, after, cases, "cases 1, 2 and 5", 1e-6);
    const double E = 2.1e7, I = 8000e-8, L = 6;
    const auto midspan = after.displacements.find(test::Point{3, 0, 0});
    ASSERT_NE(midspan, after.displacements.end());
    EXPECT_NEAR(midspan->second[0][3], -5 * 2 * L * L * L * L / (384 * E * I), 1e-7);
    EXPECT_NEAR(midspan->second[1][3], -5 * L * L * L / (48 * E * I), 1e-7);
    const auto roller = after.displacements.find(test::Point{6, 0, 0});
    ASSERT_NE(roller, after.displacements.end());
    EXPECT_NEAR(roller->second[2][1], 1 * L / (E * 50e-4), 1e-9);
    EXPECT_NEAR(midspan->second[2][1], 0.5 * L / (E * 50e-4), 1e-9);
    EXPECT_NEAR(roller->second[2][3], 0, 1e-12);
    EXPECT_NEAR(midspan->second[2][3], 0, 1e-12);
}

// Loads of a case above the model's count of cases come back in their own case too; the cases between,
// without names, are written "LC" and their number.
TEST(S2kLoadCaseNumbers, CasesUpToTheHighestLoadedOneAreWritten) {
    ProgramState model;
    test::PrepareState(model);
    testing::ModelBuilder b(model, "");
    const int a = b.Joint(0, 0, 0, 1), tip = b.Joint(4, 0, 0);
    b.Member(a, tip, testing::Section{});
    b.JointLoad(tip, 7, 0, 0, 1);
    const fs::path file = test_support::ScratchFolderOfThisTest("exchange-test") / "HIGH.S2K";
    ASSERT_TRUE(ExportS2kFile(model, file.string()).ok);
    const Lines block = LoadBlock(test_support::ReadBytes(file));
    Lines names;
    for (const std::string& line : block)
        if (line.rfind("   NAME=", 0) == 0) names.push_back(line.substr(8, line.find(' ', 8) - 8));
    EXPECT_EQ(names, (Lines{"DEAD", "SNOW", "WINDLE", "SEISMI", "LC5", "LC6", "LC7"}));
    ProgramState back;
    test::PrepareState(back);
    ASSERT_TRUE(ImportS2kFile(back, file).ok);
    EXPECT_EQ(back.LoadCaseCount, 7);
    EXPECT_EQ(back.JointLoadTable[1].LoadCase, 7);
}

}  // namespace
}  // namespace kiv3d
