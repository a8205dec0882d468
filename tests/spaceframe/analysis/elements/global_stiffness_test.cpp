// K = Tᵀ · S · T takes only the products within T's diagonal blocks; every term must come out bit for bit
// as the whole product over k = 1..12 gives it, for elements in every direction, with every end code, and
// with factors that are not finite (where 0 · ∞ makes the whole product NaN).

#include "spaceframe/analysis/elements/element_stiffness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace kiv3d {
namespace {

// The definition, every product taken in the order k = 1..12.
Matrix12 wholeProduct(const Matrix12& S, const Matrix12& T)
{
    Matrix12 TtS{}, K{};
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j) {
            double sum = 0;
            for (int k = 1; k <= 12; ++k)
                sum += T[k][i] * S[k][j];
            TtS[i][j] = sum;
        }
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j) {
            double sum = 0;
            for (int k = 1; k <= 12; ++k)
                sum += TtS[i][k] * T[k][j];
            K[i][j] = sum;
        }
    return K;
}

// Terms whose bits differ (NaN matches NaN).
int differingTerms(const Matrix12& x, const Matrix12& y)
{
    int differing = 0;
    for (int i = 0; i <= 12; ++i)
        for (int j = 0; j <= 12; ++j) {
            const bool bothNaN = std::isnan(x[i][j]) && std::isnan(y[i][j]);
            differing += !bothNaN && std::memcmp(&x[i][j], &y[i][j], sizeof(double)) != 0;
        }
    return differing;
}

TEST(GlobalStiffness, SameBitsAsTheWholeProduct)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-6, 6), angle(-120, 400);
    const double directions[][3] = {{0, 0, 3.2}, {0, 0, -3.2}, {5, 0, 0}, {0, -4, 0}, {3, 4, 0}, {1e-7, 0, 3}};
    ElementSection section{0.00538, 8.356e-5, 6.04e-6, 2e-7, 2.1e7, 8.1e6};
    int elements = 0;
    for (int k = 0; k < 2000; ++k) {
        double d[3];
        if (k < 6 * 6) {
            std::copy(directions[k % 6], directions[k % 6] + 3, d);
        } else {
            for (double& value : d)
                value = coordinate(random);
        }
        const double length = RoundedElementLength(d[0], d[1], d[2]);
        if (!(length > 0))
            continue;
        Matrix12 S, T, K;
        LocalStiffness(section, length, k % 6, (k / 6) % 6, k % 7 != 0, S);
        TransformationMatrix(ElementAxes(d[0], d[1], d[2], ElementAngleRadians(k < 36 ? 0 : angle(random))), T);
        GlobalStiffness(S, T, K);
        ASSERT_EQ(differingTerms(K, wholeProduct(S, T)), 0) << "element " << k;
        ++elements;
    }
    EXPECT_GT(elements, 1900);
}

TEST(GlobalStiffness, FactorsThatAreNotFiniteSpreadAsInTheWholeProduct)
{
    Matrix12 S, T, K;
    LocalStiffness({0.01, 1e-4, 1e-4, 1e-6, 2.1e7, 8.1e6}, 2.5, 0, 0, true, S);
    TransformationMatrix(ElementAxes(1, 2, 2, 0.3), T);
    struct Case {
        const char* name;
        void (*change)(Matrix12& s, Matrix12& t);
    } cases[] = {
        {"infinite stiffness", [](Matrix12& s, Matrix12&) { s[2][2] = std::numeric_limits<double>::infinity(); }},
        {"NaN stiffness", [](Matrix12& s, Matrix12&) { s[3][9] = std::nan(""); }},
        {"finite factors overflowing in Tᵀ · S",
         [](Matrix12& s, Matrix12& t) {
             for (int k = 4; k <= 6; ++k) {
                 s[k][4] = std::numeric_limits<double>::max();
                 t[k][4] = 1;
             }
         }},
        {"NaN rotation", [](Matrix12&, Matrix12& t) { t[5][5] = std::nan(""); }},
    };
    for (const Case& c : cases) {
        Matrix12 s = S, t = T;
        c.change(s, t);
        GlobalStiffness(s, t, K);
        const Matrix12 expected = wholeProduct(s, t);
        EXPECT_EQ(differingTerms(K, expected), 0) << c.name;
        int nan = 0;
        for (int i = 1; i <= 12; ++i)
            for (int j = 1; j <= 12; ++j)
                nan += std::isnan(expected[i][j]);
        EXPECT_GT(nan, 0) << c.name;  // the case does reach the products with T's zeros
    }

    // A matrix that is not block-diagonal is multiplied whole.
    Matrix12 t = T;
    t[1][7] = 0.5;
    GlobalStiffness(S, t, K);
    EXPECT_EQ(differingTerms(K, wholeProduct(S, t)), 0);
}

}  // namespace
}  // namespace kiv3d
