// The file browser's logic without windows: kinds, names, the overwrite notice, folder and file lists, new
// folders, the snap spacing, and what OK does to the model and its paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "helpers/model_builder.h"
#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/new_model.h"
#include "spaceframe/ui/file_browser.h"
#include "tests/support/recording_view_host.h"
#include "tests/support/sample_model_files.h"
#include "tests/support/scratch_files.h"

using namespace kiv3d;
namespace fs = std::filesystem;

namespace {

class FileBrowserLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.AttachHost(&host);
        folder = test_support::ScratchFolderOfThisTest("file_browser_scratch");
        s.ProgramFolder = folder.string();
        NewModel(s);
    }

    // A portal frame: two columns 3 m high, fixed at their feet, and a 6 m beam; `wide` moves the right
    // column to x = 8 m so that two models can be told apart.
    void BuildPortal(float span = 6)
    {
        kiv3d::testing::ModelBuilder b(s, (folder / "PORTAL").string());
        const auto j1 = b.Joint(0, 0, 0, 1);
        const auto j2 = b.Joint(0, 0, 3);
        const auto j3 = b.Joint(span, 0, 3);
        const auto j4 = b.Joint(span, 0, 0, 1);
        b.Member(j1, j2, {});
        b.Member(j2, j3, {});
        b.Member(j4, j3, {});
        b.JointLoad(j2, 1, 1, 0, -2);
    }
    // Writes the model in memory as folder/name.
    void WriteModel(const std::string& name)
    {
        ASSERT_TRUE(SaveModelFile(s, folder / name));
    }
    FileBrowserOkResult Ok(int mode, FileKind kind, const std::string& typed)
    {
        return ApplyFileBrowserOk(s, a, {mode, kind, folder, typed, {}});
    }

    ProgramState s;
    AnalysisState a;
    kiv3d::testing::RecordingViewHost host;
    fs::path folder;
};

using Outcome = FileBrowserOkResult::Outcome;

}  // namespace

TEST(FileBrowserKinds, ReadingOffersThreeKindsSavingTwo)
{
    ProgramState s;
    EXPECT_EQ(FileKindEntries(s, FileBrowserReads),
              (std::vector<std::string>{"Kiv3d dosyasi (*.KV3)", "Sap2000 dosyasi (*.SK2)", "Kiv1 dosyasi  (*.KV1)"}));
    EXPECT_EQ(FileKindEntries(s, FileBrowserSaves),
              (std::vector<std::string>{"Kiv3d dosyasi (*.KV3)", "Sap2000 dosyasi (*.SK2)"}));
    s.LanguageFlag = 1;
    EXPECT_EQ(FileKindEntries(s, FileBrowserReads),
              (std::vector<std::string>{"Kiv3d files (*.KV3)  ", "Sap2000 files (*.SK2)  ", "Kiv1 files  (*.KV1)  "}));
    EXPECT_EQ(KindPattern(FileKind::Sap2000), "*.S2K");
}

TEST(FileBrowserKinds, Titles)
{
    ProgramState s;
    EXPECT_EQ(FileBrowserLoadTitle(s, FileBrowserReads), "KIV3D  DOSYASI  OKUMA");
    EXPECT_EQ(FileBrowserKindTitle(s, FileBrowserSaves, FileKind::Sap2000), "SAP2000  DOSYASI  SAKLAMA");
    s.LanguageFlag = 1;
    EXPECT_EQ(FileBrowserLoadTitle(s, FileBrowserReads), "READ KIV3D FILES     ");
    EXPECT_EQ(FileBrowserLoadTitle(s, FileBrowserSaves), "KIV3D  SAVE FILES      ");
    EXPECT_EQ(FileBrowserKindTitle(s, FileBrowserReads, FileKind::Kiv1), "KIV1  READ FILES    ");
}

TEST(FileBrowserNames, OnlyAKnownTrailingExtensionIsTakenOff)
{
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {
        {"FRAME.KV3", "FRAME"},
        {"JOB.V2.KV3", "JOB.V2"},  // cut at the first "." it would open JOB.KV3
        {"JOB.V2", "JOB.V2"},      // and save over JOB.KV3
        {"job.kv1", "job"},
        {"Job.S2k", "Job"},
        {"  frame.s2k  ", "frame"},
        {"JOB.TXT", "JOB.TXT"},
        {"JOB.KV3.KV3", "JOB.KV3"},
        {".KV3", ""},
        {"   ", ""},
        {"KV3", "KV3"},
    };
    for (const auto& c : cases) EXPECT_EQ(ModelNameOf(c.typed), c.name) << c.typed;
}

