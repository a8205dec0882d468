#include "planeframe/analysis/free_motions/kink_held_movement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "planeframe/analysis/results/joint_displacement.h"
#include "planeframe/analysis/results/result_guards.h"

namespace kiv1 {
namespace {

std::string Figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.5g", value);
    return text;
}

}  // namespace

MaybeProblem KinkHeldMovementProblem(const PlaneProgramState& s, const std::vector<KinkHold>& kinks)
{
    if (kinks.empty()) return std::nullopt;
    // Each kinked part is judged against the size of its own structure (the model may hold others).
    const std::vector<double> sizes = PlaneStructureSizes(s);
    const int loadings = std::clamp(s.LoadCaseCount, 0, LoadCases);
    const int combinations = std::clamp(s.CombinationCount, 0, Combinations);
    std::array<std::vector<JointDisplacement>, LoadCaseSlots> moved;
    for (int k = 1; k <= loadings; ++k) moved[static_cast<std::size_t>(k)] = PlaneJointDisplacements(s, k);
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
    for (int k = 1; k <= loadings + combinations; ++k) {
        for (const KinkHold& kink : kinks) {
            double size = 0;
            for (const int j : kink.joints)
                if (j >= 1 && j <= s.JointCount) size = std::max(size, sizes[static_cast<std::size_t>(j)]);
            // The joint of the part that moves furthest in this loading.
            int joint = 0;
            double furthest = size;
            JointDisplacement d;
            for (const int j : kink.joints) {
                if (j < 1 || j > s.JointCount) continue;
                const JointDisplacement m = movement(j, k);
                const double translation = std::hypot(m.x, m.y);
                if (translation > furthest || std::isnan(translation)) {
                    joint = j;
                    furthest = translation;
                    d = m;
                    if (std::isnan(translation)) break;
                }
            }
            if (joint == 0) continue;
            const bool alongX = std::fabs(d.x) >= std::fabs(d.y);
            const bool combination = k > loadings;
            const std::string number = std::to_string(joint), kinkJoint = std::to_string(kink.kink);
            const std::string which = std::to_string(combination ? k - loadings : k);
            const std::string move = Figure(furthest) + " m", offset = Figure(kink.offset * 1000) + " mm", extent = Figure(size) + " m";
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
    }
    return std::nullopt;
}

}  // namespace kiv1
