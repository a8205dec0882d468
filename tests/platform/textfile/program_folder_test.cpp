#include "platform/textfile/file_in_folder.h"
#include "platform/textfile/program_folder.h"
#include "platform/textfile/read_working_dir.h"

#include "tests/support/scratch_files.h"
#include "tests/support/test_locales.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace platform::textfile {
namespace {

namespace fs = std::filesystem;
using test_support::ScratchFolderOfThisTest;
using test_support::WriteBytes;

TEST(ProgramFolder, IsTheExecutablesWhenItHoldsTheOptionsFile)
{
    const fs::path folder = ScratchFolderOfThisTest("textfile_scratch");
    const fs::path buildTree = folder / "data";
    EXPECT_EQ(FindProgramFolder(folder, buildTree), buildTree);
    EXPECT_EQ(FindProgramFolder(folder), fs::path(KIV_DATA_DIR));
    WriteBytes(folder / "kivcard.ops", "x");  // any letter case
    EXPECT_EQ(FindProgramFolder(folder, buildTree), folder);
    EXPECT_EQ(FindProgramFolder(folder), folder);
    EXPECT_EQ(FindProgramFolder(fs::path(), buildTree), buildTree);
    EXPECT_EQ(FindProgramFolder(folder / "missing", buildTree), buildTree);
    EXPECT_FALSE(ExecutableFolder().empty());
}

TEST(FileInFolder, FindsTheFileInAnyLetterCase)
{
    const fs::path folder = ScratchFolderOfThisTest("textfile_scratch");
    EXPECT_EQ(FileInFolder(folder, "GRUP.PRO"), folder / "GRUP.PRO");  // none: the name as given
    WriteBytes(folder / "grup.pro", "");
    EXPECT_EQ(FileInFolder(folder, "GRUP.PRO"), folder / "grup.pro");
    WriteBytes(folder / "GRUP.PRO", "");
    EXPECT_EQ(FileInFolder(folder, "GRUP.PRO"), folder / "GRUP.PRO");  // the exact name first
    EXPECT_EQ(FileInFolder(folder / "missing", "GRUP.PRO"), folder / "missing" / "GRUP.PRO");
}

// The same under every locale: the folder "KIV1" found as "kiv1" (where the sample project lies), the options
// file written "kivcard.ops" found as "KIVCARD.OPS" (and its folder taken as the program folder), whatever the
// C library makes of "I" and "i"; a Turkish letter is found only as itself, in code page 1254 or in UTF-8.
TEST(FileInFolder, FindsTheFileInAnyCaseOfItsAsciiLettersUnderEveryLocale)
{
    const fs::path folder = ScratchFolderOfThisTest("textfile_scratch");
    fs::create_directories(folder / "KIV1");
    WriteBytes(folder / "kivcard.ops", "x");
    WriteBytes(folder / "Iskele.KV3", "x");
    WriteBytes(folder / "kiri\xFE.kv3", "x");          // kiriş in code page 1254
    WriteBytes(folder / "kiri\xC5\x9F.kv3", "x");     // kiriş in UTF-8
    const struct {
        const char* name;
        const char* found;  // the file's name in the folder; the name as given when none is
    } cases[] = {
        {"kiv1", "KIV1"},
        {"Kiv1", "KIV1"},
        {"KIVCARD.OPS", "kivcard.ops"},
        {"ISKELE.KV3", "Iskele.KV3"},
        {"iskele.kv3", "Iskele.KV3"},
        {"KIRI\xFE.KV3", "kiri\xFE.kv3"},
        {"KIRI\xDE.KV3", "KIRI\xDE.KV3"},                 // Ş is not ş
        {"KIRI\xC5\x9F.KV3", "kiri\xC5\x9F.kv3"},
        {"KIRI\xC5\x9E.KV3", "KIRI\xC5\x9E.KV3"},       // Ş is not ş
        {"k\xDDv1", "k\xDDv1"},                           // İ is not I
        {"k\xFDv1", "k\xFDv1"},                           // ı is not I
        {"K\xC4\xB0V1", "K\xC4\xB0V1"},                 // İ is not I
    };
    test_support::ForEachLocaleOfLetterCase([&] {
        for (const auto& c : cases) EXPECT_EQ(FileInFolder(folder, c.name), folder / c.found) << c.name;
        EXPECT_EQ(FindProgramFolder(folder, folder / "data"), folder);
    });
}

// A folder of the program folder ("KIV1" for the models, "KIV4DATA" for the data) is found in any case of its
// ASCII letters, under every locale, the exact name first; a file of that name is no folder, and a Turkish
// letter is found only as itself.
TEST(FolderInFolder, FindsTheFolderInAnyCaseOfItsAsciiLettersUnderEveryLocale)
{
    const fs::path folder = ScratchFolderOfThisTest("textfile_scratch");
    fs::create_directories(folder / "kiv1");
    fs::create_directories(folder / "Kiv4Data");
    fs::create_directories(folder / "GRUP");
    fs::create_directories(folder / "grup");
    WriteBytes(folder / "kivcard.ops", "x");
    fs::create_directories(folder / "kiri\xC5\x9F");  // kiriş in UTF-8
    const struct {
        const char* name;
        const char* found;  // the folder's name in the folder; the name as given when none is
    } cases[] = {
        {"KIV1", "kiv1"},
        {"kiv1", "kiv1"},
        {"KIV4DATA", "Kiv4Data"},
        {"GRUP", "GRUP"},                            // the exact name first
        {"grup", "grup"},
        {"KIVCARD.OPS", "KIVCARD.OPS"},              // a file is no folder
        {"KIRI\xC5\x9E", "KIRI\xC5\x9E"},            // Ş is not ş
        {"KIRI\xC5\x9F", "kiri\xC5\x9F"},
        {"K\xC4\xB0V1", "K\xC4\xB0V1"},              // İ is not I
        {"k\xC4\xB1v1", "k\xC4\xB1v1"},              // ı is not i
    };
    test_support::ForEachLocaleOfLetterCase([&] {
        for (const auto& c : cases) EXPECT_EQ(FolderInFolder(folder, c.name), folder / c.found) << c.name;
    });
    EXPECT_EQ(FolderInFolder(folder / "missing", "KIV1"), folder / "missing" / "KIV1");
}

// The data folder's fallback "KIV4DATA" is the program folder's folder of that name in any letter case.
TEST(ReadWorkingDir, FallsBackToKiv4DataInAnyLetterCase)
{
    const fs::path folder = ScratchFolderOfThisTest("textfile_scratch");
    fs::create_directories(folder / "kiv4data");
    test_support::ForEachLocaleOfLetterCase([&] { EXPECT_EQ(ReadWorkingDir(folder), folder / "kiv4data"); });
}

TEST(ReadWorkingDir, NamesTheDataFolderOrFallsBackToKiv4Data)
{
    const fs::path folder = ScratchFolderOfThisTest("textfile_scratch");
    fs::create_directories(folder / "models");
    WriteBytes(folder / "a file", "x");
    const fs::path fallback = folder / "KIV4DATA";
    const fs::path models = folder / "models";
    const struct {
        const char* what;
        const char* fileName;  // nullptr: no file
        std::string content;
        fs::path expected;
    } cases[] = {
        {"no file", nullptr, "", fallback},
        {"empty file", "WORKING.DIR", "", fallback},
        {"absolute folder, comma and more", "WORKING.DIR", models.string() + ",more text\r\n", models},
        {"relative folder", "WORKING.DIR", "models\r\n", models},
        {"relative folder through a dot", "WORKING.DIR", "./models\n", models},
        {"folder that does not exist", "WORKING.DIR", "C:\\KIV4DATA\r\n", fallback},
        {"a file, not a folder", "WORKING.DIR", "a file\r\n", fallback},
        {"quoted", "WORKING.DIR", "\"models\",x\r\n", models},
        {"pointer file in another letter case", "working.dir", "models\r\n", models},
    };
    for (const auto& c : cases) {
        fs::remove(folder / "WORKING.DIR");
        fs::remove(folder / "working.dir");
        if (c.fileName) WriteBytes(folder / c.fileName, c.content);
        EXPECT_EQ(ReadWorkingDir(folder), c.expected) << c.what;
    }
}

// The exit status of a shell command (-1 when it could not be run).
int ExitStatus(const std::string& command)
{
    const int status = std::system(command.c_str());
    return status == -1 || !WIFEXITED(status) ? -1 : WEXITSTATUS(status);
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Started from the build tree, both programs take the checkout's data folder as their program folder and
// write their models, results and pictures into its model folder "KIV1" and into the data folder that
// "WORKING.DIR" names. Version control lists none of that as new files, and still lists the files the
// checkout ships there.
TEST(BuildTreeProgramFolder, WhatARunWritesThereStaysOutOfVersionControl)
{
    const fs::path root = KIV_SOURCE_ROOT;
    const std::string git = "git -C " + Quoted(root) + " ";
    if (ExitStatus(git + "rev-parse --is-inside-work-tree >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no git, or the sources are no git checkout";
    const fs::path programFolder = BuildTreeProgramFolder();
    ASSERT_TRUE(fs::is_regular_file(programFolder / "KIVCARD.OPS")) << programFolder;
    const fs::path dataFolder = ReadWorkingDir(programFolder);
    const fs::path modelFolder = programFolder / "KIV1";
    ASSERT_NE(dataFolder, programFolder);
    const auto ignored = [&](const fs::path& file) {
        return ExitStatus(git + "check-ignore -q --no-index " + Quoted(file) + " 2>/dev/null") == 0;
    };
    for (const fs::path& written : {modelFolder / "TMP.PRN", modelFolder / "TMP.DEP", modelFolder / "FRAME.KV1",
                                    modelFolder / "FRAME.KV3", modelFolder / "JOBS" / "PORTAL.KV1",
                                    dataFolder / "KIV4TMP.BMP"})
        EXPECT_TRUE(ignored(written)) << written;
    for (const char* shipped : {"KIVCARD.OPS", "WORKING.DIR", "KIV1.PRO", "KIV3D.PRO", "GRUP.PRO", "fonts/Courkiv.ttf"})
        EXPECT_FALSE(ignored(programFolder / shipped)) << shipped;
}

}  // namespace
}  // namespace platform::textfile
