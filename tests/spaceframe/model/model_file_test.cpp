/*
 * Checks SaveModelFile and ReadModelFile as a pair: the writer turns a ProgramState into text
 * lines ended by CRLF, and the reader fills a state from such text, reporting problems as entries
 * in host.messages, in Turkish or, with LanguageFlag 1, in English. Most tests build a model, save
 * it, read it into a freshState that holds the same profile library, and save again to compare
 * bytes. Other tests write file text by hand to probe the parser, cut files short or spoil rows.
 * They check which damage refuses the whole read and keeps the old model, which rows are dropped
 * with one warning, and which saves are refused and keep the old file.
 */
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/new_model.h"

#include "platform/textfile/file_io.h"
#include "model_test_support.h"
#include "tests/support/test_locales.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace kiv3d {
namespace {

// The fixture takes s, host, folder and freshState from testing::ModelTest. host collects the
// messages, list items and mode switches that the model code sends out, and every file is made
// under folder.
class ModelFileTest : public testing::ModelTest {
protected:
    // A library of two profiles, as start-up would leave it.
    void loadLibrary(ProgramState& state)
    {
        // Every table in these tests is filled from row 1; row 0 is not filled here.
        state.ProfileTable[1].Name = "IPE200";
        state.ProfileTable[1].Type = 1;
        state.ProfileTable[1].H = 200;
        state.ProfileTable[2].Name = "HEA300";
        state.ProfileTable[2].Type = 1;
        state.ProfileTable[2].H = 290;
        // LibraryProfileCount marks where the library ends: user profiles read from a file go in
        // the rows after it, and reading another model brings ProfileCount back to it, as
        // UserProfilesReplaceThoseOfTheModelBefore checks.
        state.ProfileCount = state.LibraryProfileCount = 2;
    }

    // A model that uses every section of the file, with values that test the number notation.
    void buildRichModel(ProgramState& m)
    {
        // The library goes in first, so the user profile added at the end of this function lands
        // in row 3, after the two library rows.
        loadLibrary(m);
        // NewModel supplies the defaults the rest is laid on: four named materials, four load case
        // names and ten combinations, as the expected bytes of
        // NewModelIsWrittenAsExactlyTheListedLines show.
        NewModel(m);
        m.ProjectTitle = "Depo \xC3\x87" "at\xC4\xB1s\xC4\xB1, blok A";  // Depo Çatısı, blok A
        // The blanks at both ends of this name must come back unchanged; the round-trip test
        // compares the whole text.
        m.LoadCaseNames[5] = " WIND RIGHT ";
        // Material row 5 is blank in a new model; this fills it with a name in non-ASCII letters.
        // Member 5 uses this row through its Material value of 4, set below.
        m.MaterialTable[5].Name = "S355 \xC3\x96ZEL";  // S355 ÖZEL
        // A modulus of 2.1e7 lies below the 1e10 limit that the saver holds materials in use to.
        m.MaterialTable[5].E = 21000000.0f;
        m.MaterialTable[5].Poisson = 0.3f;
        m.MaterialTable[5].Thermal = 1.2e-5f;
        // CombinationFactors is indexed [combination][load case]. Only three of NewModel's ten
        // combinations are kept, and the factor of -1 checks signs in the written numbers.
        m.CombinationCount = 3;
        m.CombinationFactors[1][1] = 1.4f;
        m.CombinationFactors[1][2] = 1.6f;
        m.CombinationFactors[2][3] = -1;
        m.CombinationFactors[3][5] = 0.75f;
        // The coordinates mix whole numbers, long fractions, 1e-6 and 12345.67, so the writer's
        // number notation is exercised on small, large and many-digit values.
        const float coordinates[][3] = {{0, 0, 0}, {6.25f, 0, 0}, {6.25f, 0, 3.5f}, {0, 0, 3.5f}, {3.125f, -0.5f, 4.75f}, {0.1f, 1e-6f, 12345.67f}};
        for (const auto& c : coordinates) {
            // Raising JointCount before indexing fills rows 1 to 6 and leaves the count equal to
            // the last row filled.
            JointRecord& j = m.JointTable[++m.JointCount];
            j.X = c[0];
            j.Y = c[1];
            j.Z = c[2];
        }
        m.JointTable[1].Support = 1;
        // Support codes 1 and 3 are accepted; code 4 is refused at saving, as the support code 4
        // case further down shows.
        m.JointTable[2].Support = 3;
        m.JointTable[2].SupportChanged = 1;
        // Joint 5 refers to joints 3 and 4, which both exist; the round-trip test checks that
        // HostJointJ comes back as 4.
        m.JointTable[5].HostJointI = 3;
        m.JointTable[5].HostJointJ = 4;
        // The member names test quoting and width. The third name holds a comma and apostrophes.
        // The fourth is longer than the name field and comes back cut after twelve letters, with
        // its two-byte letter kept whole. "USER 1" is the user profile added at the end, and
        // "25x40" names neither a library profile nor a user profile.
        const struct {
            const char* name;
            const char* section;
            int i, j;
        } members[] = {{"C1", "HEA300", 1, 4}, {"C2", "HEA300", 2, 3}, {"B1, 'roof'", "IPE200", 4, 3},
                       {"D\xC4\xB0YAGONAL-LONG-NAME", "25x40", 1, 5}, {"K9", "USER 1", 5, 6}};
        for (const auto& d : members) {
            // Same pattern as the joints: rows 1 to 5 are filled and MemberCount ends at 5.
            MemberRecord& r = m.MemberTable[++m.MemberCount];
            r.Name = d.name;
            r.Section = d.section;
            r.JointI = d.i;
            r.JointJ = d.j;
            r.Angle = 90;
            // HingeI follows the member number modulo 3, so members 1 to 5 get 1, 2, 0, 1 and 2.
            r.HingeI = static_cast<std::int16_t>(m.MemberCount % 3);
            r.UnitWeight = 42;
            r.NodeSpacing = 2;
            r.Area = 112.5f;
            r.Ix = 18260;
            r.Iy = 6310.333f;
            // Ib is a small fraction; the round-trip test checks that member 4 gets 0.00125 back
            // exactly.
            r.Ib = 0.00125f;
        }
        // Material holds the material row minus one: 0 means row 1. Member 2 therefore uses row 3
        // and member 5 uses row 5. Only these two members differ from 0, so only they are listed
        // in the MEMBER MATERIALS section.
        m.MemberTable[2].Material = 2;
        m.MemberTable[5].Material = 4;
        // Member 3 gets a full-length load in case 1 and a partial load in case 2, and member 1
        // gets a load in case 5. LoadCaseCount is never set here, yet the model read back counts
        // five cases.
        const struct {
            int member, loadCase;
            float q1, q2, a1, a2;
        } loads[] = {{3, 1, -2.5f, -2.5f, 0, 1000}, {3, 2, -0.75f, 0, 1.5f, 0}, {1, 5, 0.333333f, 0.5f, 0.25f, 2}};
        for (const auto& d : loads) {
            MemberLoadRecord& r = m.MemberLoadTable[++m.MemberLoadCount];
            r.Member = d.member;
            // LoadCase is an 8-bit field, so the int from the table is narrowed; every case used
            // here is far below 256.
            r.LoadCase = static_cast<std::uint8_t>(d.loadCase);
            // All three loads get direction 2 and load type 1. Load type 0, per metre of plan, is
            // what the column test places on vertical members.
            r.Direction = 2;
            r.LoadType = 1;
            r.Q1 = d.q1;
            r.Q2 = d.q2;
            r.A1 = d.a1;
            r.A2 = d.a2;
        }
        // The joint load rows run from the joint and the load case to Mz as the last field: joint
        // 3 in case 1, and joint 4 in case 3 with Mz 1e7. Row 3 stays empty, and the round-trip
        // test expects it empty after reading.
        m.JointLoadTable[1] = {3, 1, 1.5f, 0, -10, 0, 0.25f, 0};
        m.JointLoadTable[2] = {4, 3, 0, 0, 0, 0, 0, 1e7f};
        // A user profile is appended after the library as row 3. Because some members use a
        // Material other than 0, the MEMBER MATERIALS section follows this profile's line; without
        // such members, its line ends the file.
        ProfileRecord user;
        user.Name = "USER 1";
        user.Type = 4;
        user.H = 168;
        user.Tw = 6.3f;
        user.Weight = 25.1f;
        // Reserved is written as the last number of the profile line, as the 7 in
        // ModelOnTheFirstMaterialKeepsTheOldLayout shows.
        user.Reserved = 7;
        m.ProfileTable[++m.ProfileCount] = user;
    }

