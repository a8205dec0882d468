// Export of the model as a ".S2K" file: the exact lines, the cases the file
// rules single out, a golden file, write failures and the round trip back
// through the import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/textfile/encoding.h"
#include "platform/textfile/file_io.h"
#include "s2k_test_model.h"
#include "spaceframe/analysis/analysis_report.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/exchange/export_s2k_file.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "spaceframe/model/section_from_name.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// The analysis elements, as the export builds them.
void BuildElements(ProgramState& s) {
    AnalysisState analysis;
    AnalysisReport unshown;
    BuildAnalysisElements(s, analysis, unshown);
}

fs::path TempFolder(const std::string& name) { return test_support::ScratchFolder("exchange-test", name); }

Lines FileLines(const fs::path& path) {
    const std::string text =
        platform::textfile::decode(platform::textfile::readFileBytes(path), platform::textfile::Encoding::Cp1254);
    Lines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The lines of the file between a block's keyword and the blank line after it.
Lines Block(const Lines& lines, const std::string& keyword) {
    Lines out;
    auto it = std::find(lines.begin(), lines.end(), keyword);
    if (it == lines.end()) return out;
    for (++it; it != lines.end() && !it->empty(); ++it) out.push_back(*it);
    return out;
}

class S2kExport : public ::testing::Test {
protected:
    void SetUp() override { test::PrepareState(s, &host); }

    int Joint(float x, float y, float z, int support = 0) { return test::AddJoint(s, x, y, z, support); }
    int Member(int i, int j, const char* section, float area = 10, float ix = 100, float iy = 50, float ib = 5,
               int material = 0, float angle = 0) {
        MemberRecord m;
        m.JointI = i;
        m.JointJ = j;
        m.Section = section;
        m.Area = area;
        m.Ix = ix;
        m.Iy = iy;
        m.Ib = ib;
        m.Material = static_cast<std::int16_t>(material);
        m.Angle = angle;
        s.MemberTable[++s.MemberCount] = m;
        return s.MemberCount;
    }
    void SpanLoad(int member, int c, float a1, float a2, float q1, float q2, int loadType, int direction = 2) {
        test::AddSpanLoad(s, member, c, a1, a2, q1, q2, loadType, direction);
    }
    void JointLoad(int joint, int c, float px, float py, float pz, float mx = 0, float my = 0, float mz = 0) {
        int row = 1;
        while (s.JointLoadTable[row].Joint != 0) ++row;
        s.JointLoadTable[row] = {joint, static_cast<std::uint8_t>(c), px, py, pz, mx, my, mz};
        s.JointLoadTable[row + 1] = JointLoadRecord{};
    }

    // A small space frame: two columns and a beam through a joint in a frame
    // in X-Z, a third column behind, sections of every kind, loads in three cases.
    void SmallModel() {
        const int j1 = Joint(0, 0, 0, 1), j2 = Joint(0, 0, 3.5f), j3 = Joint(6, 0, 3.5f), j4 = Joint(6, 0, 0, 2);
        const int j5 = Joint(3, 0, 3.5f), j6 = Joint(0, 4, 0, 3), j7 = Joint(0, 4, 3.5f);
        Member(j1, j2, "HE200A", 53.8f, 3692, 1336, 21, 0, 90);
        const int beam = Member(j2, j3, "IPE300", 53.8f, 8356, 603.8f, 20.12f);
        Member(j4, j3, "HE200A", 60, 4000, 1400, 22);  // same name, other values: a section of its own
        // No torsion constant: the rectangle's own, 50·30³·(1/3 − 0.21·0.6·(1 − 0.6⁴/12)) = 281 737 cm⁴ (J=0.002817371).
        Member(j6, j7, "30x50", 1500, 312500, 112500, 0, 1);
        Member(j2, j7, "L80'8", 12.3f, 72.25f, 72.25f, 0.27f, 0, -45);
        const int tie = Member(j7, j3, "DUPN100", 27, 412, 58.2f, 2);
        Member(j1, j7, "XYZ", 10, 100, 50, 5, 7);
        (void)j5;
        SpanLoad(beam, 1, 0, 1000, 2, 2, 0);                   // UZ on both elements
        SpanLoad(tie, 1, 1, 2, 1, 3, 1);                       // U2 along the member
        SpanLoad(beam, 3, 4.5f, 0, 3, 0, 0);                   // point load on the second element
        JointLoad(j2, 3, 1.5f, 0, 0);
        JointLoad(j7, 3, 0, 0, 2, 0, 0, 0.5f);
        JointLoad(j6, 4, 0, 0, 0);
    }

    ProgramState s;
    test::RecordingHost host;
};

TEST_F(S2kExport, GoldenFileOfASmallModel) {
    SmallModel();
    const fs::path file = TempFolder("golden") / "SMALL.S2K";
    const S2kExportResult r = ExportS2kFile(s, file.string());
    ASSERT_TRUE(r.ok) << r.message;
    // Member XYZ (row 7) takes material row 8, which has no modulus: the file cannot give it back. The second
    // set of values of HE200A and L80'8 come back under names of their own, and the case names cut.
    EXPECT_EQ(r.notes, (Lines{"material row 8 (no name) has no modulus of elasticity and is not written: its members "
                              "(7) come back in the first material.",
                              "section \"HE200A\" comes back as HE200A_2: HE200A is the name of a section with other "
                              "values.",
                              "section \"L80'8\" comes back as L80O8: a name in the file is one word, in capitals.",
                              "load-case names come back as one word of at most six characters, in capitals: "
                              "3 \"WIND LEFT\" as WINDLE, 4 \"SEISMIC\" as SEISMI."}));
    Lines lines = FileLines(file);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "File " + file.string());
    lines[2] = "File SMALL.S2K";
    std::ifstream golden(fs::path(KIV_TEST_SOURCE_DIR) / "testdata" / "small_model_golden.s2k");
    ASSERT_TRUE(golden) << "golden file missing";
    Lines expected;
    for (std::string line; std::getline(golden, line);) expected.push_back(line);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(lines[k], expected[k]) << "line " << k + 1;
}

