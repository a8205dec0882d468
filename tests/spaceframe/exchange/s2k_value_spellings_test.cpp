// Values of a ".S2K" file as other programs and people spell them: the portal of s2k_portal_file.h, then each
// variant of it, read as the same model (every joint, member, section value, material, load and load case, and
// the same analysis results) or refused naming the line and the real cause. Unit words by their names ("TONNE",
// "METRE"), names apart in Turkish letter case alone ("kiriş" and "KİRİŞ"), quoted values, empty places between
// commas, quoted names holding ":" and "\", fields run together, the table style of newer files, values nearer
// to 0 than a float holds. The tests run under the C locale and, registered again, under the users' Turkish one.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "s2k_portal_file.h"
#include "spaceframe/exchange/export_s2k_file.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

using test::Lines;
using Edits = std::vector<std::pair<std::string, std::string>>;

// The lines with each text `from` replaced by `to`, pair by pair, on every line; a "\n" in a line then makes two
// physical lines of it.
Lines Typed(const Lines& lines, const Edits& edits) {
    Lines out;
    for (std::string line : lines) {
        for (const auto& [from, to] : edits)
            for (std::size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
                line.replace(at, from.size(), to);
        std::istringstream parts(line);
        for (std::string part; std::getline(parts, part);) out.push_back(part);
    }
    return out;
}

// The portal in metres and tonnes, and in centimetres and kilonewtons, its SYSTEM table's line as given.
Lines InMetres(const std::string& units) { return test::PortalLines({"DOF=UX,UY,UZ,RX,RY,RZ " + units}, 1, 1, test::Plainly); }
Lines InCentimetres(const std::string& units) {
    return test::PortalLines({"DOF=UX,UY,UZ,RX,RY,RZ " + units}, 0.01, 0.1, test::Plainly);
}

// A file read as the portal: the lines, the notes it gives (whole, in order) and the section names that come in
// otherwise than the portal's ("BEAM" as "KIRIŞ").
struct Spelling {
    const char* name;
    Lines lines;
    Lines notes;
    std::map<std::string, std::string> sections;
};

// A file refused: the lines and what the refusal says, "line N: " first.
struct Refusal {
    const char* name;
    Lines lines;
    const char* message;
};

class S2kValueSpellings : public test::S2kPortalTest {
protected:
    // `spelling` reads as the plain portal: every joint, member, section value, material, load and load case, and
    // the analysis of both load cases.
    void ExpectThePortal(const Spelling& spelling) {
        SCOPED_TRACE(spelling.name);
        const S2kImportResult r = ImportS2kLines(*read, test::AsFile(spelling.lines));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.notes, spelling.notes) << test::NotesText(r.notes);
        test::ExpectSameModel(*plain, *read, spelling.sections);
        test::ExpectSameAnalysis(*plain, *read, spelling.name, 1e-5);
    }

    void ExpectRefused(const Refusal& refusal) {
        SCOPED_TRACE(refusal.name);
        S2kPortalTest::ExpectRefused(refusal.lines, refusal.message);
    }
};

// The line of the beam's section, and its sizes, as the portal writes them.
const std::string kBeamLine =
    "NAME=BEAM MAT=STEEL SH=I T=0.3,0.15,0.0107,0.0071 A=0.00538 J=2.012e-07 I=8.356e-05,6.038e-06";
const std::string kBeamSizes = "T=0.3,0.15,0.0107,0.0071";

