#include "spaceframe/ui/dialog_frame.h"

#include "platform/qt/geometry.h"
#include "spaceframe/ui/localize_form.h"

namespace kiv3d {

DialogFrame MakeDialogFrame(int widthTwips, int heightTwips, const std::string& caption,
                            const std::string& englishCaption)
{
    DialogFrame frame;
    frame.Form = std::make_unique<platform::Form>();
    frame.Form->setFrameless(true);
    frame.Form->setCaption(caption);
    frame.Form->setTag(englishCaption);
    frame.Form->setGeometry(platform::twipsToPixels(kDialogLeftTwips), platform::twipsToPixels(kDialogTopTwips),
                            platform::twipsToPixels(widthTwips), platform::twipsToPixels(heightTwips));
    frame.TitleBar = std::make_unique<controls::KivForm>(frame.Form.get(), "KivForm1");
    frame.TitleBar->SetCaption(caption);
    frame.TitleBar->window().setTag(englishCaption);
    frame.TitleBar->window().setGeometry(0, 0, frame.Form->width(), controls::KivForm::kOkHeight);
    return frame;
}

void LoadDialogFrame(const ProgramState& s, DialogFrame& frame, int leftTwips, int topTwips)
{
    frame.Form->move(platform::twipsToPixels(leftTwips), platform::twipsToPixels(topTwips));
    frame.TitleBar->window().setGeometry(0, 0, frame.Form->width(), controls::KivForm::kOkHeight);
    LocalizeForm(s, *frame.Form);
}

void SetOwnerEnabled(const MainWindowServices& services, bool enabled)
{
    if (services.Owner) services.Owner->setEnabled(enabled);
}

void DisableOwnerOf(platform::Form& dialog, platform::Form* owner)
{
    if (owner) owner->setEnabled(false);
    dialog.setEnabled(true);
}

}  // namespace kiv3d
