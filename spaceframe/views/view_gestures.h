#pragma once
// The mouse gestures of the plan and section views as a plain state machine: pan, the two-click zoom
// window, the wheel zoom about the pointer, the rubber-band selection drag and the right-button cancel.
// Both views share one ViewMouseState, so a gesture begun in one view is owned by it until it ends. The
// windows pass their press, move, release and wheel events here and act on the returned outcome (redraw,
// open a tool list, hand a left press on to the edit gestures); the overlay lines to show are kept in the
// state for them to draw.

#include "spaceframe/model/program_state.h"
#include "spaceframe/views/view_viewport.h"

#include <array>
#include <string>
#include <vector>

namespace kiv3d {

// Which view an event comes from.
enum class GestureViewKind { Plan = 1, Section = 2 };

// Mouse buttons as the events report them; a move reports the mask of the buttons held.
inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;
inline constexpr int MiddleButton = 4;

// The mouse state both views share.
struct ViewMouseState {
    int PanState = 0;  // 0 none; 1 pan press down, pointer not moved; 2 moved since
    double RubberStartX = 0, RubberStartY = 0;  // pixel at which the pan began
    std::array<double, 4> PickRect{};           // x1, y1, x2, y2: zoom or selection window corners (pixels)
    long PlanPointerX = 0, PlanPointerY = 0;    // latest pointer over each canvas, whole pixels
    long SectionPointerX = 0, SectionPointerY = 0;
    int PolyCopyOn = 0;
    int SelectedCount = 0;          // members (or joints) marked after the last window selection
    std::vector<int> LastSelected;  // what the last window selection caught, in table order

    // Overlays for the windows to draw.
    bool PanLineShown = false;     // the pan vector from RubberStart to PanLineEnd
    double PanLineEndX = 0, PanLineEndY = 0;
    bool WindowLinesShown = false;  // the four edges of PickRect
    bool RubberLineShown = false;   // member drawing / move-copy rubber line (set by the edit gestures)
    bool ShiftLinesShown = false;   // joint-shift rubber lines (set by the edit gestures)
    bool LabelShown = false;        // the cursor label
    std::string LabelText;
    double LabelLeft = 0, LabelTop = 0;
    bool CustomPointer = false;  // the canvas shows the pan pointer
};

// What the window does after an event.
struct GestureOutcome {
    bool Redraw = false;             // the viewport changed (or a pan ended): redraw the view
    bool ToEditGestures = false;     // a left press no gesture took: pass it to the edit gestures
    bool SelectionMade = false;      // a selection drag ended and its window selection ran
    int ToolListKind = 0;            // 2 member, 3 joint, 4 selected members, 5 selected joints; 0 none
    bool ContextHover = false;       // right release in data mode: identify at ModelX/ModelY, then open the
                                     // list for what was found (kind 2 or 3)
    double ModelX = 0, ModelY = 0;   // model point of the event (h, Z in the section view)
    // Moves: the view took the pointer (its own point marker hides), and the move reached the coordinate
    // read-outs (no pan or zoom-window drag took it).
    bool PointerTaken = false;
    bool ReadOut = false;
};

// Places the cursor label beside the pointer at canvas pixel (x, y): 10 pixels right and 20 below it, or 40
// left and 20 above it where it would come too near the right or bottom edge.
void PlaceCursorLabel(ViewMouseState& m, double x, double y, double canvasWidth, double canvasHeight);

// Largest and smallest scales the zooms reach (pixels per metre).
inline constexpr double LargestZoomWindowScale = 30000;
inline constexpr double WheelZoomInLimit = 3000;  // no zoom-in above this scale
inline constexpr double WheelZoomOutLimit = 4;    // no zoom-out below this scale
inline constexpr double WheelZoomFactor = 1.5;

class ViewGestures {
public:
    ViewGestures(ProgramState& s, ViewMouseState& m) : s_(s), m_(m) {}

    // The main window's zoom-window button.
    void ArmZoomWindow();

    // `shift` is the modifier mask (any non-zero value counts as held); canvas pixels, y downwards.
    GestureOutcome Press(GestureViewKind view, int button, int shift, double x, double y);
    GestureOutcome Move(GestureViewKind view, int buttons, int shift, double x, double y, double canvasWidth,
                        double canvasHeight);
    GestureOutcome Release(GestureViewKind view, int button, int shift, double x, double y);
    // `rotation` < 0 zooms in, > 0 out; keyState 4 zooms the view even when it is not the active one.
    GestureOutcome Wheel(GestureViewKind view, int rotation, int keyState);

    // Ends every gesture: the two-click picks, the zoom window, the pending command, member drawing, the
    // plane-choice switch of the view and the selection; hides the overlays.
    void CancelAll(GestureViewKind view);

    Viewport& ViewportOf(GestureViewKind view);

private:
    bool PanPress(int button, int shift, double x, double y);
    void CommitPan(GestureViewKind view, double x, double y);
    bool ZoomWindowPress(GestureViewKind view, double x, double y);
    void SelectionDrag(GestureViewKind view, double x, double y, double canvasWidth, double canvasHeight);

    ProgramState& s_;
    ViewMouseState& m_;
};

}  // namespace kiv3d
