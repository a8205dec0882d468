// A main window without windows for the steering tests: it records what the commands ask of the window
// (through its ViewHost and its MainWindowPort) and lets a test say what the dialogs and the analysis do.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "spaceframe/ui/main_command_table.h"
#include "spaceframe/ui/main_commands.h"
#include "tests/support/recording_view_host.h"

namespace kiv3d::testing {

// Stands in for the main window in command tests by implementing MainWindowPort over plain maps,
// vectors and counters. It adds each ViewHost call it receives to the calls list as a string, such
// as "ShowView" followed by the view's number. Tests set launchers, analysis and documentsOpen to
// decide what opening a dialog, running the analysis and opening a document return, and afterwards
// read commandEnabled, prompt, busy, opened and the counters. Click and ClickViewSwitch flip the
// recorded button state before calling MainCommands, in the order the window delivers a click.
class MainWindowRecorder : public RecordingViewHost, public MainWindowPort {
public:
    std::map<int, bool> commandEnabled;
    std::map<int, bool> viewSwitch;
    std::string prompt;
    // One entry per SetBusyCursor call, kept in order, so a test can check that the cursor went on
    // and then off again.
    std::vector<bool> busy;
    std::set<MainDialog> launchers;  // the dialogs the window can open
    std::vector<MainDialog> opened;
    // By default the run fails, so a test that does not set this never gets results.
    std::function<bool()> analysis = [] { return false; };
    std::vector<int> memberResults;
    int resultWindowUnloads = 0;
    int minimised = 0;
    std::vector<std::filesystem::path> documents;
    bool documentsOpen = true;

    // A click on a command button as the window delivers it: a toggle button changes first.
    void Click(MainCommands& commands, int index)
    {
        const CommandInfo* command = FindCommand(index);
        // Only toggle buttons flip. An index FindCommand does not know, or a plain button, reaches
        // CommandClick with its pressed state unchanged.
        if (command && command->Toggle) commandPressed[index] = !commandPressed[index];
        commands.CommandClick(index);
    }
    void ClickViewSwitch(MainCommands& commands, int view)
    {
        viewSwitch[view] = !viewSwitch[view];
        commands.ViewSwitchClick(view);
    }

    // An index that was never set reads as not pressed; find keeps this const query from adding an
    // entry.
    bool CommandButtonPressed(int index) const override
    {
        const auto found = commandPressed.find(index);
        return found != commandPressed.end() && found->second;
    }
    void SetCommandButtonEnabled(int index, bool enabled) override { commandEnabled[index] = enabled; }
    bool ViewSwitchPressed(int view) const override
    {
        const auto found = viewSwitch.find(view);
        return found != viewSwitch.end() && found->second;
    }
    void SetViewSwitchPressed(int view, bool pressed) override { viewSwitch[view] = pressed; }
    void SetPrompt(const std::string& text) override { prompt = text; }
    void SetBusyCursor(bool on) override { busy.push_back(on); }
    void ShowView(ViewWindow view) override { calls.push_back("ShowView" + std::to_string(static_cast<int>(view))); }
    void UnloadView(ViewWindow view) override
    {
        calls.push_back("UnloadView" + std::to_string(static_cast<int>(view)));
    }
    void PlanRedraw() override { calls.push_back("PlanRedraw"); }
    void SectionRedraw(SectionPicture picture) override
    {
        calls.push_back("SectionRedraw" + std::to_string(static_cast<int>(picture)));
    }
    void MomentDiagramZoomAll() override { calls.push_back("MomentDiagramZoomAll"); }
    bool OpenDialog(MainDialog dialog) override
    {
        // A dialog the test did not put in launchers is refused and not recorded in opened.
        if (!launchers.count(dialog)) return false;
        opened.push_back(dialog);
        return true;
    }
    bool RunAnalysis() override { return analysis(); }
    void ShowMemberResults(int element) override { memberResults.push_back(element); }
    void UnloadResultWindows() override { ++resultWindowUnloads; }
    void MinimiseMainWindow() override { ++minimised; }
    bool OpenDocument(const std::filesystem::path& path) override
    {
        documents.push_back(path);
        return documentsOpen;
    }
    // True if the string appears anywhere in calls, whatever the order or count.
    bool Called(const std::string& call) const
    {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }
};

}  // namespace kiv3d::testing
