// The analysis of a model and of the model read back from its ".S2K" file, side by side: joint displacements
// and member end forces (and with them the support reactions) in every loaded case, found by position, since
// the import numbers the joints as the file does and splits members at their inner joints.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "spaceframe/model/program_state.h"
#include "tests/spaceframe/analysis/helpers/analysis_run.h"

namespace kiv3d::test {

using Point = std::array<float, 3>;

inline Point PositionOf(const ProgramState& s, int joint) {
    const JointRecord& j = s.JointTable[joint];
    return {j.X, j.Y, j.Z};
}

inline std::string Text(const Point& p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
}

// How joints and elements of two models are paired: by place, or by number (joint j and element e of one
// model with joint j and element e of the other; a number stands as (n, 0, 0) where a place would).
enum class PairedBy { Place, Number };

// The results of one analysis, by joint and by element ends (PairedBy), in the load cases asked for.
struct Results {
    bool ok = false;
    std::string report;
    std::map<Point, std::vector<JointDisplacementRecord>> displacements;
    std::map<std::pair<Point, Point>, std::vector<MemberForceRecord>> forces;
};

inline Results Analyse(ProgramState& s, const std::vector<int>& loadings, PairedBy pairing = PairedBy::Place) {
    Results out;
    kiv3d::testing::AnalysisRun run(s);
    out.ok = run.Run();
    for (const std::string& line : run.report.lines) out.report += line + "\n";
    if (!out.ok) return out;
    const auto key = [&](int joint) {
        return pairing == PairedBy::Place ? PositionOf(s, joint) : Point{static_cast<float>(joint), 0, 0};
    };
    for (int j = 1; j <= s.JointCount; ++j)
        for (const int c : loadings) out.displacements[key(j)].push_back(run.Displacement(j, c));
    for (int e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[e];
        const std::pair<Point, Point> ends =
            pairing == PairedBy::Place ? std::pair{key(element.JointI), key(element.JointJ)}
                                       : std::pair{Point{static_cast<float>(e), 0, 0}, Point{}};
        auto& row = out.forces[ends];
        for (const int c : loadings) row.push_back(run.Forces(e, c));
    }
    return out;
}

// The load cases that hold a load (load case 0 acting in loading 1, as the analysis takes it), in order: the
// cases whose results are compared. The export writes every case, and each comes back under its number.
inline std::vector<int> LoadedCases(const ProgramState& s) {
    const auto loading = [](int loadCase) { return loadCase == 0 ? 1 : loadCase; };
    std::vector<int> cases;
    for (int c = 1; c <= ProgramState::LoadCaseBound; ++c) {
        bool loaded = false;
        for (int i = 1; i <= s.MemberLoadCount; ++i) loaded = loaded || loading(s.MemberLoadTable[i].LoadCase) == c;
        for (int i = 1; s.JointLoadTable[i].Joint != 0; ++i)
            loaded = loaded || loading(s.JointLoadTable[i].LoadCase) == c;
        if (loaded) cases.push_back(c);
    }
    return cases;
}

// Every displacement and end force of `after` agrees with that of `before`, both analysed in the load cases
// `cases`, within `tolerance` of the largest value of its kind in its load case.
inline void ExpectSameResults(const Results& before, const Results& after, const std::vector<int>& cases,
                              const std::string& name, double tolerance) {
    EXPECT_EQ(after.displacements.size(), before.displacements.size()) << name;
    EXPECT_EQ(after.forces.size(), before.forces.size()) << name;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        double largestMove = 0, largestForce = 0;
        for (const auto& [at, values] : before.displacements)
            for (int d = 1; d <= 6; ++d) largestMove = std::max(largestMove, std::abs(values[k][d]));
        for (const auto& [ends, values] : before.forces)
            for (int f = Ni; f <= Mbj; ++f)
                largestForce = std::max(largestForce, std::abs(double(values[k][static_cast<MemberForceField>(f)])));
        EXPECT_GT(largestMove, 0) << name << ": load case " << cases[k] << " moves nothing";
        for (const auto& [at, values] : before.displacements) {
            const auto it = after.displacements.find(at);
            if (it == after.displacements.end()) {
                ADD_FAILURE() << name << ": no joint at " << Text(at) << " in the model read back";
                continue;
            }
            for (int d = 1; d <= 6; ++d)
                EXPECT_NEAR(it->second[k][d], values[k][d], tolerance * largestMove)
                    << name << ", case " << cases[k] << ", joint " << Text(at) << ", direction " << d;
        }
        for (const auto& [ends, values] : before.forces) {
            const auto it = after.forces.find(ends);
            if (it == after.forces.end()) {
                ADD_FAILURE() << name << ": no element " << Text(ends.first) << "-" << Text(ends.second)
                              << " in the model read back";
                continue;
            }
            for (int f = Ni; f <= Mbj; ++f) {
                const auto field = static_cast<MemberForceField>(f);
                EXPECT_NEAR(it->second[k][field], values[k][field], tolerance * largestForce)
                    << name << ", case " << cases[k] << ", element " << Text(ends.first) << "-" << Text(ends.second)
                    << ", force field " << f;
            }
        }
    }
}

}  // namespace kiv3d::test