TEST_F(S2kExport, JointAndSystemLines) {
    Joint(0, 0, 0);
    Joint(12.5f, -3.25f, 3.5f);
    BuildElements(s);
    const Lines lines = S2kExportLines(s, "/tmp/A.S2K");
    EXPECT_EQ(lines[0], "KIV3D SAP2000 TRANSFER ( )");
    EXPECT_EQ(lines[2], "File /tmp/A.S2K");
    EXPECT_EQ(lines[5], "    DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=m  FORCE=TON  LINES=59");
    EXPECT_EQ(Block(lines, "JOINT"), (Lines{"1  X=0.  Y=0.  Z=0.", "2  X=12.5  Y=-3.25  Z=3.5"}));
    s.LanguageFlag = 0;
    EXPECT_EQ(S2kExportLines(s, "x")[0], "KIV3D SAP2000 TRANSFERI ()");
}

TEST_F(S2kExport, PlaneFramesAndTheirSupports) {
    // Pinned and roller supports hold the rotations out of the plane (R1 and R3 in X-Z, R2 and R3 in Y-Z)
    // and leave the one in it (RY in X-Z, RX in Y-Z) free, as the DOF line names it.
    struct Case { float x2, y2; const char* dof; Lines restraints; };
    const Case cases[] = {
        {5, 0, "    DOF=UX,UZ,RY", {"ADD=1   DOF=U1,U2,U3,R1,R2,R3", "ADD=2   DOF=U1,U2,U3,R1,R3",
                                    "ADD=3   DOF=U3,R1,R3"}},
        {0, 5, "    DOF=UY,UZ,RX", {"ADD=1   DOF=U1,U2,U3,R1,R2,R3", "ADD=2   DOF=U1,U2,U3,R2,R3",
                                    "ADD=3   DOF=U3,R2,R3"}},
        {0, 0, "    DOF=UY,UZ,RX", {"ADD=1   DOF=U1,U2,U3,R1,R2,R3", "ADD=2   DOF=U1,U2,U3,R2,R3",
                                    "ADD=3   DOF=U3,R2,R3"}},
    };
    for (const Case& c : cases) {
        test::PrepareState(s, &host);
        Joint(1500, 1500, 0, 1);
        Joint(1500 + c.x2, 1500 + c.y2, 0, 2);
        Joint(1500, 1500, 3, 3);
        Joint(1500, 1500, 6, 4);  // no such support: no line
        BuildElements(s);
        const Lines lines = S2kExportLines(s, "x");
        EXPECT_EQ(lines[5], std::string(c.dof) + "  LENGTH=m  FORCE=TON  LINES=59") << c.dof;
        EXPECT_EQ(Block(lines, "RESTRAINT"), c.restraints) << c.dof;
    }
}

TEST_F(S2kExport, AModelWithoutJoints) {
    BuildElements(s);
    const Lines lines = S2kExportLines(s, "x");
    EXPECT_EQ(lines[5], "    DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=m  FORCE=TON  LINES=59");
    EXPECT_TRUE(Block(lines, "JOINT").empty());
    EXPECT_TRUE(Block(lines, "RESTRAINT").empty());
    // The new model's four load cases, by their names alone.
    const auto load = std::find(lines.begin(), lines.end(), "LOAD");
    ASSERT_NE(load, lines.end());
    EXPECT_EQ(Lines(load, lines.end()),
              (Lines{"LOAD", "   NAME=DEAD  SW=0  CSYS=0", "", "   NAME=SNOW  SW=0  CSYS=0", "",
                     "   NAME=WINDLE  SW=0  CSYS=0", "", "   NAME=SEISMI  SW=0  CSYS=0", "", "OUTPUT", "End"}));
}

