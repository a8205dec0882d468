// The dialogs and outside windows the main window opens, as launchers it is given: the program wires the
// real dialog classes in. A launcher that is empty opens nothing (its command button is released again).
#pragma once

#include <functional>

namespace kiv3d {

struct MainWindowDialogs {
    std::function<void()> ShowFileBrowser;         // reads or saves, by FileBrowserMode
    std::function<void()> ShowSnapSpacingBox;      // the input box for the snap spacing
    std::function<void()> ShowStructureGenerator;  // modal: returns when the dialog has closed
    std::function<void()> ShowDataCleanup;         // modal: returns when the dialog has closed
    std::function<void()> ShowExitConfirmation;
    std::function<void()> ShowGeneralData;
    // The member-load editor for the selected members; the loads accepted are applied to each of them.
    std::function<void()> ApplySelectedMemberLoads;
    std::function<void()> OpenPrintDialog;
    std::function<void()> OpenPrintFileViewer;
    // The data-entry page of a record kind: 10 profile, 11 grouped profile, 13 member, 15 joint
    // (CurrentRecord holds the record to show).
    std::function<void(int kind)> ShowSheet;
};

}  // namespace kiv3d
