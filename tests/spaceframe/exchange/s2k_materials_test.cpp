// Materials through the ".S2K" exchange: the MATERIAL lines (NAME=, E=, U=, A=) fill the model's material
// table and each section's MAT= gives its members their material, so that a concrete frame comes back as
// concrete and analyses the same. A material a section names that the file does not give, and the values
// the file gives twice, are named in the notes with what the members take instead.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "s2k_same_analysis.h"
#include "s2k_rename_notes.h"
#include "s2k_import_fixture.h"
#include "s2k_test_model.h"
#include "spaceframe/exchange/export_s2k_file.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

class S2kMaterials : public test::S2kImportFixture {
protected:
    S2kMaterials() : S2kImportFixture("MATERIALS BY HAND") {}

    // Exports `model` and reads the file back into `s`.
    S2kImportResult RoundTrip(ProgramState& model, S2kExportResult* exported = nullptr) {
        const fs::path file = test_support::ScratchFolderOfThisTest("exchange-test") / "M.S2K";
        const S2kExportResult written = ExportS2kFile(model, file.string());
        EXPECT_TRUE(written.ok) << written.message;
        if (exported) *exported = written;
        return ImportS2kFile(s, file);
    }

    // Members S1, S2, ... in a row along X on held joints 5 m apart, each of 100 cm² and 10000 cm⁴, of the
    // material rows `materials` (0: the first material).
    static void MembersInARow(ProgramState& model, testing::ModelBuilder& b, const std::vector<int>& materials) {
        int previous = b.Joint(0, 0, 0, 1);
        for (std::size_t k = 0; k < materials.size(); ++k) {
            const int next = b.Joint(5.0f * static_cast<float>(k + 1), 0, 0, 1);
            const int m = b.Member(previous, next, testing::Section{100, 10000, 10000, 10000});
            model.MemberTable[m].Section = "S" + std::to_string(k + 1);
            model.MemberTable[m].Material = static_cast<std::int16_t>(materials[k]);
            previous = next;
        }
    }
};

// A 4 m cantilever of concrete (BETON: E 3e6 t/m², ν 0.2, in material row 5) under 1 t at its tip. The tip
// moves P·L³/(3·E·I) = 64 / (3 · 3e6 · 1e-4) = 0.0711 m; read back as ST37 (E 2.1e7) it would move 0.0102 m.
TEST_F(S2kMaterials, AConcreteFrameComesBackAsConcreteAndAnalysesTheSame) {
    auto model = std::make_unique<ProgramState>();
    test::PrepareState(*model);
    testing::ModelBuilder b(*model, test_support::ScratchFolderOfThisTest("exchange-test").string() + "/MODEL");
    MaterialRecord& beton = model->MaterialTable[5];
    beton.Name = "BETON";
    beton.E = 3e6f;
    beton.Poisson = 0.2f;
    beton.Thermal = 0.00001f;
    const int foot = b.Joint(0, 0, 0, 1), tip = b.Joint(4, 0, 0);
    const int m = b.Member(foot, tip, testing::Section{100, 10000, 10000, 10000});
    model->MemberTable[m].Section = "KOLON";
    model->MemberTable[m].Material = 4;
    b.JointLoad(tip, 1, 0, 0, 1);

    S2kExportResult exported;
    const S2kImportResult r = RoundTrip(*model, &exported);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(exported.notes, (Lines{test::kNewModelCaseNamesNote}));
    EXPECT_TRUE(r.notes.empty()) << r.notes.front();

    // The material table comes back row by row, the member in its material.
    for (int row = 1; row <= ProgramState::MaterialBound; ++row) {
        const MaterialRecord& sent = model->MaterialTable[row];
        const MaterialRecord& back = s.MaterialTable[row];
        EXPECT_EQ(back.Name.trimmed(), sent.Name.trimmed()) << row;
        EXPECT_EQ(back.E, sent.E) << row;
        EXPECT_EQ(back.Poisson, sent.Poisson) << row;
        EXPECT_EQ(back.Thermal, sent.Thermal) << row;
    }
    ASSERT_EQ(s.MemberCount, 1);
    EXPECT_EQ(s.MemberTable[1].Material, 4);

    s.ModelPath = model->ModelPath + "_BACK";
    const test::Results before = test::Analyse(*model, {1});
    const test::Results after = test::Analyse(s, {1});
    ASSERT_TRUE(before.ok) << before.report;
    ASSERT_TRUE(after.ok) << after.report;
    test::ExpectSameResults(before, after, {1}, "concrete cantilever", 1e-6);
    const auto moved = after.displacements.find(test::Point{4, 0, 0});
    ASSERT_NE(moved, after.displacements.end());
    EXPECT_NEAR(moved->second[0][3], -64.0 / (3 * 3e6 * 1e-4), 1e-6);
}

