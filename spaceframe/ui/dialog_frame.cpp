#include "spaceframe/ui/dialog_frame.h"

namespace kiv3d {

void SetOwnerEnabled(const MainWindowServices& services, bool enabled)
{
    if (services.Owner) services.Owner->setEnabled(enabled);
}

}  // namespace kiv3d
