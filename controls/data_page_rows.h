// The rows of a data-entry page, as both programs build them: the banded caption strip (LabBack) with a
// caption label per row on it, and a text box per row on the page. A box shows white while it is being
// typed in (from the mouse press on) and pale blue otherwise; Enter types nothing in a box (the page moves
// to the next row on its key-down). Geometry is the page's to set as it lays a sheet out.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "controls/lab_back.h"
#include "platform/qt/input_events.h"
#include "platform/qt/label.h"
#include "platform/qt/text_box.h"
#include "platform/qt/window.h"

namespace controls {

inline constexpr platform::Colour DataRowBack = 0xFFF0EA;       // RGB(234, 240, 255)
inline constexpr platform::Colour DataRowFocusBack = 0xFFFFFF;  // white
inline constexpr platform::Colour DataRowCaptionColour = 0xC00000;  // RGB(0, 0, 192)

struct DataPageRows {
    std::unique_ptr<LabBack> Back;
    std::vector<std::unique_ptr<platform::Label>> Captions;
    std::vector<std::unique_ptr<platform::TextBox>> Boxes;
};

// What the page does with the rows' events; every entry may be left empty.
struct DataPageRowEvents {
    std::function<void(int row)> GotFocus;
    std::function<void(int row)> LostFocus;
    std::function<void(int row, platform::KeyEvent& e)> KeyDown;
    std::function<void(platform::MouseEvent& e)> CaptionMouseUp;  // on the strip (right button only) and the captions
};

// `count` rows; the strip stands at left, top (pixels) on the form; caption k at (4, 4 + 24 k) on the strip,
// `captionWidth` pixels wide and 17 high.
DataPageRows MakeDataPageRows(platform::Form& form, int count, int left, int top, int captionWidth,
                              const DataPageRowEvents& events);

}  // namespace controls
