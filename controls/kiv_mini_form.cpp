#include "controls/kiv_mini_form.h"

#include "controls/control_pictures.h"
#include "controls/hand_pointer.h"
#include "controls/host_form.h"
#include "controls/title_caption_font.h"

namespace controls {
KivMiniForm::KivMiniForm(platform::Window* container, const std::string& name) : platform::Control(container)
{
    setName(name);
    platform::Window& w = window();
    w.setToolTipText("");
    w.onMouseMove = [this](platform::MouseEvent& e) { OnMove(e); };
    w.onMouseDown = [this](platform::MouseEvent& e) { OnDown(e); };
    w.onMouseUp = [this](platform::MouseEvent& e) { OnUp(e); };
    w.onResize = [this] {
        labelText_ = caption_;
        LayoutBar();
    };
    timer_.onTick = [this] { OnTimer(); };
    initProperties();
    timer_.setEnabled(true);
}

KivMiniForm::~KivMiniForm()
{
    timer_.setEnabled(false);
}

void KivMiniForm::initProperties()
{
    closeHover_ = -1;
    caption_ = name();
    LayoutBar();
    window().refresh();
}

void KivMiniForm::readProperties(const platform::PropertyBag& bag)
{
    caption_ = bag.readString("Caption", "");
    closeHover_ = 0;  // settled by the first pointer move or timer tick
}

void KivMiniForm::writeProperties(platform::PropertyBag& bag) const
{
    bag.write("Caption", caption_, std::string());
}

void KivMiniForm::SetCaption(const std::string& caption)
{
    caption_ = caption;
    propertyChanged("Caption");
    LayoutBar();
}

void KivMiniForm::LayoutBar()
{
    // The height set below resizes the bar; that resize returns here at once.
    if (layoutBusy_) return;
    layoutBusy_ = true;
    layout_ = LayoutMiniFormBar(window().width(), layout_.middleWidth);
    window().setHeight(MiniFormLayout::kHeight);
    labelText_ = caption_;
    Compose();
    layoutBusy_ = false;
}

platform::Rect KivMiniForm::CloseRect() const
{
    return platform::Rect::fromSize(layout_.closeLeft, layout_.closeTop, MiniFormLayout::kCloseSize,
                                    MiniFormLayout::kCloseSize);
}

// Draws the skin, the caption and the close button as they are placed.
void KivMiniForm::Compose()
{
    platform::Surface& s = window().surface();
    s.clear();
    const platform::Picture left = ControlPicture("kiv_mini_form_left.png");
    const platform::Picture middle = ControlPicture("kiv_mini_form_middle.png");
    const platform::Picture right = ControlPicture("kiv_mini_form_right.png");
    s.drawPicture(*left, 0, 0);
    s.drawPicture(*middle, platform::Rect::fromSize(layout_.middleLeft, 0, layout_.middleWidth, MiniFormLayout::kHeight),
                  platform::Rect::fromSize(0, 0, middle->width(), middle->height()));
    s.drawPicture(*right, layout_.rightLeft, 0);

    s.setFont(TitleCaptionFont());
    s.drawText(layout_.captionLeft, layout_.captionTop, labelText_, platform::rgb(0, 0, 192));

    const platform::Picture close = ControlPicture("kiv_mini_form_close" + std::to_string(closeLook_) + ".png");
    s.drawPicture(*close, layout_.closeLeft, layout_.closeTop);
}

void KivMiniForm::ShowClose(int look)
{
    closeLook_ = look;
    const platform::Picture close = ControlPicture("kiv_mini_form_close" + std::to_string(look) + ".png");
    window().surface().drawPicture(*close, layout_.closeLeft, layout_.closeTop);
}

bool KivMiniForm::PointerOverBar() const
{
    return window().isUnderCursor();
}

void KivMiniForm::OnMove(platform::MouseEvent& e)
{
    const platform::Point p{static_cast<int>(e.x), static_cast<int>(e.y)};
    // While a button is held the pointer belongs to the part that was pressed.
    const bool overClose = e.button != platform::MouseButton::None ? pressedOnClose_ : CloseRect().contains(p);
    // The close button is drawn on the bar: the bar takes its pointer and its tip.
    SetHandPointer(window(), CloseRect().contains(p));
    window().setToolTipText(CloseRect().contains(p) ? "Close" : "");
    if (overClose) {
        timer_.setEnabled(true);
        closeHover_ = 0;
        ShowClose(e.button == platform::MouseButton::Left ? kPressed : kHover);
        return;
    }
    if (closeHover_ == 0) {
        ShowClose(kNormal);
        closeHover_ = -1;
        timer_.setEnabled(false);
    }
}

void KivMiniForm::OnDown(platform::MouseEvent& e)
{
    const platform::Point p{static_cast<int>(e.x), static_cast<int>(e.y)};
    pressedOnClose_ = CloseRect().contains(p);
    if (pressedOnClose_ && e.button == platform::MouseButton::Left) ShowClose(kPressed);
}

void KivMiniForm::OnUp(platform::MouseEvent& e)
{
    const platform::Point p{static_cast<int>(e.x), static_cast<int>(e.y)};
    const bool clicked = pressedOnClose_ && e.button == platform::MouseButton::Left && CloseRect().contains(p);
    pressedOnClose_ = false;
    if (clicked) {
        if (CloseRequested) {
            CloseRequested();
            return;
        }
        // The view window decides whether it may close; a refusal is not an error here.
        if (platform::Form* form = HostForm(window())) form->unload();
    }
}

void KivMiniForm::OnTimer()
{
    if (PointerOverBar()) return;
    if (closeHover_ == 0) ShowClose(kNormal);
    closeHover_ = -1;
    timer_.setEnabled(false);
}

void KivMiniForm::ReTrans()
{
    if (platform::Form* form = HostForm(window())) ApplyRoundedTopShape(*form);
}

}  // namespace controls
