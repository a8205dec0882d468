// Import of ".S2K" files: blocks, generation, sections, loads, units, and the
// model left as it was when a file cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "s2k_import_fixture.h"
#include "s2k_test_model.h"
#include "spaceframe/analysis/analysis_report.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "tests/support/no_model_files.h"
#include "tests/support/sample_model_files.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

using Lines = std::vector<std::string>;
using test::JointRowOf;
using test::MemberRowOf;

class S2kImport : public test::S2kImportFixture {
protected:
    S2kImport() : S2kImportFixture("TEST MODEL") {}

    void ExpectJoint(int number, float x, float y, float z) {
        const int row = JointRowOf(s, number);
        ASSERT_GT(row, 0) << "joint " << number;
        EXPECT_FLOAT_EQ(s.JointTable[row].X, x) << "joint " << number;
        EXPECT_FLOAT_EQ(s.JointTable[row].Y, y) << "joint " << number;
        EXPECT_FLOAT_EQ(s.JointTable[row].Z, z) << "joint " << number;
    }

    // The file numbers of the end joints of the member with file number `number`.
    std::pair<int, int> MemberEnds(int number) {
        const MemberRecord& m = s.MemberTable[MemberRowOf(s, number)];
        return {s.JointTable[m.JointI].ExternalNumber, s.JointTable[m.JointJ].ExternalNumber};
    }
};

TEST_F(S2kImport, OneJointIsAModelWithTheDefaultCaseList) {
    const S2kImportResult r = Import({"SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON", "JOINT", "1 X=2"});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(s.JointCount, 1);
    EXPECT_EQ(s.MemberCount, 0);
    EXPECT_EQ(s.LoadCaseCount, 0);
    EXPECT_EQ(host.loadCaseItems, (Lines{"0-UNLOAD", "1-DEAD", "2-SNOW", "3-WIND LEFT ", "4-SEISMIC"}));
    EXPECT_EQ(s.CurrentLoadCase, 1);
    EXPECT_EQ(s.PlanLevelSet, 1);
    EXPECT_EQ(s.SectionPlaneSet, 1);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(S2kImport, TheTitleIsNeverAKeyword) {
    // "SYSTEM" as the title: the unit line after it still reads (it works in any block).
    ASSERT_TRUE(ImportS2kLines(s, {"SYSTEM", "JOINT", "1 X=1", "DOF=UX LENGTH=CM", "JOINT", "2 X=100", "END"}).ok);
    ExpectJoint(1, 1, 0, 0);
    ExpectJoint(2, 1, 0, 0);
}

TEST_F(S2kImport, JointsTakeTheLastCoordinatesGiven) {
    ASSERT_TRUE(Import({"JOINT", "1 X=0 Y=0 Z=0", "2 X=5", "3 Z=3"}).ok);
    ExpectJoint(1, 0, 0, 0);
    ExpectJoint(2, 5, 0, 0);
    ExpectJoint(3, 5, 0, 3);
}

TEST_F(S2kImport, LengthUnitsScaleCoordinates) {
    ASSERT_TRUE(Import({"SYSTEM", "DOF=UX LENGTH=CM", "JOINTS", "1 X=500", "2 Y=100"}).ok);
    ExpectJoint(1, 5, 0, 0);
    ExpectJoint(2, 5, 1, 0);
}

TEST_F(S2kImport, SignedExponentsAndExpressions) {
    ASSERT_TRUE(Import({"JOINT", "1 X=-1.5E-3 Y=-1.5E+3 Z=2*1.5", "2 X=5"}).ok);
    ExpectJoint(1, -0.0015f, -1500, 3);
    ExpectJoint(2, 5, -1500, 3);
    // "5-2" is split into "5" and "-2" (a minus after a number starts a text): a coordinate takes one number, and
    // the -2 left over refuses the file rather than leaving X at 5.
    const S2kImportResult r = Import({"JOINT", "1 X=0 Y=0 Z=0", "2 X=5-2"});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("line 4: X=5-2: X= takes one number; -2 is left over."), std::string::npos) << r.message;
}

TEST_F(S2kImport, LinearGenerationAddsOneJointPerNumber) {
    ASSERT_TRUE(Import({"JOINT", "1 11 1 X=0,10 Y=0 Z=0"}).ok);
    ASSERT_EQ(s.JointCount, 11);
    EXPECT_EQ(s.JointTable[1].ExternalNumber, 1);
    EXPECT_EQ(s.JointTable[2].ExternalNumber, 11);  // the end joint comes first
    for (int n = 1; n <= 11; ++n) ExpectJoint(n, static_cast<float>(n - 1), 0, 0);
}

TEST_F(S2kImport, LinearGenerationTowardsANegativeOrZeroEnd) {
    ASSERT_TRUE(Import({"JOINT", "1 5 1 X=0,-8 Y=2", "11 15 2 X=0 Y=6,0 Z=1"}).ok);
    ExpectJoint(3, -4, 2, 0);
    ExpectJoint(5, -8, 2, 0);
    ExpectJoint(13, 0, 3, 1);
    ExpectJoint(15, 0, 0, 1);
}

TEST_F(S2kImport, FrontalGenerationAfterAJointOnTheSameLine) {
    ASSERT_TRUE(Import({"JOINT", "1 3 1 X=0,2 Y=0 Z=0", "4 X=0 Y=1", "7 Y=2", "10 Y=0 Z=3", "19 Z=6",
                        "5 FGEN=1,3,1,7,3,19,9"}).ok);
    EXPECT_EQ(s.JointCount, 27);
    for (int n = 1; n <= 27; ++n) {
        const int i1 = (n - 1) % 3, i2 = (n - 1) / 3 % 3, i3 = (n - 1) / 9;
        ExpectJoint(n, static_cast<float>(i1), static_cast<float>(i2), static_cast<float>(3 * i3));
    }
}

