// Units and numbers of ".S2K" files as other programs and people write them. The unit words are read wherever
// they stand on the SYSTEM table's lines, and a word the import does not know refuses the file naming it. A
// number is read whole ("2.100000E+007" as C runtimes write it, "0.4000E+001" as Fortran does) or the file is
// refused naming its line and text ("X=4,5" with a decimal comma), never read as its first digits. Each file is
// read against the same portal written plainly in metres and tonnes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "s2k_portal_file.h"
#include "tests/support/test_locales.h"

namespace kiv3d {
namespace {

using test::Lines;

// One value of the portal changed to the text of a case: the line (counted from 1, the title line 1) and what
// the refusal says after "line N: ".
struct ValueCase {
    const char* name;
    const char* plain;  // the plain line
    const char* typed;  // the same line as the file gives it
    const char* message;
};

class S2kUnitsAndNumbers : public test::S2kPortalTest {
protected:
    // The model that `lines` gives, read into `read`, is the plain portal's as far as a float holds it: joint 3
    // at (4, 0, 3) m, the beam's 53.8 cm² and 8356 cm⁴, steel's 2.1e7 t/m², the beam's 2 t/m, 1 t at the corner;
    // and it analyses as the plain portal.
    void ExpectThePortal(const Lines& lines, const std::string& name) {
        SCOPED_TRACE(name);
        const S2kImportResult r = ImportS2kLines(*read, test::AsFile(lines));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_TRUE(r.notes.empty()) << test::NotesText(r.notes);
        ASSERT_EQ(read->JointCount, 4);
        EXPECT_FLOAT_EQ(read->JointTable[3].X, 4.0f);
        EXPECT_FLOAT_EQ(read->JointTable[3].Z, 3.0f);
        ASSERT_EQ(read->MemberCount, 3);
        EXPECT_FLOAT_EQ(read->MemberTable[2].Area, 53.8f);
        EXPECT_FLOAT_EQ(read->MemberTable[2].Ix, 8356.0f);
        EXPECT_FLOAT_EQ(read->MemberTable[1].Angle, -90.0f);
        EXPECT_FLOAT_EQ(read->MaterialTable[1].E, 2.1e7f);
        EXPECT_FLOAT_EQ(read->MaterialTable[1].Poisson, 0.3f);
        ASSERT_EQ(read->MemberLoadCount, 2);
        EXPECT_FLOAT_EQ(read->MemberLoadTable[1].Q1, 2.0f);
        EXPECT_FLOAT_EQ(read->MemberLoadTable[2].A1, 1.0f);  // a quarter of the 4 m beam
        EXPECT_FLOAT_EQ(read->MemberLoadTable[2].Q1, 3.0f);
        EXPECT_FLOAT_EQ(read->JointLoadTable[1].Px, 1.0f);
        EXPECT_FLOAT_EQ(read->JointLoadTable[1].My, 0.5f);
        EXPECT_FLOAT_EQ(read->JointLoadTable[2].Py, 0.5f);
        test::ExpectSameAnalysis(*plain, *read, name, 1e-5);
    }

