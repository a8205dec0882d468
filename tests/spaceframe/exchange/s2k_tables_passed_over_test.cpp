// Tables and lines of a ".S2K" file that the import does not read are passed over and named: a keyword line it
// does not know opens a table of its own, whose lines never reach the table before it; tables it knows and does
// not read, lines in no table, lines of a table that give nothing it reads and a load type it does not read are
// named with their lines. What is read is the model of the file without them, and analyses so.
#include <gtest/gtest.h>

#include <algorithm>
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

namespace kiv3d {
namespace {

using Lines = std::vector<std::string>;
using kiv3d::testing::FreshFolder;
using test::JointRowOf;

// A portal 4 m wide and 3 m high, fixed at both feet, in one table after another; 2 t/m on the beam and 1 t
// sideways at its left corner. Each entry is a table: its keyword line first.
const std::vector<Lines> kPortalTables = {
    {"SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON"},
    {"JOINT", "1 X=0 Y=0 Z=0", "2 X=0 Z=3", "3 X=4 Z=3", "4 X=4 Z=0"},
    {"RESTRAINT", "ADD=1 DOF=U1,U2,U3,R1,R2,R3", "ADD=4 DOF=U1,U2,U3,R1,R2,R3"},
    {"MATERIAL", "NAME=STEEL IDES=S", "T=0 E=21000000 U=0.3"},
    {"FRAME SECTION", "NAME=COL MAT=STEEL SH=G A=0.01 J=0.0001 I=0.0002,0.0001",
     "NAME=BEAM MAT=STEEL SH=G A=0.01 J=0.0001 I=0.0003,0.0001"},
    {"FRAME", "1 J=1,2 SEC=COL", "2 J=2,3 SEC=BEAM", "3 J=4,3 SEC=COL"},
    {"LOAD", "NAME=DEAD SW=0 CSYS=0", "TYPE=DISTRIBUTED SPAN", "ADD=2 RD=0,1 UZ=-2,-2", "TYPE=FORCE",
     "ADD=2 UX=1"},
};

// The model as the export writes it, line for line: a comparison of everything the file gives.
Lines ModelLines(ProgramState& s) {
    AnalysisState analysis;
    AnalysisReport unshown;
    BuildAnalysisElements(s, analysis, unshown);
    return S2kExportLines(s, "x");
}

// The file of the tables, with `extra` after the table numbered `after`, a title and the End line.
Lines PortalFile(std::size_t after = kPortalTables.size(), const Lines& extra = {}) {
    Lines lines{"PORTAL"};
    for (std::size_t t = 0; t < kPortalTables.size(); ++t) {
        lines.insert(lines.end(), kPortalTables[t].begin(), kPortalTables[t].end());
        if (t == after) lines.insert(lines.end(), extra.begin(), extra.end());
    }
    lines.push_back("END");
    return lines;
}

// The line (counted from 1) of the first line of `extra` after table `after`.
std::size_t LineAfter(std::size_t after) {
    std::size_t line = 2;
    for (std::size_t t = 0; t <= after; ++t) line += kPortalTables[t].size();
    return line;
}

class S2kPassedOver : public ::testing::Test {
protected:
    void SetUp() override {
        test::PrepareState(s, &host);
        test::PrepareState(portal);
        const S2kImportResult r = ImportS2kLines(portal, PortalFile());
        ASSERT_TRUE(r.ok) << r.message;
        ASSERT_TRUE(r.notes.empty()) << r.notes.front();
    }

    // The model read is the portal's, line for line as the export writes it, and it analyses as the portal.
    void ExpectThePortal(const std::string& name) {
        EXPECT_EQ(ModelLines(s), ModelLines(portal)) << name;
        portal.ModelPath = FreshFolder("s2k_passed_over_portal") + "/P";
        s.ModelPath = FreshFolder("s2k_passed_over_" + name) + "/P";
        const test::Results before = test::Analyse(portal, {1});
        const test::Results after = test::Analyse(s, {1});
        ASSERT_TRUE(before.ok) << before.report;
        ASSERT_TRUE(after.ok) << name << ": " << after.report;
        test::ExpectSameResults(before, after, {1}, name, 1e-9);
    }

