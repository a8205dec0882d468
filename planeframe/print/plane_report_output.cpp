#include "planeframe/print/plane_report_output.h"

#include "planeframe/model/pick_language_text.h"
#include "platform/text/turkish_print_letters.h"
#include "platform/textfile/encoding.h"

#include <algorithm>

namespace kiv1 {

namespace {

constexpr std::size_t GraphicTextLimit = 256;

std::uint8_t shapeOfKind(int kind)
{
    return kind == -1 ? 0 : kind == -2 ? 1 : kind == -3 ? 4 : 2;
}

std::uint8_t byteField(double value)
{
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(value + 0.5), 0, 255));
}

std::uint8_t paletteIndex(int colour)
{
    return static_cast<std::uint8_t>(colour >= 0 && colour < 16 ? colour : 0);
}

std::string cp1254Letter(int code)
{
    const char byte = static_cast<char>(code);
    return platform::textfile::decode(std::string_view(&byte, 1), platform::textfile::Encoding::Cp1254);
}

}  // namespace

PlaneReportOutput::PlaneReportOutput(const PlaneProgramState& s, int target, const kiv3d::PageModel& page,
                                     kiv3d::PageDevice* printer)
    : s_(s), target_(target), page_(page), printer_(printer)
{
    if (target_ != PrintToTextFile && target_ != PrintToGraphicFile && target_ != PrintToPrinter)
        target_ = PrintToTextFile;
    if (target_ == PrintToPrinter && printer_ == nullptr) target_ = PrintToTextFile;
}

std::string PlaneReportOutput::SubstituteTurkishLetters(const std::string& text) const
{
    if (text.empty() || EnglishPrintFont == 0) return text;
    std::string out = text;
    for (int row = 1; row <= 12; ++row) {
        int from = s_.PrintLetterMap[static_cast<std::size_t>(row)][0];
        int to = s_.PrintLetterMap[static_cast<std::size_t>(row)][1];
        if (from == 0) {  // no options file read: the fixed pairs
            from = platform::text::TurkishPrintLetters[static_cast<std::size_t>(row - 1)][0];
            to = platform::text::TurkishPrintLetters[static_cast<std::size_t>(row - 1)][1];
        }
        const std::string letter = cp1254Letter(from), plain = cp1254Letter(to);
        for (std::size_t at = out.find(letter); at != std::string::npos; at = out.find(letter, at + plain.size()))
            out.replace(at, letter.size(), plain);
    }
    return out;
}

void PlaneReportOutput::PrintPageHeader(bool newPage)
{
    if (target_ == PrintToTextFile) {
        page_.CursorY = 1;
        return;
    }
    if (newPage && target_ == PrintToPrinter) printer_->NewPage();
    if (!graphic_.Empty()) kiv3d::FlushGraphicPage(pageNumber_, graphic_, text_);
    handOnText(false);
    page_.CursorX = 15;
    page_.CursorY = 1;
    ++pageNumber_;
    graphic_.Clear();

    const double w = page_.Width, h = page_.Height;
    double y = 3;
    OutputText(SubstituteTurkishLetters(PickLanguageText(s_, "FİRMA : ", "FIRM :  ")) + FirmName, page_.CursorX + 1, y,
               10, true);
    y = 3;
    OutputText(PrintDate, w - 50, y, 10, true);
    y = 3;
    OutputText(SubstituteTurkishLetters(PickLanguageText(s_, "SAYFA:", "PAGE: ")) + " " + std::to_string(pageNumber_),
               w - 25, y, 10, true);

    const double left = std::max(1.0, page_.CursorX - 3);
    PageLine(left, 1, w - 1, 1, 0, -1, 1, 0);
    PageLine(left, 1, left, h - 1, 0, -1, 1, 0);
    PageLine(w - 1, 1, w - 1, h - 1, 0, -1, 1, 0);
    PageLine(left, h - 1, w - 1, h - 1, 0, -1, 1, 0);
    PageLine(left, 7, w - 1, 7, 0, -1, 1, 0);
    PageLine(w - 52, 1, w - 52, 7, 0, -1, 1, 0);
    PageLine(w - 27, 1, w - 27, 7, 0, -1, 1, 0);
    PageLine(1, h / 2, 10, h / 2, 0, -1, 1, 0);
    page_.CursorY = 15;
}

