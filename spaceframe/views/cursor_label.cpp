/*
 * Places a black border label on the canvas with an auto-sized text label inside it at (1, 1).
 * Show sizes the border two pixels larger than the text, so one black pixel shows on every side.
 * It raises the label above the canvas's other children only when the label changes from hidden to
 * shown.
 */
#include "spaceframe/views/cursor_label.h"

namespace kiv3d {

namespace {

constexpr platform::Colour kLabelBack = 0xC0FFFF;  // pale yellow
constexpr platform::Colour kBorder = 0x000000;

}  // namespace

CursorLabel::CursorLabel(platform::Window& canvas)
{
    border_ = std::make_unique<platform::Label>(&canvas);
    border_->setName("Label1");
    border_->setLabelBackColor(kBorder);
    border_->setVisible(false);
    text_ = std::make_unique<platform::Label>(border_.get());
    platform::Font font;
    font.name = "Arial";
    font.size = 6.75;
    font.bold = true;
    text_->setFont(font);
    text_->setForeColor(0x000000);
    text_->setLabelBackColor(kLabelBack);
    text_->setAutoSize(true);
    text_->move(1, 1);
}

void CursorLabel::Show(const std::string& text, int left, int top)
{
    if (text_->caption() != text) text_->setCaption(text);
    border_->setGeometry(left, top, text_->width() + 2, text_->height() + 2);
    if (!border_->visible()) {
        border_->setVisible(true);
        border_->bringToFront();
    }
}

void CursorLabel::Hide()
{
    if (border_->visible()) border_->setVisible(false);
}

}  // namespace kiv3d
