// A check box and an option button (round choice button) with a caption. Option buttons are not grouped
// by the platform: the owner keeps one of a group chosen.
#pragma once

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
    bool value() const;
    void setValue(bool on);  // does not raise onClick

    std::function<void()> onClick;  // the user changed the value
};

}  // namespace platform
