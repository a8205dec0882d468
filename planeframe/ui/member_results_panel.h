#pragma once
// The member results panel: the result pages window that lists one analysis element's end forces
// for every loading and combination and its span moments, with the end-condition pictures and
// the keys that page through the elements. What it writes comes from LayOutMemberResults.

#include <memory>

#include "controls/kiv_form.h"
#include "planeframe/analysis/results/member_results_layout.h"
#include "planeframe/model/plane_program_state.h"
#include "platform/qt/window.h"

namespace kiv1 {

class MemberResultsPanel : public platform::Form {
public:
    // Canvas and keys as the window is laid out (pixels).
    static constexpr int CanvasLeft = 4, CanvasTop = 30, CanvasWidth = 621;
    static constexpr int KeySize = 25, PictureSize = 30;
    static constexpr int WindowWidth = CanvasLeft * 2 + CanvasWidth;

    // Panel colours (0xBBGGRR): light red headings, light green labels, yellow numbers, light grey form.
    static constexpr platform::Colour HeadingColour = 0x0000FF;
    static constexpr platform::Colour LabelColour = 0x00FF00;
    static constexpr platform::Colour ValueColour = 0x00FFFF;
    static constexpr platform::Colour FormColour = 0xC0C0C0;

    // owner: the main window, or null.
    MemberResultsPanel(PlaneProgramState& s, platform::Form* owner);
    ~MemberResultsPanel() override;

    // Draws the panel of element (1..AnalysisElementCount) and shows the window; the first time
    // after loading it is centred on the screen.
    void showElement(int element);

    platform::Window& canvas() { return *canvas_; }
    platform::Window& previousKey() { return *keys_[0]; }
    platform::Window& nextKey() { return *keys_[1]; }
    platform::Window& pictureI() { return *pictures_[0]; }
    platform::Window& pictureJ() { return *pictures_[1]; }
    controls::KivForm& titleBar() { return *title_; }
    const MemberResultsLayout& layout() const { return layout_; }

private:
    void pageBy(int step, platform::MouseEvent& e);
    void drawPicture(platform::Window& w, int picture);

    PlaneProgramState& s_;
    std::unique_ptr<controls::KivForm> title_;
    std::unique_ptr<platform::Window> canvas_;
    std::unique_ptr<platform::Window> keys_[2];
    std::unique_ptr<platform::Window> pictures_[2];
    MemberResultsLayout layout_;
};

// Shows the member results of element on the panel (the main window's command and click, and the
// panel's own paging keys, pass CurrentRecord).
void PlaneShowMemberResults(MemberResultsPanel& panel, int element);

}  // namespace kiv1
