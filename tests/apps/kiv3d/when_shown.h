#pragma once
// Steps run on a modal dialog that the program makes and shows itself, for the tests that drive the running
// program: the dialog's own event loop runs them once it shows.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/qt/timer.h"
#include "platform/qt/window.h"

namespace test_support {

// Runs steps on a modal dialog once it shows; a dialog the steps leave open is closed afterwards (and the
// test fails), so a fault never hangs the suite.
class WhenShown {
public:
    WhenShown(std::function<platform::Form*()> form, std::function<void()> steps)
        : form_(std::move(form)), steps_(std::move(steps))
    {
        timer_.onTick = [this] {
            platform::Form* f = form_();
            if (ran_ || !f || !f->isShown()) return;
            ran_ = true;
            timer_.stop();
            steps_();
            if (f->isShown()) {
                ADD_FAILURE() << "the dialog is still open after the steps";
                f->onQueryUnload = nullptr;
                f->unload();
            }
        };
        timer_.start();
    }
    bool Ran() const { return ran_; }

private:
    std::function<platform::Form*()> form_;
    std::function<void()> steps_;
    platform::Timer timer_{10};
    bool ran_ = false;
};

}  // namespace test_support
