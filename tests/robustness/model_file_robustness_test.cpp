// Damaged model files: Kiv3D's ".KV3" reader, Kiv3D's import of a ".KV1", and Kiv1's ".KV1" reader. A
// refused file is named in a message and leaves the model in memory as it was; an accepted one keeps every
// number inside its table, and the model read saves and reads back.

#include "damaged_file_run.h"
#include "plane_frame_samples.h"
#include "space_frame_samples.h"

#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_save_model_file.h"
#include "spaceframe/model/import_plane_frame_model.h"
#include "spaceframe/model/model_file.h"

#include <memory>

namespace kiv::robustness {
namespace {

using kiv3d::ProgramState;
using kiv1::PlaneProgramState;

constexpr int kCuts = 120;
constexpr int kRandomCopies = 400;

class SpaceFrameModelFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = FreshScratchFolder();
        standing->AttachHost(&host);
        LoadShippedLibrary(*standing);
        BuildStandingModel(*standing);
        s->AttachHost(&host);
    }

    // Reads `file` with `read` over the standing model, and checks the outcome.
    std::string ReadAndCheck(const std::filesystem::path& file, bool (*read)(ProgramState&, const std::filesystem::path&))
    {
        // A refused read leaves the state as it was: only an accepted one makes the standing model return.
        if (changed) *s = *standing;
        changed = false;
        host.messages.clear();
        const std::string before = Print(*s);
        if (!read(*s, file)) {
            if (host.messages.empty() || host.messages.back().find(file.filename().string()) == std::string::npos)
                return "refused without a message naming the file";
            if (Print(*s) != before) return "refused, but the model changed:\n" + before + "became\n" + Print(*s);
            return "";
        }
        changed = true;
        if (std::string broken = BrokenPromises(*s, *standing); !broken.empty()) return broken;
        if (s->ModelPath != standing->ModelPath) return "the model path changed";

        // Whatever was read saves, and reads back as the same model; or, holding a name the file cannot keep (a
        // double quote beside a comma or at its start, as a ".KV1" name line may hold), its save is refused with a
        // message naming it, rather than written as another name.
        const std::filesystem::path saved = folder / "SAVED.KV3";
        host.messages.clear();
        if (!kiv3d::SaveModelFile(*s, saved)) {
            const bool nameRefused = !host.messages.empty() && (host.messages.back().find("cift tirnak") != std::string::npos ||
                                                                host.messages.back().find("double quote") != std::string::npos);
            return nameRefused ? "" : "the model read cannot be saved";
        }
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
    std::unique_ptr<ProgramState> standing = std::make_unique<ProgramState>();
    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    bool changed = true;
    std::filesystem::path folder;
};

TEST_F(SpaceFrameModelFiles, DamagedModelFileIsReadOrRefusedWithTheModelKept)
{
    auto sample = std::make_unique<ProgramState>(*standing);
    BuildSampleModel(*sample);
    const std::filesystem::path valid = folder / "VALID.KV3";
    ASSERT_TRUE(kiv3d::SaveModelFile(*sample, valid));
    const std::string original = ReadBytes(valid);
    ASSERT_EQ(ReadAndCheck(valid, kiv3d::ReadModelFile), "");
    ASSERT_EQ(s->MemberCount, 12);

    RunOverDamagedCopies(DamagedCopies(original, 0x4b5633, kCuts, kRandomCopies), folder / "DAMAGED.KV3",
                         [&](const DamagedCopy&) { return ReadAndCheck(folder / "DAMAGED.KV3", kiv3d::ReadModelFile); });
}

TEST_F(SpaceFrameModelFiles, DamagedPlaneFrameFileIsImportedOrRefusedWithTheModelKept)
{
    auto plane = std::make_unique<PlaneProgramState>();
    BuildPlaneSampleModel(*plane);
    const std::filesystem::path valid = folder / "VALID.KV1";
    ASSERT_TRUE(kiv1::PlaneSaveModelFile(*plane, valid));
    const std::string original = ReadBytes(valid);
    ASSERT_EQ(ReadAndCheck(valid, kiv3d::ImportPlaneFrameModel), "");
    ASSERT_EQ(s->MemberCount, 5);

    RunOverDamagedCopies(DamagedCopies(original, 0x4b5631, kCuts, kRandomCopies), folder / "DAMAGED.KV1",
                         [&](const DamagedCopy&) {
                             return ReadAndCheck(folder / "DAMAGED.KV1", kiv3d::ImportPlaneFrameModel);
                         });
}

TEST(PlaneFrameModelFiles, DamagedModelFileIsReadOrRefusedWithTheModelKept)
{
    const std::filesystem::path folder = FreshScratchFolder();
    auto sample = std::make_unique<PlaneProgramState>();
    BuildPlaneSampleModel(*sample);
    const std::filesystem::path valid = folder / "VALID.KV1";
    ASSERT_TRUE(kiv1::PlaneSaveModelFile(*sample, valid));
    const std::string original = ReadBytes(valid);

    auto standing = std::make_unique<PlaneProgramState>();
    BuildPlaneStandingModel(*standing);
    auto s = std::make_unique<PlaneProgramState>();
    const std::filesystem::path damaged = folder / "DAMAGED.KV1";
    bool changed = true;
    const auto readAndCheck = [&](const std::filesystem::path& file) -> std::string {
        if (changed) *s = *standing;
        changed = false;
        const std::string before = Print(*s);
        const kiv1::PlaneOutcome outcome = kiv1::PlaneReadModelFile(*s, file);
        if (!outcome) {
            if (outcome.message.find(file.filename().string()) == std::string::npos)
                return "refused without a message naming the file: " + outcome.message;
            if (Print(*s) != before) return "refused, but the model changed:\n" + before + "became\n" + Print(*s);
            return "";
        }
        changed = true;
        if (std::string broken = BrokenPromises(*s); !broken.empty()) return broken;
        const std::filesystem::path saved = folder / "SAVED.KV1";
        if (const auto save = kiv1::PlaneSaveModelFile(*s, saved); !save) return "the model read cannot be saved: " + save.message;
        const std::string expected = Print(*s);
        if (const auto back = kiv1::PlaneReadModelFile(*s, saved); !back)
            return "the model saved does not read back: " + back.message;
        if (AsSaved(Print(*s)) != AsSaved(expected))
            return "the model saved reads back otherwise:\n" + expected + "became\n" + Print(*s);
        return "";
    };
    ASSERT_EQ(readAndCheck(valid), "");
    ASSERT_EQ(s->MemberCount, 5);

    RunOverDamagedCopies(DamagedCopies(original, 0x4b56310a, kCuts, kRandomCopies), damaged,
                         [&](const DamagedCopy&) { return readAndCheck(damaged); });
}

}  // namespace
}  // namespace kiv::robustness
