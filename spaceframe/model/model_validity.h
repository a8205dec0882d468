#pragma once
// What a model must hold for its analysis to mean anything, in one place: a modulus of elasticity above 0
// for every material a member uses and at most LargestElasticModulus for any, a Poisson ratio above -1
// (G = E / (2 (1 + ν)) divides by 1 + ν) and at most 0.5, section
// values that are not negative, loads whose products stay inside single precision, and the support codes the
// analysis gives a meaning to. The general data form, the data-entry pages, the model reader and the
// analysis' model checks all ask here, so each refuses the same values with the same words.

#include "platform/model_limits.h"
#include "spaceframe/model/model_records.h"

#include <array>
#include <optional>
#include <string>

namespace kiv3d {

struct ProgramState;

// Why a value cannot be taken, naming the value, in both languages ("Poisson ratio -1: must be above -1").
// Callers add where the value came from and what they keep.
struct ValueRefusal {
    std::string Turkish;
    std::string English;
};
using ValueCheck = std::optional<ValueRefusal>;

// The largest load magnitude (t, t/m, tm) and modulus of elasticity a model may hold: the table both programs
// read (platform/model_limits.h).
using platform::limits::LargestElasticModulus;
using platform::limits::LargestLoad;
// The largest Poisson ratio: 0.5 is an incompressible material (G = E / 3); above it a material would swell
// under pressure.
inline constexpr double LargestPoissonRatio = 0.5;

// Support codes: 0 none, 1 fixed (all six directions), 2 pinned (the three translations), 3 roller (dz).
inline constexpr int HighestSupportCode = 3;

// The directions 1..6 (dx, dy, dz, rx, ry, rz) that a support code restrains; none for 0 and for a code
// the analysis gives no meaning to.
std::array<bool, 7> SupportRestraints(int code);

// A modulus of elasticity: not a finite number, below 0 or above LargestElasticModulus always refused; 0
// refused for a material in use (a material row no member uses may stay blank).
ValueCheck CheckElasticModulus(double e, bool inUse);
// A Poisson ratio: refused when not a finite number, -1 and below, or above LargestPoissonRatio.
ValueCheck CheckPoissonRatio(double poisson);
// A thermal coefficient: refused when not a finite number.
ValueCheck CheckThermalCoefficient(double thermal);

// The section values of a member (cm², cm⁴); 0 means "take it from the section name".
enum class SectionValue { Area, Ix, Iy, Ib };
ValueCheck CheckSectionValue(SectionValue which, double value);

// One component of a joint load or one value of a member load.
ValueCheck CheckLoad(double value);

// A support code: 0 to HighestSupportCode.
ValueCheck CheckSupportCode(int code);

// The first refusal among a material's values; `inUse` as for CheckElasticModulus.
ValueCheck CheckMaterial(const MaterialRecord& material, bool inUse);
// The first refusal among the values of a stored material row that no member uses: only values that are no
// number at all (or a negative modulus, a Poisson ratio of -1 or below). A model saved by an earlier version
// may hold such a row with a modulus above the limit (say one typed in N/m²); it opens, and the limits hold
// as soon as a member takes the material or the row is typed.
ValueCheck CheckUnusedStoredMaterial(const MaterialRecord& material);
// The first refusal among a member's section values.
ValueCheck CheckMemberSection(const MemberRecord& member);
// The first refusal among a joint load's six components.
ValueCheck CheckJointLoad(const JointLoadRecord& load);
// The first refusal among a member load's two values.
ValueCheck CheckMemberLoad(const MemberLoadRecord& load);

// The refusal with the value quoted as the user typed it or a file holds it (`asHeld`: "A=-0.01") in place of
// `value` as it was read (-100 cm²), so that a refusal never quotes a number no one wrote.
ValueRefusal QuotedAsHeld(ValueRefusal why, double value, const std::string& asHeld);

// Whether a member 1..MemberCount uses the material of MaterialTable row `row` (1..10).
bool MaterialInUse(const ProgramState& s, int row);

}  // namespace kiv3d