    ProgramState s, portal;
    test::RecordingHost host;
};

// A table the import does not know ("GROUP") after each table it reads: its lines would add a joint, fix a
// joint, add a material, a section, a member, a load case or a load if the table before read them. They are
// passed over, and one note names the table's line and its lines.
TEST_F(S2kPassedOver, AnUnknownTableAfterEachTableIsPassedOverAndNamed) {
    const struct {
        std::size_t after;
        const char* line;
    } cases[] = {
        {0, "7 X=9 Y=9 Z=9"},
        {1, "7 X=9 Y=9 Z=9"},  // the file: a fifth joint at (9, 9, 9)
        {2, "ADD=3 DOF=U1,U2,U3,R1,R2,R3"},
        {3, "NAME=GHOST IDES=S E=1000"},
        {4, "NAME=EXTRA MAT=STEEL SH=R T=1,1"},
        {5, "7 J=1,3 SEC=BEAM"},
        {6, "ADD=3 UX=5"},
    };
    for (const auto& c : cases) {
        const std::string table = kPortalTables[c.after][0];
        SCOPED_TRACE(table);
        const S2kImportResult r = ImportS2kLines(s, PortalFile(c.after, {"GROUP", "NAME=G1", c.line}));
        ASSERT_TRUE(r.ok) << r.message;
        const std::string head = std::to_string(LineAfter(c.after));
        const std::string first = std::to_string(LineAfter(c.after) + 1), last = std::to_string(LineAfter(c.after) + 2);
        EXPECT_EQ(r.notes, (Lines{"line " + head + ": table \"GROUP\" is not known: lines " + first + " to " + last +
                                  " are passed over."}));
        EXPECT_EQ(s.JointCount, 4);
        ExpectThePortal("group_after_" + std::to_string(c.after));
    }
    // In Turkish, naming the table as the file writes it.
    s.LanguageFlag = 0;
    const S2kImportResult r = ImportS2kLines(s, PortalFile(1, {"Group", "7 X=9 Y=9 Z=9"}));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.notes, (Lines{"satir 9: \"Group\" tablosu bilinmiyor: satir 10 atlandi."}));
}

// The tables the import knows and does not read are named with their lines; a table of no lines is not.
TEST_F(S2kPassedOver, TablesTheImportDoesNotReadAreNamedWithTheirLines) {
    for (const char* keyword : {"SPRING", "MASS", "POTENTIAL", "CONSTRAINT", "SHELL", "ASOLID", "SOLID",
                                "DISPLACEMENT", "PRESTRESS", "PDELTA", "SPEC", "TIMEHISTORY", "COMBO",
                                "COMBINATION", "ENVELOPE", "SELECT", "OUTPUT"}) {
        SCOPED_TRACE(keyword);
        const S2kImportResult r = ImportS2kLines(s, PortalFile(1, {keyword, "ADD=2 U1=1000"}));
        ASSERT_TRUE(r.ok) << r.message;
        const std::string head = std::to_string(LineAfter(1)), line = std::to_string(LineAfter(1) + 1);
        EXPECT_EQ(r.notes, (Lines{"line " + head + ": Kiv3D does not read table \"" + keyword + "\": line " + line +
                                  " is passed over."}));
        EXPECT_EQ(ModelLines(s), ModelLines(portal));
    }
    const S2kImportResult r = ImportS2kLines(s, PortalFile(1, {"COMBO", "OUTPUT"}));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.notes.empty()) << r.notes.front();
}

