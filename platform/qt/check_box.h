// A check box, or an option button (a round choice button), with its caption beside it. Option buttons are
// not grouped by the platform: the owner keeps one of a group chosen.
#pragma once

#include "platform/qt/font_to_fit.h"
#include "platform/qt/window.h"

#include <functional>
#include <string>

namespace platform {

class CheckBox : public Window {
public:
    // option: an option button instead of a check box.
    explicit CheckBox(Window* parent, bool option = false);

    std::string caption() const;
    void setCaption(const std::string& caption);
    // Pixels that the box or circle and its gap take before the caption.
    static constexpr int IndicatorWidth = 22;
    // Makes the font smaller, a quarter point at a time down to `smallest` points, until the caption shows
    // whole beside the box (see FontToFit).
    void fitCaption(double smallest = LeastLegibleFontSize);
    // 0 unticked, 1 ticked.
    int value() const;
    void setValue(int value);  // raises onChange, not onClick

    std::function<void()> onChange;  // the tick changed, by the user or from code
    std::function<void()> onClick;   // the user changed it
};

} // namespace platform