// The units the import knows, by their names as files and people write them: the program's own earlier files
// wrote FORCE=TONNE, TONF and LENGTH=METRE, METER, read by their first letters; the last round refused them as
// unknown. Each reads as the portal.
TEST_F(S2kValueSpellings, UnitsByTheirNamesReadAsThePortal) {
    const Spelling spellings[] = {
        {"FORCE=TONNE", InMetres("LENGTH=M FORCE=TONNE"), {}, {}},
        {"FORCE=TONF", InMetres("LENGTH=M FORCE=TONF"), {}, {}},
        {"FORCE=T", InMetres("LENGTH=M FORCE=T"), {}, {}},
        {"FORCE=TF", InMetres("LENGTH=M FORCE=TF"), {}, {}},
        {"LENGTH=METRE", InMetres("LENGTH=METRE FORCE=TON"), {}, {}},
        {"LENGTH=METER", InMetres("LENGTH=METER FORCE=TON"), {}, {}},
        {"in small letters and plural", InMetres("length=metres force=tonnes"), {}, {}},
        {"UNITS= by names", InMetres("UNITS=Tonne,Metre,C"), {}, {}},
        {"centimetres and kilonewtons by name", InCentimetres("LENGTH=CENTIMETRE FORCE=KILONEWTON"), {}, {}},
        {"UNITS= in centimeters and kN", InCentimetres("UNITS=kN,centimeter,C"), {}, {}},
        {"millimetres and newtons", test::PortalLines({"LENGTH=MILLIMETRE FORCE=NEWTON"}, 0.001, 0.0001, test::Plainly),
         {}, {}},
        {"inches and kips", test::PortalLines({"LENGTH=INCH FORCE=KIPS"}, 0.0254, 0.45359237, test::Plainly), {}, {}},
        {"inches and kip", test::PortalLines({"LENGTH=INCHES FORCE=KIP"}, 0.0254, 0.45359237, test::Plainly), {}, {}},
        {"feet and pounds-force", test::PortalLines({"LENGTH=FEET FORCE=LBF"}, 0.3048, 0.00045359237, test::Plainly),
         {}, {}},
        {"a foot and pounds", test::PortalLines({"LENGTH=FOOT FORCE=LBS"}, 0.3048, 0.00045359237, test::Plainly), {},
         {}},
        // The same unit twice on a line, in two words: one unit.
        {"UNITS= and LENGTH= alike", InCentimetres("UNITS=KN,CM,C LENGTH=CM"), {}, {}},
        {"TON and TONNE on a line", InMetres("FORCE=TON UNITS=TONNE,M,C"), {}, {}},
    };
    for (const Spelling& s : spellings) ExpectThePortal(s);
}

// Words that are no unit stay refused, as do two units of one kind on one line: "UNITS=KN,CM,C LENGTH=MM" used
// to be read in millimetres with a note while "UNITS=KN,CM,MM" was refused; both are refused alike now.
TEST_F(S2kValueSpellings, WordsThatAreNoUnitAndTwoUnitsOnALineAreRefused) {
    const Refusal refusals[] = {
        // A short ton of 2000 lb is 0.907 t: "TONS" is not read as tonnes.
        {"TONS", InMetres("LENGTH=M FORCE=TONS"), "line 3: FORCE=TONS: the force unit is not known"},
        {"a unit's name run on", InMetres("LENGTH=METREX FORCE=TON"), "line 3: LENGTH=METREX: the length unit is not known"},
        {"a kilo", InMetres("LENGTH=M FORCE=KILO"), "line 3: FORCE=KILO: the force unit is not known"},
        {"a mile", InMetres("LENGTH=MILE FORCE=TON"), "line 3: LENGTH=MILE: the length unit is not known"},
        {"two length units in two keys", InMetres("UNITS=KN,CM,C LENGTH=MM"),
         "line 3: UNITS=KN,CM,C and LENGTH=MM: one length unit is written. The line gives two: CM and MM."},
        {"two length units in one key", InMetres("UNITS=KN,CM,MM"),
         "line 3: UNITS=KN,CM,MM: one length unit is written. The line gives two: CM and MM."},
        {"two force units", InMetres("FORCE=TON UNITS=KN,M,C"),
         "line 3: FORCE=TON and UNITS=KN,M,C: one force unit is written. The line gives two: TON and KN."},
    };
    for (const Refusal& r : refusals) ExpectRefused(r);
}

