#pragma once
// The main data of a Kiv1 model as its form shows and stores it: project title, E, Ko, the four
// load-case names and the ten combinations of four factors. Plain C++, no windows.

#include <array>
#include <string>
#include <vector>

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

inline constexpr int MainDataTextLength = 20;  // every field takes at most 20 characters

struct PlaneMainDataTexts {
    std::string ProjectTitle;
    std::string ElasticModulus;
    std::string SubgradeModulus;
    std::array<std::string, LoadCases + 1> CaseNames{};                                   // 1..4
    std::array<std::array<std::string, LoadCases + 1>, Combinations + 1> Factors{};        // (1..10, 1..4)
};

// The texts the form opens with: E and Ko with at most 8 and 2 decimals, or in exponent form when their digits
// would not fit a box.
PlaneMainDataTexts MainDataTextsOf(const PlaneProgramState& s);

// Where a factor stands, as the form's messages name it: "3. kombinasyon, 2. yukleme" / "combination 3, load
// case 2".
std::string FactorPlace(const PlaneProgramState& s, int combination, int loadCase);

// A value of the form that the model may not hold (plane_model_validity.h): where it was typed and why.
struct MainDataRefusal {
    int MainField = 0;    // 1 E, 2 Ko; 0 for a factor
    int Combination = 0;  // the factor's combination 1..10 and load case 1..4
    int Case = 0;
    std::string Message;  // in the chosen language
};

// OK of the form: `shown` holds the texts the boxes showed when the form was filled, `typed` the texts they hold
// now. A box whose text is still the one it showed keeps the model's value as it is, not its text read back:
// a box holds 20 characters and shows E and Ko with at most 8 and 2 decimals and a factor with 15 digits, so
// Ko 0.004 shows as "0" and a factor of 1/3 as ".333333333333333". A box typed in is stored: a name as typed,
// a number read whole (platform::text::TypedNumber, the first "," a decimal point). Refills the load-case
// list (shown on case 1). When a factor was typed, LoadCaseCount becomes the highest case 2..4 with a
// non-zero factor in some combination, else 1; with no factor typed the loadings analysed stay. A typed value
// the model may not hold (no number, E not above 0, a negative Ko, ...) is refused quoting the text (a blank
// box said to be empty), a factor's refusal naming its combination and load case: nothing is stored, and the
// refusals come back.
std::vector<MainDataRefusal> StoreMainData(PlaneProgramState& s, const PlaneMainDataTexts& shown, const PlaneMainDataTexts& typed);

// The highest load case 2..4 with a non-zero factor, else 1.
int LoadCaseCountOf(const PlaneProgramState& s);

}  // namespace kiv1