TEST_F(S2kExport, MaterialsWithAModulus) {
    s.MaterialTable[2].E = 0;
    s.MaterialTable[6].Name = "CELIK";
    s.MaterialTable[6].E = 20000000;
    s.MaterialTable[6].Poisson = 0.3f;
    BuildElements(s);
    EXPECT_EQ(Block(S2kExportLines(s, "x"), "MATERIAL"),
              (Lines{"NAME=ST37  IDES=C  ", "   T=0  E=21000000.  U=0.25  A=0.00002", "NAME=C25  IDES=C  ",
                     "   T=0  E=3025000.  U=0.25  A=0.00001", "NAME=C30  IDES=C  ",
                     "   T=0  E=3180000.  U=0.25  A=0.00001", "NAME=CELIK  IDES=C  ",
                     "   T=0  E=20000000.  U=0.3  A=0."}));
}

TEST_F(S2kExport, SectionsByName) {
    const int a = Joint(0, 0, 0), b = Joint(5, 0, 0);
    Member(a, b, "HE100A", 21.2f, 349.2f, 133.8f, 5.2f);
    Member(a, b, "HE100");
    Member(a, b, "HE100A", 99, 99, 99, 99, 1);
    Member(a, b, "30x50", 1500, 312500, 112500, 0);
    Member(a, b, "PIPE100", 12, 140, 140, 280);
    Member(a, b, "UPN100");
    const Lines sections = Block(S2kExportLines(s, "x"), "FRAME SECTION");
    ASSERT_EQ(sections.size(), 6u);
    EXPECT_EQ(sections[0], "NAME=HE100A MAT=ST37 SH=I T=0.096,0.1,0.008,0.005 A=0.00212 J=0.000000052 "
                           "I=0.000003492,0.000001338 AS=0,0");
    // Its own row, with the dimensions of its library profile.
    EXPECT_EQ(sections[1].substr(0, 26), "NAME=HE100 MAT=ST37 SH=I T");
    // HE100A with other values (and another material): a section of its own.
    EXPECT_EQ(sections[2], "NAME=HE100A_2 MAT=C20 SH=I T=0.096,0.1,0.008,0.005 A=0.0099 J=0.00000099 "
                           "I=0.00000099,0.00000099 AS=0,0");
    EXPECT_EQ(sections[3], "NAME=30X50 MAT=ST37 SH=R T=0.5,0.3 A=0.15 J=0. I=0.003125,0.001125 AS=0,0");
    // A pipe by its diameter and its wall: PIPE100 of the test library, 100 x 4.
    EXPECT_EQ(sections[4].substr(0, 49), "NAME=PIPE100 MAT=ST37 SH=P T=0.1,0.004 A=0.0012 J");
    EXPECT_EQ(sections[5].substr(0, 38), "NAME=UPN100 MAT=ST37 SH=C T=0.1,0.05,0");
}

// A rectangle of a decimal size, typed with a decimal comma, is written at the size typed, as its values:
// 0.255 m wide, A = 0.255 · 0.40 = 0.102 m², I = 0.255 · 0.4³/12 = 0.00136 m⁴, 0.4 · 0.255³/12 m⁴. Its name
// is written in capitals, as the import reads it (which names the member from its shape again).
TEST_F(S2kExport, DecimalRectangleIsWrittenAtTheSizeTyped) {
    const int a = Joint(0, 0, 0), b = Joint(5, 0, 0);
    Member(a, b, "25,5x40", 1020, 136000, 55271.25f, 0);
    Member(a, b, "25.5x40", 1020, 136000, 55271.25f, 0);
    // One rectangle, named as the import names a rectangle: by the sizes it reads ("25,5x40" as "25.5x40").
    const Lines sections = Block(S2kExportLines(s, "x"), "FRAME SECTION");
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0], "NAME=25.5X40 MAT=ST37 SH=R T=0.4,0.255 A=0.102 J=0. I=0.00136,0.0005527125 AS=0,0");
}

TEST_F(S2kExport, MissingSectionValuesAreFilledBeforeTheSectionsAreWritten) {
    const int a = Joint(0, 0, 0), b = Joint(5, 0, 0);
    Member(a, b, "HE200A", 0, 0, 0, 0);
    const std::string path = (TempFolder("fill") / "F.S2K").string();
    ASSERT_TRUE(ExportS2kFile(s, path).ok);
    const SectionProperties p = SectionFromName(s, "HE200A");
    ASSERT_GT(p.SectionArea, 0);
    const std::string line = Block(FileLines(path), "FRAME SECTION").at(0);
    const std::string area = line.substr(line.find(" A=") + 3, line.find(" J=") - line.find(" A=") - 3);
    EXPECT_NEAR(std::stod(area), p.SectionArea * 1e-4, 1e-9) << line;
    EXPECT_FLOAT_EQ(s.MemberTable[1].Area, static_cast<float>(p.SectionArea));
}

