// Every ".S2K" line is read as keys and values wherever they stand, by one reader for all tables: a load on its
// TYPE= line is read, a section's or material's NAME= is found where it stands, a key given twice on a line refuses
// the file naming it, unknown keys on a TYPE= line are named. What comes in is checked against the same portal
// written plainly, line for line as the export writes it and by its analysis.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "s2k_portal_file.h"

namespace kiv3d {
namespace {

using test::Lines;

// The plain portal with some of its lines replaced: each pair is a plain line and the lines that stand for it
// (none to leave it out).
using Edits = std::vector<std::pair<std::string, Lines>>;

Lines Edited(const Edits& edits) {
    Lines lines = test::PlainPortalLines();
    for (const auto& [plain, instead] : edits) {
        const auto at = std::find(lines.begin(), lines.end(), plain);
        if (at == lines.end()) {
            ADD_FAILURE() << "the portal has no line " << plain;
            continue;
        }
        const auto next = lines.erase(at);
        lines.insert(next, instead.begin(), instead.end());
    }
    return lines;
}

class S2kKeysOnALine : public test::S2kPortalTest {
protected:
    // The edited portal reads as the plain one, with these notes, and analyses the same.
    void ExpectThePortal(const Edits& edits, const std::string& name, const Lines& notes = {}) {
        SCOPED_TRACE(name);
        const S2kImportResult r = ImportS2kLines(*read, test::AsFile(Edited(edits)));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.notes, notes) << test::NotesText(r.notes);
        EXPECT_EQ(test::ExportedLines(*read), test::ExportedLines(*plain));
        test::ExpectSameAnalysis(*plain, *read, name, 1e-9);
    }
};

// A load on its TYPE= line, and a case, its type and its load on one line: the load used to be dropped, the type
// alone read.
TEST_F(S2kKeysOnALine, ALoadOnTheLineOfItsTypeIsRead) {
    const Edits joint{{"TYPE=FORCE", {}}, {"ADD=2 UX=1 RY=0.5", {"TYPE=FORCE ADD=2 UX=1 RY=0.5"}}};
    ExpectThePortal(joint, "a joint force on its TYPE= line");
    const Edits span{{"TYPE=DISTRIBUTED SPAN", {}},
                     {"ADD=2 RD=0,1 UZ=-2,-2", {"TYPE=DISTRIBUTED SPAN ADD=2 RD=0,1 UZ=-2,-2"}},
                     {"TYPE=CONCENTRATED SPAN", {}},
                     {"ADD=2 RD=0.25 UZ=-3", {"UZ=-3 RD=0.25 ADD=2 TYPE=CONCENTRATED SPAN"}}};
    ExpectThePortal(span, "span loads on their TYPE= lines, keys in any order");
    // The LIVE case's own TYPE= and load lines go; its one line stands for all three.
    Lines lines = test::PlainPortalLines();
    const auto live = std::find(lines.begin(), lines.end(), "NAME=LIVE SW=0 CSYS=0");
    ASSERT_EQ(lines.end() - live, 3);
    lines.erase(live, lines.end());
    lines.push_back("NAME=LIVE SW=0 CSYS=0 TYPE=FORCE ADD=3 UY=0.5");
    const S2kImportResult r = ImportS2kLines(*read, test::AsFile(lines));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.notes.empty()) << test::NotesText(r.notes);
    EXPECT_EQ(test::ExportedLines(*read), test::ExportedLines(*plain));
    test::ExpectSameAnalysis(*plain, *read, "a case, its type and its load on one line", 1e-9);
}

// Keys a TYPE= line does not know are named with their line (they used to be passed over without a word); the
// type and the load on the line are read.
TEST_F(S2kKeysOnALine, UnknownKeysOnATypeLineAreNamed) {
    ExpectThePortal({{"TYPE=FORCE", {"TYPE=FORCE SUBTYPE=X FOO=1"}}}, "unknown keys on a TYPE= line",
                    {"line 28: field SUBTYPE=X of table \"LOAD\" is not known: it is not read (named at its first line "
                     "only).",
                     "line 28: field FOO=1 of table \"LOAD\" is not known: it is not read (named at its first line "
                     "only)."});
}

