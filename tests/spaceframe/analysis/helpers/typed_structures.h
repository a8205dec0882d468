#pragma once
// What the tests of structures as users type them share: running the analysis, building the model,
// summing the support reactions, and the steel sections they are built of.

#include "analysis_run.h"
#include "model_builder.h"
#include "support_reactions.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

// A pin-jointed truss of `panels` panels 2 m long and 2 m high in a vertical plane at 31° in plan from the
// origin, its coordinates typed to 1 mm: bottom joint k (from 0) is joint 2k + 1, the top one above it
// 2k + 2. Each panel has its post, its bottom and top chords and a diagonal up to the next post's top; the
// last post stands alone.
struct PinJointedTruss {
    std::vector<Point> joints;                                // in joint order
    std::vector<std::pair<std::int32_t, std::int32_t>> bars;  // both ends hinged
};
inline PinJointedTruss SkewTruss(int panels)
{
    PinJointedTruss truss;
    const double b = 31 / 57.29577951308232;
    auto typed = [](double v) { return std::nearbyint(v * 1000) / 1000; };
    for (int k = 0; k <= panels; ++k) {
        const double x = typed(2.0 * k * std::cos(b)), y = typed(2.0 * k * std::sin(b));
        truss.joints.push_back({x, y, 0});
        truss.joints.push_back({x, y, 2});
    }
    for (std::int32_t k = 0; k <= panels; ++k) {
        const std::int32_t bottom = 2 * k + 1, top = bottom + 1;
        truss.bars.push_back({bottom, top});
        if (k < panels) {
            truss.bars.push_back({bottom, bottom + 2});
            truss.bars.push_back({top, top + 2});
            truss.bars.push_back({bottom, top + 2});
        }
    }
    return truss;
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
using testing::PinJointedTruss;
using testing::Placement;
using testing::Point;
using testing::Resultant;
using testing::Section;
using testing::SkewTruss;

}  // namespace kiv3d
