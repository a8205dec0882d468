#include "platform/qt/font_to_fit.h"

#include "platform/qt/surface.h"

namespace platform {

Font FontToFit(Font font, std::string_view text, int width, double smallest)
{
    if (font.cellHeight != 0) return font;  // a font sized by its cell keeps it
    Surface measure(1, 1);
    measure.setFont(font);
    if (measure.textWidth(text) <= width) return font;
    Font smaller = font;
    while (smaller.size - 0.25 >= smallest) {
        smaller.size -= 0.25;
        measure.setFont(smaller);
        if (measure.textWidth(text) <= width) return smaller;
    }
    return smaller;
}

}  // namespace platform
