// The steering of Kiv1's main window, without windows: the command buttons Command(0..28), the mode
// buttons MainOps(0..1), the two lists, the top bar, the sample-project picture, the end of every pick
// (CancelPickState) and the redraw of the current mode. It acts on the program state, the window's
// controls (PlaneWindowControls), the canvas (PlaneCanvasHost) and the launchers of pages and dialogs.
#pragma once

#include <string>

#include "planeframe/drawing/plane_canvas_host.h"
#include "planeframe/model/plane_program_state.h"
#include "planeframe/ui/plane_main_window_dialogs.h"
#include "planeframe/ui/plane_window_controls.h"

namespace kiv1 {

class PlaneMainCommands {
public:
    PlaneMainCommands(PlaneProgramState& s, PlaneWindowControls& controls, PlaneCanvasHost& host)
        : s_(s), w_(controls), host_(host)
    {
    }

    void SetDialogs(PlaneMainWindowDialogs dialogs) { dialogs_ = std::move(dialogs); }
    const PlaneMainWindowDialogs& Dialogs() const { return dialogs_; }

    // A command button was clicked (a check button has already changed its pressed state).
    void CommandClick(int index);
    // A mode button was clicked (it has already toggled itself): 0 data input, 1 analysis results.
    void ModeClick(int index);
    // Ends every pick in progress: PickStep, ZoomWindowMode, PendingCommand and MemberDrawState 0, the
    // window lines, joint rubber bands and hover label hidden, the prompt emptied.
    void CancelPickState();
    // Releases the button of the command a dialog or page was opened with (when it closes).
    void ReleaseCommand(int index);

    // Back to data input after a model was read: every pick ends, the data frames show, the view is fitted.
    void ReturnToDataInput();

    // The text-size list (Combo1) and the load-case list (Combo2) were clicked on an entry.
    void FontSizeClick(const std::string& entryText);
    void LoadCaseClick(int entry);
    // The top bar: 0 close, 1 minimise; 2 and 3 do nothing.
    void TopBarClick(int button);
    // The sample-project picture.
    void SampleProjectClick();

    // The redraw after a view or case change, without refitting.
    void RedrawCurrentMode();
    // Refits the view to the model and redraws the current mode.
    void FitAndRedraw();

    // The prompt line in the chosen language.
    void SetPrompt(const std::string& turkish, const std::string& english);

private:
    void ArmEditCommand(int command, const std::string& turkish, const std::string& english);
    void OpenOrRelease(int index, const std::function<void()>& launcher);
    void ShowPage(int index, int kind, int record);
    void ToggleDiagram(bool displacements);
    void EnterDataInput();
    void EnterResults();
    void OpenHelp();

    PlaneProgramState& s_;
    PlaneWindowControls& w_;
    PlaneCanvasHost& host_;
    PlaneMainWindowDialogs dialogs_;
};

}  // namespace kiv1
