// Section names through the ".S2K" exchange: how the export spells them, and
// that a member comes back from export and import under its own section, with
// its values, and without a duplicate user profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/ascii_letters.h"
#include "platform/textfile/encoding.h"
#include "s2k_same_analysis.h"
#include "s2k_rename_notes.h"
#include "s2k_test_model.h"
#include "spaceframe/analysis/analysis_report.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/exchange/export_s2k_file.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "spaceframe/exchange/library_section_spelling.h"
#include "spaceframe/exchange/s2k_export_sections.h"
#include "spaceframe/model/new_model.h"
#include "spaceframe/model/profile_library.h"
#include "spaceframe/model/section_from_name.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

using Lines = std::vector<std::string>;

// Section values written in m2 and m4 and read back in cm2 and cm4 keep a
// single's precision.
void ExpectSameValue(double back, double expected, const std::string& what) {
    EXPECT_NEAR(back, expected, 1e-6 * std::abs(expected)) << what;
}

// A frame of two members of section `section` with the given values, on
// supported joints.
void TwoMembers(ProgramState& s, const std::string& section, float area, float ix, float iy, float ib) {
    for (const float x : {0.0f, 5.0f, 10.0f}) test::AddJoint(s, x, 0, 0, 1);
    for (int m = 1; m <= 2; ++m) {
        MemberRecord member;
        member.JointI = m;
        member.JointJ = m + 1;
        member.Section = section;
        member.Area = area;
        member.Ix = ix;
        member.Iy = iy;
        member.Ib = ib;
        s.MemberTable[++s.MemberCount] = member;
    }
}

// Exports `s` and imports the file into `back`.
void RoundTrip(ProgramState& s, ProgramState& back) {
    const std::filesystem::path path = test_support::ScratchFolderOfThisTest("exchange-test") / "RT.S2K";
    const S2kExportResult written = ExportS2kFile(s, path.string());
    ASSERT_TRUE(written.ok) << written.message;
    const S2kImportResult read = ImportS2kFile(back, path);
    ASSERT_TRUE(read.ok) << read.message;
}

TEST(S2kSectionName, BlanksApostrophesAndTheLinesMarksAreWrittenAsOneWord) {
    struct Case { const char* section; const char* written; };
    const Case cases[] = {
        {"HE200A", "HE200A"}, {"L80'8", "L80o8"}, {"MY SEC", "MY_SEC"}, {"A B'C  D", "A_BoC__D"},
        {"A,B", "A_B"}, {"SEC=Z", "SEC_Z"}, {"A:B", "A_B"}, {"\\X", "_X"}, {"C20-30", "C20_30"},
        {"2.5-3", "2.5_3"}, {"K--1", "K-_1"}, {"HE+100", "HE_100"}, {"IPE-300", "IPE_300"}, {"1e-500", "1e_500"},
        {"HE-1", "HE-1"}, {"HE-10", "HE-10"}, {"K-1", "K-1"}, {"A1-", "A1-"}, {"1+2", "1+2"},
    };
    for (const Case& c : cases) EXPECT_EQ(S2kSectionName(Name12(c.section)), c.written) << c.section;
}