TEST_F(FileBrowserLogicTest, OverwriteNoticeNamesTheFileThatWouldBeReplaced)
{
    test_support::WriteBytes(folder / "FRAME.S2K", "x");
    test_support::WriteBytes(folder / "lower.kv3", "x");
    test_support::WriteBytes(folder / "JOB.KV3", "x");
    s.LanguageFlag = 1;
    EXPECT_EQ(OverwriteNotice(s, FileBrowserSaves, FileKind::Sap2000, folder, "FRAME"),
              "FRAME.S2K will be overwritten.    ");
    EXPECT_EQ(OverwriteNotice(s, FileBrowserSaves, FileKind::Sap2000, folder, "  FRAME"),
              "FRAME.S2K will be overwritten.    ");
    // Found in any letter case: the file on disk is named.
    EXPECT_EQ(OverwriteNotice(s, FileBrowserSaves, FileKind::Kiv3d, folder, "LOWER"),
              "lower.kv3 will be overwritten.    ");
    EXPECT_EQ(OverwriteNotice(s, FileBrowserSaves, FileKind::Kiv3d, folder, "FRAME"), "");
    EXPECT_EQ(OverwriteNotice(s, FileBrowserSaves, FileKind::Kiv3d, folder, "JOB.V2"), "");
    EXPECT_EQ(OverwriteNotice(s, FileBrowserSaves, FileKind::Kiv3d, folder, "   "), "");
    EXPECT_EQ(OverwriteNotice(s, FileBrowserReads, FileKind::Sap2000, folder, "FRAME"), "");
    s.LanguageFlag = 0;
    EXPECT_EQ(OverwriteNotice(s, FileBrowserSaves, FileKind::Kiv3d, folder, "JOB.KV3"),
              "JOB.KV3 uzerine kaydedilecektir.");
}

TEST_F(FileBrowserLogicTest, ListsSortIgnoringCaseAndMatchTheExtensionInAnyCase)
{
    for (const char* sub : {"beta", "Alpha", ".hidden", "gamma.KV3"}) fs::create_directory(folder / sub);
    for (const char* file : {"b.kv3", "A.KV3", "c.S2K", "d.KV3.bak", "C.Kv3", "KV3", "e.kv1"})
        test_support::WriteBytes(folder / file, "x");
    EXPECT_EQ(ListSubfolders(folder), (std::vector<std::string>{"Alpha", "beta", "gamma.KV3"}));
    EXPECT_EQ(ListFilesOfKind(folder, FileKind::Kiv3d), (std::vector<std::string>{"A.KV3", "b.kv3", "C.Kv3"}));
    EXPECT_EQ(ListFilesOfKind(folder, FileKind::Sap2000), (std::vector<std::string>{"c.S2K"}));
    EXPECT_EQ(ListFilesOfKind(folder, FileKind::Kiv1), (std::vector<std::string>{"e.kv1"}));
    EXPECT_TRUE(ListFilesOfKind(folder / "missing", FileKind::Kiv3d).empty());
    EXPECT_TRUE(ListSubfolders(folder / "missing").empty());
}

TEST_F(FileBrowserLogicTest, FolderListShowsTheOpenFoldersThenTheSubfolders)
{
    fs::create_directories(folder / "KIV1" / "JOB1");
    fs::create_directories(folder / "KIV1" / "job0");
    const fs::path current = folder / "KIV1";
    const auto lines = FolderListLines(current);
    const int at = CurrentFolderLine(lines);
    ASSERT_GE(at, 1);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(at) + 3);
    EXPECT_EQ(lines[0].Path, fs::path("/"));
    EXPECT_EQ(lines[0].Text, "/");
    EXPECT_EQ(lines[static_cast<std::size_t>(at)].Path, current);
    const std::string indent(static_cast<std::size_t>(at) * 2, ' ');
    EXPECT_EQ(lines[static_cast<std::size_t>(at)].Text, indent + "KIV1/");
    EXPECT_EQ(lines[static_cast<std::size_t>(at) + 1].Path, current / "job0");
    EXPECT_EQ(lines[static_cast<std::size_t>(at) + 1].Text, indent + "  job0");
    EXPECT_FALSE(lines[static_cast<std::size_t>(at) + 2].Open);
    EXPECT_EQ(lines[static_cast<std::size_t>(at) + 2].Path, current / "JOB1");
    // The open folders are the path from the root down.
    EXPECT_EQ(lines[static_cast<std::size_t>(at) - 1].Path, folder);
}

TEST_F(FileBrowserLogicTest, PlacesStartWithTheModelFolder)
{
    const auto places = BrowserPlaces(s);
    ASSERT_GE(places.size(), 2u);
    EXPECT_EQ(places[0].Path, folder / "KIV1");
    EXPECT_EQ(places.back().Path, fs::path("/"));
    EXPECT_FALSE(fs::exists(folder / "KIV1"));
    EXPECT_EQ(EnsureModelFolder(s), folder / "KIV1");
    EXPECT_TRUE(fs::is_directory(folder / "KIV1"));
}

