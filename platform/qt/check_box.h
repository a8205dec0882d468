// A check box: a small box the user ticks or unticks, with its caption beside it.
#pragma once

#include "platform/qt/window.h"

#include <functional>
#include <string>

namespace platform {

class CheckBox : public Window {
public:
    explicit CheckBox(Window* parent);

    std::string caption() const;
    void setCaption(const std::string& caption);
    // 0 unticked, 1 ticked.
    int value() const;
    void setValue(int value);

    // The tick changed, by the user or from code.
    std::function<void()> onChange;
};

} // namespace platform
