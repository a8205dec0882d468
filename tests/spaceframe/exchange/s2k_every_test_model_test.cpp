// Every model the tests hold, exported as ".S2K", read back and exported again: the second file is the first
// byte for byte, materials and load cases included, and the model read back analyses as the model itself. The models: the hand-written files of the window tests,
// the sample models of the robustness tests (Kiv1's through its ".KV1" file), the four structures of the
// structure library, the frames of the comparisons with the reference solver and with Kiv1, the building
// frame of the analysis tests, the ".S2K" files of the import tests and the model of the print tests. (The
// models the round-trip tests build are exported again by those tests.)
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "planeframe/model/plane_save_model_file.h"
#include "s2k_files_compared.h"
#include "s2k_rename_notes.h"
#include "s2k_same_analysis.h"
#include "s2k_test_model.h"
#include "spaceframe/exchange/export_s2k_file.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "spaceframe/model/generate_structure.h"
#include "spaceframe/model/import_plane_frame_model.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/new_model.h"
#include "spaceframe/model/section_from_name.h"
#include "tests/robustness/plane_frame_samples.h"
#include "tests/robustness/space_frame_samples.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"
#include "tests/support/sample_model_files.h"
#include "tests/support/scratch_files.h"
#include "tests/verification/plane_frame_cases.h"
#include "tests/verification/space_frame_cases.h"