// A section's and a material's NAME= wherever it stands on the line: the section used to be unknown when NAME=
// was not first, its members IPE300 bars of no values, and the material's values went to the material before.
TEST_F(S2kKeysOnALine, NameIsFoundWhereItStandsOnSectionAndMaterialLines) {
    const std::string beamSizes = "SH=I T=0.3,0.15,0.0107,0.0071";
    const std::string beamValues = "A=0.00538 J=2.012e-07 I=8.356e-05,6.038e-06";
    const std::string beam = "NAME=BEAM MAT=STEEL " + beamSizes + " " + beamValues;
    const std::vector<std::pair<const char*, std::string>> sections = {
        {"after the material", "MAT=STEEL NAME=BEAM " + beamSizes + " " + beamValues},
        {"after the shape", beamSizes + " NAME=BEAM MAT=STEEL " + beamValues},
        {"between the values", "MAT=STEEL " + beamSizes + " A=0.00538 NAME=BEAM J=2.012e-07 I=8.356e-05,6.038e-06"},
        {"last", "MAT=STEEL " + beamSizes + " " + beamValues + " NAME=BEAM"},
        {"the sizes after the values", "NAME=BEAM MAT=STEEL " + beamValues + " " + beamSizes},
    };
    for (const auto& [name, line] : sections) ExpectThePortal({{beam, {line}}}, std::string("a section, NAME= ") + name);

    const std::string values = "T=0 E=21000000 U=0.3 A=1.2e-05";
    // The material's NAME= line, and whether it gives the values of the line after it too.
    const struct {
        const char* name;
        const char* line;
        bool withValues;
    } materials[] = {
        {"after the design kind", "IDES=S NAME=STEEL", false},
        {"with the values, first", "NAME=STEEL IDES=S E=21000000 U=0.3 A=1.2e-05", true},
        {"with the values, last", "E=21000000 U=0.3 A=1.2e-05 IDES=S NAME=STEEL", true},
        {"between the values", "E=21000000 NAME=STEEL U=0.3 A=1.2e-05", true},
    };
    for (const auto& m : materials) {
        Edits edits{{"NAME=STEEL IDES=S", {m.line}}};
        if (m.withValues) edits.push_back({values, {}});
        ExpectThePortal(edits, std::string("a material, NAME= ") + m.name);
    }
}

// Editors and spreadsheets leave tabs at the ends of lines and of texts, and older programs put form feeds
// between pages: a tab after a text stands for no character of it, and a line of tabs and form feeds is an empty
// line. A tab at a line's end used to stay in its last text: load cases came in named "DEAD<tab>", a load type
// was not known and its loads were passed over, a member's section was unknown (an IPE300 bar of no values), a
// unit word was refused, and a line of a tab or a form feed refused the file.
TEST_F(S2kKeysOnALine, TabsAndFormFeedsAtTheEndsOfLinesAndTextsStandForNothing) {
    const struct {
        const char* name;
        Edits edits;
    } cases[] = {
        {"a tab after a load case's name",
         {{"NAME=DEAD SW=0 CSYS=0", {"NAME=DEAD\t SW=0 CSYS=0"}}, {"NAME=LIVE SW=0 CSYS=0", {"SW=0 CSYS=0 NAME=LIVE\t"}}}},
        {"tabs at the ends of the lines",
         {{"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON", {"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON\t"}},
          {"JOINT", {"JOINT\t"}},
          {"3 X=4 Y=0 Z=3", {"3 X=4 Y=0 Z=3\t\t"}},
          {"ADD=4 DOF=U1,U2,U3,R1,R2,R3", {"ADD=4 DOF=U1,U2,U3,R1,R2,R3\t"}},
          {"NAME=STEEL IDES=S", {"NAME=STEEL\t"}},
          {"2 J=2,3 SEC=BEAM ANG=0", {"2 J=2,3 ANG=0 SEC=BEAM\t"}},
          {"TYPE=CONCENTRATED SPAN", {"TYPE=CONCENTRATED SPAN\t"}},
          {"TYPE=DISTRIBUTED SPAN", {"TYPE=DISTRIBUTED\t SPAN\t"}}}},
        {"lines of tabs and form feeds",
         {{"RESTRAINT", {"\t", "\f", " \t\f ", "\fRESTRAINT"}}, {"LOAD", {"LOAD\f", "\t\t"}}}},
    };
    for (const auto& c : cases) {
        ExpectThePortal(c.edits, c.name);
        EXPECT_EQ(read->LoadCaseNames[1], "DEAD") << c.name;
        EXPECT_EQ(read->LoadCaseNames[2], "LIVE") << c.name;
    }
    // Inside quote marks a tab would be a character of the name, which no model file keeps.
    ExpectRefused(Edited({{"NAME=DEAD SW=0 CSYS=0", {"NAME=\"DEAD\t\" SW=0 CSYS=0"}}}),
                  "line 23: the field \"DEAD<tab>\" holds a tab");
}

