// The report page: the usable page in millimetres, where it sits on the paper, and the running print
// position of the report.
#pragma once

#include <string>

namespace platform::print {

struct PageModel {
    double Width = 198;    // usable width W
    double Height = 285;   // usable height H: FullPageHeight less the bottom space
    double CursorX = 15;   // left x of report lines
    double CursorY = 10;   // running y of the report
    float FullPageHeight = 285;
    float OffsetX = 0;     // added to every position sent to the printer
    float OffsetY = 0;
    bool PrinterPresent = false;
};

// What the page model needs to know of a printer.
struct PrinterFacts {
    double PrintableWidthMm = 0;   // printable area, whole millimetres
    double PrintableHeightMm = 0;
    bool PaperIsA4 = false;        // A4 or A4 small
};

// The page used when no printer is asked: A4 less its margins (198 × 285 mm), no offsets.
PageModel DefaultPageModel();

// The page model for a printer: the printable area, centred on A4 paper when it nearly fills it, never
// smaller than 198 × 285 mm. False when the paper is not A4 (the caller shows the paper message); the page
// is then the printable area without centring.
bool PageModelForPrinter(const PrinterFacts& printer, PageModel& page);

// Usable height := full height less the bottom space (never below 50 mm).
void ApplyBottomSpace(PageModel& page, float bottomSpaceMm);

// The parts of a printer device text "name,driver,port".
std::string PrinterNameOf(const std::string& device);
std::string PrinterPortOf(const std::string& device);

}  // namespace platform::print
