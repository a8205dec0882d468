/*
 * Turns the main window's button clicks into changes of the shared PlaneProgramState and into
 * calls on the window (w_), the drawing host (host_) and the dialog launchers (dialogs_). A
 * command click presses one tool button, records it as the active command and sheet kind, and
 * clears any pending pick. It then runs that command: a redraw, a toggle, an armed edit pick, or a
 * dialog or page. When a launcher is unset, its button is released instead. Mode clicks switch
 * between data input and results; entering results runs the analysis and falls back to data input
 * if the run fails.
 */
#include "planeframe/ui/plane_main_commands.h"

#include <cmath>

#include "planeframe/analysis/plane_run_analysis.h"
#include "planeframe/drawing/model_view.h"
#include "planeframe/drawing/plane_view.h"
#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/plane_new_model.h"
#include "planeframe/ui/plane_command_table.h"
#include "planeframe/ui/plane_outside_files.h"
#include "platform/text/number_routines.h"

namespace kiv1 {

void PlaneMainCommands::SetPrompt(const std::string& turkish, const std::string& english)
{
    host_.setPrompt(PickLanguageText(s_, turkish, english));
}

// Drops any pick in progress (zoom window, pending edit, member drawing) and clears its prompt,
// window lines, hover label and rubber bands. The active tool button is enabled again.
void PlaneMainCommands::CancelPickState()
{
    s_.PickStep = 0;
    s_.ZoomWindowMode = 0;
    s_.PendingCommand = 0;
    s_.MemberDrawState = 0;
    w_.hideWindowLines();
    host_.setPrompt("");
    w_.hideHoverLabel();
    w_.setCommandEnabled(s_.ActiveToolButton, true);
    host_.showRubberBands({});
}

void PlaneMainCommands::ReleaseCommand(int index)
{
    // Indices outside the command table are ignored.
    if (index >= 0 && index < PlaneCommandCount) w_.setCommandPressed(index, false);
}

// Stores the edit command number that CommandClick passes (1 select, 2 copy, 3 edit, 4 delete, 5
// move joint) and shows its prompt. CancelPickState or the next command click sets it back to 0.
void PlaneMainCommands::ArmEditCommand(int command, const std::string& turkish, const std::string& english)
{
    s_.PendingCommand = command;
    SetPrompt(turkish, english);
}

void PlaneMainCommands::OpenOrRelease(int index, const std::function<void()>& launcher)
{
    // With no launcher wired, the button is released so that it does not stay pressed.
    if (launcher)
        launcher();
    else
        ReleaseCommand(index);
}

void PlaneMainCommands::ShowPage(int index, int kind, int record)
{
    // The record is set before the page opens. CommandClick passes count+1, one past the last
    // record of that table.
    s_.CurrentRecord = record;
    if (dialogs_.ShowPage)
        dialogs_.ShowPage(kind);
    else
        ReleaseCommand(index);
}

void PlaneMainCommands::RedrawCurrentMode() { kiv1::RedrawCurrentMode(s_, host_); }

void PlaneMainCommands::FitAndRedraw() { kiv1::FitAndRedraw(s_, host_); }

void PlaneMainCommands::CommandClick(int index)
{
    if (index < 0 || index >= PlaneCommandCount) return;
    // Only the clicked button stays pressed.
    for (int i = 0; i < PlaneCommandCount; ++i) w_.setCommandPressed(i, i == index);
    s_.ActiveToolButton = index;
    s_.SheetKind = index;
    s_.PendingCommand = 0;
    s_.PickStep = 0;

    switch (index) {
    case 0:
        FitAndRedraw();
        UpdateOverviewThumbnail(s_, host_);
        break;
    case 1:
        SetPrompt("ZOOM WINDOW ICIN 1. NOKTAYI SECIN", "SELECT 1. POINT FOR ZOOM WINDOW  ");
        s_.ZoomWindowMode = 1;
        s_.PickStep = 0;
        break;
    case 2: OpenHelp(); break;
    case 6:
        // 1-x flips a 0/1 flag, and the model view is redrawn at once.
        s_.GridOn = 1 - s_.GridOn;
        DrawModelView(s_, host_);
        break;
    case 7:
        s_.SnapOn = 1 - s_.SnapOn;
        DrawModelView(s_, host_);
        break;
    case 8:
        // Mode 1 is the snap-spacing use of the shared input box; case 22 sets 0 for the save name
        // before the same box opens.
        s_.InputDialogMode = 1;
        OpenOrRelease(index, dialogs_.ShowSnapSpacingBox);
        break;
    case 10: ShowPage(index, 10, s_.ProfileCount + 1); break;
    case 11: ShowPage(index, 11, s_.GroupProfileCount + 1); break;
    case 12: OpenOrRelease(index, dialogs_.ShowMainData); break;
    case 13: ShowPage(index, 13, s_.MemberCount + 1); break;
    case 14: ShowPage(index, 14, s_.PlaneLoadTypeCount + 1); break;
    case 15: ShowPage(index, 15, s_.JointCount + 1); break;
    case 16: ArmEditCommand(1, "ELEMAN veya NOKTA SECIN", "SELECT MEMBER OR JOINT "); break;
    case 17: ArmEditCommand(2, "KOPYALAMA ICIN ELEMAN SECIN", "SELECT MEMBER TO COPY"); break;
    case 18: ArmEditCommand(3, "DUZELTME ICIN ELEMAN SECIN", "SELECT MEMBER TO EDIT"); break;
    case 19: ArmEditCommand(4, "SILMEK ICIN ELEMAN SECIN", "SELECT MEMBER TO DELETE"); break;
    case 20: PlaneNewModel(s_); break;
    case 21: OpenOrRelease(index, dialogs_.ShowOpenFileDialog); break;
    case 22:
        s_.InputDialogMode = 0;
        OpenOrRelease(index, dialogs_.ShowSaveNameBox);
        break;
    case 23:
        s_.CurrentRecord = 1;
        // The result pages open at record 1, and only when the analysis left elements.
        if (dialogs_.ShowResultPages && s_.AnalysisElementCount > 0) dialogs_.ShowResultPages(s_.CurrentRecord);
        break;
    case 24: ToggleDiagram(true); break;
    case 25: ToggleDiagram(false); break;
    case 26: OpenOrRelease(index, dialogs_.OpenPrintDialog); break;
    case 27: ArmEditCommand(5, "KAYDIRMA NOKTASINI SECIN", "SELECT JOINT TO MOVE"); break;
    case 28: OpenOrRelease(index, dialogs_.OpenPrintFileViewer); break;
    default: break;  // 3, 4, 5, 9: nothing beyond the common steps
    }
}

void PlaneMainCommands::ToggleDiagram(bool displacements)
{
    // The displacement and moment diagrams exclude each other. With moments shown, a displacement
    // click sets displacements to 1 and moments to 0.
    if (displacements) {
        s_.ShowDisplacements = 1 - s_.ShowDisplacements;
        s_.ShowMoments = 0;
    } else {
        s_.ShowMoments = 1 - s_.ShowMoments;
        s_.ShowDisplacements = 0;
    }
    FitAndRedraw();
}

void PlaneMainCommands::ModeClick(int index)
{
    if (index != 0 && index != 1) return;
    if (!w_.modePressed(index)) {
        // The button that was already pressed: it stays pressed and the mode does not change.
        w_.setModePressed(index, true);
        return;
    }
    // Any pick in progress is dropped before the mode changes, so a half-done zoom or edit does
    // not carry into the other mode.
    CancelPickState();
    if (index == 0)
        EnterDataInput();
    else
        EnterResults();
}

void PlaneMainCommands::ReturnToDataInput()
{
    CancelPickState();
    EnterDataInput();
}

void PlaneMainCommands::EnterDataInput()
{
    // Data input shows frames 2 and 5 and hides frame 3; EnterResults does the reverse.
    s_.ResultsMode = 0;
    w_.setFrameVisible(2, true);
    w_.setFrameVisible(5, true);
    w_.setFrameVisible(3, false);
    w_.setModePressed(0, true);
    w_.setModePressed(1, false);
    FitAndRedraw();
}

void PlaneMainCommands::EnterResults()
{
    s_.ResultsMode = 1;
    w_.setFrameVisible(2, false);
    w_.setFrameVisible(5, false);
    w_.setFrameVisible(3, true);
    w_.setModePressed(0, false);
    // The window is refreshed before the busy cursor is set, so the switched frames are painted
    // before the analysis runs. Results start at load case 1.
    w_.refreshWindow();
    w_.setBusyCursor(true);
    w_.showCaseEntry(1);
    s_.CurrentLoadCase = 1;
    const PlaneOutcome run = PlaneRunAnalysis(s_);
    if (!run) {
        // The run said why (through the main window); with no results there is nothing to show.
        w_.setBusyCursor(false);
        // EnterDataInput resets ResultsMode, the frames and the mode buttons.
        EnterDataInput();
        return;
    }
    if (dialogs_.AnalysisSucceeded) dialogs_.AnalysisSucceeded();
    FitAndRedraw();
    // Command 28 (the print-file viewer) is enabled only when a print file exists after the run.
    w_.setCommandEnabled(28, PlanePrintFileExists(s_));
    w_.setBusyCursor(false);
}

void PlaneMainCommands::FontSizeClick(const std::string& entryText)
{
    const double size = platform::text::LeadingNumber(entryText);
    // A non-finite or non-positive number keeps the old font size, but the view is redrawn either
    // way.
    if (std::isfinite(size) && size > 0) s_.LabelFontSize = size;
    RedrawCurrentMode();
}

void PlaneMainCommands::LoadCaseClick(int entry)
{
    // Entries 0 to LoadCases inclusive are accepted; any other entry is ignored without a redraw.
    if (entry < 0 || entry > LoadCases) return;
    s_.CurrentLoadCase = entry;
    RedrawCurrentMode();
}

void PlaneMainCommands::TopBarClick(int button)
{
    // Button 0 shows the exit confirmation when that launcher is wired and button 1 minimises the
    // window; other buttons do nothing.
    if (button == 0) {
        if (dialogs_.ShowExitConfirmation) dialogs_.ShowExitConfirmation();
    } else if (button == 1) {
        w_.minimise();
    }
}

void PlaneMainCommands::SampleProjectClick()
{
    const std::filesystem::path document = PlaneSampleProjectDocument(s_);
    // An empty path, or a document that openDocument cannot open, gives the missing-document
    // message.
    if (document.empty() || !w_.openDocument(document)) host_.showMessage(MissingSampleProjectText(s_));
}

void PlaneMainCommands::OpenHelp()
{
    const std::filesystem::path help = PlaneHelpFile(s_);
    if (help.empty() || !w_.openDocument(help)) host_.showMessage(MissingHelpText(s_));
}

}  // namespace kiv1