// A key given twice on a line: one of its values would go unread ("X=4 ... X=6" took the last, "UX=1 UX=5"
// too). The file is refused naming the key and both its values, and the model on screen stays.
TEST_F(S2kKeysOnALine, AKeyGivenTwiceOnALineRefusesTheFile) {
    const struct {
        const char* plain;
        const char* twice;
        const char* message;
    } cases[] = {
        {"3 X=4 Y=0 Z=3", "3 X=4 Y=0 Z=3 X=6", "line 7: X= is given twice on the line: X=4 and X=6."},
        {"ADD=2 UX=1 RY=0.5", "ADD=2 UX=1 RY=0.5 UX=5", "line 29: UX= is given twice on the line: UX=1 and UX=5."},
        {"ADD=1 DOF=U1,U2,U3,R1,R2,R3", "ADD=1 DOF=U1,U2,U3 DOF=R1,R2,R3",
         "line 10: DOF= is given twice on the line: DOF=U1,U2,U3 and DOF=R1,R2,R3."},
        {"2 J=2,3 SEC=BEAM ANG=0", "2 J=2,3 SEC=BEAM ANG=0 SEC=COL", "line 20: SEC= is given twice on the line: "
                                                                   "SEC=BEAM and SEC=COL."},
        {"NAME=STEEL IDES=S", "NAME=STEEL IDES=S NAME=S355", "line 13: NAME= is given twice on the line: NAME=STEEL "
                                                              "and NAME=S355."},
        {"T=0 E=21000000 U=0.3 A=1.2e-05", "T=0 E=21000000 U=0.3 A=1.2e-05 E=20000000",
         "line 14: E= is given twice on the line: E=21000000 and E=20000000."},
        {"ADD=2 RD=0,1 UZ=-2,-2", "ADD=2 RD=0,1 UZ=-2,-2 RD=0.5,1", "line 25: RD= is given twice on the line: RD=0,1 "
                                                                     "and RD=0.5,1."},
        {"NAME=LIVE SW=0 CSYS=0", "NAME=LIVE SW=0 CSYS=0 name=wind", "line 30: NAME= is given twice on the line: "
                                                                      "NAME=LIVE and NAME=wind."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.twice);
        ASSERT_TRUE(ImportS2kLines(*read, test::AsFile(test::PlainPortalLines())).ok);
        const Lines before = test::ExportedLines(*read);
        const S2kImportResult r = ImportS2kLines(*read, test::AsFile(Edited({{c.plain, {c.twice}}})));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
        EXPECT_EQ(test::ExportedLines(*read), before);
    }
}

