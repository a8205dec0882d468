#pragma once
// What the model core asks of the main window and the views: the load-case list, the mode and command
// buttons, the views' level sliders, zoom and redraw calls, window placing, screen metrics, settings and
// messages. The main window implements it; without one every call does nothing (tests record the calls).

#include <string>

namespace kiv3d {

enum class ViewWindow { Plan = 0, Section = 1, View3D = 2 };

// A range slider's values, in centimetres.
struct SliderValues {
    int Max = 0;
    int Min = 0;
    int Level = 0;
    int UpperValue = 0;
    int LowerValue = 0;

    friend bool operator==(const SliderValues&, const SliderValues&) = default;
};

// A window rectangle in twips: left, top, width, height.
struct WindowRect {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

class ViewHost {
public:
    virtual ~ViewHost() = default;

    // A message for the user (already in the chosen language).
    virtual void ShowMessage(const std::string& text) {}

    // The main window's load-case list: item n stands for load case n, item 0 for the unloaded case.
    virtual void ClearLoadCaseList() {}
    virtual void AddLoadCaseItem(const std::string& text) {}
    virtual int LoadCaseItemCount() const { return 0; }
    virtual void SelectLoadCaseItem(int item) {}
    virtual void SetLoadCaseListTag(const std::string& tag) {}

    // The label font-size list: its items, the selected item and the text shown.
    virtual void ClearFontSizeList() {}
    virtual void AddFontSizeItem(const std::string& text) {}
    virtual void SelectFontSizeItem(int item, const std::string& text) {}

    // The three mode buttons (0 data input, 1 analysis, 2 analysis results).
    virtual void SetModeButton(int button, bool pressed) {}
    virtual void SetModeButtonEnabled(int button, bool enabled) {}
    // The data input switch (mode button 0) as a click runs it: results mode ends and the views redraw.
    virtual void ReturnToDataInput() {}
    // The toolbar's command buttons (Button1): pressed state and the help button's left edge (twips).
    virtual void SetCommandButtonPressed(int button, bool pressed) {}
    virtual bool CommandButtonPressed(int button) const { return false; }
    virtual void PlaceHelpButton(double left) {}
    // The caption above the scale box and the scale text.
    virtual void SetScaleCaption(const std::string& text) {}
    virtual void SetScaleText(const std::string& text) {}
    // The prompt line.
    virtual void ClearPromptLine() {}
    // Shows a prompt (already in the chosen language) on the prompt line.
    virtual void ShowPrompt(const std::string& text) {}
    // A tool frame of the main window (3 is the analysis-results menu).
    virtual void SetToolFrameVisible(int frame, bool visible) {}
    // Widths of the main window's left bar and height of its top bar (twips).
    virtual void SetBarSizes(double leftBarWidth, double topBarHeight) {}

    // The level range slider of the plan or section view.
    virtual void SetLevelSlider(ViewWindow view, const SliderValues& values) {}
    // Height of the plan view's drawing surface in its own scale units.
    virtual double PlanSurfaceHeight() const { return 0; }

    // Zoom, scene and redraw calls of the views.
    virtual void SectionZoomAll() {}
    virtual void PlanZoomAll() {}
    virtual void ComputeModelExtents() {}  // the 3D view's model extents (LineEnds) from the joints
    virtual void RenewScene3D() {}  // a new 3D scene object, then a redraw of the 3D control
    virtual void Redraw3D() {}
    virtual void RedrawAllViews() {}
    // Hides the plan and section views' tool frames and rubber lines.
    virtual void HideSelectionTools() {}
    // The bottom bar's coordinate read-outs (koorx, koory, koorz), each a whole text such as "X=1.5".
    virtual void ShowCoordinates(const std::string& x, const std::string& y, const std::string& z) {}
    // Hides the markers that show the pointer's place in the plan and section views (PoiShp).
    virtual void HidePointMarkers() {}

    // Window placing: the main window's inner size and the view windows (twips).
    virtual double InnerWidth() const { return 0; }
    virtual double InnerHeight() const { return 0; }
    virtual void PlaceView(ViewWindow view, const WindowRect& rect) {}
    virtual void ResizeView(ViewWindow view) {}
    virtual void ProcessEvents() {}

    // Screen metrics and system facts.
    virtual double TwipsPerPixelX() const { return 15; }
    virtual double TwipsPerPixelY() const { return 15; }
    virtual int AnsiCodePage() const { return 1254; }
    // A per-user setting of the application "KIVORA V14.0".
    virtual std::string ReadSetting(const std::string& section, const std::string& key,
                                    const std::string& fallback) const
    {
        return fallback;
    }
};

}  // namespace kiv3d
