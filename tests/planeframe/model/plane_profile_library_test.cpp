#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "planeframe/model/plane_profile_library.h"
#include "test_folder.h"

namespace kiv1 {
namespace {

using testing::FreshTestFolder;
using testing::ReadBytes;
using testing::WriteBytes;

ProfileRecord Profile(const std::string& name, int type, int h, int b, float tw, float tf, float weight)
{
    ProfileRecord p;
    p.Name = FitName(name);
    p.Type = static_cast<std::int16_t>(type);
    p.H = static_cast<std::int16_t>(h);
    p.B = static_cast<std::int16_t>(b);
    p.Tw = tw;
    p.Tf = tf;
    p.R1 = 12;
    p.Slope = 8;
    p.Weight = weight;
    p.Extra = 3;
    return p;
}

PlaneGroupProfileRecord Group(const std::string& name, const std::string& part, int x, int type)
{
    PlaneGroupProfileRecord g;
    g.Name = FitName(name);
    g.PartName[1] = FitName(part);
    g.PartName[2] = FitName(part);
    g.PartX[1] = static_cast<std::int16_t>(x);
    g.PartX[2] = static_cast<std::int16_t>(-x);
    g.PartAngle[2] = 180;
    g.Weight = 21.2f;
    g.Type = static_cast<std::int16_t>(type);
    g.TieSpacing = 1000;
    return g;
}

struct LibraryTest : ::testing::Test {
    std::filesystem::path folder = FreshTestFolder();
    std::unique_ptr<PlaneProgramState> s = std::make_unique<PlaneProgramState>();

    LibraryTest() { s->ProgramFolder = folder.string(); }