TEST(S2kSectionNames, AUserProfileWithABlankInItsNameComesBackUnderOneName) {
    ProgramState s;
    test::RecordingHost host;
    test::PrepareState(s, &host);
    s.ProfileTable[++s.ProfileCount] = test::Profile("MY SEC", 1, 200, 100, 6, 9);
    s.UserProfileCount = 1;
    TwoMembers(s, "MY SEC", 30, 2000, 300, 4);
    {
        AnalysisState analysis;
        AnalysisReport unshown;
        BuildAnalysisElements(s, analysis, unshown);
    }
    const Lines lines = S2kExportLines(s, "x");
    const auto frameSection = std::find(lines.begin(), lines.end(), "FRAME SECTION");
    ASSERT_NE(frameSection, lines.end());
    EXPECT_EQ((frameSection + 1)->substr(0, 30), "NAME=MY_SEC MAT=ST37 SH=I T=0.");
    const auto frame = std::find(lines.begin(), lines.end(), "FRAME");
    ASSERT_NE(frame, lines.end());
    EXPECT_EQ(*(frame + 1), "1 J=1,2  SEC=MY_SEC  NSEG=2  ANG=0.");

    ProgramState back;
    test::RecordingHost backHost;
    test::PrepareState(back, &backHost);
    RoundTrip(s, back);
    ASSERT_EQ(back.MemberCount, 2);
    for (int m = 1; m <= 2; ++m) {
        const MemberRecord& member = back.MemberTable[m];
        EXPECT_EQ(member.Section.trimmed(), "MY_SEC") << m;
        ExpectSameValue(member.Area, 30, "area");
        ExpectSameValue(member.Ix, 2000, "Ix");
        ExpectSameValue(member.Iy, 300, "Iy");
        ExpectSameValue(member.Ib, 4, "Ib");
    }
    // One user profile of the shape written: an I-section 200 x 100, web 6, flanges 9.
    ASSERT_EQ(back.ProfileCount, back.LibraryProfileCount + 1);
    const ProfileRecord& profile = back.ProfileTable[back.ProfileCount];
    EXPECT_EQ(profile.Name.trimmed(), "MY_SEC");
    EXPECT_EQ(profile.Type, 1);
    EXPECT_EQ(profile.H, 200);
    EXPECT_EQ(profile.B, 100);
    EXPECT_FLOAT_EQ(profile.Tw, 6);
    EXPECT_FLOAT_EQ(profile.Tf, 9);
}

// A user profile of each shape the file writes comes back with the sizes it holds: an I-section, a channel and
// an angle by their depth, width and thicknesses, a pipe by its diameter and its wall, which the import reads
// after the diameter. Each member keeps its values.
TEST(S2kSectionNames, AUserProfileOfEachShapeComesBackWithItsSizes) {
    const struct {
        int type;
        int h, b;
        float tw, tf;
    } cases[] = {{1, 240, 120, 6.2f, 9.8f}, {2, 160, 65, 7.5f, 10.5f}, {3, 90, 90, 9, 9}, {4, 168, 0, 6.3f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ProgramState s;
        test::RecordingHost host;
        test::PrepareState(s, &host);
        s.ProfileTable[++s.ProfileCount] = test::Profile("MINE", c.type, c.h, c.b, c.tw, c.tf);
        s.UserProfileCount = 1;
        TwoMembers(s, "MINE", 30, 2000, 300, 4);
        ProgramState back;
        test::RecordingHost backHost;
        test::PrepareState(back, &backHost);
        RoundTrip(s, back);
        ASSERT_EQ(back.ProfileCount, back.LibraryProfileCount + 1);
        const ProfileRecord& profile = back.ProfileTable[back.ProfileCount];
        EXPECT_EQ(profile.Name.trimmed(), "MINE");
        EXPECT_EQ(profile.Type, c.type);
        EXPECT_EQ(profile.H, c.h);
        EXPECT_EQ(profile.B, c.b);
        EXPECT_FLOAT_EQ(profile.Tw, c.tw);
        EXPECT_FLOAT_EQ(profile.Tf, c.tf);
        ExpectSameValue(back.MemberTable[1].Ix, 2000, "Ix");
    }
}

// The shipped library, whose names mix upper and lower case (L80x80x8).
void PrepareShippedLibrary(ProgramState& s, test::RecordingHost& host) {
    s.LanguageFlag = 1;
    s.AttachHost(&host);
    s.ProgramFolder = KIV_DATA_DIR;
    LoadProfileLibrary(s);
    NewModel(s);
}

class S2kShippedLibraryNames : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        PrepareShippedLibrary(s, host);
        PrepareShippedLibrary(back, backHost);
    }
    ProgramState s, back;
    test::RecordingHost host, backHost;
};

