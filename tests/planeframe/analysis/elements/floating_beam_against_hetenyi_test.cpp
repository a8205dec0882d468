// A floating foundation beam of moderate stiffness, free at both ends, loaded at its middle, against the
// closed forms of the finite beam on an elastic bed (k = Ko·b, λ = (k / 4EI)^¼, length l):
//   settlement at the middle  w_c = Pλ/(2k) · (cosh λl + cos λl + 2) / (sinh λl + sin λl)
//   settlement at the ends    w_e = 2Pλ/k · cosh(λl/2) · cos(λl/2) / (sinh λl + sin λl)
//   moment at the middle      M_c = P/(4λ) · (cosh λl − cos λl) / (sinh λl + sin λl)
// which at λl → 0 are the rigid block's P/(kl), P/(kl) and Pl/8. From a nearly rigid beam (λl = 0.05) to a
// long flexible one (λl = 8), on soft and stiff beds, in 2 to 20 members: a sound beam always runs, and gives
// these numbers; a beam typed as one member with joints lying on it does the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/planeframe/analysis/plane_frame_builder.h"

namespace kiv1 {
namespace {

using testing_support::PlaneFrameBuilder;

constexpr double Length = 10, Width = 1;

struct Hetenyi {
    double middle, ends, moment;
};

Hetenyi ClosedForm(double P, double k, double lambda)
{
    const double t = lambda * Length, below = std::sinh(t) + std::sin(t);
    return {P * lambda / (2 * k) * (std::cosh(t) + std::cos(t) + 2) / below,
            2 * P * lambda / k * std::cosh(t / 2) * std::cos(t / 2) / below, P / (4 * lambda) * (std::cosh(t) - std::cos(t)) / below};
}

TEST(FloatingBeamAgainstHetenyi, MiddleLoadGivesTheClosedFormsAtEveryStiffness)
{
    for (const double ko : {1.0, 100.0, 1e4})
        for (const double lambdaL : {0.05, 0.3, 1.0, 2.0, 4.0, 8.0})
            for (const int members : {2, 4, 10, 20})
                for (const bool oneMember : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << "Ko " << ko << ", λl " << lambdaL << ", " << members << " parts"
                                                      << (oneMember ? " of one member" : " as members"));
                    PlaneFrameBuilder b;
                    b.s.SubgradeModulus = static_cast<float>(ko);
                    // A load that would sink the rigid block 1 cm: the flexible beam sinks some 4 cm under it.
                    const double k = ko * Width, lambda = lambdaL / Length, P = double(float(0.01 * k * Length));
                    const float ix = static_cast<float>(k / (4 * std::pow(lambda, 4) * b.s.ElasticModulus) * 1e8);
                    std::vector<int> joints;
                    for (int i = 0; i <= members; ++i)
                        joints.push_back(b.joint(Length * i / members, 0));
                    if (oneMember)
                        b.member(joints.front(), joints.back(), 0, 0, 1e3, ix, Width);
                    else
                        for (int i = 0; i < members; ++i)
                            b.member(joints[i], joints[i + 1], 0, 0, 1e3, ix, Width);
                    const int middle = joints[members / 2];
                    b.jointLoad(middle, 1, 0, 0, P);
                    const PlaneOutcome outcome = b.run();
                    ASSERT_TRUE(outcome.ok) << outcome.message;
                    const Hetenyi h = ClosedForm(P, k, std::pow(k / (4 * b.EI(ix)), 0.25));
                    EXPECT_NEAR(b.displacement(middle).y, h.middle, 1e-6 * h.middle);
                    EXPECT_NEAR(b.displacement(joints.front()).y, h.ends, 1e-6 * h.middle);
                    EXPECT_NEAR(b.displacement(joints.back()).y, h.ends, 1e-6 * h.middle);
                    EXPECT_NEAR(b.displacement(middle).rotation, 0, 1e-6 * h.middle / Length);
                    for (int e = 1; e <= b.s.AnalysisElementCount; ++e)
                        if (b.element(e).JointJ == middle)
                            EXPECT_NEAR(std::fabs(b.element(e).MomentJ[1]), h.moment, 1e-5 * h.moment);
                }
}

TEST(FloatingBeamAgainstHetenyi, AUniformLoadOnEveryMemberSinksItWithoutBendingBesideAPointLoad)
{
    // The beam in 20 members with a uniform load on each in loading 1 (it sinks q/k and bends nowhere) and
    // the middle load in loading 2 (the closed forms): the two loadings do not spoil each other, from a
    // nearly rigid beam to a flexible one.
    for (const double lambdaL : {0.05, 0.5, 3.0}) {
        SCOPED_TRACE(::testing::Message() << "λl " << lambdaL);
        PlaneFrameBuilder b;
        b.s.LoadCaseCount = std::max(b.s.LoadCaseCount, 2);
        const double ko = 100, k = ko * Width, lambda = lambdaL / Length, q = 2, P = 10;
        b.s.SubgradeModulus = static_cast<float>(ko);
        const float ix = static_cast<float>(k / (4 * std::pow(lambda, 4) * b.s.ElasticModulus) * 1e8);
        std::vector<int> joints;
        for (int i = 0; i <= 20; ++i)
            joints.push_back(b.joint(Length * i / 20, 0));
        const int uniform = b.loadType(0, q);
        for (int i = 0; i < 20; ++i)
            b.memberLoad(b.member(joints[i], joints[i + 1], 0, 0, 1e3, ix, Width), 1, uniform);
        b.jointLoad(joints[10], 2, 0, 0, P);
        const PlaneOutcome outcome = b.run();
        ASSERT_TRUE(outcome.ok) << outcome.message;
        for (const int j : joints) {
            EXPECT_NEAR(b.displacement(j, 1).y, q / k, 1e-6 * q / k);
            EXPECT_NEAR(b.displacement(j, 1).rotation, 0, 1e-6 * q / k / Length);
        }
        for (int e = 1; e <= b.s.AnalysisElementCount; ++e)
            EXPECT_NEAR(b.element(e).MomentI[1], 0, 1e-5 * q * Length * Length);
        const Hetenyi h = ClosedForm(P, k, std::pow(k / (4 * b.EI(ix)), 0.25));
        EXPECT_NEAR(b.displacement(joints[10], 2).y, h.middle, 1e-6 * h.middle);
        EXPECT_NEAR(b.displacement(joints[0], 2).y, h.ends, 1e-6 * h.middle);
    }
}

}  // namespace
}  // namespace kiv1