// A section's name on its line and on the frame lines apart in Turkish letter case alone: "kiriş" reads as
// "KIRIŞ" (upper-casing takes i to I, the rule files rely on) and used not to match "KİRİŞ", the members
// becoming IPE300 without values. The match takes i/İ and ı/I as one letter either way; the name stored is the
// section line's, and the notes say so. Materials match alike (MAT=çelik for NAME=ÇELİK), so that the members
// take their own material, not the first of the file (a concrete one here).
TEST_F(S2kValueSpellings, NamesApartInTurkishLetterCaseMatch) {
    const Lines portal = test::PlainPortalLines();
    const auto beamAs = [&](const std::string& line, const std::string& frame) {
        return Typed(portal, {{"NAME=BEAM", "NAME=" + line}, {"SEC=BEAM", "SEC=" + frame}});
    };
    // The portal with a concrete before its steel, and the steel named in the material table and on the section
    // lines as given.
    const auto steelAs = [&](const std::string& material, const std::string& sections) {
        Lines lines = Typed(portal, {{"NAME=STEEL IDES=S", "NAME=BETON IDES=C\nT=0 E=3000000 U=0.2 A=1e-05\nNAME=" +
                                                               material + " IDES=S"},
                                     {"MAT=STEEL", "MAT=" + sections}});
        return lines;
    };
    const std::string takes = " takes the values and the name (";
    const std::string differs = "), whose name differs from it only in Turkish letter case (i/İ, ı/I).";
    const Spelling spellings[] = {
        {"kiriş on its line, KİRİŞ on the frame line", beamAs("kiriş", "KİRİŞ"),
         {"line 20: section KİRİŞ" + takes + "KIRIŞ) of section kiriş (line 17" + differs},
         {{"BEAM", "KIRIŞ"}}},
        {"KİRİŞ on its line, kiriş on the frame line", beamAs("KİRİŞ", "kiriş"),
         {"line 20: section kiriş" + takes + "KİRİŞ) of section KİRİŞ (line 17" + differs},
         {{"BEAM", "KİRİŞ"}}},
        {"kırış on its line, KİRİŞ on the frame line", beamAs("kırış", "KİRİŞ"),
         {"line 20: section KİRİŞ" + takes + "KIRIŞ) of section kırış (line 17" + differs},
         {{"BEAM", "KIRIŞ"}}},
        // Apart in ASCII letter case alone the names were one already, and stay so without a note.
        {"kiris on its line, KIRIS on the frame line", beamAs("kiris", "KIRIS"), {}, {{"BEAM", "KIRIS"}}},
        {"the same name in the same letters", beamAs("KİRİŞ", "KİRİŞ"), {}, {{"BEAM", "KİRİŞ"}}},
        {"çelik in the material table, ÇELİK on the sections", steelAs("çelik", "ÇELİK"), {}, {}},
        {"ÇELİK in the material table, çelik on the sections", steelAs("ÇELİK", "çelik"), {}, {}},
        {"STEEL written alike", steelAs("STEEL", "STEEL"), {}, {}},
    };
    for (const Spelling& s : spellings) ExpectThePortal(s);
    // Two section lines apart in Turkish letter case alone keep their own values, each member taking the line
    // its frame line writes just so.
    Lines two = beamAs("kiriş", "kiriş");
    two.insert(two.begin() + 16, "NAME=KİRİŞ MAT=STEEL SH=I T=0.6,0.3,0.02,0.01 A=0.02 J=1e-06 I=0.001,0.0001");
    const S2kImportResult r = ImportS2kLines(*read, test::AsFile(two));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.notes.empty()) << test::NotesText(r.notes);
    EXPECT_EQ(read->MemberTable[2].Section.trimmed(), "KIRIŞ");
    EXPECT_FLOAT_EQ(read->MemberTable[2].Ix, 8356.0f);
}

