#include "spaceframe/analysis/solve_skyline.h"

#include "spaceframe/analysis/joint_parts.h"
#include "spaceframe/analysis/mechanism_modes.h"
#include "spaceframe/analysis/model_rounding.h"
#include "spaceframe/analysis/skyline_factor.h"

#include "spaceframe/model/model_validity.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kiv3d {

namespace {

// The part of the loads' size that the support springs may fail to balance by: what the loads left out
// along free directions as rounding (joints a millimetre off a plane, over a few metres) stays well below it.
constexpr double BalanceTolerance = 1e-3;

// A few units of double precision (2^-52) with a margin: what the elimination leaves of the largest
// stiffness of a part in any pivot of it.
constexpr double CarriedRounding = 64 * 2.220446049250313e-16;

// Moves the progress line only when it lands on another pixel row, and lets the window paint then.
class ProgressLine {
public:
    ProgressLine(AnalysisReport& report, double scale, std::int32_t equations)
        : report_(report), scale_(scale), right_(static_cast<int>(std::nearbyint(10 + scale * equations)))
    {
    }

    void At(std::int32_t row)
    {
        const int y = static_cast<int>(std::nearbyint(row * scale_ + 10));
        if (y == lastY_)
            return;
        lastY_ = y;
        report_.MoveProgressLine(10, right_, y);
        report_.ProcessEvents();
    }

private:
    AnalysisReport& report_;
    double scale_;
    int right_;
    int lastY_ = -1;
};

}  // namespace

