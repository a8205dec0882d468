// Kiv3D's main window while it is disabled, driven on the X server: clicks, keys and wheel steps sent while
// an analysis runs (from inside the run, which lets events through) and while each dialog or page that
// disables the main window is open reach nothing; once the window is enabled again they work.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QTimer>

#include "apps/kiv3d/kiv3d_program.h"
#include "controls/kiv_form.h"
#include "platform/qt/gl_host.h"
#include "platform/qt/testing/input_simulation.h"
#include "spaceframe/analysis/results/result_records.h"
#include "spaceframe/views/view3d/scene_object.h"
#include "tests/apps/kiv3d/kiv3d_program_test.h"

namespace kiv3d {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class Kiv3DDisabledMainWindowTest : public Kiv3DProgramTest {
protected:
    Kiv3DDisabledMainWindowTest() : Kiv3DProgramTest("kiv3d_disabled_main_window") {}
    void CloseOpenWindows() override
    {
        if (program->Dialogs().Page().Loaded()) program->Dialogs().Page().Close();
    }

    // The program with the L-shaped frame read (4 joints, 3 members, load cases 1 and 2) and its 3D view drawn.
    void StartWithLFrame()
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NE(program->View3D(), nullptr);
        ASSERT_NO_FATAL_FAILURE(WriteLFrame("LFRAME"));
        ASSERT_NO_FATAL_FAILURE(ReadThroughBrowser(0, "LFRAME.KV3"));
        ASSERT_EQ(S().MemberCount, 3);
        ASSERT_TRUE(sim::waitUntil([&] { return View3D().Scene() && View3D().Scene()->ListCount() > 0; }));
    }
    View3DWindow& View3D() { return *program->View3D(); }

    // What a user can do to the main window, each of which changes something when the window takes it:
    // "clear all data", ANALIZ, BILGI GIRISI, the structure library on the toolbar, Escape in the 3D view
    // (closes it) and a wheel step there (zooms).
    void TryEverything()
    {
        ClickCentre(W().Command(0).window());
        ClickCentre(W().ModeButton(1).window());
        ClickCentre(W().ModeButton(0).window());
        sim::pressKey(View3D().Host(), platform::KeyCode::Escape);
        platform::Window& host = View3D().Host();
        sim::rollWheel(host, {host.width() / 2, host.height() / 2}, 120);
    }
    // Nothing of TryEverything reached the program: the model, the mode and the views are as they were.
    void ExpectNothingTaken(float zoom)
    {
        EXPECT_EQ(S().MemberCount, 3) << "the model was cleared";
        EXPECT_EQ(S().JointCount, 4);
        EXPECT_EQ(S().ViewFlags[2], 1) << "the 3D view was closed";
        EXPECT_TRUE(View3D().Loaded());
        ASSERT_NE(View3D().Scene(), nullptr);
        EXPECT_FLOAT_EQ(View3D().Scene()->Camera().Zoom, zoom) << "the 3D view zoomed";
    }
};

