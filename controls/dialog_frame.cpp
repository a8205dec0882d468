#include "controls/dialog_frame.h"

#include "controls/localize_form.h"
#include "platform/qt/geometry.h"

namespace controls {

DialogFrame MakeDialogFrame(int widthTwips, int heightTwips, const std::string& caption, const std::string& englishCaption,
                            int leftTwips, int topTwips)
{
    DialogFrame frame;
    frame.Form = std::make_unique<platform::Form>();
    frame.Form->setFrameless(true);
    // Laid out once for its size: the window manager offers neither resizing, maximising nor minimising it.
    frame.Form->setWindowKind(platform::WindowKind::FixedDialog);
    frame.Form->setCaption(caption);
    frame.Form->setTag(englishCaption);
    frame.Form->setGeometry(platform::twipsToPixels(leftTwips), platform::twipsToPixels(topTwips),
                            platform::twipsToPixels(widthTwips), platform::twipsToPixels(heightTwips));
    frame.TitleBar = std::make_unique<KivForm>(frame.Form.get(), "KivForm1");
    frame.TitleBar->SetCaption(caption);
    frame.TitleBar->window().setTag(englishCaption);
    frame.TitleBar->window().setGeometry(0, 0, frame.Form->width(), KivForm::kOkHeight);
    UseDialogKeys(frame, true);
    return frame;
}

void UseDialogKeys(DialogFrame& frame, bool returnConfirms)
{
    KivForm* bar = frame.TitleBar.get();
    platform::Form* form = frame.Form.get();
    std::function<void()> confirm;
    if (returnConfirms)
        confirm = [bar] {
            if (bar->ButtonOk() && bar->OkButton().enabled() && bar->OkClick) bar->OkClick();
        };
    form->setDialogKeys(std::move(confirm), [bar, form] {
        // The dialog decides whether it may close, as on its close button.
        if (bar->CloseEnabled() && bar->CloseButton().enabled()) form->unload();
    });
}

void SetDialogTitle(DialogFrame& frame, const std::string& title)
{
    frame.TitleBar->SetCaption(title);
    const std::size_t first = title.find_first_not_of(' ');
    frame.Form->setCaption(first == std::string::npos ? std::string()
                                                      : title.substr(first, title.find_last_not_of(' ') - first + 1));
}

void PlaceDialogFrame(DialogFrame& frame, int leftTwips, int topTwips)
{
    frame.Form->move(platform::twipsToPixels(leftTwips), platform::twipsToPixels(topTwips));
    frame.TitleBar->window().setGeometry(0, 0, frame.Form->width(), KivForm::kOkHeight);
}

void LoadDialogFrame(bool english, DialogFrame& frame, int leftTwips, int topTwips)
{
    PlaceDialogFrame(frame, leftTwips, topTwips);
    LocalizeForm(english, *frame.Form);
}

void DisableOwnerOf(platform::Form& dialog, platform::Form* owner)
{
    if (owner) owner->setEnabled(false);
    dialog.setEnabled(true);
    // The disabled owner must not keep the keyboard: typed keys go to the dialog without a click, and the
    // owner has it back when the dialog closes, whether the dialog was shown before or after this call.
    dialog.setTakesFocusWhenShown(true, owner);
    if (dialog.isShown()) dialog.activate();
}

}  // namespace controls