    // Builds a path inside the fixture's folder from a bare file name.
    std::filesystem::path file(const char* name) const { return folder / name; }
};

TEST_F(ModelFileTest, NewModelIsWrittenAsExactlyTheListedLines)
{
    NewModel(*s);
    ASSERT_TRUE(SaveModelFile(*s, file("NEW.KV3")));
    // The bytes spell out the layout: an empty title line, then six counts (joints, member loads,
    // members, user profiles, load cases, combinations), ten material lines, one line of factors
    // per combination with one factor per load case, the case names, and an all-zero line after
    // the joint loads. Counts of 0 add no lines.
    std::string expected = "\r\n0,0,0,0,4,10\r\n";
    // Names are padded to twelve characters inside quotes, and numbers drop the leading zero
    // (.25). 21000000 is written as 2.1E+07, while 2850000 is written in full.
    expected += "\"ST37        \",2.1E+07,.25,2E-05\r\n";
    expected += "\"C20         \",2850000,.25,1E-05\r\n";
    expected += "\"C25         \",3025000,.25,1E-05\r\n";
    expected += "\"C30         \",3180000,.25,1E-05\r\n";
    for (int k = 5; k <= 10; ++k) expected += "\"            \",0,0,0\r\n";
    for (int k = 1; k <= 10; ++k) expected += "0,0,0,0\r\n";
    // Load case names are written without quotes and keep their trailing blank, as "KAR " does.
    expected += "ZATI\r\nKAR \r\nRUZGAR SOL\r\nDEPREM\r\n";
    expected += "0,0,0,0,0,0,0,0\r\n";
    EXPECT_EQ(testing::ReadBytes(file("NEW.KV3")), expected);
}

TEST_F(ModelFileTest, RichModelRoundTripsByteForByte)
{
    buildRichModel(*s);
    ASSERT_TRUE(SaveModelFile(*s, file("RICH.KV3")));
    const std::string first = testing::ReadBytes(file("RICH.KV3"));

    // The copy gets the same library before reading, because the user profile in the file goes
    // into the rows after the library.
    auto back = freshState();
    loadLibrary(*back);
    ASSERT_TRUE(ReadModelFile(*back, file("RICH.KV3")));
    // An empty list means the reader finds nothing to warn about in the writer's own output.
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    ASSERT_TRUE(SaveModelFile(*back, file("AGAIN.KV3")));
    // Saving the model read back must give the first file's bytes, so nothing the writer puts out
    // is lost or changed on reading.
    EXPECT_EQ(testing::ReadBytes(file("AGAIN.KV3")), first);

    EXPECT_EQ(back->ProjectTitle, s->ProjectTitle);
    EXPECT_EQ(back->JointCount, 6);
    EXPECT_EQ(back->MemberCount, 5);
    EXPECT_EQ(back->MemberLoadCount, 3);
    EXPECT_EQ(back->LoadCaseCount, 5);
    EXPECT_EQ(back->LoadCaseNames[5], " WIND RIGHT ");
    EXPECT_EQ(back->CombinationCount, 3);
    EXPECT_EQ(back->CombinationFactors[3][5], 0.75f);
    EXPECT_EQ(back->JointTable[6].Z, 12345.67f);
    EXPECT_EQ(back->JointTable[2].SupportChanged, 1);
    EXPECT_EQ(back->JointTable[5].HostJointJ, 4);
    EXPECT_EQ(back->MemberTable[3].Name.trimmed(), "B1, 'roof'");  // a comma and an apostrophe inside a quoted text
    // The name field holds twelve letters, so the long name is cut after "LO"; padded() returns
    // the field as stored.
    EXPECT_EQ(back->MemberTable[4].Name.padded(), "D\xC4\xB0YAGONAL-LO");
    EXPECT_EQ(back->MemberTable[4].Ib, 0.00125f);
    EXPECT_EQ(back->MemberLoadTable[3].Q1, 0.333333f);
    EXPECT_EQ(back->JointLoadTable[2].Mz, 1e7f);
    // Row 3 was empty in the saved model and stays empty after reading.
    EXPECT_EQ(back->JointLoadTable[3].Joint, 0);
    EXPECT_EQ(back->MaterialTable[5], s->MaterialTable[5]);
    // The two library profiles plus the one user profile from the file.
    EXPECT_EQ(back->ProfileCount, 3);
    EXPECT_EQ(back->ProfileTable[3], s->ProfileTable[3]);
}

// The rich model (Turkish letters in its texts, numbers of every notation) is written byte for byte the same
// under every locale, and read back the same.
TEST_F(ModelFileTest, RichModelIsWrittenTheSameUnderEveryLocale)
{
    buildRichModel(*s);
    ASSERT_TRUE(SaveModelFile(*s, file("UNDER_C.KV3")));
    const std::string underC = testing::ReadBytes(file("UNDER_C.KV3"));
    // The C-locale file saved first is the reference. Under each locale the helper switches to,
    // both a fresh save and a save after reading back must reproduce it byte for byte.
    test_support::ForEachLocaleOfLetterCase([&] {
        ASSERT_TRUE(SaveModelFile(*s, file("UNDER_LOCALE.KV3")));
        EXPECT_EQ(testing::ReadBytes(file("UNDER_LOCALE.KV3")), underC);
        auto back = freshState();
        loadLibrary(*back);
        ASSERT_TRUE(ReadModelFile(*back, file("UNDER_LOCALE.KV3")));
        ASSERT_TRUE(SaveModelFile(*back, file("AGAIN.KV3")));
        EXPECT_EQ(testing::ReadBytes(file("AGAIN.KV3")), underC);
    });
}

TEST_F(ModelFileTest, MemberMaterialsSurviveSavingAndReading)
{
    buildRichModel(*s);
    ASSERT_TRUE(SaveModelFile(*s, file("MAT.KV3")));
    const std::string text = testing::ReadBytes(file("MAT.KV3"));
    // The materials follow the user profiles as the last section, listing only members off material 1.
    EXPECT_NE(text.find("\"MEMBER MATERIALS\",2\r\n2,2\r\n5,4\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\"MEMBER MATERIALS\",2\r\n2,2\r\n5,4\r\n"));
    auto back = freshState();
    loadLibrary(*back);
    ASSERT_TRUE(ReadModelFile(*back, file("MAT.KV3")));
    // Member 1 uses Material 0 and is not listed in the section, so it reads back as 0.
    EXPECT_EQ(back->MemberTable[1].Material, 0);
    EXPECT_EQ(back->MemberTable[2].Material, 2);
    EXPECT_EQ(back->MemberTable[5].Material, 4);
}

TEST_F(ModelFileTest, ModelOnTheFirstMaterialKeepsTheOldLayout)
{
    buildRichModel(*s);
    // With every member on Material 0, the writer leaves the MEMBER MATERIALS section out
    // altogether.
    for (int m = 1; m <= s->MemberCount; ++m) s->MemberTable[m].Material = 0;
    ASSERT_TRUE(SaveModelFile(*s, file("OLD.KV3")));
    const std::string text = testing::ReadBytes(file("OLD.KV3"));
    EXPECT_EQ(text.find("MEMBER MATERIALS"), std::string::npos);
    // The user profile line is the file's last line.
    EXPECT_EQ(text.substr(text.rfind("\"USER 1")), "\"USER 1      \",4,168,0,6.3,0,0,0,0,0,0,25.1,7\r\n");
}

TEST_F(ModelFileTest, UserProfilesReplaceThoseOfTheModelBefore)
{
    buildRichModel(*s);
    ASSERT_TRUE(SaveModelFile(*s, file("A.KV3")));
    auto other = freshState();
    loadLibrary(*other);
    // B's file holds a default model with no user profiles.
    NewModel(*other);
    ASSERT_TRUE(SaveModelFile(*other, file("B.KV3")));

    auto state = freshState();
    loadLibrary(*state);
    ASSERT_TRUE(ReadModelFile(*state, file("A.KV3")));
    // Reading A a second time must replace the user profile read the first time, not add to it.
    ASSERT_TRUE(ReadModelFile(*state, file("A.KV3")));
    EXPECT_EQ(state->ProfileCount, 3);  // not appended a second time
    ASSERT_TRUE(ReadModelFile(*state, file("B.KV3")));
    EXPECT_EQ(state->ProfileCount, 2);  // not carried into the next model
    // Row 3 is blanked, not merely left beyond ProfileCount.
    EXPECT_TRUE(state->ProfileTable[3].Name.isBlank());
    // Reading a file leaves the library count alone, so the library still ends at row 2.
    EXPECT_EQ(state->LibraryProfileCount, 2);
}

TEST_F(ModelFileTest, EmptyMemberLoadsAreDroppedAndCasesRaiseTheNameCount)
{
    // Member load 1 has both values 0, load 2 no member; load 3 uses case 6 while the counts say 4 cases,
    // so six names follow.
    std::string text = "T\r\n0,3,1,0,4,1\r\n";
    // Ten material lines, then the one combination line with a factor for each of the four counted
    // cases.
    for (int k = 1; k <= 10; ++k) text += "\"M\",1,0,0\r\n";
    text += "1,0,0,0\r\n";
    // Member load fields are member, case, direction, type, Q1, Q2, A1 and A2. The first load has
    // Q1 and Q2 of 0, and the second has member 0; both are dropped. The third, in case 6, becomes
    // row 1.
    text += "1,1,0,0,0,0,0,0\r\n0,1,0,0,5,5,0,0\r\n1,6,0,0,2,2,0,1000\r\n";
    // A member takes two lines: the quoted name and section, then eleven numbers.
    text += "\"B1\",\"IPE200\"\r\n0,0,0,0,0,0,0,0,0,0,0\r\n";
    // Six names follow, one for each case up to the highest case used.
    text += "A\r\nB\r\nC\r\nD\r\nE\r\nF\r\n0,0,0,0,0,0,0,0\r\n";
    testing::WriteBytes(file("LOADS.KV3"), text);
    ASSERT_TRUE(ReadModelFile(*s, file("LOADS.KV3")));
    // Empty loads are dropped silently, unlike loads on members the model lacks, which draw a
    // warning in the test on loads that belong nowhere.
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(s->MemberLoadCount, 1);
    EXPECT_EQ(s->MemberLoadTable[1].LoadCase, 6);
    EXPECT_EQ(s->MemberLoadTable[2].Member, 0);
    EXPECT_EQ(s->LoadCaseCount, 6);
    EXPECT_EQ(s->LoadCaseNames[6], "F");
    // The list sent to the host holds an entry 0 plus one entry per load case, each case written
    // as its number, a dash and its name; entry 1 is selected after reading.
    ASSERT_EQ(host.loadCaseItems.size(), 7u);
    EXPECT_EQ(host.loadCaseItems[6], "6-F");
    EXPECT_EQ(host.selectedLoadCaseItem, 1);
}

TEST_F(ModelFileTest, ReadsLfLineEndsItemsWrappedAnyWayAndBlanksAroundItems)
{
    std::string text = "T\n0, 0, 0, 0, 1, 1\n";
    // Each material's four items sit on lines of their own. The reader takes items across line
    // ends as it needs them, so a line end separates items just as a comma does.
    for (int k = 1; k <= 10; ++k) text += "\"M\"\n0.5\n0.25\n0\n";
    // With one combination and one load case, " 1.5 " is the only factor, and the blanks around it
    // are ignored. The one case name and the closing line follow.
    text += " 1.5 \nCASE\n0,0,0,0,0,0,0,0\n";
    testing::WriteBytes(file("LF.KV3"), text);
    ASSERT_TRUE(ReadModelFile(*s, file("LF.KV3")));
    EXPECT_EQ(s->MaterialTable[10].E, 0.5f);
    EXPECT_EQ(s->CombinationFactors[1][1], 1.5f);
    EXPECT_EQ(s->LoadCaseNames[1], "CASE");
}

TEST_F(ModelFileTest, BlankLinesAfterTheModelAreNoProblemButForeignContentIsReported)
{
    NewModel(*s);
    ASSERT_TRUE(SaveModelFile(*s, file("END.KV3")));
    const std::string model = testing::ReadBytes(file("END.KV3"));
    // A trailing empty line and a line of spaces must pass without a message.
    testing::WriteBytes(file("END.KV3"), model + "\r\n  \r\n");
    EXPECT_TRUE(ReadModelFile(*s, file("END.KV3")));
    EXPECT_TRUE(host.messages.empty());
    testing::WriteBytes(file("END.KV3"), model + "SOMETHING ELSE\r\n");
    // Foreign text after the model still leaves the read successful, but draws one message.
    EXPECT_TRUE(ReadModelFile(*s, file("END.KV3")));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("satir 28"), std::string::npos) << host.messages[0];
}

