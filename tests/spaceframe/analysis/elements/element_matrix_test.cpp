// Element axes, stiffness and the ".STF" record of single elements.

#include "tests/spaceframe/analysis/helpers/model_builder.h"

#include "spaceframe/analysis/elements/element_stiffness.h"
#include "spaceframe/analysis/elements/member_load_index.h"
#include "spaceframe/analysis/elements/write_element_matrices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv3d {
namespace {

using testing::ModelBuilder;
using testing::Section;

void expectVector(const Vector3& v, double x, double y, double z, double tolerance = 1e-12)
{
    EXPECT_NEAR(v[0], x, tolerance);
    EXPECT_NEAR(v[1], y, tolerance);
    EXPECT_NEAR(v[2], z, tolerance);
}

TEST(ElementAxes, HorizontalMemberAlongXAtAngleZero)
{
    const AxisRotation r = ElementAxes(4, 0, 0, 0);
    expectVector(r[0], 0, -1, 0);  // local x
    expectVector(r[1], 1, 0, 0);   // local z
    expectVector(r[2], 0, 0, 1);   // local y
}

TEST(ElementAxes, ColumnFromBottomToTop)
{
    const AxisRotation r = ElementAxes(0, 0, 3, 0);
    expectVector(r[0], 0, 1, 0);
    expectVector(r[2], 1, 0, 0);
    // A tiny horizontal offset keeps the vertical rule, with axes made exactly perpendicular to the member.
    const AxisRotation leaning = ElementAxes(0.00001, 0, 3, 0);
    EXPECT_NEAR(leaning[0][1], 1, 1e-9);
    EXPECT_NEAR(leaning[2][0], 1, 1e-9);
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            double dot = 0;
            for (int k = 0; k < 3; ++k)
                dot += leaning[a][k] * leaning[b][k];
            EXPECT_NEAR(dot, a == b ? 1 : 0, 1e-14);
        }
}

TEST(ElementAxes, AnglesAreReducedOnce)
{
    EXPECT_DOUBLE_EQ(ElementAngleRadians(200), 20 / 57.295);
    EXPECT_DOUBLE_EQ(ElementAngleRadians(370), 10 / 57.295);
    EXPECT_DOUBLE_EQ(ElementAngleRadians(-100), 80 / 57.295);
    EXPECT_DOUBLE_EQ(ElementAngleRadians(540), 180 / 57.295);
    EXPECT_DOUBLE_EQ(ElementAngleRadians(45), 45 / 57.295);
}

TEST(ElementAxes, AxesAreOrthonormalForAnyDirectionAndAngle)
{
    const double directions[][3] = {{1, 2, 3}, {-2, 0.5, 1}, {0, 4, 3}, {3, 0, -4}, {0.003, 0, 3}, {-1, -1, 0}};
    for (const auto& d : directions)
        for (const double theta : {0.0, 0.3, 1.2, -0.7}) {
            const AxisRotation r = ElementAxes(d[0], d[1], d[2], theta);
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b) {
                    double dot = 0;
                    for (int k = 0; k < 3; ++k)
                        dot += r[a][k] * r[b][k];
                    EXPECT_NEAR(dot, a == b ? 1 : 0, 1e-13);
                }
            // Local x stays horizontal at angle 0 for a member that is not vertical.
            if (theta == 0 && !IsVerticalElement(d[0], d[1], d[2])) {
                EXPECT_NEAR(r[0][2], 0, 1e-15);
            }
        }
}

