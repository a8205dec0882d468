#include "reference_frame.h"

#include <algorithm>
#include <cmath>

namespace verification {

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 operator*(double k, const Vec3& a) { return {k * a[0], k * a[1], k * a[2]}; }
double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Norm(const Vec3& a) { return std::sqrt(Dot(a, a)); }
Vec3 Unit(const Vec3& a) { return (1 / Norm(a)) * a; }

namespace {

using Matrix12 = std::array<std::array<double, 12>, 12>;
using Vector12 = std::array<double, 12>;

// Member-axis slots per end: u, v, w (along x, y, z), then rotations about x, y, z.
enum Slot { U = 0, V = 1, W = 2, RX = 3, RY = 4, RZ = 5 };

// The held-beam stiffness in member axes.
Matrix12 HeldBeamStiffness(const RefElement& e, double L)
{
    Matrix12 k{};
    auto set = [&k](int i, int j, double value) {
        k[i][j] = value;
        k[j][i] = value;
    };
    const double L2 = L * L, L3 = L2 * L;
    const double ea = e.E * e.A / L;
    set(U, U, ea);
    set(6 + U, 6 + U, ea);
    set(U, 6 + U, -ea);
    if (e.torsion) {
        const double gj = e.G * e.J / L;
        set(RX, RX, gj);
        set(6 + RX, 6 + RX, gj);
        set(RX, 6 + RX, -gj);
    }
    // Bending in the x-y plane: v with the rotation about z.
    const double v = e.E * e.Iv;
    set(V, V, 12 * v / L3);
    set(V, RZ, 6 * v / L2);
    set(V, 6 + V, -12 * v / L3);
    set(V, 6 + RZ, 6 * v / L2);
    set(RZ, RZ, 4 * v / L);
    set(RZ, 6 + V, -6 * v / L2);
    set(RZ, 6 + RZ, 2 * v / L);
    set(6 + V, 6 + V, 12 * v / L3);
    set(6 + V, 6 + RZ, -6 * v / L2);
    set(6 + RZ, 6 + RZ, 4 * v / L);
    // Bending in the x-z plane: w with the rotation about y (a positive rotation about y moves the
    // element toward -z).
    const double w = e.E * e.Iw;
    set(W, W, 12 * w / L3);
    set(W, RY, -6 * w / L2);
    set(W, 6 + W, -12 * w / L3);
    set(W, 6 + RY, -6 * w / L2);
    set(RY, RY, 4 * w / L);
    set(RY, 6 + W, 6 * w / L2);
    set(RY, 6 + RY, 2 * w / L);
    set(6 + W, 6 + W, 12 * w / L3);
    set(6 + W, 6 + RY, 6 * w / L2);
    set(6 + RY, 6 + RY, 4 * w / L);
    return k;
}

// Adds the held-end reactions of a point force (member axes) at `a` from end I.
void AddPointReactions(Vector12& f, double L, double a, const Vec3& p)
{
    const double b = L - a;
    const double L2 = L * L, L3 = L2 * L;
    f[U] -= p[0] * b / L;
    f[6 + U] -= p[0] * a / L;
    f[V] -= p[1] * b * b * (3 * a + b) / L3;
    f[RZ] -= p[1] * a * b * b / L2;
    f[6 + V] -= p[1] * a * a * (a + 3 * b) / L3;
    f[6 + RZ] += p[1] * a * a * b / L2;
    f[W] -= p[2] * b * b * (3 * a + b) / L3;
    f[RY] += p[2] * a * b * b / L2;
    f[6 + W] -= p[2] * a * a * (a + 3 * b) / L3;
    f[6 + RY] -= p[2] * a * a * b / L2;
}

// Held-end reactions of the element's loads of one loading, member axes. A linearly varying load is
// integrated by three-point Gauss quadrature, exact for the quartic integrands.
Vector12 HeldEndReactions(const RefElement& e, const std::array<Vec3, 3>& axes, double L, int loading)
{
    Vector12 f{};
    auto local = [&axes](const Vec3& g) { return Vec3{Dot(axes[0], g), Dot(axes[1], g), Dot(axes[2], g)}; };
    for (const RefSpanLoad& load : e.loads) {
        if (load.loading != loading)
            continue;
        if (load.end == load.start) {
            AddPointReactions(f, L, load.start, local(load.atStart));
            continue;
        }
        const double half = (load.end - load.start) / 2, middle = (load.end + load.start) / 2;
        const double node[3] = {-std::sqrt(0.6), 0, std::sqrt(0.6)};
        const double weight[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
        for (int q = 0; q < 3; ++q) {
            const double s = middle + half * node[q];
            const double t = (s - load.start) / (load.end - load.start);
            const Vec3 intensity = (1 - t) * load.atStart + t * load.atEnd;
            AddPointReactions(f, L, s, local(half * weight[q] * intensity));
        }
    }
    return f;
}

// Solves the small dense system A X = B in place (Gaussian elimination with partial pivoting).
void SolveSmall(std::vector<std::vector<double>>& A, std::vector<std::vector<double>>& B)
{
    const std::size_t n = A.size();
    for (std::size_t p = 0; p < n; ++p) {
        std::size_t best = p;
        for (std::size_t r = p + 1; r < n; ++r)
            if (std::fabs(A[r][p]) > std::fabs(A[best][p]))
                best = r;
        std::swap(A[p], A[best]);
        std::swap(B[p], B[best]);
        for (std::size_t r = p + 1; r < n; ++r) {
            const double f = A[r][p] / A[p][p];
            for (std::size_t c = p; c < n; ++c)
                A[r][c] -= f * A[p][c];
            for (std::size_t c = 0; c < B[r].size(); ++c)
                B[r][c] -= f * B[p][c];
        }
    }
    for (std::size_t p = n; p-- > 0;) {
        for (std::size_t c = 0; c < B[p].size(); ++c) {
            double sum = B[p][c];
            for (std::size_t k = p + 1; k < n; ++k)
                sum -= A[p][k] * B[k][c];
            B[p][c] = sum / A[p][p];
        }
    }
}

// Condenses the released slots out of the stiffness and of every loading's reactions.
void Condense(Matrix12& k, std::vector<Vector12>& reactions, const std::vector<int>& released)
{
    if (released.empty())
        return;
    std::vector<int> kept;
    for (int i = 0; i < 12; ++i)
        if (std::find(released.begin(), released.end(), i) == released.end())
            kept.push_back(i);
    const std::size_t r = released.size();
    std::vector<std::vector<double>> Krr(r, std::vector<double>(r));
    std::vector<std::vector<double>> rhs(r, std::vector<double>(kept.size() + reactions.size()));
    for (std::size_t a = 0; a < r; ++a) {
        for (std::size_t b = 0; b < r; ++b)
            Krr[a][b] = k[released[a]][released[b]];
        for (std::size_t b = 0; b < kept.size(); ++b)
            rhs[a][b] = k[released[a]][kept[b]];
        for (std::size_t c = 0; c < reactions.size(); ++c)
            rhs[a][kept.size() + c] = reactions[c][released[a]];
    }
    SolveSmall(Krr, rhs);  // rhs = Krr⁻¹ [Krk | f_r]
    Matrix12 out{};
    for (const int i : kept) {
        for (std::size_t b = 0; b < kept.size(); ++b) {
            double sum = k[i][kept[b]];
            for (std::size_t a = 0; a < r; ++a)
                sum -= k[i][released[a]] * rhs[a][b];
            out[i][kept[b]] = sum;
        }
    }
    for (std::size_t c = 0; c < reactions.size(); ++c) {
        Vector12 f{};
        for (const int i : kept) {
            double sum = reactions[c][i];
            for (std::size_t a = 0; a < r; ++a)
                sum -= k[i][released[a]] * rhs[a][kept.size() + c];
            f[i] = sum;
        }
        reactions[c] = f;
    }
    k = out;
}

// One element in global axes: stiffness and the held-end reactions of every loading.
struct GlobalElement {
    Matrix12 K{};
    std::vector<Vector12> reactions;  // index loading - 1
};

GlobalElement ElementInGlobalAxes(const RefModel& model, const RefElement& e)
{
    const Vec3 pI = model.joints[e.jointI].position, pJ = model.joints[e.jointJ].position;
    const double L = Norm(pJ - pI);
    const Vec3 x = Unit(pJ - pI);
    const Vec3 y = Unit(e.yAxis - Dot(e.yAxis, x) * x);
    const Vec3 z = Cross(x, y);
    const std::array<Vec3, 3> axes{x, y, z};

    Matrix12 k = HeldBeamStiffness(e, L);
    std::vector<Vector12> reactions;
    for (int c = 1; c <= model.loadings; ++c)
        reactions.push_back(HeldEndReactions(e, axes, L, c));
    std::vector<int> released;
    for (int end = 0; end < 2; ++end) {
        const bool hinge = end == 0 ? e.hingeI : e.hingeJ;
        const bool free = end == 0 ? e.freeI : e.freeJ;
        if (free) {
            released.push_back(6 * end + V);
            released.push_back(6 * end + W);
        }
        if (hinge || free) {
            released.push_back(6 * end + RY);
            released.push_back(6 * end + RZ);
        }
    }
    Condense(k, reactions, released);

    // Global = Tᵀ · local, T holding the three axes as rows in each 3 x 3 block.
    auto toGlobal = [&axes](const Vector12& local) {
        Vector12 g{};
        for (int block = 0; block < 4; ++block)
            for (int i = 0; i < 3; ++i)
                for (int r = 0; r < 3; ++r)
                    g[3 * block + i] += axes[r][i] * local[3 * block + r];
        return g;
    };
    GlobalElement out;
    Matrix12 kT{};  // k · T
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            const int block = j / 3, c = j % 3;
            double sum = 0;
            for (int r = 0; r < 3; ++r)
                sum += k[i][3 * block + r] * axes[r][c];
            kT[i][j] = sum;
        }
    for (int j = 0; j < 12; ++j) {
        Vector12 column{};
        for (int i = 0; i < 12; ++i)
            column[i] = kT[i][j];
        const Vector12 g = toGlobal(column);
        for (int i = 0; i < 12; ++i)
            out.K[i][j] = g[i];
    }
    for (const Vector12& f : reactions)
        out.reactions.push_back(toGlobal(f));
    return out;
}

}  // namespace

RefResults SolveReferenceFrame(const RefModel& model)
{
    RefResults results;
    const int joints = static_cast<int>(model.joints.size()) - 1;
    const int loadings = model.loadings;

    // Directions that take part: every direction of a joint some element reaches, but the rotations
    // only where an element end is held in bending; then held directions drop out.
    std::vector<std::array<bool, 6>> active(static_cast<std::size_t>(joints) + 1, std::array<bool, 6>{});
    for (const RefElement& e : model.elements)
        for (int end = 0; end < 2; ++end) {
            const int j = end == 0 ? e.jointI : e.jointJ;
            const bool released = end == 0 ? (e.hingeI || e.freeI) : (e.hingeJ || e.freeJ);
            for (int d = 0; d < 3; ++d)
                active[j][d] = true;
            if (!released)
                for (int d = 3; d < 6; ++d)
                    active[j][d] = true;
        }
    std::vector<std::array<int, 6>> equation(static_cast<std::size_t>(joints) + 1, std::array<int, 6>{});
    int n = 0;
    for (int j = 1; j <= joints; ++j)
        for (int d = 0; d < 6; ++d)
            equation[j][d] = active[j][d] && !model.joints[j].held[d] ? n++ : -1;

    // The system is solved in extended precision (the processor's 64-bit mantissa where it has one), so that
    // the reference stays ahead of the double-precision solutions it checks.
    using Real = long double;
    std::vector<Real> K(static_cast<std::size_t>(n) * n, 0.0L);
    std::vector<Real> P(static_cast<std::size_t>(n) * loadings, 0.0L);
    auto k = [&K, n](int r, int c) -> Real& { return K[static_cast<std::size_t>(r) * n + c]; };
    auto p = [&P, loadings](int r, int c) -> Real& { return P[static_cast<std::size_t>(r) * loadings + c - 1]; };

    std::vector<GlobalElement> global;
    for (const RefElement& e : model.elements) {
        global.push_back(ElementInGlobalAxes(model, e));
        const GlobalElement& g = global.back();
        int eq[12];
        for (int d = 0; d < 6; ++d) {
            eq[d] = equation[e.jointI][d];
            eq[6 + d] = equation[e.jointJ][d];
        }
        for (int i = 0; i < 12; ++i) {
            if (eq[i] < 0)
                continue;
            for (int j = 0; j < 12; ++j)
                if (eq[j] >= 0)
                    k(eq[i], eq[j]) += g.K[i][j];
            for (int c = 1; c <= loadings; ++c)
                p(eq[i], c) -= g.reactions[c - 1][i];
        }
    }
    for (const RefJointLoad& load : model.jointLoads)
        for (int d = 0; d < 6; ++d)
            if (equation[load.joint][d] >= 0)
                p(equation[load.joint][d], load.loading) += load.forces[d];

    // Cholesky factor in place (lower triangle), then forward and back substitution. A direction that keeps
    // no more of its own stiffness than the rounding of what was eliminated into it is free: the structure
    // is unstable. (Measured against its own diagonal, a soft member beside a very stiff one keeps its place.)
    for (int j = 0; j < n; ++j) {
        Real diagonal = k(j, j);
        for (int m = 0; m < j; ++m)
            diagonal -= k(j, m) * k(j, m);
        if (!(diagonal > 1e-14 * k(j, j))) {
            results.problem = "unstable at equation " + std::to_string(j);
            return results;
        }
        const Real root = std::sqrt(diagonal);
        k(j, j) = root;
        for (int i = j + 1; i < n; ++i) {
            Real sum = k(i, j);
            const Real* rowI = &K[static_cast<std::size_t>(i) * n];
            const Real* rowJ = &K[static_cast<std::size_t>(j) * n];
            for (int m = 0; m < j; ++m)
                sum -= rowI[m] * rowJ[m];
            k(i, j) = sum / root;
        }
    }
    for (int c = 1; c <= loadings; ++c) {
        for (int i = 0; i < n; ++i) {
            Real sum = p(i, c);
            for (int m = 0; m < i; ++m)
                sum -= k(i, m) * p(m, c);
            p(i, c) = sum / k(i, i);
        }
        for (int i = n; i-- > 0;) {
            Real sum = p(i, c);
            for (int m = i + 1; m < n; ++m)
                sum -= k(m, i) * p(m, c);
            p(i, c) = sum / k(i, i);
        }
    }

    results.solved = true;
    results.displacement.assign(static_cast<std::size_t>(loadings) + 1,
                                std::vector<Vec6>(static_cast<std::size_t>(joints) + 1, Vec6{}));
    for (int c = 1; c <= loadings; ++c)
        for (int j = 1; j <= joints; ++j)
            for (int d = 0; d < 6; ++d)
                if (equation[j][d] >= 0)
                    results.displacement[c][j][d] = static_cast<double>(p(equation[j][d], c));
    results.endForces.assign(static_cast<std::size_t>(loadings) + 1, std::vector<RefEndForces>(model.elements.size()));
    for (std::size_t e = 0; e < model.elements.size(); ++e) {
        const RefElement& element = model.elements[e];
        for (int c = 1; c <= loadings; ++c) {
            // From the solution in extended precision: a stiff element's end forces are the difference of
            // its ends' movements times its stiffness.
            Real u[12];
            for (int d = 0; d < 6; ++d) {
                u[d] = equation[element.jointI][d] >= 0 ? p(equation[element.jointI][d], c) : 0.0L;
                u[6 + d] = equation[element.jointJ][d] >= 0 ? p(equation[element.jointJ][d], c) : 0.0L;
            }
            double f[12];
            for (int i = 0; i < 12; ++i) {
                Real sum = global[e].reactions[c - 1][i];
                for (int j = 0; j < 12; ++j)
                    sum += global[e].K[i][j] * u[j];
                f[i] = static_cast<double>(sum);
            }
            RefEndForces& out = results.endForces[c][e];
            out.forceI = {f[0], f[1], f[2]};
            out.momentI = {f[3], f[4], f[5]};
            out.forceJ = {f[6], f[7], f[8]};
            out.momentJ = {f[9], f[10], f[11]};
        }
    }
    return results;
}

}  // namespace verification
