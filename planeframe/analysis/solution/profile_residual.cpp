#include "planeframe/analysis/solution/profile_residual.h"

#include "planeframe/analysis/elements/element_stiffness.h"
#include "platform/mechanics/accurate_sum.h"

#include <algorithm>
#include <cmath>

namespace kiv1 {

namespace {

// One end's movements (θ, δx, δy) kept as a high and a low part.
struct EndMovements {
    Vector3 high{}, low{};
};

// The end forces of an element on a bed, in the analysis frame: its ends' movements turned into its own
// axes and its plain and bed parts applied to them apart, every product summed to twice double precision.
// Through the whole matrix the bed of a beam far stiffer than it is only the last digits of each term, and
// a residual made with it sees a solution balanced against the terms' rounding, not against the bed; the
// plain part gives exactly nothing for the beam settling as a whole, so what the bed carries shows.
std::array<Vector3, 2> BedElementEndForces(const ElementWork& work, const EndMovements (&u)[2])
{
    const Matrix3 t[2] = {EndTransformation(false, work.c, work.s), EndTransformation(true, work.c, work.s)};
    double high[6] = {}, low[6] = {};
    for (int end = 0; end < 2; ++end)
        for (int i = 0; i < 3; ++i) {
            auto sum = [&](double start) {
                platform::mechanics::AccurateSum a(start);
                for (int m = 0; m < 3; ++m) {
                    a.AddProductOfSplit(t[end][i][m], u[end].high[static_cast<std::size_t>(m)], u[end].low[static_cast<std::size_t>(m)]);
                }
                return a.Value();
            };
            high[3 * end + i] = sum(0);
            low[3 * end + i] = sum(-high[3 * end + i]);
        }
    double local[6] = {};
    for (int r = 0; r < 6; ++r) {
        platform::mechanics::AccurateSum a;
        for (const LocalMatrix* k : {&work.stiffnessParts.plain, &work.stiffnessParts.bed})
            for (int q = 0; q < 6; ++q) {
                a.AddProductOfSplit((*k)[static_cast<std::size_t>(r)][static_cast<std::size_t>(q)], high[q], low[q]);
            }
        local[r] = a.Value();
    }
    std::array<Vector3, 2> forces{};
    for (int end = 0; end < 2; ++end)
        for (int i = 0; i < 3; ++i) {
            double f = 0;
            for (int m = 0; m < 3; ++m) f += t[end][m][i] * local[3 * end + m];
            forces[static_cast<std::size_t>(end)][static_cast<std::size_t>(i)] = f;
        }
    return forces;
}

}  // namespace

void PlaneSolutionResidual(const PlaneProgramState& s, const PlaneAnalysisWork& w, const std::vector<HeldMotion>& held, int k,
                           const std::vector<double>& loads, const std::vector<double>& d, const std::vector<double>* low,
                           platform::mechanics::Residual& residual)
{
    const SkylineProfile& profile = w.profile;
    const int n = profile.equationCount();
    std::vector<double>& unbalanced = residual.Unbalanced;
    std::vector<double>& size = residual.Size;
    // The elements' end forces (stiffness times their ends' movements, and their fixed-end reactions); what
    // the loads leave of the fixed-end reactions is the joint loads.
    std::vector<double> fixedEnd(static_cast<std::size_t>(n) + 1, 0.0);
    for (int e = 1; e <= s.AnalysisElementCount && e < static_cast<int>(w.elements.size()); ++e) {
        const PlaneAnalysisElementRecord& element = s.PlaneAnalysisElementTable[e];
        const ElementWork& work = w.elements[static_cast<std::size_t>(e)];
        const AnalysisBlocks& blocks = work.analysisStiffness;
        Vector3 atI{}, atJ{};
        LoadTermsToAnalysisFrame(work.fixedEnd[static_cast<std::size_t>(k)], work.c, work.s, atI, atJ);
        const int first[2] = {3 * element.SolverJointI - 2, 3 * element.SolverJointJ - 2};
        const bool has[2] = {element.SolverJointI > 0 && first[0] + 2 <= n, element.SolverJointJ > 0 && first[1] + 2 <= n};
        Vector3 u[2] = {}, uLow[2] = {};
        for (int end = 0; end < 2; ++end)
            if (has[end])
                for (int c = 0; c < 3; ++c) {
                    u[end][static_cast<std::size_t>(c)] = d[static_cast<std::size_t>(first[end] + c)];
                    if (low)
                        uLow[end][static_cast<std::size_t>(c)] = (*low)[static_cast<std::size_t>(first[end] + c)];
                }
        std::array<Vector3, 2> onABed{};
        if (work.onABed)
            onABed = BedElementEndForces(work, {EndMovements{u[0], uLow[0]}, EndMovements{u[1], uLow[1]}});
        const Matrix3* row[2][2] = {{&blocks.II, &blocks.IJ}, {&blocks.JI, &blocks.JJ}};
        for (int end = 0; end < 2; ++end) {
            if (!has[end])
                continue;
            const Vector3& reaction = end == 0 ? atI : atJ;
            for (int r = 0; r < 3; ++r) {
                platform::mechanics::AccurateSum accurate;
                double force = 0;
                if (work.onABed) {
                    force = onABed[static_cast<std::size_t>(end)][static_cast<std::size_t>(r)];
                } else {
                    for (int other = 0; other < 2; ++other)
                        for (int c = 0; c < 3; ++c) {
                            const double term = (*row[end][other])[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                            if (low) {
                                accurate.AddProductOfSplit(term, u[other][static_cast<std::size_t>(c)], uLow[other][static_cast<std::size_t>(c)]);
                            } else {
                                force += term * u[other][static_cast<std::size_t>(c)];
                            }
                        }
                    if (low)
                        force = accurate.Value();
                }
                const std::size_t at = static_cast<std::size_t>(first[end] + r);
                unbalanced[at] -= force;
                size[at] += std::fabs(force) + std::fabs(reaction[static_cast<std::size_t>(r)]);
                fixedEnd[at] += reaction[static_cast<std::size_t>(r)];
            }
        }
    }
    for (int e = 1; e <= n; ++e) {
        const std::size_t at = static_cast<std::size_t>(e);
        unbalanced[at] += loads[at];
        size[at] += std::fabs(loads[at] + fixedEnd[at]);
    }
    for (const HeldMotion& h : held)
        if (h.equation >= 1 && h.equation <= n) {
            const double force =
                h.spring * (d[static_cast<std::size_t>(h.equation)] + (low ? (*low)[static_cast<std::size_t>(h.equation)] : 0.0));
            unbalanced[static_cast<std::size_t>(h.equation)] -= force;
            size[static_cast<std::size_t>(h.equation)] += std::fabs(force);
        }
    // An equation out of the system takes whatever balances it; the rest are measured, as the joints' balance
    // measures them, against the largest forces of their kind at the joint (moves along x and y together).
    for (int joint = 1; 3 * joint <= n; ++joint) {
        const std::size_t x = static_cast<std::size_t>(3 * joint - 1), y = x + 1;
        const double forces = std::max(size[x], size[y]);
        size[x] = size[y] = forces;
    }
    for (int e = 1; e <= n; ++e)
        if (profile.restrained(e))
            unbalanced[static_cast<std::size_t>(e)] = 0;
}

}  // namespace kiv1
