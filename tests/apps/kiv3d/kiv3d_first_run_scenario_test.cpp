// Kiv3D's first run on a fresh program folder, which holds only the program's own files (no model folder
// "KIV1", no data folder "KIV4DATA"): a frame from the structure library, never saved, is analysed, its
// results shown, and the 3D picture exported; every folder a file goes into is made on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "controls/kiv_form.h"
#include "platform/qt/gl_host.h"
#include "platform/qt/surface.h"
#include "platform/qt/testing/input_simulation.h"
#include "spaceframe/model/generate_structure.h"
#include "spaceframe/views/view3d/scene_object.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"

namespace kiv3d {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class Kiv3DFirstRunTest : public Kiv3DProgramTest {
protected:
    Kiv3DFirstRunTest() : Kiv3DProgramTest("kiv3d_first_run") {}
};

TEST_F(Kiv3DFirstRunTest, GeneratesAnalysesShowsTheResultsAndExportsThe3DPictureOnAFreshProgramFolder)
{
    const fs::path dataFolder = programFolder / "KIV4DATA";
    ASSERT_FALSE(fs::exists(modelFolder));
    ASSERT_FALSE(fs::exists(dataFolder));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NE(program->View3D(), nullptr);
    std::vector<std::vector<std::string>> launches;
    program->PictureLauncher = [&](const std::string& opener, const std::vector<std::string>& arguments) {
        std::vector<std::string> call{opener};
        call.insert(call.end(), arguments.begin(), arguments.end());
        launches.push_back(call);
        return true;
    };

    // A frame of 3 × 2 bays and 2 storeys from the structure library: the unsaved model is "TEMP" in the
    // model folder.
    ASSERT_NO_FATAL_FAILURE(Generate(FrameGridType, 3, "3"));
    ASSERT_EQ(S().MemberCount, 58);
    EXPECT_EQ(S().ModelPath, (modelFolder / "TEMP").string());

    // The analysis writes its result files into the model folder, made for them.
    ClickCentre(W().ModeButton(1).window());
    ASSERT_EQ(S().ResultsMode, 1) << (W().Analysis().List1().listCount() > 0 ? W().Analysis().List1().list(0) : "");
    EXPECT_TRUE(fs::is_regular_file(modelFolder / "TEMP.DEP"));
    EXPECT_TRUE(fs::is_regular_file(modelFolder / "TEMP.KIV"));
    sim::click(W().Analysis().TitleBar().CloseButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !W().Analysis().Loaded(); }));

    // The member results of element 1: two rows (its two ends) for each load case.
    ClickCentre(W().Command(23).window());
    ASSERT_TRUE(W().MemberResults().Form().visible());
    EXPECT_GE(W().MemberResults().ListView1().rowCount(), 2);

    // The 3D view's export button (25 pixels square, 55 pixels left of the pane's right edge) writes the
    // picture into the data folder, made for it, and opens it (or names it where no opener is found).
    View3DWindow& view = *program->View3D();
    ASSERT_TRUE(sim::waitUntil([&] { return view.Scene() && view.Scene()->ListCount() > 0; }));
    platform::Window& pane = view.PaneWindow();
    sim::click(pane, {pane.width() - 55 + 12, 12});
    const fs::path picture = dataFolder / "KIV4TMP.BMP";
    ASSERT_TRUE(fs::is_regular_file(picture)) << (messages.empty() ? "" : messages.back());
    const platform::Picture saved = platform::loadPicture(picture.string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width(), view.Host().width());
    EXPECT_EQ(saved->height(), view.Host().height());
    if (launches.empty()) {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(picture.string()), std::string::npos) << messages[0];
    } else {
        EXPECT_EQ(launches.back().back(), picture.string());
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
}

}  // namespace
}  // namespace kiv3d
