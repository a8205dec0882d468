// The guards every result passes before it is kept, on small structures worked out by hand: the balance
// of each joint in the axes and signs of the load vectors (a force F applied to a joint enters as -F, Z
// counted upward and Pz downward), the supports' reactions (whatever balances each direction a support holds,
// and nothing else), and how far joints move. The states are set up as a run leaves them (equations, solution, loads); the element end forces are
// the hand values a run would work out.

#include "spaceframe/analysis/results/result_guards.h"
#include "spaceframe/analysis/results/support_reactions.h"

#include "tests/spaceframe/analysis/helpers/analysis_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

using platform::mechanics::JointBalance;

// A state of `joints` joints and one element from joint 1 to joint 2, one loading; the joints' equations
// numbered in turn, six to a joint, where `engaged` says so.
struct GuardedRun {
    ProgramState s;
    AnalysisState a;

    explicit GuardedRun(int joints = 2)
    {
        s.LanguageFlag = 1;
        s.JointCount = joints;
        s.JointTable.assign(static_cast<std::size_t>(joints) + 1, JointRecord{});
        s.AnalysisElementCount = 1;
        s.AnalysisElementTable.assign(2, AnalysisElementRecord{});
        s.AnalysisElementTable[1].JointI = 1;
        s.AnalysisElementTable[1].JointJ = 2;
        s.LoadCaseCount = 1;
        s.JointLoadTable.assign(2, JointLoadRecord{});
        std::int32_t equation = 0;
        for (int j = 1; j <= joints; ++j)
            for (int d = 1; d <= 6; ++d)
                s.JointTable[static_cast<std::size_t>(j)].Equation[static_cast<std::size_t>(d)] = ++equation;
        a.EquationCount = equation;
        a.LoadVectors.assign(static_cast<std::size_t>(equation) + 1, 0.0);
        a.LostPivot.assign(static_cast<std::size_t>(equation) + 1, 0);
    }
    void Place(int joint, float x, float y, float z)
    {
        JointRecord& r = s.JointTable[static_cast<std::size_t>(joint)];
        r.X = x, r.Y = y, r.Z = z;
    }
    // Joints 2 at (6, 0, 0) and 3 at (6, 0, 8) and a second element from 2 to 3, beside joint 1 at the origin:
    // a frame whose size is the diagonal of their box, 10 m (a state of three joints).
    void TenMetreFrame()
    {
        Place(2, 6, 0, 0);
        Place(3, 6, 0, 8);
        s.AnalysisElementCount = 2;
        s.AnalysisElementTable.push_back({});
        s.AnalysisElementTable[2].JointI = 2;
        s.AnalysisElementTable[2].JointJ = 3;
    }
    // The solution of a joint's direction in loading 1.
    double& Solution(int joint, int direction)
    {
        return a.LoadVectors[static_cast<std::size_t>(s.JointTable[static_cast<std::size_t>(joint)].Equation[static_cast<std::size_t>(direction)])];
    }
    void JointLoad(int joint, float px, float py, float pz, float mx = 0)
    {
        JointLoadRecord& load = s.JointLoadTable[1];
        load = {joint, 1, px, py, pz, mx, 0, 0};
        a.JointLoadRowCount = 1;
    }
    // The joints' balance for element end forces P (global axes, slots 1..12), loads and reactions added.
    JointBalance Balance(const std::vector<std::pair<int, double>>& forces, const std::vector<RestraintReaction>& restraints = {})
    {
        JointBalance balance = NewJointBalance(s);
        double P[13] = {}, fixedEnd[13] = {};
        for (const auto& [slot, value] : forces)
            P[slot] = value;
        AddElementEndForces(s, balance, 1, 1, P, fixedEnd);
        AddLoadsAndReactions(s, a, balance, restraints);
        return balance;
    }
    // The guard's lines for them.
    std::vector<std::string> BalanceLines(const std::vector<std::pair<int, double>>& forces,
                                          const std::vector<RestraintReaction>& restraints = {})
    {
        return BalanceFaultLines(s, a, Balance(forces, restraints));
    }
};

