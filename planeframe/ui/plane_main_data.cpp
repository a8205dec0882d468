#include "planeframe/ui/plane_main_data.h"

#include <array>
#include <string_view>

#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/plane_model_validity.h"
#include "planeframe/model/plane_window_port.h"
#include "platform/text/number_routines.h"

namespace kiv1 {

using platform::text::FormatNumber;
using platform::text::NumberText;

namespace {

// A value as its box shows it: with the box's mask, or in exponent form when the mask gives more characters than
// the box holds (E 3.4e38 has 39 digits), whose first 20 digits would read as another number.
std::string BoxText(double value, std::string_view mask)
{
    std::string text = FormatNumber(value, mask);
    return text.size() <= static_cast<std::size_t>(MainDataTextLength) ? text : NumberText(value);
}

}  // namespace

PlaneMainDataTexts MainDataTextsOf(const PlaneProgramState& s)
{
    PlaneMainDataTexts t;
    t.ProjectTitle = s.ProjectTitle;
    t.ElasticModulus = BoxText(s.ElasticModulus, "#########0.########");
    t.SubgradeModulus = BoxText(s.SubgradeModulus, "#########0.##");
    for (int c = 1; c <= LoadCases; ++c) t.CaseNames[static_cast<std::size_t>(c)] = s.LoadCaseNames[static_cast<std::size_t>(c)];
    for (int k = 1; k <= Combinations; ++k)
        for (int c = 1; c <= LoadCases; ++c)
            t.Factors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] =
                NumberText(s.CombinationFactors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]);
    return t;
}

std::string FactorPlace(const PlaneProgramState& s, int combination, int loadCase)
{
    return CombinationFactorPlace(combination, loadCase, s.LanguageFlag != 0);
}

int LoadCaseCountOf(const PlaneProgramState& s)
{
    int count = 1;
    for (int c = 2; c <= LoadCases; ++c)
        for (int k = 1; k <= Combinations; ++k)
            if (s.CombinationFactors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] != 0) count = c;
    return count;
}

std::vector<MainDataRefusal> StoreMainData(PlaneProgramState& s, const PlaneMainDataTexts& shown, const PlaneMainDataTexts& typed)
{
    std::vector<MainDataRefusal> refused;
    bool factorTyped = false;
    // A box still showing its text keeps the model's value; a box typed in holds one number as a whole ("NaN",
    // "inf", "2x" or a blank is refused, not taken for 0 nor for its leading number), and a refusal quotes the
    // value as typed ("1e309", not the largest double it reads as).
    const auto number = [&](const std::string& now, const std::string& before, double kept, PlaneValueCheck (*rule)(double),
                            int field, int k = 0, int c = 0) {
        if (now == before) return kept;
        const PlaneTypedValue value = ReadPlaneNumber(now, rule);
        if (const PlaneValueCheck& why = value.Refusal) {
            const std::string where = k > 0 ? FactorPlace(s, k, c) + ": " : "";
            refused.push_back({field, k, c,
                               where + PickLanguageText(s, why->Turkish + ". Eski deger korundu.", why->English + ". The old value is kept.")});
        }
        return value.Value;
    };
    const auto text = [](const std::string& now, const std::string& before, const std::string& kept) {
        return now == before ? kept : now;
    };
    const double e = number(typed.ElasticModulus, shown.ElasticModulus, s.ElasticModulus, CheckElasticModulus, 1);
    const double ko = number(typed.SubgradeModulus, shown.SubgradeModulus, s.SubgradeModulus, CheckSubgradeModulus, 2);
    auto factors = s.CombinationFactors;
    for (std::size_t k = 1; k <= Combinations; ++k)
        for (std::size_t c = 1; c <= LoadCases; ++c) {
            factorTyped = factorTyped || typed.Factors[k][c] != shown.Factors[k][c];
            factors[k][c] = number(typed.Factors[k][c], shown.Factors[k][c], s.CombinationFactors[k][c], CheckCombinationFactor, 0,
                                   static_cast<int>(k), static_cast<int>(c));
        }
    if (!refused.empty()) return refused;
    s.ProjectTitle = text(typed.ProjectTitle, shown.ProjectTitle, s.ProjectTitle);
    s.ElasticModulus = e;
    s.SubgradeModulus = ko;
    for (std::size_t c = 1; c <= LoadCases; ++c) s.LoadCaseNames[c] = text(typed.CaseNames[c], shown.CaseNames[c], s.LoadCaseNames[c]);
    s.CaseListItems.clear();
    s.CaseListItems.push_back(PickLanguageText(s, "0-YUKSUZ", "0-UNLOAD"));
    for (int c = 1; c <= LoadCases; ++c) s.CaseListItems.push_back(std::to_string(c) + "-" + s.LoadCaseNames[static_cast<std::size_t>(c)]);
    s.CurrentLoadCase = 1;
    if (s.MainWindow) s.MainWindow->setCaseList(s.CaseListItems, 1);
    s.CombinationFactors = factors;
    // The loadings analysed follow the combinations the user typed; an untouched form leaves them as they were.
    if (factorTyped) s.LoadCaseCount = LoadCaseCountOf(s);
    return refused;
}

}  // namespace kiv1
