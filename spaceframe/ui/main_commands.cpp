#include "spaceframe/ui/main_commands.h"

#include <cmath>
#include <optional>
#include <system_error>

#include "platform/text/number_routines.h"
#include "platform/textfile/file_in_folder.h"
#include "spaceframe/model/fit_view_windows.h"
#include "spaceframe/model/model_edits.h"
#include "spaceframe/model/new_model.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/start_up.h"
#include "spaceframe/model/typed_number.h"
#include "spaceframe/ui/main_command_table.h"

namespace kiv3d {
namespace {

using platform::textfile::FileInFolder;

bool IsFile(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The views the state marks open.
int OpenViewCount(const ProgramState& s) { return s.ViewFlags[0] + s.ViewFlags[1] + s.ViewFlags[2]; }

}  // namespace

std::string ScaleText(float scale) { return NumberText(scale); }

SectionPicture CurrentSectionPicture(const ProgramState& s)
{
    if (s.ResultsMode == 0) return SectionPicture::Data;
    if (s.ShowMoments == 1) return SectionPicture::Moments;
    if (s.ShowDisplacements == 1) return SectionPicture::Displacements;
    return SectionPicture::Data;
}

// ---- Command buttons ----

void MainCommands::CommandClick(int index)
{
    const CommandInfo* command = FindCommand(index);
    if (!command) return;
    ViewHost& host = s_.Host();
    switch (index) {
    case 5:
        s_.WindowSelectOn = w_.CommandButtonPressed(5) ? 1 : 0;
        if (s_.WindowSelectOn == 0) ClearSelection(s_);  // does nothing when nothing is selected
        return;
    case 6:
    case 7:
        if (index == 6)
            s_.GridOn = 1 - s_.GridOn;
        else
            s_.SnapOn = 1 - s_.SnapOn;
        w_.PlanRedraw();
        w_.SectionRedraw(CurrentSectionPicture(s_));
        return;
    case 8:
        s_.BilgiMode = 1;
        w_.OpenDialog(MainDialog::SnapSpacingBox);
        return;
    case 20:
    case 21:
        s_.SelectionTarget = index == 21 ? 1 : 0;
        host.SetCommandButtonPressed(20, index == 20);
        host.SetCommandButtonPressed(21, index == 21);
        ClearSelection(s_);
        return;
    default:
        break;
    }

    CommonPath(index);
    switch (index) {
    case 0:
        ModeClick(0);
        NewModel(s_);
        break;
    case 1:
    case 2:
        s_.FileBrowserMode = index == 1 ? 0 : 1;
        OpenOrRelease(index, MainDialog::FileBrowser);
        break;
    case 3: ZoomAll(); break;
    case 4:
        w_.SetPrompt(PickLanguageText(s_, "ZOOM WINDOW ICIN 1. NOKTAYI SECIN", "SELECT 1. POINT FOR ZOOM WINDOW  "));
        s_.ZoomWindowStep = 1;
        s_.PickStep = 0;
        s_.GestureView = 0;
        break;
    case 9: OpenModal(index, MainDialog::StructureGenerator); break;
    case 10:
        s_.CurrentRecord = s_.ProfileCount + 1;
        OpenOrRelease(index, MainDialog::ProfileSheet);
        break;
    case 11:
        s_.CurrentRecord = s_.GroupProfileCount + 1;
        OpenOrRelease(index, MainDialog::GroupProfileSheet);
        break;
    case 12: OpenOrRelease(index, MainDialog::GeneralData); break;
    case 13:
        s_.CurrentRecord = s_.MemberCount + 1;
        OpenOrRelease(index, MainDialog::MemberSheet);
        break;
    case 14: OpenModal(index, MainDialog::DataCleanup); break;
    case 15:
        s_.CurrentRecord = s_.JointCount + 1;
        OpenOrRelease(index, MainDialog::JointSheet);
        break;
    case 16: SetPendingCommand(1, "ELEMAN veya NOKTA SECIN", "SELECT MEMBER OR JOINT"); break;
    case 17: SetPendingCommand(2, "KOPYALAMA ICIN ELEMAN SECIN", "SELECT MEMBER TO COPY"); break;
    case 18: SetPendingCommand(3, "DUZELTME ICIN ELEMAN SECIN", "SELECT MEMBER TO EDIT"); break;
    case 19: SetPendingCommand(4, "SILMEK ICIN ELEMAN SECIN", "SELECT MEMBER TO DELETE"); break;
    case 27: SetPendingCommand(5, "KAYDIRMA NOKTASINI SECIN", "SELECT JOINT TO MOVE"); break;
    case 23:
        s_.CurrentRecord = 1;
        w_.ShowMemberResults(1);
        break;
    case 24: ToggleDiagram(true); break;
    case 25: ToggleDiagram(false); break;
    case 26: w_.OpenDialog(MainDialog::PrintDialog); break;
    case 28: w_.OpenDialog(MainDialog::PrintFileViewer); break;
    case 29: OpenHelp(); break;
    default: break;
    }
}

void MainCommands::CommonPath(int index)
{
    ClearSelection(s_);
    const CommandInfo* command = FindCommand(index);
    const bool toggle = command && command->Toggle;
    if (index == s_.ActiveToolButton) {
        // A toggle command clicked again stays pressed and active.
        if (toggle && !w_.CommandButtonPressed(index)) s_.Host().SetCommandButtonPressed(index, true);
    } else if (s_.ActiveToolButton > 0 && w_.CommandButtonPressed(s_.ActiveToolButton)) {
        s_.Host().SetCommandButtonPressed(s_.ActiveToolButton, false);
    }
    s_.ActiveToolButton = index;
    s_.DataPageKind = index;
    // Any command ends a pending edit command or zoom window; the commands that start one set it again.
    if (s_.PendingCommand != 0 || s_.ZoomWindowStep != 0) w_.SetPrompt("");
    s_.PendingCommand = 0;
    s_.PickStep = 0;
    s_.ZoomWindowStep = 0;
}

void MainCommands::ReleaseActiveToolButton()
{
    if (s_.ActiveToolButton > 0) s_.Host().SetCommandButtonPressed(s_.ActiveToolButton, false);
}

void MainCommands::OpenOrRelease(int index, MainDialog dialog)
{
    if (!w_.OpenDialog(dialog)) s_.Host().SetCommandButtonPressed(index, false);
}

void MainCommands::OpenModal(int index, MainDialog dialog)
{
    const bool resultsShown = s_.ResultsMode != 0;
    w_.OpenDialog(dialog);
    // The modal dialog has closed: its command has ended.
    s_.Host().SetCommandButtonPressed(index, false);
    // A new model made in the dialog (the structure library) left the results: the windows, buttons and
    // menus follow the mode, as the data input button would leave them.
    if (resultsShown && s_.ResultsMode == 0) ModeClick(0);
}

void MainCommands::SetPendingCommand(int command, const std::string& turkish, const std::string& english)
{
    s_.PendingCommand = command;
    w_.SetPrompt(PickLanguageText(s_, turkish, english));
}

void MainCommands::ZoomAll() { FitOpenViews(s_); }

void MainCommands::ToggleDiagram(bool displacements)
{
    if (s_.ResultsMode == 0) return;
    ViewHost& host = s_.Host();
    if (displacements) {
        s_.ShowDisplacements = 1 - s_.ShowDisplacements;
        s_.ShowMoments = 0;
    } else {
        s_.ShowMoments = 1 - s_.ShowMoments;
        s_.ShowDisplacements = 0;
    }
    host.SetCommandButtonPressed(24, s_.ShowDisplacements == 1);
    host.SetCommandButtonPressed(25, s_.ShowMoments == 1);
    host.SectionZoomAll();
    if (displacements && s_.ViewFlags[2] == 1) host.RenewScene3D();
}

// ---- Mode buttons ----

void MainCommands::ClearPendingState()
{
    s_.PickStep = 0;
    s_.ZoomWindowStep = 0;
    s_.PendingCommand = 0;
    s_.MemberDrawMode = 0;
    w_.SetPrompt("");
}

void MainCommands::EnterDataInput()
{
    ViewHost& host = s_.Host();
    host.SetModeButton(0, true);
    host.SetModeButton(1, false);
    host.SetModeButton(2, false);
    host.SetToolFrameVisible(2, true);
    host.SetToolFrameVisible(5, true);
    host.SetToolFrameVisible(3, false);
    host.SetScaleCaption(PickLanguageText(s_, "YUK OLCEGI", "LOAD SCALE"));
    host.SetScaleText(ScaleText(s_.LoadScale));
}

void MainCommands::ModeClick(int index)
{
    ClearPendingState();
    if (index == 0) {
        s_.ResultsMode = 0;
        w_.UnloadResultWindows();
        EnterDataInput();
        RedrawAllViews();
    } else if (index == 1) {
        RunAnalysisMode();
    } else if (index == 2) {
        ResultsMode();
    }
}

void MainCommands::ShowResultsFrames(int pressedModeButton)
{
    ViewHost& host = s_.Host();
    host.SetCommandButtonPressed(24, false);
    host.SetCommandButtonPressed(25, true);
    s_.ResultsMode = 1;
    for (int b = 0; b < 3; ++b) host.SetModeButton(b, b == pressedModeButton);
    host.SetToolFrameVisible(2, false);
    host.SetToolFrameVisible(5, false);
    host.SetToolFrameVisible(3, true);
}

void MainCommands::ShowDiagramsAfterResults()
{
    ViewHost& host = s_.Host();
    s_.ShowMoments = 1;
    s_.ShowDisplacements = 0;
    host.SetCommandButtonPressed(24, false);
    host.SetCommandButtonPressed(25, true);
    host.SectionZoomAll();
    if (s_.ViewFlags[0] == 1) w_.PlanRedraw();
    if (s_.ViewFlags[2] == 1) host.RenewScene3D();
    ApplyPrintViewerRule();
}

void MainCommands::RunAnalysisMode()
{
    ViewHost& host = s_.Host();
    ShowResultsFrames(1);
    // The hourglass while the run works, and the default pointer after it however the run ends.
    struct BusyWhileRunning {
        MainWindowPort& w;
        explicit BusyWhileRunning(MainWindowPort& window) : w(window) { w.SetBusyCursor(true); }
        ~BusyWhileRunning() { w.SetBusyCursor(false); }
    } busy(w_);
    host.SelectLoadCaseItem(1);
    LoadCaseClick(1);
    ClearSelection(s_);
    ReleaseActiveToolButton();

    const bool succeeded = w_.RunAnalysis();
    if (succeeded && s_.ResultsMode != 0) {
        host.SetModeButton(1, false);
        host.SetModeButton(2, true);
        host.SetModeButtonEnabled(2, true);
        host.SetScaleCaption(PickLanguageText(s_, "DEPLASMAN OLCEGI", "DISPLACEMENTS SCALE"));
        host.SetScaleText(ScaleText(s_.DisplacementScale[1]));
        w_.ResultsBecameCurrent();
        ShowDiagramsAfterResults();
    } else {
        // The run has closed and deleted the result files of the failed run.
        s_.ResultsMode = 0;
        EnterDataInput();
    }
}

void MainCommands::ResultsMode()
{
    ViewHost& host = s_.Host();
    s_.ResultBaseName = s_.ModelPath;
    if (!OpenResultFilesOfModel(s_, a_)) {
        s_.ResultsMode = 0;
        EnterDataInput();
        return;
    }
    ShowResultsFrames(2);
    w_.ResultsBecameCurrent();
    host.SetScaleCaption(PickLanguageText(s_, "DEPLASMAN OLCEGI", "DISPLACEMENTS SCALE"));
    host.SetScaleText(ScaleText(s_.DisplacementScale[1]));
    host.SelectLoadCaseItem(1);
    LoadCaseClick(1);
    ClearSelection(s_);
    ReleaseActiveToolButton();
    ShowDiagramsAfterResults();
}

void MainCommands::ApplyPrintViewerRule() { w_.SetCommandButtonEnabled(28, PrintFileExists(s_)); }

void MainCommands::RedrawAllViews()
{
    ViewHost& host = s_.Host();
    if (s_.ViewFlags[0] == 1) w_.PlanRedraw();
    if (s_.ViewFlags[1] == 1) w_.SectionRedraw(CurrentSectionPicture(s_));
    if (s_.ViewFlags[2] == 1) host.RenewScene3D();
}

// ---- View switches ----

void MainCommands::ViewSwitchClick(int view)
{
    if (view < 0 || view > 2) return;
    const bool open = w_.ViewSwitchPressed(view);
    if (!open) {
        CloseView(view);
        return;
    }
    if (s_.ViewFlags[view] == 1) return;
    ViewHost& host = s_.Host();
    s_.ChildWidth = std::nearbyint(host.InnerWidth() / 2);
    s_.ChildHeight = std::nearbyint(host.InnerHeight() / 2);
    s_.WindowLayout[0] = 2;
    w_.ShowView(static_cast<ViewWindow>(view));
    s_.ViewFlags[view] = 1;
    TileViewWindows(s_);
}

void MainCommands::CloseView(int view)
{
    if (view < 0 || view > 2) return;
    if (s_.ViewFlags[view] == 0) {
        w_.SetViewSwitchPressed(view, false);
        return;
    }
    if (OpenViewCount(s_) <= 1) {
        w_.SetViewSwitchPressed(view, true);
        return;
    }
    w_.UnloadView(static_cast<ViewWindow>(view));
    s_.ViewFlags[view] = 0;
    w_.SetViewSwitchPressed(view, false);
    TileViewWindows(s_);
}

// ---- Scale box and lists ----

float MainCommands::ScaleInForce() const { return s_.ResultsMode != 0 ? s_.DisplacementScale[1] : s_.LoadScale; }

void MainCommands::StoreScale(float value)
{
    if (s_.ResultsMode != 0)
        s_.DisplacementScale[1] = value;
    else
        s_.LoadScale = value;
}

void MainCommands::ScaleEntered(const std::string& text)
{
    // The whole text as one number; drawings divide by the scale: only a positive number that a 32-bit float
    // holds is taken.
    const TypedValue typed = ReadTypedSingle(text);
    if (!typed || !(typed.Value > 0)) {
        // The box shows the scale in force again before the message takes the focus from it, so that its
        // lost focus finds nothing to store.
        s_.Host().SetScaleText(ScaleText(ScaleInForce()));
        refusingScale_ = true;
        const bool results = s_.ResultsMode != 0;
        // A positive number the scale cannot hold ("3.4e39", "1e-320") breaks a limit, which the message
        // names; anything else breaks the rule of a scale.
        const std::optional<double> number = platform::text::TypedNumber(text);
        const ValueRefusal why = number && *number > 0 && typed.Refusal
                                     ? *typed.Refusal
                                     : ValueRefusal{"sifirdan buyuk bir sayi olmali", "must be a number above zero"};
        s_.Host().ShowMessage(TypedRefusalMessage(s_, results ? "Deplasman olcegi" : "Yuk olcegi",
                                                  results ? "Displacement scale" : "Load scale", text, why));
        refusingScale_ = false;
        return;
    }
    StoreScale(static_cast<float>(typed.Value));
    RedrawAllViews();
}

void MainCommands::ScaleLostFocus(const std::string& text)
{
    if (refusingScale_) return;
    const TypedValue typed = ReadTypedSingle(text);
    if (!typed || static_cast<float>(typed.Value) != ScaleInForce()) ScaleEntered(text);
}

void MainCommands::FontSizeClick(const std::string& entryText)
{
    if (s_.RefillingCaseList == 1 || s_.StartupDone == 0) return;
    s_.LabelFontSize = static_cast<std::int32_t>(platform::text::LeadingNumber(entryText));
    if (s_.ViewFlags[1] != 1) return;
    if (s_.ResultsMode != 0 && s_.DrawingPrintOn == 1)
        w_.SectionRedraw(SectionPicture::Displacements);
    else
        w_.SectionRedraw(CurrentSectionPicture(s_));
}

void MainCommands::LoadCaseClick(int entry)
{
    if (s_.RefillingCaseList == 1 || s_.StartupDone == 0) return;
    if (entry < 0 || entry > s_.LoadCaseCount) return;
    s_.CurrentLoadCase = entry;
    s_.Host().SetLoadCaseListTag(std::to_string(entry));
    if (s_.ResultsMode != 0 && s_.ShowMoments == 1) w_.MomentDiagramZoomAll();
    RedrawAllViews();
}

// ---- Top bar and help ----

void MainCommands::TopBarClick(int button)
{
    switch (button) {
    case 0: w_.OpenDialog(MainDialog::ExitConfirmation); break;
    case 1:
        w_.UnloadResultWindows();
        w_.MinimiseMainWindow();
        break;
    case 2: w_.OpenDialog(MainDialog::PrintDialog); break;
    case 3: OpenHelp(); break;
    default: break;
    }
}

void MainCommands::OpenHelp() { OpenOutsideDocument(HelpFile(s_)); }

void MainCommands::SampleProjectClick()
{
    const std::filesystem::path document = SampleProjectDocument(s_);
    OpenOutsideDocument(document.empty() ? FileInFolder(FileInFolder(s_.ProgramFolder, "kiv1"), "celik_proje.pdf")
                                         : document);
}

void MainCommands::OpenOutsideDocument(const std::filesystem::path& path)
{
    const std::string name = "\"" + path.string() + "\"";
    if (!IsFile(path)) {
        s_.Host().ShowMessage(PickLanguageText(s_, name + " dosyasi bulunamadi.", "The file " + name + " was not found."));
        return;
    }
    if (!w_.OpenDocument(path))
        s_.Host().ShowMessage(PickLanguageText(s_, name + " dosyasi acilamadi.", "The file " + name + " could not be opened."));
}

}  // namespace kiv3d
