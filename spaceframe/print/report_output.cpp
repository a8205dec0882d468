#include "spaceframe/print/report_output.h"

#include "platform/text/turkish_print_letters.h"
#include "platform/textfile/encoding.h"
#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/model/remap_print_text.h"

#include <algorithm>

namespace kiv3d {

namespace {

constexpr std::size_t kGraphicTextLimit = 256;

std::uint8_t shapeOfKind(int kind)
{
    return kind == -1 ? 0 : kind == -2 ? 1 : 2;
}

std::uint8_t widthField(double width)
{
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(width * 10 + 0.5), 0, 255));
}

std::string cp1254Letter(int code)
{
    const char byte = static_cast<char>(code);
    return platform::textfile::decode(std::string_view(&byte, 1), platform::textfile::Encoding::Cp1254);
}

}  // namespace

std::string PadSpaces(int n)
{
    return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string();
}

ReportOutput::ReportOutput(const ProgramState& s, std::int32_t target, const PageModel& page, PageDevice* printer)
    : s_(s), target_(target), page_(page), printer_(printer)
{
    if (target_ == PrintToPrinter && printer_ == nullptr) target_ = PrintToTextFile;
}

std::string ReportOutput::SubstituteTurkishLetters(const std::string& text) const
{
    if (text.empty() || EnglishFontFlag == 0) return text;
    std::string out = text;
    for (int row = 1; row <= 12; ++row) {
        int from = s_.PrintLetterMap[row][1], to = s_.PrintLetterMap[row][2];
        if (from == 0) {  // map not filled by a start-up: the fixed pairs
            from = platform::text::TurkishPrintLetters[row - 1][0];
            to = platform::text::TurkishPrintLetters[row - 1][1];
        }
        const std::string letter = cp1254Letter(from), plain = cp1254Letter(to);
        for (std::size_t at = out.find(letter); at != std::string::npos; at = out.find(letter, at + plain.size()))
            out.replace(at, letter.size(), plain);
    }
    return out;
}

void ReportOutput::PrintPageHeader(bool newPage)
{
    if (target_ == PrintToTextFile) {
        page_.CursorY = 1;
        return;
    }
    if (newPage && target_ == PrintToPrinter) printer_->NewPage();
    if (!graphic_.Empty()) FlushGraphicPage(pageNumber_, graphic_, text_);
    handOnText(false);
    page_.CursorX = 15;
    page_.CursorY = 1;
    ++pageNumber_;
    graphic_.Clear();

    const double w = page_.Width, h = page_.Height;
    double y = 3;
    PrintTextLine(SubstituteTurkishLetters(PickLanguageText(s_, "FİRMA : ", "FIRM :  ")), page_.CursorX + 1, y, 10, true);
    y = 3;
    PrintTextLine(ReportDate, w - 50, y, 10, true);
    y = 3;
    PrintTextLine(SubstituteTurkishLetters(PickLanguageText(s_, "SAYFA:", "PAGE: ")) + " " + std::to_string(pageNumber_),
                  w - 25, y, 10, true);

    const double xl = std::max(1.0, page_.CursorX - 3);
    PrintLineOrBox(xl, 1, w - 1, 1, 0, -1, 1, 0);
    PrintLineOrBox(xl, 1, xl, h - 1, 0, -1, 1, 0);
    PrintLineOrBox(w - 1, 1, w - 1, h - 1, 0, -1, 1, 0);
    PrintLineOrBox(xl, h - 1, w - 1, h - 1, 0, -1, 1, 0);
    PrintLineOrBox(xl, page_.CursorY + 6, w - 1, page_.CursorY + 6, 0, -1, 1, 0);
    PrintLineOrBox(w - 52, 1, w - 52, 7, 0, -1, 1, 0);
    PrintLineOrBox(w - 27, 1, w - 27, 7, 0, -1, 1, 0);
    PrintLineOrBox(1, h / 2, page_.CursorX - 5, h / 2, 0, -1, 1, 0);
    page_.CursorY = 10;
}

void ReportOutput::PrintTextLine(const std::string& text, double x, double& y, float size, bool bold)
{
    const std::string mapped = RemapPrintText(s_, text);
    if (target_ == PrintToTextFile) {
        text_ += mapped;
        text_ += "\r\n";
        handOnText(false);
        return;
    }
    if (target_ == PrintToGraphicFile) {
        GraphicTextRecord r;
        r.Page = static_cast<std::int16_t>(pageNumber_);
        r.X = GraphicUnits(x);
        r.Y = GraphicUnits(y);
        r.Kind = 1;
        r.Text = std::string(platform::textfile::firstCharacters(mapped, kGraphicTextLimit));
        r.Size = static_cast<std::int16_t>(bold ? -size : size);
        graphic_.Texts.push_back(std::move(r));
        if (y > page_.Height - 1) PrintPageHeader(false);
        return;
    }
    if (y > page_.Height) {
        printer_->NewPage();
        PrintPageHeader(false);
        y = page_.CursorY + 3;
    }
    printer_->Text(x + page_.OffsetX, y + page_.OffsetY, mapped, size, bold, true);
}

