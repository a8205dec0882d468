#include "spaceframe/model/model_validity.h"

#include "platform/text/refused_value_text.h"
#include "spaceframe/model/number_routines.h"
#include "spaceframe/model/program_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kiv3d {
namespace {

// The value as the user typed or stored it, with the digits that tell it from the limit it breaks.
std::string valueText(double value) { return platform::text::RefusedValueText(value); }

ValueRefusal refusal(const std::string& turkishName, const std::string& englishName, double value,
                     const std::string& turkishRule, const std::string& englishRule)
{
    const std::string shown = valueText(value);
    return {turkishName + " " + shown + ": " + turkishRule, englishName + " " + shown + ": " + englishRule};
}

}  // namespace

std::array<bool, 7> SupportRestraints(int code)
{
    std::array<bool, 7> held{};
    switch (code) {
    case 1:
        for (int d = 1; d <= 6; ++d) held[static_cast<std::size_t>(d)] = true;
        break;
    case 2:
        for (int d = 1; d <= 3; ++d) held[static_cast<std::size_t>(d)] = true;
        break;
    case 3: held[3] = true; break;
    default: break;
    }
    return held;
}

ValueCheck CheckElasticModulus(double e, bool inUse)
{
    if (!std::isfinite(e) || e < 0 || (inUse && e == 0))
        return refusal("Elastisite modulu", "Modulus of elasticity", e, "0'dan buyuk olmali", "must be above 0");
    if (e > LargestElasticModulus) {
        const std::string limit = valueText(LargestElasticModulus);
        return refusal("Elastisite modulu", "Modulus of elasticity", e, "en fazla " + limit + " olabilir",
                       "must not exceed " + limit);
    }
    return std::nullopt;
}

ValueCheck CheckPoissonRatio(double poisson)
{
    if (!std::isfinite(poisson) || poisson <= -1)
        return refusal("Poisson orani", "Poisson ratio", poisson, "-1'den buyuk olmali", "must be above -1");
    if (poisson > LargestPoissonRatio) {
        const std::string limit = valueText(LargestPoissonRatio);
        return refusal("Poisson orani", "Poisson ratio", poisson, "en fazla " + limit + " olabilir",
                       "must not exceed " + limit);
    }
    return std::nullopt;
}

ValueCheck CheckThermalCoefficient(double thermal)
{
    if (!std::isfinite(thermal))
        return refusal("Uzama katsayisi", "Thermal coefficient", thermal, "bir sayi olmali", "must be a number");
    return std::nullopt;
}

ValueCheck CheckSectionValue(SectionValue which, double value)
{
    if (std::isfinite(value) && value >= 0) return std::nullopt;
    static const char* const turkish[] = {"Alan", "Ix atalet momenti", "Iy atalet momenti", "Ib burulma sabiti"};
    static const char* const english[] = {"Area", "Moment of inertia Ix", "Moment of inertia Iy",
                                          "Torsion constant Ib"};
    const auto k = static_cast<std::size_t>(which);
    return refusal(turkish[k], english[k], value, "negatif olamaz", "must not be negative");
}

ValueCheck CheckLoad(double value)
{
    if (std::isfinite(value) && std::fabs(value) <= LargestLoad) return std::nullopt;
    return refusal("Yuk", "Load", value, "buyuklugu en fazla " + NumberText(LargestLoad) + " olabilir",
                   "its magnitude must not exceed " + NumberText(LargestLoad));
}

ValueCheck CheckSupportCode(int code)
{
    if (code >= 0 && code <= HighestSupportCode) return std::nullopt;
    return refusal("Mesnet kodu", "Support code", code, "0 (yok), 1 (ankastre), 2 (mafsalli) ya da 3 (kayici) olmali",
                   "must be 0 (none), 1 (fixed), 2 (pinned) or 3 (roller)");
}

ValueCheck CheckMaterial(const MaterialRecord& material, bool inUse)
{
    if (auto fault = CheckElasticModulus(material.E, inUse)) return fault;
    if (auto fault = CheckPoissonRatio(material.Poisson)) return fault;
    return CheckThermalCoefficient(material.Thermal);
}

ValueCheck CheckUnusedStoredMaterial(const MaterialRecord& material)
{
    // The upper limits wait until the material is used; everything else is judged as for any row.
    MaterialRecord withinLimits = material;
    if (std::isfinite(material.E) && material.E > LargestElasticModulus)
        withinLimits.E = static_cast<float>(LargestElasticModulus);
    if (std::isfinite(material.Poisson) && material.Poisson > LargestPoissonRatio)
        withinLimits.Poisson = static_cast<float>(LargestPoissonRatio);
    return CheckMaterial(withinLimits, false);
}

ValueCheck CheckMemberSection(const MemberRecord& member)
{
    if (auto fault = CheckSectionValue(SectionValue::Area, member.Area)) return fault;
    if (auto fault = CheckSectionValue(SectionValue::Ix, member.Ix)) return fault;
    if (auto fault = CheckSectionValue(SectionValue::Iy, member.Iy)) return fault;
    return CheckSectionValue(SectionValue::Ib, member.Ib);
}

ValueCheck CheckJointLoad(const JointLoadRecord& load)
{
    for (const float value : {load.Px, load.Py, load.Pz, load.Mx, load.My, load.Mz})
        if (auto fault = CheckLoad(value)) return fault;
    return std::nullopt;
}

ValueCheck CheckMemberLoad(const MemberLoadRecord& load)
{
    if (auto fault = CheckLoad(load.Q1)) return fault;
    return CheckLoad(load.Q2);
}

ValueRefusal QuotedAsHeld(ValueRefusal why, double value, const std::string& asHeld)
{
    // The value stands after the name, before the rule: "Area -100: must not be negative".
    const std::string shown = " " + valueText(value) + ": ";
    for (std::string* text : {&why.Turkish, &why.English})
        if (const std::size_t at = text->find(shown); at != std::string::npos)
            text->replace(at, shown.size(), " " + asHeld + ": ");
    return why;
}

bool MaterialInUse(const ProgramState& s, int row)
{
    const int members = std::min<int>(s.MemberCount, static_cast<int>(s.MemberTable.size()) - 1);
    for (int m = 1; m <= members; ++m)
        if (s.MemberTable[static_cast<std::size_t>(m)].Material + 1 == row) return true;
    return false;
}

}  // namespace kiv3d
