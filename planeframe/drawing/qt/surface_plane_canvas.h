#pragma once
// PlaneCanvas on a platform surface: the persistent 24-bit picture the main window shows and the
// tests read back. The canvas either owns its surface or draws on one a window owns.

#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "planeframe/drawing/plane_canvas.h"
#include "platform/qt/surface.h"

namespace kiv1 {

class SurfacePlaneCanvas final : public PlaneCanvas {
public:
    // A canvas of its own, black.
    SurfacePlaneCanvas(int width, int height);
    // Draws on a surface owned elsewhere (it must outlive the canvas).
    explicit SurfacePlaneCanvas(platform::Surface& surface);

    platform::Surface& surface() { return *surface_; }
    const platform::Surface& surface() const { return *surface_; }

    int width() const override;
    int height() const override;
    void clear() override;
    std::int32_t pixel(int x, int y) const override;
    void setPenStyle(PenStyle style) override { penStyle_ = style; }
    PenStyle penStyle() const override { return penStyle_; }
    void setPenWidth(int width) override { penWidth_ = width < 1 ? 1 : width; }
    int penWidth() const override { return penWidth_; }
    void line(double x1, double y1, double x2, double y2, CanvasColour colour) override;
    void box(double x1, double y1, double x2, double y2, CanvasColour colour) override;
    void filledBox(double x1, double y1, double x2, double y2, CanvasColour colour) override;
    void circle(double x, double y, double r, CanvasColour colour) override;
    void polygon(const std::vector<CanvasPoint>& points, CanvasColour outline,
                 std::optional<CanvasColour> fill) override;
    void bezier(const std::array<CanvasPoint, 4>& points, CanvasColour colour) override;
    void text(int x, int y, const std::string& text, CanvasColour colour, const std::string& fontName,
              double sizePoints) override;

private:
    // The pixels a text sets, relative to its cell's top-left corner. Texts are drawn without
    // antialiasing, so a text's pixels do not depend on where it stands; the drawings repeat the same
    // few thousand labels on every redraw, and stamping them is much faster than laying them out anew.
    using TextKey = std::tuple<std::string, std::string, double, CanvasColour>;
    using TextStamp = std::vector<std::pair<int, int>>;
    const TextStamp& stampOf(const std::string& text, const std::string& fontName, double sizePoints,
                             CanvasColour colour);

    // A line in the current pen style; phase is how far into the dash pattern it starts (pixels).
    void strokeLine(int x1, int y1, int x2, int y2, CanvasColour colour, double phase = 0);
    // A line in the current pen, first cut to the canvas when it reaches far beyond it.
    void penLine(double x1, double y1, double x2, double y2, CanvasColour colour);

    std::unique_ptr<platform::Surface> owned_;
    platform::Surface* surface_ = nullptr;
    std::map<TextKey, TextStamp> stamps_;
    PenStyle penStyle_ = PenStyle::Solid;
    int penWidth_ = 1;
};

}  // namespace kiv1
