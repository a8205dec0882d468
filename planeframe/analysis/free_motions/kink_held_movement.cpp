/*
 * Checks, after a run, whether a part held only by a kink in its foundation line has moved farther
 * than its structure's size in any loading or combination. It builds a refusal naming the earliest
 * such case. The displacements of each loading are read once, and combinations are formed from
 * them by their factors. Each kinked part's joints go to a MovementReach with their structure's
 * size, and the first case beyond reach decides the joint, direction and figures of the message.
 */
#include "planeframe/analysis/free_motions/kink_held_movement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "planeframe/analysis/results/joint_displacement.h"
#include "planeframe/analysis/results/result_guards.h"
#include "platform/mechanics/joint_balance.h"

namespace kiv1 {
namespace {

std::string Figure(double value)
{
    // Five significant figures: 0.000123456 prints as 0.00012346, 1234567 as 1.2346e+06.
    char text[32];
    std::snprintf(text, sizeof text, "%.5g", value);
    return text;
}

}  // namespace

MaybeProblem KinkHeldMovementProblem(const PlaneProgramState& s, const std::vector<KinkHold>& kinks, const std::vector<double>& sizes)
{
    // No kinks, nothing to judge.
    if (kinks.empty()) return std::nullopt;
    // Each kinked part is judged against the size of its own structure (the model may hold others), by the
    // rule every movement is judged by (platform::mechanics::MovementReach), in its translations alone.
    const int loadings = std::clamp(s.LoadCaseCount, 0, LoadCases);
    const int combinations = std::clamp(s.CombinationCount, 0, Combinations);
    std::array<std::vector<JointDisplacement>, LoadCaseSlots> moved;
    // Slot 0 stays empty, so loadings index from 1.
    for (int k = 1; k <= loadings; ++k) moved[static_cast<std::size_t>(k)] = PlaneJointDisplacements(s, k);
    // A case number above the loadings names combination k − loadings, built as the factored sum
    // of the loadings' translations. Its rotation stays at its default, as only translations are
    // judged.
    const auto movement = [&](int joint, int k) {
        if (k <= loadings) return moved[static_cast<std::size_t>(k)][static_cast<std::size_t>(joint)];
        JointDisplacement d;
        for (int l = 1; l <= loadings; ++l) {
            const double factor = s.CombinationFactors[static_cast<std::size_t>(k - loadings)][static_cast<std::size_t>(l)];
            const JointDisplacement& m = moved[static_cast<std::size_t>(l)][static_cast<std::size_t>(joint)];
            d.x += factor * m.x;
            d.y += factor * m.y;
        }
        return d;
    };
    // The first loading (then combination) in which a kinked part moves beyond its size, the first such part.
    std::optional<std::pair<platform::mechanics::MovementReach::Beyond, const KinkHold*>> first;
    for (const KinkHold& kink : kinks) {
        platform::mechanics::MovementReach reach(loadings + combinations);
        for (int k = 1; k <= loadings + combinations; ++k)
            for (const int j : kink.joints)
                if (j >= 1 && j <= s.JointCount) {
                    const JointDisplacement m = movement(j, k);
                    // Each joint's translation is the length of its move, with no turn, against
                    // the size of its own structure.
                    reach.Add({j, k, std::hypot(m.x, m.y), 0.0}, sizes[static_cast<std::size_t>(j)]);
                }
        for (const auto& beyond : reach.BeyondReach())
            if (!beyond.Turning && (!first || beyond.Movement.Loading < first->first.Movement.Loading)) first = {beyond, &kink};
    }
    if (!first) return std::nullopt;
    const auto& [beyond, kink] = *first;
    const int joint = beyond.Movement.Joint, k = beyond.Movement.Loading;
    const JointDisplacement d = movement(joint, k);
    // The larger component names the direction, X on a tie.
    const bool alongX = std::fabs(d.x) >= std::fabs(d.y);
    const bool combination = k > loadings;
    const std::string number = std::to_string(joint), kinkJoint = std::to_string(kink->kink);
    const std::string which = std::to_string(combination ? k - loadings : k);
    // The kink's offset is held in metres and shown in millimetres.
    const std::string move = Figure(beyond.Movement.Translation) + " m", offset = Figure(kink->offset * 1000) + " mm",
                      extent = Figure(beyond.Limit) + " m";
    // The same message in both languages of AnalysisProblem, with the same figures.
    return AnalysisProblem{
        number + " nolu dugum " + which + (combination ? ". kombinasyonda " : ". yuklemede ") + (alongX ? "X" : "Y") +
            " yonunde " + move + " yer degistiriyor: yapiyi temel cizgisi boyunca yalniz " + kinkJoint +
            " nolu dugumdeki kirik (digerlerinin dogrusundan " + offset + ") tutuyor ve dogrusal hesap yapinin boyutundan (" +
            extent + ") buyuk harekette gecerli degil. Cizgi boyunca bir mesnet verin ya da dugumleri bir dogru uzerine yazin.",
        "Joint " + number + " moves " + move + " " + (alongX ? "along X" : "along Y") + " in " +
            (combination ? "combination " : "loading ") + which + ": nothing but the kink of its foundation line at joint " +
            kinkJoint + " (" + offset + " off the line of the others) holds the structure along that line, and a linear "
            "analysis does not hold for a movement beyond the structure's size (" + extent +
            "). Give a support along the line, or type its joints on one line."};
}

}  // namespace kiv1
