// A load combination moves its joints by the factored sum of its load cases' movements: two cases each
// within reach can together move a joint beyond what a linear analysis stands for. The run judges every
// combination as the readers form it, and fails naming the combination.

#include "tests/spaceframe/analysis/helpers/typed_structures.h"

#include "spaceframe/analysis/results/result_combinations.h"
#include "spaceframe/analysis/results/result_stamp.h"
#include "spaceframe/analysis/run_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

// A cantilever of 10 m along X, fixed at joint 1, with Ix = 10 cm⁴ (EI = 2.1e7 · 1e-7 = 2.1 tm²): a tip
// load Pz moves the tip δ = PL³/(3EI) = P · 1000 / 6.3 and turns it θ = PL²/(2EI) = 1.5 δ / L. A bar of the
// same length with A = 1 cm² (EA = 2100 t) lengthens PL/EA = P / 210 under P along it, without turning.
// Each load case moves the tip 6 m: 0.0378 t across the cantilever (θ = 0.9 rad) or 1260 t along the bar.
constexpr float AcrossFor6m = float(6 * 6.3e-3);
constexpr float AlongFor6m = 1260.0f;

struct Tip {
    ProgramState s;
    std::string base;

    // Case 1 moves the tip +6 m along the load (down, or along X for the bar), case 2 `second` times that;
    // combination k has the factors factors[k - 1].
    Tip(const std::string& path, bool bar, double second, const std::vector<std::pair<float, float>>& factors)
        : base(path)
    {
        s.LanguageFlag = 1;
        ModelBuilder m(s, path);
        m.Joint(0, 0, 0, 1);
        m.Joint(10, 0, 0);
        m.Member(1, 2, bar ? Section{1, 10000, 10000, 10000} : Section{100, 10, 10000, 10000});
        const float p = bar ? AlongFor6m : AcrossFor6m, q = static_cast<float>(second * p);
        if (bar) {
            m.JointLoad(2, 1, p, 0, 0);
            m.JointLoad(2, 2, q, 0, 0);
        } else {
            m.JointLoad(2, 1, 0, 0, p);
            m.JointLoad(2, 2, 0, 0, q);
        }
        m.Combinations(factors);
    }
};

std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string SizeReason = ": a linear analysis does not hold for a movement beyond the structure's size (10 m)";
const std::string RadianReason = ": a linear analysis does not hold for a turn beyond a radian";

TEST(CombinationReach, ACombinationBeyondReachFailsTheRunNamingIt)
{
    // Case 2 moves the tip `second` times case 1's 6 m; a combination moves it (f1 + second · f2) · 6 m
    // and turns the cantilever's tip 0.15 rad per metre of that. Within 10 m and 1 rad the run stands and the
    // readers' combination of the stored cases is that sum; beyond, the run fails naming the combination.
    struct Case {
        const char* what;
        bool bar;
        double second;
        std::vector<std::pair<float, float>> factors;
        std::vector<std::string> lines;  // the report's lines before the closing line; none: the run stands
    };
    const std::string moves = " Joint 2 moves ", turns = " Joint 2 turns ";
    const Case cases[] = {
        {"1.0 G + 1.0 Q: 12 m, 1.8 rad", false, 1, {{1, 1}},
         {moves + "12 m in combination 1" + SizeReason, turns + "1.8 rad in combination 1" + RadianReason}},
        {"1.4 G + 1.6 Q: 18 m, 2.7 rad", false, 1, {{1.4f, 1.6f}},
         {moves + "18 m in combination 1" + SizeReason, turns + "2.7 rad in combination 1" + RadianReason}},
        {"0.7 G + 0.5 Q: 7.2 m, 1.08 rad", false, 1, {{0.7f, 0.5f}}, {turns + "1.08 rad in combination 1" + RadianReason}},
        {"0.6 G + 0.5 Q: 6.6 m, 0.99 rad", false, 1, {{0.6f, 0.5f}}, {}},
        {"0.5 G + 0.5 Q: 6 m, 0.9 rad", false, 1, {{0.5f, 0.5f}}, {}},
        {"the second of two combinations", false, 1, {{0.5f, 0.5f}, {1, 1}},
         {moves + "12 m in combination 2" + SizeReason, turns + "1.8 rad in combination 2" + RadianReason}},
        {"Q upward, G + Q: they cancel", false, -1, {{1, 1}}, {}},
        {"Q upward, G - Q: 12 m", false, -1, {{1, -1}},
         {moves + "12 m in combination 1" + SizeReason, turns + "1.8 rad in combination 1" + RadianReason}},
        {"-G - Q: 12 m the other way", false, 1, {{-1, -1}},
         {moves + "12 m in combination 1" + SizeReason, turns + "1.8 rad in combination 1" + RadianReason}},
        {"bar, 1.0 + 1.0: 12 m along it", true, 1, {{1, 1}}, {moves + "12 m in combination 1" + SizeReason}},
        {"bar, 0.8 + 0.8: 9.6 m", true, 1, {{0.8f, 0.8f}}, {}},
    };
    const std::string folder = FreshFolder("combination_reach");
    for (const Case& c : cases) {
        Tip tip(folder + "/TIP" + std::to_string(&c - cases), c.bar, c.second, c.factors);
        AnalysisRun run(tip.s);
        const bool ran = run.Run();
        // Each load case on its own is within reach: case 1 moves the tip 6 m.
        EXPECT_NEAR(std::fabs(run.Displacement(2, 1)[c.bar ? 1 : 3]), 6, 1e-5) << c.what;
        EXPECT_EQ(ran, c.lines.empty()) << c.what << ": " << run.report.lines.front();
        if (!ran) {
            ASSERT_EQ(run.report.lines.size(), c.lines.size() + 1) << c.what << ": " << run.report.lines.front();
            for (std::size_t k = 0; k < c.lines.size(); ++k)
                EXPECT_EQ(run.report.lines[k], c.lines[k]) << c.what;
            EXPECT_EQ(run.report.lines.back(), "DON'T ANALYSIS FOR MEMBER DATA MISSING                  ");
            EXPECT_EQ(CheckResultStamp(tip.s), ResultStampCheck::NoStamp) << c.what;
            continue;
        }
        // The readers' combination: (f1 + second · f2) · 6 m, down (-Z) across the cantilever, +X along the bar.
        for (std::size_t k = 0; k < c.factors.size(); ++k) {
            const double sum = 6 * (double(c.factors[k].first) + c.second * double(c.factors[k].second));
            const JointDisplacementRecord combined =
                CombinedDisplacement(tip.s, *run.a.Files.Find(DisplacementFileNumber), 2, static_cast<int>(k) + 1);
            EXPECT_NEAR(combined[c.bar ? 1 : 3], c.bar ? sum : -sum, 1e-5) << c.what;
            EXPECT_NEAR(std::fabs(combined[5]), c.bar ? 0 : 0.15 * std::fabs(sum), 1e-5) << c.what;
        }
    }
}