void SolveSkyline(ProgramState& s, AnalysisState& a, AnalysisReport& report)
{
    a.LoadedFreeDirections.clear();
    a.Mechanisms.clear();
    const std::int32_t n = a.EquationCount;
    if (n <= 0)
        return;
    const int loadCases = s.LoadCaseCount;
    const SkylineView matrix{n, a.DiagonalAddress.data(), a.SkylineMatrix.data()};
    ProgressLine line(report, a.ProfilePlotScale, n);

    // The loads as assembled, for judging what a direction without stiffness is left with.
    const std::vector<double> originalLoads = a.LoadVectors;
    const ModelRounding rounding = ModelRoundingOf(s, a.Places);
    const std::vector<double> pivotLimits = PivotLimits(s, matrix, rounding);
    const std::vector<std::int32_t> pivotGroups = PivotGroups(s, n);
    FactorSkyline(matrix, a.UnrestrainedEquation, [&line](std::int32_t pivot) { line.At(pivot); }, &a.Workers(),
                  SkylineLoads{a.LoadVectors.data(), loadCases}, pivotLimits.data(), pivotGroups.data());

    bool anyUnrestrained = false;
    for (std::int32_t e = 1; e <= n && !anyUnrestrained; ++e)
        anyUnrestrained = a.UnrestrainedEquation[e] != 0;

    std::vector<std::int32_t> freeEquations;
    // Per loading, the free equation whose load the solution leaves out the most of (0 for none).
    std::vector<std::int32_t> mostLeftOut(static_cast<std::size_t>(loadCases) + 1, 0);
    std::vector<double> largestLeftOut(static_cast<std::size_t>(loadCases) + 1, 0.0);
    const EquationDirections direction = anyUnrestrained ? DirectionsOfEquations(s, n) : EquationDirections{};
    if (anyUnrestrained) {
        // A mechanism fails the run whatever its loads; the other directions without stiffness only when
        // a load acts on them.
        std::vector<double> geometricRounding;
        std::vector<std::uint8_t> driven;
        const std::vector<std::int32_t> mechanisms =
            MechanismEquations(s, matrix, a.UnrestrainedEquation, direction, rounding,
                               ModeLoads{originalLoads.data(), loadCases, &geometricRounding, &driven}, a.Places);
        for (const std::int32_t e : mechanisms)
            a.Mechanisms.push_back({direction[e].first, direction[e].second, 0, 0});
        const std::vector<double> loadSizes = JointLoadSizes(s, originalLoads, loadCases, n);
        for (std::int32_t e = 1; e <= n; ++e) {
            if (!a.UnrestrainedEquation[e] || std::binary_search(mechanisms.begin(), mechanisms.end(), e))
                continue;
            freeEquations.push_back(e);
            for (int c = 1; c <= loadCases; ++c) {
                const std::size_t term =
                    (static_cast<std::size_t>(e) - 1) * static_cast<std::size_t>(loadCases) + static_cast<std::size_t>(c);
                if (std::fabs(a.LoadVectors[term]) > largestLeftOut[static_cast<std::size_t>(c)]) {
                    largestLeftOut[static_cast<std::size_t>(c)] = std::fabs(a.LoadVectors[term]);
                    mostLeftOut[static_cast<std::size_t>(c)] = e;
                }
                // A load of its own kind and direction along the mode drives it, whatever larger loads
                // stand beside it. Otherwise, within what the joints' places' tolerance gives along the
                // mode, or within the rounding of the loads: no load.
                if (driven[term]) {
                    a.LoadedFreeDirections.push_back({direction[e].first, direction[e].second, c, 0});
                    continue;
                }
                if (std::fabs(a.LoadVectors[term]) <= geometricRounding[term])
                    continue;
                if (!ReducedLoadIsNoise(matrix, a.UnrestrainedEquation, originalLoads, a.LoadVectors.data(),
                                        loadCases, e, c, loadSizes[term]))
                    a.LoadedFreeDirections.push_back({direction[e].first, direction[e].second, c, 0});
            }
        }
    }

    BackSubstitute(matrix, a.UnrestrainedEquation, a.LoadVectors.data(), loadCases,
                   [&line](std::int32_t row) { line.At(row); }, &a.Workers());
    // The free motions that no load drives are reported at rest.
    RemoveFreeMotions(matrix, a.UnrestrainedEquation, direction, freeEquations, rounding.ModeNoise,
                      a.LoadVectors.data(), loadCases);

    // What the solution leaves out along its free directions is rounding only when the support springs
    // still balance the loads. Where they do not (a direction judged free whose equation also carried
    // load in the structure's plane), the run fails at the free direction that left out the most, rather
    // than print reactions that do not balance.
    if (freeEquations.empty())
        return;
    for (int c = 1; c <= loadCases; ++c)
        if (mostLeftOut[static_cast<std::size_t>(c)] > 0 &&
            !SpringsBalanceLoads(s, originalLoads, a.LoadVectors, loadCases, c, a.Places)) {
            const std::int32_t e = mostLeftOut[static_cast<std::size_t>(c)];
            const FreeDirection free{direction[e].first, direction[e].second, c, 0};
            const bool listed = std::any_of(a.LoadedFreeDirections.begin(), a.LoadedFreeDirections.end(),
                                            [&free](const FreeDirection& f) {
                                                return f.Joint == free.Joint && f.Direction == free.Direction &&
                                                       f.Loading == free.Loading;
                                            });
            if (!listed)
                a.LoadedFreeDirections.push_back(free);
        }
}

