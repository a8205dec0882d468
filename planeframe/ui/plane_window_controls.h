// What the steering of Kiv1's main window asks of the window's controls: the command and mode buttons,
// the tool frames, the prompt line, the lines and labels laid over the canvas, the coordinate read-out,
// the context menus and the outside documents. The main window implements it; tests record the calls.
// The drawing itself goes through PlaneCanvasHost.
#pragma once

#include <filesystem>
#include <string>

namespace kiv1 {

class PlaneWindowControls {
public:
    virtual ~PlaneWindowControls() = default;

    // Command(0..28) and MainOps(0..1).
    virtual bool commandPressed(int index) const = 0;
    virtual void setCommandPressed(int index, bool pressed) = 0;
    virtual void setCommandEnabled(int index, bool enabled) = 0;
    virtual bool modePressed(int index) const = 0;
    virtual void setModePressed(int index, bool pressed) = 0;
    // Frame(2) data pages, Frame(3) results commands, Frame(5) edit commands.
    virtual void setFrameVisible(int frame, bool visible) = 0;
    // The hourglass over the window, or the default pointer.
    virtual void setBusyCursor(bool busy) = 0;
    // Repaints the window at once.
    virtual void refreshWindow() = 0;
    // Shows entry `entry` of the load-case list without raising its click.
    virtual void showCaseEntry(int entry) = 0;

    // The zoom rectangle (Line1..Line4, width 1) between two canvas corners.
    virtual void showZoomRectangle(int x1, int y1, int x2, int y2) = 0;
    // The rubber band of a member being placed (Line1, width 3).
    virtual void showMemberRubberBand(int x1, int y1, int x2, int y2) = 0;
    // Hides Line1..Line4 and gives Line1 its width 1 again.
    virtual void hideWindowLines() = 0;
    // Whether Line1 (the zoom rectangle or the member rubber band) is on the canvas.
    virtual bool windowLinesVisible() const = 0;
    // Whether the joint rubber bands are on the canvas.
    virtual bool jointRubberBandsVisible() const = 0;
    // The pan vector LineMOVE.
    virtual void showPanLine(int x1, int y1, int x2, int y2) = 0;
    virtual void hidePanLine() = 0;
    // The custom pointer of a middle-button pan over the canvas, or the default one.
    virtual void setPanPointer(bool on) = 0;
    virtual bool panPointer() const = 0;

    // The hover label Label1 at (left, top) of the canvas.
    virtual void showHoverLabel(const std::string& text, int left, int top) = 0;
    virtual void hideHoverLabel() = 0;
    // The coordinate read-out (koorx, koory).
    virtual void setCoordinates(const std::string& x, const std::string& y) = 0;

    // The context menus at a canvas point: the member menu with its first item's caption, the joint menu
    // likewise.
    virtual void popupMemberMenu(const std::string& firstItem, int x, int y) = 0;
    virtual void popupJointMenu(const std::string& firstItem, int x, int y) = 0;

    // After a wheel step: the focus goes to the data page when one is shown, else to the canvas; then
    // pending events run.
    virtual void focusAfterWheel() = 0;
    // The top bar's minimise: hides the overview and result windows, then minimises the main window.
    virtual void minimise() = 0;
    // Opens a document with the desktop's program for it; false when it could not be opened.
    virtual bool openDocument(const std::filesystem::path& path) = 0;
};

}  // namespace kiv1
