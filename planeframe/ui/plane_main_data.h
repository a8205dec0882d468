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

// The texts the form opens with.
PlaneMainDataTexts MainDataTextsOf(const PlaneProgramState& s);

// A value of the form that the model may not hold (plane_model_validity.h): where it was typed and why.
struct MainDataRefusal {
    int MainField = 0;    // 1 E, 2 Ko; 0 for a factor
    int Combination = 0;  // the factor's combination 1..10 and load case 1..4
    int Case = 0;
    std::string Message;  // in the chosen language
};

// The texts OK stores: each box's text, but the model's own text for a box whose text is still the one it
// was filled with. A box takes at most 20 characters, so a longer title or name from a file or an import (or a
// number shown longer) passes through whole unless it is typed over.
PlaneMainDataTexts TextsToStore(const PlaneMainDataTexts& opened, const PlaneMainDataTexts& shown,
                                const PlaneMainDataTexts& typed);

// Stores the texts: numbers read with ParseNumber (a "," is the decimal point, no number reads 0),
// names as typed. Refills the load-case list (shown on case 1) and sets LoadCaseCount to the highest
// case 2..4 with a non-zero factor in some combination, else 1. A value the model may not hold (E not
// above 0, a negative Ko, a factor that is no number) is refused: nothing is stored, and the refusals
// come back.
std::vector<MainDataRefusal> StoreMainData(PlaneProgramState& s, const PlaneMainDataTexts& texts);

// The highest load case 2..4 with a non-zero factor, else 1.
int LoadCaseCountOf(const PlaneProgramState& s);

}  // namespace kiv1
