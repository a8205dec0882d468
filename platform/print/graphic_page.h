// The items of one ".GPR" page, collected while the page is produced, and how a finished page is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::print {

struct GraphicLineRecord {
    std::int16_t Page = 0;
    std::int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // tenths of a millimetre; for a circle X2 is the radius
    std::uint8_t Colour = 0;
    std::int16_t Kind = -1;
    std::uint8_t Shape = 0;  // 0 line, 1 rectangle outline, 2 filled rectangle, 3 circle
    std::uint8_t Width = 10;
    std::uint8_t Style = 0;
};

struct GraphicTextRecord {
    std::int16_t Page = 0;
    std::string Text;  // UTF-8, at most 256 characters
    std::int16_t X = 0, Y = 0;
    std::uint8_t ReservedByte = 0;
    std::int16_t ReservedWord = 0;
    std::int16_t Size = 0;  // points, negative for a bold report line
    std::uint8_t Kind = 1;  // 1 report text, 0 label of the drawing
};

// One page's items. The lists grow as needed: a page with more items than the old fixed tables held
// (10000 lines, 5000 texts) is written whole.
struct GraphicPage {
    std::vector<GraphicLineRecord> Lines;
    std::vector<GraphicTextRecord> Texts;

    bool Empty() const { return Lines.empty() && Texts.empty(); }
    void Clear()
    {
        Lines.clear();
        Texts.clear();
    }
};

// A page position in millimetres as tenths, rounded (halves to even) and held to the 16-bit field.
std::int16_t GraphicUnits(double mm);

// Appends the page (header line P,L,T, the line items, then each text item and its text line) to `out`,
// lines ended by CR LF, then empties the page.
void FlushGraphicPage(std::int32_t pageNumber, GraphicPage& page, std::string& out);

// The closing line of a ".GPR" run.
void WriteGraphicClosing(std::string& out);

}  // namespace platform::print
