/*
 * Prints the report's general data section: a project summary, the material table, the
 * load-combination factors and the joint coordinates with their support releases, in that order.
 * Each is a box-drawn table that advances the shared page cursor. SupportReleaseFlags derives each
 * joint's release flags from SupportRestraints, so the table matches what the analysis holds. Only
 * the joint table breaks pages itself; the other tables print straight down.
 */
#include "spaceframe/print/report_sections.h"

#include "spaceframe/model/model_validity.h"
#include "spaceframe/model/number_routines.h"
#include "platform/print/report_table.h"

#include <algorithm>

namespace kiv3d {

namespace box = platform::print::box;
using platform::print::PageModel;

using box::Fit;
using box::Str;
using box::Vertical;

// Flag 0 marks a restrained direction and 1 a free one. The restraint array is read from index 1,
// so held[1] becomes flags[0].
std::array<int, 6> SupportReleaseFlags(int supportCode)
{
    // The directions the analysis restrains for the code: the same rule, so every reaction it holds prints.
    const auto held = SupportRestraints(supportCode);
    std::array<int, 6> flags{};
    for (std::size_t k = 0; k < 6; ++k) flags[k] = held[k + 1] ? 0 : 1;
    return flags;
}

namespace {

// Load cases per block of the combination table: the table is printed in blocks across the page.
constexpr int kCombinationColumnsPerBlock = 4;

void printSummary(ReportOutput& out, const ProgramState& s)
{
    const std::vector<int> widths{24, 44};
    out.TableLine(box::TopBorder(widths));
    const auto row = [&](const std::string& label, const std::string& value) {
        out.TableLine(Fit(Vertical + label + Vertical + value, 70) + Vertical);
    };
    row("NAME   OF PROJECT       ", s.ProjectTitle);
    row("NUMBER OF JOINTS        ", NumberText(s.JointCount));
    row("NUMBER OF MEMBERS       ", NumberText(s.MemberCount));
    row("NUMBER OF LOADING       ", NumberText(s.LoadCaseCount));
    row("NUMBER OF COMBINATIONS  ", NumberText(static_cast<int>(s.CombinationCount)));
    out.TableLine(box::BottomBorder(widths));
}

void printMaterials(ReportOutput& out, ProgramState& s)
{
    const std::vector<int> widths{9, 14, 13, 14, 18};
    out.TableLine(box::TopBorder(widths));
    out.TableLine(Vertical + "  Name   " + Vertical + " Modulus   E  " + Vertical + "   Poisson   " + Vertical +
                  " Modulus   G  " + Vertical + "Modulus elongation" + Vertical);
    out.TableLine(box::Separator(widths));
    // Rows stop at the first material with an E of 0, at MaterialBound or at the table's end;
    // index 0 is never printed.
    for (int i = 1; i <= ProgramState::MaterialBound && i < static_cast<int>(s.MaterialTable.size()); ++i) {
        MaterialRecord& m = s.MaterialTable[i];
        if (m.E == 0) break;
        // G is computed from E and Poisson's ratio and written back into the material table, so
        // the printed value is also stored: E 2100000 with Poisson 0.3 gives G about 807692.
        m.G = static_cast<float>(0.5 * static_cast<double>(m.E) / (1 + static_cast<double>(m.Poisson)));
        out.TableLine(Vertical + Fit(m.Name.trimmed(), 9) + Vertical + " " + FormatField(m.E, 12, 0) + " " + Vertical +
                      "     " + FormatField(m.Poisson, 6, 2) + "  " + Vertical + " " + FormatField(m.G, 12, 0) + " " +
                      Vertical + "     " + FormatField(m.Thermal, 10, 7) + "   " + Vertical + " ");
    }
    out.TableLine(box::BottomBorder(widths));
}

// Rows 1..CombinationCount, a column for every load case, up to four load cases per block.
void printCombinations(ReportOutput& out, const ProgramState& s)
{
    // Counts are clamped to the table bounds, so a bad count cannot index past them.
    const int cases = std::clamp(s.LoadCaseCount, 0, ProgramState::LoadCaseBound);
    const int combinations = std::clamp<int>(s.CombinationCount, 0, ProgramState::CombinationBound);
    // This is ceiling division: 6 load cases give 2 blocks (cases 1 to 4, then 5 and 6). With no
    // load cases, one block still prints the combination numbers alone.
    const int blocks = std::max(1, (cases + kCombinationColumnsPerBlock - 1) / kCombinationColumnsPerBlock);
    for (int b = 0; b < blocks; ++b) {
        const int first = b * kCombinationColumnsPerBlock + 1;
        const int last = std::min(cases, first + kCombinationColumnsPerBlock - 1);
        std::vector<int> widths{8};
        std::string head = Vertical + "COM. NO " + Vertical;
        for (int c = first; c <= last; ++c) {
            // The first case column is one character wider, and its head and cells carry one extra
            // leading space to fill it.
            widths.push_back(c == first ? 15 : 14);
            head += (c == first ? " " : "") + Fit(s.LoadCaseNames[c], 14) + Vertical;
        }
        // Puts 3 mm between consecutive blocks.
        if (b > 0) out.Page().CursorY += 3;
        out.TableLine(box::TopBorder(widths));
        out.TableLine(head);
        out.TableLine(box::Separator(widths));
        for (int k = 1; k <= combinations; ++k) {
            std::string row = Vertical + FormatField(k, 5, 0) + "   " + Vertical;
            for (int c = first; c <= last; ++c)
                row += (c == first ? "      " : "     ") + FormatField(s.CombinationFactors[k][c], 6, 2) + "   " + Vertical;
            out.TableLine(row);
        }
        out.TableLine(box::BottomBorder(widths));
    }
}

void printJointCoordinates(ReportOutput& out, const ProgramState& s)
{
    const std::vector<int> widths{8, 15, 15, 15, 19};
    const std::string d = box::Delta, t = box::Theta;
    const auto head = [&] {
        out.TableLine(box::TopBorder(widths));
        out.TableLine(Vertical + " JOINT  " + Vertical + " X coordinates " + Vertical + " Y coordinates " + Vertical +
                      " Z coordinates " + Vertical + "  Joint release    " + Vertical);
        out.TableLine(Vertical + " NUMBER " + Vertical + "        m      " + Vertical + "         m     " + Vertical +
                      "         m     " + Vertical + " " + d + "x " + d + "y " + d + "z " + t + "x " + t + "y " + t +
                      "z " + Vertical);
        out.TableLine(box::Separator(widths));
    };
    head();
    const double h = out.Page().Height;
    for (std::int32_t i = 1; i <= s.JointCount; ++i) {
        const JointRecord& j = s.JointTable[i];
        // A page is broken before a row lying within 10 mm of the page bottom. This never happens
        // before the last joint, and never for the text file.
        if (i < s.JointCount && out.Page().CursorY > h - 10 && !out.ToTextFile()) {
            out.TableLine(box::BottomBorder(widths));
            out.PrintPageHeader(true);
            head();
        }
        const auto f = SupportReleaseFlags(j.Support);
        std::string row = Vertical + FormatField(i, 5, 0) + "   " + Vertical + "   " + FormatField(j.X, 10, 3) + "  " +
                          Vertical + "   " + FormatField(j.Y, 10, 3) + "  " + Vertical + "   " +
                          FormatField(j.Z, 10, 3) + "  " + Vertical + " ";
        for (const int flag : f) row += Str(flag) + " ";
        // Drops the trailing space after the sixth flag, before the closing border.
        row.pop_back();
        out.TableLine(row + " " + Vertical);
    }
    out.TableLine(box::BottomBorder(widths));
    // The empty table line leaves 3 mm below the table.
    out.TableLine("");
}

}  // namespace

void PrintGeneralData(ReportOutput& out, ProgramState& s)
{
    PageModel& page = out.Page();
    // Each section title is placed by adjusting CursorY directly, while TableLine adds its own 3
    // mm before every table line.
    page.CursorY += 3;
    out.PrintTextLine(" KIV3D - SPACE FRAME PROGRAM", 20, page.CursorY, 12, true);
    page.CursorY += 5;
    printSummary(out, s);
    page.CursorY += 3 + 5;
    out.PrintTextLine(" MATERIALS", page.CursorX, page.CursorY, 10, true);
    printMaterials(out, s);
    page.CursorY += 3 + 3;
    out.PrintTextLine(" COMBINATION", page.CursorX, page.CursorY, 10, true);
    printCombinations(out, s);
    out.TableLine("");
    page.CursorY += 3;
    out.PrintTextLine("JOINT COORDINATES", page.CursorX, page.CursorY, 10, true);
    printJointCoordinates(out, s);
}

}  // namespace kiv3d