// While the analysis runs it lets events through; every click and key sent then, at each of those moments,
// is refused: the run ends once with its results, and the result files stay.
TEST_F(Kiv3DDisabledMainWindowTest, TheRunningAnalysisTakesNoClickFromTheMainWindow)
{
    ASSERT_NO_FATAL_FAILURE(StartWithLFrame());
    const float zoom = View3D().Scene()->Camera().Zoom;
    int tries = 0;
    bool trying = false;
    QTimer duringRun;
    duringRun.setInterval(0);
    QObject::connect(&duringRun, &QTimer::timeout, [&] {
        if (trying || !W().Analysis().RunInProgress()) return;
        trying = true;
        ++tries;
        EXPECT_FALSE(W().Form().enabled());
        TryEverything();
        trying = false;
    });
    duringRun.start();
    ClickCentre(W().ModeButton(1).window());
    duringRun.stop();
    ASSERT_GE(tries, 1) << "the run let no event through";

    EXPECT_EQ(S().ResultsMode, 1);
    EXPECT_EQ(S().AnalysisElementCount, 3);
    ASSERT_TRUE(W().Analysis().Loaded());
    EXPECT_FALSE(W().Analysis().RunInProgress());
    // The result files of the one run: a record for each joint (4) and each element (3) in each of the four
    // load cases.
    const fs::path dep = modelFolder / "LFRAME.DEP", kiv = modelFolder / "LFRAME.KIV";
    ASSERT_TRUE(fs::exists(dep));
    ASSERT_TRUE(fs::exists(kiv));
    EXPECT_EQ(fs::file_size(dep), 4u * 4u * JointDisplacementRecordLength);
    EXPECT_EQ(fs::file_size(kiv), 3u * 4u * MemberForceRecordLength);
    EXPECT_EQ(S().MemberCount, 3);
    EXPECT_EQ(S().ViewFlags[2], 1);

    // The finished run keeps the main window disabled until its window closes: still nothing is taken.
    EXPECT_FALSE(W().Form().enabled());
    ClickCentre(W().ModeButton(0).window());
    EXPECT_EQ(S().ResultsMode, 1);
    EXPECT_TRUE(fs::exists(dep));
    sim::click(W().Analysis().TitleBar().CloseButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !W().Analysis().Loaded(); }));

    // Enabled again, the mode button works: back to data input, the result files kept for the results button.
    ASSERT_TRUE(W().Form().enabled());
    ClickCentre(W().ModeButton(0).window());
    EXPECT_EQ(S().ResultsMode, 0);
    EXPECT_FLOAT_EQ(View3D().Scene()->Camera().Zoom, zoom);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// Each dialog and page that disables the main window: while it is open nothing of the main window takes
// input, and the dialog stays open; after it closes, the main window works.
TEST_F(Kiv3DDisabledMainWindowTest, AnOpenDialogOrPageLeavesTheMainWindowDeaf)
{
    ASSERT_NO_FATAL_FAILURE(StartWithLFrame());
    const auto closeBox = [](controls::KivForm& bar) { sim::click(bar.CloseButton(), {5, 5}); };
    const auto command = [this](int index) { return [this, index] { ClickCentre(W().Command(index).window()); }; };
    struct Case {
        std::string name;
        std::function<void()> open;
        std::function<platform::Form*()> shown;  // the open dialog's form, or null
        std::function<void()> close;
    };
    MainWindowDialogSet& d = program->Dialogs();
    const std::vector<Case> cases = {
        {"general data form", command(12),
         [&]() -> platform::Form* { return d.GeneralData() && d.GeneralData()->Loaded() ? &d.GeneralData()->Form() : nullptr; },
         [&] { closeBox(d.GeneralData()->TitleBar()); }},
        {"file browser to read", command(1),
         [&]() -> platform::Form* { return d.FileBrowser() && d.FileBrowser()->Loaded() ? &d.FileBrowser()->Form() : nullptr; },
         [&] { closeBox(d.FileBrowser()->TitleBar()); }},
        {"file browser to save", command(2),
         [&]() -> platform::Form* { return d.FileBrowser() && d.FileBrowser()->Loaded() ? &d.FileBrowser()->Form() : nullptr; },
         [&] { closeBox(d.FileBrowser()->TitleBar()); }},
        {"snap spacing box", command(8),
         [&]() -> platform::Form* { return d.SnapSpacingBox() && d.SnapSpacingBox()->Loaded() ? &d.SnapSpacingBox()->Form() : nullptr; },
         [&] { closeBox(d.SnapSpacingBox()->TitleBar()); }},
        {"exit confirmation",
         [this] {
             controls::OutTopBar& bar = W().TopBar();
             const platform::Rect close = bar.ButtonRect(controls::OutTopBar::kClose);
             sim::click(bar.window(), {(close.left + close.right) / 2, (close.top + close.bottom) / 2});
         },
         [&]() -> platform::Form* {
             return d.ExitConfirmation() && d.ExitConfirmation()->Loaded() ? &d.ExitConfirmation()->Form() : nullptr;
         },
         [&] { closeBox(d.ExitConfirmation()->TitleBar()); }},
        {"member page", command(13), [&]() -> platform::Form* { return d.Page().Loaded() ? &d.Page().Form() : nullptr; },
         [&] { sim::click(d.Page().Form(), {4, d.Page().Form().height() - 4}, platform::MouseButton::Right); }},
        {"joint page", command(15), [&]() -> platform::Form* { return d.Page().Loaded() ? &d.Page().Form() : nullptr; },
         [&] { sim::click(d.Page().Form(), {4, d.Page().Form().height() - 4}, platform::MouseButton::Right); }},
    };
    const float zoom = View3D().Scene()->Camera().Zoom;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_TRUE(sim::waitUntil([&] { return c.shown() != nullptr; })) << "did not open";
        ASSERT_FALSE(W().Form().enabled());
        TryEverything();
        EXPECT_NE(c.shown(), nullptr) << "closed by input to the main window";
        EXPECT_EQ(S().ResultsMode, 0) << "the analysis ran";
        EXPECT_FALSE(W().Analysis().Loaded());
        ASSERT_NO_FATAL_FAILURE(ExpectNothingTaken(zoom));
        if (c.shown()) c.close();
        ASSERT_TRUE(sim::waitUntil([&] { return c.shown() == nullptr; })) << "did not close";
        ASSERT_TRUE(sim::waitUntil([&] { return W().Form().enabled(); }));
    }

    // Enabled again, the main window takes its input: Escape closes the 3D view (the plan and section stay)
    // and "clear all data" clears the model.
    sim::pressKey(View3D().Host(), platform::KeyCode::Escape);
    EXPECT_TRUE(sim::waitUntil([&] { return !View3D().Loaded(); }));
    ClickCentre(W().Command(0).window());
    EXPECT_EQ(S().MemberCount, 0);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

