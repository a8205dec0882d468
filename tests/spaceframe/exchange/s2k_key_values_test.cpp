// Keys and values of ".S2K" lines as people and other programs write them. A key that begins a line may stand
// apart from its "=" ("NAME = DEAD", "ADD = 2 UX = 1") and reads as the same line written tight. A value after a
// key the import reads is a number as a whole: one that only begins with a number ("ANG=3O", "UX=1.5T", "J=1X,2"),
// holds none ("X=abc") or is missing ("ANG=" at the line's end, "UX= UY=2") refuses the file quoting the field and
// its line, rather than reading its leading digits or a 0; the numbers as users type them stay read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/text/ascii_letters.h"
#include "s2k_loaded_space_frame.h"
#include "s2k_portal_file.h"
#include "s2k_same_analysis.h"
#include "s2k_test_model.h"
#include "spaceframe/exchange/export_s2k_file.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

using Lines = std::vector<std::string>;

// Four joints of a 4 m by 3 m rectangle and two members along its long sides: the file's lines 2 to 11, so
// that the first line after them is line 12.
const Lines kHead = {"SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON", "JOINT", "1 X=0 Y=0 Z=0",
                     "2 X=4 Y=0 Z=0", "5 X=0 Y=3 Z=0", "6 X=4 Y=3 Z=0", "FRAME", "1 J=1,2 SEC=HE200A",
                     "2 J=5,6 SEC=HE200A"};

S2kImportResult ImportLines(ProgramState& s, const Lines& body) {
    test::PrepareState(s);
    Lines file{"VALUES"};
    file.insert(file.end(), kHead.begin(), kHead.end());
    file.insert(file.end(), body.begin(), body.end());
    file.push_back("END");
    return ImportS2kLines(s, file);
}

std::string AllNotes(const std::vector<std::string>& notes) {
    std::string all;
    for (const std::string& n : notes) all += "\n  " + n;
    return all;
}

// What a model holds that a line may change: joints, members, supports, load cases and loads.
void ExpectSameModel(const ProgramState& a, const ProgramState& b) {
    ASSERT_EQ(a.JointCount, b.JointCount);
    for (int j = 1; j <= a.JointCount; ++j) {
        EXPECT_EQ(a.JointTable[j].ExternalNumber, b.JointTable[j].ExternalNumber) << "joint " << j;
        EXPECT_EQ(a.JointTable[j].X, b.JointTable[j].X) << "joint " << j;
        EXPECT_EQ(a.JointTable[j].Y, b.JointTable[j].Y) << "joint " << j;
        EXPECT_EQ(a.JointTable[j].Z, b.JointTable[j].Z) << "joint " << j;
        EXPECT_EQ(a.JointTable[j].Support, b.JointTable[j].Support) << "joint " << j;
    }
    ASSERT_EQ(a.MemberCount, b.MemberCount);
    for (int k = 1; k <= a.MemberCount; ++k) {
        EXPECT_EQ(a.MemberTable[k].JointI, b.MemberTable[k].JointI) << "member " << k;
        EXPECT_EQ(a.MemberTable[k].JointJ, b.MemberTable[k].JointJ) << "member " << k;
        EXPECT_EQ(a.MemberTable[k].Angle, b.MemberTable[k].Angle) << "member " << k;
        EXPECT_EQ(a.MemberTable[k].HingeI, b.MemberTable[k].HingeI) << "member " << k;
    }
    ASSERT_EQ(a.LoadCaseCount, b.LoadCaseCount);
    for (int c = 1; c <= a.LoadCaseCount; ++c) EXPECT_EQ(a.LoadCaseNames[c], b.LoadCaseNames[c]);
    for (int k = 1; k <= ProgramState::JointLoadListLimit && (a.JointLoadTable[k].Joint || b.JointLoadTable[k].Joint);
         ++k) {
        const JointLoadRecord &p = a.JointLoadTable[k], &q = b.JointLoadTable[k];
        EXPECT_EQ(p.Joint, q.Joint) << "joint load " << k;
        EXPECT_EQ(p.LoadCase, q.LoadCase) << "joint load " << k;
        EXPECT_EQ(p.Px, q.Px) << "joint load " << k;
        EXPECT_EQ(p.Py, q.Py) << "joint load " << k;
        EXPECT_EQ(p.Pz, q.Pz) << "joint load " << k;
        EXPECT_EQ(p.Mz, q.Mz) << "joint load " << k;
    }
    ASSERT_EQ(a.MemberLoadCount, b.MemberLoadCount);
    for (int k = 1; k <= a.MemberLoadCount; ++k) {
        const MemberLoadRecord &p = a.MemberLoadTable[k], &q = b.MemberLoadTable[k];
        EXPECT_EQ(p.Member, q.Member) << "span load " << k;
        EXPECT_EQ(p.Direction, q.Direction) << "span load " << k;
        EXPECT_EQ(p.A1, q.A1) << "span load " << k;
        EXPECT_EQ(p.A2, q.A2) << "span load " << k;
        EXPECT_EQ(p.Q1, q.Q1) << "span load " << k;
        EXPECT_EQ(p.Q2, q.Q2) << "span load " << k;
    }
}