// A library profile and a grouped profile come back as the library spells them,
// with the library's values, and the import adds no user profile for them.
TEST_P(S2kShippedLibraryNames, ComeBackAsTheLibrarySpellsThem) {
    const std::string name = GetParam();
    const SectionProperties library = SectionFromName(s, name);
    ASSERT_NE(library.Kind, SectionKindNone) << name << " is not in the shipped library";
    ASSERT_GT(library.SectionArea, 0);
    TwoMembers(s, name, static_cast<float>(library.SectionArea), static_cast<float>(library.SectionIx),
               static_cast<float>(library.SectionIy), 0);
    RoundTrip(s, back);
    ASSERT_EQ(back.MemberCount, 2);
    for (int m = 1; m <= 2; ++m) {
        const MemberRecord& member = back.MemberTable[m];
        EXPECT_EQ(member.Section.trimmed(), name) << m;
        ExpectSameValue(member.Area, library.SectionArea, "area");
        ExpectSameValue(member.Ix, library.SectionIx, "Ix");
        ExpectSameValue(member.Iy, library.SectionIy, "Iy");
    }
    EXPECT_EQ(back.ProfileCount, back.LibraryProfileCount);
    EXPECT_EQ(back.UserProfileCount, 0);
}

// A frame line naming a library section in upper case, without a section line
// of its own, takes the library's name and values.
TEST_P(S2kShippedLibraryNames, NamedWithoutASectionLineTakeTheLibraryValues) {
    const std::string name = GetParam();
    const SectionProperties library = SectionFromName(s, name);
    const std::string upper = platform::text::AsciiUpperCase(name);
    const S2kImportResult r =
        ImportS2kLines(back, {"TITLE", "JOINT", "1 X=0", "2 X=5", "FRAME", "1 J=1,2 SEC=" + upper, "END"});
    ASSERT_TRUE(r.ok) << r.message;
    const MemberRecord& member = back.MemberTable[1];
    EXPECT_EQ(member.Section.trimmed(), name);
    ExpectSameValue(member.Area, library.SectionArea, "area");
    ExpectSameValue(member.Ix, library.SectionIx, "Ix");
    EXPECT_EQ(back.ProfileCount, back.LibraryProfileCount);
}

// Members that share a section name but carry other values each get a section of their own, under a
// name no member, profile or grouped profile has; members with the same values share one. The import
// gives every member back its own values.
TEST(S2kSectionNames, MembersOfOneNameWithOtherValuesEachGetASection) {
    ProgramState s;
    test::RecordingHost host;
    test::PrepareState(s, &host);
    s.ProfileTable[++s.ProfileCount] = test::Profile("TEST_3", 1, 200, 100, 6, 9);
    s.UserProfileCount = 1;
    struct Member { const char* section; float area, ix, iy, ib; const char* written; };
    const Member members[] = {
        {"TEST", 30, 2000, 300, 4, "TEST"},
        {"TEST", 40, 2000, 300, 4, "TEST_4"},  // TEST_2 is a member's, TEST_3 a profile's
        {"TEST", 30, 2000, 300, 4, "TEST"},
        {"TEST_2", 50, 900, 90, 2, "TEST_2"},
        {"TEST", 30, 2000, 301, 4, "TEST_5"},
        {"ABCDEFGHIJKL", 10, 100, 10, 1, "ABCDEFGHIJKL"},
        {"ABCDEFGHIJKL", 11, 100, 10, 1, "ABCDEFGHIJ_2"},  // cut to 12 characters with its number
    };
    for (std::size_t k = 0; k <= std::size(members); ++k) test::AddJoint(s, 4.0f * static_cast<float>(k), 0, 0, 1);
    for (const Member& m : members) {
        MemberRecord member;
        member.JointI = s.MemberCount + 1;
        member.JointJ = s.MemberCount + 2;
        member.Section = m.section;
        member.Area = m.area;
        member.Ix = m.ix;
        member.Iy = m.iy;
        member.Ib = m.ib;
        s.MemberTable[++s.MemberCount] = member;
    }
    const S2kSections sections = S2kFrameSections(s);
    ASSERT_EQ(sections.Lines.size(), 6u);
    for (int m = 1; m <= s.MemberCount; ++m)
        EXPECT_EQ(sections.MemberSection[static_cast<std::size_t>(m)], members[m - 1].written) << m;

    ProgramState back;
    test::RecordingHost backHost;
    test::PrepareState(back, &backHost);
    RoundTrip(s, back);
    ASSERT_EQ(back.MemberCount, s.MemberCount);
    for (int m = 1; m <= s.MemberCount; ++m) {
        SCOPED_TRACE(m);
        const MemberRecord& member = back.MemberTable[m];
        EXPECT_EQ(member.Section.trimmed(), members[m - 1].written);
        ExpectSameValue(member.Area, members[m - 1].area, "area");
        ExpectSameValue(member.Ix, members[m - 1].ix, "Ix");
        ExpectSameValue(member.Iy, members[m - 1].iy, "Iy");
        ExpectSameValue(member.Ib, members[m - 1].ib, "Ib");
    }

    // Written again, the model read back keeps its names: "TEST_4" does not grow into "TEST_4_2", nor a
    // name of 12 characters into another.
    const S2kSections again = S2kFrameSections(back);
    ASSERT_EQ(again.Lines.size(), 6u);
    for (int m = 1; m <= back.MemberCount; ++m)
        EXPECT_EQ(again.MemberSection[static_cast<std::size_t>(m)], members[m - 1].written) << m;
}

