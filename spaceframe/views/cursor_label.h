#pragma once
// The cursor label (Label1) of a plan or section canvas: a pale yellow label with a single black border,
// sized to its text, that names what lies under the pointer. It takes no mouse input, so the canvas keeps
// receiving the moves that pass over it.

#include "platform/qt/label.h"
#include "platform/qt/window.h"

#include <memory>
#include <string>

namespace kiv3d {

class CursorLabel {
public:
    explicit CursorLabel(platform::Window& canvas);

    // Shows `text` with the label's top left corner at canvas pixel (left, top).
    void Show(const std::string& text, int left, int top);
    void Hide();
    bool Visible() const { return border_->visible(); }
    std::string Text() const { return text_->caption(); }
    // The bordered label as placed on the canvas.
    platform::Window& Window() { return *border_; }

private:
    std::unique_ptr<platform::Label> border_;  // black: shows one pixel around the text
    std::unique_ptr<platform::Label> text_;
};

}  // namespace kiv3d
