#pragma once
// Values no analysis can make anything of, in one table for every way a value comes into a model: the
// general data form, the data-entry pages, the model reader and the analysis' own model checks. Each way
// takes the rows it can carry and must refuse every one of them with a message naming the value.

#include <string>
#include <vector>

namespace kiv3d::testing {

enum class ImpossibleField {
    ElasticModulus,  // of material 1, which the members use
    PoissonRatio,    // of material 1
    Area,            // of member 1 (cm²)
    Ix,              // of member 1 (cm⁴)
    Iy,
    Ib,
    JointLoad,   // Pz of a joint load
    MemberLoad,  // Q1 of a member load
    SupportCode,
};

struct ImpossibleValue {
    const char* name;
    ImpossibleField field;
    double value;
    const char* typed;  // the value as typed into a box
    const char* named;  // the English words of every message about it: the value and what it is
};

inline const std::vector<ImpossibleValue>& ImpossibleValues()
{
    static const std::vector<ImpossibleValue> values = {
        // G = E / (2 (1 + ν)): ν = -1 divides by 0, below -1 gives a negative shear modulus.
        {"PoissonMinusOne", ImpossibleField::PoissonRatio, -1, "-1", "Poisson ratio -1"},
        {"PoissonBelowMinusOne", ImpossibleField::PoissonRatio, -1.5, "-1.5", "Poisson ratio -1.5"},
        // ν above 0.5 gives a material that swells under pressure.
        {"PoissonHuge", ImpossibleField::PoissonRatio, 1e10, "1e10", "Poisson ratio 1E+10"},
        {"PoissonAboveHalf", ImpossibleField::PoissonRatio, 0.51, "0.51", "Poisson ratio .51"},
        {"ModulusZero", ImpossibleField::ElasticModulus, 0, "0", "Modulus of elasticity 0"},
        {"ModulusNegative", ImpossibleField::ElasticModulus, -2.1e7, "-21000000", "Modulus of elasticity -2.1E+07"},
        // A modulus far beyond any material (one typed in N/m²), or beyond single precision.
        {"ModulusHuge", ImpossibleField::ElasticModulus, 3.4e38, "3.4e38", "Modulus of elasticity 3.4E+38"},
        {"ModulusBeyondLimit", ImpossibleField::ElasticModulus, 2e10, "2e10", "Modulus of elasticity 2E+10"},
        {"AreaNegative", ImpossibleField::Area, -1, "-1", "Area -1"},
        {"IxNegative", ImpossibleField::Ix, -8356, "-8356", "Moment of inertia Ix -8356"},
        {"IyNegative", ImpossibleField::Iy, -0.5, "-0.5", "Moment of inertia Iy -.5"},
        {"IbNegative", ImpossibleField::Ib, -20, "-20", "Torsion constant Ib -20"},
        // Loads whose products (a load times lengths cubed, over E·I) leave single precision (3.4e38).
        {"JointLoadHuge", ImpossibleField::JointLoad, 1e30, "1e30", "Load 1E+30"},
        {"JointLoadBeyondLimit", ImpossibleField::JointLoad, -2e10, "-2e10", "Load -2E+10"},
        {"MemberLoadHuge", ImpossibleField::MemberLoad, 1e30, "1e30", "Load 1E+30"},
        // Support codes the analysis gives no meaning to.
        {"SupportCode4", ImpossibleField::SupportCode, 4, "4", "Support code 4"},
        {"SupportCode255", ImpossibleField::SupportCode, 255, "255", "Support code 255"},
    };
    return values;
}

}  // namespace kiv3d::testing
