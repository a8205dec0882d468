/*
 * Sends a report run to one of three targets: printer pages through a PageDevice, plain ".PRN"
 * text, or ".GPR" items gathered per page and written into the same text buffer. BeginPage writes
 * out the page being left before counting the next one. PageText breaks pages by calling the
 * derived PrintPageHeader. Finish writes the last page and the closing line. Text gathers in text_
 * and goes to the sink in megabyte chunks at page starts and whole at the end. Turkish letters can
 * also be swapped for plain ones.
 */
#include "platform/print/page_report_output.h"

#include "platform/text/turkish_print_letters.h"
#include "platform/textfile/encoding.h"

#include <algorithm>

namespace platform::print {

namespace {

constexpr std::size_t kGraphicTextLimit = 256;
// One point is 1/72 inch of 25.4 mm, so a 10-point line stands about 3.53 mm tall.
constexpr double kMmPerPoint = 25.4 / 72;

// Decodes a single code page 1254 byte to UTF-8, so the searches below match letters in the UTF-8
// report text.
std::string cp1254Letter(int code)
{
    const char byte = static_cast<char>(code);
    return platform::textfile::decode(std::string_view(&byte, 1), platform::textfile::Encoding::Cp1254);
}

}  // namespace

PageReportOutput::PageReportOutput(std::int32_t target, const PageModel& page, PageDevice* printer)
    : target_(target), page_(page), printer_(printer)
{
    // Falling back to the text file keeps the later printer_ calls of the printer target from ever
    // meeting a null device.
    if (target_ == PrintToPrinter && printer_ == nullptr) target_ = PrintToTextFile;
}

bool PageReportOutput::BeginPage(bool newPage)
{
    if (target_ == PrintToTextFile) {
        page_.CursorY = 1;
        return false;
    }
    if (newPage && target_ == PrintToPrinter) printer_->NewPage();
    // The page being left is written while pageNumber_ still holds its number; the first call
    // finds nothing gathered and writes nothing.
    if (!graphic_.Empty()) FlushGraphicPage(pageNumber_, graphic_, text_);
    // At a page start text is handed on only once a megabyte has gathered.
    handOnText(false);
    page_.CursorX = 15;
    page_.CursorY = 1;
    ++pageNumber_;
    graphic_.Clear();
    return true;
}

void PageReportOutput::PrintPageFrame(const std::string& firmLabel, const std::string& date,
                                      const std::string& pageLabel)
{
    const double w = page_.Width, h = page_.Height;
    // y is set to 3 before each label because PageText takes it by reference and may move it on a
    // page break.
    double y = 3;
    PageText(firmLabel, page_.CursorX + 1, y, 10, true);
    y = 3;
    PageText(date, w - 50, y, 10, true);
    y = 3;
    PageText(pageLabel, w - 25, y, 10, true);

    // The left border stays at least 1 mm from the edge: with the cursor at 15 it stands at 12 mm.
    const double left = std::max(1.0, page_.CursorX - 3);
    frameLine(left, 1, w - 1, 1);
    frameLine(left, 1, left, h - 1);
    frameLine(w - 1, 1, w - 1, h - 1);
    frameLine(left, h - 1, w - 1, h - 1);
    frameLine(left, page_.CursorY + 6, w - 1, page_.CursorY + 6);
    // These two short rules box the date and page label, each 2 mm left of its text at w − 50 and
    // w − 25.
    frameLine(w - 52, 1, w - 52, 7);
    frameLine(w - 27, 1, w - 27, 7);
    frameLine(1, h / 2, page_.CursorX - 5, h / 2);
}

void PageReportOutput::frameLine(double x1, double y1, double x2, double y2)
{
    // The text file target draws no frame.
    if (target_ == PrintToGraphicFile)
        AddGraphicLine(x1, y1, x2, y2, 0, -1, 0, 1, 0);
    else if (target_ == PrintToPrinter)
        PrinterLine(x1, y1, x2, y2, 0, 0, 0, 1);
}

void PageReportOutput::PageText(const std::string& text, double x, double& y, double size, bool bold)
{
    if (target_ == PrintToTextFile) {
        text_ += text;
        text_ += "\r\n";
        handOnText(false);
        return;
    }
    // The text's top stands at y and its foot one point size lower. A line whose foot would pass the frame's
    // bottom line (H − 1) begins the next page, 3 mm below that page's header, on paper and in the file alike.
    if (y + size * kMmPerPoint > page_.Height - 1) {
        // For example, with Height 285 and 10 points, a line at y = 280.5 would end at 284.03,
        // past 284, so it moves to the next page.
        if (target_ == PrintToPrinter) printer_->NewPage();
        PrintPageHeader(false);
        y = page_.CursorY + 3;
    }
    if (target_ == PrintToGraphicFile)
        AddGraphicText(x, y, 1, bold ? -size : size, text);
    else
        PrinterText(x, y, text, size, bold, true);
}

void PageReportOutput::AddGraphicLine(double x1, double y1, double x2, double y2, int colour, int kind,
                                      std::uint8_t shape, double width, std::uint8_t style)
{
    GraphicLineRecord r;
    r.Page = static_cast<std::int16_t>(pageNumber_);
    r.X1 = GraphicUnits(x1);
    r.Y1 = GraphicUnits(y1);
    r.X2 = GraphicUnits(x2);
    r.Y2 = GraphicUnits(y2);
    r.Colour = static_cast<std::uint8_t>(colour >= 0 && colour < 16 ? colour : 0);
    r.Kind = static_cast<std::int16_t>(kind);
    r.Shape = shape;
    // Tenths of a point rounded half up and held to a byte: 1 point records 10, and 25.6 points
    // gives 256.5, which is clamped to 255.
    r.Width = static_cast<std::uint8_t>(std::clamp(static_cast<int>(width * 10 + 0.5), 0, 255));
    r.Style = style;
    graphic_.Lines.push_back(r);
}

void PageReportOutput::AddGraphicText(double x, double y, int kind, double size, const std::string& text)
{
    GraphicTextRecord r;
    r.Page = static_cast<std::int16_t>(pageNumber_);
    r.X = GraphicUnits(x);
    r.Y = GraphicUnits(y);
    r.Kind = static_cast<std::int16_t>(kind);
    // The cast drops the fraction toward zero, so 10.5 points records 10 and a bold −10.5 records
    // −10.
    r.Size = static_cast<std::int16_t>(size);
    r.Text = std::string(platform::textfile::firstCharacters(text, kGraphicTextLimit));
    graphic_.Texts.push_back(std::move(r));
}

void PageReportOutput::PrinterLine(double x1, double y1, double x2, double y2, int colour, int shape, int style,
                                   double width)
{
    printer_->Line(x1 + page_.OffsetX, y1 + page_.OffsetY, x2 + page_.OffsetX, y2 + page_.OffsetY, colour, shape,
                   style, width);
}

void PageReportOutput::PrinterCircle(double x, double y, double radiusMm, int colour, double width)
{
    printer_->Circle(x + page_.OffsetX, y + page_.OffsetY, radiusMm, colour, width);
}

void PageReportOutput::PrinterText(double x, double y, const std::string& text, double size, bool bold,
                                   bool reportFont)
{
    printer_->Text(x + page_.OffsetX, y + page_.OffsetY, text, size, bold, reportFont);
}

bool PageReportOutput::Finish()
{
    // On the graphic file target the last page is flushed and closed, and everything left is
    // handed on.
    if (target_ == PrintToGraphicFile) {
        if (!graphic_.Empty()) FlushGraphicPage(pageNumber_, graphic_, text_);
        WriteGraphicClosing(text_);
        handOnText(true);
        return true;
    }
    if (target_ == PrintToPrinter) return printer_->Finish();
    handOnText(true);
    return true;
}

void PageReportOutput::handOnText(bool all)
{
    constexpr std::size_t kChunk = 1 << 20;
    // Without a sink the whole text stays in text_. With a sink, a partial hand-on waits for
    // 1,048,576 bytes, and a final one sends whatever remains.
    if (!sink_ || text_.empty() || (!all && text_.size() < kChunk)) return;
    sink_(text_);
    text_.clear();
}

std::string ReplacePrintLetters(const std::string& text, const PrintLetterPairs& pairs)
{
    if (text.empty()) return text;
    std::string out = text;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        // A pair whose letter code is 0 takes the fixed pair at the same index k.
        const std::array<int, 2>& pair = pairs[k][0] != 0 ? pairs[k] : platform::text::TurkishPrintLetters[k];
        const std::string letter = cp1254Letter(pair[0]), plain = cp1254Letter(pair[1]);
        // The search resumes past the inserted replacement, so a replacement is never searched
        // again and the loop ends.
        for (std::size_t at = out.find(letter); at != std::string::npos; at = out.find(letter, at + plain.size()))
            out.replace(at, letter.size(), plain);
    }
    return out;
}

}  // namespace platform::print