TEST(ElementStiffness, HeldElementTermsAndReleasedPlanes)
{
    ElementSection section;
    section.E = 2e7;
    section.G = 8e6;
    section.A = 0.01;
    section.Ix = 2e-4;
    section.Iy = 5e-5;
    section.J = 3e-5;
    const double L = 4, EI = 2e7 * 2e-4, EIy = 2e7 * 5e-5;
    Matrix12 S;
    LocalStiffness(section, L, 0, 0, true, S);
    EXPECT_DOUBLE_EQ(S[2][2], 2e7 * 0.01 / L);
    EXPECT_DOUBLE_EQ(S[5][11], -8e6 * 3e-5 / L);
    EXPECT_DOUBLE_EQ(S[3][3], 12 * EI / (L * L * L));
    EXPECT_DOUBLE_EQ(S[3][4], 6 * EI / (L * L));
    EXPECT_DOUBLE_EQ(S[4][10], 2 * EI / L);
    EXPECT_DOUBLE_EQ(S[1][6], -6 * EIy / (L * L));
    EXPECT_DOUBLE_EQ(S[6][7], 6 * EIy / (L * L));
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j)
            EXPECT_EQ(S[i][j], S[j][i]);
    // End J hinged: propped terms 3EI/L³, 3EI/L², 3EI/L.
    LocalStiffness(section, L, 2, 0, true, S);
    EXPECT_DOUBLE_EQ(S[3][3], 3 * EI / (L * L * L));
    EXPECT_DOUBLE_EQ(S[3][4], 3 * EI / (L * L));
    EXPECT_DOUBLE_EQ(S[4][4], 3 * EI / L);
    EXPECT_EQ(S[10][10], 0);
    // End codes 3 to 5: no bending in that plane; axial and torsion stay (unless the torsion is free).
    for (const int code : {3, 4, 5}) {
        LocalStiffness(section, L, code, code, true, S);
        for (const int slot : {1, 3, 4, 6, 7, 9, 10, 12})
            for (int j = 1; j <= 12; ++j)
                EXPECT_EQ(S[slot][j], 0) << code;
        EXPECT_GT(S[2][2], 0);
        EXPECT_GT(S[5][5], 0);
    }
    LocalStiffness(section, L, 5, 5, false, S);
    EXPECT_EQ(S[5][5], 0);
    EXPECT_EQ(S[5][11], 0);
}

class ElementRecord : public ::testing::Test {
protected:
    ProgramState s;
    AnalysisState a;

    // Builds the record of element 1, the only member, with all its directions as equations.
    void build(std::int32_t rotationEquations = 1)
    {
        s.AnalysisElementCount = s.MemberCount;
        for (std::int32_t m = 1; m <= s.MemberCount; ++m) {
            AnalysisElementRecord& e = s.AnalysisElementTable[m];
            e = AnalysisElementRecord{};
            e.Member = m;
            e.JointI = s.MemberTable[m].JointI;
            e.JointJ = s.MemberTable[m].JointJ;
        }
        for (std::int32_t j = 1; j <= s.JointCount; ++j)
            for (int d = 1; d <= 6; ++d)
                s.JointTable[j].Equation[d] = d <= 3 ? 1 : rotationEquations;
        BuildElementMatrix(s, a, 1, MemberLoadIndex(s));
    }
};

TEST_F(ElementRecord, StiffnessIsSymmetricAndTheRotationOrthogonal)
{
    ModelBuilder m(s, "");
    m.Joint(1, 2, 0);
    m.Joint(4, -1, 2.5f);
    m.Member(1, 2, Section{80, 9000, 3000, 100}, 30);
    build();
    const ElementMatrixRecord& r = a.CurrentElementMatrix;
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j) {
            EXPECT_NEAR(r.K(i, j), r.K(j, i), 1e-6 * std::fabs(r.K(i, i)));
            double product = 0;
            for (int k = 1; k <= 12; ++k)
                product += double(r.T(k, i)) * r.T(k, j);
            EXPECT_NEAR(product, i == j ? 1 : 0, 1e-6);
        }
    for (int k = 0; k <= 12; ++k) {
        EXPECT_EQ(r.K(0, k), 0);
        EXPECT_EQ(r.T(k, 0), 0);
    }
}