TEST_F(FileBrowserLogicTest, NewFolderNameIsOneComponent)
{
    for (const char* bad : {"", "   ", "a/b", "../up", "..", ".", "a\\b", "/abs"}) {
        const NewFolderResult r = MakeNewFolder(s, folder, bad);
        EXPECT_EQ(r.Result, NewFolderResult::Outcome::Refused) << bad;
        EXPECT_FALSE(r.Message.empty()) << bad;
    }
    EXPECT_TRUE(ListSubfolders(folder).empty());
    EXPECT_FALSE(fs::exists(folder.parent_path() / "up"));

    const NewFolderResult made = MakeNewFolder(s, folder, "JOB1 ");
    EXPECT_EQ(made.Result, NewFolderResult::Outcome::Created);
    EXPECT_EQ(made.Folder, folder / "JOB1");
    EXPECT_TRUE(fs::is_directory(folder / "JOB1"));

    // The same name in another letter case is the folder that exists.
    const NewFolderResult again = MakeNewFolder(s, folder, "job1");
    EXPECT_EQ(again.Result, NewFolderResult::Outcome::Existing);
    EXPECT_EQ(again.Folder, folder / "JOB1");
    EXPECT_EQ(ListSubfolders(folder), (std::vector<std::string>{"JOB1"}));

    test_support::WriteBytes(folder / "NOTES", "x");
    const NewFolderResult onFile = MakeNewFolder(s, folder, "NOTES");
    EXPECT_EQ(onFile.Result, NewFolderResult::Outcome::Refused);
    EXPECT_NE(onFile.Message.find("NOTES"), std::string::npos);
}

TEST(FileBrowserSnapSpacing, OnlyANumberAboveZeroIsASpacing)
{
    const struct {
        const char* text;
        float spacing;  // 0: refused
    } cases[] = {
        {"0,5", 0.5f}, {"0.5", 0.5f}, {" 2 ", 2.0f}, {".25", 0.25f}, {"+1.5", 1.5f}, {"1e-2", 0.01f},
        {"0", 0}, {"0,0", 0}, {"-1", 0}, {"-0,5", 0}, {"abc", 0}, {"", 0}, {"5m", 0}, {"1,5,2", 0},
        {"nan", 0}, {"inf", 0}, {"1e50", 0}, {"1e-50", 0},
        // A number with more after it, or with blanks inside, is no spacing.
        {"1x", 0}, {"2 000", 0}, {"21 000 000", 0}, {"12x", 0}, {"5 m", 0}, {"1e400", 0}, {"12.345", 12.345f},
        {"1e3", 1000.0f}, {"21000000", 2.1e7f},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseSnapSpacing(c.text);
        if (c.spacing == 0)
            EXPECT_FALSE(parsed) << c.text;
        else
            EXPECT_EQ(parsed.value_or(-1), c.spacing) << c.text;
    }
}

TEST(FileBrowserSnapSpacing, ASmallestSpacingRefusesFinerOnes)
{
    const float mm = platform::textfile::SmallestSnapSpacing;
    EXPECT_EQ(mm, 0.001f);
    EXPECT_EQ(ParseSnapSpacing("0.001", mm).value_or(-1), 0.001f);
    EXPECT_EQ(ParseSnapSpacing("1e-3", mm).value_or(-1), 0.001f);
    EXPECT_EQ(ParseSnapSpacing("2,5", mm).value_or(-1), 2.5f);
    for (const char* text : {"0.0009", "1e-20", "0,0005"}) {
        EXPECT_FALSE(ParseSnapSpacing(text, mm)) << text;
        EXPECT_TRUE(ParseSnapSpacing(text)) << text;  // without a smallest spacing any number above 0
    }
}

