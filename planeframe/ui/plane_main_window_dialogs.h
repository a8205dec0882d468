// The pages, dialogs and outside windows Kiv1's main window opens, as launchers it is given: the program
// wires the real windows in. A launcher that is empty opens nothing, and the command button that asked
// for it is released again.
#pragma once

#include <functional>

namespace kiv1 {

struct PlaneMainWindowDialogs {
    // The data-entry page of a record kind: 10 profile, 11 group profile, 13 member, 14 member load
    // type, 15 joint; CurrentRecord holds the record to show (count + 1 for a new one).
    std::function<void(int kind)> ShowPage;
    // The main-data form (title, E, Ko, load cases, combinations).
    std::function<void()> ShowMainData;
    // The print-selection dialog and the print-file viewer.
    std::function<void()> OpenPrintDialog;
    std::function<void()> OpenPrintFileViewer;
    // The result pages of one analysis element (1..AnalysisElementCount).
    std::function<void(int element)> ShowResultPages;
    // The open-file dialog, the save-name box and the snap-spacing box.
    std::function<void()> ShowOpenFileDialog;
    std::function<void()> ShowSaveNameBox;
    std::function<void()> ShowSnapSpacingBox;
    // Told after each successful analysis run (the print session stamps the results as current).
    std::function<void()> AnalysisSucceeded;
    // The exit confirmation of the top bar's close button.
    std::function<void()> ShowExitConfirmation;
};

}  // namespace kiv1