// A list no support code holds exactly takes the code that holds part of it and nothing the file leaves
// free (joint 4 keeps its pin and loses R2, R3; joint 5 is held by no code at all), and is named.
TEST_F(S2kImport, RestraintCodes) {
    const S2kImportResult r = Import({"JOINT", "1 5 1 X=0,4", "RESTRAINT", "ADD=1 DOF=U1,U2,U3,R1,R2,R3",
                                      "ADD=2 DOF=U1,U2,U3", "ADD=3 DOF=U3", "ADD=4 DOF=U1,U2,U3,R2,R3",
                                      "ADD=5 DOF=U1,U2"});
    ASSERT_TRUE(r.ok);
    const int expected[] = {0, 1, 2, 3, 2, 0};
    for (int n = 1; n <= 5; ++n) {
        const JointRecord& j = s.JointTable[JointRowOf(s, n)];
        EXPECT_EQ(j.Support, expected[n]) << n;
        EXPECT_EQ(j.SupportChanged, 1) << n;
    }
    ASSERT_EQ(r.notes.size(), 2u);
    EXPECT_NE(r.notes[0].find("joint 4"), std::string::npos) << r.notes[0];
    EXPECT_NE(r.notes[0].find("R2,R3 left free"), std::string::npos) << r.notes[0];
    EXPECT_NE(r.notes[1].find("joint 5"), std::string::npos) << r.notes[1];
    EXPECT_NE(r.notes[1].find("U1,U2 left free"), std::string::npos) << r.notes[1];
}

TEST_F(S2kImport, JointNumbersAreLookedUpAfterGeneration) {
    ASSERT_TRUE(Import({"JOINT", "1 11 1 X=0,10", "RESTRAINT", "ADD=11 DOF=U1,U2,U3", "FRAME",
                        "1 J=2,3 SEC=HE200A", "LOAD", "NAME=A", "TYPE=FORCE", "ADD=11 UZ=-1"}).ok);
    EXPECT_EQ(s.JointTable[JointRowOf(s, 11)].Support, 2);
    EXPECT_EQ(s.JointTable[11].Support, 0);  // row 11 holds joint 10
    EXPECT_EQ(MemberEnds(1), std::make_pair(2, 3));
    EXPECT_FLOAT_EQ(s.JointTable[s.MemberTable[1].JointI].X, 1);
    EXPECT_EQ(s.JointLoadTable[1].Joint, JointRowOf(s, 11));
}

