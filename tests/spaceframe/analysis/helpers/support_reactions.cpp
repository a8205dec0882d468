#include "support_reactions.h"

#include "spaceframe/model/model_validity.h"

#include <algorithm>
#include <cmath>

namespace kiv3d::testing {

namespace {

Point placeOf(const JointRecord& joint) { return {double(joint.X), double(joint.Y), double(joint.Z)}; }

Point cross(const Point& a, const Point& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double largestDifference(const Point& a, const Point& b)
{
    double largest = 0;
    for (std::size_t k = 0; k < 3; ++k)
        largest = std::max(largest, std::fabs(a[k] + b[k]));
    return largest;
}

}  // namespace

void Resultant::AddForce(const Point& place, const Point& force)
{
    const Point moment = cross(place, force);
    for (std::size_t k = 0; k < 3; ++k) {
        Force[k] += force[k];
        Moment[k] += moment[k];
    }
}

void Resultant::AddMoment(const Point& moment)
{
    for (std::size_t k = 0; k < 3; ++k)
        Moment[k] += moment[k];
}

Resultant SupportReactions(AnalysisRun& run, int loading)
{
    Resultant reactions;
    for (std::int32_t j = 1; j <= run.s.JointCount; ++j) {
        const JointRecord& joint = run.s.JointTable[static_cast<std::size_t>(j)];
        const std::array<bool, 7> held = SupportRestraints(joint.Support);
        const JointDisplacementRecord give = run.Displacement(j, loading);
        Point force{}, moment{};
        for (int d = 1; d <= 6; ++d)
            if (held[static_cast<std::size_t>(d)])
                (d <= 3 ? force : moment)[static_cast<std::size_t>((d - 1) % 3)] = -HeldReactionScale * give[d];
        reactions.AddForce(placeOf(joint), force);
        reactions.AddMoment(moment);
    }
    return reactions;
}

Resultant JointLoadResultant(const ProgramState& s, int loading)
{
    Resultant loads;
    for (std::size_t row = 1; row < s.JointLoadTable.size(); ++row) {
        const JointLoadRecord& load = s.JointLoadTable[row];
        if (load.Joint == 0)
            break;
        if ((load.LoadCase == 0 ? 1 : load.LoadCase) != loading)
            continue;
        loads.AddForce(placeOf(s.JointTable[static_cast<std::size_t>(load.Joint)]), {load.Px, load.Py, -load.Pz});
        loads.AddMoment({load.Mx, load.My, load.Mz});
    }
    return loads;
}

double ForceImbalance(const Resultant& reactions, const Resultant& loads)
{
    return largestDifference(reactions.Force, loads.Force);
}

double MomentImbalance(const Resultant& reactions, const Resultant& loads)
{
    return largestDifference(reactions.Moment, loads.Moment);
}

}  // namespace kiv3d::testing