TEST_F(S2kExport, AHingedBarDoesNotTakeTheBendingStiffnessOfItsSection) {
    // The first member of the section is a hinged bar (Ix 0): its row holds the section's Ix, HE200A of the test
    // library as plates: (200·190³ − 193.5·170³) / 12 mm⁴ = 3509.4542 cm⁴. The beam's own Ix (3692 cm⁴) is
    // other values under the same name: a row of its own.
    const int a = Joint(0, 0, 0, 1), b = Joint(5, 0, 0, 1), c = Joint(5, 0, 3);
    Member(a, c, "HE200A", 53.8f, 0, 1336, 21);
    Member(b, c, "HE200A", 53.8f, 3692, 1336, 21);
    const std::string path = (TempFolder("hinged-bar") / "H.S2K").string();
    ASSERT_TRUE(ExportS2kFile(s, path).ok);
    const Lines file = FileLines(path);
    const Lines sections = Block(file, "FRAME SECTION");
    ASSERT_EQ(sections.size(), 2u);
    const auto ixOf = [](const std::string& line) {
        const std::size_t i = line.find(" I=") + 3;
        return std::stod(line.substr(i, line.find(',', i) - i));
    };
    EXPECT_NEAR(ixOf(sections[0]), 3509.4541667e-8, 1e-11) << sections[0];
    EXPECT_EQ(sections[1].substr(0, 14), "NAME=HE200A_2 ") << sections[1];
    EXPECT_NEAR(ixOf(sections[1]), 3692e-8, 1e-11) << sections[1];
    // The bar keeps its hinges through its end releases.
    const Lines frames = Block(file, "FRAME");
    ASSERT_FALSE(frames.empty());
    EXPECT_NE(frames[0].find("IREL=R2,R3  JREL=R2,R3"), std::string::npos) << frames[0];
}

TEST_F(S2kExport, FrameLinesAndReleases) {
    const int a = Joint(0, 0, 0), b = Joint(5, 0, 0);
    Member(a, b, "HE200A", 10, 10, 10, 10, 0, 90);
    BuildElements(s);
    const char* expected[] = {"", "  IREL=R1,R2,R3", "  JREL=R1,R2,R3", "  IREL=U2,U3,R1,R2,R3",
                              "  JREL=U2,U3,R1,R2,R3", "  IREL=R2,R3  JREL=R2,R3"};
    for (int release = 0; release <= 5; ++release) {
        s.AnalysisElementTable[1].ReleaseType = static_cast<std::uint8_t>(release);
        EXPECT_EQ(Block(S2kExportLines(s, "x"), "FRAME").at(0),
                  std::string("1 J=1,2  SEC=HE200A  NSEG=2  ANG=-90.") + expected[release]);
    }
    s.MemberTable[1].Angle = 0;
    // An apostrophe cannot stand in a name: written as "o", and in capitals, as the import reads the name.
    s.MemberTable[1].Section = "L80'8";
    EXPECT_EQ(Block(S2kExportLines(s, "x"), "FRAME").at(0), "1 J=1,2  SEC=L80O8  NSEG=2  ANG=0.  IREL=R2,R3  JREL=R2,R3");
}

TEST_F(S2kExport, CaseNamesAndEmptyCases) {
    const int a = Joint(0, 0, 0), b = Joint(5, 0, 0);
    Member(a, b, "HE200A");
    s.LoadCaseNames[2] = "    ";
    JointLoad(b, 2, 0, 0, 2);
    JointLoad(b, 3, 0, 0, 0);
    const Lines all = S2kExportLines(s, "x");
    // A blank name is written as "LC" and the case number: without a name the import would take "SW=" for one.
    // A case without loads keeps its place by its name alone; a joint load of zeros still gives its line.
    const auto load = std::find(all.begin(), all.end(), "LOAD");
    ASSERT_NE(load, all.end());
    EXPECT_EQ(Lines(load + 1, all.end() - 2),
              (Lines{"   NAME=DEAD  SW=0  CSYS=0", "", "   NAME=LC2  SW=0  CSYS=0", "     TYPE=FORCE",
                     "     ADD=2  UZ=-2.", "", "   NAME=WINDLE  SW=0  CSYS=0", "     TYPE=FORCE", "     ADD=2", "",
                     "   NAME=SEISMI  SW=0  CSYS=0", ""}));
}

