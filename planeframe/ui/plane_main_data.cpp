#include "planeframe/ui/plane_main_data.h"

#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/plane_window_port.h"
#include "platform/text/number_routines.h"

namespace kiv1 {

using platform::text::FormatNumber;
using platform::text::NumberText;
using platform::text::ParseNumber;

PlaneMainDataTexts MainDataTextsOf(const PlaneProgramState& s)
{
    PlaneMainDataTexts t;
    t.ProjectTitle = s.ProjectTitle;
    t.ElasticModulus = FormatNumber(s.ElasticModulus, "#########0.########");
    t.SubgradeModulus = FormatNumber(s.SubgradeModulus, "#########0.##");
    for (int c = 1; c <= LoadCases; ++c) t.CaseNames[static_cast<std::size_t>(c)] = s.LoadCaseNames[static_cast<std::size_t>(c)];
    for (int k = 1; k <= Combinations; ++k)
        for (int c = 1; c <= LoadCases; ++c)
            t.Factors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] =
                NumberText(s.CombinationFactors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]);
    return t;
}

int LoadCaseCountOf(const PlaneProgramState& s)
{
    int count = 1;
    for (int c = 2; c <= LoadCases; ++c)
        for (int k = 1; k <= Combinations; ++k)
            if (s.CombinationFactors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] != 0) count = c;
    return count;
}

void StoreMainData(PlaneProgramState& s, const PlaneMainDataTexts& t)
{
    s.ProjectTitle = t.ProjectTitle;
    s.ElasticModulus = ParseNumber(t.ElasticModulus);
    s.SubgradeModulus = ParseNumber(t.SubgradeModulus);
    s.CaseListItems.clear();
    s.CaseListItems.push_back(PickLanguageText(s, "0-YUKSUZ", "0-UNLOAD"));
    for (int c = 1; c <= LoadCases; ++c) {
        s.LoadCaseNames[static_cast<std::size_t>(c)] = t.CaseNames[static_cast<std::size_t>(c)];
        s.CaseListItems.push_back(std::to_string(c) + "-" + t.CaseNames[static_cast<std::size_t>(c)]);
    }
    s.CurrentLoadCase = 1;
    if (s.MainWindow) s.MainWindow->setCaseList(s.CaseListItems, 1);
    for (int k = 1; k <= Combinations; ++k)
        for (int c = 1; c <= LoadCases; ++c)
            s.CombinationFactors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] =
                ParseNumber(t.Factors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]);
    s.LoadCaseCount = LoadCaseCountOf(s);
}

}  // namespace kiv1
