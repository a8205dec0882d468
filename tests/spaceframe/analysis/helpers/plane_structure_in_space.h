#pragma once
// A structure of one vertical plane (tests/support/typed_plane_structures.h) built in a space-frame model,
// in the plane of a placement's bearing, and its joints as stored read back in that plane.

#include "typed_structures.h"

#include "tests/support/typed_plane_structures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace kiv3d::testing {

inline int SupportCodeOf(test_support::Held held)
{
    switch (held) {
    case test_support::Held::Fixed: return 1;
    case test_support::Held::Pin: return 2;
    case test_support::Held::Roller: return 3;
    case test_support::Held::Nothing: return 0;
    }
    return 0;
}

// Builds the structure at the placement with its load in load case 1; returns its joints' numbers in its
// own order. Each member is named by the structure's name and its number (B1, R2, ...).
inline std::vector<std::int32_t> BuildInSpace(ModelBuilder& m, const test_support::PlaneStructure& structure, const Placement& p)
{
    std::vector<std::int32_t> joints;
    for (const test_support::PlaneJoint& j : structure.joints)
        joints.push_back(joint(m, p.At(j.along, j.up), SupportCodeOf(j.held)));
    for (const test_support::PlaneMember& member : structure.members) {
        const float area = float(member.area), inertia = float(member.inertia);
        m.Member(joints[static_cast<std::size_t>(member.i)], joints[static_cast<std::size_t>(member.j)],
                 Section{area, inertia, inertia, inertia}, 0, member.hingeI ? 1 : 0, member.hingeJ ? 1 : 0, member.name);
    }
    if (structure.load != 0)
        m.JointLoad(joints[static_cast<std::size_t>(structure.loaded)], 1, 0, 0, float(structure.load));
    return joints;
}

// Joint j as stored, in the placement's vertical plane: along the bearing and up from its origin.
inline test_support::PlanePoint StoredInPlane(const ProgramState& s, const Placement& p, std::int32_t j)
{
    const JointRecord& r = s.JointTable[static_cast<std::size_t>(j)];
    const double b = p.bearing * Degree;
    return {(double(r.X) - p.origin[0]) * std::cos(b) + (double(r.Y) - p.origin[1]) * std::sin(b), double(r.Z) - p.origin[2]};
}

// The largest coordinate of the joints as stored (m).
inline double StoredReach(const ProgramState& s)
{
    double reach = 0;
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& r = s.JointTable[static_cast<std::size_t>(j)];
        reach = std::max({reach, std::fabs(double(r.X)), std::fabs(double(r.Y)), std::fabs(double(r.Z))});
    }
    return reach;
}

// A list line " <joint> joint free <direction>", or in Turkish " <joint> noktasi labil <direction>".
struct FreeJointLine {
    std::int32_t joint = 0;
    std::string direction;
};

inline std::optional<FreeJointLine> ReadFreeJointLine(const std::string& line)
{
    static const std::regex pattern(R"(^\s*(\d+) (joint free|noktasi labil)\s+(X|Y|Z|RX|RY|RZ)\b.*)");
    std::smatch match;
    if (!std::regex_match(line, match, pattern))
        return std::nullopt;
    return FreeJointLine{std::stoi(match[1]), match[3]};
}

// A run refused as within typing precision of a mechanism: its first line names `joint` with one of
// `directions` (blank-separated), a line says so in the report's language, and no results are kept.
inline void ExpectRefusedWithinTyping(AnalysisRun& run, std::int32_t joint, const std::string& directions)
{
    ASSERT_FALSE(run.report.lines.empty());
    const std::optional<FreeJointLine> named = ReadFreeJointLine(run.report.lines.front());
    ASSERT_TRUE(named) << run.report.lines.front();
    EXPECT_EQ(named->joint, joint) << run.report.lines.front();
    EXPECT_NE((" " + directions + " ").find(" " + named->direction + " "), std::string::npos) << run.report.lines.front();
    EXPECT_TRUE(run.HasLine(run.s.LanguageFlag == 1 ? " The structure is within typing precision of a mechanism"
                                                    : " Sistem, koordinat yazim hassasiyeti icinde bir mekanizma"))
        << run.report.lines.front();
    EXPECT_EQ(run.s.ResultsMode, 0);
}

// The axial forces (t, tension positive) of elements 1 and 2 in loading 1.
inline std::array<double, 2> AxialForces(AnalysisRun& run)
{
    return {double(run.Forces(1, 1)[Ni]), double(run.Forces(2, 1)[Ni])};
}

// The two members of the arch built at p (joints: pin, crown, pin) carry P at the crown as two struts from
// its pins, the thrust H = PL/(4f), on the joints as stored, to `relative`, and bend nowhere (tm, against
// 1 m of their force).
inline void ExpectArchStatics(AnalysisRun& run, const Placement& p, const std::vector<std::int32_t>& joints, double P, double relative)
{
    const test_support::PlanePoint a = StoredInPlane(run.s, p, joints[0]), c = StoredInPlane(run.s, p, joints[1]),
                                   b = StoredInPlane(run.s, p, joints[2]);
    const std::array<double, 2> statics = test_support::TwoBarForces(a, c, b, P), forces = AxialForces(run);
    // The thrust H = PL/(4f) on the span and rise as stored.
    const double H = P * (b[0] - a[0]) / (4 * (c[1] - (a[1] + b[1]) / 2));
    EXPECT_NEAR(std::fabs(forces[0]) * (c[0] - a[0]) / std::hypot(c[0] - a[0], c[1] - a[1]), H, relative * H);
    for (std::size_t e = 0; e < 2; ++e) {
        EXPECT_NEAR(forces[e], statics[e], relative * std::fabs(statics[e])) << "member " << e + 1;
        const MemberForceRecord r = run.Forces(static_cast<std::int32_t>(e) + 1, 1);
        EXPECT_LT(std::max(std::hypot(r[Mxi], r[Myi]), std::hypot(r[Mxj], r[Myj])), 1e-3 * std::fabs(statics[e]))
            << "member " << e + 1 << " bends (tm)";
    }
}

}  // namespace kiv3d::testing