bool SpringsBalanceLoads(const ProgramState& s, const std::vector<double>& loads, const std::vector<double>& solution,
                         int loadCases, int loading, const JointPlaces& places)
{
    // The elements' end forces balance each other, so the loads (as assembled, in the equations' axes)
    // less the support springs' forces add up to no force and no moment. Both are measured against the
    // loads' own size: their magnitudes summed, and times the model's extent for the moments; the moments
    // also to the rounding of the elements' lengths to 0.01 mm, the end forces' lever arms.
    const std::size_t lc = static_cast<std::size_t>(loadCases);
    double force[3] = {}, moment[3] = {}, size = 0, turnSize = 0;
    double low[3] = {}, high[3] = {};
    bool first = true;
    const Vector3 origin = s.JointCount >= 1 ? PlaceOf(s, places, 1) : Vector3{};
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        const std::array<bool, 7> held = SupportRestraints(joint.Support);
        double acting[7] = {};
        bool any = false;
        for (int d = 1; d <= 6; ++d) {
            const std::int32_t e = joint.Equation[d];
            if (e <= 0 || static_cast<std::size_t>(e) * lc > loads.size() - 1)
                continue;
            const std::size_t term = (static_cast<std::size_t>(e) - 1) * lc + static_cast<std::size_t>(loading);
            acting[d] = loads[term] + (held[static_cast<std::size_t>(d)] ? 1e20 * solution[term] : 0.0);
            (d <= 3 ? size : turnSize) += std::fabs(loads[term]);
            any = true;
        }
        if (!any)
            continue;
        const Vector3 place = Minus(PlaceOf(s, places, j), origin);
        for (int k = 0; k < 3; ++k) {
            low[k] = first ? place[k] : std::min(low[k], place[k]);
            high[k] = first ? place[k] : std::max(high[k], place[k]);
        }
        first = false;
        for (int k = 0; k < 3; ++k)
            force[k] += acting[1 + k];
        moment[0] += place[1] * acting[3] - place[2] * acting[2] + acting[4];
        moment[1] += place[2] * acting[1] - place[0] * acting[3] + acting[5];
        moment[2] += place[0] * acting[2] - place[1] * acting[1] + acting[6];
    }
    const double extent = std::hypot(high[0] - low[0], high[1] - low[1], high[2] - low[2]);
    const double forceTolerance = BalanceTolerance * size;
    const double momentTolerance =
        BalanceTolerance * (size * extent + turnSize) + 1e-5 * size * std::max(s.AnalysisElementCount, 0);
    for (int k = 0; k < 3; ++k)
        if (!(std::fabs(force[k]) <= forceTolerance) || !(std::fabs(moment[k]) <= momentTolerance))
            return false;
    return true;
}

std::vector<double> PivotLimits(const ProgramState& s, const SkylineView& matrix, const ModelRounding& rounding)
{
    const std::int32_t n = matrix.EquationCount;
    std::vector<double> limits(static_cast<std::size_t>(std::max(n, 0)) + 1, 0.0);
    // The elimination carries the rounding of the stiffest element of a part into every pivot its free
    // motions reach (a rigid link between soft members leaves a soft joint's spin some 2e-16 of the link's
    // own torsional stiffness): per part and kind, the largest stiffness, of which a pivot must stand above
    // a few units of double precision.
    const std::size_t joints = static_cast<std::size_t>(std::max(s.JointCount, 0)) + 1;
    JointParts connected(joints);
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        if (element.JointI >= 1 && element.JointI <= s.JointCount && element.JointJ >= 1 && element.JointJ <= s.JointCount)
            connected.Join(element.JointI, element.JointJ);
    }
    // Per part, the square of its shortest element: a stiff element's axial rounding reaches its part's
    // rotations through its end moments' levers (a rigid link in a sloping line leaves the line's spin
    // some 2e-16 of its axial stiffness times the square of its length).
    std::vector<double> shortestSquare(joints, 0.0);
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        if (element.JointI < 1 || element.JointI > s.JointCount || element.JointJ < 1 || element.JointJ > s.JointCount)
            continue;
        const JointRecord& a = s.JointTable[static_cast<std::size_t>(element.JointI)];
        const JointRecord& b = s.JointTable[static_cast<std::size_t>(element.JointJ)];
        const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y, dz = double(b.Z) - a.Z;
        const double square = dx * dx + dy * dy + dz * dz;
        double& shortest = shortestSquare[static_cast<std::size_t>(connected.Root(element.JointI))];
        if (square > 0 && (shortest == 0 || square < shortest))
            shortest = square;
    }
    std::vector<std::array<double, 2>> partLargest(joints, {0.0, 0.0});
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        const std::array<bool, 7> held = SupportRestraints(joint.Support);
        auto& largest = partLargest[static_cast<std::size_t>(connected.Root(j))];
        for (int d = 1; d <= 6; ++d)
            if (const std::int32_t e = joint.Equation[d]; e > 0 && e <= n && !held[static_cast<std::size_t>(d)])
                largest[d <= 3 ? 0 : 1] = std::max(largest[d <= 3 ? 0 : 1], std::fabs(matrix.At(e, e)));
    }
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        const std::array<bool, 7> held = SupportRestraints(joint.Support);
        for (const int first : {1, 4}) {
            // The joint's largest stiffness of this kind, apart from the springs of its support.
            double largest = 0;
            for (int d = first; d < first + 3; ++d)
                if (const std::int32_t e = joint.Equation[d]; e > 0 && e <= n && !held[static_cast<std::size_t>(d)])
                    largest = std::max(largest, std::fabs(matrix.At(e, e)));
            const std::size_t part = static_cast<std::size_t>(connected.Root(j));
            const double carried =
                CarriedRounding * (first == 1 ? partLargest[part][0]
                                              : std::max(partLargest[part][1], partLargest[part][0] * shortestSquare[part]));
            for (int d = first; d < first + 3; ++d)
                if (const std::int32_t e = joint.Equation[d]; e > 0 && e <= n)
                    limits[static_cast<std::size_t>(e)] =
                        held[static_cast<std::size_t>(d)] ? rounding.PivotRatio * std::fabs(matrix.At(e, e))
                                                          : std::max(rounding.PivotRatio * largest, carried);
        }
    }
    return limits;
}

