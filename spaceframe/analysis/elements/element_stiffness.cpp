#include "spaceframe/analysis/elements/element_stiffness.h"

#include "spaceframe/model/member_load_reach.h"
#include "platform/mechanics/analysis_thresholds.h"

#include <cmath>

namespace kiv3d {

double ElementAngleRadians(double angleDegrees)
{
    double a = angleDegrees;
    if (a >= 360)
        a -= 360;
    else if (a >= 180)
        a -= 180;
    else if (a < -90)
        a += 180;
    return a / 57.295;
}

double RoundedElementLength(double dx, double dy, double dz)
{
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    constexpr double steps = platform::mechanics::thresholds::ElementLengthsPerMetre;
    return std::nearbyint(length * steps) / steps;
}

bool IsVerticalElement(double dx, double dy, double dz) { return IsVerticalMember(dx, dy, dz); }

Vector3 UpwardNormal(double dx, double dy, double dz)
{
    const double plan = std::sqrt(dx * dx + dy * dy), length = std::sqrt(dx * dx + dy * dy + dz * dz);
    return {-dx * dz / (plan * length), -dy * dz / (plan * length), plan / length};
}

AxisRotation ElementAxes(double dx, double dy, double dz, double theta)
{
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    const Vector3 z{dx / length, dy / length, dz / length};
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    Vector3 x;
    if (!IsVerticalElement(dx, dy, dz)) {
        // x0 horizontal across the member, y0 across it in its vertical plane; both exactly unit vectors
        // because H is taken from the unrounded direction cosines.
        const double h = std::sqrt(dx * dx + dy * dy) / length;
        const Vector3 x0{z[1] / h, -z[0] / h, 0};
        const Vector3 y0{-z[0] * z[2] / h, -z[1] * z[2] / h, h};
        x = {x0[0] * c - y0[0] * s, x0[1] * c - y0[1] * s, x0[2] * c - y0[2] * s};
    } else {
        x = {-s, c * z[2], 0};
        const double along = Dot(x, z);
        x = {x[0] - along * z[0], x[1] - along * z[1], x[2] - along * z[2]};
        const double norm = std::sqrt(Dot(x, x));
        x = {x[0] / norm, x[1] / norm, x[2] / norm};
    }
    // Local y completes the frame: y = x × z (for the non-vertical member this is x0·sin + y0·cos).
    const Vector3 y = Cross(x, z);
    return {x, z, y};
}

EndCoefficients EndCoefficientsOf(int endCode)
{
    switch (endCode) {
    case 0: return {4, 4, 2};
    case 1: return {0, 3, 0};
    case 2: return {3, 0, 0};
    default: return {0, 0, 0};
    }
}

void LocalStiffness(const ElementSection& section, double length, int codeYZ, int codeXZ, bool torsionHeld,
                    Matrix12& S)
{
    S = {};
    const double L = length;
    const double axial = section.E * section.A / L;
    const double torsion = torsionHeld ? section.G * section.J / L : 0.0;

    auto setPair = [&S](int i, int j, double value) {
        S[i][j] = value;
        S[j][i] = value;
    };
    setPair(2, 2, axial);
    setPair(8, 8, axial);
    setPair(2, 8, -axial);
    setPair(5, 5, torsion);
    setPair(11, 11, torsion);
    setPair(5, 11, -torsion);

    // y-z plane: deflection along y (slots 3, 9), rotation about x (slots 4, 10), Ix.
    const EndCoefficients p = EndCoefficientsOf(codeYZ);
    const double eiYZ = section.E * section.Ix;
    const double rI = p.I * eiYZ / L, rJ = p.J * eiYZ / L, rIJ = p.IJ * eiYZ / L;
    const double vI = (p.I + p.IJ) * eiYZ / (L * L), vJ = (p.J + p.IJ) * eiYZ / (L * L);
    const double v = (p.I + p.J + 2 * p.IJ) * eiYZ / (L * L * L);
    setPair(3, 3, v);
    setPair(9, 9, v);
    setPair(3, 9, -v);
    setPair(3, 4, vI);
    setPair(4, 9, -vI);
    setPair(3, 10, vJ);
    setPair(9, 10, -vJ);
    setPair(4, 4, rI);
    setPair(10, 10, rJ);
    setPair(4, 10, rIJ);

    // x-z plane: deflection along x (slots 1, 7), rotation about y (slots 6, 12), Iy. A positive rotation
    // about y turns the member toward -x, hence the opposite coupling signs.
    const EndCoefficients q = EndCoefficientsOf(codeXZ);
    const double eiXZ = section.E * section.Iy;
    const double rIp = q.I * eiXZ / L, rJp = q.J * eiXZ / L, rIJp = q.IJ * eiXZ / L;
    const double vIp = (q.I + q.IJ) * eiXZ / (L * L), vJp = (q.J + q.IJ) * eiXZ / (L * L);
    const double vp = (q.I + q.J + 2 * q.IJ) * eiXZ / (L * L * L);
    setPair(1, 1, vp);
    setPair(7, 7, vp);
    setPair(1, 7, -vp);
    setPair(1, 6, -vIp);
    setPair(6, 7, vIp);
    setPair(1, 12, -vJp);
    setPair(7, 12, vJp);
    setPair(6, 6, rIp);
    setPair(12, 12, rJp);
    setPair(6, 12, rIJp);
}

void TransformationMatrix(const AxisRotation& axes, Matrix12& T)
{
    T = {};
    for (int block = 0; block < 4; ++block)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                T[1 + 3 * block + r][1 + 3 * block + c] = axes[r][c];
}

namespace {

// The first slot of the 3 × 3 block that slot i (1..12) lies in.
int blockStart(int i) { return 1 + 3 * ((i - 1) / 3); }

// Whether every term of M (slots 1..12) is finite: x · 0 is ±0 for a finite x and NaN otherwise.
bool allFinite(const Matrix12& M)
{
    double probe = 0;
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j)
            probe += M[i][j] * 0.0;
    return probe == 0;
}

// Whether T is 0 outside its four 3 × 3 diagonal blocks, as every transformation matrix is.
bool blockDiagonal(const Matrix12& T)
{
    double outside = 0;
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j)
            if (blockStart(i) != blockStart(j))
                outside += std::fabs(T[i][j]);
    return outside == 0;
}

