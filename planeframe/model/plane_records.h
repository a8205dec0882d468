#pragma once
// Record types of the plane-frame model tables.
//
// Integer fields are 16-bit signed and real fields 32-bit floats, as the model files hold them.
// Arrays indexed by load case run 0..4 (index 0 is the unloaded case and stays 0); the point loads
// of a load type and the parts of a group profile run 1..5 and 1..4, with an unused slot 0.

#include <array>
#include <cstdint>
#include <string>

#include "planeframe/model/fixed_name.h"

namespace kiv1 {

inline constexpr int LoadCaseSlots = 5;       // load cases 0..4
inline constexpr int PointLoadSlots = 6;      // point loads 1..5
inline constexpr int GroupPartSlots = 5;      // group profile parts 1..4

using LoadCaseFloats = std::array<float, LoadCaseSlots>;

// One joint.
struct PlaneJointRecord {
    float X = 0;                   // m
    float Y = 0;                   // m, upwards positive
    std::int16_t HostJointI = 0;   // JointI of the member this joint lies on, 0 when on none
    std::int16_t HostJointJ = 0;   // JointJ of that member
    std::int16_t Support = 0;      // 0 none, 1 fixed, 2 pinned, 3 roller
    std::int16_t SupportChanged = 0;  // 1 once the user has set the support type

    bool operator==(const PlaneJointRecord&) const = default;
};

// One member.
struct PlaneMemberRecord {
    std::string Name = BlankName();
    std::string Section = BlankName();  // library profile, group profile or rectangle "30x50" (cm)
    std::int16_t JointI = 0;
    std::int16_t JointJ = 0;
    std::int16_t UnitWeight = 0;   // kg/m, shown and stored only
    float Angle = 0;               // profile angle, degrees
    std::int16_t HingeI = 0;       // end condition at JointI: 0 rigid, 1 and 2 hinge, 3 axial only
    std::int16_t HingeJ = 0;
    std::int16_t NodeSpacing = 0;  // snapping intervals; 0 counts as 1 where used
    float Area = 0;                // cm²
    float Ix = 0;                  // cm⁴
    float WinklerWidth = 0;        // m; 0 = ordinary member
    std::array<std::int16_t, LoadCaseSlots> LoadType{};  // row of PlaneLoadTypeTable per load case

    bool operator==(const PlaneMemberRecord&) const = default;
};

// One member load type: a set of span loads that members refer to by row number.
struct PlaneLoadTypeRecord {
    std::int16_t LoadType = 0;     // 0 along the member, else over its horizontal projection
    float Q = 0;                   // uniform load, t/m
    std::array<float, PointLoadSlots> P{};  // point loads 1..5, t
    std::array<float, PointLoadSlots> A{};  // their distances from JointI, m

    bool operator==(const PlaneLoadTypeRecord&) const = default;
};

// The loads of one joint in every load case.
struct PlaneJointLoadRecord {
    LoadCaseFloats M{};    // tm
    LoadCaseFloats Px{};   // t
    LoadCaseFloats Py{};   // t

    bool operator==(const PlaneJointLoadRecord&) const = default;
};

// One library profile. Sizes in mm.
struct ProfileRecord {
    std::string Name = BlankName();
    std::int16_t Type = 0;         // 1 I section, 2 channel, 3 angle, 4 pipe, 5 rectangle
    std::int16_t H = 0;
    std::int16_t B = 0;
    float Tw = 0;                  // web thickness
    float Tf = 0;                  // flange thickness
    std::int16_t R1 = 0;           // root radius
    std::int16_t R2 = 0;           // toe radius
    float Slope = 0;               // flange slope, %
    std::int16_t Diameter = 0;
    std::int16_t W1 = 0;
    float Weight = 0;              // kg/m
    std::int16_t Extra = 0;        // kept for the library file only

    bool operator==(const ProfileRecord&) const = default;
};

// One group (built-up) profile of up to four library profiles.
struct PlaneGroupProfileRecord {
    std::string Name = BlankName();
    std::int16_t Type = 0;
    std::array<std::string, GroupPartSlots> PartName{BlankName(), BlankName(), BlankName(), BlankName(), BlankName()};
    std::array<std::int16_t, GroupPartSlots> PartX{};      // mm
    std::array<std::int16_t, GroupPartSlots> PartY{};      // mm
    std::array<std::int16_t, GroupPartSlots> PartAngle{};  // degrees
    float Weight = 0;              // kg/m
    std::int16_t TieSpacing = 0;   // mm

    bool operator==(const PlaneGroupProfileRecord&) const = default;
};

// One analysis element: a member, or the part of a member between joints lying on it.
// Result arrays are indexed by loading 1..4; combinations are formed by their readers.
struct PlaneAnalysisElementRecord {
    std::int16_t Member = 0;
    std::int16_t JointI = 0;
    std::int16_t JointJ = 0;
    std::int16_t SolverJointI = 0;  // 0 = the end has no unknowns
    std::int16_t SolverJointJ = 0;
    std::int16_t ReleaseCase = 0;   // 0..5; 6..8 for a beam on an elastic foundation with free ends
    LoadCaseFloats MomentI{};       // t·m
    LoadCaseFloats ShearI{};        // t
    LoadCaseFloats NormalI{};       // t
    LoadCaseFloats MomentJ{};
    LoadCaseFloats ShearJ{};
    LoadCaseFloats NormalJ{};
    LoadCaseFloats SpanMoment{};    // extreme span moment, t·m
    LoadCaseFloats SpanMomentAt{};  // its distance from end I, m

    bool operator==(const PlaneAnalysisElementRecord&) const = default;
};

// End forces of one analysis element under one loading in double precision, as the analysis run
// computes them before storing them in the element record's 32-bit fields.
struct PlaneEndForces {
    double MomentI = 0;  // t·m
    double NormalI = 0;  // t
    double ShearI = 0;   // t
    double MomentJ = 0;
    double NormalJ = 0;
    double ShearJ = 0;
};

// The reaction of the restraint that held one free motion of the structure during the last run, at
// the joint and in the direction it held (0 rotation in t·m, 1 x and 2 y in t, analysis frame with y
// downward), per loading 0..4: the work the loads do along the motion as solved, within the solution's
// rounding of 0 (the loads' share along it is taken out before the solution).
struct PlaneRestraintReaction {
    int Joint = 0;
    int Direction = 0;
    std::array<double, 5> Reaction{};
};

}  // namespace kiv1