    // The plain portal with the case's line typed as it says is refused with its message.
    void ExpectRefused(const ValueCase& c) {
        SCOPED_TRACE(c.name);
        Lines lines = test::PlainPortalLines();
        const auto at = std::find(lines.begin(), lines.end(), c.plain);
        ASSERT_NE(at, lines.end()) << c.plain;
        *at = c.typed;
        S2kPortalTest::ExpectRefused(lines, c.message);
    }
    using S2kPortalTest::ExpectRefused;
};

// The portal in centimetres and kilonewtons (a kN is 0.1 t), with the SYSTEM table's unit words in every order
// and on one line or several: before the DOF list too, where they used to be passed over and the portal came in
// 400 m by 300 m with kN read as tonnes.
TEST_F(S2kUnitsAndNumbers, UnitWordsAreReadWhereverTheyStandOnTheSystemTable) {
    const std::vector<std::pair<const char*, Lines>> systems = {
        {"the DOF list first", {"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=CM FORCE=KN"}},
        {"the unit words first", {"LENGTH=CM  FORCE=KN  DOF=UX,UY,UZ,RX,RY,RZ"}},
        {"the DOF list between them", {"FORCE=KN DOF=UX,UY,UZ,RX,RY,RZ LENGTH=CM"}},
        {"spaced and in lower case", {"length = cm  force = kn  dof = ux, uy, uz, rx, ry, rz"}},
        {"each on a line of its own", {"LENGTH=CM", "FORCE=KN", "DOF=UX,UY,UZ,RX,RY,RZ"}},
        {"the units after the DOF line", {"DOF=UX,UY,UZ,RX,RY,RZ", "LENGTH=CM FORCE=KN"}},
        {"a page setting before them", {"PAGE=SECTIONS LINES=59 LENGTH=CM", "DOF=UX,UY,UZ,RX,RY,RZ FORCE=KN"}},
        // One key of the force, length and temperature units, as newer files write them; it used to be named as a
        // field not read, the file's centimetres taken as metres.
        {"one UNITS= key", {"DOF=UX,UY,UZ,RX,RY,RZ UNITS=KN,CM,C"}},
        {"UNITS= on its own line, the length first", {"Units = cm, kN"}},
    };
    for (const auto& [name, system] : systems) ExpectThePortal(test::PortalLines(system, 0.01, 0.1, test::Plainly), name);
}

// A file written wholly in small letters, the unit words as people type them ("cm", "Kn", "ton"), reads as the
// portal under every locale: under the users' Turkish one the C library gives "i" no capital (in "joint",
// "distributed", "ides", "rd") and under a Turkish single-byte one makes it "İ".
TEST_F(S2kUnitsAndNumbers, AFileInSmallLettersReadsTheSameUnderEveryLocale) {
    const auto inSmallLetters = [](const char* units, double metres, double tonnes) {
        Lines lines = test::PortalLines({}, metres, tonnes, test::Plainly);
        for (std::string& line : lines)
            for (char& c : line)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        lines.insert(lines.begin() + 1, units);
        return lines;
    };
    const std::vector<std::pair<const char*, Lines>> files = {
        {"metres and tonnes", inSmallLetters("dof=ux,uy,uz,rx,ry,rz length=m force=ton", 1, 1)},
        {"centimetres and kilonewtons", inSmallLetters("dof=ux,uy,uz,rx,ry,rz length=cm force=Kn", 0.01, 0.1)},
        {"one units= key", inSmallLetters("dof=ux,uy,uz,rx,ry,rz units=Kn,cm,c", 0.01, 0.1)},
    };
    test_support::ForEachLocaleOfLetterCase([&] {
        for (const auto& [name, lines] : files) ExpectThePortal(lines, name);
    });
}

// The portal's export is the same text under every locale, line for line.
TEST_F(S2kUnitsAndNumbers, TheExportIsTheSameTextUnderEveryLocale) {
    const Lines underC = test::ExportedLines(*plain);
    ASSERT_FALSE(underC.empty());
    test_support::ForEachLocaleOfLetterCase([&] { EXPECT_EQ(test::ExportedLines(*plain), underC); });
}

// Keys written on a table's keyword line after its name are read as a line of that table: unit words on the
// SYSTEM or JOINT line ("SYSTEM LENGTH=CM FORCE=KN") used to be passed over without a word, the portal coming in
// 400 m by 300 m with kN read as tonnes; a load case on the LOAD line was lost.
TEST_F(S2kUnitsAndNumbers, KeysOnATablesKeywordLineAreRead) {
    const struct {
        const char* name;
        const char* keyword;  // the keyword line of the portal in centimetres and kilonewtons ...
        const char* instead;  // ... that this line stands for
        Lines system;         // the SYSTEM table's lines
    } cases[] = {
        {"units on the SYSTEM line", "SYSTEM", "SYSTEM LENGTH=CM FORCE=KN DOF=UX,UY,UZ,RX,RY,RZ", {}},
        {"units spaced, in lower case", "SYSTEM", "System  length = cm, force = kn", {}},
        {"units on the JOINT line", "JOINT", "JOINT LENGTH=CM FORCE=KN", {"DOF=UX,UY,UZ,RX,RY,RZ"}},
        {"the first load case on the LOAD line", "LOAD", "LOAD NAME=DEAD SW=0 CSYS=0",
         {"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=CM FORCE=KN"}},
    };
    for (const auto& c : cases) {
        Lines lines = test::PortalLines(c.system, 0.01, 0.1, test::Plainly);
        const auto keyword = std::find(lines.begin(), lines.end(), c.keyword);
        ASSERT_NE(keyword, lines.end()) << c.keyword;
        *keyword = c.instead;
        if (std::string(c.keyword) == "LOAD") lines.erase(std::find(keyword, lines.end(), "NAME=DEAD SW=0 CSYS=0"));
        ExpectThePortal(lines, c.name);
    }
}

// Other units the file may be in: each read to metres and tonnes (a foot is 0.3048 m, a pound-force 0.45359237
// kgf, a newton 0.1 kgf as a kN is 0.1 t).
TEST_F(S2kUnitsAndNumbers, EveryUnitTheImportKnowsGivesTheSamePortal) {
    const struct {
        const char* system;
        double metres, tonnes;
    } units[] = {
        {"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=MM FORCE=KG", 0.001, 0.001},
        {"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=MM FORCE=N", 0.001, 0.0001},
        {"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=IN FORCE=KIP", 0.0254, 0.45359237},
        {"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=FT FORCE=LB", 0.3048, 0.00045359237},
        {"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=KGF", 1, 0.001},
    };
    for (const auto& u : units) ExpectThePortal(test::PortalLines({u.system}, u.metres, u.tonnes, test::Plainly), u.system);
}

// A unit word the import does not know, one that merely begins with a known one, or none: read as metres and
// tonnes, the file's lengths and forces would come in wrong without a word.
TEST_F(S2kUnitsAndNumbers, AUnitWordTheImportDoesNotKnowRefusesTheFile) {
    const struct {
        Lines system;
        const char* message;
    } cases[] = {
        {{"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=YD FORCE=TON"},
         "line 3: LENGTH=YD: the length unit is not known; the import reads M, CM, MM, IN, FT."},
        {{"LENGTH=CM FORCE=DAN DOF=UX,UY,UZ,RX,RY,RZ"},
         "line 3: FORCE=DAN: the force unit is not known; the import reads TON, KG, KGF, KN, N, KIP, LB."},
        {{"DOF=UX,UY,UZ,RX,RY,RZ", "LENGTH=MMX"}, "line 4: LENGTH=MMX: the length unit is not known"},
        {{"DOF=UX,UY,UZ,RX,RY,RZ FORCE=KGS"}, "line 3: FORCE=KGS: the force unit is not known"},
        {{"DOF=UX,UY,UZ,RX,RY,RZ LENGTH= FORCE=KN"}, "line 3: LENGTH=: no value is given."},
        {{"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=CM,MM"}, "line 3: LENGTH=CM,MM: one unit is written."},
        {{"DOF=UX,UQ,UZ LENGTH=M FORCE=TON"}, "line 3: DOF=UX,UQ,UZ: UQ names no direction"},
        {{"DOF=UX,UY,UZ,RX,RY,RZ UNITS=KN,YD,C"},
         "line 3: UNITS=KN,YD,C: YD is no unit the import knows; it reads M, CM, MM, IN, FT and TON, KG, KGF, KN, N, "
         "KIP, LB."},
        {{"UNITS=KN,CM,MM"}, "line 3: UNITS=KN,CM,MM: one length unit is written."},
        {{"UNITS="}, "line 3: UNITS=: no value is given."},
    };
    for (const auto& c : cases) ExpectRefused(test::PortalLines(c.system, 1, 1, test::Plainly), c.message);
}

// A unit holds for the lines after it, as the file reads in order; one that changes after values were read in
// the unit before it ("LENGTH=CM" at the file's end, or after the joints), or a second unit other than the first
// ("LENGTH=CM", then "LENGTH=MM"), used to leave the values on one side of it in another unit without a word: a
// SYSTEM table at the end of a portal in centimetres brought it in 400 m wide. Such a unit is named with its line,
// and with the lines read in the unit before it; a unit given again alike changes nothing and is not named.
TEST_F(S2kUnitsAndNumbers, AUnitThatChangesAfterValuesOrIsGivenAgainOtherwiseIsNamed) {
    const std::string dof = "DOF=UX,UY,UZ,RX,RY,RZ";
    // The portal's lines up to and with `last` in the units of `before`, a SYSTEM table of `system`, and the lines
    // after `last` in the units of `after` (metres and tonnes each); no `last`: the SYSTEM table at the file's end.
    struct Units {
        double metres, tonnes;
    };
    const auto systemAfter = [&](const std::string& last, const Lines& system, Units before, Units after) {
        const Lines first = test::PortalLines({}, before.metres, before.tonnes, test::Plainly);
        const Lines second = test::PortalLines({}, after.metres, after.tonnes, test::Plainly);
        const auto cut = last.empty() ? first.size() : std::find(first.begin(), first.end(), last) - first.begin() + 1;
        Lines lines(first.begin() + 1, first.begin() + static_cast<std::ptrdiff_t>(cut));  // without SYSTEM
        lines.push_back("SYSTEM");
        lines.insert(lines.end(), system.begin(), system.end());
        lines.insert(lines.end(), second.begin() + static_cast<std::ptrdiff_t>(cut), second.end());
        return lines;
    };
    const Units metres{1, 1}, centimetres{0.01, 0.1};
    // The joints in millimetres, then a unit line of centimetres before the rest.
    const auto millimetresThenCentimetres = [] {
        Lines lines = test::PortalLines({"LENGTH=MM"}, 0.001, 1, test::Plainly);
        const Lines rest = test::PortalLines({}, 0.01, 1, test::Plainly);
        const auto joints = std::find(lines.begin(), lines.end(), "4 X=4000 Y=0 Z=0") - lines.begin() + 1;
        lines.resize(static_cast<std::size_t>(joints));
        lines.push_back("LENGTH=CM");
        lines.insert(lines.end(), rest.begin() + (joints - 1), rest.end());
        return lines;
    };
    const struct {
        const char* name;
        Lines lines;
        Lines notes;
    } cases[] = {
        {"a second length unit on a line of its own",
         test::PortalLines({dof + " LENGTH=CM FORCE=KN", "LENGTH=MM"}, 0.001, 0.1, test::Plainly),
         {"line 4: LENGTH=MM: the length unit is given again, other than LENGTH=CM on line 3: the values are read "
          "in LENGTH=MM."}},
        {"a second force unit on the DOF line", test::PortalLines({"force=kN", dof + " FORCE=TON"}, 1, 1, test::Plainly),
         {"line 4: FORCE=TON: the force unit is given again, other than FORCE=kN on line 3: the values are read in "
          "FORCE=TON."}},
        {"the SYSTEM table at the file's end", systemAfter("", {dof + " LENGTH=CM FORCE=KN"}, metres, metres),
         {"line 32: LENGTH=CM: the length unit changes after values read in metres (from line 3 on): they stay so; "
          "the lines after it are read in LENGTH=CM.",
          "line 32: FORCE=KN: the force unit changes after values read in tonnes (from line 11 on): they stay so; the "
          "lines after it are read in FORCE=KN."}},
        {"the units after the joints", systemAfter("4 X=4 Y=0 Z=0", {"FORCE=KN LENGTH=CM " + dof}, metres, centimetres),
         {"line 8: LENGTH=CM: the length unit changes after values read in metres (from line 3 on): they stay so; the "
          "lines after it are read in LENGTH=CM."}},
        {"centimetres after the joints in millimetres", millimetresThenCentimetres(),
         {"line 9: LENGTH=CM: the length unit changes after values read in LENGTH=MM of line 3 (from line 5 on): they "
          "stay so; the lines after it are read in LENGTH=CM."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const S2kImportResult r = ImportS2kLines(*read, test::AsFile(c.lines));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.notes, c.notes) << test::NotesText(r.notes);
        EXPECT_EQ(test::ExportedLines(*read), test::ExportedLines(*plain));
        test::ExpectSameAnalysis(*plain, *read, c.name, 1e-5);
    }
    const std::vector<std::pair<const char*, Lines>> alike = {
        {"the same units given twice",
         test::PortalLines({dof + " LENGTH=CM FORCE=KN", dof + " LENGTH=CM FORCE=KN"}, 0.01, 0.1, test::Plainly)},
        {"a force unit given again in another word of the same unit",
         test::PortalLines({dof + " LENGTH=MM FORCE=KG", "FORCE=KGF"}, 0.001, 0.001, test::Plainly)},
        {"metres and tonnes after the values read in them",
         systemAfter("", {dof + " LENGTH=M FORCE=TON"}, metres, metres)},
    };
    for (const auto& [name, lines] : alike) ExpectThePortal(lines, name);
}

// Every value of the portal, written with three exponent digits as C runtimes write them ("2.100000E+007"), or as
// Fortran writes them ("0.4000E+001"): coordinates, section sizes, areas, inertias and torsion constants, the
// modulus, Poisson's ratio and the thermal coefficient, angles, span-load places and intensities, joint forces
// and moments. They used to be split after two exponent digits: E=2.1, A=5.38 m², X=0.4.
TEST_F(S2kUnitsAndNumbers, ThreeExponentDigitsAreReadOnEveryKindOfValue) {
    const Lines system{"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON"};
    const Lines c = test::PortalLines(system, 1, 1, test::WithThreeDigitExponent);
    ASSERT_NE(std::find(c.begin(), c.end(), "T=0 E=2.100000E+007 U=3.000000E-001 A=1.200000E-005"), c.end());
    ExpectThePortal(c, "C runtime exponents");
    EXPECT_EQ(test::ExportedLines(*read), test::ExportedLines(*plain));
    const Lines fortran = test::PortalLines(system, 1, 1, test::AsFortranWrites);
    ASSERT_NE(std::find(fortran.begin(), fortran.end(), "3 X=0.4000E+001 Y=0.0000E+000 Z=0.3000E+001"), fortran.end());
    ExpectThePortal(fortran, "Fortran exponents");
    EXPECT_EQ(test::ExportedLines(*read), test::ExportedLines(*plain));
    // In centimetres and kilonewtons as well: the unit factors apply to the whole numbers.
    ExpectThePortal(test::PortalLines({"DOF=UX,UY,UZ,RX,RY,RZ LENGTH=CM FORCE=KN"}, 0.01, 0.1, test::AsFortranWrites),
                    "Fortran exponents in cm and kN");
}

// A coordinate may be worked out with one operator between two numbers, each read whole ("2*2", "1+3", "-2+6",
// "1.6*2.5", "8*.5", "2*2E0"); anything more is refused quoting it. "X=4*" used to put joint 3 at X = 0 (the
// beam stood vertical under the corner), "X=1+1+2" at 2, "X=4..5" at 4 and "X=4.0.1" at 4, without a word.
TEST_F(S2kUnitsAndNumbers, ACoordinateWorkedOutIsReadWholeOrRefused) {
    const char* plain = "3 X=4 Y=0 Z=3";
    for (const char* typed : {"3 X=2*2 Y=0 Z=1.5*2", "3 X=1+3 Y=0 Z=1.5+1.5", "3 X=-2+6 Y=0*5 Z=6*.5",
                              "3 X=1.6*2.5 Y=0 Z=0.3E1*1", "3 X=8*.5 Y=-0 Z=1E1*0.3", "3 X=2*2E0 Y=0 Z=+3"}) {
        Lines lines = test::PlainPortalLines();
        *std::find(lines.begin(), lines.end(), plain) = typed;
        ExpectThePortal(lines, typed);
    }
    const ValueCase cases[] = {
        {"an operator without its second number", plain, "3 X=4* Y=0 Z=3", "line 7: X=4*: not a number."},
        {"two operators", plain, "3 X=1+1+2 Y=0 Z=3", "line 7: X=1+1+2: not a number."},
        {"two multiplications", plain, "3 X=2*2*1 Y=0 Z=3", "line 7: X=2*2*1: not a number."},
        {"two points in a row", plain, "3 X=4..5 Y=0 Z=3", "line 7: X=4..5: not a number."},
        {"two decimal points", plain, "3 X=4.0.1 Y=0 Z=3", "line 7: X=4.0.1: not a number."},
        {"an exponent without digits", plain, "3 X=4E Y=0 Z=3", "line 7: X=4E: not a number."},
        {"a sign at the end", plain, "3 X=4 Y=0 Z=3-", "line 7: Z=3-: not a number."},
        {"an operator first", plain, "3 X=*4 Y=0 Z=3", "line 7: X=*4: not a number."},
        {"a number worked out of a bad one", plain, "3 X=2*2..0 Y=0 Z=3", "line 7: X=2*2..0: not a number."},
    };
    for (const ValueCase& c : cases) ExpectRefused(c);
}

const ValueCase kLeftOver[] = {
    // A decimal comma: the digits after it are a second value the key does not take.
    {"a coordinate", "3 X=4 Y=0 Z=3", "3 X=4,5 Y=0 Z=3",
     "line 7: X=4,5: X= takes one number; 5 is left over. A decimal number is written with a point: 4.5."},
    {"an angle", "1 J=1,2 SEC=COL ANG=90", "1 J=1,2 SEC=COL ANG=22,5",
     "line 19: ANG=22,5: ANG= takes one number; 5 is left over. A decimal number is written with a point: 22.5."},
    {"an area", "NAME=BEAM MAT=STEEL SH=I T=0.3,0.15,0.0107,0.0071 A=0.00538 J=2.012e-07 I=8.356e-05,6.038e-06",
     "NAME=BEAM MAT=STEEL SH=I T=0.3,0.15,0.0107,0.0071 A=0,00538 J=2.012e-07 I=8.356e-05,6.038e-06",
     "line 17: A=0,00538: A= takes one number; 00538 is left over. A decimal number is written with a point: "
     "0.00538."},
    {"a modulus", "T=0 E=21000000 U=0.3 A=1.2e-05", "T=0 E=2,1E7 U=0.3 A=1.2e-05",
     "line 14: E=2,1E7: E= takes one number; 1E7 is left over."},
    {"a joint force", "ADD=2 UX=1 RY=0.5", "ADD=2 UX=1 RY=0,5",
     "line 29: RY=0,5: RY= takes one number; 5 is left over. A decimal number is written with a point: 0.5."},
    {"a point load's place", "ADD=2 RD=0.25 UZ=-3", "ADD=2 RD=0,25 UZ=-3",
     "line 27: RD=0,25: RD= takes one number; 25 is left over."},
    {"a distributed load's intensity", "ADD=2 RD=0,1 UZ=-2,-2", "ADD=2 RD=0,1 UZ=-2,-2,5",
     "line 25: UZ=-2,-2,5: UZ= takes at most 2 numbers; 5 is left over."},
    // Thousands separators: the hint names the number they mean, never a decimal point that would make a modulus
    // of 21 of one of 21,000,000 ("21.000"); one separator may be either.
    {"a modulus with thousands separators", "T=0 E=21000000 U=0.3 A=1.2e-05", "T=0 E=21,000,000 U=0.3 A=1.2e-05",
     "line 14: E=21,000,000: E= takes one number; 000 is left over. A number is written without thousands "
     "separators: 21000000."},
    {"a thousands separator before a decimal point", "3 X=4 Y=0 Z=3", "3 X=4,000.5 Y=0 Z=3",
     "line 7: X=4,000.5: X= takes one number; 000.5 is left over. A number is written without thousands "
     "separators: 4000.5."},
    {"one separator before three digits", "3 X=4 Y=0 Z=3", "3 X=4,000 Y=0 Z=3",
     "line 7: X=4,000: X= takes one number; 000 is left over. A number is written with a decimal point and without "
     "thousands separators: 4.000 or 4000."},
    // A word after a value.
    {"a unit after an angle", "1 J=1,2 SEC=COL ANG=90", "1 J=1,2 SEC=COL ANG=90 DEG",
     "line 19: ANG=90 DEG: ANG= takes one number; DEG is left over."},
    {"a minus read as a second value", "3 X=4 Y=0 Z=3", "3 X=6-2 Y=0 Z=3",
     "line 7: X=6-2: X= takes one number; -2 is left over."},
    // Texts before a table's first key: read by no key.
    {"a number before a support", "ADD=1 DOF=U1,U2,U3,R1,R2,R3", "5 ADD=1 DOF=U1,U2,U3,R1,R2,R3",
     "line 10: 5: not read; no key stands before it."},
    {"two numbers before a member", "2 J=2,3 SEC=BEAM ANG=0", "2 3 J=2,3 SEC=BEAM ANG=0",
     "line 20: 3: not read; no key stands before it."},
};

TEST_F(S2kUnitsAndNumbers, ATextLeftOverAfterTheValuesAKeyTakesRefusesTheFile) {
    for (const ValueCase& c : kLeftOver) ExpectRefused(c);
}

// Values that hold a number only in part are refused as before, also where they take a count or a step: a
// repetition's values used to be read as their leading numbers.
TEST_F(S2kUnitsAndNumbers, EveryValueIsANumberAsAWhole) {
    const ValueCase cases[] = {
        {"a modulus in other units", "T=0 E=21000000 U=0.3 A=1.2e-05", "T=0 E=21000000kN U=0.3 A=1.2e-05",
         "line 14: E=21000000kN: not a number."},
        {"a section size", "NAME=BEAM MAT=STEEL SH=I T=0.3,0.15,0.0107,0.0071 A=0.00538 J=2.012e-07 I=8.356e-05,6.038e-06",
         "NAME=BEAM MAT=STEEL SH=I T=0.3,0.15m,0.0107,0.0071 A=0.00538 J=2.012e-07 I=8.356e-05,6.038e-06",
         "line 17: T=0.3,0.15m: not a number."},
        {"an inertia's exponent", "NAME=BEAM MAT=STEEL SH=I T=0.3,0.15,0.0107,0.0071 A=0.00538 J=2.012e-07 I=8.356e-05,6.038e-06",
         "NAME=BEAM MAT=STEEL SH=I T=0.3,0.15,0.0107,0.0071 A=0.00538 J=2.012e-07 I=8.356E-0O5,6.038e-06",
         "line 17: I=8.356E-0O5: not a number."},
        {"a repetition's count", "3 J=4,3 SEC=COL ANG=0", "3 J=4,3 SEC=COL ANG=0 RG=1X,1,1,1",
         "line 21: RG=1X: not a number."},
        {"a repetition's step", "3 J=4,3 SEC=COL ANG=0", "3 J=4,3 SEC=COL ANG=0 RG=1,1.5,1,1",
         "line 21: RG=1,1.5: not a whole number."},
        {"a repetition of three values", "3 J=4,3 SEC=COL ANG=0", "3 J=4,3 SEC=COL ANG=0 RG=1,1,1",
         "line 21: RG=1,1,1: value 4 is not given."},
    };
    for (const ValueCase& c : cases) ExpectRefused(c);
}

}  // namespace
}  // namespace kiv3d
