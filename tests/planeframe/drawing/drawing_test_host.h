#pragma once
// A canvas host for the drawing tests: an image canvas that also records the texts drawn on it, an
// overview canvas, and a record of what the drawing asked of the main window.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "planeframe/drawing/plane_canvas_host.h"
#include "planeframe/drawing/plane_drawing_print_target.h"
#include "planeframe/drawing/qt/surface_plane_canvas.h"
#include "platform/qt/application.h"
#include "tests/support/picture_checks.h"

namespace kiv1::testing_support {

struct DrawnText {
    int x = 0;
    int y = 0;
    std::string text;
    CanvasColour colour = 0;
    std::string font;
    double size = 0;
};

// Draws on a SurfacePlaneCanvas and keeps every text call.
class TextRecordingCanvas final : public PlaneCanvas {
public:
    TextRecordingCanvas(int width, int height) : image(width, height) {}

    int width() const override { return image.width(); }
    int height() const override { return image.height(); }
    void clear() override
    {
        texts.clear();
        image.clear();
    }
    std::int32_t pixel(int x, int y) const override { return image.pixel(x, y); }
    void setPenStyle(PenStyle style) override { image.setPenStyle(style); }
    PenStyle penStyle() const override { return image.penStyle(); }
    void setPenWidth(int width) override { image.setPenWidth(width); }
    int penWidth() const override { return image.penWidth(); }
    void line(double x1, double y1, double x2, double y2, CanvasColour colour) override { image.line(x1, y1, x2, y2, colour); }
    void box(double x1, double y1, double x2, double y2, CanvasColour colour) override { image.box(x1, y1, x2, y2, colour); }
    void filledBox(double x1, double y1, double x2, double y2, CanvasColour colour) override
    {
        image.filledBox(x1, y1, x2, y2, colour);
    }
    void circle(double x, double y, double r, CanvasColour colour) override { image.circle(x, y, r, colour); }
    void polygon(const std::vector<CanvasPoint>& points, CanvasColour outline, std::optional<CanvasColour> fill) override
    {
        image.polygon(points, outline, fill);
    }
    void bezier(const std::array<CanvasPoint, 4>& points, CanvasColour colour) override
    {
        beziers.push_back(points);
        image.bezier(points, colour);
    }
    void text(int x, int y, const std::string& text, CanvasColour colour, const std::string& fontName,
              double sizePoints) override
    {
        texts.push_back({x, y, text, colour, fontName, sizePoints});
        image.text(x, y, text, colour, fontName, sizePoints);
    }

    const DrawnText* findText(const std::string& text) const
    {
        for (const DrawnText& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    }

    SurfacePlaneCanvas image;
    std::vector<DrawnText> texts;
    std::vector<std::array<CanvasPoint, 4>> beziers;
};

class DrawingTestHost final : public PlaneCanvasHost {
public:
    DrawingTestHost(int width, int height, bool withOverview = true)
        : main(width, height)
    {
        if (withOverview) overview = std::make_unique<SurfacePlaneCanvas>(width / 5, height / 5);
    }

    PlaneCanvas& canvas() override { return main; }
    PlaneCanvas* overviewCanvas() override { return overview.get(); }
    void setOverviewVisible(bool visible) override { overviewShows.push_back(visible); }
    PixelRect canvasPlacement() const override { return placement; }
    void clipCursor(const PixelRect& rect) override { clips.push_back(rect); }
    void setAnalysisEnabled(bool enabled) override { analysisEnabled.push_back(enabled); }
    void setPrompt(const std::string& text) override { prompts.push_back(text); }
    void showRubberBands(const std::vector<RubberBand>& lines) override { rubberBands = lines; }
    void showMessage(const std::string& text) override { messages.push_back(text); }

    std::int32_t pixel(int x, int y) const { return main.pixel(x, y); }

    TextRecordingCanvas main;
    std::unique_ptr<SurfacePlaneCanvas> overview;
    PixelRect placement{50, 80, 50 + 640, 80 + 480};
    std::vector<bool> overviewShows;
    std::vector<PixelRect> clips;
    std::vector<bool> analysisEnabled;
    std::vector<std::string> prompts;
    std::vector<RubberBand> rubberBands;
    std::vector<std::string> messages;
};

// Keeps what reaches the printed page.
class RecordingPrintTarget final : public PlaneDrawingPrintTarget {
public:
    struct Figure {
        double x1, y1, x2, y2;
        int colour, kind, style, width;
    };
    struct Text {
        std::string text;
        double x, y;
        int colour;
        double size;
    };
    struct Circle {
        double x, y, radius;
        int colour;
    };

    DrawingPagePlacement placement() const override { return page; }
    void printLine(double x1, double y1, double x2, double y2, int& colour, int kind, int style, int& width) override
    {
        figures.push_back({x1, y1, x2, y2, colour, kind, style, width});
    }
    void printCircle(double x, double y, double radius, int colour, int, int) override
    {
        circles.push_back({x, y, radius, colour});
    }
    void printText(const std::string& text, double x, double y, int colour, const std::string&, double size) override
    {
        texts.push_back({text, x, y, colour, size});
    }

    DrawingPagePlacement page{0.25, 10, 20};
    std::vector<Figure> figures;
    std::vector<Text> texts;
    std::vector<Circle> circles;
};

inline constexpr std::int32_t PixelOf(CanvasColour c) { return static_cast<std::int32_t>(c); }

// Every text drawn on canvas shows on its picture: the text's cell, taken generously wide for any font,
// holds pixels of its colour.
inline void ExpectTextsShown(const TextRecordingCanvas& canvas, const std::string& name)
{
    const platform::Surface& picture = canvas.image.surface();
    for (const DrawnText& t : canvas.texts) {
        const int em = static_cast<int>(2 * t.size) + 4;
        const platform::Rect cell{t.x, t.y, t.x + em * static_cast<int>(t.text.size()) + 4, t.y + em};
        picture_checks::expectCaptionIn(picture, cell, static_cast<platform::Colour>(PixelOf(t.colour)),
                                        name + " text \"" + t.text + "\"", 1);
    }
}

}  // namespace kiv1::testing_support