// The print dialog, opened from the results menu, leaves the main window deaf too: ANALIZ starts no run
// under it (whose results could be printed half-written), and data input is not entered. Closed by its title
// bar, it gives the main window its input back.
TEST_F(Kiv3DDisabledMainWindowTest, ThePrintDialogLeavesTheMainWindowDeaf)
{
    ASSERT_NO_FATAL_FAILURE(StartWithLFrame());
    ClickCentre(W().ModeButton(1).window());
    ASSERT_EQ(S().ResultsMode, 1);
    sim::click(W().Analysis().TitleBar().CloseButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !W().Analysis().Loaded(); }));
    const fs::path kiv = modelFolder / "LFRAME.KIV";
    ASSERT_TRUE(fs::exists(kiv));
    const fs::file_time_type written = fs::last_write_time(kiv);

    ClickCentre(W().Command(26).window());
    PrintDialog* print = program->Print().Dialog();
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(sim::waitUntil([&] { return print->IsOpen(); }));
    EXPECT_FALSE(W().Form().enabled());
    ClickCentre(W().ModeButton(1).window());
    sim::flush();
    EXPECT_FALSE(W().Analysis().Loaded()) << "ANALIZ started a run under the print dialog";
    EXPECT_EQ(fs::last_write_time(kiv), written) << "the result files were written again";
    ClickCentre(W().ModeButton(0).window());
    EXPECT_EQ(S().ResultsMode, 1) << "data input was entered under the print dialog";
    EXPECT_TRUE(print->IsOpen());

    sim::click(print->TitleBar().CloseButton(), {5, 5});
    ASSERT_TRUE(sim::waitUntil([&] { return !print->IsOpen(); }));
    EXPECT_TRUE(W().Form().enabled());
    ClickCentre(W().ModeButton(0).window());
    EXPECT_EQ(S().ResultsMode, 0);
    for (const auto& m : messages) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace kiv3d
