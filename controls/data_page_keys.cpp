#include "controls/data_page_keys.h"

#include "platform/qt/geometry.h"

namespace controls {

std::vector<std::unique_ptr<Button>> MakeDataPageKeys(platform::Form& form, const std::vector<DataPageKeyText>& keys,
                                                      int sizeTwips, const std::function<void(int key)>& press)
{
    std::vector<std::unique_ptr<Button>> made;
    for (int k = 0; k < static_cast<int>(keys.size()); ++k) {
        auto key = std::make_unique<Button>(&form);
        key->setName("KEY");
        key->setIndex(k);
        key->initProperties();
        key->setCaption(keys[static_cast<std::size_t>(k)].Caption);
        key->window().setToolTipText(keys[static_cast<std::size_t>(k)].ToolTip);
        key->window().setGeometry(0, platform::twipsToPixels(225), platform::twipsToPixels(sizeTwips),
                                  platform::twipsToPixels(sizeTwips));
        key->onMouseDown = [press, k](platform::MouseEvent& e) {
            if (e.button == platform::MouseButton::Left && press) press(k);
        };
        made.push_back(std::move(key));
    }
    return made;
}

}  // namespace controls
