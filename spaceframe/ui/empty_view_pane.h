// The place of a view window that is not built yet: a child window of the main window's client area with
// the views' title bar ("PLAN", "KESIT", "3D") over an empty white drawing area. Its close button asks the
// main window to close the view.
#pragma once

#include <memory>

#include "controls/kiv_mini_form.h"
#include "spaceframe/ui/view_pane.h"

namespace kiv3d {

class EmptyViewPane : public ViewPane {
public:
    EmptyViewPane(ViewWindow view, platform::Window& clientArea);
    ~EmptyViewPane() override;

    platform::Window& PaneWindow() override { return *pane_; }
    void Show() override;
    void Unload() override;
    bool Loaded() const override { return loaded_; }
    void Resize() override;
    void ZoomAll() override {}
    void Redraw() override;

    controls::KivMiniForm& TitleBar() { return *title_; }
    platform::Window& DrawingArea() { return *area_; }
    int RedrawCount() const { return redraws_; }

private:
    std::unique_ptr<platform::Window> pane_;
    std::unique_ptr<controls::KivMiniForm> title_;
    std::unique_ptr<platform::Window> area_;
    bool loaded_ = false;
    bool pressedOnClose_ = false;
    int redraws_ = 0;
};

// The factory of empty panes, the main window's default.
ViewPaneFactory EmptyViewPaneFactory();

}  // namespace kiv3d
