#pragma once
// What a plane-frame model may hold, in one place: a modulus of elasticity above 0, a subgrade modulus, a
// foundation width, areas and moments of inertia that are not negative, end codes and support codes the
// analysis gives a meaning to (0 to 3), a modulus of elasticity and loads of at most 1e10 (t/m²; t, t/m or
// tm), point-load places that are numbers (the analysis judges each against its member), joints within
// 100 km of the origin, and combination factors that are numbers; every number
// inside the single-precision range. The values of library profiles are held to sizes a profile can have.
// The main data form, the data-entry pages, the model reader and the analysis' model check all ask here,
// so each refuses the same values with the same words, and whatever a page takes is a model that saves
// and reads back.

#include <optional>
#include <string>
#include <string_view>

#include "planeframe/model/plane_program_state.h"
#include "platform/model_limits.h"

namespace kiv1 {

// Why a value cannot be taken, naming the value, in both languages ("Foundation width -1: must not be
// negative"). Callers add where the value came from and what they keep.
struct PlaneValueRefusal {
    std::string Turkish;
    std::string English;
    std::string Value;  // the value as both texts quote it
};
using PlaneValueCheck = std::optional<PlaneValueRefusal>;

// The largest load magnitude (t, t/m, tm) and modulus of elasticity (t/m²) a model may hold: the table both
// programs read (platform/model_limits.h).
using platform::limits::LargestElasticModulus;
using platform::limits::LargestLoad;
// The largest distance of a joint from the origin along X or Y (m): 100 km holds any site plan, and the
// 32-bit coordinates still place a joint there to within 8 mm.
inline constexpr double LargestPlaneCoordinate = 1e5;
// The largest size of a library profile (mm): what the whole-number sizes (H, B, radii) hold.
inline constexpr double LargestProfileSize = 32767;
// The steepest flange slope of a library profile (%): 45°; rolled sections have 8 % or 14 %.
inline constexpr double SteepestProfileSlope = 100;
// The largest weight of a library profile (kg/m): what a member's weight field holds.
inline constexpr double LargestProfileWeight = 32767;
// End codes: 0 rigid, 1 and 2 hinged, 3 axial only. Support codes: 0 none, 1 fixed, 2 pinned, 3 roller.
inline constexpr int HighestEndCode = 3;
inline constexpr int HighestSupportCode = 3;

// Every number a model holds lies inside the single-precision range (E, Ko and the factors too, though
// they are kept in double precision), so that a number typed beyond it ("1e309") is refused, not stored
// as the largest double; and one other than 0 is at least the smallest normal single-precision number,
// so that none is held as 0 or with its digits lost ("1e-320" as E left the stiffness 0 and the run
// named a mechanism that is not there).
bool InPlaneNumberRange(double value);
PlaneValueCheck CheckElasticModulus(double e);       // above 0, at most LargestElasticModulus (t/m²)
PlaneValueCheck CheckSubgradeModulus(double ko);     // not negative (t/m³)
PlaneValueCheck CheckCombinationFactor(double factor);  // any sign
PlaneValueCheck CheckArea(double area);              // cm², not negative (0: no section values yet)
PlaneValueCheck CheckMomentOfInertia(double ix);     // cm⁴, not negative (0: a bar hinged at both ends)
PlaneValueCheck CheckFoundationWidth(double width);  // m, not negative (0: no elastic foundation)
// Codes are whole numbers: "2.5" is no support code, and is not taken as 2.
PlaneValueCheck CheckEndCode(double code);           // 0 to HighestEndCode
PlaneValueCheck CheckSupportCode(double code);       // 0 to HighestSupportCode
PlaneValueCheck CheckLoad(double value);             // t, t/m or tm, magnitude at most LargestLoad
// m from the member's first joint: a number. Where it stands against each member its load type loads is the
// analysis' rule (platform/mechanics/member_load_place.h): within the typing of an end it is that end, further
// out, before the start as past the end, it is refused naming the load.
PlaneValueCheck CheckLoadPosition(double distance);
PlaneValueCheck CheckCoordinate(double value);       // m, magnitude at most LargestPlaneCoordinate

// A library profile's values, as its page stores them into "KIV1.PRO".
PlaneValueCheck CheckProfileSize(double size);             // H, B, radii, diameter, W1 (mm): not negative
PlaneValueCheck CheckProfileThickness(double thickness);  // Tw, Tf (mm): 0 to LargestProfileSize
PlaneValueCheck CheckProfileSlope(double slope);          // %: 0 to SteepestProfileSlope
PlaneValueCheck CheckProfileWeight(double weight);        // kg/m: 0 to LargestProfileWeight
// Where a combination factor stands, as every message about it names it: "3. kombinasyon, 2. yukleme" /
// "combination 3, load case 2".
std::string CombinationFactorPlace(int combination, int loadCase, bool english);
// The refusal with the record it belongs to named before it ("UPN200: Weight ..."); no refusal stays none.
PlaneValueCheck Within(PlaneValueCheck check, const std::string& turkish, const std::string& english);
// The first value of a library profile that breaks the rules above, named with the profile ("UPN200: Plate
// thickness -1: ..."): a profile an earlier version let into "KIV1.PRO" gives no member its values.
PlaneValueCheck CheckProfile(const ProfileRecord& profile);

// The refusal with the value quoted as the user typed it (blanks around it dropped) in place of the
// value as it was read, so that "1.0000001e10" is not shown rounded to read as the limit itself; a text of
// more than 40 characters as its first 40, "…" and its length (platform/text/message_quote.h).
PlaneValueCheck QuotingTyped(PlaneValueCheck check, std::string_view typed);

// The refusal of a text that holds no number ("NaN", "inf", "6m", a blank) for the field whose rule is
// given, naming the field as the rule does and quoting the text as typed ("Coordinate NaN: is not a
// number", a long text shortened as QuotingTyped shortens it); a blank is said to be empty ("Coordinate: left
// empty, a number is needed").
PlaneValueCheck NotANumber(PlaneValueCheck (*rule)(double), std::string_view typed);

// A number typed in a field under the field's rule: the whole text as one number
// (platform::text::TypedNumber; the first "," a decimal point where `decimalComma`), "-0" as 0. A text
// that is no number is refused (NotANumber), never taken for 0; a number the rule refuses is quoted as
// typed. The value when the rule takes it.
struct PlaneTypedValue {
    double Value = 0;
    PlaneValueCheck Refusal;
};
PlaneTypedValue ReadPlaneNumber(std::string_view typed, PlaneValueCheck (*rule)(double), bool decimalComma = true);

// The first value of the model that breaks the rule, with the member, joint or load type it belongs to.
PlaneValueCheck CheckPlaneModel(const PlaneProgramState& s);

}  // namespace kiv1
