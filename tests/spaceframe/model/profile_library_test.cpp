#include "spaceframe/model/profile_library.h"

#include "spaceframe/model/program_state.h"
#include "platform/textfile/item_reader.h"
#include "platform/textfile/text_file_error.h"
#include "section_test_profiles.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace kiv3d {
namespace {

using platform::textfile::TextFileError;
using testing::AddGroup;
using testing::AddProfile;
using testing::MakeGroup;
using testing::MakeProfile;

class ProfileLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = test_support::ScratchFolderOfThisTest("profile_library_test");
        s->ProgramFolder = folder.string();
    }

    void Write(const std::string& file, const std::string& bytes) { test_support::WriteBytes(folder / file, bytes); }

    std::string Read(const std::string& file) { return test_support::ReadBytes(folder / file); }

    std::filesystem::path folder;
    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
};

const char* const kIpe200Line = "\"IPE200      \",1,200,100,5.6,8.5,12,0,0,0,0,22.4,0\r\n";
const char* const kUpn100Line = "\"UPN100      \",2,100,50,6,8.5,8,4,8,0,0,10.6,0\r\n";

TEST_F(ProfileLibraryTest, ProfileLineLayout)
{
    ProfileRecord p = MakeProfile("IPE200", 1, 200, 100, 5.6f, 8.5f, 12);
    p.Weight = 22.4f;
    AddProfile(*s, p);
    SaveProfileLibrary(*s);
    EXPECT_EQ(Read("KIV3D.PRO"), kIpe200Line);
}

TEST_F(ProfileLibraryTest, SavedLibraryReadsBackTheSameRecords)
{
    ProfileRecord channel = MakeProfile("UPN100", 2, 100, 50, 6, 8.5f, 8, 4, 8);
    channel.Weight = 10.6f;
    channel.Diameter = 12;
    channel.W1 = 30;
    channel.Reserved = -7;
    ProfileRecord angle = MakeProfile("L45x45x4.5", 3, 45, 45, 4.5f, 4.5f, 7, 4);
    angle.Weight = 3.06f;
    ProfileRecord pipe = MakeProfile("CHS33.7x3.2", 4, 34, 34, 3.2f, 3.2f);
    pipe.Weight = 2.41f;
    for (const ProfileRecord& p : {channel, angle, pipe}) AddProfile(*s, p);
    AddGroup(*s, MakeGroup("DUPN100", {{"UPN100", 5, 0, 0}, {"UPN100", -5, 0, 180}}));
    SaveProfileLibrary(*s);
    SaveProfileGroups(*s);
    const std::string savedProfiles = Read("KIV3D.PRO"), savedGroups = Read("GRUP.PRO");

    auto fresh = std::make_unique<ProgramState>();
    fresh->ProgramFolder = folder.string();
    EXPECT_TRUE(LoadProfileLibrary(*fresh).empty());
    ASSERT_EQ(fresh->ProfileCount, 3);
    EXPECT_EQ(fresh->LibraryProfileCount, 3);
    for (std::size_t i = 1; i <= 3; ++i) EXPECT_EQ(fresh->ProfileTable[i], s->ProfileTable[i]) << i;
    ASSERT_EQ(fresh->GroupProfileCount, 1);
    EXPECT_EQ(fresh->GroupProfileTable[1], s->GroupProfileTable[1]);

    // Saving what was read gives the same bytes.
    SaveProfileLibrary(*fresh);
    SaveProfileGroups(*fresh);
    EXPECT_EQ(Read("KIV3D.PRO"), savedProfiles);
    EXPECT_EQ(Read("GRUP.PRO"), savedGroups);
}

TEST_F(ProfileLibraryTest, LastLineWithoutLineBreakIsRead)
{
    std::string upn = kUpn100Line;
    upn.resize(upn.size() - 2);
    Write("KIV3D.PRO", kIpe200Line + upn);
    EXPECT_TRUE(LoadProfileLibrary(*s).empty());
    ASSERT_EQ(s->ProfileCount, 2);
    EXPECT_EQ(s->ProfileTable[2].Name.trimmed(), "UPN100");
    EXPECT_FLOAT_EQ(s->ProfileTable[2].Weight, 10.6f);
    EXPECT_EQ(s->GroupProfileCount, 0);  // no GRUP.PRO: no groups
}

