/*
 * Decides every text and number of the member results panel for one analysis element. It copies
 * the element and its member into the state, fixes the units to tonnes, and places the headings
 * and labels. It then places each loading's end forces and span moment and each combination's
 * summed end forces, and picks the end pictures. Rows are laid out from LoadCaseCount and
 * CombinationCount alone, so the window sizes exist even when the element number is out of range.
 */
#include "planeframe/analysis/results/member_results_layout.h"

#include <cstdlib>

#include "planeframe/analysis/results/combination_text.h"
#include "planeframe/model/fixed_name.h"
#include "planeframe/model/pick_language_text.h"
#include "platform/text/number_routines.h"
#include "platform/textfile/encoding.h"

namespace kiv1 {
namespace {

// "i-" then the name cut or padded to 12 characters, then ":".
std::string RowLabel(int number, const std::string& name)
{
    return platform::text::NumberText(number) + "-" + FitText(name, NameLength) + ":";
}

}  // namespace

std::string PanelNumberText(double value, int width, int decimals)
{
    // A negative decimals count is taken as positive. Example: width 7, decimals 2 gives 4 hashes
    // and the mask "####.00".
    decimals = std::abs(decimals);
    const int hashes = width - decimals - 1;
    const std::string mask = std::string(static_cast<std::size_t>(hashes > 0 ? hashes : 0), '#') + "." +
                             std::string(static_cast<std::size_t>(decimals), '0');
    return platform::text::FormatNumber(value, mask);
}

PanelItem PanelText(const std::string& text, int column, int row, bool bold, PanelInk ink)
{
    // Example: column 3, row 2 lands at (14, 12).
    return {8 * column - 10, 16 * row - 20, text, ink, bold, 9};
}

PanelItem PanelNumber(double value, int column, int row, int width, int decimals)
{
    const std::string text = PanelNumberText(value, width, decimals);
    const int n = static_cast<int>(platform::textfile::characterCount(text));
    // Example: "12.50" (5 characters), width 7, column 19 gives x = 142 + 16 = 158, so it ends
    // flush with a 7-character number.
    return {8 * column - 10 + 8 * (width - n), 16 * row - 22, text, PanelInk::Value, false, 10};
}

MemberResultsLayout LayOutMemberResults(PlaneProgramState& s, int element)
{
    MemberResultsLayout out;
    const int L = s.LoadCaseCount, C = s.CombinationCount;
    // S is the span moment heading row: loading rows 4..L+3, combination heading at L+4,
    // combinations L+5..L+C+4, then S = L+C+5. The span rows S+1..S+L end at 2L+C+5, which is
    // lastRow.
    const int S = L + C + 5;
    out.lastRow = 2 * L + C + 5;
    // Example: L = 2, C = 3 gives lastRow 12, a window of 277 and a canvas of 212 pixels.
    out.windowHeight = 85 + 16 * out.lastRow;
    out.canvasHeight = 20 + 16 * out.lastRow;
    if (element < 1 || element > s.AnalysisElementCount) return out;

    s.CurrentPlaneElement = s.PlaneAnalysisElementTable[element];
    const PlaneAnalysisElementRecord& e = s.CurrentPlaneElement;
    // An out-of-range member number leaves CurrentPlaneMember as it was, and m then refers to that
    // earlier record.
    if (e.Member >= 1 && e.Member <= s.MemberCount) s.CurrentPlaneMember = s.PlaneMemberTable[e.Member];
    const PlaneMemberRecord& m = s.CurrentPlaneMember;

    out.caption = TrimRight(m.Name) + " (" + platform::text::NumberText(int(e.JointI)) + "-" + platform::text::NumberText(int(e.JointJ)) + ")" +
                  PickLanguageText(s, " ELEMAN STATIK SONUCLARI", " MEMBER ANALYSIS RESULTS");

    auto& items = out.items;
    // Headings.
    items.push_back(PanelText(PickLanguageText(s, "YUKLEME SONUCLARI", "LOADING RESULTS  "), 3, 2, true, PanelInk::Heading));
    items.push_back(PanelText(PickLanguageText(s, "sol uc ", "lft end"), 30, 2, true, PanelInk::Heading));
    items.push_back(PanelText(PickLanguageText(s, "sag uc ", "rgt end"), 60, 2, true, PanelInk::Heading));
    items.push_back(PanelText(PickLanguageText(s, "KOMBINASYON", "LOAD CASE  "), 3, L + 4, true, PanelInk::Heading));
    items.push_back(PanelText(PickLanguageText(s, "ACIKLIK MOMENTI", "MIDSPAN MOMENT "), 3, S, true, PanelInk::Heading));

    // Units: the panel always shows tonnes.
    s.ForceUnitLabel = " (t)";
    s.MomentUnitLabel = " (tm)";
    s.ForceUnitFactor = 1;
    s.MomentUnitFactor = 1;
    const char* const columnNames[6] = {"Mi", " Ni", " Ti", "Mj", " Nj", " Tj"};
    for (int i = 0; i < 6; ++i) {
        // Columns 0 and 3 are the end moments Mi and Mj; the other four are forces.
        const bool moment = i % 3 == 0;
        items.push_back(PanelText(columnNames[i] + (moment ? s.MomentUnitLabel : s.ForceUnitLabel), 20 + 10 * i, 3, true, PanelInk::Label));
    }
    items.push_back(PanelText("Mac" + s.MomentUnitLabel, 20, S, true, PanelInk::Label));
    for (int i = 1; i <= L; ++i) {
        // Each loading name is written twice: once on its end force row and once on its span
        // moment row.
        items.push_back(PanelText(RowLabel(i, s.LoadCaseNames[i]), 3, 3 + i, false, PanelInk::Label));
        items.push_back(PanelText(RowLabel(i, s.LoadCaseNames[i]), 3, S + i, false, PanelInk::Label));
    }
    for (int k = 1; k <= C; ++k) items.push_back(PanelText(RowLabel(k, CombinationText(s, k)), 3, L + 4 + k, false, PanelInk::Label));

    // Values.
    for (int i = 1; i <= L; ++i) {
        const EndForceRow v = LoadingEndForces(e, i);
        for (int j = 0; j < 6; ++j) items.push_back(PanelNumber(v[j], 19 + 10 * j, 3 + i, 7, 2));
        items.push_back(PanelNumber(e.SpanMoment[i], 19, S + i, 7, 2));
        // A zero span moment gets no distance beside it.
        if (e.SpanMoment[i] != 0)
            items.push_back(PanelText("(" + TrimLeft(platform::text::FormatField(e.SpanMomentAt[i], 7, 2)) + "m)", 29, S + i, false, PanelInk::Value));
    }
    for (int k = 1; k <= C; ++k) {
        const EndForceRow v = CombinationEndForces(s, e, k);
        for (int j = 0; j < 6; ++j) {
            // The factors are 1 here, so multiplying leaves the values in tonnes.
            const double factor = j % 3 == 0 ? s.MomentUnitFactor : s.ForceUnitFactor;
            items.push_back(PanelNumber(v[j] * factor, 19 + 10 * j, L + 4 + k, 7, 2));
        }
    }

    // End-condition pictures: the member's code at an end whose element case releases it.
    const int a = (e.ReleaseCase == 0 || e.ReleaseCase == 2 || e.ReleaseCase == 4) ? 0 : m.HingeI;
    const int b = (e.ReleaseCase == 0 || e.ReleaseCase == 1 || e.ReleaseCase == 3) ? 0 : m.HingeJ;
    // Example: ReleaseCase 1 with HingeI 2 gives pictureI 3, while end J, cleared by case 1, gets
    // picture 5.
    out.pictureI = 1 + (a >= 0 && a <= 3 ? a : 0);
    out.pictureJ = 5 + (b >= 0 && b <= 3 ? b : 0);
    return out;
}

}  // namespace kiv1
