#pragma once
// What the tests of structures as users type them share: running the analysis, building the model,
// summing the support reactions, and the steel sections they are built of.

#include "analysis_run.h"
#include "model_builder.h"
#include "support_reactions.h"

#include <cmath>
#include <string>

namespace kiv3d::testing {

inline constexpr double Degree = 0.017453292519943295;  // rad

// Where a structure stands and how its coordinates are typed.
struct Placement {
    Point origin{};
    double bearing = 0;  // degrees in plan
    double step = 0;     // m: coordinates rounded to it (0: as worked out, in single precision)

    // The place `along` (m, in plan along the bearing), `across` (m, in plan across it) and `rise` (m) from
    // the origin, each coordinate typed to the step.
    Point At(double along, double rise, double across = 0) const
    {
        const double b = bearing * Degree;
        auto typed = [this](double v) { return step > 0 ? std::nearbyint(v / step) * step : v; };
        return {typed(origin[0] + along * std::cos(b) - across * std::sin(b)),
                typed(origin[1] + along * std::sin(b) + across * std::cos(b)), typed(origin[2] + rise)};
    }
    // The unit vector along the bearing.
    Point Along() const { return {std::cos(bearing * Degree), std::sin(bearing * Degree), 0}; }
};

// A joint at `p`, its coordinates in single precision as the model holds them.
inline std::int32_t joint(ModelBuilder& m, const Point& p, int support = 0)
{
    return m.Joint(float(p[0]), float(p[1]), float(p[2]), support);
}

inline const Section Ipe300{53.8f, 8356, 604, 15.6f};
inline const Section Hea200{53.8f, 3692, 1336, 14.9f};

// A model that the analysis reports on in English, built in the folder `modelPath` names.
// Use as: EnglishModel model(path); auto& [s, m] = model;
struct EnglishModel {
    ProgramState s;
    ModelBuilder m;
    explicit EnglishModel(const std::string& modelPath) : m(inEnglish(s), modelPath) {}

private:
    static ProgramState& inEnglish(ProgramState& state)
    {
        state.LanguageFlag = 1;
        return state;
    }
};

}  // namespace kiv3d::testing

namespace kiv3d {

using testing::AnalysisRun;
using testing::Degree;
using testing::EnglishModel;
using testing::FreshFolder;
using testing::joint;
using testing::ModelBuilder;
using testing::Placement;
using testing::Point;
using testing::Resultant;
using testing::Section;

}  // namespace kiv3d