TEST_F(ProfileLibraryTest, ItemsWrappedOverLinesReadTheSame)
{
    Write("KIV3D.PRO", "\"IPE200      \",1,200,100,\r\n5.6,8.5,12,0,\r\n0,0,0,22.4,0\n");
    LoadProfileLibrary(*s);
    ASSERT_EQ(s->ProfileCount, 1);
    EXPECT_FLOAT_EQ(s->ProfileTable[1].Weight, 22.4f);
}

TEST_F(ProfileLibraryTest, TerminatorLineEndsTheLibrary)
{
    Write("KIV3D.PRO", std::string(kIpe200Line) + "\"            \",0,0,0,0,0,0,0,0,0,0,0,0\r\n" + kUpn100Line);
    LoadProfileLibrary(*s);
    EXPECT_EQ(s->ProfileCount, 1);
}

TEST_F(ProfileLibraryTest, NameBeginningWithParenthesisIsNoTerminator)
{
    Write("KIV3D.PRO", std::string("\"(SPACER)    \",0,0,0,0,0,0,0,0,0,0,0,0\r\n") + kUpn100Line);
    LoadProfileLibrary(*s);
    EXPECT_EQ(s->ProfileCount, 2);
    Write("KIV3D.PRO", std::string("\"'SPACER'    \",0,0,0,0,0,0,0,0,0,0,0,0\r\n") + kUpn100Line);
    LoadProfileLibrary(*s);
    EXPECT_EQ(s->ProfileCount, 0);
}

TEST_F(ProfileLibraryTest, WriterStopsAtATerminatorRow)
{
    AddProfile(*s, MakeProfile("IPE200", 1, 200, 100, 5.6f, 8.5f));
    AddProfile(*s, ProfileRecord{});
    AddProfile(*s, MakeProfile("UPN100", 2, 100, 50, 6, 8.5f));
    SaveProfileLibrary(*s);
    EXPECT_EQ(s->ProfileCount, 1);
    EXPECT_EQ(s->LibraryProfileCount, 1);
    EXPECT_EQ(Read("KIV3D.PRO").find("UPN"), std::string::npos);
}

TEST_F(ProfileLibraryTest, SavingMakesUserProfilesLibraryProfiles)
{
    AddProfile(*s, MakeProfile("IPE200", 1, 200, 100, 5.6f, 8.5f));
    for (const char* name : {"USER 1", "USER 2", "USER 3"})
        s->ProfileTable[static_cast<std::size_t>(++s->ProfileCount)] = MakeProfile(name, 5, 300, 200, 0, 0);
    ASSERT_EQ(s->LibraryProfileCount, 1);
    SaveProfileLibrary(*s);
    EXPECT_EQ(s->ProfileCount, 4);
    EXPECT_EQ(s->LibraryProfileCount, 4);
    auto fresh = std::make_unique<ProgramState>();
    fresh->ProgramFolder = folder.string();
    LoadProfileLibrary(*fresh);
    EXPECT_EQ(fresh->ProfileTable[4].Name.trimmed(), "USER 3");
}

TEST_F(ProfileLibraryTest, MoreThanAThousandProfilesKeepTheFirstThousandAndSaySo)
{
    std::string bytes;
    for (int i = 1; i <= 1001; ++i) bytes += "\"P" + std::to_string(i) + "\",5,100,100,0,0,0,0,0,0,0,1,0\r\n";
    Write("KIV3D.PRO", bytes);
    const std::vector<std::string> warnings = LoadProfileLibrary(*s);
    EXPECT_EQ(s->ProfileCount, 1000);
    EXPECT_EQ(s->ProfileTable[1000].Name.trimmed(), "P1000");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find((folder / "KIV3D.PRO").string()), std::string::npos);
    EXPECT_NE(warnings[0].find("1000"), std::string::npos);
}

TEST_F(ProfileLibraryTest, ExactlyAThousandProfilesAndBlankLinesNeedNoWarning)
{
    std::string bytes;
    for (int i = 1; i <= 1000; ++i) bytes += "\"P" + std::to_string(i) + "\",5,100,100,0,0,0,0,0,0,0,1,0\r\n";
    Write("KIV3D.PRO", bytes + "\r\n  \r\n");
    EXPECT_TRUE(LoadProfileLibrary(*s).empty());
    EXPECT_EQ(s->ProfileCount, 1000);
}

