#pragma once
// The main window's controls and canvas for the steering tests: it records what the steering asks of
// them, and gives the drawing a canvas of its own (its texts need the application's fonts).

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "planeframe/drawing/plane_canvas_host.h"
#include "planeframe/drawing/qt/surface_plane_canvas.h"
#include "planeframe/model/plane_window_port.h"
#include "planeframe/ui/plane_window_controls.h"
#include "platform/qt/application.h"

namespace kiv1::testing_support {

class RecordingMainWindowControls : public PlaneWindowControls, public PlaneCanvasHost, public PlaneMainWindowPort {
public:
    RecordingMainWindowControls(int width = 800, int height = 600) : canvas_((platform::ensureApplication(), width), height)
    {
        pressed.fill(false);
    }

    // ---- PlaneWindowControls ----
    bool commandPressed(int index) const override { return pressed.at(static_cast<std::size_t>(index)); }
    void setCommandPressed(int index, bool on) override { pressed.at(static_cast<std::size_t>(index)) = on; }
    void setCommandEnabled(int index, bool enabled) override { enabledCalls.push_back({index, enabled}); }
    bool modePressed(int index) const override { return modes.at(static_cast<std::size_t>(index)); }
    void setModePressed(int index, bool on) override { modes.at(static_cast<std::size_t>(index)) = on; }
    void setFrameVisible(int frame, bool visible) override { frames.at(static_cast<std::size_t>(frame)) = visible; }
    void setBusyCursor(bool busy) override { busy ? ++busyOn : ++busyOff; }
    void refreshWindow() override {}
    void showCaseEntry(int entry) override { caseEntry = entry; }
    void showZoomRectangle(int, int, int, int) override { lines = true; }
    void showMemberRubberBand(int x1, int y1, int x2, int y2) override
    {
        lines = true;
        memberBand = {x1, y1, x2, y2};
    }
    void hideWindowLines() override { lines = false; }
    bool windowLinesVisible() const override { return lines; }
    bool jointRubberBandsVisible() const override { return !bands.empty(); }
    void showPanLine(int, int, int, int) override { panLine = true; }
    void hidePanLine() override { panLine = false; }
    void setPanPointer(bool on) override { panPointerOn = on; }
    bool panPointer() const override { return panPointerOn; }
    void showHoverLabel(const std::string& text, int, int) override
    {
        hoverLabel = text;
        hoverShown = true;
    }
    void hideHoverLabel() override { hoverShown = false; }
    void setCoordinates(const std::string& x, const std::string& y) override
    {
        readOutX = x;
        readOutY = y;
    }
    void popupMemberMenu(const std::string& first, int, int) override { menu = "member:" + first; }
    void popupJointMenu(const std::string& first, int, int) override { menu = "joint:" + first; }
    void focusAfterWheel() override {}
    void minimise() override { ++minimised; }
    bool openDocument(const std::filesystem::path& path) override
    {
        opened.push_back(path);
        return documentsOpen;
    }

    // ---- PlaneCanvasHost ----
    PlaneCanvas& canvas() override { return canvas_; }
    PlaneCanvas* overviewCanvas() override { return nullptr; }
    void setOverviewVisible(bool) override {}
    kiv1::PixelRect canvasPlacement() const override { return {50, 80, 50 + canvas_.width(), 80 + canvas_.height()}; }
    void clipCursor(const kiv1::PixelRect&) override {}
    void setAnalysisEnabled(bool enabled) override { analysisEnabled = enabled; }
    void setPrompt(const std::string& text) override { prompt = text; }
    void showRubberBands(const std::vector<RubberBand>& l) override { bands = l; }
    void showMessage(const std::string& text) override { messages.push_back(text); }

    // ---- PlaneMainWindowPort (the model core's calls) ----
    void layoutControls(const PlaneWindowLayout&) override {}
    void showAndRefresh() override {}
    void setCaseList(const std::vector<std::string>&, int shown) override { caseEntry = shown; }
    void fitAndRedraw() override {}
    void prepareOverview() override {}
    void enable() override {}

    std::array<bool, 29> pressed{};
    std::array<bool, 2> modes{true, false};
    std::array<bool, 6> frames{true, true, true, false, true, true};
    std::vector<std::pair<int, bool>> enabledCalls;
    int busyOn = 0, busyOff = 0, caseEntry = -1, minimised = 0;
    bool lines = false, panLine = false, panPointerOn = false, hoverShown = false, analysisEnabled = false;
    bool documentsOpen = true;
    std::array<int, 4> memberBand{};
    std::vector<RubberBand> bands;
    std::string hoverLabel, readOutX, readOutY, menu, prompt;
    std::vector<std::filesystem::path> opened;
    std::vector<std::string> messages;

private:
    SurfacePlaneCanvas canvas_;
};

}  // namespace kiv1::testing_support
