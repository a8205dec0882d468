#pragma once
// The point marker (PoiShp) of a plan or section canvas: a small red disc with a dark red rim that shows
// where the pointer lies while it moves over the other view. It takes no mouse input, so the canvas keeps
// receiving the moves that pass over it.

#include "platform/qt/label.h"
#include "platform/qt/window.h"

#include <memory>

namespace kiv3d {

class PointMarker {
public:
    // The disc's size in pixels (135 × 120 twips).
    static constexpr int kWidth = 9, kHeight = 8;

    explicit PointMarker(platform::Window& canvas);

    // Shows the marker with its top left corner at canvas pixel (left, top).
    void Show(int left, int top);
    void Hide();
    bool Visible() const { return rim_->visible(); }
    int Left() const { return rim_->left(); }
    int Top() const { return rim_->top(); }
    platform::Window& Window() { return *rim_; }

private:
    std::unique_ptr<platform::Label> rim_;   // dark red: the disc's outline
    std::unique_ptr<platform::Label> fill_;  // red, one pixel inside the rim
};

}  // namespace kiv3d
