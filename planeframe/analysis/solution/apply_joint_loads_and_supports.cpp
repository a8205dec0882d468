/*
 * Walks every joint once, adding its load in each loading to the right-hand sides of its three
 * solver equations and then holding the equations its support fixes. It runs after every element
 * term is in place, because restrain clears the held rows, columns and right-hand sides, and
 * anything added later would refill them. A load that is not finite stops the run, and so does a
 * nonzero load on a joint without equations, each with a message in both languages.
 */
#include "planeframe/analysis/solution/apply_joint_loads_and_supports.h"

#include <cmath>
#include <string>

namespace kiv1 {

// Code 1 holds rotation, x and y; code 2 holds x and y; code 3 holds y only; any other code, 0
// included, holds nothing.
std::array<bool, 3> HeldByTheSupport(int support)
{
    switch (support) {
    case 1: return {true, true, true};
    case 2: return {false, true, true};
    case 3: return {false, false, true};
    default: return {false, false, false};
    }
}

MaybeProblem ApplyJointLoadsAndSupports(PlaneProgramState& s, PlaneAnalysisWork& w)
{
    SkylineProfile& profile = w.profile;
    const int equations = profile.equationCount();
    for (int j = 1; j <= s.JointCount; ++j) {
        const PlaneJointLoadRecord& loads = s.PlaneJointLoadTable[j];
        const PlaneJointRecord& joint = s.PlaneJointTable[j];
        s.CurrentPlaneJointLoad = loads;
        s.CurrentPlaneJoint = joint;
        const int r = s.JointRenumbering[j];
        // A joint has equations only when an element end reaches it and its rows 3r−2..3r lie
        // inside the profile; for example, r = 4 needs at least 12 equations.
        const bool hasEquations = w.jointConnected[j] && r > 0 && 3 * r <= equations;
        for (int k = 1; k <= s.LoadCaseCount; ++k) {
            const double m = loads.M[k], px = loads.Px[k], py = loads.Py[k];
            if (!std::isfinite(m) || !std::isfinite(px) || !std::isfinite(py))
                return AnalysisProblem{std::to_string(j) + " nolu dugumun yukleri gecersiz.",
                                       "The loads of joint " + std::to_string(j) + " are not valid."};
            // An all-zero load is skipped before the equation check, so a joint without equations
            // refuses the run only when it carries something.
            if (m == 0 && px == 0 && py == 0) continue;
            if (!hasEquations) {
                if (w.jointLeftOut[j])
                    return AnalysisProblem{std::to_string(j) + " nolu dugum tek uyenin serbest ucu (uc kosulu 3, mesnet yok); "
                                               "bu dugume etkiyen yuk tasinamaz.",
                                           "Joint " + std::to_string(j) + " is the free end of a single member connected there "
                                               "axially only (end code 3, no support); a load on it cannot be carried."};
                return AnalysisProblem{std::to_string(j) + " nolu dugume hicbir uye baglanmiyor; bu dugume etkiyen yuk tasinamaz.",
                                       "No member holds joint " + std::to_string(j) + "; a load on it cannot be carried."};
            }
            // Rows of solver joint r: 3r−2 rotation, 3r−1 x, 3r y; for r = 2 these are rows 4, 5
            // and 6.
            const int n = 3 * r - 2;
            profile.rightHandSide(n, k) += m;
            profile.rightHandSide(n + 1, k) += px;
            profile.rightHandSide(n + 2, k) += py;
        }
        if (!hasEquations) {
            // Equations of a joint that no element reaches (a free end numbered among the others)
            // belong to nothing: held at 0.
            if (r > 0 && 3 * r <= equations)
                for (int d = 0; d < 3; ++d) profile.restrain(3 * r - 2 + d);
            continue;
        }
        // Supports come after the loads, so restrain drops any load already added in a held
        // direction from the system.
        const std::array<bool, 3> held = HeldByTheSupport(joint.Support);
        for (int d = 0; d < 3; ++d)
            if (held[d]) profile.restrain(3 * r - 2 + d);
    }
    return std::nullopt;
}

}  // namespace kiv1
