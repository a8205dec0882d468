#include "planeframe/analysis/elements/bending_condensation.h"

namespace kiv1 {

Matrix4 DimensionlessBendingMatrix(const BendingCoefficients& c)
{
    return {{{c.rn, c.cn, c.rf, c.cf},
             {c.cn, c.tn, c.cf, c.tf},
             {c.rf, c.cf, c.rn, c.cn},
             {c.cf, c.tf, c.cn, c.tn}}};
}

namespace {

// Three or four released unknowns (a beam on a foundation whose ends leave it free): the released
// unknowns are eliminated one by one by Gaussian elimination, which gives the same Schur complement.
// Their block is positive definite, since the foundation holds the beam across its whole length.
void CondenseByElimination(Matrix4& k, const std::array<bool, 4>& released, std::vector<Vector4*>& loads)
{
    for (int p = 0; p < 4; ++p) {
        if (!released[p]) continue;
        const double pivot = k[p][p];
        if (!(pivot != 0)) continue;
        for (int i = 0; i < 4; ++i) {
            if (i == p || k[i][p] == 0) continue;
            const double f = k[i][p] / pivot;
            for (int j = 0; j < 4; ++j)
                if (j != p) k[i][j] -= f * k[p][j];
            for (Vector4* load : loads) (*load)[i] -= f * (*load)[p];
            k[i][p] = 0;
        }
        for (int j = 0; j < 4; ++j)
            if (j != p) k[p][j] = 0;
    }
}

}  // namespace

void CondenseBending(Matrix4& k, const std::array<bool, 4>& released, std::vector<Vector4*> loads)
{
    int r[2] = {-1, -1};
    int count = 0, releasedCount = 0;
    for (int i = 0; i < 4; ++i) {
        if (released[i] && count < 2) r[count++] = i;
        if (released[i]) ++releasedCount;
    }
    if (count == 0) return;

    // Kept unknowns are updated with the Schur complement k_kk − k_kr·k_rr⁻¹·k_rk. The inverse is
    // applied as adjugate / determinant with the division last, so whole-number terms stay exact.
    auto keep = [&](int i) { return !released[i]; };
    if (releasedCount > 2) {
        CondenseByElimination(k, released, loads);
    } else if (count == 1) {
        const int p = r[0];
        const double pivot = k[p][p];
        if (pivot != 0) {
            for (Vector4* f : loads)
                for (int i = 0; i < 4; ++i)
                    if (keep(i)) (*f)[i] -= k[i][p] * (*f)[p] / pivot;
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    if (keep(i) && keep(j) && i != p && j != p) k[i][j] -= k[i][p] * k[p][j] / pivot;
        }
    } else {
        const int p = r[0], q = r[1];
        const double a = k[p][p], b = k[p][q], d = k[q][q];
        const double det = a * d - b * b;
        if (det != 0) {
            // adj(k_rr) = [d, −b; −b, a]
            for (Vector4* f : loads) {
                const double fp = (*f)[p], fq = (*f)[q];
                for (int i = 0; i < 4; ++i) {
                    if (!keep(i)) continue;
                    const double num = k[i][p] * (d * fp - b * fq) + k[i][q] * (a * fq - b * fp);
                    (*f)[i] -= num / det;
                }
            }
            Matrix4 out = k;
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    if (!keep(i) || !keep(j)) continue;
                    const double num = k[i][p] * (d * k[p][j] - b * k[q][j]) + k[i][q] * (a * k[q][j] - b * k[p][j]);
                    out[i][j] = k[i][j] - num / det;
                }
            k = out;
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (keep(i)) continue;
        for (int j = 0; j < 4; ++j) k[i][j] = k[j][i] = 0;
        for (Vector4* f : loads) (*f)[i] = 0;
    }
}

}  // namespace kiv1