// SAP2000's own layout: the NAME line, then the values on a T= line, in the file's units (kN and cm: E of
// 3000 kN/cm² is 3000 · 0.1 t / 0.0001 m² = 3e6 t/m²). The file's materials make the table; a section's
// MAT= gives its members theirs, whichever block comes first.
TEST_F(S2kMaterials, TheFilesMaterialsMakeTheTable) {
    const S2kImportResult r = Import({"SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=CM FORCE=KN", "JOINT",
                                      "1 X=0 Y=0 Z=0", "2 X=500", "3 X=1000", "FRAME SECTION",
                                      "NAME=COL MAT=CONC SH=R T=50,30", "NAME=BEAM MAT=steel A=53.8 J=20 I=8356,604",
                                      "FRAME", "1 J=1,2 SEC=COL", "2 J=2,3 SEC=BEAM", "MATERIAL",
                                      "NAME=STEEL IDES=S M=8E-09 W=7.85E-05", "T=0 E=21000 U=0.3 A=0.0000117",
                                      "NAME=CONC IDES=C E=3000 U=0.2"});
    ASSERT_TRUE(r.ok) << r.message;
    // The rectangle comes in named by its sizes; the weight and mass per volume no analysis takes are named.
    EXPECT_EQ(r.notes, (Lines{"line 9: section COL (SH=R) comes in as 30x50: a rectangle is named by its width and "
                              "depth in cm.",
                              "line 15: M=8E-09 (material STEEL, mass per volume) is not read: Kiv3D analyses no "
                              "masses (named at its first line only).",
                              "line 15: W=7.85E-05 (material STEEL, weight per volume) is not read: Kiv3D takes no "
                              "self weight from a material; give it as loads (named at its first line only)."}));
    EXPECT_EQ(s.MaterialTable[1].Name.trimmed(), "STEEL");
    EXPECT_FLOAT_EQ(s.MaterialTable[1].E, 2.1e7f);
    EXPECT_FLOAT_EQ(s.MaterialTable[1].Poisson, 0.3f);
    EXPECT_FLOAT_EQ(s.MaterialTable[1].Thermal, 0.0000117f);
    EXPECT_EQ(s.MaterialTable[2].Name.trimmed(), "CONC");
    EXPECT_FLOAT_EQ(s.MaterialTable[2].E, 3e6f);
    EXPECT_FLOAT_EQ(s.MaterialTable[2].Poisson, 0.2f);
    for (int row = 3; row <= ProgramState::MaterialBound; ++row) EXPECT_EQ(s.MaterialTable[row].E, 0) << row;
    EXPECT_EQ(s.MemberTable[1].Material, 1);  // CONC
    EXPECT_EQ(s.MemberTable[2].Material, 0);  // STEEL, named in another letter case
}

