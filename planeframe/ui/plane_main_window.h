// KivMain, Kiv1's main window: a frameless form that fills the screen (or the stored size), with the top
// bar, the file and mode buttons, the tool frames, the load-case and text-size lists, the coordinate
// read-out, the drawing canvas SCR with its lines and hover label, the prompt line, the logo strip, the
// sample-project picture and the two context menus. It carries the model core's calls to its controls
// (PlaneMainWindowPort), gives the drawing its canvas (PlaneCanvasHost), and hands every click to the
// steering (PlaneMainCommands, PlaneCanvasMouse).
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/button.h"
#include "controls/button_frame.h"
#include "controls/cad_logo.h"
#include "controls/out_top_bar.h"
#include "planeframe/drawing/plane_canvas_host.h"
#include "planeframe/drawing/qt/surface_plane_canvas.h"
#include "planeframe/model/plane_program_state.h"
#include "planeframe/model/plane_window_port.h"
#include "planeframe/ui/plane_canvas_mouse.h"
#include "planeframe/ui/plane_main_commands.h"
#include "planeframe/ui/plane_main_window_dialogs.h"
#include "planeframe/ui/plane_window_controls.h"
#include "platform/qt/combo_box.h"
#include "platform/qt/label.h"
#include "platform/qt/main_window_placement.h"
#include "platform/qt/popup_menu.h"
#include "platform/qt/window.h"

namespace kiv1 {

class PlaneMainWindow : public PlaneMainWindowPort, public PlaneCanvasHost, public PlaneWindowControls {
public:
    static constexpr int CommandCount = 29;

    // Loads the window (settings, size, language, controls). `readSetting(key, fallback)` reads the
    // per-user section "Settings"; `screen` is the screen's size and `bar` the desktop's task bar.
    struct Environment {
        std::function<std::string(const std::string&, const std::string&)> readSetting;
        int screenWidth = 1024;
        int screenHeight = 768;
        platform::TaskBar taskBar;
    };
    PlaneMainWindow(PlaneProgramState& s, const Environment& environment);
    ~PlaneMainWindow() override;
    PlaneMainWindow(const PlaneMainWindow&) = delete;
    PlaneMainWindow& operator=(const PlaneMainWindow&) = delete;

    // The environment of the running desktop: the settings of "KIVORA V14.0", the screen and its panels.
    static Environment DesktopEnvironment();

    void SetDialogs(PlaneMainWindowDialogs dialogs) { commands_.SetDialogs(std::move(dialogs)); }
    // Ends the program (the exit confirmation's OK, a failed start-up).
    std::function<void(int exitCode)> EndProgram;

    // ---- parts, for the program and tests ----
    platform::Form& Form() { return *form_; }
    PlaneMainCommands& Commands() { return commands_; }
    PlaneCanvasMouse& Mouse() { return mouse_; }
    controls::OutTopBar& TopBar() { return *topBar_; }
    controls::Button& Command(int index) { return *command_.at(static_cast<std::size_t>(index)); }
    controls::Button& ModeButton(int index) { return *mainOps_.at(static_cast<std::size_t>(index)); }
    controls::ButFrm& ToolFrame(int index) { return *frames_.at(static_cast<std::size_t>(index)); }
    platform::ComboBox& Combo1() { return *combo1_; }
    platform::ComboBox& Combo2() { return *combo2_; }
    platform::Window& Canvas() { return *scr_; }
    platform::Label& PromptLine() { return *altnot_; }
    platform::Label& HoverLabel() { return *label1_; }
    platform::Label& Coordinate(int axis) { return axis == 0 ? *koorx_ : *koory_; }
    platform::Window& Helpimg() { return *helpimg_; }
    controls::CadLogo& Logo() { return *cadLogo_; }
    platform::PopupMenu& MemberMenu() { return memberMenu_; }
    platform::PopupMenu& JointMenu() { return jointMenu_; }
    SurfacePlaneCanvas& Drawing() { return *drawing_; }
    const std::vector<RubberBand>& JointRubberBands() const { return rubberBands_; }

    // ---- PlaneMainWindowPort ----
    void layoutControls(const PlaneWindowLayout& layout) override;
    void showAndRefresh() override;
    void setCaseList(const std::vector<std::string>& items, int shownItem) override;
    void fitAndRedraw() override;
    void prepareOverview() override;
    void enable() override;
    void showMessage(const std::string& text) override;