TEST_F(ModelFileTest, ResultsButtonIsEnabledWhenBothResultFilesExist)
{
    NewModel(*s);
    ASSERT_TRUE(SaveModelFile(*s, file("RES.KV3")));
    // ModelPath and the model file share the base name RES, and the two result files are made
    // beside that base.
    s->ModelPath = (folder / "RES").string();
    testing::WriteBytes(file("RES.kiv"), "x");
    ASSERT_TRUE(ReadModelFile(*s, file("RES.KV3")));
    // Only RES.kiv exists, so mode 2 stays disabled; it is enabled once RES.DEP exists as well.
    EXPECT_FALSE(host.modeEnabled[2]);
    testing::WriteBytes(file("RES.DEP"), "x");
    ASSERT_TRUE(ReadModelFile(*s, file("RES.KV3")));
    EXPECT_TRUE(host.modeEnabled[2]);
}

TEST_F(ModelFileTest, EveryTruncationGivesAPartialModelAndSaysSo)
{
    buildRichModel(*s);
    ASSERT_TRUE(SaveModelFile(*s, file("FULL.KV3")));
    const std::string full = testing::ReadBytes(file("FULL.KV3"));
    // A cut right after the user profiles leaves a complete file of the older layout: nothing to report.
    const std::size_t completeWithoutMaterials = full.find("\"MEMBER MATERIALS\"") - 2;
    // The cut lengths are every seventh byte count, starting with an empty file. Each cut must
    // still read, leaving a partial model and a last message that names the file.
    for (std::size_t length = 0; length < full.size(); length += 7) {
        testing::WriteBytes(file("CUT.KV3"), full.substr(0, length));
        auto state = freshState();
        loadLibrary(*state);
        host.messages.clear();
        const bool read = ReadModelFile(*state, file("CUT.KV3"));
        ASSERT_TRUE(read) << length << ": " << (host.messages.empty() ? "" : host.messages.front());
        if (length >= completeWithoutMaterials && length <= completeWithoutMaterials + 2) continue;
        ASSERT_FALSE(host.messages.empty()) << length;
        EXPECT_NE(host.messages.back().find("CUT.KV3"), std::string::npos);
        // A partial model never holds more rows than the full one.
        EXPECT_LE(state->JointCount, 6);
        EXPECT_LE(state->MemberLoadCount, 3);
        EXPECT_LE(state->ProfileCount, 3);
    }
}

