// KivMain, Kiv3D's main window: a frameless form that fills the screen (or the size the settings give),
// with the top bar and its mode buttons, file buttons and tool menus, the left strip with the VIEW and
// LIBRARY menus and the logo, the bottom bar with the task-bar button, the coordinates and the prompt
// line, and the client area holding the plan, section and 3D views. It runs the program's start-up on its
// first activation, carries the model core's calls to its controls and views (ViewHost), and hands every
// click to the steering (MainCommands).
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "controls/button.h"
#include "controls/button_frame.h"
#include "controls/cad_logo.h"
#include "controls/out_top_bar.h"
#include "platform/qt/combo_box.h"
#include "platform/qt/label.h"
#include "platform/qt/text_box.h"
#include "platform/qt/window.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/analysis_window.h"
#include "spaceframe/ui/dialog_frame.h"
#include "spaceframe/ui/main_command_table.h"
#include "spaceframe/ui/main_commands.h"
#include "spaceframe/ui/main_window_dialogs.h"
#include "spaceframe/ui/main_window_layout.h"
#include "spaceframe/ui/member_results_window.h"
#include "spaceframe/ui/view_pane.h"
#include "spaceframe/ui/view_split_grips.h"

namespace kiv3d {

class KivMain : public ViewHost, public MainWindowPort {
public:
    // Bar sizes in pixels.
    static constexpr int kTopHeight = 80, kLeftWidth = 53, kBottomHeight = 22;
    static constexpr int kCommandCount = 30;

    // Loads the window (settings, size, language, bars); `executableFolder` is where the program's folder
    // is looked for at start-up. An empty pane factory gives empty view panes.
    KivMain(ProgramState& s, AnalysisState& a, std::filesystem::path executableFolder, MainWindowDialogs dialogs = {},
            ViewPaneFactory panes = {});
    ~KivMain() override;

    // Shows the window; its first activation opens the views and runs the start-up.
    void Show();
    // The first activation: only while StartupDone is 0.
    void Activate();
    // Ends the program (after a failed start-up, or when the exit confirmation decides so). The default
    // leaves the event loop with the given code.
    std::function<void(int exitCode)> EndProgram;
    // Raised when the results shown have become those of the model as it stands (a successful run, or the
    // results switch); the report printer takes them as current from then on.
    std::function<void()> ResultsCurrent;
    // Raised when the selection has been cleared: the views hide their selection tools.
    std::function<void()> SelectionToolsHidden;
    // The launchers, which the program may set after the window exists (they need its services).
    void SetDialogs(MainWindowDialogs dialogs) { dialogs_ = std::move(dialogs); }
    // What the main window offers its dialogs.
    MainWindowServices Services();

    // ---- Parts, for the program and tests ----
    platform::Form& Form() { return *form_; }
    MainCommands& Commands() { return commands_; }
    controls::OutTopBar& TopBar() { return *topBar_; }
    controls::Button& Command(int index) { return *button1_.at(static_cast<std::size_t>(index)); }
    bool HasCommand(int index) const { return index >= 0 && index < kCommandCount && button1_[static_cast<std::size_t>(index)]; }
    controls::Button& ModeButton(int index) { return *mainOps_.at(static_cast<std::size_t>(index)); }
    controls::Button& ViewSwitch(int index) { return *viewBut_.at(static_cast<std::size_t>(index)); }
    controls::ButFrm& ToolFrame(int index) { return *frames_.at(static_cast<std::size_t>(index)); }
    controls::ButFrm& CoordinatesFrame() { return *butFrm2_; }
    controls::CadLogo& Logo() { return *cadLogo_; }
    controls::Button& TaskBarButton() { return *taskBar_; }
    platform::ComboBox& Combo1() { return *combo1_; }
    platform::ComboBox& Combo2() { return *combo2_; }
    platform::TextBox& TxtScale() { return *txtScale_; }
    platform::Label& Label2(int index) { return *label2_.at(static_cast<std::size_t>(index)); }
    platform::Label& PromptLine() { return *altnot_; }
    platform::Label& UnitLabel() { return *label4_; }  // the "m" after the coordinates
    platform::Label& Coordinate(int axis) { return *koor_.at(static_cast<std::size_t>(axis)); }
    platform::Window& Helpimg() { return *helpimg_; }
    platform::Window& PictureTop() { return *pictureTop_; }
    platform::Window& PictureLeft() { return *pictureLeft_; }
    platform::Window& PictureBottom() { return *pictureBottom_; }
    platform::Window& ClientArea() { return *clientArea_; }
    ViewPane& Pane(ViewWindow view) { return *panes_.at(static_cast<std::size_t>(view)); }
    // The grips that drag the splits between the view panes.
    ViewSplitGrips& SplitGrips() { return *splitGrips_; }
    AnalysisWindow& Analysis() { return *analysis_; }
    MemberResultsWindow& MemberResults() { return *memberResults_; }
    // The desktop panels as the window sees them (tests may put others in).
    TaskBar DesktopTaskBar() const;
    void SetDesktopTaskBarForTesting(const TaskBar& bar) { testTaskBar_ = bar; hasTestTaskBar_ = true; }

