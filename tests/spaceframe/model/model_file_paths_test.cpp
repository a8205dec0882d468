// Kiv3D's model reads of a user's path, ".KV3" and an imported ".KV1", refuse a path that names no model file
// before a byte of it is read, naming the path and what it is, and keep the model on screen: a pipe held the read
// in its open until the program was killed, /dev/zero was read until memory ran out. A link to a model file is
// read as the file.
#include "spaceframe/model/import_plane_frame_model.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/new_model.h"

#include "model_test_support.h"
#include "tests/support/no_model_files.h"
#include "tests/support/sample_model_files.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

namespace fs = std::filesystem;

const struct ModelRead {
    const char* extension;
    std::function<bool(ProgramState&, const fs::path&)> read;
} kReads[] = {
    {".KV3", [](ProgramState& s, const fs::path& p) { return ReadModelFile(s, p); }},
    {".KV1", [](ProgramState& s, const fs::path& p) { return ImportPlaneFrameModel(s, p); }},
};

class ModelFilePathsTest : public testing::ModelTest {
protected:
    // The model on screen: a titled model of one joint.
    void PutOwnModel()
    {
        NewModel(*s);
        s->ProjectTitle = "KEEP";
        s->JointCount = 1;
        s->JointTable[1].X = 2.5f;
        host.messages.clear();
    }
    void ExpectOwnModel()
    {
        EXPECT_EQ(s->ProjectTitle, "KEEP");
        EXPECT_EQ(s->JointCount, 1);
        EXPECT_EQ(s->JointTable[1].X, 2.5f);
    }
};

TEST_F(ModelFilePathsTest, PathsThatNameNoModelFileAreRefusedUnreadAndTheModelStays)
{
    for (const ModelRead& r : kReads)
        for (const auto& c : test_support::NoModelFileCases()) {
            SCOPED_TRACE(std::string(r.extension) + ", " + c.name);
            const fs::path path = folder / (std::string("X") + r.extension);
            if (!test_support::MakeNoModelFile(c.kind, path)) {
                ASSERT_EQ(c.kind, test_support::NoModelFile::Socket) << "could not be made";
                continue;
            }
            for (const int language : {0, 1}) {
                PutOwnModel();
                s->LanguageFlag = language;
                bool read = true;
                ASSERT_TRUE(test_support::EndsInTime([&] { read = r.read(*s, path); }, path)) << "the read waited";
                EXPECT_FALSE(read);
                ASSERT_EQ(host.messages.size(), 1u);
                EXPECT_EQ(host.messages[0], language == 1 ? "The file cannot be opened: " + path.string() + " " + c.english +
                                                                ". The model was not changed."
                                                          : "Dosya acilamadi: " + path.string() + " " + c.turkish +
                                                                ". Model degistirilmedi.");
                ExpectOwnModel();
            }
            fs::remove_all(path);
        }
}

// A model read through a link, or a link to a link, is the model of the file the links name: written again, it
// gives the same bytes as the model read from the file itself.
TEST_F(ModelFilePathsTest, ALinkToAModelFileReadsThatFile)
{
    NewModel(*s);
    s->ProjectTitle = "THROUGH A LINK";
    s->JointCount = 2;
    s->JointTable[1].Support = 1;
    s->JointTable[2].X = 4;
    s->MemberCount = 1;
    s->MemberTable[1].Name = "B1";
    s->MemberTable[1].Section = "30x50";
    s->MemberTable[1].JointI = 1;
    s->MemberTable[1].JointJ = 2;
    ASSERT_TRUE(SaveModelFile(*s, folder / "REAL.KV3")) << (host.messages.empty() ? "" : host.messages.front());
    testing::WriteBytes(folder / "REAL.KV1", test_support::PlaneFrameText());
    for (const ModelRead& r : kReads) {
        const std::string real = std::string("REAL") + r.extension;
        fs::create_symlink(real, folder / (std::string("LINK") + r.extension));
        fs::create_symlink(folder / (std::string("LINK") + r.extension), folder / (std::string("LINK2") + r.extension));
        auto direct = freshState();
        ASSERT_TRUE(r.read(*direct, folder / real)) << (host.messages.empty() ? "" : host.messages.front());
        ASSERT_TRUE(SaveModelFile(*direct, folder / "DIRECT.KV3"));
        ASSERT_GE(direct->JointCount, 2);
        for (const char* link : {"LINK", "LINK2"}) {
            SCOPED_TRACE(std::string(link) + r.extension);
            auto linked = freshState();
            host.messages.clear();
            ASSERT_TRUE(r.read(*linked, folder / (std::string(link) + r.extension)))
                << (host.messages.empty() ? "" : host.messages.front());
            ASSERT_TRUE(SaveModelFile(*linked, folder / "LINKED.KV3"));
            EXPECT_EQ(testing::ReadBytes(folder / "LINKED.KV3"), testing::ReadBytes(folder / "DIRECT.KV3"));
        }
    }
}

// A save under a name longer than a folder takes (252 letters and ".KV3") says the name is too long, naming the path
// shortened in the middle (it said "cannot be written" with the whole path), writes nothing and keeps the file
// saved before under a name that fits.
TEST_F(ModelFilePathsTest, ASaveUnderANameTooLongSaysSoAndWritesNothing)
{
    PutOwnModel();
    const fs::path kept = folder / (std::string(251, 'K') + ".KV3");
    ASSERT_TRUE(SaveModelFile(*s, kept));
    const std::string keptBytes = testing::ReadBytes(kept);
    s->ProjectTitle = "CHANGED";
    for (const int language : {0, 1}) {
        s->LanguageFlag = language;
        host.messages.clear();
        const std::string path = (folder / (std::string(252, 'K') + ".KV3")).string();
        EXPECT_FALSE(SaveModelFile(*s, path));
        const std::string shown = path.substr(0, 31) + "\xE2\x80\xA6" + path.substr(path.size() - 32);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], (language == 1 ? "The file name is too long for the file system: "
                                                   : "Dosya adi dosya sistemi icin fazla uzun: ") + shown);
        EXPECT_EQ(test_support::NamesIn(folder), std::vector<std::string>{kept.filename().string()});
        EXPECT_EQ(testing::ReadBytes(kept), keptBytes);
        EXPECT_EQ(s->ProjectTitle, "CHANGED");
    }
}

}  // namespace
}  // namespace kiv3d