void multiplyWhole(const Matrix12& S, const Matrix12& T, Matrix12& K)
{
    Matrix12 TtS{};
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j) {
            double sum = 0;
            for (int k = 1; k <= 12; ++k)
                sum += T[k][i] * S[k][j];
            TtS[i][j] = sum;
        }
    K = {};
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j) {
            double sum = 0;
            for (int k = 1; k <= 12; ++k)
                sum += TtS[i][k] * T[k][j];
            K[i][j] = sum;
        }
}

}  // namespace

void GlobalStiffness(const Matrix12& S, const Matrix12& T, Matrix12& K)
{
    // Each term is the sum over k = 1..12 in order. Where T is block-diagonal, the products with its zeros
    // are ±0, and adding ±0 leaves a sum unchanged (a sum that starts at +0 never becomes -0), so only the
    // products within the blocks are taken: the same terms, bit for bit, for a quarter of the work. A factor
    // that is not finite would turn a product with 0 into NaN: then every product is taken.
    if (!blockDiagonal(T) || !allFinite(S)) {
        multiplyWhole(S, T, K);
        return;
    }
    // Term by term the same sums as the whole product, in the same order of k; the loops run along the
    // rows so that the compiler can take several terms at once.
    Matrix12 TtS{};
    for (int i = 1; i <= 12; ++i)
        for (int k = blockStart(i); k < blockStart(i) + 3; ++k) {
            const double t = T[k][i];
            for (int j = 1; j <= 12; ++j)
                TtS[i][j] += t * S[k][j];
        }
    if (!allFinite(TtS)) {
        multiplyWhole(S, T, K);
        return;
    }
    K = {};
    for (int i = 1; i <= 12; ++i)
        for (int first = 1; first <= 12; first += 3)
            for (int k = first; k < first + 3; ++k) {
                const double t = TtS[i][k];
                for (int j = first; j < first + 3; ++j)
                    K[i][j] += t * T[k][j];
            }
}

}  // namespace kiv3d
