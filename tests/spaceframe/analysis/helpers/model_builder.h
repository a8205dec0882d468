#pragma once
// Small space-frame models written straight into the program state, for tests and benchmarks.

#include "spaceframe/model/program_state.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kiv3d::testing {

// A section in the analysis' input units: cm², cm⁴.
struct Section {
    float Area = 100;
    float Ix = 10000;
    float Iy = 10000;
    float Ib = 10000;
};

class ModelBuilder {
public:
    // Starts a new model (NewModel: 4 load cases, material 1 ST37 with E = 2.1e7 t/m², Poisson 0.25) whose
    // result files go to `modelPath` plus their extensions.
    ModelBuilder(ProgramState& s, const std::string& modelPath);

    // Material 1's modulus and Poisson ratio.
    ModelBuilder& Material(float E, float poisson);

    std::int32_t Joint(float x, float y, float z, int support = 0);
    std::int32_t Member(std::int32_t jointI, std::int32_t jointJ, const Section& section, float angle = 0,
                        int hingeI = 0, int hingeJ = 0, const std::string& name = "B");
    void MemberLoad(std::int32_t member, int loadCase, int direction, int loadType, float q1, float q2, float a1,
                    float a2);
    void JointLoad(std::int32_t joint, int loadCase, float px, float py, float pz, float mx = 0, float my = 0,
                   float mz = 0);

    // Combinations of load cases 1 and 2: combination k has the factors factors[k - 1], every other factor 0.
    void Combinations(const std::vector<std::pair<float, float>>& factors);

    ProgramState& State() { return s_; }

private:
    ProgramState& s_;
    int jointLoads_ = 0;
};

// Makes the tables big enough for `joints` joints and `members` members and elements (beyond the
// program's own bounds when asked, for the largest benchmark frames).
void EnsureTableRoom(ProgramState& s, std::int32_t joints, std::int32_t members);

// A building frame: nx × ny joints per level (spacing sx, sy), nz storeys of height sz, fixed supports at
// level 0; beams along X and Y at every level, columns between levels. Loads in 4 load cases: 1 a uniform
// load on every beam, 2 a wind load at every joint along X, 3 the same along Y, 4 a point load at every
// beam's middle. Returns the number of joints.
std::int32_t BuildBuildingFrame(ProgramState& s, int nx, int ny, int nz, float sx = 5, float sy = 5, float sz = 3);

}  // namespace kiv3d::testing
