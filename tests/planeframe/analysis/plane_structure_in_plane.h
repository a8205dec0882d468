#pragma once
// A structure of one vertical plane (tests/support/typed_plane_structures.h) built in a plane-frame model
// from (x0, y0), and its joints as stored read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "plane_frame_builder.h"
#include "planeframe/model/fixed_name.h"
#include "tests/support/typed_plane_structures.h"

namespace kiv1::testing_support {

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

// Builds the structure with its load in loading 1; returns its joints' numbers in its own order. Each
// member is named by the structure's name and its number (B1, R2, ...), as Kiv3D names them.
inline std::vector<int> BuildInPlane(PlaneFrameBuilder& b, const test_support::PlaneStructure& structure, double x0, double y0)
{
    std::vector<int> joints;
    for (const test_support::PlaneJoint& j : structure.joints)
        joints.push_back(b.joint(x0 + j.along, y0 + j.up, SupportCodeOf(j.held)));
    for (const test_support::PlaneMember& member : structure.members) {
        const int m = b.member(joints[static_cast<std::size_t>(member.i)], joints[static_cast<std::size_t>(member.j)], member.hingeI ? 1 : 0,
                               member.hingeJ ? 1 : 0, member.area, member.inertia);
        b.s.PlaneMemberTable[m].Name = FitName(member.name + std::to_string(m));
    }
    if (structure.load != 0) b.jointLoad(joints[static_cast<std::size_t>(structure.loaded)], 1, 0, 0, structure.load);
    return joints;
}

// Joint j as stored, from (x0, y0).
inline test_support::PlanePoint StoredInPlane(const PlaneFrameBuilder& b, int j, double x0, double y0)
{
    const PlaneJointRecord& r = b.s.PlaneJointTable[j];
    return {double(r.X) - x0, double(r.Y) - y0};
}

// The largest coordinate of the joints as stored (m).
inline double StoredReach(const PlaneFrameBuilder& b)
{
    double reach = 0;
    for (int j = 1; j <= b.s.JointCount; ++j)
        reach = std::max({reach, std::fabs(double(b.s.PlaneJointTable[j].X)), std::fabs(double(b.s.PlaneJointTable[j].Y))});
    return reach;
}

// The typing tolerance as a refusal quotes it: in mm, to three digits.
inline std::string QuotedTolerance(double tolerance)
{
    char mm[32];
    std::snprintf(mm, sizeof mm, "%.3g", tolerance * 1000);
    return mm;
}

// A run refused as within typing precision of a mechanism (in English): the message opens saying so, quoting
// the tolerance, names `joint` and its direction, and the run keeps no results.
inline void ExpectRefusedWithinTyping(const PlaneFrameBuilder& b, const PlaneOutcome& outcome, int joint, const std::string& direction,
                                      double tolerance)
{
    ASSERT_FALSE(outcome.ok);
    const std::string opening = "The structure is within typing precision (" + QuotedTolerance(tolerance) + " mm) of a mechanism";
    EXPECT_EQ(outcome.message.rfind(opening, 0), 0u) << outcome.message;
    EXPECT_NE(outcome.message.find("joint " + std::to_string(joint) + " " + direction), std::string::npos) << outcome.message;
    EXPECT_EQ(b.s.AnalysisElementCount, 0) << "a refused run leaves no results";
}

// The axial forces (t, tension positive) of elements 1 and 2 in loading 1.
inline std::array<double, 2> AxialForces(const PlaneFrameBuilder& b) { return {b.element(1).NormalI[1], b.element(2).NormalI[1]}; }

// The two members of the arch built from (x0, y0) (joints: pin, crown, pin) carry P at the crown as two
// struts from its pins, the thrust H = PL/(4f), on the joints as stored, to `relative`, and bend nowhere (tm,
// against 1 m of their force).
inline void ExpectArchStatics(const PlaneFrameBuilder& b, const std::vector<int>& joints, double x0, double y0, double P, double relative)
{
    const test_support::PlanePoint a = StoredInPlane(b, joints[0], x0, y0), c = StoredInPlane(b, joints[1], x0, y0),
                                   e = StoredInPlane(b, joints[2], x0, y0);
    const std::array<double, 2> statics = test_support::TwoBarForces(a, c, e, P), forces = AxialForces(b);
    // The thrust H = PL/(4f) on the span and rise as stored.
    const double H = P * (e[0] - a[0]) / (4 * (c[1] - (a[1] + e[1]) / 2));
    EXPECT_NEAR(std::fabs(forces[0]) * (c[0] - a[0]) / std::hypot(c[0] - a[0], c[1] - a[1]), H, relative * H);
    for (int m = 1; m <= 2; ++m) {
        const double N = statics[static_cast<std::size_t>(m - 1)];
        EXPECT_NEAR(forces[static_cast<std::size_t>(m - 1)], N, relative * std::fabs(N)) << "member " << m;
        EXPECT_LT(std::max(std::fabs(b.element(m).MomentI[1]), std::fabs(b.element(m).MomentJ[1])), 1e-3 * std::fabs(N))
            << "member " << m << " bends (tm)";
    }
}

}  // namespace kiv1::testing_support