struct SpacingCase {
    const char* name;
    Lines tight;   // the lines as the export writes them
    Lines spaced;  // the same as a person types them
};

const std::vector<SpacingCase> kSpacingCases = {
    {"a load case and joint loads, blanks round every =",
     {"LOAD", "NAME=DEAD", "TYPE=FORCE", "ADD=2 UX=1 RZ=-2"},
     {"LOAD", "NAME = DEAD", "TYPE = FORCE", "ADD = 2 UX = 1 RZ = -2"}},
    {"a blank before = alone, in lower case",
     {"LOAD", "NAME=DEAD", "TYPE=FORCE", "ADD=2 UX=1"},
     {"load", "name =dead", "type =force", "add =2 ux =1"}},
    {"a span load, its load first",
     {"LOAD", "NAME=LIVE", "TYPE=DISTRIBUTED SPAN", "ADD=1 RD=0.25,0.75 UZ=-2,-3"},
     {"LOAD", "NAME  =  LIVE", "TYPE = DISTRIBUTED SPAN", "UZ = -2, -3  ADD = 1  RD = 0.25, 0.75"}},
    {"a point load after tabs",
     {"LOAD", "NAME=LIVE", "TYPE=CONCENTRATED SPAN", "ADD=2 RD=0.5 UZ=-4"},
     {"LOAD", "\tNAME = LIVE", "\tTYPE = CONCENTRATED SPAN", "\tADD = 2 RD = 0.5 UZ = -4"}},
    {"supports",
     {"RESTRAINT", "ADD=1 DOF=U1,U2,U3", "ADD=5 DOF=U1,U2,U3,R1,R2,R3"},
     {"RESTRAINT", "ADD = 1 DOF = U1,U2,U3", "add = 5  dof = u1, u2, u3, r1, r2, r3"}},
    {"a support by its directions first",
     {"RESTRAINT", "ADD=6 DOF=U1,U2,U3"},
     {"RESTRAINT", "DOF = U1,U2,U3 ADD = 6"}},
    {"a load case with its self weight",
     {"LOAD", "NAME=DEAD SW=0", "TYPE=FORCE", "ADD=6 UY=2"},
     {"LOAD", "NAME = DEAD SW = 0", "TYPE = FORCE", "ADD = 6 UY = 2"}},
};

TEST(S2kKeyValues, AKeyBeginningALineReadsWithBlanksRoundItsEquals) {
    for (const SpacingCase& c : kSpacingCases) {
        SCOPED_TRACE(c.name);
        ProgramState tight, spaced;
        const S2kImportResult a = ImportLines(tight, c.tight);
        const S2kImportResult b = ImportLines(spaced, c.spaced);
        ASSERT_TRUE(a.ok) << a.message;
        ASSERT_TRUE(b.ok) << b.message;
        EXPECT_TRUE(a.notes.empty()) << AllNotes(a.notes);
        EXPECT_TRUE(b.notes.empty()) << AllNotes(b.notes);
        // The tight lines load or hold something, so that the comparison shows the spaced ones read.
        EXPECT_TRUE(tight.LoadCaseCount > 0 || tight.JointTable[1].Support != 0 ||
                    tight.JointTable[3].Support != 0 || tight.JointTable[4].Support != 0);
        ExpectSameModel(tight, spaced);
    }
}

// The unit line of the SYSTEM table as people type it: blanks round "=" and after commas, lower case, keys in
// another order, look-alike keys beside the real ones. Joint 2 stands 4 length units from joint 1 and carries 1
// force unit along X; joint 1 is held in U1, U3 and R2, which fixes it in a frame in the X-Z plane and holds it
// in part in space: its support shows the DOF list read.
struct UnitLineCase {
    const char* name;
    const char* line;
    float x2;         // joint 2's X in metres: 4 units
    float px;         // its load in tonnes: 1 unit
    bool plane;       // the DOF list is that of the X-Z plane
};