// Quoted values of keys that take no name are read as the texts they hold: UNITS="KN, CM, C" used to be refused,
// TYPE="DISTRIBUTED SPAN" to drop the beam's load with a note.
TEST_F(S2kValueSpellings, AQuotedValueIsReadAsTheValue) {
    const Spelling spellings[] = {
        {"UNITS= quoted", InCentimetres("UNITS=\"KN, CM, C\""), {}, {}},
        {"UNITS= in curly quotes", InCentimetres("UNITS=“kN,cm,C”"), {}, {}},
        {"load types quoted",
         Typed(test::PlainPortalLines(),
               {{"TYPE=DISTRIBUTED SPAN", "TYPE=\"DISTRIBUTED SPAN\""}, {"TYPE=CONCENTRATED SPAN", "TYPE='CONCENTRATED SPAN'"},
                {"TYPE=FORCE", "TYPE=“FORCE”"}}),
         {}, {}},
        {"sizes and a direction list quoted",
         Typed(test::PlainPortalLines(), {{kBeamSizes, "T=\"0.3, 0.15, 0.0107, 0.0071\""},
                                          {"ADD=1 DOF=U1,U2,U3,R1,R2,R3", "ADD=1 DOF=\"U1,U2,U3,R1,R2,R3\""}}),
         {}, {}},
        {"a coordinate quoted", Typed(test::PlainPortalLines(), {{"3 X=4 Y=0", "3 X=\"4\" Y=0"}}), {}, {}},
        // A quoted value holding "=" gives no key.
        {"names quoted as before", Typed(test::PlainPortalLines(), {{"=BEAM", "=\"BEAM\""}, {"=DEAD", "='DEAD'"}}), {},
         {}},
    };
    for (const Spelling& s : spellings) ExpectThePortal(s);
    ExpectRefused(Refusal{"a quoted unit the import does not know", InMetres("UNITS=\"KN, YD, C\""),
                          "line 3: UNITS=KN, YD, C: YD is no unit the import knows"});
    ExpectRefused(Refusal{"a quoted coordinate of two numbers",
                          Typed(test::PlainPortalLines(), {{"3 X=4 Y=0", "3 X=\"4 5\" Y=0"}}),
                          "line 7: X=4 5: X= takes one number; 5 is left over."});
}

// An empty place between commas moved the values after it up one place without a word: "T=0.3,,0.15,0.0107,0.0071"
// made an I-section 0.15 m deep with a web of 0. Such a value is refused naming the place; blanks after commas,
// and a comma after a field's last value, stay as they were.
TEST_F(S2kValueSpellings, AnEmptyPlaceBetweenCommasIsRefused) {
    const Lines portal = test::PlainPortalLines();
    const Refusal refusals[] = {
        {"a section's sizes", Typed(portal, {{kBeamSizes, "T=0.3,,0.15,0.0107,0.0071"}}),
         "line 17: T=0.3,,0.15: value 2 is empty: nothing stands between two commas."},
        {"blanks between the commas", Typed(portal, {{kBeamSizes, "T=0.3, ,0.15,0.0107,0.0071"}}),
         "line 17: T=0.3, ,0.15: value 2 is empty: nothing stands between two commas."},
        {"a comma after the key", Typed(portal, {{kBeamSizes, "T=,0.3,0.15,0.0107,0.0071"}}),
         "line 17: T=,0.3: value 1 is empty: a comma follows the key."},
        {"the second moments", Typed(portal, {{"I=8.356e-05,6.038e-06", "I=8.356e-05,,6.038e-06"}}),
         "line 17: I=8.356e-05,,6.038e-06: value 2 is empty"},
        {"a member's joints", Typed(portal, {{"2 J=2,3", "2 J=2,,3"}}), "line 20: J=2,,3: value 2 is empty"},
        {"a span load's places", Typed(portal, {{"RD=0,1", "RD=0,,1"}}), "line 25: RD=0,,1: value 2 is empty"},
        {"a quoted list", Typed(portal, {{kBeamSizes, "T=\"0.3,,0.15,0.0107,0.0071\""}}),
         "line 17: T=0.3,,0.15: value 2 is empty"},
    };
    for (const Refusal& r : refusals) ExpectRefused(r);
    const Spelling spellings[] = {
        {"blanks after the commas", Typed(portal, {{kBeamSizes, "T=0.3, 0.15, 0.0107, 0.0071"}, {"RD=0,1", "RD=0 , 1"}}),
         {}, {}},
        {"a comma after the last value", Typed(portal, {{"3 X=4 Y=0", "3 X=4, Y=0"}, {"UZ=-3", "UZ=-3,"}}), {}, {}},
        {"a direction list with an empty place", Typed(portal, {{"ADD=4 DOF=U1,U2", "ADD=4 DOF=U1,,U2"}}), {}, {}},
    };
    for (const Spelling& s : spellings) ExpectThePortal(s);
}