// The refusal says the rule the input box applies: a spacing of at least 1 mm, not merely above zero.
TEST(FileBrowserSnapSpacing, TheRefusalNamesTheRule)
{
    ProgramState s;
    EXPECT_EQ(SnapSpacingRefusal(s, "1e-20"), "Gecersiz snap araligi: \"1e-20\". En az 0.001 m (1 mm) olan bir sayi girin.");
    s.LanguageFlag = 1;
    EXPECT_EQ(SnapSpacingRefusal(s, "1e-20"), "Invalid snap spacing: \"1e-20\". Enter a number of at least 0.001 m (1 mm).");
    EXPECT_EQ(SnapSpacingRefusal(s, "abc"), "Invalid snap spacing: \"abc\". Enter a number of at least 0.001 m (1 mm).");
    // Without a smallest spacing the rule is a number above zero.
    EXPECT_EQ(platform::textfile::SnapSpacingRefusal(true, "-1"), "Invalid snap spacing: \"-1\". Enter a number above zero.");
    // A blank box is said to be empty; a number beyond a 32-bit float is too large, not too small, and the
    // message names the limit; the largest float itself is no refusal.
    EXPECT_EQ(SnapSpacingRefusal(s, "  "), "The snap spacing is left empty: enter a number above zero.");
    for (const char* large : {"1e309", "3.5E+38", "1e39"})
        EXPECT_EQ(SnapSpacingRefusal(s, large), std::string("Invalid snap spacing: \"") + large +
                                                    "\". The number is too large: it must be at most 3.4028235E+38.");
    EXPECT_TRUE(ParseSnapSpacing("3.4028235E+38", platform::textfile::SmallestSnapSpacing));
    s.LanguageFlag = 0;
    EXPECT_EQ(SnapSpacingRefusal(s, ""), "Snap araligi bos birakilmis: sifirdan buyuk bir sayi girin.");
    EXPECT_EQ(SnapSpacingRefusal(s, "1e309"), "Gecersiz snap araligi: \"1e309\". Sayi cok buyuk: en fazla 3.4028235E+38 olabilir.");
}

// A listed file whose name starts with blanks, or has a blank before its extension, is the file a pick opens:
// the name box keeps its blanks, and the lookup takes the name as it stands before the trimmed one.
TEST(FileBrowserNames, AListedNameKeepsItsBlanks)
{
    const struct {
        const char* listed;
        const char* name;
    } cases[] = {
        {"  FRAME.KV3", "  FRAME"}, {"FRAME .KV3", "FRAME "}, {" A B .s2k", " A B "}, {"PLANE.kv1", "PLANE"},
        {"JOB.V2.KV3", "JOB.V2"},   {"NOTES.TXT", "NOTES.TXT"},
    };
    for (const auto& c : cases) EXPECT_EQ(ListedModelNameOf(c.listed), c.name) << c.listed;
}

TEST_F(FileBrowserLogicTest, AFileWhoseNameHoldsBlanksIsReadAsListed)
{
    // Three models told apart by their span: "  FRAME.KV3" 6 m, "FRAME .KV3" 7 m, "FRAME.KV3" 8 m.
    const struct {
        const char* file;
        float span;
    } files[] = {{"  FRAME.KV3", 6}, {"FRAME .KV3", 7}, {"FRAME.KV3", 8}};
    for (const auto& f : files) {
        BuildPortal(f.span);
        WriteModel(f.file);
    }
    const struct {
        const char* picked;  // as the name box holds it after a click on the listed file
        float span;
        const char* fileName;
    } cases[] = {{"  FRAME", 6, "  FRAME"}, {"FRAME ", 7, "FRAME "}, {"FRAME", 8, "FRAME"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.picked + "\"");
        NewModel(s);
        ASSERT_EQ(Ok(FileBrowserReads, FileKind::Kiv3d, c.picked).Result, Outcome::Done);
        ASSERT_EQ(s.JointCount, 4);
        EXPECT_EQ(s.JointTable[3].X, c.span);
        EXPECT_EQ(s.FileName, c.fileName);
        EXPECT_EQ(s.FilePath, (folder / (std::string(c.fileName) + ".KV3")).string());
    }
    // Only "  FRAME.KV3" there: a name typed with blanks that no file carries is read trimmed.
    fs::remove(folder / "FRAME .KV3");
    NewModel(s);
    ASSERT_EQ(Ok(FileBrowserReads, FileKind::Kiv3d, " FRAME  ").Result, Outcome::Done);
    EXPECT_EQ(s.JointTable[3].X, 8);
    // The overwrite notice names the file a save would replace, blanks and all.
    s.LanguageFlag = 1;
    EXPECT_EQ(OverwriteNotice(s, FileBrowserSaves, FileKind::Kiv3d, folder, "  FRAME"),
              "  FRAME.KV3 will be overwritten.    ");
}

TEST_F(FileBrowserLogicTest, ReadingJobV2OpensJobV2NotJob)
{
    BuildPortal(6);
    WriteModel("JOB.KV3");
    BuildPortal(8);
    WriteModel("JOB.V2.KV3");
    NewModel(s);

    ASSERT_EQ(Ok(FileBrowserReads, FileKind::Kiv3d, "JOB.V2.KV3").Result, Outcome::Done);
    ASSERT_EQ(s.JointCount, 4);
    EXPECT_EQ(s.JointTable[3].X, 8);
    EXPECT_EQ(s.FileName, "JOB.V2");
    EXPECT_EQ(s.ModelPath, (folder / "JOB.V2").string());
    EXPECT_EQ(s.FilePath, (folder / "JOB.V2.KV3").string());
}