// A material a section names that the file does not give is named in the notes with the material its
// members take instead: the first of the table (ST37 of a new model when the file gives none).
TEST_F(S2kMaterials, AMaterialTheFileDoesNotGiveIsNamedWithWhatTheMembersTake) {
    const S2kImportResult r = Import({"SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON", "JOINT",
                                      "1 X=0 Y=0 Z=0", "2 X=5", "3 X=10", "FRAME SECTION",
                                      "NAME=K1 MAT=BETON A=0.1 J=0.001 I=0.001,0.001",
                                      "NAME=K2 MAT=BETON A=0.2 J=0.001 I=0.001,0.001",
                                      "NAME=K3 MAT=C25 A=0.3 J=0.001 I=0.001,0.001", "FRAME", "1 J=1,2 SEC=K1",
                                      "2 J=2,3 SEC=K2", "3 J=1,3 SEC=K3"});
    ASSERT_TRUE(r.ok) << r.message;
    // C25 is a material of the new model; BETON is nowhere.
    EXPECT_EQ(s.MemberTable[1].Material, 0);
    EXPECT_EQ(s.MemberTable[2].Material, 0);
    EXPECT_EQ(s.MemberTable[3].Material, 2);
    // Named at the first section line that names it.
    EXPECT_EQ(r.notes, (Lines{"line 9: material BETON (sections K1, K2) is not among the file's materials: their "
                              "members take ST37 (E=21000000, U=0.25)."}));
    s.LanguageFlag = 0;
    const S2kImportResult turkish = Import({"JOINT", "1 X=0 Y=0 Z=0", "2 X=5", "FRAME SECTION",
                                            "NAME=K1 MAT=BETON A=0.1 J=0.001 I=0.001,0.001", "FRAME",
                                            "1 J=1,2 SEC=K1"});
    ASSERT_TRUE(turkish.ok);
    EXPECT_EQ(turkish.notes, (Lines{"satir 6: BETON malzemesi (kesit K1) dosyanin malzemeleri arasinda yok: "
                                    "elemanlari ST37 (E=21000000, U=0.25) aldi."}));
}

// A material the file gives without a modulus, and one beyond the ten rows of the table, are left out: the
// notes name them and what their members take.
TEST_F(S2kMaterials, MaterialsTheTableCannotTakeAreNamed) {
    Lines lines{"SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON", "MATERIAL"};
    for (int k = 1; k <= 11; ++k)
        lines.push_back("NAME=M" + std::to_string(k) + " IDES=C E=" + std::to_string(1000000 * k) + " U=0.2");
    lines.insert(lines.end(), {"NAME=SOFT IDES=C U=0.3", "JOINT", "1 X=0 Y=0 Z=0", "2 X=5", "3 X=10", "4 X=15",
                               "FRAME SECTION", "NAME=A MAT=M11 A=0.1 J=0.001 I=0.001,0.001",
                               "NAME=B MAT=SOFT A=0.1 J=0.001 I=0.001,0.001",
                               "NAME=C MAT=M10 A=0.1 J=0.001 I=0.001,0.001", "FRAME", "1 J=1,2 SEC=A",
                               "2 J=2,3 SEC=B", "3 J=3,4 SEC=C"});
    const S2kImportResult r = Import(lines);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(s.MaterialTable[10].Name.trimmed(), "M10");
    EXPECT_EQ(s.MemberTable[1].Material, 0);
    EXPECT_EQ(s.MemberTable[2].Material, 0);
    EXPECT_EQ(s.MemberTable[3].Material, 9);
    EXPECT_EQ(r.notes,
              (Lines{"line 15: material M11 (section A) is beyond the 10 materials a model holds: its members "
                     "take M1 (E=1000000, U=0.2).",
                     "line 16: material SOFT (section B) gives no modulus of elasticity (E=): its members take M1 "
                     "(E=1000000, U=0.2)."}));
}

// The same materials when no section names them: they are still left out of the table, and the notes say so
// on their lines (they used to be dropped without a word).
TEST_F(S2kMaterials, MaterialsTheTableCannotTakeAreNamedWhenNoSectionNamesThem) {
    Lines lines{"SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON", "MATERIAL"};
    for (int k = 1; k <= 11; ++k)
        lines.push_back("NAME=M" + std::to_string(k) + " IDES=C E=" + std::to_string(1000000 * k) + " U=0.2");
    lines.insert(lines.end(), {"NAME=SOFT IDES=C U=0.3", "NAME=ZERO IDES=C E=0 U=0.3", "JOINT", "1 X=0 Y=0 Z=0",
                               "2 X=5", "FRAME SECTION", "NAME=A MAT=M2 A=0.1 J=0.001 I=0.001,0.001", "FRAME",
                               "1 J=1,2 SEC=A"});
    const S2kImportResult r = Import(lines);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(s.MaterialTable[10].Name.trimmed(), "M10");
    EXPECT_EQ(s.MemberTable[1].Material, 1);
    EXPECT_EQ(r.notes, (Lines{"line 15: material M11 is beyond the 10 materials a model holds: it is not read.",
                              "line 16: material SOFT gives no modulus of elasticity (E=): it is not read.",
                              "line 17: material ZERO gives no modulus of elasticity (E=): it is not read."}));
}