std::vector<std::int32_t> PivotGroups(const ProgramState& s, std::int32_t equationCount)
{
    std::vector<std::int32_t> previous(static_cast<std::size_t>(std::max(equationCount, 0)) + 1, 0);
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        const std::array<bool, 7> held = SupportRestraints(joint.Support);
        for (const int first : {1, 4}) {
            std::int32_t last = 0;
            for (int d = first; d < first + 3; ++d) {
                const std::int32_t e = joint.Equation[d];
                if (e <= 0 || e > equationCount || held[static_cast<std::size_t>(d)])
                    continue;
                previous[static_cast<std::size_t>(e)] = last;
                last = e;
            }
        }
    }
    return previous;
}

std::vector<double> JointLoadSizes(const ProgramState& s, const std::vector<double>& loads, int loadCases,
                                   std::int32_t equationCount)
{
    const std::size_t lc = static_cast<std::size_t>(std::max(loadCases, 0));
    std::vector<double> sizes(static_cast<std::size_t>(std::max(equationCount, 0)) * lc + 1, 0.0);
    auto term = [lc](std::int32_t e, std::size_t c) { return (static_cast<std::size_t>(e) - 1) * lc + c; };
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        for (std::size_t c = 1; c <= lc; ++c)
            for (const int first : {1, 4}) {
                double largest = 0;
                for (int d = first; d < first + 3; ++d)
                    if (const std::int32_t e = joint.Equation[d]; e > 0 && e <= equationCount)
                        largest = std::max(largest, std::fabs(loads[term(e, c)]));
                for (int d = first; d < first + 3; ++d)
                    if (const std::int32_t e = joint.Equation[d]; e > 0 && e <= equationCount)
                        sizes[term(e, c)] = largest;
            }
    }
    return sizes;
}

bool WriteDisplacements(ProgramState& s, AnalysisState& a)
{
    RandomAccessFile* file = a.Files.Find(DisplacementFileNumber);
    if (!file)
        return false;
    const int loadCases = s.LoadCaseCount;
    // A load on a direction that only a support holds goes into the support's spring, which gives way by
    // load / 1e20 as the springs of the equations do (with the solution's sign: the load vectors hold the
    // loads as the assembly adds them), so that its reaction is printed.
    const auto& supportHeld = a.SupportHeldLoads;
    std::int64_t number = 0;
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        const JointRecord& joint = s.JointTable[j];
        for (int c = 1; c <= loadCases; ++c) {
            for (int d = 1; d <= 6; ++d) {
                const std::int32_t e = joint.Equation[d];
                if (e > 0 && e <= a.EquationCount) {
                    a.CurrentDisplacement[d] =
                        a.LoadVectors[(static_cast<std::size_t>(e) - 1) * static_cast<std::size_t>(loadCases) +
                                      static_cast<std::size_t>(c)];
                } else {
                    const auto load = supportHeld.find({j, d, c});
                    a.CurrentDisplacement[d] = load == supportHeld.end() ? 0.0 : -load->second / 1e20;
                }
            }
            if (!file->Put(++number, a.CurrentDisplacement))
                return false;
        }
    }
    return file->Flush();
}

}  // namespace kiv3d
