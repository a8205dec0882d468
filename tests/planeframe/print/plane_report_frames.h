#pragma once
// The small frames the report tests print, built in the program state, with their hand results.
// E = 2100000 t/m², 100 cm² and 10000 cm⁴: EA = 21000 t, EI = 210 t·m².

#include "plane_frame_builder.h"
#include "planeframe/print/plane_print_run.h"
#include "planeframe/print/plane_report_output.h"

#include <cmath>
#include <string>

namespace kiv1::print_testing {

using testing_support::PlaneFrameBuilder;

// Names and combinations shared by the frames: DEAD, SNOW, WIND, QUAKE; combination 1 = DEAD,
// 2 = 1.4·DEAD + 1.6·SNOW.
inline void NameCasesAndCombinations(PlaneFrameBuilder& b, const std::string& title)
{
    b.s.ProjectTitle = title;
    b.s.LoadCaseNames = {"", "DEAD", "SNOW", "WIND", "QUAKE"};
    b.s.CombinationFactors[1][1] = 1;
    b.s.CombinationFactors[2][1] = 1.4;
    b.s.CombinationFactors[2][2] = 1.6;
}

// A cantilever 4 m long, fixed at joint 1, with P = 2 t downward at its free end (loading 1):
// tip deflection PL³/3EI = 128/630 m, tip rotation PL²/2EI = 32/420 (clockwise), fixed-end moment
// PL = 8 tm, shear P = 2 t.
struct Cantilever {
    static constexpr double L = 4, P = 2, EI = 210;
    PlaneFrameBuilder b;
    Cantilever()
    {
        NameCasesAndCombinations(b, "CANTILEVER");
        b.s.FileName = "CANTI";
        const int fixed = b.joint(0, 0, 1), tip = b.joint(L, 0);
        b.member(fixed, tip);
        b.jointLoad(tip, 1, 0, 0, P);
    }
};

// A simply supported beam 6 m long, pinned at joint 1 and on a roller at joint 2, under w = 2 t/m
// (loading 1): span moment wL²/8 = 9 tm, end shears wL/2 = 6 t.
struct SimpleBeam {
    static constexpr double L = 6, w = 2;
    PlaneFrameBuilder b;
    SimpleBeam()
    {
        NameCasesAndCombinations(b, "SIMPLE BEAM");
        b.s.FileName = "SIMPLE";
        const int left = b.joint(0, 0, 2), right = b.joint(L, 0, 3);
        const int m = b.member(left, right);
        b.memberLoad(m, 1, b.loadType(0, w));
    }
};

// A beam 25 m long on an elastic foundation (b = 1 m, Ko = 1000 t/m³, k = 1000 t/m²), pinned at its
// left end, with P = 10 t downward at its middle joint: with λ = (k/4EI)^¼ the long-beam solution gives
// δ = Pλ/2k under the load and M = P/4λ there.
struct FoundationBeam {
    static constexpr double P = 10, k = 1000, EI = 210;
    static double Lambda() { return std::pow(k / (4 * EI), 0.25); }
    PlaneFrameBuilder b;
    FoundationBeam()
    {
        NameCasesAndCombinations(b, "WINKLER BEAM");
        b.s.FileName = "WINKLER";
        b.s.SubgradeModulus = 1000;
        const int left = b.joint(-12.5, 0, 2), middle = b.joint(0, 0), right = b.joint(12.5, 0);
        b.member(left, middle, 0, 0, 100, 10000, 1);
        b.member(middle, right, 0, 0, 100, 10000, 1);
        b.jointLoad(middle, 1, 0, 0, P);
    }
};

// The whole report of an analysed frame as the ".PRN" text (UTF-8, CR LF lines).
inline std::string PrnReport(const PlaneProgramState& s, const PlaneResultStamp& stamp,
                             const PlaneReportSections& sections = AllPlaneReportSections)
{
    PlaneReportOutput out(s, PrintToTextFile, platform::print::DefaultPageModel());
    PrintPlaneReport(out, s, stamp, sections, nullptr);
    out.Finish();
    return out.Text();
}

}  // namespace kiv1::print_testing