// A material given twice under one name keeps the values of its first lines; the notes name both places
// when the values differ.
TEST_F(S2kMaterials, AMaterialGivenTwiceKeepsItsFirstValues) {
    const S2kImportResult r = Import({"SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON", "MATERIAL",
                                      "NAME=BETON IDES=C", "T=0 E=3000000 U=0.2", "NAME=STEEL E=21000000 U=0.3",
                                      "NAME=BETON E=3200000 U=0.2", "NAME=STEEL E=21000000 U=0.3", "JOINT",
                                      "1 X=0 Y=0 Z=0", "2 X=5", "FRAME SECTION",
                                      "NAME=K1 MAT=BETON A=0.1 J=0.001 I=0.001,0.001", "FRAME", "1 J=1,2 SEC=K1"});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_FLOAT_EQ(s.MaterialTable[1].E, 3e6f);
    EXPECT_EQ(s.MaterialTable[2].Name.trimmed(), "STEEL");
    EXPECT_EQ(s.MaterialTable[3].E, 0);
    EXPECT_EQ(r.notes, (Lines{"line 8: material BETON is given again with other values (first on line 5): the "
                              "values of line 5 are kept."}));
}

// Values no material may hold refuse the file, quoting the field as the file writes it; the model stays.
TEST_F(S2kMaterials, MaterialValuesNoAnalysisCanUseRefuseTheFile) {
    const struct {
        const char* values;
        const char* message;
    } cases[] = {
        {"E=-3000000 U=0.2", "line 5: Modulus of elasticity E=-3000000: must be above 0."},
        {"E=3e12 U=0.2", "line 5: Modulus of elasticity E=3e12: must not exceed 1E+10."},
        {"E=3000000 U=0.7", "line 5: Poisson ratio U=0.7: must not exceed .5."},
        {"E=3000000 U=-1", "line 5: Poisson ratio U=-1: must be above -1."},
    };
    for (const auto& c : cases) {
        test::PrepareState(s, &host);
        host.messages.clear();
        const S2kImportResult r = Import({"SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON", "MATERIAL",
                                          std::string("NAME=BETON IDES=C ") + c.values, "JOINT", "1 X=0 Y=0 Z=0",
                                          "2 X=5", "FRAME", "1 J=1,2 SEC=HE200A"});
        EXPECT_FALSE(r.ok) << c.values;
        EXPECT_EQ(r.message, std::string("The S2K file was not imported; the model is unchanged. ") + c.message);
        EXPECT_EQ(s.JointCount, 0) << c.values;
        EXPECT_EQ(s.MaterialTable[1].Name.trimmed(), "ST37");
    }
}

// The export writes each material under a name the import reads back as one word, in capitals; where two
// rows come to one name, the row stored as the import reads it keeps it. A name it must change, and a
// material a member uses that has no modulus (so it is not written), are named in its notes.
TEST_F(S2kMaterials, TheExportNamesTheMaterialsItRenamesOrLeavesOut) {
    auto model = std::make_unique<ProgramState>();
    test::PrepareState(*model);
    testing::ModelBuilder b(*model, "");
    model->MaterialTable[5] = {Name12("beton c25"), 0, 3.1e6f, 0, 0.2f, 0.00001f};
    model->MaterialTable[6] = {Name12("BETON_C25"), 0, 3.2e6f, 0, 0.2f, 0.00001f};
    model->MaterialTable[7] = {Name12(""), 0, 2e6f, 0, 0.25f, 0};
    model->MaterialTable[8] = {Name12("EMPTY"), 0, 0, 0, 0.25f, 0};
    MembersInARow(*model, b, {4, 5, 6, 7});
    S2kExportResult exported;
    const S2kImportResult r = RoundTrip(*model, &exported);
    ASSERT_TRUE(exported.ok) << exported.message;
    EXPECT_EQ(exported.notes,
              (Lines{"material \"beton c25\" (row 5) is written as BETON_C25_2: BETON_C25 is another material's "
                     "name.",
                     "material row 7 has no name: it is written as MAT7.",
                     "material \"EMPTY\" (row 8) has no modulus of elasticity and is not written: its members (B4) "
                     "come back in the first material.",
                     test::kNewModelCaseNamesNote}));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(s.MaterialTable[5].Name.trimmed(), "BETON_C25_2");
    EXPECT_EQ(s.MaterialTable[6].Name.trimmed(), "BETON_C25");
    EXPECT_EQ(s.MaterialTable[7].Name.trimmed(), "MAT7");
    EXPECT_EQ(s.MemberTable[1].Material, 4);
    EXPECT_EQ(s.MemberTable[2].Material, 5);
    EXPECT_EQ(s.MemberTable[3].Material, 6);
    EXPECT_EQ(s.MemberTable[4].Material, 0);
}

