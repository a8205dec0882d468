#pragma once
// Builds plane-frame models directly in the program state for the analysis tests, and reads their
// results back. Joints are given in model coordinates (Y upward); loads in t, t/m and t·m.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "planeframe/analysis/results/joint_displacement.h"
#include "planeframe/analysis/plane_run_analysis.h"
#include "planeframe/model/plane_new_model.h"
#include "planeframe/model/plane_program_state.h"

namespace kiv1::testing_support {

// E of a new model: 2100000 t/m². A section of 100 cm² and 10000 cm⁴ gives EA = 21000 t and EI = 210 t·m².
inline constexpr double DefaultArea = 100, DefaultIx = 10000;

class PlaneFrameBuilder {
public:
    PlaneFrameBuilder()
    {
        s.reset();
        s.LanguageFlag = 1;
        PlaneNewModel(s);
    }

    double EI(double ix = DefaultIx) const { return s.ElasticModulus * ix / 1e8; }
    double EA(double area = DefaultArea) const { return s.ElasticModulus * area / 1e4; }

    int joint(double x, double y, int support = 0)
    {
        const int j = ++s.JointCount;
        PlaneJointRecord& r = s.PlaneJointTable[j];
        r.X = static_cast<float>(x);
        r.Y = static_cast<float>(y);
        r.Support = static_cast<std::int16_t>(support);
        r.SupportChanged = 1;
        return j;
    }

    int member(int i, int j, int hingeI = 0, int hingeJ = 0, double area = DefaultArea, double ix = DefaultIx, double winkler = 0)
    {
        const int m = ++s.MemberCount;
        PlaneMemberRecord& r = s.PlaneMemberTable[m];
        r.Name = FitName("M" + std::to_string(m));
        r.JointI = static_cast<std::int16_t>(i);
        r.JointJ = static_cast<std::int16_t>(j);
        r.HingeI = static_cast<std::int16_t>(hingeI);
        r.HingeJ = static_cast<std::int16_t>(hingeJ);
        r.Area = static_cast<float>(area);
        r.Ix = static_cast<float>(ix);
        r.WinklerWidth = static_cast<float>(winkler);
        return m;
    }

    // A load type: kind 0 along the member, 1 over its horizontal projection; point loads (P, A).
    int loadType(int kind, double q, std::initializer_list<std::pair<double, double>> points = {})
    {
        const int t = ++s.PlaneLoadTypeCount;
        PlaneLoadTypeRecord& r = s.PlaneLoadTypeTable[t];
        r.LoadType = static_cast<std::int16_t>(kind);
        r.Q = static_cast<float>(q);
        int p = 1;
        for (const auto& [load, at] : points) {
            r.P[p] = static_cast<float>(load);
            r.A[p] = static_cast<float>(at);
            ++p;
        }
        return t;
    }

    void memberLoad(int m, int loading, int type) { s.PlaneMemberTable[m].LoadType[loading] = static_cast<std::int16_t>(type); }

    void jointLoad(int j, int loading, double moment, double px, double py)
    {
        PlaneJointLoadRecord& r = s.PlaneJointLoadTable[j];
        r.M[loading] = static_cast<float>(moment);
        r.Px[loading] = static_cast<float>(px);
        r.Py[loading] = static_cast<float>(py);
    }

    PlaneOutcome run() { return PlaneRunAnalysis(s); }

    // Runs and fails the test with the refusal message when the run is refused.
    void runOk()
    {
        const PlaneOutcome outcome = run();
        ASSERT_TRUE(outcome.ok) << outcome.message;
    }

    JointDisplacement displacement(int joint, int loading = 1) const { return PlaneJointDisplacement(s, joint, loading); }
    const PlaneAnalysisElementRecord& element(int e) const { return s.PlaneAnalysisElementTable[e]; }

    PlaneProgramState s;
};

}  // namespace kiv1::testing_support