// Each case name is written as the import reads it back, and the import gives it back so: in capitals, without
// blanks, marks, commas, "=" and ":", six characters, as the import's splitting keeps it; the model's own names
// stay. A second export of the model read back writes the same names.
TEST_F(S2kExport, CaseNamesAreWrittenAsTheImportReadsThemBack) {
    const struct {
        const char* name;
        const char* written;
    } cases[] = {
        {"Latera", "LATERA"},
        {"axial,", "AXIAL"},
        {"ISI, +20", "ISI+20"},
        {"DEAD LOAD", "DEADLO"},
        {"G=1:x", "G1X"},
        {"k\xC4\xB1r\xC4\xB1\xC5\x9F \xC5\x9Fu", "KIRI\xC5\x9E\xC5\x9E"},  // kırış şu: ı as I, ş as Ş
        {"(a)", "A)"},
        {"1-2", "1"},  // a minus after a number begins the next field
        {",,,", "LC9"},
    };
    const int a = Joint(0, 0, 0, 1), b = Joint(5, 0, 0);
    Member(a, b, "HE200A");
    s.LoadCaseCount = static_cast<int>(std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const int c = static_cast<int>(k) + 1;
        s.LoadCaseNames[static_cast<std::size_t>(c)] = cases[k].name;
        JointLoad(b, c, 0, 0, static_cast<float>(c));
    }
    const fs::path path = TempFolder("case_names") / "NAMES.S2K";
    ASSERT_TRUE(ExportS2kFile(s, path.string()).ok);
    const std::string first = test_support::ReadBytes(path);
    const Lines lines = FileLines(path);
    ProgramState back;
    test::PrepareState(back);
    const S2kImportResult r = ImportS2kFile(back, path);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(back.LoadCaseCount, static_cast<int>(std::size(cases)));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const int c = static_cast<int>(k) + 1;
        const std::string line = "   NAME=" + std::string(cases[k].written) + "  SW=0  CSYS=0";
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << cases[k].name;
        EXPECT_EQ(back.LoadCaseNames[static_cast<std::size_t>(c)], cases[k].written) << cases[k].name;
        EXPECT_EQ(s.LoadCaseNames[static_cast<std::size_t>(c)], cases[k].name);
    }
    ASSERT_TRUE(ExportS2kFile(back, path.string()).ok);
    EXPECT_EQ(test_support::ReadBytes(path), first);
}

// The loads of every loading the analysis runs are written: load case 0 acts in loading 1, and a load case above
// the model's count of cases still has its loading. Each comes back in its case: a 4 m cantilever, fixed at its
// foot, with 1 t down at its tip in case 0 and 2 t in case 1 (loading 1: 3 t) and 0.5 t in case 6 of a model of
// 4 cases.
TEST_F(S2kExport, LoadsOfCaseZeroAndOfCasesAboveTheCountAreWritten) {
    const int a = Joint(0, 0, 0, 1), b = Joint(4, 0, 0);
    Member(a, b, "HE200A");
    s.LoadCaseCount = 4;
    JointLoad(b, 0, 0, 0, 1);
    JointLoad(b, 1, 0, 0, 2);
    JointLoad(b, 6, 0, 0, 0.5f);
    BuildElements(s);
    const Lines lines = S2kExportLines(s, "x");
    const auto load = std::find(lines.begin(), lines.end(), "LOAD");
    ASSERT_NE(load, lines.end());
    EXPECT_EQ(Lines(load, lines.end()),
              (Lines{"LOAD", "   NAME=DEAD  SW=0  CSYS=0", "     TYPE=FORCE", "     ADD=2  UZ=-1.",
                     "     ADD=2  UZ=-2.", "", "   NAME=SNOW  SW=0  CSYS=0", "", "   NAME=WINDLE  SW=0  CSYS=0", "",
                     "   NAME=SEISMI  SW=0  CSYS=0", "", "   NAME=LC5  SW=0  CSYS=0", "",
                     "   NAME=LC6  SW=0  CSYS=0", "     TYPE=FORCE", "     ADD=2  UZ=-0.5", "", "OUTPUT", "End"}));
}

// The load word follows the direction the analysis gives a load: direction 1 acts across the plane of the
// profile's depth (U3, its sign kept); every other direction, the 0 of an imported plane frame included, acts
// in that plane: vertical per metre of plan (UZ, turned into a load per metre of member: 2 t/m over a member
// rising 3 m over 4 m are 1.6 t/m along it) or along local y (U2), both signed upward.
TEST_F(S2kExport, LoadWordsFollowTheDirectionOfTheLoad) {
    const int a = Joint(0, 0, 0), b = Joint(4, 0, 3);
    Member(a, b, "HE200A");
    SpanLoad(1, 1, 0, 1000, 2, 2, 0, 2);
    SpanLoad(1, 1, 0, 1000, 2, 2, 0, 0);
    SpanLoad(1, 1, 0, 1000, 2, 2, 1, 0);
    SpanLoad(1, 1, 0, 1000, 2, 2, 1, 1);
    SpanLoad(1, 1, 0, 1000, 2, 2, 0, 1);
    BuildElements(s);
    EXPECT_EQ(Block(S2kExportLines(s, "x"), "LOAD"),
              (Lines{"   NAME=DEAD  SW=0  CSYS=0", "     TYPE=DISTRIBUTED SPAN", "     ADD=1  RD=0.,1.  UZ=-1.6,-1.6",
                     "     ADD=1  RD=0.,1.  UZ=-1.6,-1.6", "     ADD=1  RD=0.,1.  U2=-2.,-2.",
                     "     ADD=1  RD=0.,1.  U3=2.,2.", "     ADD=1  RD=0.,1.  U3=1.6,1.6"}));
}