// Material names in quote marks, as a user may type them on the page: the import takes the marks round a name off,
// so the export writes the name without them, and a name so written that another row has takes "_2". Written as
// stored, "«ST37»" came back as a second ST37 of other values and its members took ST37's modulus, and "‘S355"
// (an opening mark alone) made a file the import refuses, so the export wrote none.
TEST_F(S2kMaterials, NamesInQuoteMarksAreWrittenAsTheImportReadsThem) {
    auto model = std::make_unique<ProgramState>();
    test::PrepareState(*model);
    testing::ModelBuilder b(*model, "");
    model->MaterialTable[5] = {Name12("\xC2\xAB" "ST37" "\xC2\xBB"), 0, 1.05e7f, 0, 0.3f, 0.000012f};  // «ST37»
    model->MaterialTable[6] = {Name12("\xE2\x80\x98" "S355"), 0, 2.0e7f, 0, 0.3f, 0.000012f};           // ‘S355
    const std::vector<int> material = {0, 4, 5};
    MembersInARow(*model, b, material);
    S2kExportResult exported;
    const S2kImportResult r = RoundTrip(*model, &exported);
    ASSERT_TRUE(exported.ok) << exported.message;
    EXPECT_EQ(exported.notes,
              (Lines{"material \"\xC2\xAB" "ST37" "\xC2\xBB\" (row 5) is written as ST37_2: ST37 is another "
                     "material's name.",
                     "material \"\xE2\x80\x98" "S355\" (row 6) is written as S355.", test::kNewModelCaseNamesNote}));
    ASSERT_TRUE(r.ok) << r.message;
    for (const std::string& note : r.notes) ADD_FAILURE() << "import: " << note;
    EXPECT_EQ(s.MaterialTable[5].Name.trimmed(), "ST37_2");
    EXPECT_FLOAT_EQ(s.MaterialTable[5].E, 1.05e7f);
    EXPECT_EQ(s.MaterialTable[6].Name.trimmed(), "S355");
    EXPECT_FLOAT_EQ(s.MaterialTable[6].E, 2.0e7f);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(s.MemberTable[k + 1].Material, material[k]) << k;
}

// A row no member uses whose values no analysis can use (a modulus typed in N/m², which a model of an earlier
// version may hold) is left out of the file, and the notes say so: the file reads back. A member's material of
// such values refuses the export (S2kExportValues).
TEST_F(S2kMaterials, AnUnusedMaterialOfValuesNoAnalysisTakesIsLeftOut) {
    auto model = std::make_unique<ProgramState>();
    test::PrepareState(*model);
    testing::ModelBuilder b(*model, "");
    model->MaterialTable[3].E = 2.1e11f;
    b.Member(b.Joint(0, 0, 0, 1), b.Joint(4, 0, 0), testing::Section{100, 10000, 10000, 10000});
    S2kExportResult exported;
    const S2kImportResult r = RoundTrip(*model, &exported);
    ASSERT_TRUE(exported.ok) << exported.message;
    EXPECT_EQ(exported.notes, (Lines{"material \"C25\" (row 3) is not written: Modulus of elasticity 2.1E+11: must not "
                                     "exceed 1E+10; no member uses it.",
                                     test::kNewModelCaseNamesNote}));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(s.MaterialTable[3].Name.trimmed(), "C30");
    EXPECT_EQ(s.MemberTable[1].Material, 0);
}

}  // namespace
}  // namespace kiv3d
