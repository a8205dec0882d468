#pragma once
// The keys that move the focus between the text boxes of an editing grid, and the caret of a box: where
// it stands before a move (at the start or the end of the text) and where it is put after one. The grid's
// own logic decides the moves; this reads a key event's code into a grid key and places the caret.

#include <cstdint>
#include <optional>

namespace platform {
class TextBox;
}

namespace controls {

enum class GridKey { Enter, PageUp, PageDown, Left, Right, Up, Down };
enum class GridCaret { Start, End, All };

// The grid key of a key code; none for any other key.
std::optional<GridKey> GridKeyOf(std::int16_t keyCode);

// The caret of a box with nothing selected at the start, or at the end, of its text.
struct CaretEnds {
    bool AtStart = false;
    bool AtEnd = false;
};
CaretEnds CaretEndsOf(const platform::TextBox& box);

// Gives the box the focus with the caret at its start, at its end, or its whole text selected.
void FocusWithCaret(platform::TextBox& box, GridCaret caret);

}  // namespace controls