TEST_F(ProfileLibraryTest, FileEndingInsideAProfileKeepsTheOnesBeforeAndSaysSo)
{
    s->LanguageFlag = 1;
    Write("KIV3D.PRO", std::string(kIpe200Line) + "\"UPN100      \",2,100,50,6\r\n");
    const std::vector<std::string> warnings = LoadProfileLibrary(*s);
    EXPECT_EQ(s->ProfileCount, 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("KIV3D.PRO"), std::string::npos);
    EXPECT_NE(warnings[0].find("profile 2"), std::string::npos);

    s->LanguageFlag = 0;
    Write("KIV3D.PRO", std::string(kIpe200Line) + "\"UPN100      \"\r\n");
    const std::vector<std::string> turkish = LoadProfileLibrary(*s);
    EXPECT_EQ(s->ProfileCount, 1);
    ASSERT_EQ(turkish.size(), 1u);
    EXPECT_NE(turkish[0].find("bitiyor"), std::string::npos);
}

TEST_F(ProfileLibraryTest, BlankLinesAtTheEndAreNoRecord)
{
    Write("KIV3D.PRO", std::string(kIpe200Line) + "\r\n\r\n");
    EXPECT_TRUE(LoadProfileLibrary(*s).empty());
    EXPECT_EQ(s->ProfileCount, 1);
}

struct DamagedCase {
    const char* what;
    const char* line;
    TextFileError::Kind kind;
};

TEST_F(ProfileLibraryTest, DamagedLibraryIsRefusedNamingTheFileAndLeavesTheTablesAlone)
{
    for (const DamagedCase& c : {DamagedCase{"letters for a number", "\"UPN100      \",2,1OO,50,6,8.5,8,4,8,0,0,10.6,0\r\n",
                                             TextFileError::Kind::BadNumber},
                                 DamagedCase{"depth beyond 16 bits", "\"UPN100      \",2,70000,50,6,8.5,8,4,8,0,0,10.6,0\r\n",
                                             TextFileError::Kind::OutOfRange},
                                 DamagedCase{"weight beyond 32-bit floats", "\"UPN100      \",2,100,50,6,8.5,8,4,8,0,0,1E+99,0\r\n",
                                             TextFileError::Kind::OutOfRange}}) {
        SCOPED_TRACE(c.what);
        auto loaded = std::make_unique<ProgramState>();
        loaded->ProgramFolder = folder.string();
        Write("KIV3D.PRO", kIpe200Line);
        LoadProfileLibrary(*loaded);
        ASSERT_EQ(loaded->ProfileCount, 1);

        Write("KIV3D.PRO", std::string(kIpe200Line) + c.line);
        try {
            LoadProfileLibrary(*loaded);
            ADD_FAILURE() << "no error";
        } catch (const TextFileError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.line(), 2);
            EXPECT_NE(e.message(true).find("KIV3D.PRO"), std::string::npos);
            EXPECT_NE(e.message(false).find("KIV3D.PRO"), std::string::npos);
        }
        EXPECT_EQ(loaded->ProfileCount, 1);
        EXPECT_EQ(loaded->ProfileTable[1].Name.trimmed(), "IPE200");
    }
}

TEST_F(ProfileLibraryTest, MissingLibraryFileIsAnError)
{
    try {
        LoadProfileLibrary(*s);
        FAIL() << "no error";
    } catch (const TextFileError& e) {
        EXPECT_EQ(e.kind(), TextFileError::Kind::CannotOpen);
        EXPECT_NE(e.path().find("KIV3D.PRO"), std::string::npos);
    }
}

TEST_F(ProfileLibraryTest, LibraryFileNameInOtherLetterCaseIsFound)
{
    Write("kiv3d.pro", kIpe200Line);
    LoadProfileLibrary(*s);
    EXPECT_EQ(s->ProfileCount, 1);
    SaveProfileLibrary(*s);  // rewrites the file that is there
    const auto files = std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
    EXPECT_EQ(files, 1);
    EXPECT_EQ(Read("kiv3d.pro"), kIpe200Line);
}

