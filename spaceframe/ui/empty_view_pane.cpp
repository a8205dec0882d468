#include "spaceframe/ui/empty_view_pane.h"

namespace kiv3d {
namespace {

const char* Caption(ViewWindow view)
{
    switch (view) {
    case ViewWindow::Plan: return "PLAN";
    case ViewWindow::Section: return "KESIT";
    case ViewWindow::View3D: return "3D";
    }
    return "";
}

}  // namespace

EmptyViewPane::EmptyViewPane(ViewWindow view, platform::Window& clientArea)
    : pane_(std::make_unique<platform::Window>(&clientArea))
{
    pane_->hide();
    pane_->setBackColor(0xFFFFFF);
    title_ = std::make_unique<controls::KivMiniForm>(pane_.get(), "KivMiniForm1");
    title_->SetCaption(Caption(view));
    area_ = std::make_unique<platform::Window>(pane_.get());
    area_->setBackColor(0xFFFFFF);

    // The bar's own close would unload the form it stands on, which here is the main window: the pane keeps
    // the close for itself and hands it to the main window, which decides.
    platform::Window& bar = title_->window();
    auto barDown = bar.onMouseDown;
    auto barUp = bar.onMouseUp;
    bar.onMouseDown = [this, barDown](platform::MouseEvent& e) {
        pressedOnClose_ = e.button == platform::MouseButton::Left &&
                          title_->CloseRect().contains({static_cast<int>(e.x), static_cast<int>(e.y)});
        if (barDown) barDown(e);
    };
    bar.onMouseUp = [this, barUp](platform::MouseEvent& e) {
        const bool clicked = pressedOnClose_ && e.button == platform::MouseButton::Left &&
                             title_->CloseRect().contains({static_cast<int>(e.x), static_cast<int>(e.y)});
        pressedOnClose_ = false;
        if (clicked) {
            platform::MouseEvent released = e;
            released.button = platform::MouseButton::Right;  // ends the press on the bar without its close
            if (barUp) barUp(released);
            if (CloseRequested) CloseRequested();
            return;
        }
        if (barUp) barUp(e);
    };
}

EmptyViewPane::~EmptyViewPane() = default;

void EmptyViewPane::Show()
{
    loaded_ = true;
    pane_->show();
    Resize();
}

void EmptyViewPane::Unload()
{
    loaded_ = false;
    pane_->hide();
}

void EmptyViewPane::Resize()
{
    const int w = pane_->width(), h = pane_->height();
    title_->window().setGeometry(0, 0, w, controls::MiniFormLayout::kHeight);
    area_->setGeometry(0, controls::MiniFormLayout::kHeight, w, std::max(0, h - controls::MiniFormLayout::kHeight));
    Redraw();
}

void EmptyViewPane::Redraw()
{
    ++redraws_;
    platform::Surface& surface = area_->surface();
    surface.clear();
    surface.frameRect({0, 0, area_->width(), area_->height()}, 0x808080);
    area_->refresh();
}

ViewPaneFactory EmptyViewPaneFactory()
{
    return [](ViewWindow view, platform::Window& clientArea) -> std::unique_ptr<ViewPane> {
        return std::make_unique<EmptyViewPane>(view, clientArea);
    };
}

}  // namespace kiv3d