TEST_F(S2kImport, MaterialLinesNeverReachTheBlankRow) {
    const JointRecord blank = s.JointTable[0];
    const S2kImportResult r = Import({"JOINT", "1 X=0", "RESTRAINT", "ADD=1 DOF=U3", "MATERIAL",
                                      "NAME=ST37  IDES=C  ", "   T=0  E=21000000  U=.25", "ADD=0 DOF=U1,U2,U3"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(s.JointTable[0], blank);
    EXPECT_EQ(s.JointTable[1].Support, 3);
    // A restraint line in the MATERIAL table is no material line: named, not read.
    EXPECT_EQ(r.notes, (Lines{"line 9 of table \"MATERIAL\" gives nothing the import reads and is passed over."}));
}

TEST_F(S2kImport, RestraintsOfJointsNotInTheFileAreSkippedWithANote) {
    const S2kImportResult r = Import({"JOINT", "1 X=0", "RESTRAINT", "ADD=0 DOF=U3", "ADD=99999 DOF=U3", "ADD=-3"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(s.JointTable[0], JointRecord{});
    EXPECT_EQ(s.JointTable[1].Support, 0);
    EXPECT_EQ(r.notes.size(), 3u);
    EXPECT_NE(r.notes[1].find("line 6"), std::string::npos) << r.notes[1];
}

TEST_F(S2kImport, FrameLinesCopyTheMemberBefore) {
    ASSERT_TRUE(Import({"JOINT", "1 3 1 X=0,10", "FRAME", "5 J=1,2 SEC=HE200A ANG=30", "6 J=2,3"}).ok);
    ASSERT_EQ(s.MemberCount, 2);
    const MemberRecord& a = s.MemberTable[1];
    const MemberRecord& b = s.MemberTable[2];
    EXPECT_EQ(a.PreviousNumber, 5);
    EXPECT_EQ(MemberEnds(5), std::make_pair(1, 2));
    EXPECT_FLOAT_EQ(a.Angle, -30);
    EXPECT_EQ(b.Section.trimmed(), "HE200A");
    EXPECT_FLOAT_EQ(b.Angle, -30);
    EXPECT_GT(a.Area, 0);  // library values
    EXPECT_EQ(b.Area, a.Area);
}

TEST_F(S2kImport, FrameSectionsOfTheFile) {
    const int before = s.ProfileCount;
    ASSERT_TRUE(Import({"JOINT", "1 3 1 X=0,10", "FRAME SECTION", "NAME=FSEC1 MAT=STEEL SH=R T=0.5,0.3",
                        "NAME=FSEC2 MAT=STEEL SH=I T=0.4,0.2,0.013,0.0086 A=0.0084 J=4E-7 I=2.3E-4,1.7E-5",
                        "NAME=HE200A SH=I T=0.19,0.2,0.01,0.0065 A=0.005 J=2E-7 I=3E-5,1E-5",
                        "MAT=STEEL SH=P T=0.1,0.004", "FRAME", "1 J=1,2 SEC=FSEC1", "2 J=2,3 SEC=FSEC2",
                        "3 J=1,3 SEC=HE200A", "4 J=1,3 SEC=ABC"}).ok);
    // FSEC1, FSEC2 and the nameless pipe are new profiles; HE200A is in the library.
    ASSERT_EQ(s.ProfileCount, before + 3);
    const ProfileRecord& rect = s.ProfileTable[before + 1];
    EXPECT_EQ(rect.Name.trimmed(), "FSEC1");
    EXPECT_EQ(rect.Type, 5);
    EXPECT_EQ(rect.H, 500);
    EXPECT_EQ(rect.B, 300);
    const ProfileRecord& ipe = s.ProfileTable[before + 2];
    EXPECT_EQ(ipe.Type, 1);
    EXPECT_EQ(ipe.H, 400);
    EXPECT_EQ(ipe.B, 200);
    EXPECT_FLOAT_EQ(ipe.Tf, 13);
    EXPECT_FLOAT_EQ(ipe.Tw, 8.6f);
    const ProfileRecord& pipe = s.ProfileTable[before + 3];
    EXPECT_TRUE(pipe.Name.isBlank());
    EXPECT_EQ(pipe.Type, 4);
    EXPECT_EQ(pipe.H, 100);
    EXPECT_FLOAT_EQ(pipe.Tw, 4);
    EXPECT_EQ(s.LibraryProfileCount, before);

    // The rectangle's line states no values: they are those of its shape, 30 cm wide and 50 cm deep.
    const MemberRecord& m1 = s.MemberTable[1];
    EXPECT_EQ(m1.Section.trimmed(), "30x50");
    EXPECT_FLOAT_EQ(m1.Area, 30 * 50);
    EXPECT_FLOAT_EQ(m1.Ix, 30.0f * 50 * 50 * 50 / 12);
    EXPECT_FLOAT_EQ(m1.Iy, 50.0f * 30 * 30 * 30 / 12);
    const MemberRecord& m2 = s.MemberTable[2];
    EXPECT_EQ(m2.Section.trimmed(), "FSEC2");
    EXPECT_FLOAT_EQ(m2.Area, 84);        // 0.0084 m2
    EXPECT_FLOAT_EQ(m2.Ib, 40);          // 4E-7 m4
    EXPECT_FLOAT_EQ(m2.Ix, 23000);       // 2.3E-4 m4
    EXPECT_FLOAT_EQ(m2.Iy, 1700);
    // A section line of the file wins over the library.
    EXPECT_FLOAT_EQ(s.MemberTable[3].Area, 50);
    // A name known nowhere becomes IPE300; its values are filled in when the
    // analysis elements are built.
    EXPECT_EQ(s.MemberTable[4].Section.trimmed(), "IPE300");
    EXPECT_EQ(s.MemberTable[4].Area, 0);
}

// A member takes the section line of its own name, even when a line whose name contains it comes first;
// a name no line holds takes the first line whose name contains it.
TEST_F(S2kImport, AMemberTakesTheSectionLineOfItsOwnName) {
    ASSERT_TRUE(Import({"JOINT", "1 3 1 X=0,10", "FRAME SECTION", "NAME=TEST_2 SH=G A=0.002 J=2E-8 I=2E-6,2E-7",
                        "NAME=TEST SH=G A=0.001 J=1E-8 I=1E-6,1E-7", "FRAME", "1 J=1,2 SEC=TEST",
                        "2 J=2,3 SEC=TEST_2", "3 J=1,3 SEC=EST_2"}).ok);
    struct Case { int member; const char* section; float area, ix; };
    const Case cases[] = {{1, "TEST", 10, 100}, {2, "TEST_2", 20, 200}, {3, "EST_2", 20, 200}};
    for (const Case& c : cases) {
        const MemberRecord& m = s.MemberTable[MemberRowOf(s, c.member)];
        EXPECT_EQ(m.Section.trimmed(), c.section) << c.member;
        EXPECT_FLOAT_EQ(m.Area, c.area) << c.member;
        EXPECT_FLOAT_EQ(m.Ix, c.ix) << c.member;
    }
}

// A section given twice in the same spelling keeps the values of its first line; the notes name the section
// and both lines when the second gives other values. A second line of the same values changes nothing and
// is not named.
TEST_F(S2kImport, ASectionGivenTwiceKeepsItsFirstLinesValues) {
    const S2kImportResult r = Import({"JOINT", "1 3 1 X=0,10", "FRAME SECTION",
                                      "NAME=KIRIS MAT=ST37 SH=G A=0.001 J=1E-8 I=1E-6,1E-7",
                                      "NAME=KOLON MAT=ST37 SH=R T=0.5,0.3",
                                      "NAME=KIRIS MAT=ST37 SH=G A=0.002 J=2E-8 I=2E-6,2E-7",
                                      "NAME=KOLON MAT=ST37 SH=R T=0.5,0.3", "FRAME", "1 J=1,2 SEC=KIRIS",
                                      "2 J=2,3 SEC=KOLON"});
    ASSERT_TRUE(r.ok) << r.message;
    const MemberRecord& beam = s.MemberTable[MemberRowOf(s, 1)];
    EXPECT_FLOAT_EQ(beam.Area, 10);
    EXPECT_FLOAT_EQ(beam.Ix, 100);
    EXPECT_EQ(s.MemberTable[MemberRowOf(s, 2)].Section.trimmed(), "30x50");
    EXPECT_EQ(r.notes, (std::vector<std::string>{"line 7: section KIRIS is given again with other values (first on "
                                                 "line 5): the values of line 5 are kept.",
                                                 "line 6: section KOLON (SH=R) comes in as 30x50: a rectangle is "
                                                 "named by its width and depth in cm."}));
}

TEST_F(S2kImport, UserProfilesOfTheModelBeforeAreNotCarriedOver) {
    // The model before has a user profile above the library: it must not become a library profile of the
    // imported model (a library save would write it into the library file).
    const int library = s.LibraryProfileCount;
    s.ProfileTable[library + 1] = test::Profile("OLDUSER", 1, 200, 100, 6, 9);
    s.ProfileCount = library + 1;
    s.UserProfileCount = 1;
    ASSERT_TRUE(Import({"JOINT", "1 X=0", "2 X=5", "FRAME SECTION", "NAME=FSEC1 MAT=STEEL SH=R T=0.5,0.3", "FRAME",
                        "1 J=1,2 SEC=FSEC1"}).ok);
    EXPECT_EQ(s.LibraryProfileCount, library);
    ASSERT_EQ(s.ProfileCount, library + 1);
    EXPECT_EQ(s.ProfileTable[library + 1].Name.trimmed(), "FSEC1");
    EXPECT_EQ(s.UserProfileCount, 1);
}

TEST_F(S2kImport, UnknownSectionsTakeTheLibrarySpellingOfIpe300) {
    s.ProfileTable[1].Name = "IPE300";
    ASSERT_TRUE(Import({"JOINT", "1 X=0", "2 X=5", "FRAME", "1 J=1,2 SEC=ABC"}).ok);
    EXPECT_EQ(s.MemberTable[1].Section.trimmed(), "IPE300");
}

// A section known nowhere (neither a line of the file nor the library holds it) becomes "IPE300" without
// values: the analysis fills its area, Iy and Ib from IPE300 but, its Ix being 0, takes each of its members
// as a bar hinged at both ends. The notes say so, once per name, at the first FRAME line that names it, in
// the language chosen; a section the file's lines or the library give is not named.
TEST_F(S2kImport, ASectionKnownNowhereIsNamedInTheNotesAsHingedBarsOfIpe300) {
    for (const int language : {1, 0}) {
        SCOPED_TRACE(language);
        s.LanguageFlag = language;
        const S2kImportResult r =
            Import({"JOINT", "1 X=0", "2 X=5", "3 X=5 Z=3", "4 X=10 Z=3", "FRAME SECTION", "NAME=OWN SH=G A=0.001 I=1E-6,1E-7",
                    "FRAME", "1 J=1,2 SEC=W14X90", "2 J=2,3 SEC=OWN", "3 J=3,4 SEC=W14X90", "4 J=1,3 SEC=HE200A",
                    "5 J=1,4 SEC=W12X40"});
        ASSERT_TRUE(r.ok) << r.message;
        for (const int member : {1, 3, 5}) {
            const MemberRecord& m = s.MemberTable[MemberRowOf(s, member)];
            EXPECT_EQ(m.Section.trimmed(), "IPE300") << member;
            EXPECT_EQ(m.Ix, 0) << member;
        }
        AnalysisState analysis;
        AnalysisReport report;
        BuildAnalysisElements(s, analysis, report);
        ASSERT_EQ(s.AnalysisElementCount, 5);
        const auto releaseOf = [this](int member) -> int {
            for (int e = 1; e <= s.AnalysisElementCount; ++e)
                if (s.AnalysisElementTable[e].Member == MemberRowOf(s, member)) return s.AnalysisElementTable[e].ReleaseType;
            return -1;
        };
        EXPECT_EQ(releaseOf(1), 5);  // a bar hinged at both ends
        EXPECT_EQ(releaseOf(2), 0);  // OWN, from its line
        EXPECT_EQ(releaseOf(4), 0);  // HE200A, from the library

        ASSERT_EQ(r.notes.size(), 2u);
        const char* const named[] = {"W14X90", "W12X40"};
        const char* const line[] = {language == 1 ? "line 10" : "satir 10", language == 1 ? "line 14" : "satir 14"};
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_NE(r.notes[k].find(named[k]), std::string::npos) << r.notes[k];
            EXPECT_NE(r.notes[k].find(line[k]), std::string::npos) << r.notes[k];
            EXPECT_NE(r.notes[k].find("IPE300"), std::string::npos) << r.notes[k];
            EXPECT_NE(r.notes[k].find(language == 1 ? "hinged at both ends" : "iki ucu mafsalli"), std::string::npos)
                << r.notes[k];
        }
    }
}

// A file of the exporter before sections were written per set of values (one line per name, every
// member of a name on it) reads as it did: each member takes the values of its name's line.
TEST_F(S2kImport, AFileWithOneSectionLinePerNameGivesEveryMemberItsLinesValues) {
    const S2kImportResult r =
        ImportS2kFile(s, std::filesystem::path(KIV_TEST_SOURCE_DIR) / "testdata" / "small_model_previous_exporter.s2k");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.notes.empty());
    struct Case { int member; const char* section; float area, ix, iy, ib; };
    const Case cases[] = {  // the lines' m2 and m4 in cm2 and cm4
        {1, "HE200A", 53.8f, 3692, 1336, 21},   {4, "HE200A", 53.8f, 3692, 1336, 21},
        {2, "IPE300", 53.8f, 8356, 603.8f, 20.12f}, {3, "IPE300", 53.8f, 8356, 603.8f, 20.12f},
        {5, "30x50", 1500, 312500, 112500, 281737.1f}, {8, "XYZ", 10, 100, 50, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const MemberRecord& m = s.MemberTable[MemberRowOf(s, c.member)];
        EXPECT_EQ(m.Section.trimmed(), c.section);
        EXPECT_NEAR(m.Area, c.area, 1e-5 * c.area);
        EXPECT_NEAR(m.Ix, c.ix, 1e-5 * c.ix);
        EXPECT_NEAR(m.Iy, c.iy, 1e-5 * c.iy);
        EXPECT_NEAR(m.Ib, c.ib, 1e-5 * c.ib);
    }
}

// Section names longer than the model's 12 characters are cut; two that begin alike ("BEAM_300x600_A",
// "BEAM_300x600_B") still give each member the values of its own line, and the notes tell each cut name
// once, where a member first names it (a section block between its members read afresh).
TEST_F(S2kImport, SectionNamesCutTo12CharactersKeepTheirOwnLinesValues) {
    const S2kImportResult r = Import({"JOINT", "1 4 1 X=0,10", "FRAME SECTION",
                                      "NAME=BEAM_300x600_A SH=G A=0.002 J=2E-8 I=2E-6,2E-7",
                                      "NAME=BEAM_300x600_B SH=G A=0.001 J=1E-8 I=1E-6,1E-7", "FRAME",
                                      "1 J=1,2 SEC=BEAM_300x600_A", "2 J=2,3 SEC=BEAM_300x600_B",
                                      "FRAME SECTION", "NAME=OTHER SH=G A=0.003 I=3E-6,3E-7", "FRAME",
                                      "3 J=3,4 SEC=BEAM_300x600_B"});
    ASSERT_TRUE(r.ok) << r.message;
    struct Case { int member; float area, ix, iy, ib; };
    const Case cases[] = {{1, 20, 200, 20, 2}, {2, 10, 100, 10, 1}, {3, 10, 100, 10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const MemberRecord& m = s.MemberTable[MemberRowOf(s, c.member)];
        EXPECT_EQ(m.Section.trimmed().size(), 12u);
        EXPECT_FLOAT_EQ(m.Area, c.area);
        EXPECT_FLOAT_EQ(m.Ix, c.ix);
        EXPECT_FLOAT_EQ(m.Iy, c.iy);
        EXPECT_FLOAT_EQ(m.Ib, c.ib);
    }
    ASSERT_EQ(r.notes.size(), 2u);
    EXPECT_NE(r.notes[0].find("line 8"), std::string::npos) << r.notes[0];
    EXPECT_NE(r.notes[1].find("line 9"), std::string::npos) << r.notes[1];
    EXPECT_NE(r.notes[1].find("12 characters"), std::string::npos) << r.notes[1];
}

TEST_F(S2kImport, TheModelPathNamesTheFileInAnyCaseOfItsExtension) {
    const std::filesystem::path folder = test_support::ScratchFolder("exchange-test", "case");
    std::ofstream(folder / "frame.s2k") << "TITLE\r\nJOINT\r\n1 X=4\r\nEND\r\n";
    s.ModelPath = (folder / "frame").string();
    const S2kImportResult r = ImportS2kFile(s);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(s.JointCount, 1);
    EXPECT_FLOAT_EQ(s.JointTable[1].X, 4);
    EXPECT_EQ(s.ModelPath, (folder / "frame").string());
}

TEST_F(S2kImport, SectionValuesInCentimetres) {
    ASSERT_TRUE(Import({"SYSTEM", "DOF=UX LENGTH=CM", "JOINT", "1 X=0", "2 X=100", "FRAME SECTION",
                        "NAME=R1 SH=R T=50,30 A=1500 J=10 I=312500,112500", "FRAME", "1 J=1,2 SEC=R1"}).ok);
    const MemberRecord& m = s.MemberTable[1];
    EXPECT_EQ(m.Section.trimmed(), "30x50");
    EXPECT_FLOAT_EQ(m.Area, 1500);
    EXPECT_FLOAT_EQ(m.Ix, 312500);
    EXPECT_FLOAT_EQ(m.Ib, 10);
    EXPECT_EQ(s.ProfileTable[s.ProfileCount].H, 500);
}

TEST_F(S2kImport, RepetitionsAndMemberGeneration) {
    ASSERT_TRUE(Import({"JOINT", "1 5 1 X=0,4", "11 15 1 X=0,4 Z=3", "FRAME",
                        "1 J=1,11 SEC=HE200A RG=4,1,1,1", "10 J=11,12 SEC=IPE300", "GEN=10,13,1 IINC=3 JINC=3"}).ok);
    ASSERT_EQ(s.MemberCount, 9);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(MemberEnds(1 + k), std::make_pair(1 + k, 11 + k)) << k;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(MemberEnds(10 + k), std::make_pair(11 + k, 12 + k)) << k;
        EXPECT_EQ(s.MemberTable[MemberRowOf(s, 10 + k)].Section.trimmed(), "IPE300");
    }
    EXPECT_EQ(s.MemberTable[MemberRowOf(s, 3)].Name.trimmed(), "C3");
    EXPECT_EQ(s.MemberTable[MemberRowOf(s, 12)].Name.trimmed(), "B3");
}

TEST_F(S2kImport, MembersAreNamedBySlope) {
    ASSERT_TRUE(Import({"JOINT", "1 X=0 Y=0 Z=0", "2 X=4", "3 Z=3", "4 X=0", "FRAME", "1 J=1,2", "2 J=2,3",
                        "3 J=1,4", "4 J=4,3", "5 J=1,3"}).ok);
    const char* names[] = {"", "B1", "C1", "C2", "B2", "D1"};
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(s.MemberTable[r].Name.trimmed(), names[r]) << r;
}

TEST_F(S2kImport, LoadCasesAndLoads) {
    ASSERT_TRUE(Import({"JOINT", "1 5 1 X=0,16", "FRAME", "1 J=1,2", "2 J=2,3", "3 J=3,4", "4 J=4,5", "LOAD",
                        "NAME=LIVE SW=0 CSYS=0", "TYPE=DISTRIBUTED SPAN", "ADD=3 RD=0,1 UZ=-2,-2",
                        "ADD=2 RD=0.25,0.75 UZ=-1,-3", "ADD=4 RD=0,0.5 U2=-2,-2", "TYPE=CONCENTRATED SPAN",
                        "ADD=1 RD=0.5 UZ=-4", "NAME=WIND", "TYPE=FORCE", "ADD=5 UZ=-2 UX=1.5", "ADD=4 RZ=3",
                        "NAME=C3", "NAME=C4", "NAME=C5"}).ok);
    EXPECT_EQ(s.LoadCaseCount, 5);
    EXPECT_EQ(s.LoadCaseNames[1], "LIVE");
    EXPECT_EQ(host.loadCaseItems, (Lines{"0-UNLOAD", "1-LIVE", "2-WIND", "3-C3", "4-C4"}));

    ASSERT_EQ(s.MemberLoadCount, 4);
    const MemberLoadRecord& whole = s.MemberLoadTable[1];
    EXPECT_EQ(whole.Member, 3);
    EXPECT_EQ(whole.LoadCase, 1);
    EXPECT_EQ(whole.Direction, 2);
    EXPECT_EQ(whole.LoadType, 1);
    EXPECT_FLOAT_EQ(whole.A1, 0);
    EXPECT_FLOAT_EQ(whole.A2, 1000);
    EXPECT_FLOAT_EQ(whole.Q1, 2);
    EXPECT_FLOAT_EQ(whole.Q2, 2);
    // From 1 m to 3 m of a 4 m member: the stored A2 is the loaded length.
    const MemberLoadRecord& inside = s.MemberLoadTable[2];
    EXPECT_FLOAT_EQ(inside.A1, 1);
    EXPECT_FLOAT_EQ(inside.A2, 2);
    EXPECT_FLOAT_EQ(inside.Q1, 1);
    EXPECT_FLOAT_EQ(inside.Q2, 3);
    // Along the local axis 2 over the first half of member 4.
    const MemberLoadRecord& local = s.MemberLoadTable[3];
    EXPECT_EQ(local.Member, 4);
    EXPECT_EQ(local.Direction, 2);
    EXPECT_EQ(local.LoadType, 1);
    EXPECT_FLOAT_EQ(local.A1, 0);
    EXPECT_FLOAT_EQ(local.A2, 2);
    EXPECT_FLOAT_EQ(local.Q1, 2);
    EXPECT_FLOAT_EQ(local.Q2, 2);
    const MemberLoadRecord& point = s.MemberLoadTable[4];
    EXPECT_EQ(point.Member, 1);
    EXPECT_FLOAT_EQ(point.A1, 2);
    EXPECT_FLOAT_EQ(point.A2, 0);
    EXPECT_FLOAT_EQ(point.Q1, 4);

    const JointLoadRecord& force = s.JointLoadTable[1];
    EXPECT_EQ(force.Joint, JointRowOf(s, 5));
    EXPECT_EQ(force.LoadCase, 2);
    EXPECT_FLOAT_EQ(force.Pz, 2);
    EXPECT_FLOAT_EQ(force.Px, 1.5f);
    // A joint load of moments only is kept.
    EXPECT_FLOAT_EQ(s.JointLoadTable[2].Mz, 3);
    EXPECT_EQ(s.JointLoadTable[3].Joint, 0);
}

// A span-load line read by its keys: other programs write the load before the distances. Upward loads (a wind
// suction) in that order used to read the load as the distances and the second distance as the load: 2 t/m up
// from 0.25 to 0.75 of a 4 m member, and 4 t up at its middle, come in as the lines in the usual order give them.
TEST_F(S2kImport, SpanLoadKeysInAnotherOrderAreReadByTheirKeys) {
    for (const auto& [distributed, concentrated] :
         {std::pair{"ADD=1 RD=0.25,0.75 UZ=2,2", "ADD=1 RD=0.5 UZ=4"},
          std::pair{"ADD=1 UZ=2,2 RD=0.25,0.75", "ADD=1 UZ=4 RD=0.5"},
          std::pair{"ADD=1  uz=2 , 2  rd=0.25,0.75", "ADD=1 UZ=4, RD=0.5"}}) {
        SCOPED_TRACE(distributed);
        ASSERT_TRUE(Import({"JOINT", "1 X=0 Y=0 Z=0", "2 X=4", "FRAME", "1 J=1,2", "LOAD", "NAME=WIND SW=0 CSYS=0",
                            "TYPE=DISTRIBUTED SPAN", distributed, "TYPE=CONCENTRATED SPAN", concentrated})
                        .ok);
        ASSERT_EQ(s.MemberLoadCount, 2);
        const MemberLoadRecord& spread = s.MemberLoadTable[1];
        EXPECT_FLOAT_EQ(spread.A1, 1);  // 0.25 of 4 m
        EXPECT_FLOAT_EQ(spread.A2, 2);  // the loaded length, 0.5 of 4 m
        EXPECT_FLOAT_EQ(spread.Q1, -2);
        EXPECT_FLOAT_EQ(spread.Q2, -2);
        const MemberLoadRecord& point = s.MemberLoadTable[2];
        EXPECT_FLOAT_EQ(point.A1, 2);
        EXPECT_FLOAT_EQ(point.Q1, -4);
    }
}

TEST_F(S2kImport, RelativeDistancesAreAlongTheMember) {
    // 1-2 rises 4 m over 3 m (5 m long); 1-3 is vertical, 5 m. Loads along the local axis 2.
    ASSERT_TRUE(Import({"JOINT", "1 X=0 Y=0 Z=0", "2 X=3 Z=4", "3 X=0 Z=5", "FRAME", "1 J=1,2", "2 J=1,3", "LOAD",
                        "NAME=A SW=0 CSYS=0", "TYPE=DISTRIBUTED SPAN", "ADD=1 RD=0.5,1 U2=-1,-1",
                        "ADD=2 RD=0.2,0.6 U2=-1,-1"}).ok);
    EXPECT_FLOAT_EQ(s.MemberLoadTable[1].A1, 2.5f);
    EXPECT_FLOAT_EQ(s.MemberLoadTable[1].A2, 1000);
    EXPECT_FLOAT_EQ(s.MemberLoadTable[2].A1, 1);
    EXPECT_FLOAT_EQ(s.MemberLoadTable[2].A2, 2);
}

TEST_F(S2kImport, LoadUnits) {
    // Centimetres and kN (0.1 t): a force of 10 kN is 1 t, a moment of 100 kN cm
    // is 0.1 t m, a line load of 0.1 kN/cm is 1 t/m, distances in cm.
    ASSERT_TRUE(Import({"SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=CM FORCE=KN", "JOINT", "1 X=0", "2 X=400", "FRAME",
                        "1 J=1,2", "LOAD", "NAME=A", "TYPE=FORCE", "ADD=2 UZ=-10 UX=20 RY=100",
                        "TYPE=DISTRIBUTED SPAN", "ADD=1 RL=100,300 UZ=-0.1,-0.2"}).ok);
    const JointLoadRecord& p = s.JointLoadTable[1];
    EXPECT_FLOAT_EQ(p.Pz, 1);
    EXPECT_FLOAT_EQ(p.Px, 2);
    EXPECT_FLOAT_EQ(p.My, 0.1f);
    const MemberLoadRecord& q = s.MemberLoadTable[1];
    EXPECT_FLOAT_EQ(q.A1, 1);
    EXPECT_FLOAT_EQ(q.A2, 2);
    EXPECT_FLOAT_EQ(q.Q1, 1);
    EXPECT_FLOAT_EQ(q.Q2, 2);
}

TEST_F(S2kImport, ForceUnits) {
    struct Case { const char* unit; float tonnes; };
    const Case cases[] = {{"TON", 1}, {"KG", 0.001f}, {"KN", 0.1f}, {"KIP", 0.45359237f}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Import({"SYSTEM", std::string("DOF=UZ FORCE=") + c.unit, "JOINT", "1 X=0", "LOAD", "NAME=A",
                            "TYPE=FORCE", "ADD=1 UZ=-1"}).ok);
        EXPECT_FLOAT_EQ(s.JointLoadTable[1].Pz, c.tonnes) << c.unit;
    }
}

// Feet and pounds are read as such (2 ft is 0.6096 m); a unit word the import does not know refuses the file
// naming it, since its lengths or forces cannot be taken as metres or tonnes without a word.
TEST_F(S2kImport, UnitWordsAreReadOrTheFileIsRefused) {
    const S2kImportResult r = Import({"SYSTEM", "DOF=UZ LENGTH=FT FORCE=LB", "JOINT", "1 X=2"});
    ASSERT_TRUE(r.ok) << r.message;
    ExpectJoint(1, 0.6096f, 0, 0);
    EXPECT_TRUE(r.notes.empty());
    const S2kImportResult yards = Import({"SYSTEM", "DOF=UZ LENGTH=YD FORCE=TON", "JOINT", "1 X=2"});
    EXPECT_FALSE(yards.ok);
    EXPECT_NE(yards.message.find("line 3: LENGTH=YD: the length unit is not known; the import reads M, CM, MM, IN, FT."),
              std::string::npos)
        << yards.message;
}

// A state with a model of its own, to see that a failed import leaves it alone.
class S2kImportFailure : public S2kImport {
protected:
    void SetUp() override {
        S2kImport::SetUp();
        ASSERT_TRUE(Import({"JOINT", "1 X=0", "2 X=3", "RESTRAINT", "ADD=1 DOF=U1,U2,U3", "FRAME",
                            "1 J=1,2 SEC=HE200A", "LOAD", "NAME=OWN", "TYPE=FORCE", "ADD=2 UZ=-1"}).ok);
        s.ModelPath = "/models/own";
        before = s;
        host.messages.clear();
    }

    void ExpectModelUnchanged(const S2kImportResult& r) {
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.message.empty());
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], r.message);
        EXPECT_EQ(s.JointCount, before.JointCount);
        EXPECT_TRUE(s.JointTable == before.JointTable);
        EXPECT_EQ(s.MemberCount, before.MemberCount);
        EXPECT_TRUE(s.MemberTable == before.MemberTable);
        EXPECT_TRUE(s.JointLoadTable == before.JointLoadTable);
        EXPECT_EQ(s.LoadCaseCount, before.LoadCaseCount);
        EXPECT_EQ(s.LoadCaseNames, before.LoadCaseNames);
        EXPECT_EQ(s.ProfileCount, before.ProfileCount);
        EXPECT_EQ(s.LibraryProfileCount, before.LibraryProfileCount);
        EXPECT_EQ(s.ModelPath, before.ModelPath);
    }

    ProgramState before;
};

