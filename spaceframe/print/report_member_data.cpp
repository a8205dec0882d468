/*
 * Prints the member properties, member loads and joint loads tables, and the notice shown when
 * results are not current. Each table is built through SectionTable, which starts the table on a
 * fresh page when less than 100 mm remain. SectionTable also repeats the head after every page
 * break and closes the table with a border and an empty line. Member rows come either from the
 * analysis elements, when they are current, or straight from the member table; both paths share
 * memberRow for the row text.
 */
#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/print/report_sections.h"
#include "platform/print/report_table.h"

#include <algorithm>
#include <functional>

namespace kiv3d {

namespace box = platform::print::box;

using box::Fit;
using box::Str;
using box::Vertical;

namespace {

// The frame the member and load tables share: the section start, the head, a page break before a row that
// would fall below the page, the bottom border and an empty line.
class SectionTable {
public:
    SectionTable(ReportOutput& out, std::vector<int> widths, std::function<void()> head)
        : out_(out), widths_(std::move(widths)), head_(std::move(head))
    {
        // A table is not started in the last 100 mm of the page, so its head and first rows stay
        // together. The text file has no pages and always takes the 3 mm gap.
        if (out_.Page().CursorY > out_.Page().Height - 100 && !out_.ToTextFile())
            out_.PrintPageHeader(true);
        else
            out_.Page().CursorY += 3;
        head_();
    }
    void Row(const std::string& text)
    {
        // The head is repeated on every new page because head_ prints the title and the column
        // heads together.
        if (out_.Page().CursorY > out_.Page().Height - 10 && !out_.ToTextFile()) {
            out_.TableLine(box::BottomBorder(widths_));
            out_.PrintPageHeader(true);
            head_();
        }
        out_.TableLine(text);
    }
    void Close()
    {
        out_.TableLine(box::BottomBorder(widths_));
        out_.TableLine("");
    }

private:
    ReportOutput& out_;
    std::vector<int> widths_;
    std::function<void()> head_;
};

std::string endMark(int hinge, const std::string& held)
{
    return hinge == 0 ? held : hinge == 1 ? "o" : box::Horizontal;
}

std::string memberRow(const MemberRecord& m, std::int32_t jointI, std::int32_t jointJ, int releaseType)
{
    const std::string sketch = endMark(m.HingeI, box::TopLeft) + box::Horizontal + box::Horizontal + box::Horizontal +
                               endMark(m.HingeJ, box::TopRight);
    return Vertical + " " + Fit(m.Name.padded(), 7) + Vertical + FormatField(jointI, 5, 0) + Vertical +
           FormatField(jointJ, 5, 0) + Vertical + sketch + Str(releaseType) + Vertical + " " + m.Section.padded() +
           "   " + Vertical + FormatField(m.Area, 10, 2) + Vertical + FormatField(m.Ix, 13, 2) + Vertical +
           FormatField(m.Iy, 13, 2) + Vertical + FormatField(m.Ib, 12, 2) + Vertical + FormatField(m.Angle, 7, 1) +
           Vertical;
}

}  // namespace

void PrintMemberProperties(ReportOutput& out, const ProgramState& s, bool elementsCurrent)
{
    const std::vector<int> widths{8, 5, 5, 7, 16, 10, 13, 13, 12, 7};
    SectionTable table(out, widths, [&] {
        out.TableTitle("  MEMBER PROPERTIES");
        out.TableLine(box::TopBorder(widths));
        out.TableLine(Vertical + " MEMBER " + Vertical + "   I " + Vertical + "   J " + Vertical + "  KT   " + Vertical +
                      " Section        " + Vertical + "    F     " + Vertical + "      Ix     " + Vertical +
                      "      Iy     " + Vertical + "      Ib    " + Vertical + " Angle " + Vertical);
        out.TableLine(Vertical + "        " + Vertical + "     " + Vertical + "     " + Vertical + "       " + Vertical +
                      "                " + Vertical + "    cm" + box::Squared + "   " + Vertical + "      cm4    " +
                      Vertical + "      cm4    " + Vertical + "      cm4   " + Vertical + "   " + box::Degree + "   " +
                      Vertical);
        out.TableLine(box::Separator(widths));
    });
    // Tables are indexed from 1, so the last usable member index is the size minus 1.
    const auto memberCount = static_cast<std::int32_t>(s.MemberTable.size()) - 1;
    if (elementsCurrent) {
        // With current elements, the rows follow the analysis elements. The end joints and release
        // type come from each element, and the remaining columns from its member.
        for (std::int32_t i = 1; i <= s.AnalysisElementCount; ++i) {
            const AnalysisElementRecord& e = s.AnalysisElementTable[i];
            // Elements naming a member outside the table are skipped rather than printed.
            if (e.Member < 1 || e.Member > memberCount) continue;
            table.Row(memberRow(s.MemberTable[e.Member], e.JointI, e.JointJ, e.ReleaseType));
        }
    } else {
        // No current analysis: the members as the model holds them, one row each.
        for (std::int32_t m = 1; m <= std::min(s.MemberCount, memberCount); ++m) {
            const MemberRecord& r = s.MemberTable[m];
            // A member with an Ix of 0 is printed with release type 5; the others take the type
            // their two hinges give.
            const int release = r.Ix == 0 ? 5 : ReleaseTypeOf(r.HingeI, r.HingeJ);
            table.Row(memberRow(r, r.JointI, r.JointJ, release));
        }
    }
    table.Close();
}

void PrintMemberLoads(ReportOutput& out, const ProgramState& s)
{
    // The stored count is capped by the table size. With no loads, the whole section, title
    // included, is left out.
    const std::int32_t count = std::min<std::int32_t>(s.MemberLoadCount, static_cast<std::int32_t>(s.MemberLoadTable.size()) - 1);
    if (count <= 0) return;
    const std::vector<int> widths{4, 5, 4, 9, 10, 10, 10, 10};
    SectionTable table(out, widths, [&] {
        out.TableTitle("  MEMBER LOADS  ");
        out.TableLine(box::TopBorder(widths));
        out.TableLine(Vertical + "Mem." + Vertical + "Comb." + Vertical + "Dir." + Vertical + "Load Type" + Vertical +
                      "  Q1(t/m) " + Vertical + "  Q2(t/m) " + Vertical + "   A1(m)  " + Vertical + "   A2(m)  " +
                      Vertical);
        out.TableLine(box::Separator(widths));
    });
    for (std::int32_t i = 1; i <= count; ++i) {
        const MemberLoadRecord& r = s.MemberLoadTable[i];
        const std::string type = r.LoadType == 0 ? Vertical + "  Global " + Vertical : Vertical + "  Local  " + Vertical;
        // An end distance above 999 prints as L instead of a number.
        const std::string a2 = r.A2 > 999 ? Vertical + "     L    " + Vertical : Vertical + FormatField(r.A2, 10, 3) + Vertical;
        // Direction 1 prints as X and any other value as Y; load type 0 is Global and any other
        // value is Local.
        table.Row(Vertical + FormatField(r.Member, 4, 0) + Vertical + " " + FormatField(r.LoadCase, 3, 0) + " " +
                  Vertical + "  " + (r.Direction == 1 ? "X" : "Y") + " " + type + FormatField(r.Q1, 10, 3) + Vertical +
                  FormatField(r.Q2, 10, 3) + Vertical + FormatField(r.A1, 10, 3) + a2);
    }
    table.Close();
}

void PrintJointLoads(ReportOutput& out, const ProgramState& s)
{
    const auto limit = std::min<std::int32_t>(ProgramState::JointLoadListLimit,
                                              static_cast<std::int32_t>(s.JointLoadTable.size()) - 1);
    std::int32_t n = 0;
    while (n < limit && s.JointLoadTable[n + 1].Joint != 0) ++n;
    if (n == 0) return;
    const std::vector<int> widths{6, 7, 11, 11, 11, 11, 11, 11};
    SectionTable table(out, widths, [&] {
        out.TableTitle("  JOINT LOADS");
        out.TableLine(box::TopBorder(widths));
        out.TableLine(Vertical + "JOINT " + Vertical + "LOADING" + Vertical + "   Px (t)  " + Vertical + "   Py (t)  " +
                      Vertical + "   Pz (t)  " + Vertical + "   Mx(tm)  " + Vertical + "   My(tm)  " + Vertical +
                      "   Mz(tm)  " + Vertical);
        out.TableLine(box::Separator(widths));
    });
    for (std::int32_t i = 1; i <= n; ++i) {
        const JointLoadRecord& r = s.JointLoadTable[i];
        table.Row(Vertical + FormatField(r.Joint, 5, 0) + " " + Vertical + FormatField(r.LoadCase, 4, 0) + "   " +
                  Vertical + FormatField(r.Px, 11, 3) + Vertical + FormatField(r.Py, 11, 3) + Vertical +
                  FormatField(r.Pz, 11, 3) + Vertical + FormatField(r.Mx, 11, 3) + Vertical + FormatField(r.My, 11, 3) +
                  Vertical + FormatField(r.Mz, 11, 3) + Vertical);
    }
    table.Close();
}

std::string NoCurrentResultsText(const ProgramState& s)
{
    // A nonzero LanguageFlag picks the English text.
    return s.LanguageFlag != 0 ? "  NO CURRENT RESULTS: RUN THE ANALYSIS OF THE MODEL AS IT STANDS"
                               : "  GECERLI SONUC YOK: ANALIZI MODELIN SON HALIYLE CALISTIRIN";
}

}  // namespace kiv3d
