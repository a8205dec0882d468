/*
 * Prints the report's results tables (member forces by loading or by combination, joint
 * displacements, support reactions) from the result files in CurrentResults, or one no-results
 * line when they are not available. memberForceTable and jointTable each place the table on the
 * page and print a boxed header through a head lambda, which is repeated after every page break.
 * They then read records by number from the member-force or displacement file. The public
 * functions only choose the mode, title, header and, for joint tables, the callback that turns a
 * record into six cells.
 */
#include "spaceframe/analysis/results/find_span_extremes.h"
#include "spaceframe/analysis/elements/member_load_index.h"
#include "spaceframe/model/combination_text.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/print/report_sections.h"
#include "platform/print/report_table.h"

#include <array>
#include <functional>

#include "platform/textfile/encoding.h"

namespace kiv3d {

namespace box = platform::print::box;
using platform::print::PageModel;

using box::Fit;
using box::Vertical;

namespace {

// The seven printed pairs of a member-force record: (first end, second end).
constexpr std::array<std::array<MemberForceField, 2>, 7> kForcePairs{{
    {Ni, Nj}, {Txi, Txj}, {Tyi, Tyj}, {Mxi, Mxj}, {Myi, Myj}, {Mbi, Mbj}, {xMac, yMac},
}};

// Each of the seven values is followed by a column rule: six are 9 wide and the span moment is 8
// wide, all with 3 decimals, matching the last seven table widths.
std::string forceCells(const std::array<float, 7>& values)
{
    std::string out;
    for (int k = 0; k < 7; ++k) out += FormatField(values[k], k < 6 ? 9 : 8, 3) + Vertical;
    return out;
}

// Each element gets two rows per loading or combination: the first carries the name and the
// first-end values, the second the loading name or the text's second half with the second-end
// values. Its first column, 29 wide, is 10 for the name plus 19 for the loading or combination
// text.
void memberForceTable(ReportOutput& out, const ProgramState& s, const CurrentResults& results, bool combinations)
{
    const std::vector<int> widths{29, 5, 9, 9, 9, 9, 9, 9, 8};
    const auto head = [&] {
        out.TableTitle(combinations ? "  MEMBER FORCES FOR COMBINATION" : "  MEMBER FORCES FOR LOADING");
        out.TableLine(box::TopBorder(widths));
        out.TableLine(Vertical + (combinations ? " MEMBER    COMBINATION       " : " MEMBER    LOADING           ") +
                      Vertical + "JOINT" + Vertical + "   Nz(t) " + Vertical + "   Tx(t) " + Vertical + "   Ty(t) " +
                      Vertical + "  Mx(tm) " + Vertical + "  My(tm) " + Vertical + "  Mb(tm) " + Vertical + " Msp(tm)" +
                      Vertical);
        out.TableLine(box::Separator(widths));
    };
    PageModel& page = out.Page();
    // A table started within 100 units of the page foot goes to a new page, but not when printing
    // to a text file; otherwise it starts 3 units lower.
    if (page.CursorY > page.Height - 100 && !out.ToTextFile())
        out.PrintPageHeader(true);
    else
        page.CursorY += 3;
    if (!results.Available()) {
        out.TableTitle(combinations ? "  MEMBER FORCES FOR COMBINATION" : "  MEMBER FORCES FOR LOADING");
        out.TableLine(NoCurrentResultsText(s));
        out.TableLine("");
        return;
    }
    head();
    const int cases = s.LoadCaseCount;
    // MemberTable and records are used from index 1, so memberCount is the highest member number
    // and records[0] is never read.
    const auto memberCount = static_cast<std::int32_t>(s.MemberTable.size()) - 1;
    std::vector<MemberForceRecord> records(static_cast<std::size_t>(std::max(cases, 0)) + 1);
    const MemberLoadIndex spanLoads(s);
    // Each combination's text in two parts of 19 characters: the first 19, then the rest.
    std::vector<std::pair<std::string, std::string>> combinationTexts(static_cast<std::size_t>(std::max<int>(s.CombinationCount, 0)) + 1);
    for (int k = 1; k <= s.CombinationCount; ++k) {
        const std::string text = CombinationText(s, k);
        // The second part starts right after the first part's bytes, so a 30-character text prints
        // 19 characters on the first row and the remaining 11 on the second.
        const std::string partOne(platform::textfile::firstCharacters(text, 19));
        combinationTexts[static_cast<std::size_t>(k)] = {Fit(partOne, 19), Fit(text.substr(partOne.size()), 19)};
    }
    for (std::int32_t i = 1; i <= s.AnalysisElementCount; ++i) {
        const AnalysisElementRecord& e = s.AnalysisElementTable[i];
        // An element whose member number is out of range prints a blank name instead of reading
        // outside MemberTable.
        const std::string name =
            e.Member >= 1 && e.Member <= memberCount ? Fit(s.MemberTable[e.Member].Name.padded(), 10) : Fit("", 10);
        // The element's records of every loading, read once for all its rows.
        for (int c = 1; c <= cases; ++c)
            results.MemberForces->Get(MemberForceRecordNumber(i, c, cases), records[static_cast<std::size_t>(c)]);
        if (!combinations) {
            for (int c = 1; c <= cases; ++c) {
                const MemberForceRecord& record = records[static_cast<std::size_t>(c)];
                std::array<float, 7> first{}, second{};
                for (int k = 0; k < 7; ++k) first[k] = record[kForcePairs[k][0]], second[k] = record[kForcePairs[k][1]];
                out.TableLine(Vertical + name + PadSpaces(19) + Vertical + FormatField(e.JointI, 5, 0) + Vertical +
                              forceCells(first));
                out.TableLine(Vertical + PadSpaces(10) + Fit(s.LoadCaseNames[c], 19) + Vertical +
                              FormatField(e.JointJ, 5, 0) + Vertical + forceCells(second));
            }
        } else {
            for (int k = 1; k <= s.CombinationCount; ++k) {
                std::array<float, 7> first{}, second{};
                for (int c = 1; c <= cases; ++c) {
                    const MemberForceRecord& record = records[static_cast<std::size_t>(c)];
                    // Each combined value is the sum of factor times loading value; factors 1.35
                    // and 1.5 on Nz of 10 and 4 give 19.5.
                    const float factor = s.CombinationFactors[k][c];
                    for (int q = 0; q < 7; ++q) {
                        first[q] += static_cast<float>(factor * record[kForcePairs[q][0]]);
                        second[q] += static_cast<float>(factor * record[kForcePairs[q][1]]);
                    }
                }
                // The span moments are the extremes of the combined moment line, from the combination's
                // end moments as printed and every loading's span loads times its factor.
                MemberForceRecord combined;
                // Indexes 3 and 4 are the Mx and My pairs in kForcePairs order.
                combined[Mxi] = first[3], combined[Mxj] = second[3];
                combined[Myi] = first[4], combined[Myj] = second[4];
                FindCombinationSpanExtremes(s, combined, i, k, spanLoads);
                // The seventh column takes the span extremes, so the factored sum built for it
                // above is not printed.
                first[6] = combined[xMac], second[6] = combined[yMac];
                const auto& [partOne, partTwo] = combinationTexts[static_cast<std::size_t>(k)];
                out.TableLine(Vertical + name + partOne + Vertical + FormatField(e.JointI, 5, 0) + Vertical +
                              forceCells(first));
                out.TableLine(Vertical + PadSpaces(10) + partTwo + Vertical + FormatField(e.JointJ, 5, 0) +
                              Vertical + forceCells(second));
            }
        }
        // The next element stays on this page while CursorY is at most the height less 10 less 6
        // per loading. For example, with 4 loadings and a page 280 high, CursorY must be 246 or
        // less. The last element gets no separator, so the closing border follows it.
        if (page.CursorY <= page.Height - 10 - 6.0 * cases || out.ToTextFile()) {
            if (i == s.AnalysisElementCount) break;
            out.TableLine(box::Separator(widths));
        } else {
            out.TableLine(box::BottomBorder(widths));
            out.PrintPageHeader(true);
            head();
        }
    }
    out.TableLine(box::BottomBorder(widths));
    out.TableLine("");
}

// The frame of the displacement and reaction tables. rowsOf(i, c) gives the six cells of joint i in
// loading c, or nothing when the joint has no row.
void jointTable(ReportOutput& out, const ProgramState& s, const CurrentResults& results, const std::string& title,
                double titleDx, const std::string& header,
                const std::function<bool(std::int32_t, const JointDisplacementRecord&, std::string&)>& row)
{
    // row gets the joint number and one loading's record, fills cells and returns false when the
    // joint has no row. That break skips the joint's other loadings too, so the choice rests on
    // its first loading.
    const std::vector<int> widths{5, 5, 15, 15, 15, 15, 15, 15};
    PageModel& page = out.Page();
    const double y = page.CursorY, h = page.Height;
    // If the whole table (3 units per joint and loading, plus 20) fits below the cursor, it starts
    // 3 units lower; otherwise it starts a new page only within 100 units of the foot. For
    // example, 10 joints and 4 loadings on a page 280 high fit when the cursor is under 140.
    if (h - 3.0 * s.JointCount * s.LoadCaseCount - 20 > y || out.ToTextFile())
        page.CursorY += 3;
    else if (y > h - 100)
        out.PrintPageHeader(true);
    else
        page.CursorY += 3;
    const auto head = [&] {
        out.TableTitle(title, titleDx);
        out.TableLine(box::TopBorder(widths), -3);
        out.TableLine(header, -3);
        out.TableLine(box::Separator(widths), -3);
    };
    if (!results.Available()) {
        out.TableTitle(title, titleDx);
        out.TableLine(NoCurrentResultsText(s));
        out.TableLine("");
        return;
    }
    head();
    const int cases = s.LoadCaseCount;
    JointDisplacementRecord record;
    std::string cells;
    for (std::int32_t i = 1; i <= s.JointCount; ++i) {
        for (int c = 1; c <= cases; ++c) {
            results.Displacements->Get(DisplacementRecordNumber(i, c, cases), record);
            if (!row(i, record, cells)) break;
            // The foot is checked before each row, so on paper a row never starts past 10 units
            // above it and the header is repeated.
            if (page.CursorY > h - 10 && !out.ToTextFile()) {
                out.TableLine(box::BottomBorder(widths), -3);
                out.PrintPageHeader(true);
                head();
            }
            out.TableLine(Vertical + FormatField(i, 5, 0) + Vertical + FormatField(c, 4, 0) + " " + Vertical + cells, -3);
        }
    }
    out.TableLine(box::BottomBorder(widths), -3);
    out.TableLine("");
}

}  // namespace

void PrintMemberForcesByLoading(ReportOutput& out, const ProgramState& s, const CurrentResults& results)
{
    memberForceTable(out, s, results, false);
}

void PrintMemberForcesByCombination(ReportOutput& out, const ProgramState& s, const CurrentResults& results)
{
    memberForceTable(out, s, results, true);
}

void PrintJointDisplacements(ReportOutput& out, const ProgramState& s, const CurrentResults& results)
{
    const std::string d = box::Delta, t = box::Theta;
    const std::string header = Vertical + "JOINT" + Vertical + "LOADS" + Vertical + "       " + d + "x      " +
                               Vertical + "       " + d + "y      " + Vertical + "       " + d + "z      " + Vertical +
                               "       " + t + "x      " + Vertical + "       " + t + "y      " + Vertical +
                               "       " + t + "z      " + Vertical;
    jointTable(out, s, results, " JOINT DISPLACEMENTS  (m)", 0, header,
               [](std::int32_t, const JointDisplacementRecord& r, std::string& cells) {
                   cells.clear();
                   // Components r[1] to r[6] print 14 wide with 10 decimals, then a space and a
                   // rule.
                   for (int k = 1; k <= 6; ++k) cells += FormatField(r[k], 14, 10) + " " + Vertical;
                   return true;
               });
}

void PrintSupportReactions(ReportOutput& out, const ProgramState& s, const CurrentResults& results)
{
    const std::string header = Vertical + "JOINT" + Vertical + "LOADS" + Vertical + "       Px      " + Vertical +
                               "       Py      " + Vertical + "       Pz      " + Vertical + "       Mx      " +
                               Vertical + "       My      " + Vertical + "       Mz      " + Vertical;
    jointTable(out, s, results, " SUPPORT REACTIONS", -3, header,
               [&s](std::int32_t i, const JointDisplacementRecord& r, std::string& cells) {
                   const int support = s.JointTable[i].Support;
                   // A joint without a support prints no rows.
                   if (support == 0) return false;
                   // Only the components the support holds carry a reaction; free ones stay blank.
                   const auto flags = SupportReleaseFlags(support);
                   cells.clear();
                   // Flags start at index 0 and r at 1. A roller (code 3) holds only δz, so only
                   // Pz prints and the other five cells stay blank.
                   for (int k = 1; k <= 6; ++k)
                       cells += (flags[k - 1] == 0 ? FormatField(HeldReactionScale * r[k], 14, 4) : PadSpaces(14)) +
                                " " + Vertical;
                   return true;
               });
}

}  // namespace kiv3d
