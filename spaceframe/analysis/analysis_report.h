#pragma once
// What an analysis run shows: the analysis window implements this. The run writes its report lines, hands
// over the profile picture, moves the progress line and lets pending window events run; the window decides
// how to show them. Every call has a default that does nothing, so tests and batch runs can record only
// what they need.

#include "spaceframe/analysis/solution/profile_picture.h"

#include <string>

namespace kiv3d {

class AnalysisReport {
public:
    virtual ~AnalysisReport() = default;

    // The run starts: show the window with its picture area (list hidden) and keep the main window disabled
    // while the window is open.
    virtual void BeginRun() {}
    // Let pending window events run.
    virtual void ProcessEvents() {}

    // The report list.
    virtual void AddLine(const std::string& line) {}
    virtual void ClearList() {}

    // Size of the picture area in pixels (the list's area: 12060 x 7800 twips at 15 twips per pixel).
    virtual int PictureWidth() const { return 804; }
    virtual int PictureHeight() const { return 520; }
    // The profile picture is complete (after the layout); the window shows it until the list replaces it.
    virtual void ShowProfilePicture(const ProfilePicture& picture) {}
    // The solution's progress line, from (x1, y) to (x2, y) in picture pixels; called only when it moves.
    virtual void MoveProgressLine(int x1, int x2, int y) {}

    // A successful run: one second later the list replaces the picture.
    virtual void FinishSuccess() {}
    // A failed run: the list replaces the picture at once, and the main window returns to data input.
    virtual void FinishFailure() {}
};

}  // namespace kiv3d