// A quoted name holds ":" and "\" as characters of its own (they used to begin a comment and continue the line,
// and the name was refused as holding a double quote); the model file keeps them. A quote that does not close
// before a comment's ":" is refused naming that cause.
TEST_F(S2kValueSpellings, AQuotedNameHoldsAColonAndABackslash) {
    const Lines portal = test::PlainPortalLines();
    const Spelling spellings[] = {
        {"a colon", Typed(portal, {{"=BEAM", "=\"A:B\""}}), {}, {{"BEAM", "A:B"}}},
        {"a backslash", Typed(portal, {{"=BEAM", "=\"A\\B\""}}), {}, {{"BEAM", "A\\B"}}},
        {"a colon in curly quotes, a comment after",
         Typed(portal, {{"NAME=BEAM", "NAME=“C:1”"}, {"SEC=BEAM ANG=0", "SEC=“C:1” ANG=0 : the beam"}}), {},
         {{"BEAM", "C:1"}}},
    };
    for (const Spelling& s : spellings) ExpectThePortal(s);
    // A load case's name likewise.
    const S2kImportResult r = ImportS2kLines(*read, test::AsFile(Typed(portal, {{"=DEAD", "=\"G:1\""}})));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.notes.empty()) << test::NotesText(r.notes);
    EXPECT_EQ(read->LoadCaseNames[1], "G:1");
    ExpectRefused(Refusal{"a quote that does not close before a comment",
                          Typed(portal, {{kBeamLine, "MAT=STEEL SH=I T=0.3,0.15,0.0107,0.0071 A=0.00538 NAME=\"A:B"}}),
                          "line 17: NAME=\"A: the quote round the name is not closed: the \":\" after it begins a "
                          "comment."});
}

// Fields run together: "X=4;Y=0" said "X=: no value is given"; a line continued by "\" with no blank before it
// joins the value to the next line's key. Each is refused naming the cause; a blank before the "\" reads as the
// portal.
TEST_F(S2kValueSpellings, FieldsRunTogetherAreRefusedNamingTheCause) {
    const Lines portal = test::PlainPortalLines();
    const Refusal refusals[] = {
        {"a semicolon", Typed(portal, {{"3 X=4 Y=0", "3 X=4;Y=0"}}),
         "line 7: X=4;Y=0: \";\" separates no fields: fields are separated by blanks or commas."},
        {"a semicolon after a name", Typed(portal, {{"NAME=BEAM MAT=STEEL", "NAME=BEAM;MAT=STEEL"}}),
         "line 17: NAME=BEAM;MAT=STEEL: \";\" separates no fields"},
        {"a continuation without a blank", Typed(portal, {{"3 X=4 Y=0", "3 X=4\\\nY=0"}}),
         "line 8: X=4Y=0: the \"\\\" at the end of line 7 continues the line without a blank: 4 and Y= run "
         "together. Put a blank before the \"\\\"."},
        {"a value and a key run together", Typed(portal, {{"3 X=4 Y=0", "3 X=4Y=0"}}),
         "line 7: X=4Y=0: 4 and Y= run together: put a blank between them."},
    };
    for (const Refusal& r : refusals) ExpectRefused(r);
    ExpectThePortal(Spelling{"a continuation after a blank", Typed(portal, {{"3 X=4 Y=0", "3 X=4 \\\nY=0"}}), {}, {}});
}