TEST_F(ElementRecord, ZeroSectionValuesAnalyseAsOneButStayInTheTable)
{
    ModelBuilder m(s, "");
    m.Joint(0, 0, 0);
    m.Joint(5, 0, 0);
    m.Member(1, 2, Section{100, 20000, 5000, 0});
    s.MemberTable[1].Material = 3;
    s.MaterialTable[4].E = 3e6;
    s.MaterialTable[4].Poisson = 0.2f;
    build();
    // Torsion GJ/L with J = 1 cm⁴ and G = E / (2 (1 + ν)) of material row 4: about local z, which is
    // global X for this member.
    const double G = 3e6 * 0.5 / 1.2;
    EXPECT_NEAR(a.CurrentElementMatrix.K(4, 4), G * 1e-8 / 5, 1e-9);
    EXPECT_NEAR(a.CurrentElementMatrix.K(1, 1), 3e6 * 0.01 / 5, 1e-1);
    EXPECT_EQ(s.MemberTable[1].Ib, 0);
    EXPECT_EQ(s.CurrentMember.Ib, 1);
}

TEST_F(ElementRecord, CoincidentJointsGiveAnAllZeroRecord)
{
    ModelBuilder m(s, "");
    m.Joint(2, 2, 2);
    m.Joint(2, 2, 2);
    m.Member(1, 2, Section{});
    m.MemberLoad(1, 1, 2, 1, 1, 1, 0, 1000);
    build();
    EXPECT_EQ(a.CurrentElementMatrix, ElementMatrixRecord{});
}

TEST_F(ElementRecord, UniformLoadInDirectionYOnAMemberAlongX)
{
    // Both ends held, w over the whole member: end I takes +wL/2 along Z and -wL²/12 about Y (global
    // fixed-end forces); end J +wL/2 along Z and +wL²/12 about Y.
    ModelBuilder m(s, "");
    m.Joint(0, 0, 0);
    m.Joint(6, 0, 0);
    m.Member(1, 2, Section{});
    const float w = 2;
    m.MemberLoad(1, 1, 2, 1, w, w, 0, 1000);
    m.MemberLoad(1, 2, 1, 1, w, w, 0, 1000);  // direction X in loading 2
    build();
    const ElementMatrixRecord& r = a.CurrentElementMatrix;
    EXPECT_NEAR(r.FE(3, 1), w * 6 / 2, 1e-5);
    EXPECT_NEAR(r.FE(5, 1), -w * 36 / 12, 1e-5);
    EXPECT_NEAR(r.FE(9, 1), w * 6 / 2, 1e-5);
    EXPECT_NEAR(r.FE(11, 1), w * 36 / 12, 1e-5);
    EXPECT_NEAR(r.FE(4, 1), 0, 1e-6);
    // Direction X at angle 0 acts along local x (global -Y): moments about local y (global Z), no torsion.
    EXPECT_NEAR(std::fabs(r.FE(2, 2)), w * 6 / 2, 1e-5);
    EXPECT_NEAR(std::fabs(r.FE(6, 2)), w * 36 / 12, 1e-5);
    EXPECT_NEAR(r.FE(4, 2), 0, 1e-6);
    EXPECT_NEAR(r.FE(3, 2), 0, 1e-6);
    // Columns of loadings without loads stay 0.
    EXPECT_EQ(r.FE(3, 3), 0);
}

TEST_F(ElementRecord, TorsionIsKeptOnlyBetweenJointsWithRotations)
{
    ModelBuilder m(s, "");
    m.Joint(0, 0, 0);
    m.Joint(4, 0, 0);
    m.Member(1, 2, Section{100, 20000, 5000, 3000}, 0, 0, 1);
    build(1);
    EXPECT_GT(a.CurrentElementMatrix.K(10, 10), 0);
    build(0);  // no rotation equations at the joints: the hinged end turns freely about the member axis
    EXPECT_EQ(a.CurrentElementMatrix.K(10, 10), 0);
    EXPECT_EQ(a.CurrentElementMatrix.K(4, 4), 0);
}

}  // namespace
}  // namespace kiv3d
