/*
 * Turns one collected ".GPR" page into comma-separated lines ended by CR LF: a header of page
 * number and item counts, a line per line item, then each text item's numbers followed by its
 * text, emptying the page for reuse.
 */
#include "platform/print/graphic_page.h"

#include <cmath>

namespace platform::print {

std::int16_t GraphicUnits(double mm)
{
    const double tenths = std::nearbyint(mm * 10);
    // A NaN compares unequal to itself, so a position that is not a number is written as 0 instead
    // of being cast.
    if (!(tenths == tenths)) return 0;
    if (tenths > 32767) return 32767;
    if (tenths < -32768) return -32768;
    return static_cast<std::int16_t>(tenths);
}

namespace {

void appendNumbers(std::string& out, std::initializer_list<long> values)
{
    bool first = true;
    for (const long v : values) {
        if (!first) out += ',';
        out += std::to_string(v);
        first = false;
    }
    out += "\r\n";
}

}  // namespace

void FlushGraphicPage(std::int32_t pageNumber, GraphicPage& page, std::string& out)
{
    appendNumbers(out, {static_cast<long>(pageNumber), static_cast<long>(page.Lines.size()),
                        static_cast<long>(page.Texts.size())});
    for (const GraphicLineRecord& r : page.Lines)
        appendNumbers(out, {r.X1, r.Y1, r.X2, r.Y2, r.Colour, r.Kind, r.Width, r.Shape, r.Style});
    for (const GraphicTextRecord& r : page.Texts) {
        appendNumbers(out, {r.X, r.Y, r.ReservedWord, r.ReservedByte, r.Size, r.Kind});
        // Trailing blanks are dropped, and an empty or all-blank text still writes an empty line,
        // so every numbers line keeps its text line.
        const auto end = r.Text.find_last_not_of(' ');
        out.append(r.Text, 0, end == std::string::npos ? 0 : end + 1);
        out += "\r\n";
    }
    page.Clear();
}

void WriteGraphicClosing(std::string& out)
{
    out += "0,0,0\r\n";
}

}  // namespace platform::print