TEST_F(S2kImportFailure, UnreadableFile) {
    const auto r = ImportS2kFile(s, std::filesystem::path(KIV_TEST_BINARY_DIR) / "no-such-folder" / "none.S2K");
    ExpectModelUnchanged(r);
    EXPECT_NE(r.message.find("none.S2K"), std::string::npos) << r.message;
}

// Files that are no S2K model would read as an empty model and take the place of the one on screen.
TEST_F(S2kImportFailure, FilesThatAreNoModel) {
    const std::filesystem::path folder = test_support::ScratchFolderOfThisTest("exchange-test");
    std::mt19937 random(20261214);
    std::string bytes;
    for (int i = 0; i < 4096; ++i) bytes += static_cast<char>(random() & 0xFF);
    struct Case { const char* name; std::string bytes; const char* reason; };
    const Case cases[] = {
        {"random.S2K", bytes, "not text"},
        {"picture.S2K", std::string("BM6", 3) + std::string(7, '\0') + "6\r\nJOINT\r\n1 X=0\r\n", "not text"},
        {"letter.S2K", "Dear user,\r\nthe model is attached.\r\nRegards\r\n", "no S2K model"},
        {"loads.S2K", "TITLE\r\nLOAD\r\nNAME=DEAD\r\nTYPE=FORCE\r\nADD=1 UZ=-1\r\n", "no S2K model"},
        // Lines that merely begin with a block's word: meeting notes, a letter, a bare unit line.
        {"notes.S2K",
         "MEETING NOTES\r\nSYSTEM REVIEW ON MONDAY\r\nJOINT VENTURE WITH THE CONTRACTOR\r\nFRAME OF THE OFFER AGREED\r\n",
         "no joint and no member"},
        {"system.S2K", "TITLE\r\nSYSTEM\r\nDOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON\r\n", "no joint and no member"},
        {"empty blocks.S2K", "TITLE\r\nJOINT\r\nFRAME\r\nFRAME SECTION\r\n", "no joint and no member"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        test_support::WriteBytes(folder / c.name, c.bytes);
        const S2kImportResult r = ImportS2kFile(s, folder / c.name);
        ExpectModelUnchanged(r);
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
    }
}

// A path that names a pipe, a link to /dev/zero, a folder, a socket or a file far larger than any model is refused
// before a byte of it is read, naming the path and what it is, and the model stays: the import of a pipe waited in
// its open until it was killed, and /dev/zero or a gigabyte file were read into memory first.
TEST_F(S2kImportFailure, PathsThatNameNoModelFileAreRefusedUnread) {
    const std::filesystem::path folder = test_support::ScratchFolderOfThisTest("exchange-test");
    for (const auto& c : test_support::NoModelFileCases()) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = folder / "X.S2K";
        if (!test_support::MakeNoModelFile(c.kind, path)) {
            ASSERT_EQ(c.kind, test_support::NoModelFile::Socket) << "could not be made";
            continue;
        }
        for (const int language : {0, 1}) {
            s.LanguageFlag = language;
            host.messages.clear();
            S2kImportResult r;
            ASSERT_TRUE(test_support::EndsInTime([&] { r = ImportS2kFile(s, path); }, path)) << "the import waited";
            ExpectModelUnchanged(r);
            EXPECT_EQ(r.message, language == 1 ? "The S2K file was not imported; the model is unchanged. The file cannot be "
                                                 "opened: " + path.string() + " " + c.english
                                               : "S2K dosyasi okunamadi; model degismedi. Dosya acilamadi: " + path.string() +
                                                     " " + c.turkish);
        }
        s.LanguageFlag = before.LanguageFlag;
        std::filesystem::remove_all(path);
    }
}