void PlaneReportOutput::OutputText(const std::string& text, double x, double& y, double size, bool bold)
{
    if (target_ == PrintToTextFile) {
        text_ += text;
        text_ += "\r\n";
        handOnText(false);
        return;
    }
    if (target_ == PrintToGraphicFile) {
        kiv3d::GraphicTextRecord r;
        r.Page = static_cast<std::int16_t>(pageNumber_);
        r.X = kiv3d::GraphicUnits(x);
        r.Y = kiv3d::GraphicUnits(y);
        r.Kind = 1;
        r.Size = static_cast<std::int16_t>(bold ? -size : size);
        r.Text = std::string(platform::textfile::firstCharacters(text, GraphicTextLimit));
        graphic_.Texts.push_back(std::move(r));
        // The line stays on its page; the next one begins a new page.
        if (y > page_.Height - 1) PrintPageHeader(false);
        return;
    }
    if (y > page_.Height) {
        printer_->NewPage();
        PrintPageHeader(false);
        y = page_.CursorY + 3;
    }
    printer_->Text(x + page_.OffsetX, y + page_.OffsetY, text, size, bold, true);
}

void PlaneReportOutput::PageLine(double x1, double y1, double x2, double y2, int colour, int kind, double width,
                                 int style)
{
    if (target_ == PrintToTextFile) return;
    if (target_ == PrintToGraphicFile) {
        kiv3d::GraphicLineRecord r;
        r.Page = static_cast<std::int16_t>(pageNumber_);
        r.X1 = kiv3d::GraphicUnits(x1);
        r.Y1 = kiv3d::GraphicUnits(y1);
        r.X2 = kiv3d::GraphicUnits(x2);
        r.Y2 = kiv3d::GraphicUnits(y2);
        r.Colour = paletteIndex(colour);
        r.Kind = static_cast<std::int16_t>(kind);
        r.Shape = shapeOfKind(kind);
        r.Width = byteField(width * 10);
        r.Style = byteField(style);
        graphic_.Lines.push_back(r);
        return;
    }
    if (kind != -1 && kind != -2 && kind <= 0) return;
    printer_->Line(x1 + page_.OffsetX, y1 + page_.OffsetY, x2 + page_.OffsetX, y2 + page_.OffsetY, colour,
                   shapeOfKind(kind), std::max(0, style), width);
}

void PlaneReportOutput::TableLine(const std::string& text)
{
    page_.CursorY += 3;
    OutputText(text, page_.CursorX, page_.CursorY, 8, false);
}

void PlaneReportOutput::TableTitle(const std::string& text)
{
    page_.CursorY += 3;
    OutputText(SubstituteTurkishLetters(text), page_.CursorX, page_.CursorY, 10, true);
}

void PlaneReportOutput::OutputLine(double x1, double y1, double x2, double y2, int& colour, int kind, int style,
                                   int& width)
{
    DrawingLineOnPage(PageX(x1), PageY(y1), PageX(x2), PageY(y2), colour, kind, style, width);
}

void PlaneReportOutput::OutputCircle(double x, double y, double radius, int colour, int kind, int width)
{
    DrawingCircleOnPage(PageX(x), PageY(y), PrintScale * radius, colour, kind, width);
}

void PlaneReportOutput::OutputDrawingText(const std::string& text, double x, double y, double size, int)
{
    DrawingTextOnPage(text, PageX(x), PageY(y) - 0.3, size);
}

