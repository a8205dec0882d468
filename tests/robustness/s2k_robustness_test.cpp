// Damaged ".S2K" files: an export of Kiv3D and hand-written files with continuation lines, comments and
// generation lines. A refused file is named in a message and leaves the model as it was; an imported one keeps
// every number inside its table, and the model saves and reads back.

#include "damaged_file_run.h"
#include "space_frame_samples.h"

#include "spaceframe/exchange/export_s2k_file.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "spaceframe/model/model_file.h"

#include <memory>

namespace kiv::robustness {
namespace {

using kiv3d::ProgramState;

class S2kFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = FreshScratchFolder();
        standing->AttachHost(&host);
        standing->LanguageFlag = 1;
        LoadShippedLibrary(*standing);
        BuildStandingModel(*standing);
        s->AttachHost(&host);
    }

    std::string ImportAndCheck(const std::filesystem::path& file)
    {
        if (changed) *s = *standing;
        changed = false;
        host.messages.clear();
        const std::string before = Print(*s);
        const kiv3d::S2kImportResult result = kiv3d::ImportS2kFile(*s, file);
        if (!result.ok) {
            if (result.message.empty()) return "refused without a message";
            if (host.messages.empty() || host.messages.back() != result.message) return "refused without telling the user";
            if (Print(*s) != before) return "refused, but the model changed:\n" + before + "became\n" + Print(*s);
            return "";
        }
        changed = true;
        if (std::string broken = BrokenPromises(*s, *standing, false); !broken.empty()) return broken;
        for (int m = 1; m <= s->MemberCount; ++m)
            if (s->MemberTable[m].JointI < 1 || s->MemberTable[m].JointJ < 1)
                return "member " + std::to_string(m) + " without an end joint";
        if (s->ModelPath != standing->ModelPath) return "the model path changed";

        const std::filesystem::path saved = folder / "SAVED.KV3";
        if (!kiv3d::SaveModelFile(*s, saved)) return "the model imported cannot be saved";
        host.messages.clear();
        const std::string expected = Print(*s);
        if (!kiv3d::ReadModelFile(*s, saved))
            return "the model saved does not read back: " + (host.messages.empty() ? "" : host.messages.back());
        if (!host.messages.empty() && !OnlyNamesLoadsOutsideTheirMembers(*s, host.messages))
            return "the model saved reads back with a message: " + host.messages.back();
        if (AsSaved(Print(*s)) != AsSaved(expected))
            return "the model saved reads back otherwise:\n" + expected + "became\n" + Print(*s);
        return "";
    }

    MessageHost host;
    std::filesystem::path folder;
    std::unique_ptr<ProgramState> standing = std::make_unique<ProgramState>();
    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    bool changed = true;
};

TEST_F(S2kFiles, DamagedExportIsImportedOrRefusedWithTheModelKept)
{
    auto sample = std::make_unique<ProgramState>(*standing);
    BuildSampleModel(*sample);
    const std::filesystem::path valid = folder / "VALID.S2K";
    ASSERT_TRUE(kiv3d::ExportS2kFile(*sample, valid.string()).ok);
    ASSERT_EQ(ImportAndCheck(valid), "");
    ASSERT_EQ(s->MemberCount, 12);

    RunOverDamagedCopies(DamagedCopies(ReadBytes(valid), 0x53324b, 60, 150), folder / "DAMAGED.S2K",
                         [&](const DamagedCopy&) { return ImportAndCheck(folder / "DAMAGED.S2K"); });
}

TEST_F(S2kFiles, DamagedHandWrittenFilesAreImportedOrRefusedWithTheModelKept)
{
    const std::filesystem::path testdata = std::filesystem::path(KIV_TEST_SOURCE_DIR) / ".." / "spaceframe" / "exchange" / "testdata";
    std::uint64_t seed = 0x48414e44;
    for (const char* name : {"portal_cm_kn.s2k", "grid_mm_kg.s2k", "truss_in_kip.s2k"}) {
        ASSERT_EQ(ImportAndCheck(testdata / name), "") << name;
        RunOverDamagedCopies(DamagedCopies(ReadBytes(testdata / name), ++seed, 30, 50), folder / name,
                             [&](const DamagedCopy&) { return ImportAndCheck(folder / name); });
    }
}

}  // namespace
}  // namespace kiv::robustness
