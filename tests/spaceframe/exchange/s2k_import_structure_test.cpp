// What a ".S2K" file says about the structure comes in whole: sections given by shape and dimensions
// keep the values of their shape, supports count only the directions the model uses, end releases become
// hinges, and span loads along every axis find their direction, or are named when no member load can carry
// them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "s2k_import_fixture.h"
#include "s2k_test_model.h"
#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "spaceframe/model/section_from_name.h"
#include "tests/spaceframe/analysis/helpers/analysis_run.h"

namespace kiv3d {
namespace {

using Lines = std::vector<std::string>;
using kiv3d::testing::AnalysisRun;
using kiv3d::testing::FreshFolder;
using test::JointRowOf;
using test::MemberRowOf;

constexpr double E = 2.1e7;  // t/m2: the material of a new model, which the import keeps

class S2kStructure : public test::S2kImportFixture {
protected:
    S2kStructure() : S2kImportFixture("TEST MODEL") {}

    bool HasNote(const S2kImportResult& r, const std::string& part) {
        for (const std::string& note : r.notes)
            if (note.find(part) != std::string::npos) return true;
        return false;
    }
};

// A cantilever in kN and m, 3 m long, of a 0.2 m wide, 0.4 m deep rectangle given by its dimensions only;
// 10 kN (1 t) at the tip, down in case 1 and along Y in case 2. Hand results: P·L³/(3EI) with
// I = 0.2·0.4³/12 about the horizontal axis and 0.4·0.2³/12 about the vertical one.
TEST_F(S2kStructure, RectangleByDimensionsGivesTheCantileverItsHandResult) {
    const S2kImportResult r = Import({
        "SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=KN",
        "JOINT", "1 X=0 Y=0 Z=0", "2 X=3",
        "RESTRAINT", "ADD=1 DOF=U1,U2,U3,R1,R2,R3",
        "FRAME SECTION", "NAME=R1 MAT=CONC SH=R T=0.4,0.2",
        "FRAME", "1 J=1,2 SEC=R1",
        "LOAD", "NAME=DOWN SW=0 CSYS=0", "TYPE=FORCE", "ADD=2 UZ=-10", "NAME=SIDE SW=0 CSYS=0", "TYPE=FORCE",
        "ADD=2 UY=10"});
    ASSERT_TRUE(r.ok) << r.message;
    // The rectangle comes in named by its sizes. The file gives no material CONC: the member takes the new
    // model's first, whose E the hand results use.
    EXPECT_EQ(r.notes, (Lines{"line 10: section R1 (SH=R) comes in as 20x40: a rectangle is named by its width and "
                              "depth in cm.",
                              "line 10: material CONC (section R1) is not among the file's materials: its members "
                              "take ST37 (E=21000000, U=0.25)."}));
    const MemberRecord& m = s.MemberTable[1];
    EXPECT_EQ(m.Section.trimmed(), "20x40");
    EXPECT_NEAR(m.Area, 20 * 40, 1e-3);
    EXPECT_NEAR(m.Ix, 20.0 * 40 * 40 * 40 / 12, 0.5);
    EXPECT_NEAR(m.Iy, 40.0 * 20 * 20 * 20 / 12, 0.5);

    s.ModelPath = FreshFolder("s2k_rectangle_cantilever") + "/C";
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const double L = 3, P = 1, Ix = 0.2 * std::pow(0.4, 3) / 12, Iy = 0.4 * std::pow(0.2, 3) / 12;
    const double down = P * L * L * L / (3 * E * Ix), side = P * L * L * L / (3 * E * Iy);
    EXPECT_NEAR(run.Displacement(2, 1)[3], -down, 1e-4 * down);
    EXPECT_NEAR(run.Displacement(2, 2)[2], side, 1e-4 * side);
}

// A portal in kip and inch: fixed feet, columns 120 in high of an 8 in square, a beam 240 in long of an
// I-shape given by T=10,5,0.5,0.3 (depth, width, flange, web: 254, 127, 12.7, 7.62 mm), with a joint at
// midspan, under 0.1 kip/in. Hand result by slope deflection, symmetric: unknowns the corner rotation θ
// (clockwise at the left corner) and the inward move Δ of each column top, which the beam's shortening
// under its axial force N allows (kc = 2EIc/h, kb = 2EIb/L):
//   corner:  kc(2θ − 3Δ/h) + kb·θ = wL²/12
//   column top across:  kc(3θ − 6Δ/h)/h = N = 2E·Ab·Δ/L
// The beam's end moment is M = wL²/12 − kb·θ, and midspan sinks by
// δ = 5wL⁴/(384EIb) − ML²/(8EIb) + (wL/2)·h/(EAc), the last term the columns' shortening.
TEST_F(S2kStructure, ShapesByDimensionsGiveThePortalItsHandResult) {
    const S2kImportResult r = Import({
        "SYSTEM", "DOF=UX,UZ,RY LENGTH=IN FORCE=KIP",
        "JOINT", "1 X=0 Y=0 Z=0", "2 X=0 Z=120", "3 X=120", "4 X=240", "5 Z=0",
        "RESTRAINT", "ADD=1 DOF=U1,U2,U3,R1,R2,R3", "ADD=5 DOF=U1,U2,U3,R1,R2,R3",
        "FRAME SECTION", "NAME=COL MAT=STEEL SH=R T=8,8", "NAME=BEAM MAT=STEEL SH=I T=10,5,0.5,0.3",
        "FRAME", "1 J=1,2 SEC=COL", "2 J=2,4 SEC=BEAM", "3 J=5,4 SEC=COL",
        "LOAD", "NAME=LIVE SW=0 CSYS=0", "TYPE=DISTRIBUTED SPAN", "ADD=2 RD=0,1 UZ=-0.1,-0.1"});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.notes, (Lines{"line 14: section COL (SH=R) comes in as 20.32x20.32: a rectangle is named by its "
                              "width and depth in cm.",
                              "line 14: material STEEL (sections COL, BEAM) is not among the file's materials: their "
                              "members take ST37 (E=21000000, U=0.25)."}));

