// The 3D pane on a platform without OpenGL (Qt's offscreen platform, where the main window's widget
// tests run): it shows, lays out and handles its tools without a context, and draws nothing.
#include "view3d_test_model.h"

#include "platform/qt/application.h"
#include "platform/qt/gl_host.h"
#include "platform/qt/testing/input_simulation.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/views/view3d/view3d_window.h"

#include <gtest/gtest.h>

namespace kiv3d::view3dtest {
namespace {

namespace sim = platform::testing;

TEST(View3DWithoutOpenGl, PaneShowsAndHandlesItsToolsWithoutAContext)
{
    platform::ensureApplication();
    ProgramState s;
    AnalysisState a;
    LoadLibrary(s);
    BuildPortal(s);
    s.ViewFlags = {0, 0, 1};
    platform::Form form;
    form.setGeometry(10, 10, 300, 226);
    auto pane = MakeView3DPane(s, &a, form, {});
    pane->PaneWindow().setGeometry(0, 0, 300, 226);
    form.show();
    pane->Show();
    sim::flush();
    EXPECT_TRUE(pane->Loaded());
    EXPECT_FALSE(pane->Host().ContextReady());
    EXPECT_EQ(pane->Host().top(), 26);
    pane->Redraw();
    pane->ZoomAll();
    pane->RebuildScene();
    pane->ClickButton(2);
    pane->HostMouseMove(0, 0, 150, 100);
    pane->HostMouseDown(1, 0, 150, 100);
    pane->HostWheel(120, 0);
    sim::flush();
    EXPECT_EQ(pane->ViewState().PickedName, "");
    EXPECT_EQ(pane->Host().LastFrame().width(), 300);
    pane->Unload();
    EXPECT_FALSE(pane->Loaded());
}

}  // namespace
}  // namespace kiv3d::view3dtest
