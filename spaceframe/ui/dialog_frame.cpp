#include "spaceframe/ui/dialog_frame.h"

#include "platform/qt/geometry.h"
#include "spaceframe/ui/localize_form.h"

namespace kiv3d {

void LoadDialogFrame(const ProgramState& s, DialogFrame& frame, int leftTwips, int topTwips)
{
    controls::PlaceDialogFrame(frame, leftTwips, topTwips);
    LocalizeForm(s, *frame.Form);
}

void SetOwnerEnabled(const MainWindowServices& services, bool enabled)
{
    if (services.Owner) services.Owner->setEnabled(enabled);
}

}  // namespace kiv3d
