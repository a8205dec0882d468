// The member properties and the two load sections of the report.
#include "planeframe/model/fixed_name.h"
#include "planeframe/print/plane_report_table_rules.h"
#include "planeframe/print/plane_report_tables.h"
#include "platform/text/number_routines.h"
#include "platform/textfile/encoding.h"

namespace kiv1 {

using platform::text::FormatField;
using namespace report;

namespace {

// The end pictogram of a member: its two end codes (0 rigid, 1 hinge, 2 and 3 released) as marks around
// three horizontal lines.
std::string endPictogram(int hingeI, int hingeJ)
{
    // Code 0 gives a corner mark, 1 gives "o", and any other code a plain horizontal. For example,
    // ends (0, 1) give a top-left corner, three horizontals, then "o".
    const std::string left = hingeI == 0 ? box::TopLeft : hingeI == 1 ? std::string("o") : box::Horizontal;
    const std::string right = hingeJ == 0 ? box::TopRight : hingeJ == 1 ? std::string("o") : box::Horizontal;
    return left + box::Horizontal + box::Horizontal + box::Horizontal + right;
}

std::string memberRow(const PlaneMemberRecord& m, int jointI, int jointJ, const std::string& releaseText)
{
    // The name is cut to its first 10 characters and fitted to 10. releaseText follows the
    // five-character pictogram inside the 7-wide KT column, and the non-current branch passes two
    // spaces to fill it.
    std::string row = box::Vertical + " " + Fit(std::string(platform::textfile::firstCharacters(m.Name, 10)), 10) +
                      box::Vertical + FormatField(jointI, 5, 0) + box::Vertical + FormatField(jointJ, 5, 0) +
                      box::Vertical + endPictogram(m.HingeI, m.HingeJ) + releaseText + box::Vertical + " " +
                      Fit(m.Section, 15) + box::Vertical + FormatField(m.Area, 10, 2) + box::Vertical +
                      FormatField(m.Ix, 14, 2) + box::Vertical + FormatField(m.WinklerWidth, 6, 0) + box::Vertical;
    // There is one 5-wide load-type column per load case, printed from the member's LoadType
    // entries 1 to LoadCases.
    for (int c = 1; c <= LoadCases; ++c) row += FormatField(m.LoadType[static_cast<std::size_t>(c)], 5, 0) + box::Vertical;
    return row;
}

}  // namespace

void PrintMemberProperties(PlaneReportOutput& out, const PlaneProgramState& s, bool resultsCurrent)
{
    const TableHeading h{
        "  MEMBER PROPERTIES",
        {"\u00A1 MEMBER    \u00A1   I \u00A1   J \u00A1  KT   \u00A1 Section        \u00A1    F     \u00A1      Ix      "
         "\u00A1 Wgen \u00A1   loads on member     \u00A1",
         "\u00A1           \u00A1     \u00A1     \u00A1       \u00A1                \u00A1    cm" + box::Squared +
             "   \u00A1      cm4     \u00A1  m   \u00A1  1. \u00A1  2. \u00A1  3. \u00A1  4. \u00A1"},
        {11, 5, 5, 7, 16, 10, 14, 6, 23},
        {11, 5, 5, 7, 16, 10, 14, 6, 5, 5, 5, 5}};
    SectionStart(out);
    PrintHeading(out, h);
    // With current results the rows follow the analysis elements, showing the joints and release
    // case the analysis used. Otherwise they list the model's members with their own joints and a
    // blank release.
    if (resultsCurrent) {
        for (int e = 1; e <= s.AnalysisElementCount; ++e) {
            BeforeRow(out, h);
            const PlaneAnalysisElementRecord& el = s.PlaneAnalysisElementTable[e];
            // An element whose member number lies outside 1..MemberCount prints no row.
            if (el.Member < 1 || el.Member > s.MemberCount) continue;
            out.TableLine(memberRow(s.PlaneMemberTable[el.Member], el.JointI, el.JointJ, box::Str(el.ReleaseCase)));
        }
    } else {
        for (int m = 1; m <= s.MemberCount; ++m) {
            BeforeRow(out, h);
            const PlaneMemberRecord& r = s.PlaneMemberTable[m];
            out.TableLine(memberRow(r, r.JointI, r.JointJ, "  "));
        }
    }
    SectionEnd(out, h);
}

void PrintMemberLoads(PlaneReportOutput& out, const PlaneProgramState& s)
{
    // With no load types the whole section, heading included, is left out.
    if (s.PlaneLoadTypeCount <= 0) return;
    const TableHeading h{
        "  MEMBER LOADS  ",
        {"\u00A1NUM\u00A1 NQ\u00A1 Q(t/m)\u00A1   P1(t)\u00A1   A1(m)\u00A1   P2(t)\u00A1   A2(m)\u00A1   P3(t)\u00A1   A3(m)"
         "\u00A1   P4(t)\u00A1   A4(m)\u00A1   P5(t)\u00A1   A5(m)\u00A1"},
        {3, 3, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8},
        {}};
    SectionStart(out);
    PrintHeading(out, h);
    // Rows stop at PlaneLoadTypeCount or MaxLoadTypes, whichever is smaller.
    for (int t = 1; t <= s.PlaneLoadTypeCount && t <= MaxLoadTypes; ++t) {
        BeforeRow(out, h);
        const PlaneLoadTypeRecord& r = s.PlaneLoadTypeTable[t];
        std::string row = box::Vertical + FormatField(t, 3, 0) + box::Vertical + FormatField(r.LoadType, 3, 0) +
                          box::Vertical + FormatField(r.Q, 7, 3) + box::Vertical;
        // P and A are read at indices 1 to 5: five point loads in t, each with its distance A in
        // m.
        for (std::size_t k = 1; k <= 5; ++k)
            row += FormatField(r.P[k], 8, 3) + box::Vertical + FormatField(r.A[k], 8, 3) + box::Vertical;
        out.TableLine(row);
    }
    SectionEnd(out, h);
}

void PrintJointLoads(PlaneReportOutput& out, const PlaneProgramState& s)
{
    // A joint counts as loaded in case k when its moment or either force for that case is nonzero.
    const auto loaded = [&](int j, std::size_t k) {
        const PlaneJointLoadRecord& r = s.PlaneJointLoadTable[j];
        return r.M[k] != 0 || r.Px[k] != 0 || r.Py[k] != 0;
    };
    bool any = false;
    // The scan stops at the first loaded pair. When no joint is loaded in any case the section is
    // omitted.
    for (int j = 1; j <= s.JointCount && !any; ++j)
        for (std::size_t k = 1; k <= LoadCases; ++k) any = any || loaded(j, k);
    if (!any) return;
    const TableHeading h{"  JOINT LOADS",
                         {"\u00A1JOINT \u00A1 LOADING  \u00A1    M (tm)   \u00A1   Px (t)   \u00A1   Py (t)   \u00A1"},
                         {6, 10, 13, 12, 12},
                         {}};
    SectionStart(out);
    PrintHeading(out, h);
    // One row is printed per loaded joint and case, joint by joint. For example, joint 3 loaded in
    // cases 1 and 2 gives two rows.
    for (int j = 1; j <= s.JointCount; ++j)
        for (std::size_t k = 1; k <= LoadCases; ++k) {
            if (!loaded(j, k)) continue;
            BeforeRow(out, h);
            const PlaneJointLoadRecord& r = s.PlaneJointLoadTable[j];
            // The case index is converted to double before it is passed to FormatField, and it
            // prints with no decimals.
            out.TableLine(box::Vertical + FormatField(j, 6, 0) + box::Vertical + FormatField(static_cast<double>(k), 6, 0) +
                          "    \u00A1 " + FormatField(r.M[k], 12, 3) + box::Vertical + FormatField(r.Px[k], 12, 3) +
                          box::Vertical + FormatField(r.Py[k], 12, 3) + box::Vertical);
        }
    SectionEnd(out, h);
}

}  // namespace kiv1
