#include "planeframe/model/plane_model_validity.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "planeframe/model/fixed_name.h"
#include "platform/text/message_quote.h"
#include "platform/text/number_routines.h"
#include "platform/text/refused_value_text.h"
#include "platform/textfile/number_format.h"

namespace kiv1 {
namespace {

using platform::textfile::fitsSingle;

// The largest single-precision number as the refusals name it ("3.4028235E+38", which reads back as it).
std::string largestSingleText() { return platform::textfile::formatSingleExact(std::numeric_limits<float>::max()); }
// The smallest normal one ("1.1754944E-38").
std::string smallestSingleText() { return platform::textfile::formatSingleExact(std::numeric_limits<float>::min()); }
// A value other than 0 too small for a single-precision number to hold with its digits.
bool tooSmall(double value) { return value != 0 && std::fabs(value) < std::numeric_limits<float>::min(); }

PlaneValueRefusal refusal(const std::string& turkishName, const std::string& englishName, double value,
                          const std::string& turkishRule, const std::string& englishRule)
{
    const std::string shown = platform::text::RefusedValueText(value);
    return {turkishName + " " + shown + ": " + turkishRule, englishName + " " + shown + ": " + englishRule, shown};
}

PlaneValueCheck notNegative(double value, const char* turkish, const char* english)
{
    if (std::isfinite(value) && value >= 0) return std::nullopt;
    return refusal(turkish, english, value, "negatif olamaz", "must not be negative");
}

// Not negative and at most `largest` (given with its unit).
PlaneValueCheck between0And(double value, double largest, const char* unit, const char* turkish, const char* english)
{
    if (std::isfinite(value) && value >= 0 && value <= largest) return std::nullopt;
    const std::string range = "0 - " + platform::text::NumberText(largest) + " " + unit;
    return refusal(turkish, english, value, range + " arasinda olmali",
                   "must lie between 0 and " + platform::text::NumberText(largest) + " " + unit);
}

PlaneValueCheck codeInRange(double code, int highest, const char* turkish, const char* english, const char* turkishCodes,
                            const char* englishCodes)
{
    if (code >= 0 && code <= highest && code == std::floor(code)) return std::nullopt;
    return refusal(turkish, english, code, turkishCodes, englishCodes);
}

std::string memberLabel(const PlaneProgramState& s, int m)
{
    const std::string name = TrimLeft(TrimRight(s.PlaneMemberTable[m].Name));
    return std::to_string(m) + (name.empty() ? "" : " (" + name + ")");
}

}  // namespace

bool InPlaneNumberRange(double value) { return fitsSingle(value) && !tooSmall(value); }

PlaneValueCheck CheckElasticModulus(double e)
{
    if (InPlaneNumberRange(e) && e > 0 && e <= LargestElasticModulus) return std::nullopt;
    if (e > 0 && tooSmall(e))
        return refusal("Elastisite modulu", "Modulus of elasticity", e, "en az " + smallestSingleText() + " olmali",
                       "must be at least " + smallestSingleText());
    // Kiv3D's words for a material's modulus (model_validity.cpp).
    if (e > LargestElasticModulus) {
        const std::string limit = platform::text::RefusedValueText(LargestElasticModulus);
        return refusal("Elastisite modulu", "Modulus of elasticity", e, "en fazla " + limit + " olabilir", "must not exceed " + limit);
    }
    return refusal("Elastisite modulu", "Modulus of elasticity", e, "0'dan buyuk olmali", "must be above 0");
}

PlaneValueCheck CheckSubgradeModulus(double ko)
{
    if (InPlaneNumberRange(ko) && ko >= 0) return std::nullopt;
    if (ko > 0 && tooSmall(ko))
        return refusal("Yatak katsayisi Ko", "Modulus of subgrade reaction Ko", ko, "0 ya da en az " + smallestSingleText() + " olmali",
                       "must be 0 or at least " + smallestSingleText());
    return refusal("Yatak katsayisi Ko", "Modulus of subgrade reaction Ko", ko,
                   "negatif olamaz, en fazla " + largestSingleText() + " olabilir",
                   "must not be negative nor above " + largestSingleText());
}

PlaneValueCheck CheckCombinationFactor(double factor)
{
    if (InPlaneNumberRange(factor)) return std::nullopt;
    if (tooSmall(factor))
        return refusal("Kombinasyon katsayisi", "Combination factor", factor,
                       "0 ya da buyuklugu en az " + smallestSingleText() + " olan bir sayi olmali",
                       "must be 0 or a number whose magnitude is at least " + smallestSingleText());
    return refusal("Kombinasyon katsayisi", "Combination factor", factor,
                   "buyuklugu en fazla " + largestSingleText() + " olan bir sayi olmali",
                   "must be a number whose magnitude is at most " + largestSingleText());
}

PlaneValueCheck CheckArea(double area) { return notNegative(area, "Alan", "Area"); }

PlaneValueCheck CheckMomentOfInertia(double ix) { return notNegative(ix, "Ix atalet momenti", "Moment of inertia Ix"); }

PlaneValueCheck CheckFoundationWidth(double width)
{
    return notNegative(width, "Temel genisligi", "Foundation width");
}

PlaneValueCheck CheckEndCode(double code)
{
    return codeInRange(code, HighestEndCode, "Uc kosulu kodu", "End code",
                       "0 (rijit), 1 ya da 2 (mafsalli) veya 3 (yalniz eksenel) olmali",
                       "must be 0 (rigid), 1 or 2 (hinged) or 3 (axial only)");
}

PlaneValueCheck CheckSupportCode(double code)
{
    return codeInRange(code, HighestSupportCode, "Mesnet kodu", "Support code",
                       "0 (yok), 1 (ankastre), 2 (mafsalli) ya da 3 (kayici) olmali",
                       "must be 0 (none), 1 (fixed), 2 (pinned) or 3 (roller)");
}

PlaneValueCheck CheckLoad(double value)
{
    if (std::isfinite(value) && std::fabs(value) <= LargestLoad) return std::nullopt;
    const std::string limit = platform::text::NumberText(LargestLoad);
    return refusal("Yuk", "Load", value, "buyuklugu en fazla " + limit + " olabilir",
                   "its magnitude must not exceed " + limit);
}

PlaneValueCheck CheckLoadPosition(double distance)
{
    if (std::isfinite(distance)) return std::nullopt;
    return refusal("Tekil yukun yeri", "Point load position", distance, "bir sayi olmali", "must be a number");
}

PlaneValueCheck CheckCoordinate(double value)
{
    if (std::isfinite(value) && std::fabs(value) <= LargestPlaneCoordinate) return std::nullopt;
    const std::string limit = platform::text::NumberText(LargestPlaneCoordinate);
    return refusal("Koordinat", "Coordinate", value, "buyuklugu en fazla " + limit + " m olabilir",
                   "its magnitude must not exceed " + limit + " m");
}

PlaneValueCheck CheckProfileSize(double size) { return notNegative(size, "Olcu", "Size"); }

PlaneValueCheck CheckProfileThickness(double thickness)
{
    return between0And(thickness, LargestProfileSize, "mm", "Levha kalinligi", "Plate thickness");
}

PlaneValueCheck CheckProfileSlope(double slope)
{
    return between0And(slope, SteepestProfileSlope, "%", "Baslik egimi", "Flange slope");
}

PlaneValueCheck CheckProfileWeight(double weight)
{
    return between0And(weight, LargestProfileWeight, "kg/m", "Agirlik", "Weight");
}

PlaneValueCheck Within(PlaneValueCheck check, const std::string& turkish, const std::string& english)
{
    if (check) {
        check->Turkish = turkish + ": " + check->Turkish;
        check->English = english + ": " + check->English;
    }
    return check;
}

PlaneValueCheck CheckProfile(const ProfileRecord& profile)
{
    const std::string name = TrimLeft(TrimRight(profile.Name));
    for (const int size : {profile.H, profile.B, profile.R1, profile.R2, profile.Diameter, profile.W1})
        if (auto fault = CheckProfileSize(size)) return Within(fault, name, name);
    for (const float thickness : {profile.Tw, profile.Tf})
        if (auto fault = CheckProfileThickness(thickness)) return Within(fault, name, name);
    if (auto fault = CheckProfileSlope(profile.Slope)) return Within(fault, name, name);
    return Within(CheckProfileWeight(profile.Weight), name, name);
}

std::string CombinationFactorPlace(int combination, int loadCase, bool english)
{
    const std::string k = std::to_string(combination), c = std::to_string(loadCase);
    return english ? "combination " + k + ", load case " + c : k + ". kombinasyon, " + c + ". yukleme";
}

PlaneValueCheck QuotingTyped(PlaneValueCheck check, std::string_view typed)
{
    if (!check || check->Value.empty()) return check;
    const std::string asTyped = TrimLeft(TrimRight(std::string(typed)));
    if (asTyped.empty()) return check;
    // The value stands after the name, before the rule: "Load 1E+10: ...". A long text shows its start and
    // its length, so that the message stays on the screen.
    const std::string shown = " " + check->Value + ": ";
    for (const bool english : {false, true}) {
        std::string& text = english ? check->English : check->Turkish;
        if (const std::size_t at = text.find(shown); at != std::string::npos)
            text.replace(at + 1, check->Value.size(), platform::text::ShownForMessage(asTyped, english));
    }
    check->Value = platform::text::ShownForMessage(asTyped, true);
    return check;
}

PlaneValueCheck NotANumber(PlaneValueCheck (*rule)(double), std::string_view typed)
{
    // Every rule refuses a value that is no number, naming its field before the value.
    const PlaneValueCheck named = rule(std::numeric_limits<double>::quiet_NaN());
    const std::string asTyped = TrimLeft(TrimRight(std::string(typed)));
    const auto field = [&](const std::string& text) {
        const std::size_t at = named ? text.find(" " + named->Value + ": ") : std::string::npos;
        return at == std::string::npos ? std::string() : text.substr(0, at);
    };
    const std::string turkish = named ? field(named->Turkish) : "", english = named ? field(named->English) : "";
    // A blank is said to be empty, not quoted as a text of nothing.
    if (asTyped.empty())
        return PlaneValueRefusal{turkish + (turkish.empty() ? "" : ": ") + "bos birakilmis, bir sayi gerekli",
                                 english + (english.empty() ? "" : ": ") + "left empty, a number is needed", ""};
    const std::string sep = " ";
    return PlaneValueRefusal{(turkish.empty() ? "" : turkish + sep) + platform::text::ShownForMessage(asTyped, false) + ": bir sayi degil",
                             (english.empty() ? "" : english + sep) + platform::text::ShownForMessage(asTyped, true) + ": is not a number",
                             platform::text::ShownForMessage(asTyped, true)};
}

PlaneTypedValue ReadPlaneNumber(std::string_view typed, PlaneValueCheck (*rule)(double), bool decimalComma)
{
    const std::optional<double> value = platform::text::TypedNumber(typed, decimalComma);
    if (!value) return {0, NotANumber(rule, typed)};
    const double read = *value + 0.0;  // "-0" is 0
    return {read, QuotingTyped(rule(read), typed)};
}

PlaneValueCheck CheckPlaneModel(const PlaneProgramState& s)
{
    if (auto fault = CheckElasticModulus(s.ElasticModulus)) return fault;
    if (auto fault = CheckSubgradeModulus(s.SubgradeModulus)) return fault;
    for (int k = 1; k <= Combinations; ++k)
        for (int c = 1; c <= LoadCases; ++c)
            if (auto fault = CheckCombinationFactor(s.CombinationFactors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]))
                return Within(fault, CombinationFactorPlace(k, c, false), CombinationFactorPlace(k, c, true));
    const int joints = std::clamp(s.JointCount, 0, MaxJoints);
    for (int j = 1; j <= joints; ++j) {
        const std::string tr = "dugum " + std::to_string(j), en = "joint " + std::to_string(j);
        if (auto fault = CheckCoordinate(s.PlaneJointTable[j].X)) return Within(fault, tr + ": X", en + ": X");
        if (auto fault = CheckCoordinate(s.PlaneJointTable[j].Y)) return Within(fault, tr + ": Y", en + ": Y");
        if (auto fault = CheckSupportCode(s.PlaneJointTable[j].Support)) return Within(fault, tr, en);
        const PlaneJointLoadRecord& loads = s.PlaneJointLoadTable[j];
        for (int k = 1; k <= LoadCases; ++k)
            for (const float value : {loads.M[k], loads.Px[k], loads.Py[k]})
                if (auto fault = CheckLoad(value)) return Within(fault, tr, en);
    }
    const int types = std::clamp(s.PlaneLoadTypeCount, 0, MaxLoadTypes);
    for (int t = 1; t <= types; ++t) {
        const PlaneLoadTypeRecord& type = s.PlaneLoadTypeTable[t];
        const std::string tr = "yuk tipi " + std::to_string(t), en = "load type " + std::to_string(t);
        if (auto fault = CheckLoad(type.Q)) return Within(fault, tr, en);
        for (int p = 1; p < PointLoadSlots; ++p) {
            if (auto fault = CheckLoad(type.P[p])) return Within(fault, tr, en);
            if (auto fault = CheckLoadPosition(type.A[p])) return Within(fault, tr, en);
        }
    }
    const int members = std::clamp(s.MemberCount, 0, MaxMembers);
    for (int m = 1; m <= members; ++m) {
        const PlaneMemberRecord& member = s.PlaneMemberTable[m];
        const std::string label = memberLabel(s, m);
        const std::string tr = "cubuk " + label, en = "member " + label;
        for (const int code : {member.HingeI, member.HingeJ})
            if (auto fault = CheckEndCode(code)) return Within(fault, tr, en);
        if (auto fault = CheckArea(member.Area)) return Within(fault, tr, en);
        if (auto fault = CheckMomentOfInertia(member.Ix)) return Within(fault, tr, en);
        if (auto fault = CheckFoundationWidth(member.WinklerWidth)) return Within(fault, tr, en);
    }
    return std::nullopt;
}

}  // namespace kiv1
