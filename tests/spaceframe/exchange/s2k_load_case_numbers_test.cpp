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
    // The export says which case names the file cuts.
    EXPECT_EQ(exported.notes, (Lines{"load-case names come back as one word of at most six characters, in capitals: "
                                     "3 \"WIND LEFT\" as WINDLE, 4 \"SEISMIC\" as SEISMI."}));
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

// The file takes case names of six characters: "LATERAL" comes back as LATERA, and the export's notes say so.
// Two cases the cut would give one name keep names apart ("LATERAL2" as LATE_2, past a case already named so),
// cases of one name in the model keep it, a case without a name comes back as LC and its number; the notes name
// each. The combinations are not written: the notes name them. Each case keeps its loads.
TEST(S2kLoadCaseNumbers, CaseNamesCutAndCombinationsLeftOutAreNamed) {
    ProgramState model;
    test::PrepareState(model);
    testing::ModelBuilder b(model, "");
    const int a = b.Joint(0, 0, 0, 1), tip = b.Joint(4, 0, 0);
    b.Member(a, tip, testing::Section{});
    const char* const names[] = {"DEAD", "LATERAL", "LATERAL2", "LATE_2", "DEAD", ""};
    model.LoadCaseCount = 6;
    for (int c = 1; c <= 6; ++c) {
        model.LoadCaseNames[static_cast<std::size_t>(c)] = names[c - 1];
        b.JointLoad(tip, c, 0, 0, static_cast<float>(c));
    }
    model.CombinationFactors[1][1] = 1.4f;
    model.CombinationFactors[1][2] = 1.6f;
    model.CombinationFactors[3][3] = 1;
    const fs::path file = test_support::ScratchFolderOfThisTest("exchange-test") / "NAMES.S2K";
    const S2kExportResult exported = ExportS2kFile(model, file.string());
    ASSERT_TRUE(exported.ok) << exported.message;
    EXPECT_EQ(exported.notes,
              (Lines{"load case 3 \"LATERAL2\" comes back as LATE_3: LATERA, its name as the file writes it, is the "
                     "name of load case 2.",
                     "load case 6 has no name: it comes back as LC6.",
                     "load-case names come back as one word of at most six characters, in capitals: 2 \"LATERAL\" as "
                     "LATERA.",
                     "the file holds no load combinations: combinations 1 (1.4*DEAD+1.6*LATERAL), 3 (LATERAL2) do "
                     "not come back; enter them again after the import."}));
    Lines written;
    for (const std::string& line : LoadBlock(test_support::ReadBytes(file)))
        if (line.rfind("   NAME=", 0) == 0) written.push_back(line.substr(8, line.find(' ', 8) - 8));
    EXPECT_EQ(written, (Lines{"DEAD", "LATERA", "LATE_3", "LATE_2", "DEAD", "LC6"}));

    ProgramState back;
    test::PrepareState(back);
    const S2kImportResult imported = ImportS2kFile(back, file);
    ASSERT_TRUE(imported.ok) << imported.message;
    ASSERT_EQ(back.LoadCaseCount, 6);
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(back.LoadCaseNames[static_cast<std::size_t>(c)], written[c - 1]) << c;
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(back.JointLoadTable[k].LoadCase, k);
        EXPECT_FLOAT_EQ(back.JointLoadTable[k].Pz, static_cast<float>(k));
    }
    // The model's cases of one name come back under one name, which the import names.
    EXPECT_EQ(imported.notes, (Lines{"line 48: load case DEAD is given again (first on line 32): it is read as a case "
                                     "of its own, load case 5."}));

    // In Turkish.
    model.LanguageFlag = 0;
    model.CombinationFactors[3][3] = 0;
    const S2kExportResult turkish = ExportS2kFile(model, file.string());
    ASSERT_TRUE(turkish.ok) << turkish.message;
    EXPECT_EQ(turkish.notes,
              (Lines{"yukleme 3 \"LATERAL2\", LATE_3 olarak geri gelir: adinin dosyadaki yazilisi LATERA, 2. "
                     "yuklemenin adi.",
                     "yukleme 6 adsiz: LC6 olarak geri gelir.",
                     "yukleme adlari en cok alti karakterlik tek sozcuk olarak, buyuk harfle geri gelir: 2 "
                     "\"LATERAL\" LATERA olarak.",
                     "dosya yuk birlesimi tutmaz: birlesim 1 (1.4*DEAD+1.6*LATERAL) geri gelmez; aktarimdan sonra "
                     "yeniden girin."}));
}

}  // namespace
}  // namespace kiv3d