// A span-load line gives one load at one place: a second load word or a second kind of place would go unread.
TEST_F(S2kKeysOnALine, ASpanLoadOfTwoLoadsOrTwoPlacesRefusesTheFile) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"ADD=2 RD=0,1 UZ=-2,-2 U2=-1,-1", "line 25: UZ=-2,-2 and U2=-1,-1: a span-load line gives one load"},
        {"ADD=2 RD=0,1 RL=0,4 UZ=-2,-2", "line 25: RD=0,1 and RL=0,4: a span-load line gives one load"},
    };
    for (const auto& c : cases) {
        const S2kImportResult r = ImportS2kLines(*read, test::AsFile(Edited({{"ADD=2 RD=0,1 UZ=-2,-2", {c.line}}})));
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    }
}

// Keys whose letters hold a key the import reads are other keys: "SHAPE=" used to be read as SH= (a rectangle of
// the T= sizes, renamed 30x50). A name key without its name used to make a nameless load case.
TEST_F(S2kKeysOnALine, LookAlikeKeysAndNamesLeftOut) {
    const std::string beam = "NAME=BEAM MAT=STEEL SH=I T=0.3,0.15,0.0107,0.0071 A=0.00538 J=2.012e-07 "
                             "I=8.356e-05,6.038e-06";
    // A user profile named by its line, not a rectangle of the T= sizes: its values are the line's A=, J=, I=.
    ExpectThePortal({{beam, {"NAME=BEAM MAT=STEEL SH=I T=0.3,0.15,0.0107,0.0071 A=0.00538 J=2.012e-07 "
                             "I=8.356e-05,6.038e-06 SHAPE=R"}}},
                    "SHAPE= beside SH=",
                    {"line 17: field SHAPE=R of table \"FRAME SECTION\" is not known: it is not read (named at its "
                     "first line only)."});
    const struct {
        const char* plain;
        const char* line;
        const char* message;
    } cases[] = {
        {"NAME=LIVE SW=0 CSYS=0", "NAME= SW=0 CSYS=0", "line 30: NAME=: no value is given."},
        {"NAME=LIVE SW=0 CSYS=0", "SW=0 CSYS=0 NAME=", "line 30: NAME=: no value is given."},
        {"NAME=STEEL IDES=S", "NAME= IDES=S", "line 13: NAME=: no value is given."},
        {beam.c_str(), "NAME= MAT=STEEL SH=I T=0.3,0.15,0.0107,0.0071", "line 17: NAME=: no value is given."},
        {"2 J=2,3 SEC=BEAM ANG=0", "2 J=2,3 SEC= ANG=0", "line 20: SEC=: no value is given."},
        {"TYPE=FORCE", "TYPE=", "line 28: TYPE=: no value is given."},
        {"NAME=LIVE SW=0 CSYS=0", "NAME=LIVE LOAD SW=0", "line 30: NAME=LIVE LOAD: NAME= takes one name; LOAD is "
                                                         "left over. A name holding blanks or commas stands in "
                                                         "quotes."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const S2kImportResult r = ImportS2kLines(*read, test::AsFile(Edited({{c.plain, {c.line}}})));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    }
}

// A section line without NAME= gives a section no member can take, kept as a user profile of no name: it used to be
// kept so without a word, and a misspelt "NAM=" too, whose members besides came in without values.
TEST_F(S2kKeysOnALine, ASectionLineWithoutANameIsNamed) {
    const std::string beam = "NAME=BEAM MAT=STEEL SH=I T=0.3,0.15,0.0107,0.0071 A=0.00538 J=2.012e-07 "
                             "I=8.356e-05,6.038e-06";
    const std::string nameless =
        "the line gives no NAME=: its values make a user profile of no name, which no member takes.";
    ExpectThePortal({{beam, {beam, "MAT=STEEL SH=R T=0.5,0.3 A=0.15"}}}, "a nameless section line after the beam",
                    {"line 18: " + nameless});

    ProgramState misspelt;
    test::PrepareState(misspelt);
    const S2kImportResult r = ImportS2kLines(misspelt, test::AsFile(Edited({{beam, {"NAM" + beam.substr(4)}}})));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_NE(std::find(r.notes.begin(), r.notes.end(), "line 17: " + nameless), r.notes.end())
        << test::NotesText(r.notes);
}

}  // namespace
}  // namespace kiv3d