const char* const kTwoPartGroup =
    "DUPN100     \r\n"
    "\"UPN100      \",5,0,0\r\n"
    "\"UPN100      \",-5,0,180\r\n"
    "\"            \",0,0,0\r\n"
    "\"            \",0,0,0\r\n"
    "21.2,2,1000\r\n";

TEST_F(ProfileLibraryTest, GroupLayoutWithBlankParts)
{
    AddGroup(*s, MakeGroup("DUPN100", {{"UPN100", 5, 0, 0}, {"UPN100", -5, 0, 180}}));
    s->GroupProfileTable[1].Weight = 21.2f;
    s->GroupProfileTable[1].Type = 2;
    s->GroupProfileTable[1].TieSpacing = 1000;
    SaveProfileGroups(*s);
    EXPECT_EQ(Read("GRUP.PRO"), kTwoPartGroup);
    EXPECT_EQ(s->GroupProfileCount, 1);

    Write("KIV3D.PRO", kUpn100Line);
    auto fresh = std::make_unique<ProgramState>();
    fresh->ProgramFolder = folder.string();
    LoadProfileLibrary(*fresh);
    ASSERT_EQ(fresh->GroupProfileCount, 1);
    EXPECT_TRUE(fresh->GroupProfileTable[1].PartName[3].isBlank());
    EXPECT_TRUE(fresh->GroupProfileTable[1].PartName[4].isBlank());
    EXPECT_EQ(fresh->GroupProfileTable[1], s->GroupProfileTable[1]);
}

TEST_F(ProfileLibraryTest, GroupFileOfThePlaneFrameProgramReadsTheSame)
{
    // The plane-frame program puts each part's name and its values on separate lines.
    Write("KIV3D.PRO", kUpn100Line);
    Write("GRUP.PRO",
          "DUPN100     \r\n"
          "\"UPN100      \"\r\n5,0,0\r\n"
          "\"UPN100      \"\r\n-5,0,180\r\n"
          "\"            \"\r\n0,0,0\r\n"
          "\"            \"\r\n0,0,0\r\n"
          "21.2,2,1000\r\n");
    LoadProfileLibrary(*s);
    const GroupProfileRecord planeFrame = s->GroupProfileTable[1];
    ASSERT_EQ(s->GroupProfileCount, 1);
    Write("GRUP.PRO", kTwoPartGroup);
    LoadProfileLibrary(*s);
    EXPECT_EQ(s->GroupProfileTable[1], planeFrame);
}

TEST_F(ProfileLibraryTest, GroupTypeNumbersOfThePlaneFrameProgramSurvive)
{
    Write("KIV3D.PRO", kUpn100Line);
    std::string group = kTwoPartGroup;
    group.replace(group.find("21.2,2,"), 7, "21.2,300,");
    Write("GRUP.PRO", group);
    LoadProfileLibrary(*s);
    ASSERT_EQ(s->GroupProfileCount, 1);
    EXPECT_EQ(s->GroupProfileTable[1].Type, 300);
    SaveProfileGroups(*s);
    EXPECT_EQ(Read("GRUP.PRO"), group);
}

TEST_F(ProfileLibraryTest, GroupNameWithACommaSurvives)
{
    AddGroup(*s, MakeGroup("2,UPN", {{"UPN100", 5, 0, 0}}));
    AddGroup(*s, MakeGroup("NEXT", {{"UPN100", 0, 0, 0}}));
    SaveProfileGroups(*s);
    Write("KIV3D.PRO", kUpn100Line);
    auto fresh = std::make_unique<ProgramState>();
    fresh->ProgramFolder = folder.string();
    LoadProfileLibrary(*fresh);
    ASSERT_EQ(fresh->GroupProfileCount, 2);
    EXPECT_EQ(fresh->GroupProfileTable[1].Name.trimmed(), "2,UPN");
    EXPECT_EQ(fresh->GroupProfileTable[2].Name.trimmed(), "NEXT");
}

