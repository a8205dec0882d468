#include "platform/qt/busy_pointer.h"

#include "platform/qt/application.h"

namespace platform {

BusyPointer::BusyPointer(MousePointer busy) : before_(screenPointer())
{
    setScreenPointer(busy);
}

BusyPointer::~BusyPointer() { setScreenPointer(before_); }

}  // namespace platform
