// The steering of Kiv3D's main window, without windows: the command buttons (Button1), the mode buttons
// (MainOps), the view switches (ViewBut), the scale box (TxtScale), the text-size list (Combo1), the
// load-case list (Combo2), the top bar's buttons and the print-viewer rule. It acts on the program state,
// the analysis state and the main window, which it reaches through MainWindowPort (the window's own
// ViewHost calls go through s.Host()). The views, the data pages and printing share this one place.
#pragma once

#include <filesystem>
#include <string>

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/main_outside_files.h"
#include "spaceframe/ui/result_files_check.h"

namespace kiv3d {

// The dialogs and outside windows the commands open.
enum class MainDialog {
    FileBrowser,         // commands 1 (read) and 2 (save); FileBrowserMode tells which
    SnapSpacingBox,      // command 8
    StructureGenerator,  // command 9, modal
    ProfileSheet,        // command 10
    GroupProfileSheet,   // command 11
    GeneralData,         // command 12
    MemberSheet,         // command 13
    DataCleanup,         // command 14, modal
    JointSheet,          // command 15
    PrintDialog,         // command 26 and the top bar's print button
    PrintFileViewer,     // command 28
    ExitConfirmation,    // the top bar's close button
};

// The section view's picture, chosen by the mode and the diagram switches.
enum class SectionPicture { Data, Displacements, Moments };

// What the steering asks of the main window besides its ViewHost.
class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;

    virtual bool CommandButtonPressed(int index) const = 0;
    virtual void SetCommandButtonEnabled(int index, bool enabled) = 0;
    virtual bool ViewSwitchPressed(int view) const = 0;
    virtual void SetViewSwitchPressed(int view, bool pressed) = 0;
    // The prompt line's text (empty clears it).
    virtual void SetPrompt(const std::string& text) = 0;
    // The hourglass over the program, or the default pointer.
    virtual void SetBusyCursor(bool busy) = 0;

    // The view windows: show (loading it when needed) and unload.
    virtual void ShowView(ViewWindow view) = 0;
    virtual void UnloadView(ViewWindow view) = 0;
    // Drawings of the views (the calls do nothing for a view that is not open).
    virtual void PlanRedraw() = 0;
    virtual void SectionRedraw(SectionPicture picture) = 0;
    virtual void MomentDiagramZoomAll() = 0;

    // Opens a dialog or an outside window; false when the window has none to open.
    virtual bool OpenDialog(MainDialog dialog) = 0;
    // Runs the analysis in the analysis window (RunAnalysisCommand); true when it succeeded.
    virtual bool RunAnalysis() = 0;
    // Shows the member results window for an analysis element.
    virtual void ShowMemberResults(int element) = 0;
    // Unloads the member results and analysis windows where they are shown.
    virtual void UnloadResultWindows() = 0;
    virtual void MinimiseMainWindow() = 0;
    // Opens a document with the desktop's program for it; false when it could not be opened.
    virtual bool OpenDocument(const std::filesystem::path& path) = 0;
    // The results shown are now those of the model as it stands: after a successful run, and after the
    // results switch opened the result files of the model. Printing takes its results as current from here.
    virtual void ResultsBecameCurrent() {}
};

// The number text the scale box shows: the shortest decimal form, "." as separator, no zero before it.
std::string ScaleText(float scale);
// The section view's picture in force (the rule every redraw of the section view follows).
SectionPicture CurrentSectionPicture(const ProgramState& s);

class MainCommands {
public:
    MainCommands(ProgramState& s, AnalysisState& a, MainWindowPort& window) : s_(s), a_(a), w_(window) {}

    // A command button was clicked (a toggle button has already changed its pressed state).
    void CommandClick(int index);
    // A mode button was clicked: 0 data input, 1 analysis, 2 analysis results.
    void ModeClick(int index);
    // A view switch was clicked (it has already changed its pressed state): 0 plan, 1 section, 2 3D.
    void ViewSwitchClick(int view);
    // A view asks to close (its own close button, or its view switch released). The last open view stays
    // open and its switch is pressed again; any other is unloaded and the rest tiled again.
    void CloseView(int view);
    // The scale box: Enter, and the box losing the focus.
    void ScaleEntered(const std::string& text);
    void ScaleLostFocus(const std::string& text);
    // The text-size list and the load-case list were clicked on an entry.
    void FontSizeClick(const std::string& entryText);
    void LoadCaseClick(int entry);
    // The top bar's buttons: 0 close, 1 minimise, 2 print, 3 help.
    void TopBarClick(int button);
    // The sample-project picture.
    void SampleProjectClick();
    // Enables the print-file viewer button (28) when the model has a print file.
    void ApplyPrintViewerRule();
    // Mode buttons, tool frames, scale caption and box in data input (no redraw): what a model read, a
    // failed analysis and a refused results switch leave.
    void EnterDataInput();
    // Redraws every open view by the rules of the mode.
    void RedrawAllViews();

private:
    void ClearPendingState();
    void CommonPath(int index);
    void ReleaseActiveToolButton();
    void OpenOrRelease(int index, MainDialog dialog);
    void OpenModal(int index, MainDialog dialog);
    void SetPendingCommand(int command, const std::string& turkish, const std::string& english);
    void ZoomAll();
    void ToggleDiagram(bool displacements);
    void ShowResultsFrames(int pressedModeButton);
    void ShowDiagramsAfterResults();
    void RunAnalysisMode();
    void ResultsMode();
    void OpenHelp();
    void OpenOutsideDocument(const std::filesystem::path& path);
    void StoreScale(float value);
    float ScaleInForce() const;

    ProgramState& s_;
    AnalysisState& a_;
    MainWindowPort& w_;
    bool refusingScale_ = false;  // the refusal's message is showing
};

}  // namespace kiv3d
