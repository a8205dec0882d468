#pragma once
// A view host that records what the model core asks of the windows.

#include "spaceframe/model/view_host.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace kiv3d::testing {

class RecordingViewHost : public ViewHost {
public:
    std::vector<std::string> messages;
    std::vector<std::string> loadCaseItems;
    // -1 means no item selected; ClearLoadCaseList puts it back there.
    int selectedLoadCaseItem = -1;
    std::string loadCaseTag;
    std::vector<std::string> fontSizeItems;
    int selectedFontSizeItem = -1;
    std::string fontSizeText;
    // Keyed by button number; a button the core never set has no entry at all, which a test can
    // tell apart from false.
    std::map<int, bool> modePressed;
    std::map<int, bool> modeEnabled;
    std::map<int, bool> commandPressed;
    std::map<int, bool> toolFrameVisible;
    double helpButtonLeft = -1;
    std::string scaleCaption;
    std::string scaleText;
    // Counts ClearPromptLine calls only.
    int promptClears = 0;
    double leftBarWidth = -1, topBarHeight = -1;
    std::map<ViewWindow, SliderValues> sliders;
    std::vector<std::string> calls;  // zoom, scene, redraw, resize and placing calls in order
    std::map<ViewWindow, WindowRect> placed;
    double planSurfaceHeight = 0;
    double innerWidth = 0, innerHeight = 0;
    // Returned unchanged by TwipsPerPixelX and TwipsPerPixelY; a test changes them to see how the
    // core scales.
    double twipsPerPixelX = 15, twipsPerPixelY = 15;
    int ansiCodePage = 1254;
    std::map<std::string, std::string> settings;  // "section/key" -> value

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    // Clearing also drops the selection, so a selection made before the clear does not survive it.
    void ClearLoadCaseList() override { loadCaseItems.clear(); selectedLoadCaseItem = -1; }
    void AddLoadCaseItem(const std::string& text) override { loadCaseItems.push_back(text); }
    int LoadCaseItemCount() const override { return static_cast<int>(loadCaseItems.size()); }
    void SelectLoadCaseItem(int item) override { selectedLoadCaseItem = item; }
    void SetLoadCaseListTag(const std::string& tag) override { loadCaseTag = tag; }
    void ClearFontSizeList() override { fontSizeItems.clear(); }
    void AddFontSizeItem(const std::string& text) override { fontSizeItems.push_back(text); }
    void SelectFontSizeItem(int item, const std::string& text) override
    {
        selectedFontSizeItem = item;
        fontSizeText = text;
    }
    void SetModeButton(int button, bool pressed) override { modePressed[button] = pressed; }
    void SetModeButtonEnabled(int button, bool enabled) override { modeEnabled[button] = enabled; }
    void ReturnToDataInput() override { calls.push_back("ReturnToDataInput"); }
    void SetCommandButtonPressed(int button, bool pressed) override { commandPressed[button] = pressed; }
    bool CommandButtonPressed(int button) const override
    {
        const auto found = commandPressed.find(button);
        // A button never set reads as not pressed.
        return found != commandPressed.end() && found->second;
    }
    void PlaceHelpButton(double left) override { helpButtonLeft = left; }
    void SetScaleCaption(const std::string& text) override { scaleCaption = text; }
    void SetScaleText(const std::string& text) override { scaleText = text; }
    void ClearPromptLine() override { ++promptClears; }
    void SetToolFrameVisible(int frame, bool visible) override { toolFrameVisible[frame] = visible; }
    void SetBarSizes(double left, double top) override
    {
        leftBarWidth = left;
        topBarHeight = top;
    }
    // Keeps the last slider values per view, replacing earlier ones.
    void SetLevelSlider(ViewWindow view, const SliderValues& values) override { sliders[view] = values; }
    double PlanSurfaceHeight() const override { return planSurfaceHeight; }
    void SectionZoomAll() override { calls.push_back("SectionZoomAll"); }
    void PlanZoomAll() override { calls.push_back("PlanZoomAll"); }
    void ComputeModelExtents() override { calls.push_back("ComputeModelExtents"); }
    void RenewScene3D() override { calls.push_back("RenewScene3D"); }
    void Redraw3D() override { calls.push_back("Redraw3D"); }
    void RedrawAllViews() override { calls.push_back("RedrawAllViews"); }
    void HideSelectionTools() override { calls.push_back("HideSelectionTools"); }
    std::vector<std::array<std::string, 3>> coordinates;  // each read-out shown, in order
    int pointMarkerHides = 0;
    void ShowCoordinates(const std::string& x, const std::string& y, const std::string& z) override
    {
        coordinates.push_back({x, y, z});
    }
    void HidePointMarkers() override { ++pointMarkerHides; }
    double InnerWidth() const override { return innerWidth; }
    double InnerHeight() const override { return innerHeight; }
    void PlaceView(ViewWindow view, const WindowRect& rect) override
    {
        placed[view] = rect;
        // Appends the view's enum value as an integer, so a view whose value is 2 records
        // "PlaceView2"; ResizeView records the same way, while placed keeps only the latest
        // rectangle per view.
        calls.push_back("PlaceView" + std::to_string(static_cast<int>(view)));
    }
    void ResizeView(ViewWindow view) override { calls.push_back("ResizeView" + std::to_string(static_cast<int>(view))); }
    void ProcessEvents() override { calls.push_back("ProcessEvents"); }
    double TwipsPerPixelX() const override { return twipsPerPixelX; }
    double TwipsPerPixelY() const override { return twipsPerPixelY; }
    int AnsiCodePage() const override { return ansiCodePage; }
    std::string ReadSetting(const std::string& section, const std::string& key,
                            const std::string& fallback) const override
    {
        // Section "Options" with key "Font" reads settings["Options/Font"]; a missing entry yields
        // the caller's fallback.
        const auto found = settings.find(section + "/" + key);
        return found == settings.end() ? fallback : found->second;
    }
};

}  // namespace kiv3d::testing
