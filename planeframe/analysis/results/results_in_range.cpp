/*
 * Checks that every result a finished run left in the state is a finite number that fits single
 * precision, for each loading and for each combination built from them. CheckResultsInRange
 * gathers each joint's rotation and two displacements, then each element's six end forces and its
 * span moment and place, one Results list per loading. It hands each list to checkResults, which
 * tests the loadings' values first and then each combination's factor-weighted sums. The first
 * value that fails stops the check, and outOfRange turns it into a problem naming the loading or
 * combination and the joint or element.
 */
#include "planeframe/analysis/results/results_in_range.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "planeframe/analysis/results/joint_displacement.h"
#include "platform/textfile/number_format.h"

namespace kiv1 {
namespace {

// The results of one joint or one element under each loading 1..4, in one list per loading.
using Results = std::array<std::vector<double>, LoadCaseSlots>;

// Builds the same message in two languages; `combination` picks the combination or loading
// wording, and `joint` picks the joint or element wording.
AnalysisProblem outOfRange(bool combination, int number, bool joint, int where)
{
    const std::string n = std::to_string(number), w = std::to_string(where);
    return {(combination ? n + ". kombinasyonun" : n + ". yuklemenin") + std::string(" sonuclari sonlu sayilar degil (") +
                (joint ? w + " nolu dugum" : w + " nolu eleman") +
                "): elastisite modulunu, kesitleri, yukleri ve kombinasyon katsayilarini kontrol edin.",
            "The results of " + std::string(combination ? "combination " : "loading ") + n + " are not finite numbers (" +
                (joint ? "joint " : "analysis element ") + w +
                "): check the modulus of elasticity, the sections, the loads and the combination factors."};
}

// Checks the results of one joint or element: each loading, then each combination of its first
// `combined` values (a span moment's place is not combined).
MaybeProblem checkResults(const PlaneProgramState& s, const Results& r, std::size_t combined, bool joint, int where)
{
    // Clamped to 1..LoadCases, so loading 1 is checked even when the count is 0.
    const int loadings = std::clamp(s.LoadCaseCount, 1, LoadCases);
    for (int k = 1; k <= loadings; ++k)
        for (const double v : r[static_cast<std::size_t>(k)])
            if (!platform::textfile::fitsSingle(v)) return outOfRange(false, k, joint, where);
    // A count of 0 checks no combination at all.
    const int combinations = std::clamp(s.CombinationCount, 0, Combinations);
    // For an element, 7 of its 8 values are combined, so SpanMomentAt is left out, since a place
    // is not a force that factors can scale.
    const std::size_t values = std::min(combined, r[1].size());
    for (int c = 1; c <= combinations; ++c)
        for (std::size_t i = 0; i < values; ++i) {
            // Each loading's value can pass its own check while the factored sum still overflows.
            // For example, factors 1.4 and 1.6 on moments 10 and 5 give 22, and that sum is tested
            // as well.
            double sum = 0;
            for (int k = 1; k <= loadings; ++k)
                sum += s.CombinationFactors[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] * r[static_cast<std::size_t>(k)][i];
            if (!platform::textfile::fitsSingle(sum)) return outOfRange(true, c, joint, where);
        }
    return std::nullopt;
}

}  // namespace

MaybeProblem CheckResultsInRange(const PlaneProgramState& s)
{
    // Every joint of a loading in one pass over the elements, not one pass per joint.
    std::array<std::vector<JointDisplacement>, LoadCaseSlots> moved;
    // Every slot is filled whatever LoadCaseCount is, but checkResults reads only the first
    // `loadings` slots.
    for (int k = 1; k <= LoadCases; ++k) moved[static_cast<std::size_t>(k)] = PlaneJointDisplacements(s, k);
    for (int j = 1; j <= s.JointCount; ++j) {
        Results r;
        const auto at = static_cast<std::size_t>(j);
        for (int k = 1; k <= LoadCases; ++k) {
            const std::vector<JointDisplacement>& loading = moved[static_cast<std::size_t>(k)];
            // A loading whose list does not reach this joint gives a default JointDisplacement.
            const JointDisplacement d = at < loading.size() ? loading[at] : JointDisplacement{};
            r[static_cast<std::size_t>(k)] = {d.rotation, d.x, d.y};
        }
        // Joints are checked before elements, so a joint's failure is reported ahead of any
        // element's.
        if (MaybeProblem problem = checkResults(s, r, 3, true, j)) return problem;
    }
    // ElementEndForces is indexed from 1, so its size minus one bounds the element count that can
    // be read.
    const int elements = std::min(s.AnalysisElementCount, static_cast<int>(s.ElementEndForces.size()) - 1);
    for (int e = 1; e <= elements; ++e) {
        const PlaneAnalysisElementRecord& record = s.PlaneAnalysisElementTable[e];
        Results r;
        for (int k = 1; k <= LoadCases; ++k) {
            const PlaneEndForces& f = s.ElementEndForces[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)];
            const auto at = static_cast<std::size_t>(k);
            r[at] = {f.MomentI, f.NormalI, f.ShearI, f.MomentJ, f.NormalJ, f.ShearJ, record.SpanMoment[at], record.SpanMomentAt[at]};
        }
        if (MaybeProblem problem = checkResults(s, r, 7, false, e)) return problem;
    }
    return std::nullopt;
}

}  // namespace kiv1