    const double inch = 0.0254, kip = 0.45359237;
    const double h = 120 * inch, L = 240 * inch, w = 0.1 * kip / inch;
    const double a = 8 * inch, Ac = a * a, Ic = a * a * a * a / 12;
    const double H = 0.254, B = 0.127, tf = 0.0127, tw = 0.00762;
    const double Ib = (B * H * H * H - (B - tw) * std::pow(H - 2 * tf, 3)) / 12;
    EXPECT_NEAR(s.MemberTable[2].Ix * 1e-8, Ib, 1e-4 * Ib);
    EXPECT_NEAR(s.MemberTable[1].Ix * 1e-8, Ic, 1e-4 * Ic);

    s.ModelPath = FreshFolder("s2k_shape_portal") + "/P";
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const double Ab = B * H - (B - tw) * (H - 2 * tf);
    const double kc = 2 * E * Ic / h, kb = 2 * E * Ib / L;
    // a11·θ + a12·Δ = wL²/12, a21·θ + a22·Δ = 0
    const double a11 = 2 * kc + kb, a12 = -3 * kc / h, a21 = 3 * kc / h, a22 = -6 * kc / (h * h) - 2 * E * Ab / L;
    const double theta = w * L * L / 12 * a22 / (a11 * a22 - a12 * a21);
    const double M = w * L * L / 12 - kb * theta;
    const double sag = 5 * w * std::pow(L, 4) / (384 * E * Ib) - M * L * L / (8 * E * Ib) + w * L / 2 * h / (E * Ac);
    EXPECT_NEAR(run.Displacement(JointRowOf(s, 3), 1)[3], -sag, 1e-4 * sag);
}

// Values the line states override those of the shape or the name, one by one; a library name keeps its
// library values; a section whose values neither gives is named.
TEST_F(S2kStructure, LineValuesOverrideAndMissingValuesAreNamed) {
    const SectionProperties ipe = SectionFromName(s, "IPE300");
    const S2kImportResult r = Import({
        "JOINT", "1 X=0", "2 X=4", "3 X=8", "4 X=12", "5 X=16",
        "FRAME SECTION", "NAME=IPE300 MAT=STEEL SH=I T=0.3,0.15,0.0107,0.0071",
        "NAME=RA MAT=STEEL SH=R T=0.5,0.3 I=0.001,0.0005", "NAME=GEN MAT=STEEL SH=G A=0.01 I=0.0002,0.0001",
        "NAME=ODD MAT=STEEL SH=G", "NAME=BAR MAT=STEEL SH=R T=0.1,0.1 I=0,0.00001",
        "NAME=BX MAT=STEEL SH=B T=0.4,0.2,0.02,0.01",
        "FRAME", "1 J=1,2 SEC=IPE300", "2 J=2,3 SEC=RA", "3 J=3,4 SEC=GEN", "4 J=4,5 SEC=ODD", "5 J=1,5 SEC=BAR",
        "6 J=2,4 SEC=BX"});
    ASSERT_TRUE(r.ok) << r.message;
    const MemberRecord& library = s.MemberTable[1];
    EXPECT_FLOAT_EQ(library.Area, static_cast<float>(ipe.SectionArea));
    EXPECT_FLOAT_EQ(library.Ix, static_cast<float>(ipe.SectionIx));
    EXPECT_GT(library.Ix, 0);
    const MemberRecord& rectangle = s.MemberTable[2];  // area from the shape, moments from the line
    EXPECT_EQ(rectangle.Section.trimmed(), "30x50");
    EXPECT_NEAR(rectangle.Area, 1500, 1e-2);
    EXPECT_NEAR(rectangle.Ix, 100000, 1);
    EXPECT_NEAR(rectangle.Iy, 50000, 1);
    const MemberRecord& general = s.MemberTable[3];
    EXPECT_NEAR(general.Area, 100, 1e-3);
    EXPECT_NEAR(general.Ix, 20000, 0.1);
    const MemberRecord& bar = s.MemberTable[5];  // I=0 stated: a bar without bending, as the file says
    EXPECT_EQ(bar.Ix, 0);
    EXPECT_NEAR(bar.Area, 100, 1e-3);
    // A box 20 cm wide, 40 cm deep, flanges 2 cm, webs 1 cm: 20·40 − 18·36 = 152 cm2,
    // (20·40³ − 18·36³)/12 = 36682.67 cm4, (40·20³ − 36·18³)/12 = 9170.67 cm4.
    const MemberRecord& box = s.MemberTable[6];
    EXPECT_NEAR(box.Area, 152, 1e-3);
    EXPECT_NEAR(box.Ix, 36682.67, 0.01);
    EXPECT_NEAR(box.Iy, 9170.67, 0.01);
    // The rectangles and the box come in named by their sizes, each named at its line.
    ASSERT_EQ(r.notes.size(), 5u);
    EXPECT_EQ(r.notes[0], "line 10: section RA (SH=R) comes in as 30x50: a rectangle is named by its width and depth "
                          "in cm.");
    EXPECT_NE(r.notes[1].find("section ODD"), std::string::npos) << r.notes[1];
    EXPECT_EQ(r.notes[2], "line 13: section BAR (SH=R) comes in as 10x10: a rectangle is named by its width and "
                          "depth in cm.");
    EXPECT_EQ(r.notes[3], "line 14: section BX (SH=B) comes in as 20x40: a rectangle is named by its width and "
                          "depth in cm.");
    EXPECT_EQ(r.notes[4], "line 9: material STEEL (sections IPE300, RA, GEN, ODD, BAR, BX) is not among the file's "
                          "materials: their members take ST37 (E=21000000, U=0.25).");
}

// Supports of a plane model: the directions its DOF line leaves out hold nothing, so a pin and a roller
// written with the out-of-plane rotations held come back as a pin and a roller.
TEST_F(S2kStructure, SupportsCountOnlyTheDirectionsOfTheModel) {
    struct Case { const char* dof; const char* restraint; int support; };
    const Case cases[] = {
        {"DOF=UX,UZ,RY", "DOF=U1,U2,U3,R1,R3", 2},
        {"DOF=UX,UZ,RY", "DOF=U3,R1,R3", 3},
        {"DOF=UX,UZ,RY", "DOF=U1,U2,U3,R1,R2,R3", 1},
        {"DOF=UX,UZ,RY", "DOF=U1,U2,U3,R2,R3", 1},  // the in-plane rotation held: fixed
        {"DOF=UY,UZ,RX", "DOF=U1,U2,U3,R2,R3", 2},
        {"DOF=UY,UZ,RX", "DOF=U3,R2,R3", 3},
        {"DOF=UY,UZ,RX", "DOF=U1,U2,U3,R1,R3", 1},
        {"DOF=UX,UY,UZ,RX,RY,RZ", "DOF=U1,U2,U3,R1,R3", 2},  // RY is free: no fixed support
        {"DOF=UX,UY,UZ,RX,RY,RZ", "DOF=U1,U2,U3", 2},
        {"DOF=UX,UY,UZ,RX,RY,RZ", "DOF=U1,U3", 3},
        {"DOF=UX,UY,UZ,RX,RY,RZ", "DOF=U2", 0},
        {"DOF=UX,UY,UZ,RX,RY,RZ", "DOF=R1,R2,R3", 0},
        {"DOF=UX,UZ,RY", "DOF=U1", 0},
        {"DOF=UX,UZ,RY", "DOF=U1,U3,R2", 1},
    };
    for (const Case& c : cases) {
        test::PrepareState(s, &host);
        ASSERT_TRUE(Import({"SYSTEM", c.dof, "JOINT", "1 X=0", "RESTRAINT", std::string("ADD=1 ") + c.restraint}).ok);
        EXPECT_EQ(s.JointTable[1].Support, c.support) << c.dof << " " << c.restraint;
    }
}

// A portal in the X-Z plane, columns h = 4 m, beam L = 6 m, all of I = 0.0002 m4 (A so large that no
// member shortens), feet fixed, the left knee restrained along Y only (braced out of plane), 1 t along X
// at that knee. No support code holds Y alone, so the knee stays free and the frame sways. Slope
// deflection, both knees turning by θ, sway Δ, c = EI/h, b = EI/L:
//   knee:   (2c)(2θ − 3Δ/h) + 6b·θ = 0            → θ = 3cΔ / (h(2c + 3b))
//   shear:  H = 2·(2c/h)(6Δ/h − 3θ)               → Δ = H·h²·(2c + 3b) / (4c·(3c + 18b))
TEST_F(S2kStructure, AKneeHeldOutOfPlaneOnlyKeepsThePortalsSway) {
    const S2kImportResult r = Import({
        "SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON",
        "JOINT", "1 X=0 Y=0 Z=0", "2 Z=4", "3 X=6", "4 Z=0",
        "RESTRAINT", "ADD=1 DOF=U1,U2,U3,R1,R2,R3", "ADD=2 DOF=U2", "ADD=4 DOF=U1,U2,U3,R1,R2,R3",
        "FRAME SECTION", "NAME=SEC MAT=STEEL SH=G A=100 J=0.001 I=0.0002,0.0002",
        "FRAME", "1 J=1,2 SEC=SEC", "2 J=2,3", "3 J=4,3",
        "LOAD", "NAME=SWAY SW=0 CSYS=0", "TYPE=FORCE", "ADD=2 UX=1"});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(s.JointTable[2].Support, 0);
    EXPECT_EQ(s.JointTable[2].SupportChanged, 1);
    ASSERT_EQ(r.notes.size(), 2u);
    EXPECT_TRUE(HasNote(r, "joint 2")) << r.notes[0];
    EXPECT_TRUE(HasNote(r, "U2 left free")) << r.notes[0];
    EXPECT_TRUE(HasNote(r, "material STEEL (section SEC) is not among the file's materials")) << r.notes[1];
    EXPECT_NEAR(s.MemberTable[2].Ix, 20000, 0.1);
    EXPECT_NEAR(s.MemberTable[1].Iy, 20000, 0.1);

    s.ModelPath = FreshFolder("s2k_knee_out_of_plane") + "/P";
    AnalysisRun run(s);
    ASSERT_TRUE(run.Run());
    const double h = 4, L = 6, I = 0.0002, H = 1;
    const double c = E * I / h, b = E * I / L;
    const double sway = H * h * h * (2 * c + 3 * b) / (4 * c * (3 * c + 18 * b));
    EXPECT_NEAR(run.Displacement(2, 1)[1], sway, 1e-4 * sway);
    EXPECT_NEAR(run.Displacement(3, 1)[1], sway, 1e-4 * sway);
    EXPECT_NEAR(run.Displacement(2, 1)[2], 0, 1e-4 * sway);
}

// End releases become hinge cases; lists the model cannot hold exactly are named with the case taken.
TEST_F(S2kStructure, EndReleasesBecomeHinges) {
    struct Case { const char* releases; int hingeI, hingeJ; bool noted; };
    const Case cases[] = {
        {"", 0, 0, false},
        {"IREL=R1,R2,R3", 1, 0, false},
        {"JREL=R2,R3", 0, 1, false},
        {"IREL=U2,U3,R1,R2,R3", 3, 0, false},
        {"IREL=R2,R3 JREL=R2,R3", 1, 1, false},
        {"JREL=R3", 0, 1, true},    // one bending moment only: hinged in both planes
        {"IREL=U1", 0, 0, true},    // an axial release has no hinge case
        {"JREL=U2,R2,R3", 0, 3, true},
    };
    for (const Case& c : cases) {
        test::PrepareState(s, &host);
        const S2kImportResult r = Import({"JOINT", "1 X=0", "2 X=4", "3 X=8", "FRAME",
                                          std::string("1 J=1,2 SEC=HE200A ") + c.releases, "2 J=2,3"});
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(s.MemberTable[1].HingeI, c.hingeI) << c.releases;
        EXPECT_EQ(s.MemberTable[1].HingeJ, c.hingeJ) << c.releases;
        EXPECT_EQ(!r.notes.empty(), c.noted) << c.releases;
        // The next line gives no releases, so its member has none.
        EXPECT_EQ(s.MemberTable[2].HingeI, 0) << c.releases;
        EXPECT_EQ(s.MemberTable[2].HingeJ, 0) << c.releases;
    }
}

// Span loads by load word, on a horizontal member 1-2 (4 m), a member 1-3 rising 3 m over 4 m (5 m long)
// and a vertical member 1-4 (5 m). U2 and U3 act along the local axes; UZ stays vertical, per metre of
// plan on the sloping member (2 t/m along it are 2.5 t/m of plan; 0.2 to 0.6 of it is 0.8 m to 2.4 m of
// plan); loads no
// member load can carry are named and left out.
TEST_F(S2kStructure, SpanLoadsFindTheirDirection) {
    struct Case {
        const char* kind;
        const char* line;
        int direction, loadType;
        float q1, a1, a2;  // the stored load; a note instead when direction is 0
    };
    const Case cases[] = {
        {"DISTRIBUTED", "ADD=1 RD=0,1 U2=-2,-2", 2, 1, 2, 0, 1000},
        {"DISTRIBUTED", "ADD=1 RD=0.25,0.75 U3=1.5,1.5", 1, 1, 1.5f, 1, 2},
        {"DISTRIBUTED", "ADD=1 RD=0,1 UZ=-2,-2", 2, 1, 2, 0, 1000},
        {"DISTRIBUTED", "ADD=2 RD=0.2,0.6 UZ=-2,-2", 2, 0, 2.5f, 0.8f, 1.6f},
        {"DISTRIBUTED", "ADD=2 RD=0.2,0.6 U2=-2,-2", 2, 1, 2, 1, 2},
        {"DISTRIBUTED", "ADD=3 RD=0.2,0.6 U3=-2,-2", 1, 1, -2, 1, 2},
        {"CONCENTRATED", "ADD=2 RD=0.5 UZ=-3", 2, 0, 3, 2, 0},
        {"CONCENTRATED", "ADD=1 RD=0.25 U3=4", 1, 1, 4, 1, 0},
        {"CONCENTRATED", "ADD=3 RD=0.5 U2=-1", 2, 1, 1, 2.5f, 0},
        {"DISTRIBUTED", "ADD=3 RD=0,1 UZ=-2,-2", 0, 0, 0, 0, 0},
        {"DISTRIBUTED", "ADD=1 RD=0,1 U1=-2,-2", 0, 0, 0, 0, 0},
        {"DISTRIBUTED", "ADD=1 RD=0,1 UX=-2,-2", 0, 0, 0, 0, 0},
        {"CONCENTRATED", "ADD=2 RD=0.5 UY=1", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        test::PrepareState(s, &host);
        const S2kImportResult r =
            Import({"JOINT", "1 X=0 Y=0 Z=0", "2 X=4", "3 X=4 Z=3", "4 X=0 Z=5", "FRAME", "1 J=1,2", "2 J=1,3",
                    "3 J=1,4", "LOAD", "NAME=A SW=0 CSYS=0", std::string("TYPE=") + c.kind + " SPAN", c.line});
        ASSERT_TRUE(r.ok) << c.line;
        if (c.direction == 0) {
            EXPECT_EQ(s.MemberLoadCount, 0) << c.line;
            EXPECT_EQ(r.notes.size(), 1u) << c.line;
            continue;
        }
        EXPECT_TRUE(r.notes.empty()) << c.line;
        ASSERT_EQ(s.MemberLoadCount, 1) << c.line;
        const MemberLoadRecord& load = s.MemberLoadTable[1];
        EXPECT_EQ(load.Direction, c.direction) << c.line;
        EXPECT_EQ(load.LoadType, c.loadType) << c.line;
        EXPECT_FLOAT_EQ(load.Q1, c.q1) << c.line;
        EXPECT_NEAR(load.A1, c.a1, 1e-5) << c.line;
        EXPECT_NEAR(load.A2, c.a2, 1e-5) << c.line;
    }
}

}  // namespace
}  // namespace kiv3d