const std::vector<UnitLineCase> kUnitLineCases = {
    {"tight", "DOF=UX,UZ,RY LENGTH=CM FORCE=KN", 0.04f, 0.1f, true},
    {"blanks round = and after commas", "DOF = UX, UZ, RY  LENGTH = CM  FORCE = KN", 0.04f, 0.1f, true},
    {"lower case, a blank before = alone", "dof =ux,uz,ry length =mm force =kg", 0.004f, 0.001f, true},
    {"a blank after = alone", "DOF= UX,UY,UZ,RX,RY,RZ LENGTH= IN FORCE= KIP", 0.1016f, 0.45359237f, false},
    {"look-alike keys before the real ones", "DOF=UX,UZ,RY XLENGTH=CM LENGTH=M UNITFORCE=KN FORCE=TON", 4.0f, 1.0f,
     true},
};

TEST(S2kKeyValues, AUnitLineReadsWithBlanksRoundItsEquals) {
    for (const UnitLineCase& c : kUnitLineCases) {
        SCOPED_TRACE(c.name);
        ProgramState s;
        test::PrepareState(s);
        const Lines file{"UNITS", "SYSTEM", c.line, "JOINT", "1 X=0 Y=0 Z=0", "2 X=4 Y=0 Z=0", "FRAME",
                         "1 J=1,2 SEC=HE200A", "RESTRAINT", "ADD=1 DOF=U1,U3,R2", "LOAD", "NAME=DEAD", "TYPE=FORCE",
                         "ADD=2 UX=1", "END"};
        const S2kImportResult r = ImportS2kLines(s, file);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_FLOAT_EQ(s.JointTable[2].X, c.x2);
        EXPECT_FLOAT_EQ(s.JointLoadTable[1].Px, c.px);
        // The same file with the unit line of its DOF list alone written tight: the same support.
        ProgramState tight;
        test::PrepareState(tight);
        Lines same = file;
        same[2] = c.plane ? "DOF=UX,UZ,RY" : "DOF=UX,UY,UZ,RX,RY,RZ";
        ASSERT_TRUE(ImportS2kLines(tight, same).ok);
        EXPECT_EQ(s.JointTable[1].Support, tight.JointTable[1].Support);
    }
}

// A support line writing its directions first, with blanks round "=", is a support and leaves the directions
// in use as the SYSTEM line gives them.
TEST(S2kKeyValues, ASupportLineBeginningWithItsDirectionsSpacedIsASupport) {
    ProgramState tight, spaced;
    ASSERT_TRUE(ImportLines(tight, {"RESTRAINT", "DOF=U1,U2,U3 ADD=5"}).ok);
    const S2kImportResult r = ImportLines(spaced, {"RESTRAINT", "DOF = U1, U2, U3  ADD = 5"});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.notes.empty()) << AllNotes(r.notes);
    EXPECT_NE(tight.JointTable[3].Support, 0);
    ExpectSameModel(tight, spaced);
}