// A file in the table style of newer files ("TABLE:" lines) used to be refused as holding no joint and no member,
// its data lines ("Joint=1 ...") taken for tables: it is refused as a style the import does not read. Such tables
// in a file of the older style are passed over and named so.
TEST_F(S2kValueSpellings, TheTableStyleOfNewerFilesIsNamed) {
    const Lines newer = {
        "TABLE:  \"PROGRAM CONTROL\"",
        "   ProgramName=PROGRAM   Version=14.0.0   CurrUnits=\"KN, m, C\"",
        "TABLE:  \"JOINT COORDINATES\"",
        "   Joint=1   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=0   Z=0",
        "   Joint=2   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=0   Z=3",
        "TABLE:  \"CONNECTIVITY - FRAME\"",
        "   Frame=1   JointI=1   JointJ=2   IsCurved=No",
        "END TABLE DATA",
    };
    Lines file{"File C:\\MODELS\\PORTAL.$2k was saved on 1/1/24 at 10:00:00", ""};
    file.insert(file.end(), newer.begin(), newer.end());
    const Lines before = test::ExportedLines(*read);
    const S2kImportResult refused = ImportS2kLines(*read, file);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("The file is in the table style of newer files (\"TABLE:\" lines, the first on "
                                   "line 3), which the import does not read."),
              std::string::npos)
        << refused.message;
    EXPECT_EQ(test::ExportedLines(*read), before);

    Lines mixed = test::PlainPortalLines();
    mixed.insert(mixed.end(), newer.begin() + 2, newer.begin() + 5);
    ExpectThePortal(Spelling{"newer tables after the portal", mixed,
                             {"line 33: the table style of newer files (\"TABLE:\" lines) is not read: lines 34 to "
                              "35 are passed over."},
                             {}});
}

// Values nearer to 0 than a float holds one became 0 without a word ("J=2e-300"): they are taken as 0 and named.
TEST_F(S2kValueSpellings, AValueNearerToZeroThanTheModelHoldsIsNamed) {
    const Lines portal = test::PlainPortalLines();
    // The joint at the origin given as 1e-300 m is the portal itself.
    ExpectThePortal(Spelling{"a coordinate", Typed(portal, {{"1 X=0 Y=0", "1 X=1e-300 Y=0"}}),
                             {"line 5: X=1e-300: nearer to 0 than any value the model holds; taken as 0."},
                             {}});
    const S2kImportResult r = ImportS2kLines(*read, test::AsFile(Typed(portal, {{"J=2.012e-07", "J=2e-300"}})));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.notes, Lines{"line 17: J=2e-300: nearer to 0 than any value the model holds; taken as 0."})
        << test::NotesText(r.notes);
    EXPECT_EQ(read->MemberTable[2].Ib, 0.0f);
    // A small value a float holds comes in as it stands: 1e-30 m⁴ is 1e-22 cm⁴.
    const S2kImportResult small = ImportS2kLines(*read, test::AsFile(Typed(portal, {{"J=2.012e-07", "J=1e-30"}})));
    ASSERT_TRUE(small.ok) << small.message;
    EXPECT_TRUE(small.notes.empty()) << test::NotesText(small.notes);
    EXPECT_FLOAT_EQ(read->MemberTable[2].Ib, 1e-22f);
}

// The program's own export in a folder whose path holds "=", ":", "\" or a table's word comes back as the model
// it wrote, without a note: the "File" line it writes after the title is its own, whatever the path holds.
TEST_F(S2kValueSpellings, TheExportComesBackWhateverItsFolderHolds) {
    const std::filesystem::path scratch = test_support::ScratchFolderOfThisTest("s2k_value_spellings");
    for (const char* name : {"a=b", "x: y", "back\\slash", "JOINT 5 X=9", "semi;colon", "\"quoted: x\""}) {
        SCOPED_TRACE(name);
        const std::filesystem::path folder = scratch / name;
        std::filesystem::create_directories(folder);
        const std::string file = (folder / "PORTAL.S2K").string();
        const S2kExportResult written = ExportS2kFile(*plain, file);
        ASSERT_TRUE(written.ok) << written.message;
        const S2kImportResult r = ImportS2kFile(*read, file);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_TRUE(r.notes.empty()) << test::NotesText(r.notes);
        EXPECT_EQ(test::ExportedLines(*read), test::ExportedLines(*plain));
    }
}

}  // namespace
}  // namespace kiv3d
