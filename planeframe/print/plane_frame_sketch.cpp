#include "planeframe/print/plane_frame_sketch.h"

#include "planeframe/model/fixed_name.h"

#include <algorithm>

namespace kiv1 {

void PlaneFrameSketch::DrawForPrint(PlaneReportOutput& out)
{
    double minX = 0, maxX = 1, minY = 0, maxY = 1;
    if (s_.JointCount > 0) {
        minX = maxX = s_.PlaneJointTable[1].X;
        minY = maxY = s_.PlaneJointTable[1].Y;
    }
    for (int j = 1; j <= s_.JointCount; ++j) {
        minX = std::min<double>(minX, s_.PlaneJointTable[j].X), maxX = std::max<double>(maxX, s_.PlaneJointTable[j].X);
        minY = std::min<double>(minY, s_.PlaneJointTable[j].Y), maxY = std::max<double>(maxY, s_.PlaneJointTable[j].Y);
    }
    const double scale = std::min(700 / std::max(maxX - minX, 1e-6), 460 / std::max(maxY - minY, 1e-6));
    const auto cx = [&](double x) { return 50 + (x - minX) * scale; };
    const auto cy = [&](double y) { return 560 - (y - minY) * scale; };
    for (int m = 1; m <= s_.MemberCount; ++m) {
        const PlaneMemberRecord& r = s_.PlaneMemberTable[m];
        if (r.JointI < 1 || r.JointI > s_.JointCount || r.JointJ < 1 || r.JointJ > s_.JointCount) continue;
        const PlaneJointRecord &a = s_.PlaneJointTable[r.JointI], &b = s_.PlaneJointTable[r.JointJ];
        int colour = 0, width = 1;
        out.OutputLine(cx(a.X), cy(a.Y), cx(b.X), cy(b.Y), colour, -1, 0, width);
        out.OutputDrawingText(TrimRight(r.Name), (cx(a.X) + cx(b.X)) / 2 + 4, (cy(a.Y) + cy(b.Y)) / 2, 6);
    }
    for (int j = 1; j <= s_.JointCount; ++j) {
        const PlaneJointRecord& r = s_.PlaneJointTable[j];
        out.OutputCircle(cx(r.X), cy(r.Y), 3, 0, -1, 1);
        if (r.Support != 0) {
            int colour = 0, width = 1;
            out.OutputLine(cx(r.X) - 8, cy(r.Y) + 4, cx(r.X) + 8, cy(r.Y) + 10, colour, 0, 0, width);
        }
    }
}

}  // namespace kiv1
