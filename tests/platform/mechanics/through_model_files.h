#pragma once
// A model as a user saves and opens it: written to its ".KV3" or ".KV1" file and read back into a fresh state,
// so that a test runs on the values the file holds (coordinates, load places and values as their digits keep
// them), not on what the test put in memory.

#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_save_model_file.h"
#include "spaceframe/model/model_file.h"
#include "tests/planeframe/analysis/plane_frame_builder.h"
#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace test_support {

// Kiv3D: `written` saved as `<folder>/MODEL.KV3` and read into `read`, whose results go beside it.
inline void ThroughKv3File(kiv3d::ProgramState& written, kiv3d::ProgramState& read, const std::string& folder)
{
    const std::string path = folder + "/MODEL";
    ASSERT_TRUE(kiv3d::SaveModelFile(written, path + ".KV3"));
    read.LanguageFlag = written.LanguageFlag;
    read.ModelPath = path;
    ASSERT_TRUE(kiv3d::ReadModelFile(read, path + ".KV3"));
    read.ResultsMode = 1;
}

// Kiv1: the builder's model saved as `<folder>/MODEL.KV1` and read into `read`'s.
inline void ThroughKv1File(const kiv1::testing_support::PlaneFrameBuilder& written, kiv1::testing_support::PlaneFrameBuilder& read,
                           const std::filesystem::path& folder)
{
    const std::filesystem::path path = folder / "MODEL.KV1";
    const kiv1::PlaneOutcome saved = kiv1::PlaneSaveModelFile(written.s, path);
    ASSERT_TRUE(saved.ok) << saved.message;
    const kiv1::PlaneOutcome opened = kiv1::PlaneReadModelFile(read.s, path);
    ASSERT_TRUE(opened.ok) << opened.message;
}

}  // namespace test_support