// Lines in no table (after a unit line, before the first table) and lines of a table that give nothing it reads
// are named as passed over, consecutive ones in one note.
TEST_F(S2kPassedOver, LinesInNoTableAndLinesThatGiveNothingReadAreNamed) {
    const S2kImportResult r = ImportS2kLines(s, {"PORTAL", "1 X=5",  // line 2: before any table
                                                 "SYSTEM", "PAGE=1", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON",
                                                 "7 X=9", "8 X=9",  // lines 6 and 7: after the unit line
                                                 "JOINT", "1 X=0 Y=0 Z=0", "2 X=0 Z=3", "3 X=4 Z=3", "4 X=4 Z=0",
                                                 "RESTRAINT", "ADD=1 DOF=U1,U2,U3,R1,R2,R3",
                                                 "ADD=4 DOF=U1,U2,U3,R1,R2,R3", "MATERIAL", "NAME=STEEL IDES=S",
                                                 "T=0 E=21000000 U=0.3", "ELEM=9 ADD=1",  // line 19
                                                 "FRAME SECTION",
                                                 "NAME=COL MAT=STEEL SH=G A=0.01 J=0.0001 I=0.0002,0.0001",
                                                 "NAME=BEAM MAT=STEEL SH=G A=0.01 J=0.0001 I=0.0003,0.0001",
                                                 "FRAME", "1 J=1,2 SEC=COL", "2 J=2,3 SEC=BEAM", "3 J=4,3 SEC=COL",
                                                 "9", "ANG=30",  // lines 27 and 28: no member
                                                 "LOAD", "NAME=DEAD SW=0 CSYS=0", "TYPE=DISTRIBUTED SPAN",
                                                 "ADD=2 RD=0,1 UZ=-2,-2", "TYPE=FORCE", "ADD=2 UX=1",
                                                 "ADD=3", "END"});
    ASSERT_TRUE(r.ok) << r.message;
    // The SYSTEM table's PAGE= line (line 4) changes nothing and is read without a note.
    EXPECT_EQ(r.notes, (Lines{"line 2 stands in no table and is passed over.",
                              "lines 6 to 7 stand in no table and are passed over.",
                              "line 19 of table \"MATERIAL\" gives nothing the import reads and is passed over.",
                              "lines 27 to 28 of table \"FRAME\" give nothing the import reads and are passed "
                              "over."}));
    ExpectThePortal("lines_in_no_table");
}

// A load type the import does not read: its lines are passed over and named, not read as loads of the type
// before it (they used to be read as joint forces).
TEST_F(S2kPassedOver, ALoadTypeTheImportDoesNotReadIsPassedOver) {
    Lines lines = PortalFile(5, {});
    const auto end = std::find(lines.begin(), lines.end(), "END");
    lines.insert(end, {"TYPE=TEMPERATURE", "ADD=2 UX=5", "ADD=3 UX=5 UY=2", "TYPE=FORCE"});
    const S2kImportResult r = ImportS2kLines(s, lines);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.notes, (Lines{"line 28: load type \"TYPE=TEMPERATURE\" is not read: lines 29 to 30 are passed "
                              "over."}));
    ExpectThePortal("load_type");
}

// Fields the import knows and leaves out are named where a value would change the analysis (the material's
// weight and mass, shear areas, a section's own modulus, end offsets, a self weight, a coordinate system), as
// is a field it does not know; each once, at its first line. The values read are the portal's.
TEST_F(S2kPassedOver, FieldsLeftOutAreNamedWhereTheyWouldChangeTheAnalysis) {
    const Lines lines{"PORTAL", "SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON",
                      "JOINT", "1 X=0 Y=0 Z=0", "2 X=0 Z=3", "3 X=4 Z=3", "4 X=4 Z=0",
                      "RESTRAINT", "ADD=1 DOF=U1,U2,U3,R1,R2,R3", "ADD=4 DOF=U1,U2,U3,R1,R2,R3",
                      "MATERIAL", "NAME=STEEL IDES=S W=7.85 M=0.8", "T=0 E=21000000 U=0.3",  // line 13
                      "FRAME SECTION",
                      "NAME=COL MAT=STEEL SH=G A=0.01 J=0.0001 I=0.0002,0.0001 AS=0.004,0.004 E=3000000",
                      "NAME=BEAM MAT=STEEL SH=G A=0.01 J=0.0001 I=0.0003,0.0001 AS=0,0",
                      "FRAME", "1 J=1,2 SEC=COL JOFF=0.2", "2 J=2,3 SEC=BEAM NSEG=4 ELEM=5", "3 J=4,3 SEC=COL",
                      "LOAD", "NAME=DEAD SW=1 CSYS=0", "TYPE=DISTRIBUTED SPAN", "ADD=2 RD=0,1 UZ=-2,-2",
                      "TYPE=FORCE", "ADD=2 UX=1", "END"};
    const S2kImportResult r = ImportS2kLines(s, lines);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.notes,
              (Lines{"line 13: W=7.85 (material STEEL, weight per volume) is not read: Kiv3D takes no self weight "
                     "from a material; give it as loads (named at its first line only).",
                     "line 13: M=0.8 (material STEEL, mass per volume) is not read: Kiv3D analyses no masses (named "
                     "at its first line only).",
                     "line 16: AS=0.004,0.004 (section COL) is not read: Kiv3D takes no shear deformation into "
                     "account (named at its first line only).",
                     "line 16: E=3000000 (section COL) is not read: the members take the modulus of their MAT= "
                     "material (named at its first line only).",
                     "line 19: JOFF=0.2 (member 1) is not read: Kiv3D analyses the members without it (named at its "
                     "first line only).",
                     "line 20: field ELEM=5 of table \"FRAME\" is not known: it is not read (named at its first "
                     "line only).",
                     "line 23: SW=1 (load case DEAD) is not read: Kiv3D adds no self weight; give it as loads (named "
                     "at its first line only)."}));
    ExpectThePortal("fields_left_out");
}