TEST_F(ModelFileTest, FileCutInsideTheMembersKeepsTheCountsAndTheRowsRead)
{
    buildRichModel(*s);
    ASSERT_TRUE(SaveModelFile(*s, file("FULL.KV3")));
    const std::string full = testing::ReadBytes(file("FULL.KV3"));
    // The cut falls at the start of the last member's name line.
    const auto cut = full.find("\"K9\"");  // the last member's name line
    testing::WriteBytes(file("CUT.KV3"), full.substr(0, cut));
    ASSERT_TRUE(ReadModelFile(*s, file("CUT.KV3")));
    // The count comes from the header, so it stays 5, though only four member rows were read and
    // row 5 is blank.
    EXPECT_EQ(s->MemberCount, 5);
    EXPECT_EQ(s->MemberTable[4].Name.trimmed(), "D\xC4\xB0YAGONAL-LO");
    EXPECT_TRUE(s->MemberTable[5].Name.isBlank());
    // Member loads come before members in the file, so all three were read.
    EXPECT_EQ(s->MemberLoadCount, 3);
    // s held a joint load on joint 3 in row 1 before this read; the reader empties the parts it
    // does not reach rather than keeping the earlier model's rows.
    EXPECT_EQ(s->JointLoadTable[1].Joint, 0);  // the joint loads were not reached
    // The names were not reached either, and row 1 holds ZATI, a new model's first name.
    EXPECT_EQ(s->LoadCaseNames[1], "ZATI");
}

TEST_F(ModelFileTest, DamagedFilesAreRefusedAndTheModelInMemoryStays)
{
    const struct {
        const char* what;
        std::string text;
        const char* turkishPart;
    } cases[] = {
        {"letters for a count", "T\r\n1,x,0,0,4,10\r\n", "satir 2"},
        {"too many joints", "T\r\n20001,0,0,0,4,10\r\n", "20001"},
        {"too many members", "T\r\n0,0,50001,0,4,10\r\n", "50001"},
        {"too many member loads", "T\r\n0,20001,0,0,4,10\r\n", "20001"},
        {"too many load cases", "T\r\n0,0,0,0,31,10\r\n", "31"},
        {"negative count", "T\r\n-1,0,0,0,4,10\r\n", "-1"},
        {"too many user profiles", "T\r\n0,0,0,1001,4,10\r\n", "1001"},
        {"combination count beyond 16 bits", "T\r\n0,0,0,0,4,70000\r\n", "70000"},
    };
    for (const auto& c : cases) {
        // The model in memory is marked with a title and a joint count, so a refused read can be
        // seen to leave it as it was.
        NewModel(*s);
        s->ProjectTitle = "KEEP";
        s->JointCount = 1;
        host.messages.clear();
        testing::WriteBytes(file("BAD.KV3"), c.text);
        EXPECT_FALSE(ReadModelFile(*s, file("BAD.KV3"))) << c.what;
        ASSERT_EQ(host.messages.size(), 1u) << c.what;
        EXPECT_NE(host.messages[0].find("BAD.KV3"), std::string::npos) << c.what;
        EXPECT_NE(host.messages[0].find(c.turkishPart), std::string::npos) << c.what << ": " << host.messages[0];
        EXPECT_EQ(s->ProjectTitle, "KEEP") << c.what;
        EXPECT_EQ(s->JointCount, 1) << c.what;
    }
}

