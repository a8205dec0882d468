#include "controls/localize_form.h"

#include <string>

#include "controls/button.h"
#include "controls/button_frame.h"
#include "controls/form_control_kind.h"
#include "controls/kiv_form.h"
#include "controls/out_top_bar.h"
#include "platform/qt/check_box.h"
#include "platform/qt/label.h"
#include "platform/qt/text_box.h"
#include "platform/qt/control.h"
#include "platform/textfile/encoding.h"

namespace controls {
namespace {

std::string WithoutTrailingBlanks(const std::string& text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The caption of a button-like control, and setting the caption of a control that has one.
std::string ButtonCaption(platform::Window& w)
{
    if (auto* button = dynamic_cast<controls::Button*>(w.control())) return button->caption();
    if (auto* box = dynamic_cast<platform::CheckBox*>(&w)) return box->caption();
    return {};
}

void SetCaption(platform::Window& w, const std::string& text)
{
    if (auto* label = dynamic_cast<platform::Label*>(&w)) label->setCaption(text);
    if (auto* box = dynamic_cast<platform::CheckBox*>(&w)) box->setCaption(text);
    if (auto* button = dynamic_cast<controls::Button*>(w.control())) button->setCaption(text);
    if (auto* frame = dynamic_cast<controls::ButFrm*>(w.control())) frame->SetCaption(text);
}

void LocalizeControl(platform::Window& w)
{
    // The top bar draws its own title in the language it is given.
    if (auto* bar = dynamic_cast<controls::OutTopBar*>(w.control())) bar->SetLISAN(1);
    const std::string t = WithoutTrailingBlanks(w.tag());
    if (t.empty()) return;
    switch (KindOfControl(w)) {
    case FormControlKind::TextBox:
        if (auto* box = dynamic_cast<platform::TextBox*>(&w)) box->setText(t);
        break;
    case FormControlKind::Label:
    case FormControlKind::Frame:
    case FormControlKind::ButtonFrame:
        SetCaption(w, t);
        break;
    case FormControlKind::CommandButton:
    case FormControlKind::OwnButton:
    case FormControlKind::OptionButton:
    case FormControlKind::CheckBox:
        // A button with a tool tip gets the English tip; one without gets the English
        // caption, unless its caption is a single character (a symbol key).
        if (!WithoutTrailingBlanks(w.toolTipText()).empty())
            w.setToolTipText(t);
        else if (platform::textfile::characterCount(ButtonCaption(w)) > 1)
            SetCaption(w, t);
        break;
    case FormControlKind::DialogTitleBar:
        if (auto* bar = dynamic_cast<controls::KivForm*>(w.control())) bar->SetCaption(t);
        break;
    default:
        break;
    }
}

void LocalizeChildren(platform::Window& container)
{
    for (platform::Window* child : container.children()) {
        LocalizeControl(*child);
        LocalizeChildren(*child);
    }
}

}  // namespace

void LocalizeForm(bool english, platform::Form& form)
{
    if (!english) return;
    const std::string formTag = WithoutTrailingBlanks(form.tag());
    if (!formTag.empty()) form.setCaption(formTag);
    LocalizeChildren(form);
}

}  // namespace controls