// A link to an S2K file, or a link to such a link, imports the file it names: the same model as the file itself.
TEST_F(S2kImport, ALinkToAFileImportsThatFile) {
    const std::filesystem::path folder = test_support::ScratchFolderOfThisTest("exchange-test");
    test_support::WriteBytes(folder / "PORTAL.S2K", test_support::S2kText());
    std::filesystem::create_symlink("PORTAL.S2K", folder / "LINK.S2K");
    std::filesystem::create_symlink(folder / "LINK.S2K", folder / "LINK2.S2K");
    ASSERT_TRUE(ImportS2kFile(s, folder / "PORTAL.S2K").ok);
    const ProgramState direct = s;
    ASSERT_EQ(direct.JointCount, 4);
    ASSERT_EQ(direct.MemberCount, 3);
    for (const char* link : {"LINK.S2K", "LINK2.S2K"}) {
        SCOPED_TRACE(link);
        test::PrepareState(s, &host);
        const S2kImportResult r = ImportS2kFile(s, folder / link);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(s.JointCount, direct.JointCount);
        EXPECT_TRUE(s.JointTable == direct.JointTable);
        EXPECT_EQ(s.MemberCount, direct.MemberCount);
        EXPECT_TRUE(s.MemberTable == direct.MemberTable);
    }
}

