#pragma once
// The section preview of Kiv1's data-entry page, without windows: the section a name stands for
// (a library profile, a group profile, or a "30x50" rectangle in cm), the area and centroid of an
// outline, and the filled polygons (pixels) that draw a profile or a group profile into a preview box.

#include <string>
#include <string_view>
#include <vector>

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// 0 not recognised; 1 a library profile or a rectangle (left in CurrentProfile); 2 a group profile
// (left in CurrentGroupProfile): the section whose values the name gives (LookUpSectionName).
int PreviewSectionKind(PlaneProgramState& s, std::string_view name);

struct OutlineAreaCentroid {
    double Area = 0;  // mm², positive counter-clockwise
    double X = 0, Y = 0;
};
// Over the closed outline in the outline buffer (points 1..OutlineCount, the last repeating the first).
OutlineAreaCentroid PolygonAreaCentroid(const PlaneProgramState& s);

struct PreviewPoint {
    int X = 0, Y = 0;
};
struct PreviewPicture {
    std::vector<std::vector<PreviewPoint>> Polygons;  // each closed, pixels in the box
    double Weight = 0;                                // kg/m
};

// One group part as the preview takes it.
struct PreviewPart {
    std::string Name;
    double X = 0, Y = 0, AngleDegrees = 0;
};

// A section by name in a box of width x height pixels; `angleDegrees` turns it (the member page's angle).
// A section whose outline has no extent in x or in y draws nothing.
PreviewPicture ProfilePreview(PlaneProgramState& s, std::string_view name, double angleDegrees, int width, int height);
// A group of up to four parts; parts whose name begins below "A" or matches no library profile are left out.
PreviewPicture GroupProfilePreview(PlaneProgramState& s, const std::vector<PreviewPart>& parts, int width, int height);

}  // namespace kiv1