TEST_F(FileBrowserLogicTest, SavingJobV2LeavesJobKv3Alone)
{
    test_support::WriteBytes(folder / "JOB.KV3", "another model\r\n");
    BuildPortal();
    ASSERT_EQ(Ok(FileBrowserSaves, FileKind::Kiv3d, "JOB.V2").Result, Outcome::Done);
    EXPECT_EQ(test_support::ReadBytes(folder / "JOB.KV3"), "another model\r\n");
    EXPECT_TRUE(fs::is_regular_file(folder / "JOB.V2.KV3"));
    EXPECT_EQ(s.ModelPath, (folder / "JOB.V2").string());
}

// A file picked in the list, or the model's own name offered by a save, stands for its own file whatever its name
// ends in: "A.KV3.KV3" picked is read as itself, beside "A.KV3" and alone, and the model read from it is saved
// back there. "A.KV3" typed is "A.KV3".
TEST_F(FileBrowserLogicTest, APickedOrOfferedNameStandsForItsOwnFile)
{
    BuildPortal(6);
    WriteModel("A.KV3");
    BuildPortal(8);
    WriteModel("A.KV3.KV3");
    const std::string single = test_support::ReadBytes(folder / "A.KV3");
    NewModel(s);
    s.LanguageFlag = 1;

    // The list's "A.KV3.KV3" clicked: the box shows "A.KV3".
    ASSERT_EQ(ApplyFileBrowserOk(s, a, {FileBrowserReads, FileKind::Kiv3d, folder, "A.KV3", "A.KV3"}).Result, Outcome::Done);
    EXPECT_EQ(s.JointTable[3].X, 8);
    EXPECT_EQ(s.FileName, "A.KV3");
    EXPECT_EQ(s.FilePath, (folder / "A.KV3.KV3").string());
    EXPECT_EQ(s.ModelPath, (folder / "A.KV3").string());

    // Saved under the name offered: the notice and the save are about "A.KV3.KV3".
    EXPECT_EQ(OverwriteNotice(s, FileBrowserSaves, FileKind::Kiv3d, folder, s.FileName, s.FileName),
              "A.KV3.KV3 will be overwritten.    ");
    // In the other kind the name keeps its ".KV3", and the notice says so.
    EXPECT_EQ(OverwriteNotice(s, FileBrowserSaves, FileKind::Sap2000, folder, s.FileName, s.FileName),
              "Will be saved as A.KV3.S2K.");
    s.ProjectTitle = "SAVED BACK";
    ASSERT_EQ(ApplyFileBrowserOk(s, a, {FileBrowserSaves, FileKind::Kiv3d, folder, s.FileName, s.FileName}).Result,
              Outcome::Done);
    EXPECT_EQ(s.FilePath, (folder / "A.KV3.KV3").string());
    EXPECT_EQ(test_support::ReadBytes(folder / "A.KV3"), single);
    ProgramState back;
    ASSERT_TRUE(ReadModelFile(back, folder / "A.KV3.KV3"));
    EXPECT_EQ(back.ProjectTitle, "SAVED BACK");

    // Typed, the same text is the file of that name.
    EXPECT_EQ(OverwriteNotice(s, FileBrowserSaves, FileKind::Kiv3d, folder, "A.KV3"), "A.KV3 will be overwritten.    ");
    NewModel(s);
    ASSERT_EQ(Ok(FileBrowserReads, FileKind::Kiv3d, "A.KV3").Result, Outcome::Done);
    EXPECT_EQ(s.JointTable[3].X, 6);

    // "A.KV3.KV3" alone in the folder is read when picked.
    fs::remove(folder / "A.KV3");
    NewModel(s);
    ASSERT_EQ(ApplyFileBrowserOk(s, a, {FileBrowserReads, FileKind::Kiv3d, folder, "A.KV3", "A.KV3"}).Result, Outcome::Done);
    EXPECT_EQ(s.JointTable[3].X, 8);
    EXPECT_EQ(test_support::NamesIn(folder), std::vector<std::string>{"A.KV3.KV3"});
}

