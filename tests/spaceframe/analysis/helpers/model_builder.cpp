#include "model_builder.h"

#include "spaceframe/model/new_model.h"

#include <algorithm>

namespace kiv3d::testing {

ModelBuilder::ModelBuilder(ProgramState& s, const std::string& modelPath) : s_(s)
{
    NewModel(s);
    s.ModelPath = modelPath;
    s.ResultsMode = 1;
}

ModelBuilder& ModelBuilder::Material(float E, float poisson)
{
    s_.MaterialTable[1].E = E;
    s_.MaterialTable[1].Poisson = poisson;
    return *this;
}

std::int32_t ModelBuilder::Joint(float x, float y, float z, int support)
{
    const std::int32_t j = ++s_.JointCount;
    JointRecord& joint = s_.JointTable[j];
    joint = JointRecord{};
    joint.X = x;
    joint.Y = y;
    joint.Z = z;
    joint.Support = static_cast<std::uint8_t>(support);
    joint.SupportChanged = 1;
    return j;
}

std::int32_t ModelBuilder::Member(std::int32_t jointI, std::int32_t jointJ, const Section& section, float angle,
                                  int hingeI, int hingeJ, const std::string& name)
{
    const std::int32_t m = ++s_.MemberCount;
    MemberRecord& member = s_.MemberTable[m];
    member = MemberRecord{};
    member.Name = name + std::to_string(m);
    member.Section = "TEST";
    member.JointI = jointI;
    member.JointJ = jointJ;
    member.Angle = angle;
    member.HingeI = static_cast<std::int16_t>(hingeI);
    member.HingeJ = static_cast<std::int16_t>(hingeJ);
    member.Area = section.Area;
    member.Ix = section.Ix;
    member.Iy = section.Iy;
    member.Ib = section.Ib;
    return m;
}

void ModelBuilder::MemberLoad(std::int32_t member, int loadCase, int direction, int loadType, float q1, float q2,
                              float a1, float a2)
{
    MemberLoadRecord& load = s_.MemberLoadTable[++s_.MemberLoadCount];
    load.Member = member;
    load.LoadCase = static_cast<std::uint8_t>(loadCase);
    load.Direction = static_cast<std::uint8_t>(direction);
    load.LoadType = static_cast<std::uint8_t>(loadType);
    load.Q1 = q1;
    load.Q2 = q2;
    load.A1 = a1;
    load.A2 = a2;
}

void ModelBuilder::JointLoad(std::int32_t joint, int loadCase, float px, float py, float pz, float mx, float my,
                             float mz)
{
    JointLoadRecord& load = s_.JointLoadTable[++jointLoads_];
    load = JointLoadRecord{joint, static_cast<std::uint8_t>(loadCase), px, py, pz, mx, my, mz};
    s_.JointLoadTable[jointLoads_ + 1] = JointLoadRecord{};
}

void ModelBuilder::Combinations(const std::vector<std::pair<float, float>>& factors)
{
    for (auto& row : s_.CombinationFactors)
        row.fill(0.0f);
    s_.CombinationCount = static_cast<std::int16_t>(factors.size());
    for (std::size_t k = 0; k < factors.size(); ++k) {
        s_.CombinationFactors[k + 1][1] = factors[k].first;
        s_.CombinationFactors[k + 1][2] = factors[k].second;
    }
}

void EnsureTableRoom(ProgramState& s, std::int32_t joints, std::int32_t members)
{
    if (static_cast<std::int32_t>(s.JointTable.size()) <= joints)
        s.JointTable.resize(static_cast<std::size_t>(joints) + 1);
    if (static_cast<std::int32_t>(s.MemberTable.size()) <= members)
        s.MemberTable.resize(static_cast<std::size_t>(members) + 1);
    if (static_cast<std::int32_t>(s.AnalysisElementTable.size()) <= members)
        s.AnalysisElementTable.resize(static_cast<std::size_t>(members) + 1);
}

std::int32_t BuildBuildingFrame(ProgramState& s, int nx, int ny, int nz, float sx, float sy, float sz)
{
    const std::int32_t perLevel = nx * ny;
    const std::int32_t joints = perLevel * (nz + 1);
    const std::int32_t beams = nz * (ny * (nx - 1) + nx * (ny - 1));
    const std::int32_t columns = nz * perLevel;
    EnsureTableRoom(s, joints, beams + columns);
    if (static_cast<std::int32_t>(s.MemberLoadTable.size()) <= 2 * beams)
        s.MemberLoadTable.resize(static_cast<std::size_t>(2 * beams) + 1);
    const std::string path = s.ModelPath;
    ModelBuilder model(s, path);
    for (int k = 0; k <= nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                model.Joint(i * sx, j * sy, k * sz, k == 0 ? 1 : 0);
    auto at = [&](int i, int j, int k) { return k * perLevel + j * nx + i + 1; };
    const Section beam{53.8f, 8356, 604, 20};   // an IPE300
    const Section column{149, 25170, 8563, 185};  // a HEB300
    for (int k = 1; k <= nz; ++k) {
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i + 1 < nx; ++i) {
                const std::int32_t m = model.Member(at(i, j, k), at(i + 1, j, k), beam, 0, 0, 0, "B");
                model.MemberLoad(m, 1, 2, 1, 2.5f, 2.5f, 0, 1000);
                model.MemberLoad(m, 4, 2, 1, 3.0f, 0, sx / 2, 0);
            }
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j + 1 < ny; ++j) {
                const std::int32_t m = model.Member(at(i, j, k), at(i, j + 1, k), beam, 0, 0, 0, "B");
                model.MemberLoad(m, 1, 2, 1, 2.5f, 2.5f, 0, 1000);
                model.MemberLoad(m, 4, 2, 1, 3.0f, 0, sy / 2, 0);
            }
    }
    for (int k = 1; k <= nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                model.Member(at(i, j, k - 1), at(i, j, k), column, 0, 0, 0, "C");
    // Wind at the joints of one facade in each direction (joint loads of at most 10000 rows).
    int rows = 0;
    for (int k = 1; k <= nz && rows + 2 <= ProgramState::JointLoadListLimit - 1; ++k) {
        model.JointLoad(at(0, 0, k), 2, 1.0f, 0, 0);
        model.JointLoad(at(0, 0, k), 3, 0, 1.0f, 0);
        rows += 2;
    }
    return joints;
}

}  // namespace kiv3d::testing