TEST_F(ModelFileTest, NumbersPointingOutsideTheirTablesAreRefused)
{
    // Two joints, one member load, one member, no user profiles, one load case and no
    // combinations, so no factor lines follow the materials.
    std::string head = "T\r\n2,1,1,0,1,0\r\n";
    for (int k = 1; k <= 10; ++k) head += "\"M\",1,0,0\r\n";
    // Two joint lines of seven numbers each; joint 2 has X of 1.
    head += "0,0,0,0,0,0,0\r\n1,0,0,0,0,0,0\r\n";
    const std::string okLoad = "1,1,0,0,2,2,0,0\r\n";
    const std::string member = "\"B\",\"S\"\r\n1,2,0,0,0,0,0,0,0,0,0\r\n";
    const std::string badMember = "\"B\",\"S\"\r\n1,3,0,0,0,0,0,0,0,0,0\r\n";
    // Material 12 lies beyond the ten material rows, and the file's one member means no member 2
    // exists for the material row to name.
    const struct {
        const char* what;
        std::string text;
        const char* englishPart;
    } cases[] = {
        {"member on joint 3 of 2", head + okLoad + badMember + "A\r\n0,0,0,0,0,0,0,0\r\n", "joint 3"},
        {"member material 12", head + okLoad + member + "A\r\n0,0,0,0,0,0,0,0\r\n\"MEMBER MATERIALS\",1\r\n1,12\r\n",
         "material"},
        {"material of member 2 of 1", head + okLoad + member + "A\r\n0,0,0,0,0,0,0,0\r\n\"MEMBER MATERIALS\",1\r\n2,1\r\n",
         "material"},
    };
    // English messages are set once. The English checks show that NewModel in the loop leaves
    // LanguageFlag as it is.
    s->LanguageFlag = 1;
    for (const auto& c : cases) {
        NewModel(*s);
        host.messages.clear();
        testing::WriteBytes(file("IDX.KV3"), c.text);
        EXPECT_FALSE(ReadModelFile(*s, file("IDX.KV3"))) << c.what;
        ASSERT_EQ(host.messages.size(), 1u) << c.what;
        EXPECT_NE(host.messages[0].find(c.englishPart), std::string::npos) << c.what << ": " << host.messages[0];
        // Unlike loads that belong nowhere, these numbers refuse the whole file.
        EXPECT_NE(host.messages[0].find("The model was not changed"), std::string::npos);
    }
    // The same file with sound numbers reads.
    testing::WriteBytes(file("IDX.KV3"), head + okLoad + member + "A\r\n1,1,1,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n");
    host.messages.clear();
    EXPECT_TRUE(ReadModelFile(*s, file("IDX.KV3")));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ModelFileTest, LoadsThatBelongToNoPartOfTheModelAreLeftOutWithOneWarning)
{
    // Two joints, one member 1-2, one load case. Each file adds rows that cannot belong to that model.
    std::string head = "T\r\n2,2,1,0,1,0\r\n";
    for (int k = 1; k <= 10; ++k) head += "\"M\",1,0,0\r\n";
    head += "0,0,0,0,0,0,0\r\n1,0,0,0,0,0,0\r\n";
    const std::string okLoad = "1,1,0,0,2,2,0,0\r\n";
    const std::string member = "\"B\",\"S\"\r\n1,2,0,0,0,0,0,0,0,0,0\r\n";
    const std::string okJointLoad = "2,1,1,0,0,0,0,0\r\n";
    const std::string end = "0,0,0,0,0,0,0,0\r\n";
    // The two-member-loads case swaps in a counts line with three member loads. head.find("\r\n",
    // 3) finds the end of head's counts line, since "T\r\n" takes bytes 0 to 2. Cases 31, 40 and
    // 99 exceed the 30 allowed, so those rows are dropped and LoadCaseCount stays 1.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> englishParts;
        std::vector<std::string> turkishParts;
    } cases[] = {
        {"joint load on joint 3 of 2", head + okLoad + okLoad + member + "A\r\n" + okJointLoad + "3,1,1,0,0,0,0,0\r\n" + end,
         {"1 joint load", "joint 3"}, {"1 dugum yuku", "dugum 3"}},
        {"joint load on joint -1", head + okLoad + okLoad + member + "A\r\n" + okJointLoad + "-1,1,1,0,0,0,0,0\r\n" + end,
         {"joint -1"}, {"dugum -1"}},
        {"joint load in case 40", head + okLoad + okLoad + member + "A\r\n" + okJointLoad + "1,40,1,0,0,0,0,0\r\n" + end,
         {"load case 40", "at most 30"}, {"yukleme 40"}},
        {"member load in case 31", head + okLoad + "1,31,0,0,2,2,0,0\r\n" + member + "A\r\n" + okJointLoad + end,
         {"1 member load", "load case 31"}, {"1 eleman yuku", "yukleme 31"}},
        {"member load on member 4 of 1", head + okLoad + "4,1,0,0,2,2,0,0\r\n" + member + "A\r\n" + okJointLoad + end,
         {"1 member load", "member 4"}, {"eleman 4"}},
        {"two member loads on missing members",
         "T\r\n2,3,1,0,1,0\r\n" + head.substr(head.find("\r\n", 3) + 2) + okLoad + "7,1,0,0,2,2,0,0\r\n" +
             "8,1,0,0,2,2,0,0\r\n" + member + "A\r\n" + okJointLoad + end,
         {"2 member loads on members that do not exist", "the first on member 7"}, {"2 eleman yuku", "ilki eleman 7"}},
        {"two joint loads beyond the last case",
         head + okLoad + okLoad + member + "A\r\n" + okJointLoad + "1,31,1,0,0,0,0,0\r\n2,32,1,0,0,0,0,0\r\n" + end,
         {"2 joint loads in load cases above 30", "load case 31"}, {"2 dugum yuku", "ilki yukleme 31"}},
        {"three kinds at once", head + "7,1,0,0,2,2,0,0\r\n" + okLoad + member + "A\r\n" + "5,1,1,0,0,0,0,0\r\n" +
                                    okJointLoad + "2,99,1,0,0,0,0,0\r\n" + end,
         {"member 7", "joint 5", "load case 99"}, {"eleman 7", "dugum 5", "yukleme 99"}},
    };
    for (const auto& c : cases) {
        // Each file is read twice: LanguageFlag 0 checks the Turkish parts and 1 checks the
        // English parts of the one message.
        for (const int language : {0, 1}) {
            auto state = freshState();
            state->LanguageFlag = language;
            host.messages.clear();
            testing::WriteBytes(file("DROP.KV3"), c.text);
            ASSERT_TRUE(ReadModelFile(*state, file("DROP.KV3"))) << c.what << ": " << host.messages.front();
            ASSERT_EQ(host.messages.size(), 1u) << c.what;
            const std::string& message = host.messages[0];
            EXPECT_NE(message.find("DROP.KV3"), std::string::npos) << c.what << ": " << message;
            for (const std::string& part : language ? c.englishParts : c.turkishParts)
                EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
            // The rest of the model is kept: both joints, the member, one sound load of each kind.
            EXPECT_EQ(state->JointCount, 2) << c.what;
            EXPECT_EQ(state->MemberCount, 1) << c.what;
            EXPECT_EQ(state->MemberTable[1].JointJ, 2) << c.what;
            // Kept rows are packed from row 1, even where a dropped row came first in the file, as
            // in the three-kinds case.
            EXPECT_EQ(state->MemberLoadTable[1].Member, 1) << c.what;
            EXPECT_EQ(state->MemberLoadTable[1].LoadCase, 1) << c.what;
            EXPECT_EQ(state->JointLoadTable[1].Joint, 2) << c.what;
            EXPECT_EQ(state->JointLoadTable[1].LoadCase, 1) << c.what;
            // The dropped joint load leaves row 2 empty.
            EXPECT_EQ(state->JointLoadTable[2].Joint, 0) << c.what;
            EXPECT_EQ(state->LoadCaseCount, 1) << c.what;
            EXPECT_EQ(state->LoadCaseNames[1], "A") << c.what;
        }
    }
}

