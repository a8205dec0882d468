#pragma once
// Combinations of the loadings: their names and their end forces, formed from the factors by
// whoever shows them (the analysis keeps the loadings only).

#include <array>
#include <string>

#include "planeframe/model/plane_program_state.h"

namespace kiv1 {

// The name of combination k (1..10) from its factors and the load case names, for example
// "DEAD+1.6*SNOW", ".9*DEAD+SEISMIC", "-1.5*DEAD".
std::string CombinationText(const PlaneProgramState& s, int k);

// The six end forces of an element in the order Mi, Ni, Ti, Mj, Nj, Tj: of loading k, or of
// combination k (the sum over loadings 1..LoadCaseCount of factor × value).
using EndForceRow = std::array<double, 6>;
EndForceRow LoadingEndForces(const PlaneAnalysisElementRecord& e, int loading);
EndForceRow CombinationEndForces(const PlaneProgramState& s, const PlaneAnalysisElementRecord& e, int combination);

}  // namespace kiv1