// The notice of a save into another folder than the model's own file names that folder: a model read from one
// folder and saved into another replaces the file there, not the one it came from.
TEST_F(FileBrowserLogicTest, ASaveOutsideTheModelsOwnFolderNamesTheFolder)
{
    const fs::path home = folder / "home";
    fs::create_directories(home);
    BuildPortal(6);
    WriteModel("PORTAL.KV3");
    ASSERT_TRUE(SaveModelFile(s, home / "PORTAL.KV3"));
    NewModel(s);
    s.LanguageFlag = 1;
    ASSERT_EQ(ApplyFileBrowserOk(s, a, {FileBrowserReads, FileKind::Kiv3d, home, "PORTAL", "PORTAL"}).Result, Outcome::Done);
    // The scratch folder is named by its own name, the path before it being longer than the notice shows.
    const std::string where = "\xE2\x80\xA6/" + folder.filename().string();
    EXPECT_EQ(OverwriteNotice(s, FileBrowserSaves, FileKind::Kiv3d, folder, "PORTAL", "PORTAL"),
              "PORTAL.KV3 will be overwritten (folder " + where + ").");
    EXPECT_EQ(OverwriteNotice(s, FileBrowserSaves, FileKind::Kiv3d, home, "PORTAL", "PORTAL"), "PORTAL.KV3 will be overwritten.    ");
    s.LanguageFlag = 0;
    EXPECT_EQ(OverwriteNotice(s, FileBrowserSaves, FileKind::Kiv3d, folder, "PORTAL", "PORTAL"),
              "PORTAL.KV3 uzerine kaydedilecektir (klasor " + where + ").");
    EXPECT_EQ(OverwriteNotice(s, FileBrowserSaves, FileKind::Sap2000, folder, "PORTAL", "PORTAL"),
              "PORTAL.S2K olarak kaydedilecektir (klasor " + where + ").");
}

TEST_F(FileBrowserLogicTest, AFileIsFoundInAnyLetterCaseAndThePathKeepsItsCase)
{
    BuildPortal(7);
    WriteModel("portal.kv3");
    NewModel(s);
    ASSERT_EQ(Ok(FileBrowserReads, FileKind::Kiv3d, "portal").Result, Outcome::Done);
    EXPECT_EQ(s.JointTable[3].X, 7);
    EXPECT_EQ(s.FilePath, (folder / "portal.kv3").string());
    EXPECT_EQ(s.ModelPath, (folder / "portal").string());  // the folder's lower-case letters stay

    // Saving under the same name in another case replaces that file instead of making a second one.
    ASSERT_EQ(Ok(FileBrowserSaves, FileKind::Kiv3d, "PORTAL").Result, Outcome::Done);
    EXPECT_FALSE(fs::exists(folder / "PORTAL.KV3"));
    EXPECT_EQ(s.FilePath, (folder / "portal.kv3").string());
}

TEST_F(FileBrowserLogicTest, ReadFitsTheOpenViewsAndReturnsToDataInput)
{
    BuildPortal();
    WriteModel("FRAME.KV3");
    NewModel(s);
    s.ResultsMode = 1;
    s.ViewFlags = {1, 0, 1};
    host.calls.clear();
    ASSERT_EQ(Ok(FileBrowserReads, FileKind::Kiv3d, "FRAME").Result, Outcome::Done);
    EXPECT_EQ(s.ResultsMode, 0);
    EXPECT_EQ(s.WindowLayout[1], 1);
    // After what the reader itself asks of the views, the open ones are fitted.
    ASSERT_GE(host.calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(host.calls.end() - 3, host.calls.end()),
              (std::vector<std::string>{"PlanZoomAll", "ComputeModelExtents", "RenewScene3D"}));
    EXPECT_EQ(s.ResultBaseName, (folder / "FRAME").string());
}

TEST_F(FileBrowserLogicTest, EmptyNameDoesNothing)
{
    s.ModelPath = "before";
    for (const char* typed : {"", "   ", ".KV3"}) {
        EXPECT_EQ(Ok(FileBrowserSaves, FileKind::Kiv3d, typed).Result, Outcome::NothingToDo) << typed;
    }
    EXPECT_EQ(s.ModelPath, "before");
    EXPECT_TRUE(ListFilesOfKind(folder, FileKind::Kiv3d).empty());
}

TEST_F(FileBrowserLogicTest, ANameThatNamesAFolderIsRefused)
{
    BuildPortal();
    for (const char* typed : {"../OUT", "sub/JOB", ".."}) {
        const auto r = Ok(FileBrowserSaves, FileKind::Kiv3d, typed);
        EXPECT_EQ(r.Result, Outcome::Refused) << typed;
        EXPECT_FALSE(r.StatusText.empty());
    }
    EXPECT_FALSE(fs::exists(folder.parent_path() / "OUT.KV3"));
}