// On a vertical member the analysis takes a load along local axis 2 as typed only in direction 2 of load type 1;
// direction 0 and load type 2 act with the opposite sign. The import reads "U2=" as direction 2 of load type 1,
// so those are written with the opposite sign; on a sloping member all three act alike and are written alike.
TEST_F(S2kExport, LoadsAcrossAVerticalMemberAreWrittenAsTheyAct) {
    const struct {
        float topX;  // 0: a column; 4: a member rising 3 m over 4 m
        Lines load;
    } cases[] = {
        {0, {"   NAME=DEAD  SW=0  CSYS=0", "     TYPE=DISTRIBUTED SPAN", "     ADD=1  RD=0.,1.  U2=-1.,-1.",
             "     ADD=1  RD=0.,1.  U2=2.,2.", "     ADD=1  RD=0.,1.  U2=3.,3."}},
        {4, {"   NAME=DEAD  SW=0  CSYS=0", "     TYPE=DISTRIBUTED SPAN", "     ADD=1  RD=0.,1.  U2=-1.,-1.",
             "     ADD=1  RD=0.,1.  U2=-2.,-2.", "     ADD=1  RD=0.,1.  U2=-3.,-3."}},
    };
    for (const auto& c : cases) {
        test::PrepareState(s, &host);
        const int a = Joint(0, 0, 0, 1), b = Joint(c.topX, 0, 3);
        Member(a, b, "HE200A");
        SpanLoad(1, 1, 0, 1000, 1, 1, 1, 2);  // direction 2, load type 1
        SpanLoad(1, 1, 0, 1000, 2, 2, 2, 2);  // direction 2, load type 2
        SpanLoad(1, 1, 0, 1000, 3, 3, 1, 0);  // direction 0, load type 1
        BuildElements(s);
        EXPECT_EQ(Block(S2kExportLines(s, "x"), "LOAD"), c.load) << c.topX;
    }
}

TEST_F(S2kExport, PointLoadsAreWritten) {
    const int a = Joint(0, 0, 0), b = Joint(6, 0, 0);
    Joint(2, 0, 0);
    Member(a, b, "HE200A");
    SpanLoad(1, 1, 3, 0, 5, 0, 0);
    SpanLoad(1, 1, 1, 0, 2, 0, 1);
    BuildElements(s);
    const Lines load = Block(S2kExportLines(s, "x"), "LOAD");
    // Per metre of plan on a horizontal member is per metre of the member: "U2=", as the import reads "UZ=" there.
    EXPECT_EQ(load, (Lines{"   NAME=DEAD  SW=0  CSYS=0", "     TYPE=CONCENTRATED SPAN", "     ADD=2  RD=0.25  U2=-5.",
                           "     ADD=1  RD=0.5  U2=-2."}));
}

TEST_F(S2kExport, LoadsThatGiveNoLineAreNamed) {
    const int a = Joint(0, 0, 0), b = Joint(0, 0, 3);
    Member(a, b, "HE200A");
    SpanLoad(1, 1, 0, 1000, 2, 2, 0);  // per horizontal length on a column
    const std::string path = (TempFolder("notes") / "N.S2K").string();
    const S2kExportResult r = ExportS2kFile(s, path);
    ASSERT_TRUE(r.ok);
    // The load left out, and the case names the file cuts.
    ASSERT_EQ(r.notes.size(), 2u);
    EXPECT_NE(r.notes[0].find("member load not written"), std::string::npos) << r.notes[0];
    EXPECT_NE(r.notes[1].find("load-case names"), std::string::npos) << r.notes[1];
    const Lines load = Block(FileLines(path), "LOAD");
    EXPECT_EQ(load, (Lines{"   NAME=DEAD  SW=0  CSYS=0", "     TYPE=DISTRIBUTED SPAN"}));
}