TEST(CombinationReach, TheLinesComeInTurkishToo)
{
    Tip tip(FreshFolder("combination_reach_turkish") + "/TIP", false, 1, {{0.5f, 0.5f}, {1.4f, 1.6f}});
    tip.s.LanguageFlag = 0;
    AnalysisRun run(tip.s);
    EXPECT_FALSE(run.Run());
    ASSERT_EQ(run.report.lines.size(), 3u);
    EXPECT_EQ(run.report.lines[0], " 2 noktasi 2. kombinasyonda 18 m yer degistiriyor: yapinin boyutundan (10 m) buyuk "
                                   "harekette dogrusal hesap gecerli degil");
    EXPECT_EQ(run.report.lines[1],
              " 2 noktasi 2. kombinasyonda 2.7 rad donuyor: bir radyandan buyuk donmede dogrusal hesap gecerli degil");
}

TEST(CombinationReach, AFailingCombinationSpoilsNoOtherModelsResults)
{
    // An earlier model's run in the same folder keeps its files and its stamp byte for byte when a later
    // model fails on a combination; the later model is left without a stamp, so the results switch never
    // takes what its failed run wrote, as after a load case's failure.
    const std::string folder = FreshFolder("combination_reach_earlier");
    Tip earlier(folder + "/EARLIER", false, 1, {{0.5f, 0.5f}});
    AnalysisRun first(earlier.s);
    ASSERT_TRUE(first.Run());
    first.a.Files.CloseAll();
    ASSERT_EQ(CheckResultStamp(earlier.s), ResultStampCheck::Current);
    std::vector<std::string> kept;
    for (const char* extension : {".DEP", ".KIV", ResultStampExtension})
        kept.push_back(Bytes(earlier.base + extension));

    Tip later(folder + "/LATER", false, 1, {{1.4f, 1.6f}});
    AnalysisRun second(later.s);
    EXPECT_FALSE(second.Run());
    EXPECT_EQ(second.report.lines.front(), " Joint 2 moves 18 m in combination 1" + SizeReason);
    DiscardResultFiles(later.s, second.a);
    EXPECT_EQ(CheckResultStamp(later.s), ResultStampCheck::NoStamp);

    std::size_t i = 0;
    for (const char* extension : {".DEP", ".KIV", ResultStampExtension})
        EXPECT_EQ(Bytes(earlier.base + extension), kept[i++]) << extension;
    EXPECT_EQ(CheckResultStamp(earlier.s), ResultStampCheck::Current);
}

}  // namespace
}  // namespace kiv3d
