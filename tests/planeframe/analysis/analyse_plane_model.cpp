// Test driver: analyse_plane_model PROGRAM_FOLDER MODEL.KV1
//
// Starts the plane-frame program on PROGRAM_FOLDER, reads MODEL.KV1, analyses it and prints, for
// every loading, one line per joint
//   D,loading,joint,dx,dy,rz
// (dx along +X, dy positive downward, rz counterclockwise; m and rad) and one line per element
//   F,loading,element,member,Mi,Ni,Ti,Mj,Nj,Tj
// (the end forces in the order of the member results panel, in the double precision the run kept
// them in; t and t·m). Values print with 12 significant digits, a zero as 0, never -0. Exit status
// 0 on success, 1 when the analysis refuses the model (the message goes to standard error), 2 when
// the program cannot start or the model file cannot be read.

#include <cstdio>
#include <string>

#include "planeframe/analysis/results/joint_displacement.h"
#include "planeframe/analysis/plane_run_analysis.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_run_start_up.h"

namespace {

// The value to print: -0 becomes 0.
double Printed(double value) { return value == 0 ? 0.0 : value; }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: analyse_plane_model PROGRAM_FOLDER MODEL.KV1\n");
        return 2;
    }
    kiv1::PlaneProgramState s;
    s.LanguageFlag = 1;
    kiv1::PlaneStartUpEnvironment env;
    env.executableFolder = argv[1];
    env.buildProgramFolder = argv[1];
    if (const kiv1::PlaneOutcome started = kiv1::PlaneRunStartUp(s, env); !started) {
        std::fprintf(stderr, "%s\n", started.message.c_str());
        return 2;
    }
    if (const kiv1::PlaneOutcome read = kiv1::PlaneReadModelFile(s, argv[2]); !read) {
        std::fprintf(stderr, "%s\n", read.message.c_str());
        return 2;
    }
    if (const kiv1::PlaneOutcome run = kiv1::PlaneRunAnalysis(s); !run) {
        std::fprintf(stderr, "%s\n", run.message.c_str());
        return 1;
    }
    for (int k = 1; k <= s.LoadCaseCount; ++k) {
        for (int j = 1; j <= s.JointCount; ++j) {
            const kiv1::JointDisplacement d = kiv1::PlaneJointDisplacement(s, j, k);
            std::printf("D,%d,%d,%.12g,%.12g,%.12g\n", k, j, Printed(d.x), Printed(d.y), Printed(d.rotation));
        }
        for (int e = 1; e <= s.AnalysisElementCount; ++e) {
            const kiv1::PlaneEndForces& f = s.ElementEndForces[e][k];
            std::printf("F,%d,%d,%d,%.12g,%.12g,%.12g,%.12g,%.12g,%.12g\n", k, e, int(s.PlaneAnalysisElementTable[e].Member),
                        Printed(f.MomentI), Printed(f.NormalI), Printed(f.ShearI), Printed(f.MomentJ), Printed(f.NormalJ),
                        Printed(f.ShearJ));
        }
    }
    return 0;
}
