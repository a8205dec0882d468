// A message naming a path that holds one folder name of 250 letters, on a screen of the size this test program
// is built for (800 x 600 or 1280 x 1024), on an X server of its own with openbox managing it: Kiv1's program
// folder lies in such a folder, and a damaged model opened through the open-file dialog is refused with a
// message naming it. The box stands inside the screen's work area, frame and all, every line of its text whole
// and its button in reach. At 800 x 600 the box was as wide as the screen, its frame and the path cut at the
// screen's edges. Without Xvfb or openbox the tests are skipped with a message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/qt/testing/standard_box_on_screen.h"
#include "tests/apps/kiv1/kiv1_x_desktop_test.h"
#include "tests/support/gallery.h"
#include "tests/support/sample_model_files.h"
#include "tests/support/scratch_files.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

const std::string kLongFolder(250, 'A');

class Kiv1LongMessageTest : public Kiv1XDesktopTest, public ::testing::WithParamInterface<int> {
protected:
    Kiv1LongMessageTest()
        : Kiv1XDesktopTest("kiv1_long_message/" + kLongFolder, KIV_TEST_SCREEN_WIDTH, KIV_TEST_SCREEN_HEIGHT, GetParam())
    {
    }

    // What the box showed, read once the window manager has framed it and the box has placed itself.
    struct Read {
        sim::StandardBoxOnScreen box;
        platform::Rect frame;
    };
    // Opens the model folder's "PORTAL.KV1" through the open-file dialog; the box its refusal shows is read and
    // answered with its first button.
    std::optional<Read> OpenAndReadTheRefusal()
    {
        ClickOn(w().Command(21));
        PlaneOpenFileDialog& open = program->OpenFileDialog();
        EXPECT_TRUE(sim::waitUntil([&] { return open.Loaded(); }));
        for (int k = 0; k < open.File1().listCount(); ++k)
            if (open.File1().list(k) == "PORTAL.KV1") open.File1().setListIndex(k);
        sim::wait(600);  // not the second click of a double click
        std::optional<Read> read;
        bool answered = false;
        QTimer poll;
        poll.setInterval(30);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (read) return;
            QWidget* modal = QApplication::activeModalWidget();
            const std::optional<sim::StandardBoxOnScreen> shown = sim::standardBoxOnScreen();
            if (!modal || !shown) return;
            const auto id = static_cast<xcb_window_t>(modal->winId());
            if (WmState(id) != 1 || Property(id, "_NET_FRAME_EXTENTS").size() < 16) return;
            // The box may place itself again once framed: what it shows once that is done counts.
            const platform::Rect area = WorkArea();
            sim::waitUntil([&] {
                const platform::Rect f = FrameOnScreen(id);
                return f.left >= area.left && f.top >= area.top && f.right <= area.right && f.bottom <= area.bottom;
            }, 2000);
            const std::optional<sim::StandardBoxOnScreen> settled = sim::standardBoxOnScreen();
            if (!settled) return;
            read = Read{*settled, FrameOnScreen(id)};
            ClickOnScreen(settled->buttonCentres.front());
        });
        poll.start();
        ClickOn(open.TitleBar().OkButton());
        answered = sim::waitUntil([&] { return read && !QApplication::activeModalWidget(); });
        poll.stop();
        EXPECT_TRUE(answered) << "no box was answered";
        if (open.Loaded()) open.Unload();
        return read;
    }
};

TEST_P(Kiv1LongMessageTest, TheMessageStandsWholeOnTheScreen)
{
    const bool english = GetParam() == 1;
    const fs::path folder = programFolder / "KIV1";
    ASSERT_NE(folder.string().find("/" + kLongFolder + "/"), std::string::npos);
    fs::create_directories(folder);
    // The portal with a count that is no number: the file is refused naming itself.
    std::string damaged = test_support::PlaneFrameText();
    damaged.replace(damaged.find("3,2,2,0,4"), 9, "3,2,X,0,4");
    test_support::WriteBytes(folder / "PORTAL.KV1", damaged);
    platform::setDialogResponder({});  // the message is a window of its own

    const std::optional<Read> read = OpenAndReadTheRefusal();
    ASSERT_TRUE(read) << "no message was shown";
    const sim::StandardBoxOnScreen& box = read->box;
    EXPECT_NE(box.text.find((folder / "PORTAL.KV1").string()), std::string::npos) << box.text;
    EXPECT_TRUE(box.textWhole) << "a line of the message is cut";
    const platform::Rect area = WorkArea(), f = read->frame;
    EXPECT_TRUE(f.left >= area.left && f.top >= area.top && f.right <= area.right && f.bottom <= area.bottom)
        << "the box stands at " << f.left << "," << f.top << " .. " << f.right << "," << f.bottom
        << ", frame included, on a work area " << area.left << "," << area.top << " .. " << area.right << "," << area.bottom;
    for (const platform::Point& centre : box.buttonCentres)
        EXPECT_TRUE(centre.x > area.left && centre.x < area.right && centre.y > area.top && centre.y < area.bottom)
            << "a button stands at " << centre.x << "," << centre.y;
    gallery::save(box.picture, std::string("kiv1_long_path_message_") + (english ? "english_" : "turkish_") +
                                   std::to_string(KIV_TEST_SCREEN_WIDTH) + "x" + std::to_string(KIV_TEST_SCREEN_HEIGHT));
    // The refusal leaves the program with no model, and it goes on.
    EXPECT_EQ(s().JointCount, 0);
    EXPECT_FALSE(program->EndCode());
}

INSTANTIATE_TEST_SUITE_P(Languages, Kiv1LongMessageTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "English_" : "Turkish_") +
                                    std::to_string(KIV_TEST_SCREEN_WIDTH) + "x" + std::to_string(KIV_TEST_SCREEN_HEIGHT);
                         });

}  // namespace
}  // namespace kiv1

int main(int argc, char** argv)
{
    return test_support::RunTestsOnDesktop(argc, argv, KIV_TEST_SCREEN_WIDTH, KIV_TEST_SCREEN_HEIGHT);
}