// A section line reads its own keys whole: "AREA=", "XJ=", "PHI=", "FORMAT=" beside A=, J=, I= and MAT= change no
// value and are named with their line. The section K1: 60 cm2, J 50 cm4, I 6000 and 2000 cm4.
TEST(S2kKeyValues, ASectionLineReadsOnlyItsOwnKeys) {
    struct Case {
        const char* name;
        const char* line;  // line 12
        const char* noted;
    };
    const Case cases[] = {
        {"plain", "NAME=K1 SH=G A=0.006 J=5E-7 I=6E-5,2E-5", nullptr},
        {"spaced and lower case", "name = k1 sh = g a = 0.006 j = 5e-7 i = 6e-5, 2e-5", nullptr},
        {"AREA= after A=", "NAME=K1 SH=G A=0.006 J=5E-7 I=6E-5,2E-5 AREA=99", "field AREA=99"},
        {"XJ= after J=", "NAME=K1 SH=G A=0.006 J=5E-7 I=6E-5,2E-5 XJ=7", "field XJ=7"},
        {"PHI= before I=", "NAME=K1 SH=G A=0.006 J=5E-7 PHI=1,1 I=6E-5,2E-5", "field PHI=1,1"},
        {"DATA= before A=", "NAME=K1 SH=G DATA=5 A=0.006 J=5E-7 I=6E-5,2E-5", "field DATA=5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState s;
        test::PrepareState(s);
        const Lines file{"SECTIONS", "SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON", "JOINT", "1 X=0 Y=0 Z=0",
                         "2 X=4 Y=0 Z=0", "FRAME SECTION", c.line, "FRAME", "1 J=1,2 SEC=K1", "END"};
        const S2kImportResult r = ImportS2kLines(s, file);
        ASSERT_TRUE(r.ok) << r.message;
        const MemberRecord& member = s.MemberTable[1];
        EXPECT_FLOAT_EQ(member.Area, 60.0f);
        EXPECT_FLOAT_EQ(member.Ib, 50.0f);
        EXPECT_FLOAT_EQ(member.Ix, 6000.0f);
        EXPECT_FLOAT_EQ(member.Iy, 2000.0f);
        if (c.noted == nullptr) {
            EXPECT_TRUE(r.notes.empty()) << AllNotes(r.notes);
            continue;
        }
        const bool named = std::any_of(r.notes.begin(), r.notes.end(), [&](const std::string& n) {
            return n.starts_with("line 8:") && n.find(c.noted) != std::string::npos;
        });
        EXPECT_TRUE(named) << AllNotes(r.notes);
    }
}

struct ValueCase {
    const char* name;
    Lines lines;          // from line 12 on
    const char* message;  // the refusal's words; none for a line read as it stands
};

const std::vector<ValueCase> kValueCases = {
    // Values that only begin with a number, or hold none.
    {"member ends", {"FRAME", "3 J=1X,6 SEC=HE200A"}, "line 13: J=1X: not a number."},
    {"a member's second end", {"FRAME", "3 J=1,6B SEC=HE200A"}, "line 13: J=1,6B: not a number."},
    {"an angle with a letter O", {"FRAME", "3 J=1,6 SEC=HE200A ANG=3O"}, "line 13: ANG=3O: not a number."},
    {"an angle in degrees", {"FRAME", "3 J=1,6 SEC=HE200A ang=30deg"}, "line 13: ANG=30deg: not a number."},
    {"a coordinate in metres", {"JOINT", "7 X=1.5m Y=0 Z=0"}, "line 13: X=1.5m: not a number."},
    {"a coordinate of letters", {"JOINT", "7 X=0 Y=abc Z=0"}, "line 13: Y=abc: not a number."},
    {"the end of a generation", {"JOINT", "7 9 1 X=0 Y=0,4m Z=0"}, "line 13: Y=0,4m: not a number."},
    {"a joint load in tonnes", {"LOAD", "NAME=DEAD", "TYPE=FORCE", "ADD=2 UX=1.5t"}, "line 15: UX=1.5t: not a number."},
    {"a joint load of letters", {"LOAD", "NAME=DEAD", "TYPE=FORCE", "ADD=2 RZ=abc"}, "line 15: RZ=abc: not a number."},
    {"a loaded joint", {"LOAD", "NAME=DEAD", "TYPE=FORCE", "ADD=2x UX=1"}, "line 15: ADD=2x: not a number."},
    {"a span load in kN", {"LOAD", "NAME=DEAD", "TYPE=DISTRIBUTED SPAN", "ADD=1 RD=0,1 UZ=-2kN,-2"},
     "line 15: UZ=-2kN: not a number."},
    {"a span load's distance", {"LOAD", "NAME=DEAD", "TYPE=DISTRIBUTED SPAN", "ADD=1 RD=0,1x UZ=-2,-2"},
     "line 15: RD=0,1x: not a number."},
    {"a supported joint", {"RESTRAINT", "ADD=1x DOF=U1,U2,U3"}, "line 13: ADD=1x: not a number."},
    // Numbers of joints and members: whole numbers ("2." as a program may write one), not their leading digits.
    {"a joint's own number", {"JOINT", "7a X=1 Y=2 Z=3"}, "line 13: 7a: not a whole number."},
    {"a member's own number", {"FRAME", "3a J=1,6 SEC=HE200A"}, "line 13: 3a: not a whole number."},
    {"the last joint of a generation", {"JOINT", "7 9.5 1 X=0 Y=0 Z=0"}, "line 13: 9.5: not a whole number."},
    {"a member end between joints", {"FRAME", "3 J=1.5,6 SEC=HE200A"}, "line 13: J=1.5: not a whole number."},
    {"a loaded joint between joints", {"LOAD", "NAME=DEAD", "TYPE=FORCE", "ADD=2.5 UX=1"},
     "line 15: ADD=2.5: not a whole number."},
    {"a supported joint between joints", {"RESTRAINT", "ADD=1.5 DOF=U1"}, "line 13: ADD=1.5: not a whole number."},
    {"numbers written with a point", {"JOINT", "7. X=1 Y=2 Z=3", "FRAME", "3. J=1.,7. SEC=HE200A", "RESTRAINT",
                                      "ADD=7. DOF=U1,U2,U3"}, nullptr},
    // Values left out.
    {"an angle at the line's end", {"FRAME", "3 J=1,6 SEC=HE200A ANG="}, "line 13: ANG=: no value is given."},
    {"an angle before the section", {"FRAME", "3 J=1,6 ANG= SEC=HE200A"}, "line 13: ANG=: no value is given."},
    {"one member end", {"FRAME", "3 J=1 SEC=HE200A"}, "line 13: J=1: value 2 is not given."},
    {"a coordinate", {"JOINT", "7 X= Y=2 Z=0"}, "line 13: X=: no value is given."},
    {"a joint load", {"LOAD", "NAME=DEAD", "TYPE=FORCE", "ADD=2 UX= UY=2"}, "line 15: UX=: no value is given."},
    {"the loaded joint", {"LOAD", "NAME=DEAD", "TYPE=FORCE", "ADD= UX=1"}, "line 15: ADD=: no value is given."},
    {"a span load's end value", {"LOAD", "NAME=DEAD", "TYPE=DISTRIBUTED SPAN", "ADD=1 RD=0,1 UZ=-2"},
     "line 15: UZ=-2: value 2 is not given."},
    // Numbers as users type them are read.
    {"signs, points and exponents", {"JOINT", "7 X=+1.5 Y=-.5 Z=2.E0", "FRAME", "3 J=1,7 SEC=HE200A ANG=-90."},
     nullptr},
    {"a worked-out coordinate", {"JOINT", "7 X=2*1.5 Y=1.5E-3 Z=3"}, nullptr},
    {"loads with exponents", {"LOAD", "NAME=DEAD", "TYPE=FORCE", "ADD=2 UX=1E-2 UY=+2 RZ=-1.5e+1"}, nullptr},
    {"a span load with blanks after commas",
     {"LOAD", "NAME=DEAD", "TYPE=DISTRIBUTED SPAN", "ADD=1 RD=0, 1 UZ=-2.5, -2.5"}, nullptr},
};

TEST(S2kKeyValues, AValueIsANumberAsAWholeOrTheFileIsRefused) {
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(c.name);
        ProgramState s;
        const S2kImportResult r = ImportLines(s, c.lines);
        if (c.message == nullptr) {
            EXPECT_TRUE(r.ok) << r.message;
            EXPECT_TRUE(r.notes.empty()) << AllNotes(r.notes);
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    }
}

// A refused value leaves the model on screen as it was.
TEST(S2kKeyValues, ARefusedValueKeepsTheModelOnScreen) {
    ProgramState s;
    ASSERT_TRUE(ImportLines(s, {"LOAD", "NAME=DEAD", "TYPE=FORCE", "ADD=2 UX=1"}).ok);
    const ProgramState before = s;
    Lines file{"VALUES"};
    file.insert(file.end(), kHead.begin(), kHead.end());
    for (const char* line : {"LOAD", "NAME=LIVE", "TYPE=FORCE", "ADD=5 UY=2kN", "END"}) file.push_back(line);
    const S2kImportResult r = ImportS2kLines(s, file);
    EXPECT_FALSE(r.ok);
    ExpectSameModel(before, s);
    EXPECT_EQ(s.LoadCaseNames[1], "DEAD");
}

// The program's own file as a person retypes it: every line in lower case and indented by a tab, blanks round
// each "=" and after each comma, a comment after each data line. Read back, it analyses as the model itself.
std::string AsRetyped(const std::string& text) {
    std::string out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const bool data = line.find('=') != std::string::npos;
        std::string retyped = from == 0 || line.empty() ? "" : "\t";
        for (const char c : line) {
            const char lower = platform::text::AsciiLower(c);
            retyped += c == '=' ? std::string(" = ") : c == ',' ? std::string(", ") : std::string(1, lower);
        }
        if (data) retyped += "   : retyped";
        out += retyped + "\r\n";
        from = end + 1;
    }
    return out;
}