// Every row the program can hold in memory either reaches a file that reads back, or stops the save with
// the old file kept: a load on a joint or member the model lacks, or in a load case beyond the last, is
// written and left out on reading with a warning; a member on a missing joint or with a material outside
// the table is refused at saving.
TEST_F(ModelFileTest, EverySavedFileReadsBackOrTheSaveIsRefusedWithTheOldFileKept)
{
    // Material messages number rows from 1, so Material 10 is reported as material 11 and -1 as
    // material 0. A negative modulus is refused even on row 9, which no member uses, while 2.1e11
    // on an unused row passes in the next test. The float cast of 1.0000001e10 stays distinct from
    // 1e10.
    const struct {
        const char* what;
        std::function<void(ProgramState&)> spoil;
        std::string englishPart;  // what the warning on reading, or the refusal, names
        bool refusedAtSave;
    } cases[] = {
        {"joint load on joint 7 of 6", [](ProgramState& m) { m.JointLoadTable[3] = {7, 1, 1, 0, 0, 0, 0, 0}; }, "joint 7", false},
        {"joint load on joint -1", [](ProgramState& m) { m.JointLoadTable[3] = {-1, 1, 1, 0, 0, 0, 0, 0}; }, "joint -1", false},
        {"joint load in case 31", [](ProgramState& m) { m.JointLoadTable[3] = {2, 31, 1, 0, 0, 0, 0, 0}; }, "load case 31", false},
        {"member load in case 31", [](ProgramState& m) { m.MemberLoadTable[++m.MemberLoadCount] = {2, 31, 0, 0, 1, 1, 0, 1000}; },
         "load case 31", false},
        {"member load on member 9 of 5",
         [](ProgramState& m) { m.MemberLoadTable[++m.MemberLoadCount] = {9, 1, 0, 0, 1, 1, 0, 1000}; }, "member 9", false},
        {"member on joint 7 of 6", [](ProgramState& m) { m.MemberTable[3].JointJ = 7; }, "Member 3 uses joint 7", true},
        {"member on joint -2", [](ProgramState& m) { m.MemberTable[4].JointI = -2; }, "Member 4 uses joint -2", true},
        {"material 11", [](ProgramState& m) { m.MemberTable[2].Material = 10; }, "Member 2 uses material 11", true},
        {"material 0", [](ProgramState& m) { m.MemberTable[1].Material = -1; }, "Member 1 uses material 0", true},
        // Material rows a member uses are held to the whole rule, as the reader holds them.
        {"material in use in N/m2", [](ProgramState& m) { m.MaterialTable[5].E = 2.1e11f; },
         "Material 5 (S355 \xC3\x96ZEL): Modulus of elasticity 2.1E+11: must not exceed 1E+10", true},
        {"material in use one step above the limit", [](ProgramState& m) { m.MaterialTable[5].E = static_cast<float>(1.0000001e10); },
         "Modulus of elasticity 1.0000001E+10: must not exceed 1E+10", true},
        {"blank material in use", [](ProgramState& m) { m.MemberTable[4].Material = 7; },
         "Material 8: Modulus of elasticity 0: must be above 0", true},
        {"Poisson ratio in use above .5", [](ProgramState& m) { m.MaterialTable[5].Poisson = 0.55f; },
         "Material 5 (S355 \xC3\x96ZEL): Poisson ratio .55: must not exceed .5", true},
        {"stored row no member uses with a negative modulus", [](ProgramState& m) { m.MaterialTable[9].E = -1; },
         "Material 9: Modulus of elasticity -1: must be above 0", true},
        {"negative Ix", [](ProgramState& m) { m.MemberTable[4].Ix = -18260; }, "Member 4: Moment of inertia Ix -18260", true},
        {"support code 4", [](ProgramState& m) { m.JointTable[6].Support = 4; }, "Joint 6: Support code 4", true},
        {"member load of 2e10 t/m", [](ProgramState& m) { m.MemberLoadTable[2].Q2 = 2e10f; }, "Load 2E+10", true},
        {"joint load of -1e30 tm", [](ProgramState& m) { m.JointLoadTable[1].Mz = -1e30f; }, "Load -1E+30", true},
    };
    for (const auto& c : cases) {
        auto model = freshState();
        buildRichModel(*model);
        model->LanguageFlag = 1;
        // Saving the unspoiled model first gives the old file that a refused save must leave in
        // place.
        ASSERT_TRUE(SaveModelFile(*model, file("MODEL.KV3")));
        const std::string oldFile = testing::ReadBytes(file("MODEL.KV3"));
        c.spoil(*model);
        host.messages.clear();
        const bool saved = SaveModelFile(*model, file("MODEL.KV3"));
        // A refused save names the row and its value, says "was not saved", names the file and
        // leaves the file's bytes as they were.
        if (c.refusedAtSave) {
            EXPECT_FALSE(saved) << c.what;
            ASSERT_EQ(host.messages.size(), 1u) << c.what;
            EXPECT_NE(host.messages[0].find(c.englishPart), std::string::npos) << c.what << ": " << host.messages[0];
            EXPECT_NE(host.messages[0].find("was not saved"), std::string::npos) << c.what << ": " << host.messages[0];
            EXPECT_NE(host.messages[0].find("MODEL.KV3"), std::string::npos) << c.what << ": " << host.messages[0];
            EXPECT_EQ(testing::ReadBytes(file("MODEL.KV3")), oldFile) << c.what;
            continue;
        }
        // Rows that belong nowhere are written, and reading drops them with one warning that names
        // them.
        ASSERT_TRUE(saved) << c.what;
        ASSERT_TRUE(host.messages.empty()) << c.what << ": " << host.messages.front();

        auto back = freshState();
        loadLibrary(*back);
        back->LanguageFlag = 1;
        ASSERT_TRUE(ReadModelFile(*back, file("MODEL.KV3"))) << c.what << ": " << host.messages.front();
        ASSERT_EQ(host.messages.size(), 1u) << c.what;
        EXPECT_NE(host.messages[0].find(c.englishPart), std::string::npos) << c.what << ": " << host.messages[0];

        // The model read is the model saved without the row that belongs nowhere.
        model->JointLoadTable[3] = {};
        model->MemberLoadCount = 3;
        ASSERT_TRUE(SaveModelFile(*model, file("EXPECTED.KV3")));
        ASSERT_TRUE(SaveModelFile(*back, file("AGAIN.KV3")));
        // The model read back, once saved, must match the spoiled model saved without that row.
        EXPECT_EQ(testing::ReadBytes(file("AGAIN.KV3")), testing::ReadBytes(file("EXPECTED.KV3"))) << c.what;
        host.messages.clear();
        ASSERT_TRUE(ReadModelFile(*back, file("AGAIN.KV3")));
        // With that row gone, the file reads again without a warning.
        EXPECT_TRUE(host.messages.empty()) << c.what << ": " << host.messages.front();
    }
}

