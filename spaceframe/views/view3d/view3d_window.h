#pragma once
// The 3D view window (VIEW3D): a pane of the main window with its title bar, four small buttons (zoom all,
// the section and member pick tools, the bitmap export), a box naming the member under the cursor while a
// pick tool is on, and the GL host that draws the current scene object.
//
// How the main window wires it:
//  - its ViewPaneFactory returns MakeView3DPane(state, analysis, clientArea, actions) for ViewWindow::View3D
//    and keeps the pane (as ViewPane, and as View3DWindow for the calls below);
//  - its ViewHost forwards RenewScene3D() to RebuildScene(), Redraw3D() to Redraw() and
//    ComputeModelExtents() to ComputeModelExtents() while the pane is loaded;
//  - CloseRequested (the title bar's close) goes to its usual view-closing rule;
//  - View3DActions open the member page (data mode) and the member results (results mode) after a pick
//    with the member tool; the rest goes through the state's ViewHost.

#include "spaceframe/ui/view_pane.h"
#include "spaceframe/views/view3d/scene_state.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class GlHost;
class Label;
}
namespace controls {
class Button;
class KivMiniForm;
}

namespace kiv3d {

struct ProgramState;
struct AnalysisState;
class SceneObject;

// What a committed pick asks of the rest of the program.
struct View3DActions {
    std::function<void(std::int32_t member)> OpenMemberPage;        // data mode, member tool
    std::function<void(std::int32_t element)> ShowMemberResults;   // results mode, member tool
    // After the section tool set a new section line (the pane has run FitViewWindows(s, 1) and the plan and
    // section zoom-all of the open views through the ViewHost); optional.
    std::function<void()> SectionLineChanged;
    // The export's message; without it the message goes to the ViewHost's ShowMessage.
    std::function<void(const std::string& text)> ShowMessage;
    // Starts the image opener; defaults to a detached process.
    std::function<bool(const std::string&, const std::vector<std::string>&)> Launch;
    std::string ImageOpener = "\x01";  // "\x01": look for the desktop's opener; "" none
};

class View3DWindow : public ViewPane {
public:
    View3DWindow(ProgramState& s, AnalysisState* analysis, platform::Window& clientArea, View3DActions actions);
    ~View3DWindow() override;

    platform::Window& PaneWindow() override;
    void Show() override;
    void Unload() override;
    bool Loaded() const override { return loaded_; }
    void Resize() override;
    void ZoomAll() override;
    void Redraw() override;

    // A new scene object from the model as it stands, then a re-initialisation of the GL host.
    void RebuildScene() override;
    // The model's extents and the scene shift from the joints.
    void ComputeModelExtents() override;

    // Button clicks by index: 0 zoom all, 1 section tool, 2 member tool, 3 export.
    void ClickButton(int index);
    // Mouse and wheel events as the GL host passes them (pixels in the drawing; button 1 left, 2 right).
    void HostMouseDown(int button, int shift, float x, float y);
    void HostMouseMove(int button, int shift, float x, float y);
    void HostMouseUp(int button, int shift, float x, float y);
    void HostWheel(int rotation, int keyState);

    // For tests and pictures.
    platform::GlHost& Host();
    controls::KivMiniForm& TitleBar();
    SceneObject* Scene() { return scene_.get(); }
    View3DState& ViewState() { return view_; }
    const std::string& ValueBoxText() const;
    bool ValueBoxVisible() const;
    bool ToolButtonDown(int index) const;

private:
    void PlaceValueBox(int paneWidth);
    void Load();
    void EndPickTool(bool rebuild);
    void ApplyPickResult();
    void PointerRule(int button);

    ProgramState& s_;
    AnalysisState* analysis_;
    View3DActions actions_;
    View3DState view_;
    std::unique_ptr<platform::Window> pane_;
    std::unique_ptr<controls::KivMiniForm> title_;
    std::unique_ptr<controls::Button> buttons_[4];
    std::unique_ptr<platform::Label> valueBox_;
    std::unique_ptr<platform::GlHost> host_;
    std::unique_ptr<SceneObject> scene_;
    bool loaded_ = false;
    bool closePressed_ = false;
};

std::unique_ptr<View3DWindow> MakeView3DPane(ProgramState& s, AnalysisState* analysis,
                                             platform::Window& clientArea, View3DActions actions);

}  // namespace kiv3d