// The notes of an import, shown as one message, quote a long line shortened and stay bounded however many a file
// gives: a note quoting a line of 9,690 characters made a message box 2,900 px tall.
TEST_F(FileBrowserLogicTest, TheNotesOfAnImportAreShortAndBounded)
{
    std::string text = "LONG LINES\r\n" + test_support::S2kText();
    // Forty member lines without their member's number, each 9,690 characters long, before the End line.
    const std::string line = "J=1,3 SEC=30x50 " + std::string(9690 - 16, 'A');
    std::string lines;
    for (int k = 0; k < 40; ++k) lines += line + "\r\n";
    text.insert(text.rfind("END"), lines);
    test_support::WriteBytes(folder / "LONG.S2K", text);
    host.messages.clear();
    ASSERT_EQ(Ok(FileBrowserReads, FileKind::Sap2000, "LONG").Result, Outcome::Done);
    ASSERT_EQ(host.messages.size(), 1u);
    const std::string& shown = host.messages[0];
    EXPECT_LT(shown.size(), 2600u);
    EXPECT_NE(shown.find(line.substr(0, 40) + "\xE2\x80\xA6 (9690 karakter)"), std::string::npos) << shown;
    // At most 20 notes, one to a line, and a last line counting the others.
    ProgramState direct;
    const S2kImportResult all = ImportS2kFile(direct, folder / "LONG.S2K");
    ASSERT_TRUE(all.ok) << all.message;
    ASSERT_GE(all.notes.size(), 40u);
    std::vector<std::string> rows;
    for (std::size_t from = 0; from <= shown.size();) {
        const std::size_t end = std::min(shown.find('\n', from), shown.size());
        rows.push_back(shown.substr(from, end - from));
        from = end + 1;
    }
    ASSERT_GE(rows.size(), 2u);
    EXPECT_LE(rows.size(), 21u);
    EXPECT_EQ(rows.back(), "... ve " + std::to_string(all.notes.size() - (rows.size() - 1)) + " not daha");
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) EXPECT_EQ(rows[k], all.notes[k]);
}

// A damaged file of each kind leaves the model, its paths and the results as they were.
TEST_F(FileBrowserLogicTest, ARefusedReadPutsEverythingBack)
{
    const struct {
        FileKind kind;
        const char* file;
        const char* bytes;
    } cases[] = {
        {FileKind::Kiv3d, "BAD.KV3", "TITLE\r\n4,0,x,0,4,10\r\n"},
        {FileKind::Kiv3d, "MISSING.KV3", nullptr},
        {FileKind::Kiv1, "BAD.KV1", "TITLE\r\n99999999,2,2,0,4,1000,2100000\r\n"},
        {FileKind::Sap2000, "BAD.S2K", "JOINT\r\n1 X=0 Y=0 Z=0\r\nFRAME\r\n1 J=1,7 SEC=IPE300\r\n"},
    };
    for (const auto& c : cases) {
        BuildPortal(6);
        if (c.bytes) test_support::WriteBytes(folder / c.file, c.bytes);
        s.ModelPath = (folder / "PORTAL").string();
        s.FileName = "PORTAL";
        s.FilePath = (folder / "PORTAL.KV3").string();
        s.ResultBaseName = s.ModelPath;
        ASSERT_TRUE(a.Files.Open(DisplacementFileNumber, folder / "PORTAL.DEP", 48));
        host.messages.clear();

        const auto r = Ok(FileBrowserReads, c.kind, fs::path(c.file).stem().string());
        EXPECT_EQ(r.Result, Outcome::Refused) << c.file;
        EXPECT_NE(r.StatusText.find(c.file), std::string::npos) << r.StatusText;
        EXPECT_FALSE(host.messages.empty()) << c.file;  // the reader said why
        EXPECT_EQ(s.JointCount, 4) << c.file;
        EXPECT_EQ(s.JointTable[3].X, 6) << c.file;
        EXPECT_EQ(s.ModelPath, (folder / "PORTAL").string()) << c.file;
        EXPECT_EQ(s.FileName, "PORTAL") << c.file;
        EXPECT_EQ(s.FilePath, (folder / "PORTAL.KV3").string()) << c.file;
        EXPECT_EQ(s.ResultBaseName, (folder / "PORTAL").string()) << c.file;
        EXPECT_TRUE(a.Files.IsOpen(DisplacementFileNumber)) << c.file;
        a.Files.CloseAll();
    }
}

TEST_F(FileBrowserLogicTest, AFailedSaveIsReportedAndChangesNoPath)
{
    BuildPortal();
    s.ModelPath = (folder / "PORTAL").string();
    s.FileName = "PORTAL";
    // A folder that cannot be made: a file stands where it would go (a missing folder would be made).
    { std::ofstream blocking(folder / "a file"); blocking << "not a folder"; }
    for (const FileKind kind : {FileKind::Kiv3d, FileKind::Sap2000}) {
        host.messages.clear();
        const auto r = ApplyFileBrowserOk(s, a, {FileBrowserSaves, kind, folder / "a file" / "no such folder", "NEW", {}});
        EXPECT_EQ(r.Result, Outcome::Refused);
        EXPECT_NE(r.StatusText.find("kaydedilemedi"), std::string::npos) << r.StatusText;
        EXPECT_FALSE(host.messages.empty());
        EXPECT_EQ(s.ModelPath, (folder / "PORTAL").string());
        EXPECT_EQ(s.FileName, "PORTAL");
    }
}