TEST(S2kLibrarySpelling, NamesReadInUpperCaseFindTheLibraryRecord) {
    ProgramState s;
    test::RecordingHost host;
    PrepareShippedLibrary(s, host);
    struct Case { const char* read; const char* spelled; };
    const Case cases[] = {
        {"L80X80X8", "L80x80x8"},   // a profile
        {"DL80X80X8", "DL80x80x8"}, // a grouped profile
        {"L80X80X1", "L80x80x1"},   // the beginning of a name (L80x80x10) takes its spelling, though it names no section
        {"IPE300", "IPE300"},       // known as it stands
        {"ABC", "ABC"},             // known nowhere
        {"30X50", "30X50"},         // no rectangle and no profile
    };
    for (const Case& c : cases) EXPECT_EQ(LibrarySectionSpelling(s, c.read), c.spelled) << c.read;
}

INSTANTIATE_TEST_SUITE_P(Names, S2kShippedLibraryNames,
                         ::testing::Values("L80x80x8", "DL80x80x8", "IPE300", "HEA200"));

// A hand-written file whose section lines have names that differ in letter case alone: the import reads every
// name in capitals, yet each line keeps its values under a name of its own, chosen as the export chooses one
// (the name with "_2", cut to 12 characters with it), and its notes say so. Two 3 m columns fixed at their feet
// carry 10 t each down their axis (E = 2.1e7 t/m²): the one of area 0.01 m² shortens by
// PL/EA = 10 · 3 / (2.1e7 · 0.01) = 1.4286e-4 m, the one of 0.02 m² by half that.
TEST(S2kSectionNames, SectionLinesWhoseNamesDifferInLetterCaseAloneKeepTheirOwnValues) {
    const struct {
        const char* first;   // the section of area 0.01 m², as the file writes it
        const char* second;  // the section of area 0.02 m²
        const char* firstReadAs;
        const char* secondReadAs;
    } cases[] = {
        {"kiris", "KIRIS", "KIRIS", "KIRIS_2"},
        {"KIRIS", "kiris", "KIRIS", "KIRIS_2"},
        {"ipe300", "IPE300", "IPE300", "IPE300_2"},
        {"kiri\xC5\x9F", "k\xC4\xB1r\xC4\xB1\xC5\x9F", "KIRI\xC5\x9E", "KIRI\xC5\x9E_2"},  // kiriş, kırış
        {"Beam_300x600", "BEAM_300x600", "BEAM_300X600", "BEAM_300X6_2"},  // twelve characters with the "_2"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        ProgramState s;
        test::RecordingHost host;
        test::PrepareState(s, &host);
        const std::vector<std::string> lines = {
            "CASE APART", "SYSTEM", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON", "JOINT", "1 X=0 Y=0 Z=0",
            "2 X=0 Y=0 Z=3", "3 X=5 Y=0 Z=0", "4 X=5 Y=0 Z=3", "RESTRAINT", "ADD=1 DOF=U1,U2,U3,R1,R2,R3",
            "ADD=3 DOF=U1,U2,U3,R1,R2,R3", "FRAME SECTION",
            std::string("NAME=") + c.first + " SH=G A=0.01 J=1E-6 I=1E-4,1E-4",
            std::string("NAME=") + c.second + " SH=G A=0.02 J=2E-6 I=2E-4,2E-4", "FRAME",
            std::string("1 J=1,2 SEC=") + c.first, std::string("2 J=3,4 SEC=") + c.second, "LOAD", "NAME=AXIAL",
            "TYPE=FORCE", "ADD=2 UZ=-10", "ADD=4 UZ=-10", "END"};
        std::string bytes;
        for (const std::string& l : lines) bytes += l + "\r\n";
        const auto path = test_support::ScratchFolderOfThisTest("exchange-test") / "APART.S2K";
        test_support::WriteBytes(path, platform::textfile::encode(bytes, platform::textfile::Encoding::Cp1254));
        const S2kImportResult r = ImportS2kFile(s, path);
        ASSERT_TRUE(r.ok) << r.message;
        ASSERT_EQ(s.MemberCount, 2);
        EXPECT_EQ(s.MemberTable[1].Section.trimmed(), c.firstReadAs);
        EXPECT_EQ(s.MemberTable[2].Section.trimmed(), c.secondReadAs);
        EXPECT_FLOAT_EQ(s.MemberTable[1].Area, 100);
        EXPECT_FLOAT_EQ(s.MemberTable[2].Area, 200);
        EXPECT_FLOAT_EQ(s.MemberTable[1].Ix, 10000);
        EXPECT_FLOAT_EQ(s.MemberTable[2].Ix, 20000);
        ASSERT_EQ(r.notes.size(), 1u);
        EXPECT_EQ(r.notes[0], "line 14: section " + std::string(c.second) + ": its name differs from that of section " +
                                  c.first + " only in letter case; it is read as " + c.secondReadAs +
                                  " with its own values.");
        const test::Results results = test::Analyse(s, {1});
        ASSERT_TRUE(results.ok) << results.report;
        EXPECT_NEAR(results.displacements.at({0, 0, 3})[0][3], -10 * 3 / (2.1e7 * 0.01), 1e-9);
        EXPECT_NEAR(results.displacements.at({5, 0, 3})[0][3], -10 * 3 / (2.1e7 * 0.02), 1e-9);
    }
    // The note in Turkish.
    ProgramState s;
    test::PrepareState(s);
    s.LanguageFlag = 0;
    const S2kImportResult r = ImportS2kLines(s, {"T", "JOINT", "1 X=0", "2 X=3", "FRAME SECTION",
                                                 "NAME=KIRIS SH=G A=0.01 J=1E-6 I=1E-4,1E-4",
                                                 "NAME=kiris SH=G A=0.02 J=2E-6 I=2E-4,2E-4", "FRAME",
                                                 "1 J=1,2 SEC=kiris", "END"});
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0], "satir 7: kesit kiris: adi KIRIS kesitininkinden yalnizca buyuk/kucuk harfle ayriliyor; "
                          "kendi degerleriyle KIRIS_2 olarak okundu.");
    EXPECT_EQ(s.MemberTable[1].Section.trimmed(), "KIRIS_2");
    EXPECT_FLOAT_EQ(s.MemberTable[1].Area, 200);
}

}  // namespace
}  // namespace kiv3d

