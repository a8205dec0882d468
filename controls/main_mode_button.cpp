#include "controls/main_mode_button.h"

namespace controls {

std::unique_ptr<Button> MakeMainModeButton(platform::Window& bar, int index, const std::string& caption,
                                           const std::string& english, const platform::Rect& place)
{
    auto button = std::make_unique<Button>(&bar);
    button->setName("MainOps");
    button->setIndex(index);
    button->initProperties();
    button->setStyle(12);
    button->setCaption(caption);
    button->window().setTag(english);
    button->setCheckBoxBehaviour(true);
    button->setValue(index == 0);
    button->setEnabled(index == 0);
    button->window().setGeometry(place.left, place.top, place.width(), place.height());
    return button;
}

}  // namespace controls
