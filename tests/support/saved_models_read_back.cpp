// Every ".KV3" file a test saves through the program's saver is read back at once by a second program state,
// as the next program run would open it: the file must open, whole, without a refusal. Linked into every test
// program that saves Kiv3D models (kiv3d_read_back_saved_models in this folder's CMakeLists.txt), so the
// models of every test, built by hand, generated, imported or typed through the windows, check the saver.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "spaceframe/model/model_file.h"
#include "spaceframe/model/program_state.h"
#include "tests/support/recording_view_host.h"

namespace {

// The reader's words for a file it could read only in part.
bool toldIncomplete(const std::string& message)
{
    return message.find("ends too early") != std::string::npos || message.find("cannot be read") != std::string::npos;
}

void ReadSavedModelBack(const std::filesystem::path& path)
{
    auto back = std::make_unique<kiv3d::ProgramState>();
    kiv3d::testing::RecordingViewHost host;
    back->AttachHost(&host);
    back->LanguageFlag = 1;
    std::string told;
    const bool read = kiv3d::ReadModelFile(*back, path);
    for (const std::string& m : host.messages) told += "\n  " + m;
    if (!read) {
        ADD_FAILURE() << "a model file the saver wrote does not open again: " << path.string() << told;
        return;
    }
    for (const std::string& m : host.messages)
        if (toldIncomplete(m)) ADD_FAILURE() << "a model file the saver wrote opens only in part: " << path.string() << told;
}

class SavedModelsReadBack : public ::testing::Environment {
public:
    void SetUp() override { kiv3d::SetSavedModelHook(ReadSavedModelBack); }
    void TearDown() override { kiv3d::SetSavedModelHook({}); }
};

[[maybe_unused]] ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new SavedModelsReadBack);

}  // namespace