TEST_F(S2kExport, LoadsOfNegativeOrUnknownLengthAreNamedNotWritten) {
    // A loaded length below 0 (or not a number) is neither a point load (0) nor a stretch (above 0): only a
    // damaged model holds one. It gives no line and no heading of its own, and the user is told.
    struct Case { const char* what; float otherA2; Lines load; };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"alone", -1, {"   NAME=DEAD  SW=0  CSYS=0"}},
        {"with a stretch", 1000,
         {"   NAME=DEAD  SW=0  CSYS=0", "     TYPE=DISTRIBUTED SPAN", "     ADD=1  RD=0.,1.  U2=-2.,-2."}},
        {"with a point load", 0,
         {"   NAME=DEAD  SW=0  CSYS=0", "     TYPE=CONCENTRATED SPAN", "     ADD=1  RD=0.  U2=-2."}},
    };
    for (const float bad : {-2.0f, nan}) {
        for (const Case& c : cases) {
            test::PrepareState(s, &host);
            const int a = Joint(0, 0, 0), b = Joint(4, 0, 0);
            Member(a, b, "HE200A");
            s.MemberTable[1].Name = "B1";
            SpanLoad(1, 1, 1, bad, 3, 3, 0);
            if (c.otherA2 >= 0) SpanLoad(1, 1, 0, c.otherA2, 2, 2, 0);
            BuildElements(s);
            Lines notes;
            const Lines lines = S2kExportLines(s, "x", &notes);
            EXPECT_EQ(Block(lines, "LOAD"), c.load) << c.what << ", A2 " << bad;
            ASSERT_EQ(notes.size(), 2u) << c.what << ", A2 " << bad;  // the load, and the case names cut
            EXPECT_NE(notes[0].find("B1, load case 1"), std::string::npos) << notes[0];
            EXPECT_NE(notes[1].find("load-case names"), std::string::npos) << notes[1];
        }
    }
}

TEST_F(S2kExport, AFileThatCannotBeWrittenLeavesNothingBehind) {
    SmallModel();
    const fs::path folder = TempFolder("fail");
    // A folder of that name stands where the file should go.
    const fs::path blocked = folder / "BLOCKED.S2K";
    fs::create_directories(blocked);
    const S2kExportResult r = ExportS2kFile(s, blocked.string());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(fs::is_directory(blocked));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    // A folder that cannot be made (a file stands where it would go) takes no file either.
    { std::ofstream in_the_way(folder / "a file"); in_the_way << "not a folder"; }
    const fs::path missing = folder / "a file" / "no-folder" / "M.S2K";
    EXPECT_FALSE(ExportS2kFile(s, missing.string()).ok);
    EXPECT_FALSE(fs::exists(missing));
}

// An export under a name longer than a folder takes (252 letters and ".S2K") says the name is too long, naming
// the path shortened in the middle, and writes nothing: the file exported before under a name that fits stays.
TEST_F(S2kExport, ANameTooLongIsRefusedSayingSo) {
    SmallModel();
    const fs::path folder = TempFolder("long");
    const fs::path kept = folder / (std::string(251, 'K') + ".S2K");
    ASSERT_TRUE(ExportS2kFile(s, kept.string()).ok);
    const std::string keptBytes = test_support::ReadBytes(kept);
    for (const int language : {0, 1}) {
        s.LanguageFlag = language;
        host.messages.clear();
        const std::string path = (folder / (std::string(252, 'K') + ".S2K")).string();
        const S2kExportResult r = ExportS2kFile(s, path);
        EXPECT_FALSE(r.ok);
        const std::string shown = path.substr(0, 31) + "\xE2\x80\xA6" + path.substr(path.size() - 32);
        EXPECT_EQ(r.message, (language == 1 ? "The file name is too long for the file system: "
                                            : "Dosya adi dosya sistemi icin fazla uzun: ") + shown);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(test_support::NamesIn(folder), std::vector<std::string>{kept.filename().string()});
        EXPECT_EQ(test_support::ReadBytes(kept), keptBytes);
    }
}

TEST_F(S2kExport, AnExistingFileIsReplacedWhole) {
    const fs::path path = TempFolder("replace") / "R.S2K";
    SmallModel();
    ASSERT_TRUE(ExportS2kFile(s, path.string()).ok);
    const auto first = FileLines(path).size();
    test::PrepareState(s, &host);
    Joint(0, 0, 0);
    ASSERT_TRUE(ExportS2kFile(s, path.string()).ok);
    EXPECT_LT(FileLines(path).size(), first);
}