TEST_F(S2kImportFailure, ALineOfSixHundredFields) {
    std::string line = "1 X=0";
    for (int i = 0; i < 600; ++i) line += " 1";
    const auto r = Import({"JOINT", "5 X=1", line});
    ExpectModelUnchanged(r);
    EXPECT_NE(r.message.find("line 4"), std::string::npos) << r.message;  // the title is line 1
}

TEST_F(S2kImportFailure, MoreJointsThanTheTableHolds) {
    ExpectModelUnchanged(Import({"JOINT", "1 30001 1 X=0,30000"}));
}

TEST_F(S2kImportFailure, ALinearGenerationBeyondTheTable) {
    ExpectModelUnchanged(Import({"JOINT", "1 2 1E-300 X=0,1"}));
}

TEST_F(S2kImportFailure, MoreMembersThanTheTableHolds) {
    ExpectModelUnchanged(Import({"JOINT", "1 X=0", "2 X=1", "FRAME", "1 J=1,2 RG=60000,1,0,0"}));
}

// The refusal names the FRAME line of the member (the title is line 1), also when members follow it and
// when the member was made by a generation line.
TEST_F(S2kImportFailure, AMemberOnAJointThatIsNotInTheFile) {
    struct Case { std::vector<std::string> lines; const char* joint; const char* line; };
    const Case cases[] = {
        {{"JOINT", "1 X=0", "FRAME", "7 J=1,9"}, "joint 9", "line 5:"},
        {{"JOINT", "1 X=0", "2 X=1", "FRAME", "1 J=1,2", "7 J=1,9", "8 J=2,1"}, "joint 9", "line 7:"},
        {{"JOINT", "1 X=0", "2 X=1", "FRAME", "1 J=1,2", "GEN=1,2,1 IINC=1 JINC=1"}, "joint 3", "line 7:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        host.messages.clear();
        const auto r = Import(c.lines);
        ExpectModelUnchanged(r);
        EXPECT_NE(r.message.find(c.joint), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(c.line), std::string::npos) << r.message;
    }
}

TEST_F(S2kImportFailure, NumbersNoModelCanHold) {
    ExpectModelUnchanged(Import({"JOINT", "1 X=1E+300"}));
}

TEST_F(S2kImportFailure, MoreLoadCasesThanTheTableHolds) {
    Lines lines{"LOAD"};
    for (int c = 1; c <= 31; ++c) lines.push_back("NAME=C" + std::to_string(c));
    ExpectModelUnchanged(Import(lines));
}

TEST_F(S2kImport, GenerationsWhoseCountsAreNotWholeEnd) {
    // (4 - 1) / 2 positions: rounded to 2, joints 1, 3 and 5; a step that is no
    // whole number is refused with a note.
    const auto r = Import({"JOINT", "1 X=0", "4 X=3", "FGEN=1,4,2", "FGEN=1,4,1E-300"});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(s.JointCount, 4);
    EXPECT_EQ(r.notes.size(), 1u);
}

TEST_F(S2kImport, GenerationLinesThatCannotRunAreNoted) {
    const auto r = Import({"JOINT", "1 X=0", "2 X=1", "FGEN=1,3,1", "FGEN=1,2,1,-5,1", "FRAME", "1 J=1,2",
                           "GEN=7,3,1 IINC=1 JINC=1", "GEN=1,3,1", "2 J=1,2 :comment"});
    ASSERT_TRUE(r.ok) << r.message;
    // Four generation lines, and member 2 at the ends of member 1.
    ASSERT_EQ(r.notes.size(), 5u);
    EXPECT_EQ(r.notes.back(), "line 11: member 2 joins joints 1 and 2 as member 1 (line 8) does: both are analysed, "
                              "side by side (the data clean-up removes repeated members).");
    EXPECT_EQ(s.JointCount, 2);
    EXPECT_EQ(s.MemberCount, 2);
}

TEST_F(S2kImport, SpanLoadsOfMembersNotInTheFileAreSkipped) {
    const auto r = Import({"JOINT", "1 X=0", "2 X=1", "FRAME", "1 J=1,2", "LOAD", "NAME=A", "TYPE=DISTRIBUTED SPAN",
                           "ADD=9 RD=0,1 UZ=-1,-1", "ADD=0 RD=0,1 UZ=-1,-1", "ADD=1 RD=0.8,0.2 UZ=-1,-1",
                           "TYPE=FORCE", "ADD=3 UZ=-1"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(s.MemberLoadCount, 0);
    EXPECT_EQ(s.JointLoadTable[1].Joint, 0);
    EXPECT_EQ(r.notes.size(), 4u);
    // Loads before the first load case have no case to go to.
    const auto early = Import({"JOINT", "1 X=0", "LOAD", "TYPE=FORCE", "ADD=1 UZ=-1"});
    ASSERT_TRUE(early.ok);
    EXPECT_EQ(s.JointLoadTable[1].Joint, 0);
    EXPECT_EQ(early.notes.size(), 1u);
}

}  // namespace
}  // namespace kiv3d