    // ---- PlaneCanvasHost ----
    PlaneCanvas& canvas() override { return *drawing_; }
    PlaneCanvas* overviewCanvas() override { return overviewCanvas_.get(); }
    void setOverviewVisible(bool visible) override;
    kiv1::PixelRect canvasPlacement() const override;
    void clipCursor(const kiv1::PixelRect& rect) override;
    void setAnalysisEnabled(bool enabled) override;
    void setPrompt(const std::string& text) override;
    void showRubberBands(const std::vector<RubberBand>& lines) override;

    // ---- PlaneWindowControls ----
    bool commandPressed(int index) const override;
    void setCommandPressed(int index, bool pressed) override;
    void setCommandEnabled(int index, bool enabled) override;
    bool modePressed(int index) const override;
    void setModePressed(int index, bool pressed) override;
    void setFrameVisible(int frame, bool visible) override;
    void setBusyCursor(bool busy) override;
    void refreshWindow() override;
    void showCaseEntry(int entry) override;
    void showZoomRectangle(int x1, int y1, int x2, int y2) override;
    void showMemberRubberBand(int x1, int y1, int x2, int y2) override;
    void hideWindowLines() override;
    bool windowLinesVisible() const override { return line1Visible_; }
    bool jointRubberBandsVisible() const override { return !rubberBands_.empty(); }
    void showPanLine(int x1, int y1, int x2, int y2) override;
    void hidePanLine() override;
    void setPanPointer(bool on) override;
    bool panPointer() const override { return panPointer_; }
    void showHoverLabel(const std::string& text, int left, int top) override;
    void hideHoverLabel() override;
    void setCoordinates(const std::string& x, const std::string& y) override;
    void popupMemberMenu(const std::string& firstItem, int x, int y) override;
    void popupJointMenu(const std::string& firstItem, int x, int y) override;
    void focusAfterWheel() override;
    void minimise() override;
    bool openDocument(const std::filesystem::path& path) override;

    // Whether a data page is shown (the wheel hands it the focus); the program sets it.
    std::function<bool()> DataPageShown;
    // Hides the result pages window when shown (the top bar's minimise); the program sets it.
    std::function<void()> HideResultWindows;

private:
    struct Line {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int width = 1;
    };

    void BuildTopBar();
    void BuildFrames();
    void BuildCanvas();
    void BuildMenus();
    controls::Button& MakeCommand(platform::Window& parent, int index, int style, int left, int top, int width, int height);
    controls::ButFrm& MakeFrame(platform::Window& parent, int index, const char* caption, const char* english, int border,
                                int left, int top, int width, int height);
    void ResizeCanvas(int width, int height);
    void ComposeCanvas();

    PlaneProgramState& s_;
    PlaneMainCommands commands_;
    PlaneCanvasMouse mouse_;
    bool fillingLists_ = false;
    bool fixedSize_ = false;
    platform::PixelRect placement_;

    std::unique_ptr<platform::Form> form_;
    std::unique_ptr<controls::OutTopBar> topBar_;
    std::array<std::unique_ptr<controls::Button>, CommandCount> command_{};
    std::array<std::unique_ptr<controls::Button>, 2> mainOps_{};
    std::array<std::unique_ptr<controls::ButFrm>, 6> frames_{};
    std::unique_ptr<controls::ButFrm> butFrm2_;
    std::unique_ptr<platform::Label> label2Case_, label2Font_;
    std::unique_ptr<platform::ComboBox> combo1_, combo2_;
    std::unique_ptr<platform::Label> koorx_, koory_;
    std::unique_ptr<platform::Window> scr_;
    std::unique_ptr<platform::Label> label1_, altnot_;
    std::unique_ptr<controls::CadLogo> cadLogo_;
    std::unique_ptr<platform::Window> helpimg_;
    std::unique_ptr<SurfacePlaneCanvas> drawing_;
    // DYNZOOM: the overview canvas, never shown.
    std::unique_ptr<platform::Form> dynzoom_;
    std::unique_ptr<platform::Window> dynzoomCanvas_;
    std::unique_ptr<SurfacePlaneCanvas> overviewCanvas_;
    platform::PopupMenu memberMenu_, jointMenu_;

    // The lines laid over the drawing (drawn by inverting the pixels under them).
    std::array<Line, 4> windowLines_{};  // Line1..Line4
    bool line1Visible_ = false;
    int windowLineCount_ = 0;            // 4 for the zoom rectangle, 1 for the member rubber band
    Line panLine_;
    bool panLineVisible_ = false;
    bool panPointer_ = false;
    std::vector<RubberBand> rubberBands_;
};

}  // namespace kiv1