// A support or a load line naming several joints or members after "ADD=": a support and a joint load go to the
// first joint, a span load (whose fields would be read out of place) is not read; the notes name the numbers
// not read.
TEST_F(S2kPassedOver, NumbersAfterTheFirstOfAnAddAreNamed) {
    Lines lines = PortalFile();
    const auto restraint = std::find(lines.begin(), lines.end(), "ADD=4 DOF=U1,U2,U3,R1,R2,R3");
    *restraint = "ADD=4,3 DOF=U1,U2,U3,R1,R2,R3";
    const auto end = std::find(lines.begin(), lines.end(), "END");
    lines.insert(end, {"TYPE=DISTRIBUTED SPAN", "ADD=1,3 RD=0,1 UZ=-5,-5", "TYPE=FORCE", "ADD=2,3 UX=0.5"});
    const S2kImportResult r = ImportS2kLines(s, lines);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.notes, (Lines{"line 11: ADD=4,3: only the first joint, joint 4, is given the support; the other "
                              "numbers are not read.",
                              "line 29: ADD=1,3: a span-load line of more than one member is not read; give each "
                              "member's load on a line of its own.",
                              "line 31: ADD=2,3: only the first joint, joint 2, is given the load; the other numbers "
                              "are not read."}));
    EXPECT_EQ(s.JointTable[JointRowOf(s, 4)].Support, 1);
    EXPECT_EQ(s.JointTable[JointRowOf(s, 3)].Support, 0);
    EXPECT_EQ(s.MemberLoadCount, 1);  // the portal's own
    EXPECT_EQ(s.JointLoadTable[2].Joint, JointRowOf(s, 2));
    EXPECT_FLOAT_EQ(s.JointLoadTable[2].Px, 0.5f);
    EXPECT_EQ(s.JointLoadTable[3].Joint, 0);
}