void PlaneReportOutput::DrawingLineOnPage(double x1, double y1, double x2, double y2, int& colour, int kind, int style,
                                          int& width)
{
    if (!PrintingDrawing || target_ == PrintToTextFile) return;
    const std::uint8_t shape = kind == -1 ? 0 : kind == -2 ? 1 : kind >= 0 ? 2 : 0;
    if (target_ == PrintToGraphicFile) {
        if (colour == 12) {
            colour = 1;
            width = 2;
        }
        kiv3d::GraphicLineRecord r;
        r.Page = static_cast<std::int16_t>(pageNumber_);
        r.X1 = kiv3d::GraphicUnits(x1);
        r.Y1 = kiv3d::GraphicUnits(y1);
        r.X2 = kiv3d::GraphicUnits(x2);
        r.Y2 = kiv3d::GraphicUnits(y2);
        r.Colour = paletteIndex(colour);
        r.Kind = -1;
        r.Shape = shape;
        r.Width = byteField(width * 10.0);
        r.Style = byteField(style);
        graphic_.Lines.push_back(r);
        return;
    }
    if (kind < -2) return;  // draws nothing
    printer_->Line(x1 + page_.OffsetX, y1 + page_.OffsetY, x2 + page_.OffsetX, y2 + page_.OffsetY,
                   kind >= 0 ? kind : colour, shape, std::max(0, style), std::max(1, width));
}

void PlaneReportOutput::DrawingCircleOnPage(double x, double y, double radiusMm, int colour, int kind, int width)
{
    if (!PrintingDrawing || target_ == PrintToTextFile) return;
    if (target_ == PrintToGraphicFile) {
        kiv3d::GraphicLineRecord r;
        r.Page = static_cast<std::int16_t>(pageNumber_);
        r.X1 = kiv3d::GraphicUnits(x);
        r.Y1 = kiv3d::GraphicUnits(y);
        r.X2 = kiv3d::GraphicUnits(radiusMm);
        r.Y2 = 0;
        r.Colour = paletteIndex(colour);
        r.Kind = static_cast<std::int16_t>(kind);
        r.Shape = 3;
        r.Width = byteField(width * 10.0);
        r.Style = 0;
        graphic_.Lines.push_back(r);
        return;
    }
    printer_->Circle(x + page_.OffsetX, y + page_.OffsetY, radiusMm, colour, std::max(1, width));
}

void PlaneReportOutput::DrawingTextOnPage(const std::string& text, double x, double y, double size)
{
    if (!PrintingDrawing || target_ == PrintToTextFile || size < 3) return;
    if (target_ == PrintToGraphicFile) {
        kiv3d::GraphicTextRecord r;
        r.Page = static_cast<std::int16_t>(pageNumber_);
        r.X = kiv3d::GraphicUnits(x);
        r.Y = kiv3d::GraphicUnits(y);
        r.Kind = 0;
        r.Size = static_cast<std::int16_t>(std::min(72.0, size));
        r.Text = std::string(platform::textfile::firstCharacters(text, GraphicTextLimit));
        graphic_.Texts.push_back(std::move(r));
        return;
    }
    printer_->Text(x + page_.OffsetX, y + page_.OffsetY, text, std::min(72.0, size), false, false);
}

bool PlaneReportOutput::Finish()
{
    if (target_ == PrintToGraphicFile) {
        if (!graphic_.Empty()) kiv3d::FlushGraphicPage(pageNumber_, graphic_, text_);
        kiv3d::WriteGraphicClosing(text_);
        handOnText(true);
        return true;
    }
    if (target_ == PrintToPrinter) return printer_->Finish();
    handOnText(true);
    return true;
}

void PlaneReportOutput::handOnText(bool all)
{
    constexpr std::size_t Chunk = 1 << 20;
    if (!sink_ || text_.empty() || (!all && text_.size() < Chunk)) return;
    sink_(text_);
    text_.clear();
}

}  // namespace kiv1
