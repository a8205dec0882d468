// A portal frame 4 m wide and 3 m high as a hand-written ".S2K" file, in any units and with its numbers written
// in any form, so that a file other programs or people write can be read against the same frame written plainly
// in metres and tonnes: two fixed HE200A-sized columns (the left one turned 90°), an IPE300-sized beam, steel of
// E = 2.1e7 t/m², 2 t/m on the beam with 3 t at its quarter point and 1 t sideways with 0.5 tm at its left corner
// (load case DEAD), 0.5 t across the right corner (LIVE).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "s2k_same_analysis.h"
#include "s2k_test_model.h"
#include "spaceframe/analysis/analysis_report.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/exchange/export_s2k_file.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "tests/spaceframe/analysis/helpers/analysis_run.h"

namespace kiv3d::test {

using Lines = std::vector<std::string>;
using NumberWriter = std::function<std::string(double)>;

// A number as a person writes it: "4", "0.00538", "-2".
inline std::string Plainly(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// A number as C runtimes write "%E" with three exponent digits: "2.100000E+007", "0.000000E+000".
inline std::string WithThreeDigitExponent(double value) {
    const int exponent = value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    char text[64];
    std::snprintf(text, sizeof text, "%.6fE%+04d", value / std::pow(10.0, exponent), exponent);
    return text;
}

// A number as Fortran writes "E11.4": a mantissa below 1 and three exponent digits, "0.4000E+001".
inline std::string AsFortranWrites(double value) {
    const int exponent = value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
    char text[64];
    std::snprintf(text, sizeof text, "%.4fE%+04d", value / std::pow(10.0, exponent), exponent);
    return text;
}

// The portal's lines after its title: the SYSTEM table's lines as given, then the tables with every value in
// file units of `metres` metres and `tonnes` tonnes, written by `write`.
inline Lines PortalLines(const Lines& system, double metres, double tonnes, const NumberWriter& write) {
    const auto length = [&](double m) { return write(m / metres); };
    const auto area = [&](double m2) { return write(m2 / (metres * metres)); };
    const auto inertia = [&](double m4) { return write(m4 / std::pow(metres, 4)); };
    const auto force = [&](double t) { return write(t / tonnes); };
    const auto perLength = [&](double tPerM) { return write(tPerM * metres / tonnes); };
    const auto moment = [&](double tm) { return write(tm / (tonnes * metres)); };
    Lines lines{"SYSTEM"};
    lines.insert(lines.end(), system.begin(), system.end());
    const Lines rest = {
        "JOINT",
        "1 X=" + length(0) + " Y=" + length(0) + " Z=" + length(0),
        "2 X=" + length(0) + " Y=" + length(0) + " Z=" + length(3),
        "3 X=" + length(4) + " Y=" + length(0) + " Z=" + length(3),
        "4 X=" + length(4) + " Y=" + length(0) + " Z=" + length(0),
        "RESTRAINT",
        "ADD=1 DOF=U1,U2,U3,R1,R2,R3",
        "ADD=4 DOF=U1,U2,U3,R1,R2,R3",
        "MATERIAL",
        "NAME=STEEL IDES=S",
        "T=0 E=" + write(2.1e7 * metres * metres / tonnes) + " U=" + write(0.3) + " A=" + write(1.2e-5),
        "FRAME SECTION",
        "NAME=COL MAT=STEEL SH=I T=" + length(0.19) + "," + length(0.2) + "," + length(0.01) + "," + length(0.0065) +
            " A=" + area(0.00538) + " J=" + inertia(2.098e-7) + " I=" + inertia(3.692e-5) + "," + inertia(1.336e-5),
        "NAME=BEAM MAT=STEEL SH=I T=" + length(0.3) + "," + length(0.15) + "," + length(0.0107) + "," +
            length(0.0071) + " A=" + area(0.00538) + " J=" + inertia(2.012e-7) + " I=" + inertia(8.356e-5) + "," +
            inertia(6.038e-6),
        "FRAME",
        "1 J=1,2 SEC=COL ANG=" + write(90),
        "2 J=2,3 SEC=BEAM ANG=" + write(0),
        "3 J=4,3 SEC=COL ANG=" + write(0),
        "LOAD",
        "NAME=DEAD SW=0 CSYS=0",
        "TYPE=DISTRIBUTED SPAN",
        "ADD=2 RD=" + write(0) + "," + write(1) + " UZ=" + perLength(-2) + "," + perLength(-2),
        "TYPE=CONCENTRATED SPAN",
        "ADD=2 RD=" + write(0.25) + " UZ=" + force(-3),
        "TYPE=FORCE",
        "ADD=2 UX=" + force(1) + " RY=" + moment(0.5),
        "NAME=LIVE SW=0 CSYS=0",
        "TYPE=FORCE",
        "ADD=3 UY=" + force(0.5),
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

// The portal written plainly in metres and tonnes.
inline Lines PlainPortalLines() {
    return PortalLines({"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON"}, 1, 1, Plainly);
}

// A file of a title, the lines and the End line.
inline Lines AsFile(const Lines& lines) {
    Lines file{"PORTAL"};
    file.insert(file.end(), lines.begin(), lines.end());
    file.push_back("END");
    return file;
}

// The model as the export writes it, line for line: everything a file gives, compared at once.
inline Lines ExportedLines(ProgramState& s) {
    AnalysisState analysis;
    AnalysisReport unshown;
    BuildAnalysisElements(s, analysis, unshown);
    return S2kExportLines(s, "x");
}

// The notes one to a line, for a failure message.
inline std::string NotesText(const std::vector<std::string>& notes) {
    std::string all;
    for (const std::string& n : notes) all += "\n  " + n;
    return all;
}

// Two floats alike to a few units of their last digit (a value read in centimetres and turned into metres).
inline bool Alike(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b)) + 1e-30; }

// `b` holds the model `a` holds: every joint, member, section value, material, load and load case, in the same
// rows; `sections` maps a section name of `a` to the name it has in `b` where the two differ.
inline void ExpectSameModel(const ProgramState& a, const ProgramState& b,
                            const std::map<std::string, std::string>& sections = {}) {
    ASSERT_EQ(b.JointCount, a.JointCount);
    for (int j = 1; j <= a.JointCount; ++j) {
        SCOPED_TRACE("joint " + std::to_string(j));
        EXPECT_TRUE(Alike(b.JointTable[j].X, a.JointTable[j].X)) << b.JointTable[j].X;
        EXPECT_TRUE(Alike(b.JointTable[j].Y, a.JointTable[j].Y)) << b.JointTable[j].Y;
        EXPECT_TRUE(Alike(b.JointTable[j].Z, a.JointTable[j].Z)) << b.JointTable[j].Z;
        EXPECT_EQ(b.JointTable[j].Support, a.JointTable[j].Support);
    }
    ASSERT_EQ(b.MemberCount, a.MemberCount);
    for (int e = 1; e <= a.MemberCount; ++e) {
        SCOPED_TRACE("member " + std::to_string(e));
        const MemberRecord& m = b.MemberTable[e];
        const MemberRecord& p = a.MemberTable[e];
        EXPECT_EQ(m.JointI, p.JointI);
        EXPECT_EQ(m.JointJ, p.JointJ);
        const auto renamed = sections.find(p.Section.trimmed());
        EXPECT_EQ(m.Section.trimmed(), renamed == sections.end() ? p.Section.trimmed() : renamed->second);
        for (const auto& [value, portal] : {std::pair{m.Area, p.Area}, std::pair{m.Ix, p.Ix},
                                            std::pair{m.Iy, p.Iy}, std::pair{m.Ib, p.Ib}, std::pair{m.Angle, p.Angle}})
            EXPECT_TRUE(Alike(value, portal)) << value << " for " << portal;
        // The material by its values: a file may hold others before it.
        const MaterialRecord& material = b.MaterialTable[static_cast<std::size_t>(m.Material + 1)];
        const MaterialRecord& portalMaterial = a.MaterialTable[static_cast<std::size_t>(p.Material + 1)];
        EXPECT_TRUE(Alike(material.E, portalMaterial.E)) << material.E;
        EXPECT_TRUE(Alike(material.Poisson, portalMaterial.Poisson));
    }
    ASSERT_EQ(b.MemberLoadCount, a.MemberLoadCount);
    for (int l = 1; l <= a.MemberLoadCount; ++l) {
        const MemberLoadRecord& q = b.MemberLoadTable[l];
        const MemberLoadRecord& p = a.MemberLoadTable[l];
        EXPECT_EQ(q.Member, p.Member);
        EXPECT_EQ(q.LoadCase, p.LoadCase);
        EXPECT_EQ(q.Direction, p.Direction);
        EXPECT_EQ(q.LoadType, p.LoadType);
        for (const auto& [value, portal] :
             {std::pair{q.Q1, p.Q1}, std::pair{q.Q2, p.Q2}, std::pair{q.A1, p.A1}, std::pair{q.A2, p.A2}})
            EXPECT_TRUE(Alike(value, portal)) << "member load " << l << ": " << value << " for " << portal;
    }
    for (int l = 1; a.JointLoadTable[l].Joint != 0 || b.JointLoadTable[l].Joint != 0; ++l) {
        const JointLoadRecord& q = b.JointLoadTable[l];
        const JointLoadRecord& p = a.JointLoadTable[l];
        EXPECT_EQ(q.Joint, p.Joint);
        EXPECT_EQ(q.LoadCase, p.LoadCase);
        for (const auto& [value, portal] : {std::pair{q.Px, p.Px}, std::pair{q.Py, p.Py}, std::pair{q.Pz, p.Pz},
                                            std::pair{q.Mx, p.Mx}, std::pair{q.My, p.My}, std::pair{q.Mz, p.Mz}})
            EXPECT_TRUE(Alike(value, portal)) << "joint load " << l << ": " << value << " for " << portal;
    }
    ASSERT_EQ(b.LoadCaseCount, a.LoadCaseCount);
    for (int c = 1; c <= a.LoadCaseCount; ++c) EXPECT_EQ(b.LoadCaseNames[c], a.LoadCaseNames[c]);
}

// `read` analyses as `plain` does in both load cases, within `tolerance` of each result's largest value.
inline void ExpectSameAnalysis(ProgramState& plain, ProgramState& read, const std::string& name, double tolerance) {
    // Result files in folders of this comparison's own.
    std::string folder = "s2k_portal_";
    for (const char c : name) folder += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    plain.ModelPath = kiv3d::testing::FreshFolder(folder + "_plain") + "/P";
    read.ModelPath = kiv3d::testing::FreshFolder(folder + "_read") + "/P";
    const Results before = Analyse(plain, {1, 2});
    const Results after = Analyse(read, {1, 2});
    ASSERT_TRUE(before.ok) << before.report;
    ASSERT_TRUE(after.ok) << name << ": " << after.report;
    ExpectSameResults(before, after, {1, 2}, name, tolerance);
}

// The plain portal read into `plain`, and a state `read` with a recording host for the file a test reads.
class S2kPortalTest : public ::testing::Test {
protected:
    void SetUp() override {
        plain = std::make_unique<ProgramState>();
        read = std::make_unique<ProgramState>();
        PrepareState(*plain);
        PrepareState(*read, &host);
        const S2kImportResult r = ImportS2kLines(*plain, AsFile(PlainPortalLines()));
        ASSERT_TRUE(r.ok) << r.message;
        ASSERT_TRUE(r.notes.empty()) << NotesText(r.notes);
    }

    // `lines`, read into `read`, are refused with `message` (after "line N: "), and the model on screen stays.
    void ExpectRefused(const Lines& lines, const std::string& message) {
        SCOPED_TRACE(message);
        const Lines before = ExportedLines(*read);
        const S2kImportResult r = ImportS2kLines(*read, AsFile(lines));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(message), std::string::npos) << r.message;
        EXPECT_EQ(ExportedLines(*read), before);
    }

    std::unique_ptr<ProgramState> plain, read;
    RecordingHost host;
};

}  // namespace kiv3d::test