TEST(ResultGuards, HandWorkedStructuresBalanceAndALoadLeftOutDoesNot)
{
    // 1. A cantilever of 10 m along X fixed at joint 1, Pz = 2 t (down) at its tip: the element takes
    //    P_J = (0, 0, -2) from the tip, P_I = (0, 0, 2) and, about the root, M_I = -(10, 0, 0) x (0, 0, -2)
    //    = (0, -20, 0). The fixed support takes what the element puts on it: -2 t along Z (2 t down on it) and
    //    20 tm about Y.
    // 2. The same beam on a pin (joint 1) and a roller (joint 2) under 1 t/m down: the fixed-end forces
    //    carry the load into the element, which takes 3 t up at each end; each support takes -3 t along Z.
    // 3. The cantilever with a torque Mx = 0.5 tm at its tip that a restraint of the solution holds: the
    //    restraint's reaction balances it (-0.5 tm in the load vectors' signs is the torque, +0.5 holds it).
    // A support takes nothing along a direction it does not hold: a pin under the cantilever's root leaves its
    // 20 tm, a beam without its roller its 3 t.
    struct Case {
        const char* what;
        int supportI, supportJ;
        float pz, mx;
        std::vector<std::pair<int, double>> forces;                    // P slot, value
        std::vector<std::pair<std::pair<int, int>, double>> reactions;  // (joint, direction): what its support takes
        std::vector<RestraintReaction> restraints;
        std::vector<std::string> lines;  // the guard's lines; none: every joint balances
    };
    const Case cases[] = {
        {"cantilever", 1, 0, 2, 0, {{9, -2}, {3, 2}, {5, -20}}, {{{1, 3}, -2}, {{1, 5}, 20}}, {}, {}},
        {"cantilever, tip load left out of the solution", 1, 0, 2, 0, {{3, 2}, {5, -20}}, {{{1, 3}, -2}, {{1, 5}, 20}}, {},
         {" Joint 2 not in equilibrium along Z by 2 t in load case 1: internal error of the analysis"}},
        {"cantilever on a pin", 2, 0, 2, 0, {{9, -2}, {3, 2}, {5, -20}}, {{{1, 3}, -2}}, {},
         {" Joint 1 not in equilibrium along RY by 20 tm in load case 1: internal error of the analysis"}},
        {"pin and roller under 1 t/m", 2, 3, 0, 0, {{3, 3}, {9, 3}}, {{{1, 3}, -3}, {{2, 3}, -3}}, {}, {}},
        {"pin, no roller", 2, 0, 0, 0, {{3, 3}, {9, 3}}, {{{1, 3}, -3}}, {},
         {" Joint 2 not in equilibrium along Z by 3 t in load case 1: internal error of the analysis"}},
        {"torque held by a restraint", 1, 0, 0, 0.5f, {}, {{{1, 4}, 0}}, {{2, 4, 1, 0.5}}, {}},
        {"torque without its restraint", 1, 0, 0, 0.5f, {}, {}, {},
         {" Joint 2 not in equilibrium along RX by 0.5 tm in load case 1: internal error of the analysis"}},
    };
    for (const Case& c : cases) {
        GuardedRun run;
        run.Place(2, 10, 0, 0);
        run.s.JointTable[1].Support = static_cast<std::uint8_t>(c.supportI);
        run.s.JointTable[2].Support = static_cast<std::uint8_t>(c.supportJ);
        if (c.pz != 0 || c.mx != 0)
            run.JointLoad(2, 0, 0, c.pz, c.mx);
        const JointBalance balance = run.Balance(c.forces, c.restraints);
        EXPECT_EQ(BalanceFaultLines(run.s, run.a, balance), c.lines) << c.what;
        for (const auto& [place, reaction] : c.reactions)
            EXPECT_DOUBLE_EQ(SupportReaction(balance, place.first, place.second, 1), reaction) << c.what;
    }
}