// The loaded space frame as the export writes it into a fresh folder (MODEL.S2K), and its analysis.
struct ExportedFrame {
    std::unique_ptr<ProgramState> model = std::make_unique<ProgramState>();
    std::string folder, file;
    std::vector<int> cases;
    test::Results results;
};

void ExportLoadedFrame(ExportedFrame& frame, const std::string& folderName) {
    test::BuildLoadedSpaceFrame(*frame.model);
    frame.folder = kiv3d::testing::FreshFolder(folderName);
    frame.model->ModelPath = frame.folder + "/ORIGINAL";
    frame.file = frame.folder + "/MODEL.S2K";
    ASSERT_TRUE(ExportS2kFile(*frame.model, frame.file).ok);
    frame.cases = test::LoadedCases(*frame.model);
    ASSERT_EQ(frame.cases, (std::vector<int>{1, 2}));
    frame.results = test::Analyse(*frame.model, frame.cases);
    ASSERT_TRUE(frame.results.ok) << frame.results.report;
}

// The file at `path`, read back, gives no note and analyses as the frame.
void ExpectAnalysesAsTheFrame(const ExportedFrame& frame, const std::string& path) {
    auto back = std::make_unique<ProgramState>();
    test::PrepareState(*back);
    const S2kImportResult r = ImportS2kFile(*back, path);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.notes.empty()) << AllNotes(r.notes);
    EXPECT_EQ(back->JointCount, frame.model->JointCount);
    EXPECT_EQ(back->MemberCount, frame.model->MemberCount);
    EXPECT_EQ(back->LoadCaseCount, frame.model->LoadCaseCount);
    back->ModelPath = frame.folder + "/BACK";
    const test::Results read = test::Analyse(*back, frame.cases);
    ASSERT_TRUE(read.ok) << read.report;
    test::ExpectSameResults(frame.results, read, frame.cases, path, 1e-4);
}

