#include "controls/grid_box_keys.h"

#include "platform/qt/input_events.h"
#include "platform/qt/text_box.h"

namespace controls {

std::optional<GridKey> GridKeyOf(std::int16_t keyCode)
{
    switch (keyCode) {
    case platform::KeyCode::Return: return GridKey::Enter;
    case platform::KeyCode::PageUp: return GridKey::PageUp;
    case platform::KeyCode::PageDown: return GridKey::PageDown;
    case platform::KeyCode::Left: return GridKey::Left;
    case platform::KeyCode::Right: return GridKey::Right;
    case platform::KeyCode::Up: return GridKey::Up;
    case platform::KeyCode::Down: return GridKey::Down;
    default: return std::nullopt;
    }
}

CaretEnds CaretEndsOf(const platform::TextBox& box)
{
    const int length = static_cast<int>(box.text().size());
    const bool nothingSelected = box.selLength() == 0;
    return {nothingSelected && box.selStart() == 0, nothingSelected && box.selStart() == length};
}

void FocusWithCaret(platform::TextBox& box, GridCaret caret)
{
    box.setFocus();
    const int length = static_cast<int>(box.text().size());
    switch (caret) {
    case GridCaret::Start: box.select(0, 0); break;
    case GridCaret::End: box.select(length, 0); break;
    case GridCaret::All: box.select(0, length); break;
    }
}

}  // namespace controls
