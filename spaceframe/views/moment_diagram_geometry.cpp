/*
 * Builds the pixel shape of one element's moment diagram without drawing it. It computes the end
 * ordinates along the normal and either Bezier control points, when the span is loaded, or a
 * straight joining line. It also builds text labels for ordinates that are large enough. Text
 * width comes from the caller's function, so the placement does not depend on a canvas.
 */
#include "spaceframe/views/moment_diagram_geometry.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace kiv3d {

// Formats to 2 decimals and drops one trailing zero unless it follows the point: "1.50" gives
// "1.5", "2.00" gives "2.0", and "-0.00" gives "-0.0", which becomes "0.0".
std::string DiagramValueText(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string t = text;
    if (t.size() >= 2 && t.back() == '0' && t[t.size() - 2] != '.') t.pop_back();
    if (t == "-0.0") t = "0.0";
    return t;
}

MomentDiagramShape MomentDiagramGeometry(int xI, int yI, int xJ, int yJ, const MemberForceRecord& f,
                                         bool sectionAlongX, bool spanLoaded, double D, double scale,
                                         float labelSize, const std::function<int(const std::string&)>& textWidth)
{
    MomentDiagramShape d;
    const double dx = xJ - xI, dy = yJ - yI;
    const double lp = std::hypot(dx, dy);
    d.EndI = {static_cast<double>(xI), static_cast<double>(yI)};
    d.EndJ = {static_cast<double>(xJ), static_cast<double>(yJ)};
    if (lp == 0) return d;
    d.Drawn = true;

    // Steeply vertical on screen (dy above 5·dx) in a section that does not run along X counts as
    // a column and uses the Y-axis moments.
    const bool column = std::fabs(dy) > 5 * std::fabs(dx) && !sectionAlongX;
    d.MomentI = column ? f[Myi] : f[Mxi];
    d.MomentJ = column ? f[Myj] : f[Mxj];
    d.SpanMoment = column ? f[yMac] : f[xMac];
    const double where = column ? f[yMacx] : f[xMacx];

    // Direction of I->J with screen up positive, and the unit normal to its left on the screen.
    const double a = std::atan2(-dy, dx);
    // Screen Y grows downward, hence the negated sine.
    const double nx = std::cos(a + std::numbers::pi / 2), ny = -std::sin(a + std::numbers::pi / 2);
    const double wI = D * scale * d.MomentI, wJ = D * scale * d.MomentJ, k = D * scale * d.SpanMoment;
    // The fraction along the element where the span moment acts; for example, 2 m at 20 px/m on an
    // 80 px element gives 0.5.
    const double p = scale * where / lp;

    d.OrdinateI = {xI + wI * nx, yI + wI * ny};
    // The J ordinate uses the opposite sign to I, following the moment convention at the two ends.
    d.OrdinateJ = {xJ - wJ * nx, yJ - wJ * ny};
    DiagramPoint c1, c2;
    if (spanLoaded) {
        d.Curve = true;
        if (k != 0) {
            // The control points lie at p/2 and (1+p)/2 of the element, pushed out by k; for
            // example, p 0.5 puts them at 0.25 and 0.75.
            c1 = {xI + p / 2 * dx - k * nx, yI + p / 2 * dy - k * ny};
            c2 = {xI + (1 + p) / 2 * dx - k * nx, yI + (1 + p) / 2 * dy - k * ny};
        } else {
            // With no span moment, the controls lie a quarter of the way in from each ordinate,
            // pushed out by a further 0.75 of that end's ordinate.
            c1 = {d.OrdinateI.X + dx / 4 + 0.75 * wI * nx, d.OrdinateI.Y + dy / 4 + 0.75 * wI * ny};
            c2 = {d.OrdinateJ.X - dx / 4 - 0.75 * wJ * nx, d.OrdinateJ.Y - dy / 4 - 0.75 * wJ * ny};
        }
        d.Control1 = {std::nearbyint(c1.X), std::nearbyint(c1.Y)};
        d.Control2 = {std::nearbyint(c2.X), std::nearbyint(c2.Y)};
    } else if (std::fabs(wI) > 2 || std::fabs(wJ) > 2) {
        d.StraightLine = true;
    }

    const double lift = 1.3 * labelSize;
    const auto label = [&](double value) {
        DiagramLabel l;
        l.Shown = true;
        l.Value = value;
        l.Text = DiagramValueText(value);
        return l;
    };
    // Labels appear only past 10 px; a negative value is moved back by its text width so that it
    // ends short of the ordinate.
    if (std::fabs(wI) > 10) {
        d.LabelI = label(d.MomentI);
        const double b = d.MomentI > 0 ? 5 : textWidth(d.LabelI.Text) + 5;
        d.LabelI.X = d.OrdinateI.X + b * std::cos(a);
        d.LabelI.Y = d.OrdinateI.Y + lift * std::cos(a + std::numbers::pi / 2);
    }
    if (std::fabs(wJ) > 10) {
        d.LabelJ = label(d.MomentJ);
        const double b = d.MomentJ > 0 ? 5 : textWidth(d.LabelJ.Text) + 5;
        d.LabelJ.X = d.OrdinateJ.X + b * std::cos(std::numbers::pi + a);
        d.LabelJ.Y = d.OrdinateJ.Y + lift * std::cos(a - std::numbers::pi / 2);
    }
    // The span label is centred between the two controls, at the mean height of the four curve
    // points.
    if (spanLoaded && k != 0 && std::fabs(k) > 10) {
        d.LabelSpan = label(d.SpanMoment);
        d.LabelSpan.X = (c1.X + c2.X) / 2 + std::cos(std::numbers::pi + a) * (textWidth(d.LabelSpan.Text) + 5) / 2;
        d.LabelSpan.Y = (d.OrdinateI.Y + c1.Y + c2.Y + d.OrdinateJ.Y) / 4 + lift * std::cos(a + std::numbers::pi / 2);
    }
    return d;
}

}  // namespace kiv3d