namespace kiv3d {
namespace {

// Every section whose members come back under another name is named in the export's notes, once, with the
// name they come back under and why: a name the import reads as another section's ("kiris" beside KIRIS),
// a name the file writes as one word in capitals ("a b", "kiris" alone), a rectangle that comes back named by
// its sizes. Members that keep their names give no note.
TEST(S2kSectionNames, TheExportNamesEverySectionItRenames) {
    struct Member { const char* section; float area; };
    const struct {
        std::vector<Member> members;
        Lines notes;
    } cases[] = {
        {{{"KIRIS", 30}, {"kiris", 40}, {"kiris", 40}},
         {"section \"kiris\" comes back as KIRIS_2: KIRIS is the name of a section with other values."}},
        {{{"ABCDEFGHIJKL", 30}, {"abcdefghijkl", 40}},
         {"section \"abcdefghijkl\" comes back as ABCDEFGHIJ_2: ABCDEFGHIJKL is the name of a section with other "
          "values."}},
        {{{"A_B", 30}, {"a b", 40}},
         {"section \"a b\" comes back as A_B_2: A_B is the name of a section with other values."}},
        {{{"a b", 30}}, {"section \"a b\" comes back as A_B: a name in the file is one word, in capitals."}},
        {{{"kiris", 30}, {"kiris", 30}},
         {"section \"kiris\" comes back as KIRIS: a name in the file is one word, in capitals."}},
        // The same values under both spellings, the lower-case one first: one line, under the name KIRIS stores
        // (neither member takes "KIRIS_2").
        {{{"kiris", 30}, {"KIRIS", 30}},
         {"section \"kiris\" comes back as KIRIS: a name in the file is one word, in capitals."}},
        {{{"25,5x40", 1020}},
         {"section \"25,5x40\" comes back as 25.5x40: a rectangle comes back named by its sizes."}},
        {{{"KIRIS", 30}, {"IPE300", 53.8f}, {"30x50", 1500}, {"KIRIS", 30}}, {}},
    };
    for (const auto& c : cases) {
        ProgramState s;
        test::RecordingHost host;
        test::PrepareState(s, &host);
        for (std::size_t k = 0; k <= c.members.size(); ++k) test::AddJoint(s, 4.0f * static_cast<float>(k), 0, 0, 1);
        for (const Member& m : c.members) {
            MemberRecord member;
            member.Name = "B" + std::to_string(s.MemberCount + 1);
            member.JointI = s.MemberCount + 1;
            member.JointJ = s.MemberCount + 2;
            member.Section = m.section;
            member.Area = m.area;
            member.Ix = 2000;
            member.Iy = 300;
            member.Ib = 4;
            s.MemberTable[++s.MemberCount] = member;
        }
        const std::filesystem::path path = test_support::ScratchFolderOfThisTest("exchange-test") / "N.S2K";
        const S2kExportResult written = ExportS2kFile(s, path.string());
        ASSERT_TRUE(written.ok) << written.message;
        // Each model is a new one, whose case names the file cuts.
        Lines notes = c.notes;
        notes.push_back(test::kNewModelCaseNamesNote);
        EXPECT_EQ(written.notes, notes) << c.members.back().section;
        // The members come back under the names the notes give.
        ProgramState back;
        test::PrepareState(back);
        ASSERT_TRUE(ImportS2kFile(back, path).ok);
        for (int m = 1; m <= s.MemberCount; ++m) {
            const std::string stored = s.MemberTable[m].Section.trimmed(), read = back.MemberTable[m].Section.trimmed();
            const bool named = std::any_of(c.notes.begin(), c.notes.end(), [&](const std::string& note) {
                return note.find("\"" + stored + "\" comes back as " + read + ":") != std::string::npos;
            });
            EXPECT_TRUE(read == stored || named) << stored << " came back as " << read;
        }
    }
    // In Turkish.
    ProgramState s;
    test::PrepareState(s);
    s.LanguageFlag = 0;
    test::AddJoint(s, 0, 0, 0, 1);
    test::AddJoint(s, 4, 0, 0, 1);
    MemberRecord member;
    member.JointI = 1;
    member.JointJ = 2;
    member.Section = "a b";
    member.Area = 30;
    s.MemberTable[++s.MemberCount] = member;
    const S2kExportResult written =
        ExportS2kFile(s, (test_support::ScratchFolderOfThisTest("exchange-test") / "T.S2K").string());
    EXPECT_EQ(written.notes, (Lines{"kesit \"a b\", A_B olarak geri gelir: dosyada bir ad tek sozcuk ve buyuk harfle "
                                    "yazilir.",
                                    "yukleme adlari en cok alti karakterlik tek sozcuk olarak, buyuk harfle geri "
                                    "gelir: 3 \"WIND LEFT\" WINDLE olarak, 4 \"SEISMIC\" SEISMI olarak."}));
}

}  // namespace
}  // namespace kiv3d
