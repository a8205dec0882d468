// Kiv1's model read of a user's path refuses a path that names no model file before a byte of it is read, naming
// the path and what it is, and keeps the model on screen: a pipe held the read in its open until the program was
// killed, /dev/zero was read until memory ran out. A link to a model file is read as the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_save_model_file.h"
#include "test_folder.h"
#include "tests/support/no_model_files.h"
#include "tests/support/sample_model_files.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;

TEST(PlaneModelFilePaths, PathsThatNameNoModelFileAreRefusedUnreadAndTheModelStays)
{
    const fs::path folder = testing::FreshTestFolder();
    auto s = std::make_unique<PlaneProgramState>();
    for (const auto& c : test_support::NoModelFileCases()) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder / "X.KV1";
        if (!test_support::MakeNoModelFile(c.kind, path)) {
            ASSERT_EQ(c.kind, test_support::NoModelFile::Socket) << "could not be made";
            continue;
        }
        for (const int language : {0, 1}) {
            PlaneNewModel(*s);
            s->ProjectTitle = "KEEP";
            s->JointCount = 1;
            s->PlaneJointTable[1].X = 2.5f;
            s->LanguageFlag = language;
            PlaneOutcome read;
            ASSERT_TRUE(test_support::EndsInTime([&] { read = PlaneReadModelFile(*s, path); }, path)) << "the read waited";
            EXPECT_FALSE(read);
            EXPECT_EQ(read.message, language == 1 ? "The file cannot be opened: " + path.string() + " " + c.english
                                                  : "Dosya acilamadi: " + path.string() + " " + c.turkish);
            EXPECT_EQ(s->ProjectTitle, "KEEP");
            EXPECT_EQ(s->JointCount, 1);
            EXPECT_EQ(s->PlaneJointTable[1].X, 2.5f);
        }
        fs::remove_all(path);
    }
}

// A model read through a link, or a link to a link, is the model of the file: written again, the same bytes as
// the model read from the file itself.
TEST(PlaneModelFilePaths, ALinkToAModelFileReadsThatFile)
{
    const fs::path folder = testing::FreshTestFolder();
    testing::WriteBytes(folder / "REAL.KV1", test_support::PlaneFrameText());
    fs::create_symlink("REAL.KV1", folder / "LINK.KV1");
    fs::create_symlink(folder / "LINK.KV1", folder / "LINK2.KV1");
    auto direct = std::make_unique<PlaneProgramState>();
    ASSERT_TRUE(PlaneReadModelFile(*direct, folder / "REAL.KV1"));
    ASSERT_EQ(direct->JointCount, 3);
    ASSERT_TRUE(PlaneSaveModelFile(*direct, folder / "DIRECT.KV1"));
    for (const char* link : {"LINK.KV1", "LINK2.KV1"}) {
        SCOPED_TRACE(link);
        auto linked = std::make_unique<PlaneProgramState>();
        const PlaneOutcome read = PlaneReadModelFile(*linked, folder / link);
        ASSERT_TRUE(read) << read.message;
        ASSERT_TRUE(PlaneSaveModelFile(*linked, folder / "LINKED.KV1"));
        EXPECT_EQ(testing::ReadBytes(folder / "LINKED.KV1"), testing::ReadBytes(folder / "DIRECT.KV1"));
    }
}

// A save under a name longer than a folder takes (252 letters and ".KV1") says the name is too long, naming the path
// shortened in the middle, writes nothing and keeps the file saved before under a name that fits.
TEST(PlaneModelFilePaths, ASaveUnderANameTooLongSaysSoAndWritesNothing)
{
    const fs::path folder = testing::FreshTestFolder();
    auto s = std::make_unique<PlaneProgramState>();
    PlaneNewModel(*s);
    s->ProjectTitle = "KEEP";
    const fs::path kept = folder / (std::string(251, 'K') + ".KV1");
    ASSERT_TRUE(PlaneSaveModelFile(*s, kept));
    const std::string keptBytes = testing::ReadBytes(kept);
    s->ProjectTitle = "CHANGED";
    for (const int language : {0, 1}) {
        s->LanguageFlag = language;
        const std::string path = (folder / (std::string(252, 'K') + ".KV1")).string();
        const PlaneOutcome saved = PlaneSaveModelFile(*s, path);
        EXPECT_FALSE(saved);
        const std::string shown = path.substr(0, 31) + "\xE2\x80\xA6" + path.substr(path.size() - 32);
        EXPECT_EQ(saved.message, (language == 1 ? "The file name is too long for the file system: "
                                                : "Dosya adi dosya sistemi icin fazla uzun: ") + shown);
        EXPECT_EQ(test_support::NamesIn(folder), std::vector<std::string>{kept.filename().string()});
        EXPECT_EQ(testing::ReadBytes(kept), keptBytes);
        EXPECT_EQ(s->ProjectTitle, "CHANGED");
    }
}

}  // namespace
}  // namespace kiv1
