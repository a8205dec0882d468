#pragma once
// Geometry of one element's bending-moment diagram on the section canvas: which moments are shown, the end
// ordinates, the straight line or Bézier curve between them, and the places of the value labels; and the
// bound the zoom-all's diagram scale takes from one diagram point.

#include "spaceframe/analysis/results/result_records.h"

#include <functional>
#include <string>

namespace kiv3d {

struct DiagramPoint {
    double X = 0, Y = 0;
};

struct DiagramLabel {
    bool Shown = false;
    double X = 0, Y = 0;
    double Value = 0;
    std::string Text;
};

struct MomentDiagramShape {
    bool Drawn = false;  // false for an element whose ends share a pixel
    double MomentI = 0, MomentJ = 0, SpanMoment = 0;  // values shown (t·m)
    DiagramPoint EndI, EndJ;  // the element's ends (pixels)
    DiagramPoint OrdinateI, OrdinateJ;  // tips of the end ordinates
    bool Curve = false;                 // a Bézier from OrdinateI through Control1, Control2 to OrdinateJ
    DiagramPoint Control1, Control2;    // rounded to whole pixels
    bool StraightLine = false;          // the line OrdinateI - OrdinateJ
    DiagramLabel LabelI, LabelJ, LabelSpan;
};

// The diagram of an element with pixel ends I and J and end forces f: D is the diagram scale (m per t·m),
// scale the viewport's pixels per metre, labelSize the label size and textWidth the width of a label text
// on the canvas. A column steeper than 5:1 on the screen in a section along Y shows My and the span extreme
// of My; every other element Mx and the span extreme of Mx. A positive end moment at I lies left of I->J
// as seen on the screen, a positive one at J and a positive span extreme right of it.
MomentDiagramShape MomentDiagramGeometry(int xI, int yI, int xJ, int yJ, const MemberForceRecord& f,
                                         bool sectionAlongX, bool spanLoaded, double D, double scale,
                                         float labelSize, const std::function<int(const std::string&)>& textWidth);

// Text of a diagram value: at least one and at most two decimals ("12.5", "3.0", "-0.46").
std::string DiagramValueText(double value);

}  // namespace kiv3d
