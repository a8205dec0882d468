#pragma once
// Generated frames for the 3D view's tests, pictures and benchmarks, written straight into the program
// state with the shipped section library.

#include "spaceframe/model/program_state.h"

namespace kiv3d::view3dtest {

// Reads the section library of the repository's data folder into the state.
void LoadLibrary(ProgramState& s);

// A portal frame along X: two IPE300 columns 4 m high at x = 0 and x = 6 (fixed supports), an IPE300 beam
// between their tops. Joints 1 (0,0,0), 2 (0,0,4), 3 (6,0,4), 4 (6,0,0); members C1, B2, C3.
void BuildPortal(ProgramState& s);

// A building grid: nx × ny joints per level 5 m apart, nz levels 3 m apart, fixed supports at level 0;
// columns, then beams along X, then beams along Y while the member table has room (memberLimit). HEA200
// columns and IPE300 beams unless other sections are named. Returns the member count.
int BuildGrid(ProgramState& s, int nx, int ny, int nz, int memberLimit, const char* columnSection = "HEA200",
              const char* beamSection = "IPE300");

// Adds the group section "TWOIPE300": two IPE300 side by side, 300 mm apart. Returns its name.
const char* AddTwinIpe300(ProgramState& s);

// Shows the plan level and a section plane: the level at z = 4, the plane through (0, 0) and (0, 6) with
// band and orientation on both sides, and every view mark switched on.
void ShowPlanLevelAndSectionPlane(ProgramState& s);

// The portal's beam with a distributed load (case 1) and a concentrated one, and a force on joint 2.
void LoadPortalBeamAndJoint(ProgramState& s);

}  // namespace kiv3d::view3dtest