// Beside the refusals, values at the rule's edge and rows the reader keeps without a word are saved, open
// again without a message and are saved again as the same file: a stored row in N/m² or with ν above .5
// that no member uses, a modulus of exactly 1e10 and ν of exactly .5 in use, and a joint load of case 0.
TEST_F(ModelFileTest, ValuesAtTheRuleEdgeAndStoredRowsNoMemberUsesSaveAndOpenAsTheyAre)
{
    // 3.4028235e38 is the largest finite float, and 1e-7 is still above the zero that the modulus
    // must exceed.
    const struct {
        const char* what;
        std::function<void(ProgramState&)> change;
    } cases[] = {
        {"unused row in N/m2", [](ProgramState& m) { m.MaterialTable[9].E = 2.1e11f; }},
        {"unused row of 3.4e38", [](ProgramState& m) { m.MaterialTable[9].E = 3.4028235e38f; }},
        {"unused row with Poisson ratio .6", [](ProgramState& m) { m.MaterialTable[9].Poisson = 0.6f; }},
        {"modulus in use of exactly 1e10", [](ProgramState& m) { m.MaterialTable[5].E = 1e10f; }},
        {"Poisson ratio in use of exactly .5", [](ProgramState& m) { m.MaterialTable[5].Poisson = 0.5f; }},
        {"modulus in use of 1e-7", [](ProgramState& m) { m.MaterialTable[5].E = 1e-7f; }},
        {"joint load of case 0", [](ProgramState& m) { m.JointLoadTable[3] = {2, 0, 1.5f, 0, -2, 0, 0, 0}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto model = freshState();
        buildRichModel(*model);
        model->LanguageFlag = 1;
        c.change(*model);
        host.messages.clear();
        ASSERT_TRUE(SaveModelFile(*model, file("EDGE.KV3"))) << host.messages.front();
        // Copies of rows 5 and 9 as saved, to compare with the rows read back.
        const MaterialRecord saved5 = model->MaterialTable[5], saved9 = model->MaterialTable[9];

        auto back = freshState();
        loadLibrary(*back);
        back->LanguageFlag = 1;
        ASSERT_TRUE(ReadModelFile(*back, file("EDGE.KV3"))) << host.messages.front();
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        EXPECT_EQ(back->MaterialTable[5].E, saved5.E);
        EXPECT_EQ(back->MaterialTable[5].Poisson, saved5.Poisson);
        EXPECT_EQ(back->MaterialTable[9].E, saved9.E);
        EXPECT_EQ(back->MaterialTable[9].Poisson, saved9.Poisson);
        ASSERT_TRUE(SaveModelFile(*back, file("EDGE_AGAIN.KV3")));
        // Saving the model read back gives the same file, so edge values keep their notation
        // through a round trip.
        EXPECT_EQ(testing::ReadBytes(file("EDGE_AGAIN.KV3")), testing::ReadBytes(file("EDGE.KV3")));
    }
}

// Member loads that do not reach their members stay in the model as the file holds them, and the one
// warning of the reader names each with its load case: the analysis refuses to run with them. C1 and C2 are
// 3.5 m long.
TEST_F(ModelFileTest, MemberLoadsOutsideTheirMembersAreNamedInTheOneWarning)
{
    for (const int language : {0, 1}) {
        auto model = freshState();
        buildRichModel(*model);
        // This load starts at A1 = 4, past the 3.5 m that C2 runs from joint 2 at height 0 to
        // joint 3 at 3.5.
        model->MemberLoadTable[++model->MemberLoadCount] = {2, 2, 2, 1, 1, 0, 4, 0};        // beyond C2's end
        model->MemberLoadTable[++model->MemberLoadCount] = {1, 4, 2, 1, 2, 0, -0.5f, 0};    // before C1's start
        // A1 of exactly 3.5 sits at the end and counts as acting, so load case 3 is never named.
        model->MemberLoadTable[++model->MemberLoadCount] = {2, 3, 2, 1, 1, 0, 3.5f, 0};     // at C2's end: acts
        model->MemberLoadTable[++model->MemberLoadCount] = {9, 1, 0, 0, 1, 1, 0, 1000};     // on no member
        ASSERT_TRUE(SaveModelFile(*model, file("MODEL.KV3")));
        host.messages.clear();
        auto back = freshState();
        loadLibrary(*back);
        back->LanguageFlag = language;
        ASSERT_TRUE(ReadModelFile(*back, file("MODEL.KV3")));
        ASSERT_EQ(host.messages.size(), 1u) << language;
        const std::string& warning = host.messages[0];
        if (language) {
            EXPECT_NE(warning.find("member 9"), std::string::npos) << warning;
            EXPECT_NE(warning.find("the analysis refuses to run with them"), std::string::npos) << warning;
            // Loads outside their members are named by member name and case, in table order.
            EXPECT_NE(warning.find("member C2 in load case 2, member C1 in load case 4."), std::string::npos) << warning;
        } else {
            EXPECT_NE(warning.find("eleman C2 yukleme 2, eleman C1 yukleme 4."), std::string::npos) << warning;
        }
        EXPECT_EQ(warning.find("load case 3"), std::string::npos) << warning;
        EXPECT_NE(warning.find("MODEL.KV3"), std::string::npos) << warning;
        // The loads outside their members stay; only the one on no member is gone.
        EXPECT_EQ(back->MemberLoadCount, 6) << language;
        EXPECT_EQ(back->MemberLoadTable[4].A1, 4.0f) << language;
        EXPECT_EQ(back->MemberLoadTable[5].A1, -0.5f) << language;
    }
}

// Loads per metre of plan (load type 0) on the columns C1 and C2 have no plan length to act along: the
// one warning names each with that reason, wherever it stands along the column (at its foot too), and
// not as lying outside the member; point loads, which have no place on it, in a sentence of their own. A
// load outside the beam B1 (6.25 m in plan) keeps its own sentence.
TEST_F(ModelFileTest, LoadsPerMetreOfPlanOnColumnsAreNamedWithTheirReason)
{
    for (const int language : {0, 1}) {
        auto model = freshState();
        buildRichModel(*model);
        model->MemberLoadTable[++model->MemberLoadCount] = {2, 2, 2, 0, 1, 0, 0, 0};       // at C2's foot
        model->MemberLoadTable[++model->MemberLoadCount] = {2, 3, 1, 0, 1, 0, 2, 0};       // halfway up C2
        model->MemberLoadTable[++model->MemberLoadCount] = {1, 4, 2, 0, 1, 1, 0, 1000};    // along C1
        // B1 runs from joint 4 to joint 3, 6.25 m in plan, so an A1 of 7 lies beyond its end.
        model->MemberLoadTable[++model->MemberLoadCount] = {3, 1, 2, 0, 1, 0, 7, 0};       // beyond B1's end
        // This load has load type 1, not per metre of plan, so it acts along C1 and is not named.
        model->MemberLoadTable[++model->MemberLoadCount] = {1, 5, 2, 1, 1, 0, 2, 0};       // along C1: acts
        ASSERT_TRUE(SaveModelFile(*model, file("COLUMNS.KV3")));
        host.messages.clear();
        auto back = freshState();
        loadLibrary(*back);
        back->LanguageFlag = language;
        ASSERT_TRUE(ReadModelFile(*back, file("COLUMNS.KV3")));
        ASSERT_EQ(host.messages.size(), 1u) << language;
        const std::string& warning = host.messages[0];
        // The warning joins three sentences with single spaces in a fixed order: loads outside
        // members, point loads on vertical members, then per-metre loads on vertical members. Each
        // sentence names the file.
        const std::string outside = language ? "Member loads outside their members stay in the model, but the analysis "
                                               "refuses to run with them (" + file("COLUMNS.KV3").string() +
                                                   "): member B1, 'roof' in load case 1."
                                             : "Elemaninin disindaki eleman yukleri modelde kaldi, ancak hesap bunlarla "
                                               "yapilmaz (" + file("COLUMNS.KV3").string() + "): eleman B1, 'roof' yukleme 1.";
        const std::string points =
            language ? "Point loads per metre of plan on vertical members stay in the model, but the analysis refuses to "
                       "run with them, since a vertical member has no plan length to place them on (" +
                           file("COLUMNS.KV3").string() + "): member C2 in load case 2, member C2 in load case 3."
                     : "Dusey elemanlardaki plan metresine tekil yukler modelde kaldi, ancak dusey elemanin plan uzunlugu "
                       "olmadigindan hesap bunlarla yapilmaz (" + file("COLUMNS.KV3").string() +
                           "): eleman C2 yukleme 2, eleman C2 yukleme 3.";
        const std::string vertical =
            language ? "Member loads per metre of plan on vertical members stay in the model but the analysis leaves "
                       "them out, since a vertical member has no plan length (" + file("COLUMNS.KV3").string() +
                           "): member C1 in load case 4."
                     : "Dusey elemanlardaki plan metresine eleman yukleri modelde kaldi, ancak dusey elemanin plan "
                       "uzunlugu olmadigindan hesap bunlari atlar (" + file("COLUMNS.KV3").string() +
                           "): eleman C1 yukleme 4.";
        EXPECT_EQ(warning, outside + " " + points + " " + vertical) << language;
        // The loads stay in the model as the file holds them.
        EXPECT_EQ(back->MemberLoadCount, 8) << language;
        EXPECT_EQ(back->MemberLoadTable[5].A1, 2.0f) << language;
    }
}

TEST_F(ModelFileTest, MissingFileAndUnwritableFileAreReported)
{
    NewModel(*s);
    EXPECT_FALSE(ReadModelFile(*s, file("NONE.KV3")));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("NONE.KV3"), std::string::npos);
    // A folder that cannot be made: a file stands where it would go.
    { std::ofstream blocking(folder / "a file"); blocking << "not a folder"; }
    // The path runs through a regular file, so the folder cannot be made; the second message names
    // X.KV3.
    EXPECT_FALSE(SaveModelFile(*s, folder / "a file" / "missing-folder" / "X.KV3"));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_NE(host.messages[1].find("X.KV3"), std::string::npos);
    // A missing folder is made.
    EXPECT_TRUE(SaveModelFile(*s, folder / "missing-folder" / "X.KV3"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "missing-folder" / "X.KV3"));
}

TEST_F(ModelFileTest, FullJointLoadListIsWrittenWithoutAClosingRowAndReadBack)
{
    NewModel(*s);
    s->JointCount = 1;
    // Every row up to JointLoadListLimit holds a load, so no row is left for a closing line.
    for (int row = 1; row <= ProgramState::JointLoadListLimit; ++row) s->JointLoadTable[row] = {1, 1, 1, 0, 0, 0, 0, 0};
    s->JointLoadTable[10001] = {1, 2, 5, 0, 0, 0, 0, 0};  // beyond the list's limit: never looked at
    ASSERT_TRUE(SaveModelFile(*s, file("FULL.KV3")));
    auto back = freshState();
    ASSERT_TRUE(ReadModelFile(*back, file("FULL.KV3")));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(back->JointLoadTable[10000].Joint, 1);
    EXPECT_EQ(back->JointLoadTable[10001].Joint, 0);
    // Row 10001 is never written, so its case 2 does not count, and the four cases are those of a
    // new model.
    EXPECT_EQ(back->LoadCaseCount, 4);
}

TEST_F(ModelFileTest, MemberNumbersAbove32767SurviveTheFile)
{
    NewModel(*s);
    s->JointCount = 2;
    s->JointTable[2].X = 1;
    // 40000 members and a load on member 39999 go past 32767, the largest signed 16-bit value, so
    // member numbers wider than that must pass through the file.
    s->MemberCount = 40000;
    for (int m = 1; m <= s->MemberCount; ++m) {
        s->MemberTable[m].JointI = 1;
        s->MemberTable[m].JointJ = 2;
    }
    s->MemberLoadTable[1] = {39999, 1, 0, 0, 1, 1, 0, 1000};
    s->MemberLoadCount = 1;
    ASSERT_TRUE(SaveModelFile(*s, file("BIG.KV3")));
    auto back = freshState();
    ASSERT_TRUE(ReadModelFile(*back, file("BIG.KV3")));
    EXPECT_EQ(back->MemberCount, 40000);
    EXPECT_EQ(back->MemberLoadTable[1].Member, 39999);
}

// A material row no member uses, saved by an earlier version with a modulus typed in N/m² and a Poisson ratio
// above 0.5, does not keep the model from opening; once a member takes that material, the file is refused.
TEST_F(ModelFileTest, AMaterialAboveTheLimitsOpensUntilAMemberUsesIt)
{
    buildRichModel(*s);
    // Checks that no member uses row 7 (Material 6) before row 7 is spoiled.
    for (int m = 1; m <= s->MemberCount; ++m) ASSERT_NE(s->MemberTable[m].Material, 6);
    // 2.1e11 is above the 1e10 limit and .6 above .5, but a row no member uses is kept as it
    // stands.
    s->MaterialTable[7].E = 2.1e11f;
    s->MaterialTable[7].Poisson = 0.6f;
    ASSERT_TRUE(SaveModelFile(*s, file("OLDMAT.KV3")));
    auto back = freshState();
    loadLibrary(*back);
    ASSERT_TRUE(ReadModelFile(*back, file("OLDMAT.KV3")));
    EXPECT_EQ(back->MaterialTable[7], s->MaterialTable[7]);
    EXPECT_EQ(back->MemberCount, s->MemberCount);

    // Material 6 puts member 1 on row 7.
    s->MemberTable[1].Material = 6;
    const bool saved = SaveModelFile(*s, file("USEDMAT.KV3"));
    // The save may be refused, as saves with rows in use over the limits are. If a file is written
    // anyway, the reader must refuse it and leave the fresh state with no members.
    if (saved) {
        auto refused = freshState();
        loadLibrary(*refused);
        EXPECT_FALSE(ReadModelFile(*refused, file("USEDMAT.KV3")));
        EXPECT_EQ(refused->MemberCount, 0);
    }
}

}  // namespace
}  // namespace kiv3d
