// A plain picture of the frame for the report's drawing section where the main window's result drawing
// is not at hand (the test driver): members as lines, joints as small circles, supports as filled
// boxes, member names as labels, on a canvas of 800 × 600 pixels.
#pragma once

#include "planeframe/print/plane_print_run.h"

namespace kiv1 {

class PlaneFrameSketch final : public PlaneReportDrawing {
public:
    explicit PlaneFrameSketch(const PlaneProgramState& s) : s_(s) {}
    double CanvasWidthPixels() const override { return 800; }
    double CanvasHeightPixels() const override { return 600; }
    void DrawForPrint(PlaneReportOutput& out) override;

private:
    const PlaneProgramState& s_;
};

}  // namespace kiv1
