#pragma once
// Skyline layout and assembly of the structure stiffness and the load vectors.

#include "spaceframe/analysis/analysis_report.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/model/program_state.h"

#include <cstdint>

namespace kiv3d {

// Row lengths from the couplings of the equations (within each joint and across each element), made to
// end in non-decreasing columns; DiagonalAddress, SkylineSize; allocates SkylineMatrix, ElementStiffness,
// ElementFixedEndForces and LoadVectors (all zero; the profile's pages are taken from the system as the
// assembly first writes them); draws the profile picture and hands it to the report. False when the memory
// for the matrix cannot be had.
bool LayOutSkyline(ProgramState& s, AnalysisState& a, AnalysisReport& report);

// Adds `value` to K(r, c) when it is not 0, 0 < r <= c <= EquationCount and the term lies inside row r.
void AddToSkyline(AnalysisState& a, double value, std::int32_t r, std::int32_t c);

// Adds every element's stiffness and fixed-end forces (as kept in ElementStiffness and ElementFixedEndForces;
// where they were not kept, from the records read back from file 11), the point loads that stand on
// joints, the joint loads and the support springs (1e20 on each restrained direction). False when a record
// that has to be read cannot be.
bool AssembleSystem(ProgramState& s, AnalysisState& a);

}  // namespace kiv3d