TEST(S2kKeyValues, TheProgramsOwnFileRetypedAnalysesAsTheModel) {
    ExportedFrame frame;
    ASSERT_NO_FATAL_FAILURE(ExportLoadedFrame(frame, "s2k_key_values"));
    const std::string retyped = frame.folder + "/RETYPED.S2K";
    test_support::WriteBytes(retyped, AsRetyped(test_support::ReadBytes(frame.file)));
    ExpectAnalysesAsTheFrame(frame, retyped);
}

// The lines of a file as the export writes them ("\r\n" after each).
Lines LinesOf(const std::string& text) {
    Lines lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find("\r\n", from);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

std::string Joined(const Lines& lines, const std::string& end = "\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// Each line passed through `rewrite`, which gives the lines that stand for it.
Lines EachLine(const Lines& lines, const std::function<Lines(const std::string&)>& rewrite) {
    Lines out;
    for (const std::string& line : lines) {
        const Lines instead = rewrite(line);
        out.insert(out.end(), instead.begin(), instead.end());
    }
    return out;
}

std::string Trimmed(const std::string& line) {
    const std::size_t from = line.find_first_not_of(' ');
    return from == std::string::npos ? std::string() : line.substr(from, line.find_last_not_of(' ') + 1 - from);
}

bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// Every number after "=" or "," with three exponent digits, as C runtimes write "%E" ("2.100000E+007"); the
// file's own name and its DOF list stay.
std::string WithThreeDigitExponents(const std::string& line) {
    if (StartsWith(line, "File") || line.find("DOF=") != std::string::npos) return line;
    static const std::regex number(R"(([=,])(-?\d+\.?\d*(?:[Ee][-+]?\d+)?)(?=[\s,]|$))");
    std::string out;
    auto from = line.cbegin();
    for (std::sregex_iterator it(line.begin(), line.end(), number), end; it != end; ++it) {
        out.append(from, (*it)[0].first);
        out += (*it)[1].str() + test::WithThreeDigitExponent(std::stod((*it)[2].str()));
        from = (*it)[0].second;
    }
    return out.append(from, line.cend());
}

// A data line's keys in the reverse order, the number it begins with first ("5 J=5,6 SEC=TEST_2" becomes
// "5 JREL=R1,R2,R3 ANG=-45. ..."); a load type's line stays, its words belonging together.
std::string KeysReversed(const std::string& line) {
    const std::string text = Trimmed(line);
    if (text.find('=') == std::string::npos || StartsWith(text, "TYPE=")) return line;
    static const std::regex key(R"(\S+=\S*)");
    Lines keys;
    for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it) keys.push_back(it->str());
    std::string out = std::isdigit(static_cast<unsigned char>(text[0])) ? text.substr(0, text.find(' ')) : "";
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) out += (out.empty() ? "" : " ") + *k;
    return out;
}

