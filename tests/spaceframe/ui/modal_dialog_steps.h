// Driving a modal dialog from a test: the steps run inside the dialog's modal loop, once it shows. A
// dialog the steps leave open is closed afterwards (and the test fails), so a fault never hangs the suite.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/qt/timer.h"
#include "platform/qt/window.h"

namespace kiv3d::testing {

class ModalDialogSteps {
public:
    ModalDialogSteps(platform::Form& form, std::function<void()> steps) : form_(form), steps_(std::move(steps))
    {
        timer_.onTick = [this] {
            if (ran_ || !form_.isShown()) return;
            ran_ = true;
            timer_.stop();
            steps_();
            if (form_.isShown()) {
                ADD_FAILURE() << "the dialog is still open after the steps";
                form_.onQueryUnload = nullptr;
                form_.unload();
            }
        };
        timer_.start();
    }
    bool Ran() const { return ran_; }

private:
    platform::Form& form_;
    std::function<void()> steps_;
    platform::Timer timer_{10};
    bool ran_ = false;
};

}  // namespace kiv3d::testing
