// KivMain as the model core's ViewHost and as the steering's MainWindowPort: each call lands on the
// window's controls, its view panes, its result windows or a launcher.
#include <cmath>

#include "platform/qt/app_settings.h"
#include "platform/qt/application.h"
#include "platform/qt/desktop.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/geometry.h"
#include "spaceframe/model/fit_view_windows.h"
#include "spaceframe/ui/main_window.h"
#include "spaceframe/ui/run_analysis_command.h"

namespace kiv3d {
namespace {

// Converts twips to whole pixels, rounding to the nearest. For example, with a TwipsPerPixel of
// 15, 1000 twips is 66.7 pixels and becomes 67.
int Px(double twips) { return static_cast<int>(std::lround(twips / platform::TwipsPerPixel)); }

}  // namespace

// Returns null unless the view's flag in ProgramState is 1 and the pane is loaded. The callers
// below use this to skip views that are switched off or closed.
ViewPane* KivMain::LoadedPane(ViewWindow view)
{
    ViewPane& pane = Pane(view);
    return s_.ViewFlags[static_cast<std::size_t>(view)] == 1 && pane.Loaded() ? &pane : nullptr;
}

// ---- ViewHost ----

void KivMain::ShowMessage(const std::string& text) { platform::messageBox(text, platform::MessageStyle::OkOnly, "Kiv3D"); }

void KivMain::ClearLoadCaseList()
{
    // fillingLists_ is true only while the program itself changes the list. It marks the change as
    // made by the program rather than picked by the user.
    fillingLists_ = true;
    combo2_->clear();
    fillingLists_ = false;
}

void KivMain::AddLoadCaseItem(const std::string& text)
{
    fillingLists_ = true;
    combo2_->addItem(text);
    fillingLists_ = false;
}

int KivMain::LoadCaseItemCount() const { return combo2_->listCount(); }

void KivMain::SelectLoadCaseItem(int item)
{
    fillingLists_ = true;
    combo2_->setListIndex(item);
    fillingLists_ = false;
}

void KivMain::SetLoadCaseListTag(const std::string& tag) { combo2_->setTag(tag); }

void KivMain::ClearFontSizeList()
{
    fillingLists_ = true;
    combo1_->clear();
    fillingLists_ = false;
}

void KivMain::AddFontSizeItem(const std::string& text)
{
    fillingLists_ = true;
    combo1_->addItem(text);
    fillingLists_ = false;
}

// The text argument is ignored; only the index is applied.
void KivMain::SelectFontSizeItem(int item, const std::string&)
{
    fillingLists_ = true;
    combo1_->setListIndex(item);
    fillingLists_ = false;
}

void KivMain::SetModeButton(int button, bool pressed)
{
    // Only buttons 0 to 2 exist; any other index is ignored.
    if (button >= 0 && button < 3) mainOps_[static_cast<std::size_t>(button)]->setValue(pressed);
}

void KivMain::SetModeButtonEnabled(int button, bool enabled)
{
    if (button >= 0 && button < 3) mainOps_[static_cast<std::size_t>(button)]->setEnabled(enabled);
}

// Data input is mode 0. It goes through the same ModeClick that the mode buttons use.
void KivMain::ReturnToDataInput() { commands_.ModeClick(0); }

void KivMain::SetCommandButtonPressed(int button, bool pressed)
{
    if (HasCommand(button)) Command(button).setValue(pressed);
}

// The left edge arrives in twips and is converted to pixels; command 29 is the help button.
void KivMain::PlaceHelpButton(double left) { Command(29).window().setLeft(Px(left)); }

void KivMain::SetScaleCaption(const std::string& text) { label2_[2]->setCaption(text); }

void KivMain::SetScaleText(const std::string& text) { txtScale_->setText(text); }

void KivMain::ClearPromptLine() { altnot_->setCaption(""); }

void KivMain::SetToolFrameVisible(int frame, bool visible)
{
    // The frame index is range-checked and the slot null-checked, since frames_ may hold empty
    // entries.
    if (frame >= 0 && frame < static_cast<int>(frames_.size()) && frames_[static_cast<std::size_t>(frame)])
        frames_[static_cast<std::size_t>(frame)]->window().setVisible(visible);
}

void KivMain::SetLevelSlider(ViewWindow view, const SliderValues& values)
{
    // at() throws std::out_of_range for a view outside panes_. The 3D view is skipped, as it takes
    // no level slider.
    ViewPane* pane = panes_.at(static_cast<std::size_t>(view)).get();
    if (view != ViewWindow::View3D && pane) pane->SetLevelSlider(values);
}

// Returns 0 when the plan pane has not been created.
double KivMain::PlanSurfaceHeight() const { return panes_[0] ? panes_[0]->SurfaceHeight() : 0; }

void KivMain::ShowPrompt(const std::string& text) { SetPrompt(text); }

void KivMain::SectionZoomAll()
{
    // The zoom applies only to a loaded, switched-on pane, but the analysis button's state is
    // refreshed either way.
    if (ViewPane* pane = LoadedPane(ViewWindow::Section)) pane->ZoomAll();
    EnableAnalysisForModel();
}

void KivMain::PlanZoomAll()
{
    if (ViewPane* pane = LoadedPane(ViewWindow::Plan)) pane->ZoomAll();
    EnableAnalysisForModel();
}

void KivMain::EnableAnalysisForModel()
{
    // As the plan and section drawings do: the analysis button is there once the model has members and joints.
    SetModeButtonEnabled(1, ModelCanBeAnalysed(s_));
}

void KivMain::RenewScene3D()
{
    if (ViewPane* pane = LoadedPane(ViewWindow::View3D)) pane->RebuildScene();
    EnableAnalysisForModel();
}

void KivMain::Redraw3D()
{
    if (ViewPane* pane = LoadedPane(ViewWindow::View3D)) pane->Redraw();
}

void KivMain::ComputeModelExtents()
{
    if (ViewPane* pane = LoadedPane(ViewWindow::View3D)) pane->ComputeModelExtents();
}

void KivMain::RedrawAllViews() { commands_.RedrawAllViews(); }

void KivMain::HideSelectionTools()
{
    // The callback is optional; when it is empty, nothing happens.
    if (SelectionToolsHidden) SelectionToolsHidden();
}

void KivMain::ShowCoordinates(const std::string& x, const std::string& y, const std::string& z)
{
    const std::string* texts[3] = {&x, &y, &z};
    // A caption is rewritten only when its text has changed.
    for (std::size_t axis = 0; axis < 3; ++axis)
        if (koor_[axis]->caption() != *texts[axis]) koor_[axis]->setCaption(*texts[axis]);
    // A coordinate longer than its label has room for widens the read-out; the bars make room for it.
    if (FitCoordinateLabels()) LayoutBars();
}

void KivMain::HidePointMarkers()
{
    // Only the plan and section panes carry point markers.
    for (const ViewWindow view : {ViewWindow::Plan, ViewWindow::Section})
        if (ViewPane* pane = LoadedPane(view)) pane->HidePointMarker();
}

// The client area is measured in pixels and returned in twips, the unit the layout code works in.
double KivMain::InnerWidth() const { return clientArea_->width() * platform::TwipsPerPixel; }

double KivMain::InnerHeight() const { return clientArea_->height() * platform::TwipsPerPixel; }

void KivMain::PlaceView(ViewWindow view, const WindowRect& rect)
{
    // The right and bottom edges are rounded on their own and the size is taken as the difference,
    // so neighbouring panes meet on the same pixel. For example, at 15 twips per pixel, Left 23
    // and Width 23 give a pixel left of 2 and a right edge of 3, matching a neighbour starting at
    // 46 twips. Rounding the width on its own would give 2 and overlap that neighbour.
    const int left = Px(rect.Left), top = Px(rect.Top);
    Pane(view).PaneWindow().setGeometry(left, top, Px(rect.Left + rect.Width) - left, Px(rect.Top + rect.Height) - top);
    // The split grips, if any exist, are placed again after each pane moves.
    if (splitGrips_) splitGrips_->Place();
}

void KivMain::ResizeView(ViewWindow view)
{
    // An unloaded pane is not resized.
    if (Pane(view).Loaded()) Pane(view).Resize();
}

void KivMain::ProcessEvents() { platform::doEvents(); }

std::string KivMain::ReadSetting(const std::string& section, const std::string& key, const std::string& fallback) const
{
    return platform::getSetting(section, key, fallback);
}

// ---- MainWindowPort ----

bool KivMain::CommandButtonPressed(int index) const
{
    // HasCommand guards the index, so an unknown button reads as not pressed.
    return HasCommand(index) && button1_[static_cast<std::size_t>(index)]->value();
}

void KivMain::SetCommandButtonEnabled(int index, bool enabled)
{
    if (HasCommand(index)) Command(index).setEnabled(enabled);
}

bool KivMain::ViewSwitchPressed(int view) const
{
    // Only views 0 to 2 have switches; any other value reads as not pressed.
    return view >= 0 && view < 3 && viewBut_[static_cast<std::size_t>(view)]->value();
}

void KivMain::SetViewSwitchPressed(int view, bool pressed)
{
    if (view >= 0 && view < 3) viewBut_[static_cast<std::size_t>(view)]->setValue(pressed);
}

void KivMain::SetPrompt(const std::string& text) { altnot_->setCaption(text); }

void KivMain::SetBusyCursor(bool busy)
{
    // Sets the pointer for the whole screen, not just this window.
    platform::setScreenPointer(busy ? platform::MousePointer::Hourglass : platform::MousePointer::Default);
}

void KivMain::ShowView(ViewWindow view)
{
    // The view's enum value doubles as its switch index, so showing a pane also presses its
    // switch.
    Pane(view).Show();
    SetViewSwitchPressed(static_cast<int>(view), true);
}

void KivMain::UnloadView(ViewWindow view) { Pane(view).Unload(); }

void KivMain::PlanRedraw()
{
    if (ViewPane* pane = LoadedPane(ViewWindow::Plan)) pane->Redraw();
    EnableAnalysisForModel();
}

// The picture argument is unused; every section picture redraws the same way.
void KivMain::SectionRedraw(SectionPicture)
{
    if (ViewPane* pane = LoadedPane(ViewWindow::Section)) pane->Redraw();
    EnableAnalysisForModel();
}

void KivMain::MomentDiagramZoomAll()
{
    // Unlike SectionZoomAll, this does not refresh the analysis button.
    if (ViewPane* pane = LoadedPane(ViewWindow::Section)) pane->ZoomAll();
}

bool KivMain::OpenDialog(MainDialog dialog)
{
    // Returns false for an empty launcher, telling the caller that nothing was opened.
    const auto run = [](const std::function<void()>& launcher) {
        if (!launcher) return false;
        launcher();
        return true;
    };
    // Passes the kind codes ShowSheet expects: 10 profile, 11 grouped profile, 13 member, 15
    // joint.
    const auto sheet = [this](int kind) {
        if (!dialogs_.ShowSheet) return false;
        dialogs_.ShowSheet(kind);
        return true;
    };
    switch (dialog) {
    case MainDialog::FileBrowser: return run(dialogs_.ShowFileBrowser);
    case MainDialog::SnapSpacingBox: return run(dialogs_.ShowSnapSpacingBox);
    case MainDialog::StructureGenerator: return run(dialogs_.ShowStructureGenerator);
    case MainDialog::ProfileSheet: return sheet(10);
    case MainDialog::GroupProfileSheet: return sheet(11);
    case MainDialog::GeneralData: return run(dialogs_.ShowGeneralData);
    case MainDialog::MemberSheet: return sheet(13);
    case MainDialog::DataCleanup: return run(dialogs_.ShowDataCleanup);
    case MainDialog::JointSheet: return sheet(15);
    case MainDialog::PrintDialog: return run(dialogs_.OpenPrintDialog);
    case MainDialog::PrintFileViewer: return run(dialogs_.OpenPrintFileViewer);
    case MainDialog::ExitConfirmation: return run(dialogs_.ShowExitConfirmation);
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

bool KivMain::RunAnalysis()
{
    // The member results window is closed before every run, whatever the run's outcome.
    memberResults_->Unload();
    return RunAnalysisCommand(s_, a_, *analysis_);
}

void KivMain::ShowMemberResults(int element)
{
    memberResults_->SetCurrentRecord(element);
    memberResults_->ShowMemberResults(element);
}

void KivMain::UnloadResultWindows()
{
    if (memberResults_->Form().visible()) memberResults_->Unload();
    // The analysis window is kept open while a run is still in progress.
    if (analysis_->Loaded() && !analysis_->RunInProgress()) analysis_->Unload();
}

void KivMain::MinimiseMainWindow() { form_->minimise(); }

bool KivMain::OpenDocument(const std::filesystem::path& path) { return platform::openDocument(path.string()); }

void KivMain::ResultsBecameCurrent()
{
    // The callback is optional; when it is empty, nothing happens.
    if (ResultsCurrent) ResultsCurrent();
}

}  // namespace kiv3d
