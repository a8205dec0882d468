// The busy pointer over every window of the program while a long run works: set when made, and the pointer
// that was shown before put back when it goes, whichever way the run ends (a return, a failure reported by an
// exception).
//   { platform::BusyPointer busy; RunSomethingLong(); }
#pragma once

#include "platform/qt/window.h"

namespace platform {

class BusyPointer {
public:
    explicit BusyPointer(MousePointer busy = MousePointer::Hourglass);
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    MousePointer before_;
};

}  // namespace platform
