#pragma once
// The section picker as the data-entry page drives it: the first level shows one key per section
// family; choosing a family lists its sections or name groups (FillProfileList); choosing a name
// group lists the group's sections; choosing a section picks its name.

#include <optional>
#include <string>

#include "planeframe/model/fill_profile_list.h"

namespace kiv1 {

class SectionPicker {
public:
    enum class Level { Families, Sections };

    // Keys are laid out from (left, top) twips of the key panel, in rows of columns keys.
    SectionPicker(PlaneProgramState& s, int left = 150, int top = 300, int columns = 3);

    // Lays out the first level: the six families.
    void showFamilies();

    // Handles a click on key n (1..count): a family opens its list, a name group lists its sections,
    // a section is picked and its name returned (the picker then shows the families again).
    // Any other number does nothing.
    std::optional<std::string> choose(int key);

    // The key whose rectangle holds the point (twips), or 0.
    int keyAt(int x, int y) const;

    // The width (twips) the grid of keys needs from the panel's left edge: its columns, with on their right
    // the margin they keep on their left.
    int GridWidth() const { return 2 * left_ + (columns_ - 1) * PickerKeyPitchX + PickerKeyWidth; }

    const PickerKeyTable& keys() const { return keys_; }
    Level level() const { return level_; }

private:
    void showFamily();

    PlaneProgramState& s_;
    PickerKeyTable keys_;
    int left_, top_, columns_;
    Level level_ = Level::Families;
};

}  // namespace kiv1