TEST(ResultGuards, BalanceIsJudgedAgainstTheForcesAtTheJointNotTheTermsTheyWereSummedFrom)
{
    // The tip of the cantilever takes its element's 2 t against its load of 2 t: 4 t of forces. Up to 1e-5 of
    // them passes (1e-5 t: 2.5e-6 of them); 4e-4 t (1e-4 of them) or 1e-3 t is out of balance, however
    // large the products of stiffness and movement the element's end force was summed from: a rigid arm's
    // 2 t comes from terms of 1e12 t that cancel, and judged against those an error of 1e-3 t in the soft
    // members beside it would pass.
    struct Case {
        double error;
        bool balances;
    };
    for (const Case c : {Case{1e-8, true}, Case{1e-5, true}, Case{4e-4, false}, Case{1e-3, false}}) {
        GuardedRun run;
        run.Place(2, 10, 0, 0);
        run.s.JointTable[1].Support = 1;
        run.JointLoad(2, 0, 0, 2);
        const auto lines = run.BalanceLines({{9, -2 + c.error}, {3, 2}, {5, -20}});
        EXPECT_EQ(lines.empty(), c.balances) << c.error;
    }
}

TEST(ResultGuards, ForcesAndMomentsAreJudgedEachAgainstTheirOwnKindInEveryLoading)
{
    // At one joint, forces of 1e6 t cancel along X while 0.01 tm of moment is left about Z: against the
    // moments at the joint (0.01 tm) that is all of them, out of balance, though it is 1e-8 of the forces. In
    // loading 2 the moments cancel and 0.5 t is left along Y beside the 1e6 t: 2.5e-7 of the joint's forces
    // (2e6 t), within the guard's 1e-5; in loading 3, 30 t is 1.5e-5 of them, out of balance. Each loading
    // is judged on its own, in order.
    JointBalance balance(1, {0, 1, 1, 1, 2, 2, 2}, 3);
    for (int loading = 1; loading <= 3; ++loading) {
        balance.Add(1, 1, loading, 1e6);
        balance.Add(1, 1, loading, -1e6);
    }
    balance.Add(1, 6, 1, 0.01);
    balance.Add(1, 6, 2, 0.01);
    balance.Add(1, 6, 2, -0.01);
    balance.Add(1, 2, 2, 0.5);
    balance.Add(1, 2, 3, 30);
    const std::vector<JointBalance::Imbalance> found = balance.OutOfBalance();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Loading, 1);
    EXPECT_EQ(found[0].Direction, 6);
    EXPECT_DOUBLE_EQ(found[0].Force, 0.01);
    EXPECT_EQ(found[1].Loading, 3);
    EXPECT_EQ(found[1].Direction, 2);
    EXPECT_DOUBLE_EQ(found[1].Force, 30);
    // A sum that is not a number is out of balance whatever the forces beside it.
    balance.Add(1, 3, 2, std::nan(""));
    EXPECT_EQ(balance.OutOfBalance().size(), 3u);
}

TEST(ResultGuards, WhatTheLoadingsRoundingLeavesWhereLittleActsIsNoImbalance)
{
    // A column's fixed foot where only axial force arrives: its moments are nothing, and the elimination
    // leaves its spring some 1e-19 of the frame's loads as a moment (4.8e-18 tm was seen under 10 t on
    // each of four columns). Against the loading's largest forces at a joint (20 t at the foot: 10 t each
    // way) times the frame's size (10 m), anything up to 1e-6 of them (2e-4 tm) lies below what the results
    // show; 1e-3 tm, 5e-6 of them, is out of balance. Forces are measured the same way against the
    // loading's largest moments over the frame's size: beside a joint where moments of 100 tm cancel (200 tm
    // of them, 20 t over 10 m), 1e-6 t along Z at a joint where nothing else acts is nothing, 1e-4 t (5e-6
    // of them) is out of balance.
    for (const auto& [moment, balances] : {std::pair{4.8e-18, true}, std::pair{1e-6, true}, std::pair{1e-3, false}}) {
        JointBalance balance(2, {0, 1, 1, 1, 2, 2, 2}, 1);
        balance.Add(1, 3, 1, 10);
        balance.Add(1, 3, 1, -10);
        balance.Add(1, 5, 1, moment);
        EXPECT_EQ(balance.OutOfBalance(10).empty(), balances) << moment;
    }
    for (const auto& [force, balances] : {std::pair{1e-6, true}, std::pair{1e-4, false}}) {
        JointBalance balance(2, {0, 1, 1, 1, 2, 2, 2}, 1);
        balance.Add(1, 6, 1, 100);
        balance.Add(1, 6, 1, -100);
        balance.Add(2, 3, 1, force);
        EXPECT_EQ(balance.OutOfBalance(10).empty(), balances) << force;
    }
}

