// GENSON, the analysis window: while a run lays out and solves the system it
// shows the profile picture of the stiffness matrix with a progress line;
// afterwards the list of messages, counts and member results. The window can
// not be closed while a run is in progress.
#pragma once

#include <memory>
#include <string>

#include "controls/kiv_form.h"
#include "platform/qt/list_box.h"
#include "platform/qt/surface.h"
#include "platform/qt/timer.h"
#include "platform/qt/window.h"
#include "spaceframe/analysis/analysis_report.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/ui/result_window_host.h"

namespace kiv3d {

class AnalysisWindow : public AnalysisReport {
public:
    // Size and place in twips.
    static constexpr int kWidthTwips = 12120, kHeightTwips = 8340;
    static constexpr int kLeftTwips = 900, kTopTwips = 1300;

    AnalysisWindow(ProgramState& s, ResultWindowHost host);
    ~AnalysisWindow() override;

    // Loads the window when it is not loaded (its list starts empty).
    void Load();
    // Closes the window as its close button does; false when refused (a run is in progress).
    bool Unload();
    bool Loaded() const { return loaded_; }
    bool RunInProgress() const { return running_; }
    // The run has returned: the window may be closed again. The closing calls of
    // the run do this too; the caller makes sure of it whatever way the run ended.
    void RunEnded();

    // AnalysisReport.
    void BeginRun() override;
    void ProcessEvents() override;
    void AddLine(const std::string& line) override;
    void ClearList() override;
    int PictureWidth() const override;
    int PictureHeight() const override;
    void ShowProfilePicture(const ProfilePicture& picture) override;
    void MoveProgressLine(int x1, int x2, int y) override;
    void FinishSuccess() override;
    void FinishFailure() override;

    // Parts, for the main window and tests.
    platform::Form& Form() { return *form_; }
    controls::KivForm& TitleBar() { return *kivForm1_; }
    platform::ListBox& List1() { return *list1_; }
    platform::Window& SCR() { return *scr_; }
    platform::Timer& Timer1() { return timer1_; }
    bool ProgressLineVisible() const { return lineVisible_; }

private:
    void OnLoad();
    void LayOut();
    void OnUnload();
    void ShowList();
    void ComposePicture();

    ProgramState& s_;
    ResultWindowHost host_;
    std::unique_ptr<platform::Form> form_;
    std::unique_ptr<controls::KivForm> kivForm1_;
    std::unique_ptr<platform::ListBox> list1_;
    std::unique_ptr<platform::Window> scr_;
    platform::Timer timer1_{1000};
    platform::Surface picture_;  // the profile picture as the run drew it
    bool lineVisible_ = false;
    int lineX1_ = 0, lineX2_ = 0, lineY_ = 0;
    bool loaded_ = false;
    bool running_ = false;
};

}  // namespace kiv3d