// The program's own file as other editors and programs rewrite it: its numbers, line ends, marks and keys
// written otherwise, read back, analyse as the model itself and give no note.
TEST(S2kKeyValues, TheProgramsOwnFileRewrittenByOtherProgramsAnalysesAsTheModel) {
    ExportedFrame frame;
    ASSERT_NO_FATAL_FAILURE(ExportLoadedFrame(frame, "s2k_rewritten"));
    const Lines own = LinesOf(test_support::ReadBytes(frame.file));
    ASSERT_GT(own.size(), 40u);

    const struct {
        const char* name;
        std::function<std::string()> text;
    } rewrites[] = {
        {"three exponent digits on every number",
         [&] { return Joined(EachLine(own, [](const std::string& l) { return Lines{WithThreeDigitExponents(l)}; })); }},
        {"UTF-8 with its mark", [&] { return "\xEF\xBB\xBF" + Joined(own); }},
        {"lines ended by a carriage return alone", [&] { return Joined(own, "\r"); }},
        {"line ends mixed, none after the last", [&] {
             std::string text;
             for (std::size_t k = 0; k < own.size(); ++k)
                 text += own[k] + (k + 1 == own.size() ? "" : k % 2 ? "\r\n" : "\n");
             return text;
         }},
        {"each data line continued after its first text", [&] {
             return Joined(EachLine(own, [](const std::string& l) {
                 const std::string text = Trimmed(l);
                 const std::size_t blank = text.find(' ');
                 if (text.find('=') == std::string::npos || blank == std::string::npos) return Lines{l};
                 return Lines{text.substr(0, blank) + " \\", "  " + text.substr(blank + 1)};
             }));
         }},
        {"the first load of each type on the TYPE= line", [&] {
             Lines lines;
             for (std::size_t k = 0; k < own.size(); ++k) {
                 if (StartsWith(Trimmed(own[k]), "TYPE=") && k + 1 < own.size() &&
                     StartsWith(Trimmed(own[k + 1]), "ADD=")) {
                     lines.push_back(own[k] + " " + Trimmed(own[k + 1]));
                     ++k;
                 } else {
                     lines.push_back(own[k]);
                 }
             }
             return Joined(lines);
         }},
        {"keys in the reverse order",
         [&] { return Joined(EachLine(own, [](const std::string& l) { return Lines{KeysReversed(l)}; })); }},
        {"a joint load's forces and moments one to a line", [&] {
             return Joined(EachLine(own, [](const std::string& l) {
                 const std::string text = Trimmed(l);
                 if (!StartsWith(text, "ADD=") || text.find("RD=") != std::string::npos) return Lines{l};
                 static const std::regex part(R"([UR][XYZ]=\S+)");
                 const std::string add = text.substr(0, text.find(' '));
                 Lines parts;
                 for (std::sregex_iterator it(text.begin(), text.end(), part), end; it != end; ++it)
                     parts.push_back(add + " " + it->str());
                 return parts.empty() ? Lines{l} : parts;
             }));
         }},
        {"names in quote marks", [&] {
             static const std::regex name(R"(\b(NAME|SEC|MAT)=([A-Z0-9_]+))");
             return Joined(EachLine(own, [](const std::string& l) {
                 return Lines{std::regex_replace(l, name, "$1=\"$2\"")};
             }));
         }},
        {"page breaks for the empty lines", [&] {
             return Joined(EachLine(own, [](const std::string& l) { return Lines{l.empty() ? "\f" : l}; }));
         }},
    };
    for (const auto& r : rewrites) {
        SCOPED_TRACE(r.name);
        const std::string text = r.text(), rewritten = frame.folder + "/REWRITTEN.S2K";
        ASSERT_NE(text, Joined(own)) << "the rewrite changes the file";
        test_support::WriteBytes(rewritten, text);
        ExpectAnalysesAsTheFrame(frame, rewritten);
    }
}

}  // namespace
}  // namespace kiv3d