TEST(ResultGuards, ALoadOnAHeldDirectionGoesIntoTheSupport)
{
    // A bar's pinned end has no rotation equations; a moment My = 3 tm typed at that joint goes straight into
    // a fixed support, which takes it: 3 tm about Y (the load as the assembly sums it is -My = -3). Without the
    // support the run fails before the guards (a load without an equation); the guard alone finds 3 tm out of
    // balance.
    for (const bool held : {true, false}) {
        GuardedRun run;
        run.Place(2, 4, 0, 0);
        run.s.JointTable[1].Support = held ? 1 : 0;
        for (int d = 4; d <= 6; ++d)
            run.s.JointTable[1].Equation[static_cast<std::size_t>(d)] = 0;
        run.s.JointLoadTable[1] = {1, 1, 0, 0, 0, 0, 3, 0};
        run.a.JointLoadRowCount = 1;
        const JointBalance balance = run.Balance({});
        const auto lines = BalanceFaultLines(run.s, run.a, balance);
        EXPECT_EQ(lines.empty(), held);
        if (held) {
            EXPECT_DOUBLE_EQ(SupportReaction(balance, 1, 5, 1), 3);
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{" Joint 1 not in equilibrium along RY by 3 tm in load case 1: internal error of the analysis"});
        }
    }
}

TEST(ResultGuards, MovementsBeyondTheStructuresSizeOrARadianAreNamed)
{
    // A frame of joints at (0, 0, 0), (6, 0, 0) and (6, 0, 8): its size is the diagonal of their box, 10 m.
    // Joint 3 in the table moves (6, 0, 8) (10 m: within) or (6.3, 0, 8.4) (10.5 m: beyond), and turns
    // (0, 0, 1) (1 rad: within) or (0.6, 0.81, 0) (1.008 rad: beyond). A movement that is not a number is
    // beyond reach.
    struct Case {
        double move[3], turn[3];
        std::vector<std::string> lines;
    };
    const std::string size = ": a linear analysis does not hold for a movement beyond the structure's size (10 m)";
    const std::string radian = ": a linear analysis does not hold for a turn beyond a radian";
    const Case cases[] = {
        {{6, 0, 8}, {0, 0, 1}, {}},
        {{6.3, 0, 8.4}, {0, 0, -1}, {" Joint 3 moves 10.5 m in load case 1" + size}},
        {{-6, 0, -8}, {0.6, 0.81, 0}, {" Joint 3 turns 1.008 rad in load case 1" + radian}},
        {{6.3, 0, -8.4}, {0, -0.6, -0.81}, {" Joint 3 moves 10.5 m in load case 1" + size,
                                           " Joint 3 turns 1.008 rad in load case 1" + radian}},
        {{NAN, 0, 0}, {0, 0, 0}, {" Joint 3 moves nan m in load case 1" + size}},
    };
    for (const Case& c : cases) {
        GuardedRun run(3);
        run.TenMetreFrame();
        for (int d = 1; d <= 3; ++d) {
            run.Solution(3, d) = c.move[d - 1];
            run.Solution(3, 3 + d) = c.turn[d - 1];
        }
        EXPECT_EQ(MovementFaultLines(run.s, run.a), c.lines);
    }
}

