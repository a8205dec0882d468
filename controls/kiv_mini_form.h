// KivMiniForm: the slim title bar of the view windows: the caption on a
// three-piece picture skin and a close button that unloads the window. The
// skin, caption and close button are drawn on the bar itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "controls/kiv_mini_form_layout.h"
#include "platform/qt/control.h"
#include "platform/qt/input_events.h"
#include "platform/qt/timer.h"

namespace controls {

class KivMiniForm : public platform::Control {
public:
    static constexpr int kNormal = 1, kHover = 2, kPressed = 3;

    KivMiniForm(platform::Window* container, const std::string& name);
    ~KivMiniForm() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    // Cuts the window holding the bar to the rounded-top shape.
    void ReTrans();

    void LayoutBar();

    // When set, the close button raises it instead of unloading the form the bar sits on: a bar on a pane
    // inside a form lets its pane decide.
    std::function<void()> CloseRequested;

    void initProperties() override;
    void readProperties(const platform::PropertyBag& bag) override;
    void writeProperties(platform::PropertyBag& bag) const override;

    // State and parts, for tests.
    const MiniFormLayout& Layout() const { return layout_; }
    platform::Rect CloseRect() const;
    int CloseLook() const { return closeLook_; }
    bool CloseHover() const { return closeHover_ == 0; }
    platform::Timer& HoverTimer() { return timer_; }
    bool PointerOverBar() const;

private:
    void Compose();
    void ShowClose(int look);
    void OnMove(platform::MouseEvent& e);
    void OnDown(platform::MouseEvent& e);
    void OnUp(platform::MouseEvent& e);
    void OnTimer();

    std::string caption_;
    std::string labelText_;
    std::int16_t closeHover_ = -1;  // 0 while the close button shows its hover or pressed look
    bool layoutBusy_ = false;
    MiniFormLayout layout_;
    int closeLook_ = kNormal;
    bool pressedOnClose_ = false;
    platform::Timer timer_{100};
};

}  // namespace controls
