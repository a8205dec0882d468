// The paging rules every table section of the report follows (internal to the report tables).
#pragma once

#include "planeframe/print/plane_report_output.h"
#include "platform/print/report_table.h"

#include <string>
#include <vector>

namespace kiv1::report {

using platform::print::box::Fit;
namespace box = platform::print::box;

struct TableHeading {
    std::string Title;
    std::vector<std::string> HeaderLines;
    std::vector<int> TopWidths;    // columns of the top border
    std::vector<int> LowerWidths;  // columns of the separator and the bottom border (empty: the top ones)
    const std::vector<int>& Lower() const { return LowerWidths.empty() ? TopWidths : LowerWidths; }
};

// The text file has no pages: no page tests apply to it.
inline bool HasPages(const PlaneReportOutput& out)
{
    return !out.ToTextFile();
}

// Title (unless left out), top border, header lines, separator.
inline void PrintHeading(PlaneReportOutput& out, const TableHeading& h, bool withTitle = true)
{
    if (withTitle) out.TableTitle(h.Title);
    out.TableLine(box::TopBorder(h.TopWidths));
    for (const std::string& line : h.HeaderLines) out.TableLine(line);
    out.TableLine(box::Separator(h.Lower()));
}

// A section begins on a new page when less than 100 mm are left, else after a 3 mm gap.
inline void SectionStart(PlaneReportOutput& out)
{
    if (HasPages(out) && out.Page().CursorY > out.Page().Height - 100)
        out.PrintPageHeader(true);
    else
        out.Page().CursorY += 3;
}

// Before a row: near the page bottom the table is closed and continues under its heading on a new page.
inline void BeforeRow(PlaneReportOutput& out, const TableHeading& h, bool withTitle = true)
{
    if (!HasPages(out) || out.Page().CursorY <= out.Page().Height - 10) return;
    out.TableLine(box::BottomBorder(h.Lower()));
    out.PrintPageHeader(true);
    PrintHeading(out, h, withTitle);
}

inline void SectionEnd(PlaneReportOutput& out, const TableHeading& h)
{
    out.TableLine(box::BottomBorder(h.Lower()));
    out.TableLine("");
}

}  // namespace kiv1::report