    // ---- ViewHost ----
    void ShowMessage(const std::string& text) override;
    void ClearLoadCaseList() override;
    void AddLoadCaseItem(const std::string& text) override;
    int LoadCaseItemCount() const override;
    void SelectLoadCaseItem(int item) override;
    void SetLoadCaseListTag(const std::string& tag) override;
    void ClearFontSizeList() override;
    void AddFontSizeItem(const std::string& text) override;
    void SelectFontSizeItem(int item, const std::string& text) override;
    void SetModeButton(int button, bool pressed) override;
    void SetModeButtonEnabled(int button, bool enabled) override;
    void ReturnToDataInput() override;
    void SetCommandButtonPressed(int button, bool pressed) override;
    void PlaceHelpButton(double left) override;
    void SetScaleCaption(const std::string& text) override;
    void SetScaleText(const std::string& text) override;
    void ClearPromptLine() override;
    void SetToolFrameVisible(int frame, bool visible) override;
    void SetLevelSlider(ViewWindow view, const SliderValues& values) override;
    double PlanSurfaceHeight() const override;
    void ShowPrompt(const std::string& text) override;
    void SectionZoomAll() override;
    void PlanZoomAll() override;
    void ComputeModelExtents() override;
    void RenewScene3D() override;
    void Redraw3D() override;
    void RedrawAllViews() override;
    void HideSelectionTools() override;
    void ShowCoordinates(const std::string& x, const std::string& y, const std::string& z) override;
    void HidePointMarkers() override;
    double InnerWidth() const override;
    double InnerHeight() const override;
    void PlaceView(ViewWindow view, const WindowRect& rect) override;
    void ResizeView(ViewWindow view) override;
    void ProcessEvents() override;
    std::string ReadSetting(const std::string& section, const std::string& key,
                            const std::string& fallback) const override;

    // ---- MainWindowPort ----
    bool CommandButtonPressed(int index) const override;
    void SetCommandButtonEnabled(int index, bool enabled) override;
    bool ViewSwitchPressed(int view) const override;
    void SetViewSwitchPressed(int view, bool pressed) override;
    void SetPrompt(const std::string& text) override;
    void SetBusyCursor(bool busy) override;
    void ShowView(ViewWindow view) override;
    void UnloadView(ViewWindow view) override;
    void PlanRedraw() override;
    void SectionRedraw(SectionPicture picture) override;
    void MomentDiagramZoomAll() override;
    bool OpenDialog(MainDialog dialog) override;
    bool RunAnalysis() override;
    void ShowMemberResults(int element) override;
    void UnloadResultWindows() override;
    void MinimiseMainWindow() override;
    bool OpenDocument(const std::filesystem::path& path) override;
    void ResultsBecameCurrent() override;

private:
    void Load();
    void BuildTopBar();
    void BuildLeftStrip();
    void BuildBottomBar();
    void BuildViews(ViewPaneFactory factory);
    controls::Button& MakeCommandButton(platform::Window& parent, int index, int style);
    void ArrangeMenu(controls::ButFrm& frame, CommandFrame which, int left, int top);
    void LayoutBars();
    // Lays the coordinate read-out's labels side by side, each wide enough for what it shows; true when the
    // read-out's frame changed its width.
    bool FitCoordinateLabels();
    // A resize: the bars laid out, the views tiled and fitted again.
    void Resized();
    void ToggleTaskBarRoom();
    ViewPane* LoadedPane(ViewWindow view);
    void EnableAnalysisForModel();

    ProgramState& s_;
    AnalysisState& a_;
    std::filesystem::path executableFolder_;
    MainWindowDialogs dialogs_;
    MainCommands commands_;
    bool fillingLists_ = false;  // selections made from code raise no click
    bool ending_ = false;
    TaskBar testTaskBar_;
    bool hasTestTaskBar_ = false;

    std::unique_ptr<platform::Form> form_;
    std::unique_ptr<platform::Window> pictureTop_, pictureLeft_, pictureBottom_, clientArea_;
    std::unique_ptr<controls::OutTopBar> topBar_;
    std::array<std::unique_ptr<controls::Button>, kCommandCount> button1_{};
    std::array<std::unique_ptr<controls::Button>, 3> mainOps_{};
    std::array<std::unique_ptr<controls::Button>, 3> viewBut_{};
    std::array<std::unique_ptr<controls::ButFrm>, 6> frames_{};
    std::unique_ptr<controls::ButFrm> butFrm2_;
    std::unique_ptr<platform::ComboBox> combo1_, combo2_;
    std::unique_ptr<platform::TextBox> txtScale_;
    std::array<std::unique_ptr<platform::Label>, 3> label2_{};
    std::array<std::unique_ptr<platform::Label>, 3> koor_{};
    std::unique_ptr<platform::Label> label4_, altnot_;
    std::unique_ptr<controls::CadLogo> cadLogo_;
    std::unique_ptr<platform::Window> helpimg_;
    std::unique_ptr<controls::Button> taskBar_;
    std::array<std::unique_ptr<ViewPane>, 3> panes_{};
    std::unique_ptr<ViewSplitGrips> splitGrips_;
    std::unique_ptr<AnalysisWindow> analysis_;
    std::unique_ptr<MemberResultsWindow> memberResults_;
};

}  // namespace kiv3d
