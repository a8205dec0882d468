#pragma once
// Skyline layout of the structure stiffness and the load vectors (assembly: assemble_system.h).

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

}  // namespace kiv3d