void ReportOutput::TableLine(const std::string& text, double dx)
{
    page_.CursorY += 3;
    PrintTextLine(text, page_.CursorX + dx, page_.CursorY, 8, false);
}

void ReportOutput::TableTitle(const std::string& text, double dx)
{
    page_.CursorY += 3;
    PrintTextLine(SubstituteTurkishLetters(text), page_.CursorX + dx, page_.CursorY, 10, true);
}

void ReportOutput::PrintLineOrBox(double x1, double y1, double x2, double y2, int colour, int kind, double width,
                                  int style)
{
    if (target_ == PrintToTextFile) return;
    if (target_ == PrintToGraphicFile) {
        GraphicLineRecord r;
        r.Page = static_cast<std::int16_t>(pageNumber_);
        r.X1 = GraphicUnits(x1);
        r.Y1 = GraphicUnits(y1);
        r.X2 = GraphicUnits(x2);
        r.Y2 = GraphicUnits(y2);
        r.Colour = static_cast<std::uint8_t>(colour >= 0 && colour < 16 ? colour : 0);
        r.Kind = static_cast<std::int16_t>(kind);
        r.Shape = shapeOfKind(kind);
        r.Width = widthField(width);
        r.Style = static_cast<std::uint8_t>(std::clamp(style, 0, 4));
        graphic_.Lines.push_back(r);
        return;
    }
    printer_->Line(x1 + page_.OffsetX, y1 + page_.OffsetY, x2 + page_.OffsetX, y2 + page_.OffsetY, colour,
                   shapeOfKind(kind), style, width);
}

void ReportOutput::OutputLine(double x1, double y1, double x2, double y2, std::uint32_t colour, int kind, int style,
                              int width)
{
    if (!PrintingDrawing || target_ == PrintToTextFile) return;
    if (kind != -1 && kind != -2 && kind <= 0) return;  // other kinds draw nothing
    if (width < 1) width = 1;
    const double px1 = PageX(x1), py1 = PageY(y1), px2 = PageX(x2), py2 = PageY(y2);
    if (target_ == PrintToGraphicFile) {
        int index = colour < 16 ? static_cast<int>(colour) : 0;
        if (index == 12) {  // light red lines are recorded dark blue and twice as wide
            index = 1;
            width = 2;
        }
        GraphicLineRecord r;
        r.Page = static_cast<std::int16_t>(pageNumber_);
        r.X1 = GraphicUnits(px1);
        r.Y1 = GraphicUnits(py1);
        r.X2 = GraphicUnits(px2);
        r.Y2 = GraphicUnits(py2);
        r.Colour = static_cast<std::uint8_t>(index);
        r.Kind = -1;
        r.Shape = shapeOfKind(kind);
        r.Width = widthField(width);
        r.Style = static_cast<std::uint8_t>(std::clamp(style, 0, 4));
        graphic_.Lines.push_back(r);
        return;
    }
    printer_->Line(px1 + page_.OffsetX, py1 + page_.OffsetY, px2 + page_.OffsetX, py2 + page_.OffsetY, 0,
                   shapeOfKind(kind), style, width);
}

void ReportOutput::OutputCircle(double x, double y, double radius, std::uint32_t colour, int kind, int width)
{
    if (!PrintingDrawing || target_ == PrintToTextFile) return;
    if (width < 1) width = 1;
    if (target_ == PrintToGraphicFile) {
        GraphicLineRecord r;
        r.Page = static_cast<std::int16_t>(pageNumber_);
        r.X1 = GraphicUnits(PageX(x));
        r.Y1 = GraphicUnits(PageY(y));
        r.X2 = GraphicUnits(PrintScale * radius);
        r.Y2 = 0;
        r.Colour = 0;
        r.Kind = static_cast<std::int16_t>(kind);
        r.Shape = 3;
        r.Width = widthField(width);
        r.Style = 0;
        graphic_.Lines.push_back(r);
        return;
    }
    printer_->Circle(PageX(x) + page_.OffsetX, PageY(y) + page_.OffsetY, PrintScale * radius,
                     colour < 16 ? static_cast<int>(colour) : 0, width);
}

void ReportOutput::OutputDrawingText(const std::string& text, double x, double y, float size)
{
    if (!PrintingDrawing || target_ == PrintToTextFile) return;
    if (target_ == PrintToGraphicFile) {
        GraphicTextRecord r;
        r.Page = static_cast<std::int16_t>(pageNumber_);
        r.X = GraphicUnits(PageX(x));
        r.Y = GraphicUnits(PageY(y) - 0.3);
        r.Kind = 0;
        r.Size = static_cast<std::int16_t>(size);
        r.Text = std::string(platform::textfile::firstCharacters(text, kGraphicTextLimit));
        graphic_.Texts.push_back(std::move(r));
        return;
    }
    printer_->Text(PageX(x) + page_.OffsetX, PageY(y) - 0.3 + page_.OffsetY, text, size, false, false);
}

bool ReportOutput::Finish()
{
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

void ReportOutput::handOnText(bool all)
{
    constexpr std::size_t kChunk = 1 << 20;
    if (!sink_ || text_.empty() || (!all && text_.size() < kChunk)) return;
    sink_(text_);
    text_.clear();
}

}  // namespace kiv3d