namespace kiv3d {
namespace {

struct TestModel {
    std::string label;
    // Fills a fresh program state (English texts) with the model; the scratch folder is the model's own.
    std::function<void(ProgramState&, const std::filesystem::path&)> build;
};

using test::FirstDifference;

// A model without a load gets 1 t down at its last joint, so that its analysis shows something to compare.
void LoadIfUnloaded(ProgramState& s) {
    if (!test::LoadedCases(s).empty() || s.JointCount < 1) return;
    s.JointLoadTable[1] = {s.JointCount, 1, 0.5f, 0.25f, 1, 0, 0, 0};
    s.JointLoadTable[2] = JointLoadRecord{};
}

void ShippedLibrary(ProgramState& s) { kiv::robustness::LoadShippedLibrary(s); }

std::vector<TestModel> EveryTestModel() {
    std::vector<TestModel> models;
    models.push_back({"hand-written S2K file", [](ProgramState& s, const std::filesystem::path&) {
                          test::PrepareState(s);
                          std::vector<std::string> lines;
                          std::istringstream in(test_support::S2kText());
                          for (std::string line; std::getline(in, line);) {
                              if (!line.empty() && line.back() == '\r') line.pop_back();
                              lines.push_back(line);
                          }
                          // The import passes over the first line as the file's title.
                          lines.insert(lines.begin(), "HAND WRITTEN");
                          ASSERT_TRUE(ImportS2kLines(s, lines).ok);
                      }});
    models.push_back({"hand-written plane frame", [](ProgramState& s, const std::filesystem::path& folder) {
                          ShippedLibrary(s);
                          const auto file = folder / "PORTAL.KV1";
                          test_support::WriteBytes(file, test_support::PlaneFrameText());
                          ASSERT_TRUE(ImportPlaneFrameModel(s, file));
                      }});
    models.push_back({"robustness sample model", [](ProgramState& s, const std::filesystem::path&) {
                          ShippedLibrary(s);
                          kiv::robustness::BuildSampleModel(s);
                      }});
    models.push_back({"robustness standing model", [](ProgramState& s, const std::filesystem::path&) {
                          ShippedLibrary(s);
                          kiv::robustness::BuildStandingModel(s);
                      }});
    // Kiv1's models of the robustness tests, written by Kiv1 and imported as the plane-frame import does.
    for (const bool sample : {true, false})
        models.push_back({sample ? "robustness plane-frame sample model" : "robustness plane-frame standing model",
                          [sample](ProgramState& s, const std::filesystem::path& folder) {
                              ShippedLibrary(s);
                              auto plane = std::make_unique<kiv1::PlaneProgramState>();
                              plane->reset();
                              if (sample) kiv::robustness::BuildPlaneSampleModel(*plane);
                              else kiv::robustness::BuildPlaneStandingModel(*plane);
                              const auto file = folder / "PLANE.KV1";
                              const kiv1::PlaneOutcome saved = kiv1::PlaneSaveModelFile(*plane, file);
                              ASSERT_TRUE(saved.ok) << saved.message;
                              ASSERT_TRUE(ImportPlaneFrameModel(s, file));
                          }});
    for (int type = 0; type < StructureTypeCount; ++type)
        models.push_back({"structure library type " + std::to_string(type),
                          [type](ProgramState& s, const std::filesystem::path&) {
                              ShippedLibrary(s);
                              std::array<std::string, GeneratorRowLimit> rows{};
                              const std::vector<GeneratorRow>& defaults = GeneratorRows(type);
                              for (std::size_t r = 0; r < defaults.size(); ++r) rows[r] = defaults[r].Default;
                              ASSERT_TRUE(GenerateStructure(s, type, rows).Generated);
                          }});
    for (const verification::SpaceFrameCase& frame : verification::HandMadeSpaceFrames())
        models.push_back({"reference frame " + frame.name,
                          [build = frame.build](ProgramState& s, const std::filesystem::path& folder) {
                              kiv3d::testing::ModelBuilder m(s, (folder / "FRAME").string());
                              build(m);
                          }});
    // The plane frames of the comparison of Kiv1's and Kiv3D's analyses, as Kiv3D imports them.
    std::vector<verification::PlaneFrameCase> planeFrames = verification::HandMadePlaneFrames();
    for (const verification::PlaneFrameCase& frame : verification::PlaneFramesLoadedAlongTheirMembers())
        planeFrames.push_back(frame);
    for (const verification::RandomPlaneFrameSize& size : verification::RandomPlaneFrameSizes())
        planeFrames.push_back({"random plane frame " + std::to_string(size.seed),
                               [size](verification::PlaneFrame& f) {
                                   verification::RandomPlaneFrame(f, size.seed, size.bays, size.storeys);
                               }});
    for (const verification::PlaneFrameCase& frame : planeFrames)
        models.push_back({"plane frame " + frame.name,
                          [build = frame.build](ProgramState& s, const std::filesystem::path& folder) {
                              verification::PlaneFrame plane;
                              build(plane);
                              const auto file = folder / "FRAME.KV1";
                              const kiv1::PlaneOutcome saved = kiv1::PlaneSaveModelFile(plane.s, file);
                              ASSERT_TRUE(saved.ok) << saved.message;
                              ASSERT_TRUE(ImportPlaneFrameModel(s, file));
                          }});
    const struct { unsigned seed; int nx, ny, nz; } sizes[] = {{1, 2, 2, 1}, {2, 3, 2, 1}, {3, 2, 3, 2}, {4, 3, 3, 2},
                                                              {5, 4, 3, 3}, {6, 3, 4, 4}, {7, 5, 4, 4}, {8, 6, 5, 5}};
    for (const auto& size : sizes)
        models.push_back({"random reference frame " + std::to_string(size.seed),
                          [size](ProgramState& s, const std::filesystem::path& folder) {
                              kiv3d::testing::ModelBuilder m(s, (folder / "FRAME").string());
                              verification::BuildRandomFrame(m, size.seed, size.nx, size.ny, size.nz);
                          }});
    models.push_back({"building frame", [](ProgramState& s, const std::filesystem::path&) {
                          kiv3d::testing::BuildBuildingFrame(s, 3, 2, 2);
                      }});
    for (const char* name : {"grid_mm_kg.s2k", "portal_cm_kn.s2k", "small_model_golden.s2k",
                             "small_model_previous_exporter.s2k", "truss_in_kip.s2k"})
        models.push_back({std::string("import test file ") + name,
                          [name](ProgramState& s, const std::filesystem::path&) {
                              test::PrepareState(s);
                              const auto file = std::filesystem::path(KIV_TEST_SOURCE_DIR) / "testdata" / name;
                              const S2kImportResult read = ImportS2kFile(s, file);
                              ASSERT_TRUE(read.ok) << read.message;
                          }});
    models.push_back({"print test model", [](ProgramState& s, const std::filesystem::path&) {
                          ShippedLibrary(s);
                          const auto file =
                              std::filesystem::path(KIV_SOURCE_ROOT) / "tests/spaceframe/print/models/CANTI.KV3";
                          ASSERT_TRUE(ReadModelFile(s, file));
                      }});
    return models;
}

std::string FolderName(const std::string& label) {
    std::string name;
    for (const char c : label) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

TEST(S2kRoundTripOfEveryTestModel, TheSecondExportIsTheFirstAndTheModelReadBackAnalysesTheSame) {
    for (const TestModel& model : EveryTestModel()) {
        SCOPED_TRACE(model.label);
        const std::filesystem::path folder =
            test_support::ScratchFolder("s2k_every_test_model", FolderName(model.label));
        auto s = std::make_unique<ProgramState>();
        s->LanguageFlag = 1;
        model.build(*s, folder);
        if (::testing::Test::HasFatalFailure()) return;
        s->LanguageFlag = 1;
        LoadIfUnloaded(*s);
        s->ModelPath = (folder / "ORIGINAL").string();
        const std::string file = (folder / "MODEL.S2K").string();

        const S2kExportResult first = ExportS2kFile(*s, file);
        ASSERT_TRUE(first.ok) << first.message;
        const std::string firstBytes = test_support::ReadBytes(file);
        // The program that reads the file back has the same section library.
        auto back = std::make_unique<ProgramState>();
        back->LanguageFlag = 1;
        back->ProfileTable = s->ProfileTable;
        back->ProfileCount = s->ProfileCount;
        back->LibraryProfileCount = s->LibraryProfileCount;
        back->GroupProfileTable = s->GroupProfileTable;
        back->GroupProfileCount = s->GroupProfileCount;
        const S2kImportResult read = ImportS2kFile(*back, file);
        ASSERT_TRUE(read.ok) << read.message;
        std::vector<std::string> renames;
        for (const std::string& note : first.notes)
            if (note.rfind("section \"", 0) == 0 || note.rfind("members without a section name", 0) == 0 ||
                note.rfind("load-case names come back", 0) == 0 || note.rfind("load case ", 0) == 0 ||
                note.rfind("the file holds no load combinations", 0) == 0)
                renames.push_back(note);
        test::ExpectRenamesNoted(*s, *back, renames, model.label);
        const S2kExportResult second = ExportS2kFile(*back, file);
        ASSERT_TRUE(second.ok) << second.message;
        const std::string secondBytes = test_support::ReadBytes(file);
        EXPECT_EQ(FirstDifference(firstBytes, secondBytes), "");

        // What the model read back gives the analysis, its materials and load cases read from the file. The
        // export names in its notes the sections whose members come back under other names, and leaves out,
        // naming them, only loads the analysis leaves out too (a load per metre of plan on a vertical member);
        // its members are the FRAME lines, one for each analysis element of the model in turn.
        ASSERT_EQ(back->MemberCount, s->AnalysisElementCount);
        for (int m = 1; m <= back->MemberCount; ++m) {
            const int row = s->MemberTable[s->AnalysisElementTable[m].Member].Material + 1;
            const MaterialRecord &held = s->MaterialTable[row], &read = back->MaterialTable[back->MemberTable[m].Material + 1];
            EXPECT_TRUE(read.E == held.E && read.Poisson == held.Poisson) << model.label << ", member " << m;
        }
        const std::vector<int> cases = test::LoadedCases(*s);
        back->ModelPath = (folder / "READ_BACK").string();
        // Joints and elements are paired by number: the file's joints and FRAME lines are the model's joints
        // and analysis elements in turn, and its load cases the model's under their numbers.
        const test::Results before = test::Analyse(*s, cases, test::PairedBy::Number);
        const test::Results after = test::Analyse(*back, cases, test::PairedBy::Number);
        EXPECT_EQ(after.ok, before.ok) << before.report << after.report;
        // The file gives back every coordinate, section value, material and joint load exactly, and a span load as
        // the model holds it; a span load's share of an element, or its intensity per metre of a sloping element,
        // is worked out for the file and written to 0.001 t (the gable frame's rafters are off by 0.02 %), so
        // results agree to 0.1 % of the largest of their kind.
        if (before.ok && after.ok) test::ExpectSameResults(before, after, cases, model.label, 1e-3);
    }
}

// Two columns of every profile and grouped profile of the shipped library: one with the section values the
// library gives (as the data page fills them in for a section typed by its name), one with all of them left 0,
// which the export fills in from the library (its Ix stays 0: a bar hinged at both ends, written with the
// section's own Ix and end releases). Each value is written so that the import gives the member back the very
// value it holds (IPE300's Ix of 8482.1045 cm⁴ must not come back as 8482.1035), the bar's Ix as the library
// gives it, so the second export writes the same sections as the first.
TEST(S2kRoundTripOfEveryTestModel, EveryLibrarySectionComesBackWithTheValuesTheMemberHolds) {
    auto s = std::make_unique<ProgramState>();
    s->LanguageFlag = 1;
    ShippedLibrary(*s);
    NewModel(*s);
    s->ProfileCount = s->LibraryProfileCount;
    std::vector<std::string> names;
    for (int p = 1; p <= s->LibraryProfileCount; ++p) names.push_back(s->ProfileTable[p].Name.trimmed());
    for (int g = 1; g <= s->GroupProfileCount; ++g) names.push_back(s->GroupProfileTable[g].Name.trimmed());
    ASSERT_GT(names.size(), 100u);
    std::vector<float> libraryIx;
    for (std::size_t k = 0; k < 2 * names.size(); ++k) {
        const float x = static_cast<float>(k % 40), y = static_cast<float>(k / 40);
        const int foot = test::AddJoint(*s, x, y, 0, 1), top = test::AddJoint(*s, x, y, 3);
        const SectionProperties library = SectionFromName(*s, names[k / 2]);
        MemberRecord member;
        member.Section = names[k / 2];
        member.JointI = foot;
        member.JointJ = top;
        if (k % 2 == 0) {
            member.Area = static_cast<float>(library.SectionArea);
            member.Ix = static_cast<float>(library.SectionIx);
            member.Iy = static_cast<float>(library.SectionIy);
            member.Ib = static_cast<float>(library.SectionIt);
        }
        libraryIx.push_back(static_cast<float>(library.SectionIx));
        s->MemberTable[++s->MemberCount] = member;
        s->JointLoadTable[k + 1] = {top, 1, 0.1f, 0, 0, 0, 0, 0};
    }
    const std::filesystem::path folder = test_support::ScratchFolder("s2k_every_test_model", "library_sections");
    s->ModelPath = (folder / "ORIGINAL").string();
    const std::string file = (folder / "MODEL.S2K").string();
    ASSERT_TRUE(ExportS2kFile(*s, file).ok);
    const std::string firstBytes = test_support::ReadBytes(file);
    auto back = std::make_unique<ProgramState>();
    back->LanguageFlag = 1;
    ShippedLibrary(*back);
    const S2kImportResult read = ImportS2kFile(*back, file);
    ASSERT_TRUE(read.ok) << read.message;
    ASSERT_EQ(back->MemberCount, s->MemberCount);
    int differ = 0;
    for (int m = 1; m <= s->MemberCount; ++m) {
        const MemberRecord &held = s->MemberTable[m], &readBack = back->MemberTable[m];
        const float ix = held.Ix != 0 ? held.Ix : libraryIx[static_cast<std::size_t>(m - 1)];
        const bool same = readBack.Area == held.Area && readBack.Ix == ix && readBack.Iy == held.Iy &&
                          readBack.Ib == held.Ib;
        if (!same && ++differ <= 5) {
            ADD_FAILURE() << held.Section.trimmed() << ": A " << held.Area << " / " << readBack.Area << ", Ix "
                          << held.Ix << " / " << readBack.Ix << ", Iy " << held.Iy << " / " << readBack.Iy << ", Ib "
                          << held.Ib << " / " << readBack.Ib;
        }
    }
    EXPECT_EQ(differ, 0);
    ASSERT_TRUE(ExportS2kFile(*back, file).ok);
    EXPECT_EQ(FirstDifference(firstBytes, test_support::ReadBytes(file)), "");
}

}  // namespace
}  // namespace kiv3d