// Tables other programs name by more words. A table of joint masses, local axes, combinations or of the loads
// on joints and members begins with a word of a table the import reads; its lines read as that table's would add
// a joint, a load case or a second member at the ends of the member before ("FRAME LOADS" with ADD=2 UZ=-3 made
// a member numbered 0 at the third member's ends). Each is passed over and named with its lines.
TEST_F(S2kPassedOver, TablesOfJointsMembersOrLoadsByMoreWordsAreNotReadAsThem) {
    const struct {
        const char* keyword;
        const char* line;
        const char* named;  // how the note names the table
    } cases[] = {
        {"JOINT MASSES", "2 M=5", "Kiv3D does not read table \"JOINT MASSES\""},
        {"JOINT LOCAL AXES", "1 ANG=30", "table \"JOINT LOCAL AXES\" is not known"},
        {"JOINT LOADS", "ADD=3 UZ=-5", "table \"JOINT LOADS\" is not known"},
        {"FRAME LOADS", "ADD=2 UZ=-3", "table \"FRAME LOADS\" is not known"},
        {"FRAME LOCAL AXES", "3 ANG=30", "table \"FRAME LOCAL AXES\" is not known"},
        {"LOAD COMBINATIONS", "NAME=C1 DEAD=1.4", "Kiv3D does not read table \"LOAD COMBINATIONS\""},
        {"Joint Springs", "2 U1=1000", "Kiv3D does not read table \"Joint Springs\""},
    };
    for (const std::size_t after : {std::size_t{1}, kPortalTables.size() - 1}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.keyword) + " after " + kPortalTables[after][0]);
            const S2kImportResult r = ImportS2kLines(s, PortalFile(after, {c.keyword, c.line}));
            ASSERT_TRUE(r.ok) << r.message;
            const std::string head = std::to_string(LineAfter(after)), line = std::to_string(LineAfter(after) + 1);
            EXPECT_EQ(r.notes, (Lines{"line " + head + ": " + c.named + ": line " + line + " is passed over."}));
            ExpectThePortal("more_words");
        }
    }
}

// The sound side: tables named by more words that hold what the import reads are read as before.
TEST_F(S2kPassedOver, TablesOfJointsSectionsAndCasesByMoreWordsAreRead) {
    const struct {
        std::size_t table;
        const char* keyword;
    } cases[] = {
        {1, "JOINTS"},
        {1, "JOINT COORDINATES"},
        {1, "joint coordinates"},
        {2, "RESTRAINTS"},
        {4, "FRAME SECTION PROPERTIES"},
        {5, "FRAMES"},
        {6, "LOAD PATTERNS"},
        {6, "LOAD CASES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        Lines lines = PortalFile();
        *std::find(lines.begin(), lines.end(), kPortalTables[c.table][0]) = c.keyword;
        const S2kImportResult r = ImportS2kLines(s, lines);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_TRUE(r.notes.empty()) << r.notes.front();
        ExpectThePortal("more_words_read");
    }
}

// A member line begins with the member's number. One without it (a load line among the members, "J=4,1" with
// its number left out) used to copy the member before it, a second member at that member's ends, and its J=
// was not read: it is passed over and named, quoting it as the file writes it. (A line numbered 0 is refused:
// s2k_table_order_test.cpp.)
TEST_F(S2kPassedOver, AMemberLineWithoutItsNumberIsNamedAndAddsNoMember) {
    for (const char* line : {"ADD=2 UZ=-3", "J=4,1 SEC=COL", "j=4,1  sec=col"}) {
        SCOPED_TRACE(line);
        const S2kImportResult r = ImportS2kLines(s, PortalFile(5, {line}));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.notes, (Lines{"line " + std::to_string(LineAfter(5)) +
                                  ": a member line begins with the member's number: \"" + line +
                                  "\" is passed over."}));
        ExpectThePortal("member_without_number");
    }
}

// A note quotes a line, a table's name or a material's name as the other messages quote a text: one of thousands
// of characters (a file joined into one line) is its first 40 characters, "…" and its length, so that the box of
// notes stays on the screen.
TEST_F(S2kPassedOver, ALongLineOrNameIsQuotedShortened) {
    const std::string tail(9'000, '9');
    const std::string memberLine = "J=4,1 SEC=COL " + tail, tableName = "GROUP" + tail, material = "IRON" + tail;
    // The text as the messages show it, in double quotes or without them.
    const auto shown = [](const std::string& text, const std::string& quote) {
        return quote + text.substr(0, 40) + "\xE2\x80\xA6 (" + std::to_string(text.size()) + " characters)" + quote;
    };
    const struct {
        std::size_t after;
        Lines extra;
        std::string english;
        bool portal;  // the model read is the portal's
    } cases[] = {
        {5, {memberLine}, "line " + std::to_string(LineAfter(5)) + ": a member line begins with the member's number: " +
                              shown(memberLine, "\"") + " is passed over.", true},
        {5, {tableName, "NAME=G1"}, "line " + std::to_string(LineAfter(5)) + ": table " + shown(tableName, "\"") +
                                        " is not known: line " + std::to_string(LineAfter(5) + 1) + " is passed over.",
         true},
        // A material of its own, which no section takes.
        {3, {"NAME=" + material + " IDES=S", "T=0 E=21000000 U=0.3"}, "line " + std::to_string(LineAfter(3)) + ": material name " +
                                                  shown(material, "") +
                                                  " is longer than 12 characters; it is read as IRON99999999.",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra.front().substr(0, 20));
        const S2kImportResult r = ImportS2kLines(s, PortalFile(c.after, c.extra));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.notes, (Lines{c.english}));
        if (c.portal) ExpectThePortal("long_quote");
    }
}

