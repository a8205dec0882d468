#include "controls/form_control_kind.h"

#include "controls/button.h"
#include "controls/button_frame.h"
#include "controls/kiv_form.h"
#include "platform/qt/check_box.h"
#include "platform/qt/combo_box.h"
#include "platform/qt/label.h"
#include "platform/qt/list_box.h"
#include "platform/qt/text_box.h"

namespace controls {

FormControlKind KindOfControl(const platform::Window& window)
{
    if (dynamic_cast<const platform::TextBox*>(&window) != nullptr) return FormControlKind::TextBox;
    if (dynamic_cast<const platform::Label*>(&window) != nullptr) return FormControlKind::Label;
    if (dynamic_cast<const platform::ComboBox*>(&window) != nullptr) return FormControlKind::ComboBox;
    if (dynamic_cast<const platform::ListBox*>(&window) != nullptr) return FormControlKind::ListBox;
    if (dynamic_cast<const platform::CheckBox*>(&window) != nullptr) return FormControlKind::CheckBox;
    const platform::Control* control = window.control();
    if (control == nullptr) return FormControlKind::Other;
    if (dynamic_cast<const controls::Button*>(control) != nullptr) return FormControlKind::OwnButton;
    if (dynamic_cast<const controls::KivForm*>(control) != nullptr) return FormControlKind::DialogTitleBar;
    if (dynamic_cast<const controls::ButFrm*>(control) != nullptr) return FormControlKind::ButtonFrame;
    return FormControlKind::Other;
}

}  // namespace controls