    void fillLibrary()
    {
        s->ProfileTable[1] = Profile("IPE200", 1, 200, 100, 5.6f, 8.5f, 22.4f);
        s->ProfileTable[2] = Profile("UPN100", 2, 100, 50, 6, 8.5f, 10.6f);
        s->ProfileTable[3] = Profile("(ozel)", 5, 0, 0, 0, 0, 0);  // "(" is code 40: an ordinary profile
        s->ProfileCount = 3;
        s->PlaneGroupProfileTable[1] = Group("DUPN100", "UPN100", 5, 2);
        s->PlaneGroupProfileTable[2] = Group("2L", "L 50", 20, 7);
        s->GroupProfileCount = 2;
    }
};

TEST_F(LibraryTest, SavedLibraryReadsBackUnchanged)
{
    fillLibrary();
    ASSERT_TRUE(PlaneSaveProfileLibrary(*s));
    ASSERT_TRUE(PlaneSaveProfileGroups(*s));
    auto r = std::make_unique<PlaneProgramState>();
    r->ProgramFolder = folder.string();
    const PlaneOutcome outcome = PlaneLoadProfileLibrary(*r);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_TRUE(outcome.message.empty());
    ASSERT_EQ(r->ProfileCount, 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(r->ProfileTable[i], s->ProfileTable[i]) << i;
    ASSERT_EQ(r->GroupProfileCount, 2);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(r->PlaneGroupProfileTable[i], s->PlaneGroupProfileTable[i]) << i;
}

TEST_F(LibraryTest, FileLayouts)
{
    s->ProfileTable[1] = Profile("IPE80", 1, 80, 46, 3.8f, 5.2f, 6);
    s->ProfileCount = 1;
    s->PlaneGroupProfileTable[1] = Group("DUPN100", "UPN100", 5, 2);
    s->GroupProfileCount = 1;
    ASSERT_TRUE(PlaneSaveProfileLibrary(*s));
    ASSERT_TRUE(PlaneSaveProfileGroups(*s));
    EXPECT_EQ(ReadBytes(folder / "KIV1.PRO"), "IPE80       \r\n1,80,46,3.8,5.2,12,0,8,0,0,6,3\r\n");
    EXPECT_EQ(ReadBytes(folder / "GRUP.PRO"),
        "DUPN100     \r\n"
        "\"UPN100      \"\r\n5,0,0\r\n"
        "\"UPN100      \"\r\n-5,0,180\r\n"
        "\"            \"\r\n0,0,0\r\n"
        "\"            \"\r\n0,0,0\r\n"
        "21.2,2,1000\r\n");
}

TEST_F(LibraryTest, BlankRowsAreLeftOutAndTheRowsAfterThemKept)
{
    // A blank row in the middle used to end the file there: every later row, and on the next start
    // every later group, was lost.
    fillLibrary();
    s->ProfileTable[4] = s->ProfileTable[3];
    s->ProfileTable[3] = s->ProfileTable[2];
    s->ProfileTable[2] = ProfileRecord{};
    s->ProfileCount = 4;
    s->PlaneGroupProfileTable[3] = s->PlaneGroupProfileTable[2];
    s->PlaneGroupProfileTable[2] = PlaneGroupProfileRecord{};
    s->GroupProfileCount = 3;
    ASSERT_TRUE(PlaneSaveProfileLibrary(*s));
    ASSERT_TRUE(PlaneSaveProfileGroups(*s));
    EXPECT_EQ(s->ProfileCount, 3);
    EXPECT_EQ(s->ProfileTable[2].Name, "UPN100      ");
    EXPECT_EQ(s->GroupProfileCount, 2);
    EXPECT_EQ(s->PlaneGroupProfileTable[2].Name, "2L          ");

    auto r = std::make_unique<PlaneProgramState>();
    r->ProgramFolder = folder.string();
    ASSERT_TRUE(PlaneLoadProfileLibrary(*r));
    EXPECT_EQ(r->ProfileCount, 3);
    EXPECT_EQ(r->ProfileTable[3].Name, "(ozel)      ");
    EXPECT_EQ(r->GroupProfileCount, 2);
    EXPECT_EQ(r->PlaneGroupProfileTable[2].Name, "2L          ");
}

TEST_F(LibraryTest, ReadingStopsAtAnEndMarkerAndSkipsLeadingBlanks)
{
    WriteBytes(folder / "KIV1.PRO",
        "  IPE100\r\n1,100,55,4.1,5.7,7,0,0,0,0,8.1,0\r\n"
        "\r\n0,0,0,0,0,0,0,0,0,0,0,0\r\n"
        "HEA100\r\n1,96,100,5,8,12,0,0,0,0,16.7,0\r\n");
    ASSERT_TRUE(PlaneLoadProfileLibrary(*s));
    EXPECT_EQ(s->ProfileCount, 1);
    EXPECT_EQ(s->ProfileTable[1].Name, "IPE100      ");
    EXPECT_EQ(s->GroupProfileCount, 0);  // no GRUP.PRO: no groups
}

TEST_F(LibraryTest, ItemsMaySpreadOverLinesAndANameEndsAtAComma)
{
    WriteBytes(folder / "KIV1.PRO", "IPE100\r\n1,100\r\n55,4.1,5.7,7,0,0,0,0,8.1,0\r\n");
    ASSERT_TRUE(PlaneLoadProfileLibrary(*s));
    EXPECT_EQ(s->ProfileCount, 1);
    EXPECT_EQ(s->ProfileTable[1].B, 55);
    EXPECT_EQ(s->ProfileTable[1].Weight, 8.1f);

    // A comma cuts the name and the rest of the line shifts into the values: why the writer refuses such names.
    WriteBytes(folder / "KIV1.PRO", "IPE,100\r\n1,100,55,4.1,5.7,7,0,0,0,0,8.1,0\r\n");
    ASSERT_TRUE(PlaneLoadProfileLibrary(*s));
    EXPECT_EQ(s->ProfileTable[1].Name, "IPE         ");
    EXPECT_EQ(s->ProfileTable[1].Type, 100);
}

TEST_F(LibraryTest, GroupFileOfEitherLayoutAndACutGroup)
{
    WriteBytes(folder / "KIV1.PRO", "UPN100\r\n2,100,50,6,8.5,9,4.5,8,0,0,10.6,0\r\n");
    // Part name and values on one line, as the space-frame program writes them; the third group is cut.
    WriteBytes(folder / "GRUP.PRO",
        "DUPN100     \r\n\"UPN100      \",5,0,0\r\n\"UPN100      \",-5,0,180\r\n\"            \",0,0,0\r\n"
        "\"            \",0,0,0\r\n21.2,2,1000\r\n"
        "KUTU\r\n\"UPN100\"\r\n5,0,0\r\n\"UPN100\"\r\n-5,0,180\r\n\"\"\r\n0,0,0\r\n\"\"\r\n0,0,0\r\n21.2,3,500\r\n"
        "YARIM\r\n\"UPN100\",1,2,3\r\n\"UPN100\",1,2,3\r\n");
    ASSERT_TRUE(PlaneLoadProfileLibrary(*s));
    ASSERT_EQ(s->GroupProfileCount, 2);
    EXPECT_EQ(s->PlaneGroupProfileTable[1].PartX[2], -5);
    EXPECT_EQ(s->PlaneGroupProfileTable[1].PartAngle[2], 180);
    EXPECT_EQ(s->PlaneGroupProfileTable[2].Name, "KUTU        ");
    EXPECT_EQ(s->PlaneGroupProfileTable[2].PartName[1], "UPN100      ");
    EXPECT_EQ(s->PlaneGroupProfileTable[2].Type, 3);
    EXPECT_EQ(s->PlaneGroupProfileTable[2].TieSpacing, 500);
    EXPECT_EQ(s->PlaneGroupProfileTable[3], PlaneGroupProfileRecord{});
}

struct DamagedLibraryCase {
    const char* what;
    const char* file;
    std::string text;
};

class DamagedLibrary : public LibraryTest, public ::testing::WithParamInterface<DamagedLibraryCase> {};

TEST_P(DamagedLibrary, FailsWithAMessageNamingTheFile)
{
    WriteBytes(folder / "KIV1.PRO", "IPE100\r\n1,100,55,4.1,5.7,7,0,0,0,0,8.1,0\r\n");
    WriteBytes(folder / GetParam().file, GetParam().text);
    for (int language : {0, 1}) {
        s->LanguageFlag = language;
        const PlaneOutcome outcome = PlaneLoadProfileLibrary(*s);
        EXPECT_FALSE(outcome.ok);
        EXPECT_NE(outcome.message.find(GetParam().file), std::string::npos) << outcome.message;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedLibrary,
    ::testing::Values(DamagedLibraryCase{"TextForNumber", "KIV1.PRO", "IPE100\r\n1,yuz,55,4.1,5.7,7,0,0,0,0,8.1,0\r\n"},
        DamagedLibraryCase{"EndInsideValues", "KIV1.PRO", "IPE100\r\n1,100,55,4.1\r\n"},
        DamagedLibraryCase{"HeightBeyond16Bits", "KIV1.PRO", "IPE100\r\n1,40000,55,4.1,5.7,7,0,0,0,0,8.1,0\r\n"},
        DamagedLibraryCase{"GroupTextForNumber", "GRUP.PRO", "G\r\n\"IPE100\",x,0,0\r\n"},
        DamagedLibraryCase{"GroupEndInsideValues", "GRUP.PRO", "G\r\n\"IPE100\",1\r\n"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LibraryTest, MissingLibraryFileFails)
{
    const PlaneOutcome outcome = PlaneLoadProfileLibrary(*s);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("KIV1.PRO"), std::string::npos);
}

TEST_F(LibraryTest, LowerCaseFileNamesAreFoundAndRewritten)
{
    WriteBytes(folder / "kiv1.pro", "IPE100\r\n1,100,55,4.1,5.7,7,0,0,0,0,8.1,0\r\n");
    ASSERT_TRUE(PlaneLoadProfileLibrary(*s));
    EXPECT_EQ(s->ProfileCount, 1);
    s->ProfileTable[1].Weight = 9;
    ASSERT_TRUE(PlaneSaveProfileLibrary(*s));
    EXPECT_FALSE(std::filesystem::exists(folder / "KIV1.PRO"));
    EXPECT_NE(ReadBytes(folder / "kiv1.pro").find(",9,0\r\n"), std::string::npos);
}

TEST_F(LibraryTest, MoreRowsThanTheTableAreKeptOnDisk)
{
    std::string text;
    for (int i = 1; i <= MaxProfiles + 2; ++i) text += "P" + std::to_string(i) + "\r\n5,100,100,0,0,0,0,0,0,0,1,0\r\n";
    WriteBytes(folder / "KIV1.PRO", text);
    const PlaneOutcome outcome = PlaneLoadProfileLibrary(*s);
    EXPECT_TRUE(outcome.ok);
    EXPECT_NE(outcome.message.find("KIV1.PRO"), std::string::npos);
    EXPECT_EQ(s->ProfileCount, MaxProfiles);
    EXPECT_EQ(s->ProfileTable[MaxProfiles].Name, FitName("P500"));
    EXPECT_FALSE(PlaneSaveProfileLibrary(*s).ok);
    EXPECT_EQ(ReadBytes(folder / "KIV1.PRO"), text);
}

TEST_F(LibraryTest, NamesThatWouldNotReadBackAreRefusedAndTheFileKept)
{
    fillLibrary();
    ASSERT_TRUE(PlaneSaveProfileLibrary(*s));
    ASSERT_TRUE(PlaneSaveProfileGroups(*s));
    const std::string library = ReadBytes(folder / "KIV1.PRO");
    const std::string groups = ReadBytes(folder / "GRUP.PRO");

    s->ProfileTable[2].Name = FitName("UPN100,A");
    EXPECT_FALSE(PlaneSaveProfileLibrary(*s).ok);
    s->ProfileTable[2].Name = FitName("\"UPN");
    EXPECT_FALSE(PlaneSaveProfileLibrary(*s).ok);
    s->PlaneGroupProfileTable[1].PartName[2] = FitName("UPN\"100");
    EXPECT_FALSE(PlaneSaveProfileGroups(*s).ok);
    s->PlaneGroupProfileTable[1].PartName[2] = FitName("UPN100");
    s->PlaneGroupProfileTable[1].Name = FitName("D,UPN");
    EXPECT_FALSE(PlaneSaveProfileGroups(*s).ok);

    EXPECT_EQ(ReadBytes(folder / "KIV1.PRO"), library);
    EXPECT_EQ(ReadBytes(folder / "GRUP.PRO"), groups);
}

TEST_F(LibraryTest, FailedWriteIsReported)
{
    fillLibrary();
    // A program folder that cannot be made: a file stands where it would go.
    { std::ofstream blocking(folder / "a file"); blocking << "not a folder"; }
    s->ProgramFolder = (folder / "a file" / "yok").string();
    const PlaneOutcome outcome = PlaneSaveProfileLibrary(*s);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("KIV1.PRO"), std::string::npos);
    EXPECT_EQ(s->ProfileCount, 3);
}

}  // namespace
}  // namespace kiv1
