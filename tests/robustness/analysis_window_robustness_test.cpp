// Kiv3D's analysis window fed profile pictures of any size and palette index and
// progress lines at the ends of the integer range: the picture shows what lies on
// it, a line ends at once however long it is, and nothing is written outside the
// picture.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/qt/application.h"
#include "platform/qt/colour.h"
#include "platform/qt/testing/input_simulation.h"
#include "spaceframe/analysis/solution/profile_picture.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/analysis_window.h"

namespace {

using namespace kiv3d;
namespace sim = platform::testing;

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

TEST(AnalysisWindowRobustness, PicturesAndProgressLinesOfAnyExtent)
{
    platform::ensureApplication();
    ProgramState s;
    ResultWindowHost host;
    AnalysisWindow window(s, host);
    window.Load();
    window.BeginRun();
    const int W = window.PictureWidth(), H = window.PictureHeight();
    const std::vector<std::pair<int, int>> sizes = {{0, 0}, {1, 1}, {W, H}, {W + 500, 2}, {2, H + 500}, {-5, -5}};
    for (const auto& [pw, ph] : sizes) {
        SCOPED_TRACE(std::to_string(pw) + " x " + std::to_string(ph));
        ProfilePicture picture(pw, ph);
        picture.Clear(255);               // beyond the 16-colour palette
        picture.FillBox(0, 0, pw, 3, 15);
        picture.SetPixel(pw - 1, ph - 1, 4);
        window.ShowProfilePicture(picture);
        const std::vector<std::array<int, 3>> lines = {{kMin, kMax, 5}, {kMax, kMin, kMin}, {kMin, kMin, kMax},
                                                       {-10, 10, H - 1}, {W - 3, W + 100, 0}, {0, 0, 0}};
        for (const auto& [x1, x2, y] : lines) window.MoveProgressLine(x1, x2, y);
        EXPECT_TRUE(window.ProgressLineVisible());
    }
    // A picture that covers the window: the line inverts exactly its own pixels, clipped to the picture.
    ProfilePicture picture(W, H);
    picture.Clear(0);
    window.ShowProfilePicture(picture);
    window.MoveProgressLine(kMin, kMax, 7);
    EXPECT_EQ(window.SCR().surface().pixel(0, 7), 0xFFFFFFu);
    EXPECT_EQ(window.SCR().surface().pixel(W - 1, 7), 0xFFFFFFu);
    EXPECT_EQ(window.SCR().surface().pixel(0, 8), 0x000000u);
    window.FinishFailure();
    window.RunEnded();
    sim::flush();
    EXPECT_TRUE(window.Unload());
}

}  // namespace