TEST_F(S2kExport, RoundTripThroughTheImport) {
    SmallModel();
    const fs::path path = TempFolder("roundtrip") / "RT.S2K";
    ASSERT_TRUE(ExportS2kFile(s, path.string()).ok);
    const ProgramState exported = s;

    ProgramState back;
    test::RecordingHost backHost;
    test::PrepareState(back, &backHost);
    const S2kImportResult r = ImportS2kFile(back, path);
    ASSERT_TRUE(r.ok) << r.message;
    // XYZ's material has no modulus and is not in the file.
    EXPECT_EQ(r.notes, (Lines{"line 39: material MAT8 (section XYZ) is not among the file's materials: its members "
                              "take ST37 (E=21000000, U=0.25)."}));

    // Joints come back in order, with their supports (a space frame's as written).
    ASSERT_EQ(back.JointCount, exported.JointCount);
    for (int j = 1; j <= back.JointCount; ++j) {
        EXPECT_EQ(back.JointTable[j].ExternalNumber, j);
        EXPECT_FLOAT_EQ(back.JointTable[j].X, exported.JointTable[j].X) << j;
        EXPECT_FLOAT_EQ(back.JointTable[j].Y, exported.JointTable[j].Y) << j;
        EXPECT_FLOAT_EQ(back.JointTable[j].Z, exported.JointTable[j].Z) << j;
        EXPECT_EQ(back.JointTable[j].Support, exported.JointTable[j].Support) << j;
    }
    // Each analysis element comes back as a member of its own.
    ASSERT_EQ(back.MemberCount, exported.AnalysisElementCount);
    for (int e = 1; e <= back.MemberCount; ++e) {
        const AnalysisElementRecord& element = exported.AnalysisElementTable[e];
        const MemberRecord& source = exported.MemberTable[element.Member];
        const MemberRecord& m = back.MemberTable[e];
        EXPECT_EQ(m.JointI, element.JointI) << e;
        EXPECT_EQ(m.JointJ, element.JointJ) << e;
        EXPECT_FLOAT_EQ(m.Angle, source.Angle) << e;
        // Names are read in upper case.
        // The second set of values under HE200A comes back as a section of its own.
        const std::string section = source.Section.trimmed() == "L80'8" ? "L80O8"
                                    : source.Area == 60                ? "HE200A_2"
                                                                       : source.Section.trimmed();
        EXPECT_EQ(m.Section.trimmed(), section) << e;
    }
    // Every member comes back with its own section values.
    EXPECT_FLOAT_EQ(back.MemberTable[1].Area, 53.8f);
    EXPECT_FLOAT_EQ(back.MemberTable[1].Ix, 3692);
    EXPECT_FLOAT_EQ(back.MemberTable[4].Area, 60);  // HE200A with other values
    EXPECT_FLOAT_EQ(back.MemberTable[4].Ix, 4000);
    EXPECT_FLOAT_EQ(back.MemberTable[4].Iy, 1400);
    EXPECT_FLOAT_EQ(back.MemberTable[4].Ib, 22);
    EXPECT_FLOAT_EQ(back.MemberTable[5].Ix, 312500);
    EXPECT_EQ(back.MemberTable[5].Section.trimmed(), "30x50");

    // Every case under its number, names cut to six characters.
    ASSERT_EQ(back.LoadCaseCount, 4);
    EXPECT_EQ(back.LoadCaseNames[1], "DEAD");
    EXPECT_EQ(back.LoadCaseNames[2], "SNOW");
    EXPECT_EQ(back.LoadCaseNames[3], "WINDLE");
    EXPECT_EQ(back.LoadCaseNames[4], "SEISMI");
    // The uniform load per horizontal length comes back on both elements of the
    // beam, the load along the tie (U2) on the tie, and the point load.
    ASSERT_EQ(back.MemberLoadCount, 4);
    for (int k = 1; k <= 2; ++k) {
        const MemberLoadRecord& q = back.MemberLoadTable[k];
        EXPECT_EQ(q.Member, k + 1);
        EXPECT_EQ(q.LoadCase, 1);
        EXPECT_FLOAT_EQ(q.A1, 0);
        EXPECT_FLOAT_EQ(q.A2, 1000);
        EXPECT_FLOAT_EQ(q.Q1, 2);
        EXPECT_FLOAT_EQ(q.Q2, 2);
    }
    // The tie is 7.2111 m long: from 1 m, 2 m long, 1 to 3 t/m, its places written to 4 decimals of the length.
    const MemberLoadRecord& tie = back.MemberLoadTable[3];
    EXPECT_EQ(tie.Member, 7);
    EXPECT_EQ(tie.LoadCase, 1);
    EXPECT_EQ(tie.Direction, 2);
    EXPECT_EQ(tie.LoadType, 1);
    EXPECT_NEAR(tie.A1, 1, 1e-3);
    EXPECT_NEAR(tie.A2, 2, 1e-3);
    EXPECT_FLOAT_EQ(tie.Q1, 1);
    EXPECT_FLOAT_EQ(tie.Q2, 3);
    const MemberLoadRecord& point = back.MemberLoadTable[4];
    EXPECT_EQ(point.Member, 3);
    EXPECT_EQ(point.LoadCase, 3);
    EXPECT_FLOAT_EQ(point.A1, 1.5f);
    EXPECT_FLOAT_EQ(point.A2, 0);
    EXPECT_FLOAT_EQ(point.Q1, 3);
    // Joint loads, moments included.
    const JointLoadRecord& p2 = back.JointLoadTable[1];
    EXPECT_EQ(p2.Joint, 2);
    EXPECT_EQ(p2.LoadCase, 3);
    EXPECT_FLOAT_EQ(p2.Px, 1.5f);
    const JointLoadRecord& p7 = back.JointLoadTable[2];
    EXPECT_EQ(p7.Joint, 7);
    EXPECT_FLOAT_EQ(p7.Pz, 2);
    EXPECT_FLOAT_EQ(p7.Mz, 0.5f);
    // A joint load of nothing but zeros is written but not read back.
    EXPECT_EQ(back.JointLoadTable[3].Joint, 0);
}

}  // namespace
}  // namespace kiv3d
