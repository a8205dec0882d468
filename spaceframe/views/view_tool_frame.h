#pragma once
// The pop-up tool frame (ToolFrm) on a plan or section canvas: a button frame holding the command list
// (ToolList1) and the "Loads Copy" check box (Check1), with the auto-hide timer. It shows the rows it is
// given, highlights the row under the pointer by the list's own row layout, and reports a pressed row, a
// click on the check box and an auto-hide; what a row does is RunToolListRow's.

#include "controls/button_frame.h"
#include "platform/qt/check_box.h"
#include "platform/qt/list_box.h"
#include "platform/qt/timer.h"
#include "platform/qt/window.h"
#include "spaceframe/views/view_tool_list.h"

#include <functional>
#include <memory>

namespace kiv3d {

class ViewToolFrame {
public:
    static constexpr int kRowPixels = 15;     // the row height the list is sized for
    static constexpr int kAutoHideMs = 500;

    explicit ViewToolFrame(platform::Window& canvas);
    ~ViewToolFrame();
    ViewToolFrame(const ViewToolFrame&) = delete;
    ViewToolFrame& operator=(const ViewToolFrame&) = delete;

    // Shows `content` of list `kind` next to canvas point (x, y), the box ticked when loadsCopy is 1.
    void Show(int kind, const ToolListContent& content, int loadsCopy, int x, int y);
    void Hide();
    bool Visible() const;
    int Kind() const { return kind_; }
    // Ticks the box as the switch now stands (a "Loads Copy" row flips it).
    void SetLoadsCopy(int loadsCopy);

    // The row (from 1) at y pixels down the list's area: 0 above the first, the last one below the last.
    int RowAt(int y) const;
    // Whether the window under the screen pointer is the frame or one of the windows inside it.
    bool PointerInside() const;
    // One tick of the auto-hide timer: hides the frame (and reports it) when the pointer is outside it.
    void AutoHideTick();

    std::function<void(int row)> RowPressed;
    std::function<void(int value)> LoadsCopyClicked;
    std::function<void()> AutoHidden;

    controls::ButFrm& Frame() { return *frame_; }
    platform::ListBox& List() { return *list_; }
    platform::CheckBox& Check() { return *check_; }
    platform::Timer& AutoHideTimer() { return timer_; }

private:
    platform::Window& canvas_;
    std::unique_ptr<controls::ButFrm> frame_;
    std::unique_ptr<platform::ListBox> list_;
    std::unique_ptr<platform::CheckBox> check_;
    platform::Timer timer_;
    int kind_ = 0;
};

}  // namespace kiv3d