TEST_F(ProfileLibraryTest, GroupFileCutInsideAGroupKeepsTheGroupsBefore)
{
    Write("KIV3D.PRO", kUpn100Line);
    std::string two = std::string(kTwoPartGroup) + kTwoPartGroup;
    for (std::size_t cut : {two.size() - 8, two.size() - 14, two.size() - 40}) {
        Write("GRUP.PRO", two.substr(0, cut));
        const std::vector<std::string> warnings = LoadProfileLibrary(*s);
        EXPECT_EQ(s->GroupProfileCount, 1) << cut;
        ASSERT_EQ(warnings.size(), 1u) << cut;
        EXPECT_NE(warnings[0].find("GRUP.PRO"), std::string::npos);
    }
}

TEST_F(ProfileLibraryTest, TerminatorGroupEndsTheList)
{
    Write("KIV3D.PRO", kUpn100Line);
    Write("GRUP.PRO", std::string(kTwoPartGroup) +
                          "            \r\n\"            \",0,0,0\r\n\"            \",0,0,0\r\n\"            \",0,0,0\r\n"
                          "\"            \",0,0,0\r\n0,0,0\r\n" +
                          kTwoPartGroup);
    LoadProfileLibrary(*s);
    EXPECT_EQ(s->GroupProfileCount, 1);
}

TEST_F(ProfileLibraryTest, DamagedGroupFileIsRefusedNamingTheFile)
{
    Write("KIV3D.PRO", kUpn100Line);
    std::string group = kTwoPartGroup;
    group.replace(group.find("-5,0,180"), 8, "-5,X,180");
    Write("GRUP.PRO", group);
    try {
        LoadProfileLibrary(*s);
        FAIL() << "no error";
    } catch (const TextFileError& e) {
        EXPECT_EQ(e.kind(), TextFileError::Kind::BadNumber);
        EXPECT_NE(e.message(false).find("GRUP.PRO"), std::string::npos);
    }
    EXPECT_EQ(s->ProfileCount, 0);  // neither table changed
    EXPECT_EQ(s->GroupProfileCount, 0);
}

TEST_F(ProfileLibraryTest, UnwritableFolderThrowsAndKeepsTheCounts)
{
    // A program folder that cannot be made: a file stands where it would go.
    { std::ofstream blocking(folder / "a file"); blocking << "not a folder"; }
    s->ProgramFolder = (folder / "a file" / "no such folder").string();
    AddProfile(*s, MakeProfile("IPE200", 1, 200, 100, 5.6f, 8.5f));
    s->ProfileTable[2] = MakeProfile("USER", 5, 100, 100, 0, 0);
    s->ProfileCount = 2;
    EXPECT_THROW(SaveProfileLibrary(*s), TextFileError);
    EXPECT_EQ(s->LibraryProfileCount, 1);
    EXPECT_EQ(s->ProfileCount, 2);
}

// The shipped program folder: both libraries hold the same profiles, and every group part is a profile.
TEST(ShippedSectionLibrary, ReadsWholeAndAgreesWithThePlaneFrameLibrary)
{
    auto s = std::make_unique<ProgramState>();
    s->ProgramFolder = KIV_DATA_DIR;
    EXPECT_TRUE(LoadProfileLibrary(*s).empty());
    EXPECT_GE(s->ProfileCount, 130);
    EXPECT_GE(s->GroupProfileCount, 8);

    platform::textfile::ItemReader plane =
        platform::textfile::ItemReader::open(std::filesystem::path(KIV_DATA_DIR) / "KIV1.PRO");
    int row = 0;
    while (!plane.atEnd()) {
        ProfileRecord p;
        p.Name = plane.readLine();
        ReadProfileValues(plane, p);
        ++row;
        ASSERT_LE(row, s->ProfileCount);
        EXPECT_EQ(p, s->ProfileTable[static_cast<std::size_t>(row)]) << p.Name.trimmed();
    }
    EXPECT_EQ(row, s->ProfileCount);

    for (int j = 1; j <= s->GroupProfileCount; ++j) {
        const GroupProfileRecord& g = s->GroupProfileTable[static_cast<std::size_t>(j)];
        for (std::size_t k = 1; k <= 4 && !g.PartName[k].isBlank(); ++k) {
            bool found = false;
            for (int i = 1; i <= s->ProfileCount; ++i) found = found || s->ProfileTable[static_cast<std::size_t>(i)].Name == g.PartName[k];
            EXPECT_TRUE(found) << g.Name.trimmed() << " part " << k;
        }
    }
}

}  // namespace
}  // namespace kiv3d