// Saves the system cannot make, under names as users give them: a name too long for a file, a name of a
// folder, a file made read-only. Each is reported with the reason in view (the status line quotes a long name
// shortened, so that "was not saved" is not pushed off its end), changes no path of the model and leaves every
// file of the folder as it was; a name of 251 letters, the longest a ".KV3" file may have, is saved.
TEST_F(FileBrowserLogicTest, SavesThatCannotBeMadeAreReportedAndLeaveEveryFileWhole)
{
    BuildPortal();
    s.ModelPath = (folder / "PORTAL").string();
    s.FileName = "PORTAL";
    fs::create_directory(folder / "DIR.KV3");
    test_support::WriteBytes(folder / "LOCKED.KV3", "kept");
    fs::permissions(folder / "LOCKED.KV3", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto files = [&] {
        std::vector<std::pair<std::string, std::string>> all;
        for (const std::string& name : test_support::NamesIn(folder))
            all.emplace_back(name, fs::is_regular_file(folder / name) ? test_support::ReadBytes(folder / name) : "folder");
        return all;
    };
    const auto before = files();
    for (const std::string& typed : {std::string(300, 'A'), std::string(252, 'B'), std::string("DIR"), std::string("LOCKED")}) {
        SCOPED_TRACE(typed.substr(0, 20));
        host.messages.clear();
        const auto r = Ok(FileBrowserSaves, FileKind::Kiv3d, typed);
        EXPECT_EQ(r.Result, Outcome::Refused);
        EXPECT_NE(r.StatusText.find("kaydedilemedi"), std::string::npos) << r.StatusText;
        EXPECT_LT(r.StatusText.find("kaydedilemedi"), 80u) << r.StatusText;
        EXPECT_FALSE(host.messages.empty());
        EXPECT_EQ(s.ModelPath, (folder / "PORTAL").string());
        EXPECT_EQ(s.FileName, "PORTAL");
        EXPECT_EQ(files(), before);
    }
    const std::string longest(251, 'C');
    ASSERT_EQ(Ok(FileBrowserSaves, FileKind::Kiv3d, longest).Result, Outcome::Done);
    EXPECT_TRUE(fs::is_regular_file(folder / (longest + ".KV3")));
    EXPECT_EQ(s.FileName, longest);
}

TEST_F(FileBrowserLogicTest, SavingUnderANewNameDisablesTheResultsOfTheOldName)
{
    BuildPortal();
    s.ModelPath = (folder / "PORTAL").string();
    ASSERT_TRUE(a.Files.Open(DisplacementFileNumber, folder / "PORTAL.DEP", 48));
    ASSERT_TRUE(a.Files.Open(MemberForceFileNumber, folder / "PORTAL.KIV", 71));

    // The same name keeps them: they are this model's results.
    host.modeEnabled.clear();
    ASSERT_EQ(Ok(FileBrowserSaves, FileKind::Kiv3d, "PORTAL").Result, Outcome::Done);
    EXPECT_EQ(host.modeEnabled.count(2), 0u);
    EXPECT_TRUE(a.Files.IsOpen(DisplacementFileNumber));
    EXPECT_TRUE(a.Files.IsOpen(MemberForceFileNumber));

    ASSERT_EQ(Ok(FileBrowserSaves, FileKind::Kiv3d, "PORTAL2").Result, Outcome::Done);
    ASSERT_EQ(host.modeEnabled.count(2), 1u);
    EXPECT_FALSE(host.modeEnabled[2]);
    EXPECT_FALSE(a.Files.IsOpen(DisplacementFileNumber));
    EXPECT_FALSE(a.Files.IsOpen(MemberForceFileNumber));
    EXPECT_EQ(s.ModelPath, (folder / "PORTAL2").string());
    EXPECT_EQ(s.ResultBaseName, (folder / "PORTAL2").string());
    EXPECT_EQ(s.FileName, "PORTAL2");  // proposed by the next save
    EXPECT_EQ(s.ResultsMode, 0);
}

TEST_F(FileBrowserLogicTest, ReadingAnotherModelClosesTheResultFilesOfTheOldOne)
{
    BuildPortal();
    WriteModel("OTHER.KV3");
    ASSERT_TRUE(a.Files.Open(MemberForceFileNumber, folder / "PORTAL.KIV", 71));
    ASSERT_EQ(Ok(FileBrowserReads, FileKind::Kiv3d, "OTHER").Result, Outcome::Done);
    EXPECT_FALSE(a.Files.IsOpen(MemberForceFileNumber));
}
