#pragma once
// PlaneCanvas on a platform surface: the persistent 24-bit picture the main window shows and the
// tests read back. The canvas either owns its surface or draws on one a window owns.

#include <memory>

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
    void strokeLine(int x1, int y1, int x2, int y2, CanvasColour colour);

    std::unique_ptr<platform::Surface> owned_;
    platform::Surface* surface_ = nullptr;
    PenStyle penStyle_ = PenStyle::Solid;
    int penWidth_ = 1;
};

}  // namespace kiv1
