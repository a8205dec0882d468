#include "planeframe/ui/plane_main_data.h"

#include <array>

#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/plane_model_validity.h"
#include "planeframe/model/plane_window_port.h"
#include "platform/text/number_routines.h"

namespace kiv1 {

using platform::text::FormatNumber;
using platform::text::NumberText;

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

PlaneMainDataTexts TextsToStore(const PlaneMainDataTexts& opened, const PlaneMainDataTexts& shown,
                                const PlaneMainDataTexts& typed)
{
    PlaneMainDataTexts t = typed;
    const auto keep = [](std::string& text, const std::string& shownText, const std::string& openedText) {
        if (text == shownText) text = openedText;
    };
    keep(t.ProjectTitle, shown.ProjectTitle, opened.ProjectTitle);
    keep(t.ElasticModulus, shown.ElasticModulus, opened.ElasticModulus);
    keep(t.SubgradeModulus, shown.SubgradeModulus, opened.SubgradeModulus);
    for (std::size_t c = 1; c < t.CaseNames.size(); ++c) keep(t.CaseNames[c], shown.CaseNames[c], opened.CaseNames[c]);
    for (std::size_t k = 1; k < t.Factors.size(); ++k)
        for (std::size_t c = 1; c < t.Factors[k].size(); ++c) keep(t.Factors[k][c], shown.Factors[k][c], opened.Factors[k][c]);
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

std::vector<MainDataRefusal> StoreMainData(PlaneProgramState& s, const PlaneMainDataTexts& t)
{
    std::vector<MainDataRefusal> refused;
    // Each box holds one number as a whole ("NaN", "inf" or a blank is refused, not taken for 0); a refusal
    // quotes the value as typed ("1e309", not the largest double it reads as).
    const auto read = [&](const std::string& typed, PlaneValueCheck (*rule)(double), int field, int k = 0, int c = 0) {
        const PlaneTypedValue value = ReadPlaneNumber(typed, rule);
        if (const PlaneValueCheck& why = value.Refusal)
            refused.push_back({field, k, c,
                               PickLanguageText(s, why->Turkish + ". Eski deger korundu.", why->English + ". The old value is kept.")});
        return value.Value;
    };
    const double e = read(t.ElasticModulus, CheckElasticModulus, 1), ko = read(t.SubgradeModulus, CheckSubgradeModulus, 2);
    std::array<std::array<double, LoadCases + 1>, Combinations + 1> factors{};
    for (int k = 1; k <= Combinations; ++k)
        for (int c = 1; c <= LoadCases; ++c)
            factors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] =
                read(t.Factors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)], CheckCombinationFactor, 0, k, c);
    if (!refused.empty()) return refused;
    s.ProjectTitle = t.ProjectTitle;
    s.ElasticModulus = e;
    s.SubgradeModulus = ko;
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
                factors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
    s.LoadCaseCount = LoadCaseCountOf(s);
    return refused;
}

}  // namespace kiv1