TEST(ResultGuards, CombinationsAreJudgedAsTheReadersFormThem)
{
    // The frame of the test above (size 10 m), two load cases: joint 3 moves (6, 0, 0) and turns (0, 0, 0.6)
    // in case 1, moves (0, 0, 8) and turns (0, 0, 0.5) in case 2; each within reach. A combination moves it
    // f1 · (6, 0, 0) + f2 · (0, 0, 8) and turns it (f1 · 0.6 + f2 · 0.5) about Z:
    //   1: 1.0 + 1.0 moves 10 m (within) and turns 1.1 rad (beyond);
    //   2: 1.05 + 1.05 moves 10.5 m and turns 1.155 rad (both beyond);
    //   3: 1.0 - 1.0 moves 10 m and turns 0.1 rad (within);
    //   4: a factor of 100 on load case 3, which the model no longer has: no reader takes it (within);
    // and combination 5, 5 + 5, lies beyond CombinationCount = 4: no reader forms it.
    // The run judges them from its solution, the results switch from the ".DEP" records: the same lines.
    GuardedRun run(3);
    run.TenMetreFrame();
    run.s.LoadCaseCount = 2;
    run.a.LoadVectors.assign(static_cast<std::size_t>(2 * run.a.EquationCount) + 1, 0.0);
    const double moved[3][7] = {{}, {0, 6, 0, 0, 0, 0, 0.6}, {0, 0, 0, 8, 0, 0, 0.5}};
    for (int c = 1; c <= 2; ++c)
        for (int d = 1; d <= 6; ++d) {
            const std::int32_t e = run.s.JointTable[3].Equation[static_cast<std::size_t>(d)];
            run.a.LoadVectors[static_cast<std::size_t>(e - 1) * 2 + static_cast<std::size_t>(c)] = moved[c][d];
        }
    run.s.CombinationCount = 4;
    const float factors[6][4] = {{}, {0, 1, 1, 0}, {0, 1.05f, 1.05f, 0}, {0, 1, -1, 0}, {0, 0, 0, 100}, {0, 5, 5, 0}};
    for (int k = 1; k <= 5; ++k)
        for (int c = 1; c <= 3; ++c)
            run.s.CombinationFactors[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] = factors[k][c];
    const std::vector<std::string> lines = {
        " Joint 3 turns 1.1 rad in combination 1: a linear analysis does not hold for a turn beyond a radian",
        " Joint 3 moves 10.5 m in combination 2: a linear analysis does not hold for a movement beyond the structure's "
        "size (10 m)",
        " Joint 3 turns 1.155 rad in combination 2: a linear analysis does not hold for a turn beyond a radian",
    };
    EXPECT_EQ(MovementFaultLines(run.s, run.a), lines);

    const std::string path = testing::FreshFolder("combination_guard") + "/G.DEP";
    RandomAccessFile file;
    ASSERT_TRUE(file.Open(path, JointDisplacementRecordLength));
    for (std::int32_t j = 1; j <= 3; ++j)
        for (int c = 1; c <= 2; ++c) {
            JointDisplacementRecord record;
            for (int d = 1; d <= 6 && j == 3; ++d)
                record[d] = moved[c][d];
            ASSERT_TRUE(file.Put(DisplacementRecordNumber(j, c, 2), record));
        }
    const std::span<const AnalysisElementRecord> elements(run.s.AnalysisElementTable.data() + 1, 2);
    EXPECT_EQ(CombinationMovementFaultLines(run.s, file, elements), lines);

    // The factors brought within reach (0.9 + 0.9: 9 m, 0.99 rad), nothing is left to say.
    for (int k = 1; k <= 2; ++k)
        run.s.CombinationFactors[static_cast<std::size_t>(k)] = {0, 0.9f, 0.9f};
    EXPECT_EQ(MovementFaultLines(run.s, run.a), std::vector<std::string>{});
    EXPECT_EQ(CombinationMovementFaultLines(run.s, file, elements), std::vector<std::string>{});
}

}  // namespace
}  // namespace kiv3d
