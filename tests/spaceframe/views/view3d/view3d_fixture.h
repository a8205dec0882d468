#pragma once
// A 3D view pane on a form of its own, shown on the X server, with the model in the program state; and
// the camera arithmetic of the first frame worked out independently, to find where a model point lands.

#include "first_frame_projection.h"
#include "view3d_test_model.h"

#include "platform/qt/application.h"
#include "platform/qt/gl_host.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/views/view3d/scene_object.h"
#include "spaceframe/views/view3d/view3d_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kiv3d::view3dtest {

namespace sim = platform::testing;

struct Rgb {
    int R, G, B;
};

inline Rgb ToRgb(platform::Colour c) { return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)}; }

class View3DFixture : public ::testing::Test {

protected:
    static constexpr int PaneWidth = 400, PaneHeight = 326;  // drawing 400 × 300 below the title bar
    ProgramState s;
    AnalysisState a;
    std::unique_ptr<platform::Form> form;
    std::unique_ptr<View3DWindow> pane;
    std::vector<std::int32_t> openedMembers;
    std::vector<std::int32_t> shownElements;
    int sectionChanges = 0;
    int closeRequests = 0;
    std::vector<std::string> messages;
    std::vector<std::vector<std::string>> launches;
    std::string opener = "";

    void SetUp() override
    {
        platform::ensureApplication();
        sim::moveMouseAway();
        LoadLibrary(s);
        s.LoadCaseCount = 1;
        s.CurrentLoadCase = 1;
        s.LoadScale = 1;
        s.DisplacementScale[1] = 0.5;
        s.ViewFlags = {0, 0, 1};
        s.WindowLayout[1] = 1;
    }
    void TearDown() override
    {
        pane.reset();
        form.reset();
        a.Files.CloseAll();
    }

    void Open()
    {
        form = std::make_unique<platform::Form>();
        form->setGeometry(40, 40, PaneWidth, PaneHeight);
        View3DActions actions;
        actions.OpenMemberPage = [this](std::int32_t m) { openedMembers.push_back(m); };
        actions.ShowMemberResults = [this](std::int32_t e) { shownElements.push_back(e); };
        actions.SectionLineChanged = [this] { ++sectionChanges; };
        actions.ShowMessage = [this](const std::string& m) { messages.push_back(m); };
        actions.Launch = [this](const std::string& program, const std::vector<std::string>& args) {
            std::vector<std::string> call{program};
            call.insert(call.end(), args.begin(), args.end());
            launches.push_back(call);
            return true;
        };
        actions.ImageOpener = opener;
        pane = MakeView3DPane(s, &a, *form, actions);
        pane->CloseRequested = [this] { ++closeRequests; };
        pane->PaneWindow().setGeometry(0, 0, PaneWidth, PaneHeight);
        form->show();
        pane->Show();
        // The first paint of the new context builds the first scene.
        ASSERT_TRUE(sim::waitUntil([this] { return pane->Host().ContextReady() && pane->Scene() != nullptr; }));
        pane->Redraw();
        ASSERT_TRUE(sim::waitUntil([this] { return pane->Scene()->ListCount() > 0 || s.MemberCount == 0; }));
    }

    platform::Surface Frame()
    {
        pane->Redraw();
        return pane->Host().LastFrame();
    }

    // Where a model point lands in the drawing (pixels from its top-left corner) with the first frame's
    // camera.
    std::pair<double, double> Project(double X, double Y, double Z) const
    {
        return FirstFrameProjection(s.LineEnds, PaneWidth, PaneHeight - 26, X, Y, Z);
    }
    Rgb PixelAt(const platform::Surface& frame, double X, double Y, double Z) const
    {
        const auto [px, py] = Project(X, Y, Z);
        return ToRgb(frame.pixel(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))));
    }
    void Hover(double X, double Y, double Z)
    {
        const auto [px, py] = Project(X, Y, Z);
        pane->HostMouseMove(0, 0, static_cast<float>(px), static_cast<float>(py));
    }
};

// Background (0.3, 0.6, 0.7) and the glyph colour (0.7, 0.42, 0.28) in 8 bits.
inline bool IsBackground(Rgb c) { return std::abs(c.R - 77) <= 3 && std::abs(c.G - 153) <= 3 && std::abs(c.B - 179) <= 3; }
inline bool IsGlyphColour(Rgb c) { return std::abs(c.R - 179) <= 3 && std::abs(c.G - 107) <= 3 && std::abs(c.B - 71) <= 3; }
// A member face: light yellow (1, 1, 0.6) times a brightness of 0.45..0.84.
inline bool IsMemberColour(Rgb c) { return c.R >= 110 && std::abs(c.R - c.G) <= 3 && std::abs(c.B - c.R * 0.6) <= 4; }

}  // namespace kiv3d::view3dtest