// Members joining the same two joints under other numbers (either way round) are both kept, as a model holds
// repeated members until the data clean-up removes them, and the notes name each with the line of the first.
TEST_F(S2kPassedOver, MembersAtTheEndsOfAnotherAreNamedWithBothLines) {
    const S2kImportResult r = ImportS2kLines(s, PortalFile(5, {"4 J=4,3 SEC=COL", "5 J=3,4", "6 SEC=BEAM"}));
    ASSERT_TRUE(r.ok) << r.message;
    const std::string first = std::to_string(LineAfter(5) - 1);  // member 3's line
    const auto note = [&](int member, std::size_t line) {
        return "line " + std::to_string(LineAfter(5) + line) + ": member " + std::to_string(member) +
               " joins joints 4 and 3 as member 3 (line " + first + ") does: both are analysed, side by side (the "
               "data clean-up removes repeated members).";
    };
    // Member 6 gives no ends: it takes those of the member before it, 3 and 4.
    EXPECT_EQ(r.notes, (Lines{note(4, 0), "line " + std::to_string(LineAfter(5) + 1) + ": member 5 joins joints 3 and "
                              "4 as member 3 (line " + first + ") does: both are analysed, side by side (the data "
                              "clean-up removes repeated members).",
                              "line " + std::to_string(LineAfter(5) + 2) + ": member 6 joins joints 3 and 4 as member "
                              "3 (line " + first + ") does: both are analysed, side by side (the data clean-up "
                              "removes repeated members)."}));
    ASSERT_EQ(s.MemberCount, 6);
    for (int m = 4; m <= 6; ++m) {
        const MemberRecord& member = s.MemberTable[m];
        EXPECT_EQ(std::minmax(member.JointI, member.JointJ), std::minmax(JointRowOf(s, 3), JointRowOf(s, 4))) << m;
    }
}

// Support and load lines that write "ADD=" after their other keys, as other programs may, are read by their
// keys. A support line beginning with its directions ("DOF=U1,U2,U3,R1,R2,R3 ADD=4") used to be taken for the
// SYSTEM table's unit line: it closed the table, leaving the next support in no table, and set the directions in
// use. A joint load "UX=1 ADD=2" went to joint 1 without its load, a span load beginning with its load to no
// member, and a load case named after its other keys was passed over with every load of it.
TEST_F(S2kPassedOver, SupportAndLoadLinesWithTheirKeysInAnotherOrderReadAsThePortal) {
    Lines lines = PortalFile();
    const auto replace = [&](const std::string& from, const std::string& to) {
        const auto at = std::find(lines.begin(), lines.end(), from);
        ASSERT_NE(at, lines.end()) << from;
        *at = to;
    };
    replace("ADD=1 DOF=U1,U2,U3,R1,R2,R3", "DOF=U1,U2,U3,R1,R2,R3 ADD=1");
    replace("ADD=2 RD=0,1 UZ=-2,-2", "UZ=-2,-2 RD=0,1 ADD=2");
    replace("ADD=2 UX=1", "UX=1 ADD=2");
    replace("NAME=DEAD SW=0 CSYS=0", "SW=0 CSYS=0 NAME=DEAD");
    const S2kImportResult r = ImportS2kLines(s, lines);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.notes.empty()) << r.notes.front();
    ExpectThePortal("keys_in_another_order");
}

}  // namespace
}  // namespace kiv3d
