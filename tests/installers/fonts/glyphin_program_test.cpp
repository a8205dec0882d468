// Runs the real font installer with a temporary home folder in each command-line mode.

#include "installers/fonts/command_line.h"
#include "installers/fonts/font_table.h"
#include "platform/textfile/file_io.h"
#include "platform/textfile/registry_store.h"
#include "tests/installers/fonts/glyphin_program_fixture.h"
#include "tests/installers/fonts/in_a_child.h"
#include "tests/installers/fonts/fc_cache_stand_in.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#ifdef KIV_TEST_WINDOW_MANAGER
#include "platform/qt/geometry.h"
#include "platform/qt/surface.h"
#include "tests/support/gallery.h"
#include "tests/support/private_desktop.h"

#include <xcb/xtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <functional>
#endif

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <tuple>

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using platform::textfile::RegistryStore;
using glyphin_test::GlyphinProgramTest;

TEST_F(GlyphinProgramTest, ModeOneInstallsTheFontsForTheUserAndEnds)
{
    ASSERT_EQ(Run(program, {"1"}, root / "out.txt"), 0);
    ExpectFontsInstalled();
    // A second run leaves everything as it was.
    ASSERT_EQ(Run(program, {"1"}, root / "out.txt"), 0);
    ExpectFontsInstalled();
}

// "1" ends with a failure code when a font could not be put in the user's fonts folder, so that the start
// script can warn; the same run with a folder that can be written ends with 0.
TEST_F(GlyphinProgramTest, ModeOneFailsWhenAFontCannotBeInstalled)
{
    // A file standing where the fonts folder would go: no font can be put there, whoever runs the test.
    fs::create_directories(userFonts.parent_path());
    test_support::WriteBytes(userFonts, "a file, not a folder");
    EXPECT_EQ(Run(program, {"1"}, root / "out.txt"), 1);
    EXPECT_EQ(test_support::ReadBytes(userFonts), "a file, not a folder");

    fs::remove(userFonts);
    EXPECT_EQ(Run(program, {"1"}, root / "out.txt"), 0);
    ExpectFontsInstalled();
}

TEST_F(GlyphinProgramTest, ModeOneFailsWhenTheFontsFolderIsReadOnly)
{
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root's writes; the file-in-the-way test covers it";
    fs::create_directories(userFonts);
    fs::permissions(userFonts, fs::perms::owner_read | fs::perms::owner_exec);
    const int code = Run(program, {"1"}, root / "out.txt");
    fs::permissions(userFonts, fs::perms::owner_all);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(fs::is_empty(userFonts));
    const std::string said = test_support::ReadBytes(root / "out.txt");
    EXPECT_NE(said.find("Courkiv.ttf not installed, the folder cannot be written: " + userFonts.string()),
              std::string::npos)
        << said;
}

TEST_F(GlyphinProgramTest, ModeTwoWritesTheSevenValuesThenClearsTheFonts)
{
    ASSERT_EQ(Run(program, {"2"}, root / "out.txt"), 0);
    RegistryStore registry = Registry();
    EXPECT_EQ(registry.Read(installers::fonts::kFontKey, "Small Fonts"), "Smallet.fon");
    EXPECT_EQ(registry.Read(installers::fonts::kCodePageKey, "857"), "c_857.nls");
    for (int slot = 0; slot < 5; ++slot) {
        const auto& row = installers::fonts::FontTable()[slot];
        SCOPED_TRACE(row.file);
        EXPECT_TRUE(fs::exists(programFolder / "fonts" / row.file));
        EXPECT_FALSE(fs::exists(userFonts / row.file));
        EXPECT_FALSE(registry.Read(installers::fonts::kFontKey, row.regName));
    }
    EXPECT_EQ(FcList().find("Courier Kiv"), std::string::npos);
}

TEST_F(GlyphinProgramTest, WithoutArgumentsItInstallsAndShowsTheWindowUntilClosed)
{
    const pid_t pid = Start(program, {}, root / "out.txt");
    ASSERT_GT(pid, 0);
    // The program lives on with its window: wait for the installation pass to land, then end it.
    auto passDone = [&] {
        RegistryStore store(home / ".config" / "KIVORA" / "registry.ini");
        return store.Load() && store.Read(installers::fonts::kFontKey, "HandyKIV (TrueType)") &&
               store.Read(installers::fonts::kCodePageKey, "857");
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    bool ended = false;
    while (!passDone()) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(ended) << "the program ended instead of showing its window";
    // Still running a moment after the pass: the window keeps it alive.
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0);
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    ExpectFontsInstalled();
}

// Without arguments and without a display to show its window on (DISPLAY not set, as on a remote login without
// forwarding): the installation pass is done, and the program ends with 1 saying that no display could be used,
// where the toolkit aborted it (134).
TEST_F(GlyphinProgramTest, WithoutArgumentsAndWithoutADisplayItInstallsAndEndsWithOne)
{
    extraEnvironment = {"QT_QPA_PLATFORM=xcb"};
    const std::optional<int> code = RunEnding(program, {}, {});
    ASSERT_TRUE(code) << "it did not end";
    const std::string said = test_support::ReadBytes(root / "out.txt");
    EXPECT_EQ(*code, 1) << said;
    EXPECT_NE(said.find("No display could be used to show the window (DISPLAY is not set)"), std::string::npos) << said;
    ExpectFontsInstalled();
}

// Whether the user's runtime folder is there when the first copy starts or not (it then locks in the
// temporary folder, and the runtime folder may be made meanwhile, as the toolkit does), a second copy with
// the same environment ends at once, changes nothing and ends with the code that says so.
TEST_F(GlyphinProgramTest, ASecondCopyEndsAtOnceWithoutTouchingAnything)
{
    for (const bool runtimeAtFirstStart : {true, false}) {
        SCOPED_TRACE(runtimeAtFirstStart ? "runtime folder there" : "runtime folder missing at the first start");
        fs::remove_all(runtime);
        if (runtimeAtFirstStart) fs::create_directories(runtime);
        const pid_t first = Start(program, {}, root / "first.txt");
        ASSERT_GT(first, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(userFonts / "HandyKIV.ttf") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        fs::create_directories(runtime);
        fs::remove_all(userFonts);
        // It says that it did not run: neither done (0) nor failed (1).
        EXPECT_EQ(Run(program, {"1"}, root / "second.txt"), installers::fonts::kExitNotRun);
        EXPECT_FALSE(fs::exists(userFonts));
        EXPECT_EQ(Run(program, {"2"}, root / "second.txt"), installers::fonts::kExitNotRun);
        EXPECT_FALSE(fs::exists(userFonts));
        int status = 0;
        EXPECT_EQ(waitpid(first, &status, WNOHANG), 0) << "the first copy is still running";
        kill(first, SIGTERM);
        waitpid(first, &status, 0);
    }
}

// "2" that cannot look into the fonts folder (a file stands where it goes) removes nothing: it says so, keeps
// its records and ends with 1; once the folder is back, "2" removes the fonts and ends with 0.
TEST_F(GlyphinProgramTest, ModeTwoFailsAndKeepsItsRecordsWhenTheFontsCannotBeRemoved)
{
    ASSERT_EQ(Run(program, {"1"}, root / "out.txt"), 0);
    ASSERT_EQ(RecordCount(), 5u);
    fs::rename(userFonts, root / "fonts-away");
    test_support::WriteBytes(userFonts, "a file, not a folder");
    EXPECT_EQ(Run(program, {"2"}, root / "out.txt"), 1);
    EXPECT_NE(test_support::ReadBytes(root / "out.txt").find("Could not be removed: Courkiv.ttf"), std::string::npos);
    EXPECT_EQ(RecordCount(), 5u);

    fs::remove(userFonts);
    fs::rename(root / "fonts-away", userFonts);
    EXPECT_EQ(Run(program, {"2"}, root / "out.txt"), 0);
    for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(fs::exists(userFonts / installers::fonts::FontTable()[slot].file));
    EXPECT_EQ(RecordCount(), 0u);
}

TEST_F(GlyphinProgramTest, ModeTwoOnAReadOnlyFontsFolderFailsAndKeepsItsRecords)
{
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root's removals; the file-in-the-way test covers it";
    ASSERT_EQ(Run(program, {"1"}, root / "out.txt"), 0);
    fs::permissions(userFonts, fs::perms::owner_read | fs::perms::owner_exec);
    const int code = Run(program, {"2"}, root / "out.txt");
    fs::permissions(userFonts, fs::perms::owner_all);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(RecordCount(), 5u);
    EXPECT_EQ(Run(program, {"2"}, root / "out.txt"), 0);
    EXPECT_TRUE(fs::is_empty(userFonts));
}

// Records that cannot be read are never written over and a clear without them removes nothing: "1" and "2"
// end with 1 and name the file, which stays as it was (a damaged file, a link whose read fails, a folder in
// its place). Once the file is mended, "2" clears and keeps another program's value in it.
TEST_F(GlyphinProgramTest, RecordsThatCannotBeReadAreLeftAsTheyAreAndTheRunFails)
{
    ASSERT_EQ(Run(program, {"1"}, root / "out.txt"), 0);
    const fs::path file = home / ".config" / "KIVORA" / "registry.ini";
    const std::string mended = test_support::ReadBytes(file) + "[HKEY_CURRENT_USER\\Software\\Other]\nkept=1\n";
    const std::string damaged = mended + std::string(64, '\0') + "\n";  // zeros, as a crash may leave them
    const auto fontsInPlace = [&] {
        for (int slot = 0; slot < 5; ++slot)
            if (!fs::exists(userFonts / installers::fonts::FontTable()[slot].file)) return false;
        return true;
    };
    const std::string named = "Records file could not be read, left as it is:\n" + file.string() + "\n";

    test_support::WriteBytes(file, damaged);
    for (const char* mode : {"1", "2"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(Run(program, {mode}, root / "out.txt"), 1);
        EXPECT_NE(test_support::ReadBytes(root / "out.txt").find(named), std::string::npos)
            << test_support::ReadBytes(root / "out.txt");
        EXPECT_TRUE(test_support::ReadBytes(file) == damaged);
        EXPECT_TRUE(fontsInPlace());
    }

    fs::remove(file);
    if (fs::exists("/proc/self/mem")) {  // a regular file whose read fails with an input/output error
        fs::create_symlink("/proc/self/mem", file);
        EXPECT_EQ(Run(program, {"1"}, root / "out.txt"), 1);
        EXPECT_TRUE(fs::is_symlink(file));
        fs::remove(file);
    }
    fs::create_directories(file / "inside");
    EXPECT_EQ(Run(program, {"2"}, root / "out.txt"), 1);
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_TRUE(fontsInPlace());

    fs::remove_all(file);
    test_support::WriteBytes(file, mended);
    EXPECT_EQ(Run(program, {"2"}, root / "out.txt"), 0) << test_support::ReadBytes(root / "out.txt");
    EXPECT_TRUE(fs::is_empty(userFonts));
    EXPECT_EQ(Registry().Read("HKEY_CURRENT_USER\\Software\\Other", "kept"), "1");
}

// A first run makes the configuration folder ($XDG_CONFIG_HOME with a blank in it); records the user then keeps
// elsewhere behind a link, edited into CR LF lines with a UTF-8 byte order mark before another program's key,
// are read whole: "2" clears the fonts, the link stays and the file it names keeps the other program's value.
TEST_F(GlyphinProgramTest, RecordsBehindALinkWithAnEditorsMarksAreReadAndKept)
{
    const fs::path config = root / "my config";
    extraEnvironment = {"XDG_CONFIG_HOME=" + config.string()};
    const fs::path file = config / "KIVORA" / "registry.ini";
    ASSERT_EQ(Run(program, {"1"}, root / "out.txt"), 0) << test_support::ReadBytes(root / "out.txt");
    ASSERT_TRUE(fs::is_regular_file(file));

    std::string edited = "\xEF\xBB\xBF[HKEY_CURRENT_USER\\Software\\Other]\nkept=1\n\n" + test_support::ReadBytes(file);
    for (std::size_t at = 0; (at = edited.find('\n', at)) != std::string::npos; at += 2) edited.insert(at, "\r");
    const fs::path elsewhere = root / "dotfiles" / "kivora.ini";
    fs::create_directories(elsewhere.parent_path());
    test_support::WriteBytes(elsewhere, edited);
    fs::remove(file);
    fs::create_symlink(elsewhere, file);

    EXPECT_EQ(Run(program, {"2"}, root / "out.txt"), 0) << test_support::ReadBytes(root / "out.txt");
    EXPECT_TRUE(fs::is_empty(userFonts));
    EXPECT_TRUE(fs::is_symlink(file));
    RegistryStore kept(elsewhere);
    ASSERT_TRUE(kept.Load());
    EXPECT_EQ(kept.Read("HKEY_CURRENT_USER\\Software\\Other", "kept"), "1");
    EXPECT_TRUE(kept.Values(installers::fonts::kOwnFilesKey).empty());
}

// What an installation ended early leaves (an empty file, a copy cut short by a full disk, the fonts whole but
// not recorded) is the installer's to repair or remove, not the user's to keep.
TEST_F(GlyphinProgramTest, WhatAnInterruptedInstallationLeftIsRepairedOrCleared)
{
    fs::create_directories(userFonts);
    test_support::WriteBytes(userFonts / "RomanKIV.ttf", "");
    test_support::WriteBytes(userFonts / "Courkiv.ttf", SuiteFont("Courkiv.ttf").substr(0, 36864));
    EXPECT_EQ(Run(program, {"1"}, root / "out.txt"), 0) << test_support::ReadBytes(root / "out.txt");
    ExpectFontsInstalled();
    for (int slot = 0; slot < 5; ++slot) {
        const std::string file = installers::fonts::FontTable()[slot].file;
        EXPECT_TRUE(test_support::ReadBytes(userFonts / file) == SuiteFont(file)) << file << " is the suite's font";
    }

    // The five fonts in place, the records gone (as when the installation ended before writing them).
    fs::remove(home / ".config" / "KIVORA" / "registry.ini");
    EXPECT_EQ(Run(program, {"2"}, root / "out.txt"), 0);
    EXPECT_TRUE(fs::is_empty(userFonts));
}

// A user's own file under a suite font's name is kept, and "1" says that face is missing: exit 1 and the list.
TEST_F(GlyphinProgramTest, ModeOneFailsNamingTheFaceAUsersFileKeepsOut)
{
    fs::create_directories(userFonts);
    const std::string usersFont = SuiteFont("HandyKIV.ttf");  // another face, under the name of Courier Kiv's
    test_support::WriteBytes(userFonts / "Courkiv.ttf", usersFont);
    EXPECT_EQ(Run(program, {"1"}, root / "out.txt"), 1);
    const std::string said = test_support::ReadBytes(root / "out.txt");
    EXPECT_NE(said.find("Font Name: Courier Kiv - Version"), std::string::npos) << said;
    EXPECT_NE(said.find("Installed: False"), std::string::npos) << said;
    EXPECT_NE(said.find("Your own copy left in place: Courkiv.ttf"), std::string::npos) << said;
    EXPECT_TRUE(test_support::ReadBytes(userFonts / "Courkiv.ttf") == usersFont) << "the user's file kept";
}

// A folder where a font goes is named with its path, not as the user's own copy: "1" ends with 1 saying what is in
// the way of which font, and the folder stays as it was.
TEST_F(GlyphinProgramTest, ModeOneNamesAFolderWhereAFontGoesWithItsPath)
{
    fs::create_directories(userFonts / "Courkiv.ttf" / "mine");
    EXPECT_EQ(Run(program, {"1"}, root / "out.txt"), 1);
    const std::string said = test_support::ReadBytes(root / "out.txt");
    EXPECT_NE(said.find("Courkiv.ttf not installed, a folder is in the way: " + (userFonts / "Courkiv.ttf").string() + "\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("Your own copy left in place: Courkiv.ttf"), std::string::npos) << said;
    EXPECT_TRUE(fs::is_directory(userFonts / "Courkiv.ttf" / "mine"));
    EXPECT_TRUE(test_support::ReadBytes(userFonts / "Courkivbd.ttf") == SuiteFont("Courkivbd.ttf"));
}

// The user's "courkiv.ttf" is not the suite's "Courkiv.ttf": "2" removes the suite's alone, and ends with 0.
TEST_F(GlyphinProgramTest, ModeTwoTellsFileNamesApartByLetterCase)
{
    ASSERT_EQ(Run(program, {"1"}, root / "out.txt"), 0);
    const std::string usersFont = SuiteFont("KIVlight.ttf");
    test_support::WriteBytes(userFonts / "courkiv.ttf", usersFont);
    EXPECT_EQ(Run(program, {"2"}, root / "out.txt"), 0);
    EXPECT_FALSE(fs::exists(userFonts / "Courkiv.ttf"));
    EXPECT_TRUE(test_support::ReadBytes(userFonts / "courkiv.ttf") == usersFont) << "the user's file kept";
    EXPECT_EQ(RecordCount(), 0u);
}

// A dangling link under a font's name is not written through: nothing lands outside the fonts folder. It is no
// copy of the user's either: "1" ends with 1 naming the link with its path and where it leads, where it said "Your
// own copy left in place: RomanKIV.ttf". So too a link that loops and a link to a folder.
TEST_F(GlyphinProgramTest, ADanglingLinkInTheFontsFolderIsNotWrittenThrough)
{
    fs::create_directories(userFonts);
    const fs::path outside = root / "outside" / "RomanKIV.ttf";
    fs::create_directories(outside.parent_path());
    fs::create_symlink(outside, userFonts / "RomanKIV.ttf");
    fs::create_symlink(userFonts / "Courkiv.ttf", userFonts / "Courkiv.ttf");
    fs::create_symlink(outside.parent_path(), userFonts / "HandyKIV.ttf");
    EXPECT_EQ(Run(program, {"1"}, root / "out.txt"), 1);
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(userFonts / "RomanKIV.ttf")));
    const std::string said = test_support::ReadBytes(root / "out.txt");
    EXPECT_EQ(said.find("Your own copy left in place"), std::string::npos) << said;
    for (const auto& [file, what, target] : std::vector<std::tuple<std::string, std::string, fs::path>>{
             {"RomanKIV.ttf", "a link to a missing file", outside},
             {"Courkiv.ttf", "a link that loops", userFonts / "Courkiv.ttf"},
             {"HandyKIV.ttf", "a link to a folder", outside.parent_path()}})
        EXPECT_NE(said.find(file + " not installed, " + what + " is in the way: " + (userFonts / file).string() +
                            ", a link to " + target.string() + "\n"),
                  std::string::npos)
            << said;
}

// Started without HOME, or with it empty (by a service, say), fc-cache found no cache folder it could write and
// ended with 1, and "1" ended with 0 all the same. fc-cache now gets the home folder Glyphin uses (the account's),
// and "1" ends with 0 having refreshed the cache; an fc-cache that fails all the same fails the run, named, and the
// start script's font step then warns (the fonts are in place, only the cache is stale). The user's fonts and
// records lie in folders of the test's own, and a stand-in for fc-cache notes the home folder it was given (as
// fc-cache, it fails without one), so that nothing is written in the account's home folder.
TEST_F(GlyphinProgramTest, FcCacheStartedWithoutAHomeFolderGetsTheOneGlyphinUsesAndItsExitCodeCounts)
{
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const fs::path bin = root / "bin";
    test_support::WriteFcCacheNotingItsHome(bin);
    const fs::path configuration = root / "fonts.conf";
    test_support::WriteConfigurationWithCacheIn(configuration, root / "cache");
    const fs::path data = root / "data";
    userFonts = data / "fonts";
    const fs::path config = root / "config";
    extraEnvironment = {"PATH=" + bin.string() + ":/usr/bin:/bin", "FONTCONFIG_FILE=" + configuration.string(),
                        "XDG_DATA_HOME=" + data.string(), "XDG_CONFIG_HOME=" + config.string()};
    struct Case {
        const char* name;
        Home homeSetting;
        const char* code;  // the stand-in's exit code once it has a home folder
        std::string given;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {"HOME not set", Home::Unset, "0", account->pw_dir, 0},
        {"HOME empty", Home::Empty, "0", account->pw_dir, 0},
        {"HOME set", Home::Set, "0", home.string(), 0},
        {"fc-cache failing", Home::Unset, "1", account->pw_dir, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        fs::remove_all(config);
        test_support::WriteBytes(bin / "fc-cache.code", c.code);
        fs::remove(bin / "fc-cache.home");
        homeSetting = c.homeSetting;
        EXPECT_EQ(Run(program, {"1"}, root / "out.txt"), c.exitCode) << test_support::ReadBytes(root / "out.txt");
        EXPECT_EQ(test_support::ReadBytes(bin / "fc-cache.home"), c.given);
        const std::string said = test_support::ReadBytes(root / "out.txt");
        const std::string failed = "Font cache not refreshed, fc-cache ended with exit code 1: " + userFonts.string();
        EXPECT_EQ(said.find(failed) != std::string::npos, c.exitCode != 0) << said;
        for (int slot = 0; slot < 5; ++slot)
            EXPECT_TRUE(fs::exists(userFonts / installers::fonts::FontTable()[slot].file));
    }
    // The font step: the installer's failure is no fontconfig held; the step ends with 3 (failed, the start goes
    // on) and its warning says what failed. It said the fonts could not be installed, with all five in place.
    fs::remove_all(data);
    fs::remove_all(config);
    EXPECT_EQ(Run("bash", {FontScript(), program}, root / "out.txt"), 3) << test_support::ReadBytes(root / "out.txt");
    const std::string said = test_support::ReadBytes(root / "out.txt");
    EXPECT_NE(said.find("The suite's fonts are installed, but fontconfig's cache of them was not refreshed: Font cache "
                        "not refreshed, fc-cache ended with exit code 1: " + userFonts.string() + "\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("could not be installed"), std::string::npos) << said;
}

// fc-cache not on the PATH (fontconfig's tools not installed): the cache refresh could not be started, and it
// counted as done: "1", "2", the font step and the start script ended with 0 and said nothing. Each now names the
// step: "1" and "2" end with 1, the font step with 3 (a failed step that keeps no program from running), and it
// and the start script, which goes on to the program, the fonts being in place, say that the cache was not
// refreshed and why, never that the fonts could not be installed.
TEST_F(GlyphinProgramTest, WithoutFcCacheEveryStartNamesTheCacheNotRefreshed)
{
    extraEnvironment = {"PATH=" + ProgramsWithoutFcCache().string()};
    const std::string notRefreshed =
        "Font cache not refreshed, fc-cache could not be started (it is not on the PATH): " + userFonts.string() + "\n";
    const fs::path started = root / "program started";
    const fs::path startScript = StartScriptStartingAStandIn(started);
    struct Case {
        const char* name;
        std::vector<std::string> command;
        int code;
        std::string said;  // a line of what it says
    };
    const std::string warned = "The suite's fonts are installed, but fontconfig's cache of them was not refreshed: ";
    const std::vector<Case> cases = {
        {"Glyphin 1", {program, "1"}, 1, notRefreshed},
        {"Glyphin 2", {program, "2"}, 1, notRefreshed},
        {"the font step", {"bash", FontScript(), program}, 3, warned + notRefreshed},
        {"the start script", {"bash", startScript.string()}, 0, warned + notRefreshed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home);
        fs::remove(started);
        const std::string first = c.command.front();
        const int code = Run(first, {c.command.begin() + 1, c.command.end()}, root / "out.txt");
        const std::string said = test_support::ReadBytes(root / "out.txt");
        EXPECT_EQ(code, c.code) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(said.find("could not be installed"), std::string::npos) << said;
        // The pass put the fonts in place ("2" then cleared them).
        for (int slot = 0; slot < 5; ++slot) {
            const std::string file = installers::fonts::FontTable()[slot].file;
            EXPECT_EQ(fs::exists(userFonts / file), c.command.back() != "2") << file;
        }
        EXPECT_EQ(fs::exists(started), c.name == std::string("the start script"));
    }
}

// Started without HOME, Glyphin gave fc-cache the account's home folder while fontconfig's child and the look for
// what holds fontconfig had none: fc-cache met what the account's configuration names, and the message listed
// folders under "/" ("/.local/share/fonts") that no one reads. All three now take the account's home folder: the
// child lists "~/.fonts" of the configuration as that home's, and so does the message that fc-cache (a stand-in
// here, which notes its home folder and waits) did not end, with that home's cache folders; nothing is named
// under "/". Nothing is written in the account's home folder: the fonts and records lie in folders of the test's.
TEST_F(GlyphinProgramTest, StartedWithoutHomeFontconfigFcCacheAndTheLookTakeOneHomeFolder)
{
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::string accountHome = account->pw_dir;
    const fs::path bin = root / "bin";
    fs::create_directories(bin);
    test_support::WriteBytes(bin / "fc-cache", "#!/bin/sh\nprintf '%s' \"${HOME-(not set)}\" > \"$0.home\"\nexec sleep 600\n");
    fs::permissions(bin / "fc-cache", fs::perms::owner_all);
    const fs::path configuration = root / "fonts.conf";
    test_support::WriteBytes(configuration, "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>~/.fonts</dir>\n<cachedir>" +
                                                (root / "cache").string() + "</cachedir>\n</fontconfig>\n");
    userFonts = root / "data" / "fonts";
    homeSetting = Home::Unset;
    extraEnvironment = {"PATH=" + bin.string() + ":/usr/bin:/bin", "FONTCONFIG_FILE=" + configuration.string(),
                        "XDG_DATA_HOME=" + (root / "data").string(), "XDG_CONFIG_HOME=" + (root / "config").string(),
                        "KIV_FONTCONFIG_SECONDS=30"};  // fontconfig's first answer keeps it on a loaded machine
    const std::optional<int> code = RunEnding(program, {"1"}, {});
    ASSERT_TRUE(code) << "it did not end";
    const std::string said = test_support::ReadBytes(root / "out.txt");
    EXPECT_EQ(*code, 1) << said;
    EXPECT_EQ(test_support::ReadBytes(bin / "fc-cache.home"), accountHome);
    EXPECT_NE(said.find("Font cache not refreshed, fc-cache did not end within 30 s; no pipe or device that would hold "
                        "it is among its configuration files"),
              std::string::npos)
        << said;
    for (const std::string& folder : {accountHome + "/.fonts", accountHome + "/.cache/fontconfig"})
        EXPECT_NE(said.find(", " + folder), std::string::npos) << folder << " not named: " << said;
    for (const char* underRoot : {" /.fonts", " /.local", " /.cache", " /.config", " /.fontconfig"})
        EXPECT_EQ(said.find(underRoot), std::string::npos) << underRoot << " named: " << said;
}

// A link to a large folder (/usr, /usr/share here) in the fonts folder makes fontconfig slow, and a link to
// /dev/null beside it (which answers at once) was blamed for holding it. Neither Glyphin nor the font step names it
// now: they say fontconfig was slow, and the font step no longer tells the user to remove what it did not name.
TEST_F(GlyphinProgramTest, ASlowFontconfigIsNotBlamedOnADeviceThatHoldsNothing)
{
    fs::create_directories(userFonts);
    fs::create_directory_symlink("/usr/share", userFonts / "share");
    fs::create_symlink("/dev/null", userFonts / "null.ttf");
    extraEnvironment = {"KIV_FONTCONFIG_SECONDS=1"};
    for (const bool script : {false, true}) {
        SCOPED_TRACE(script ? "the font step" : "Glyphin 1");
        const std::optional<int> code =
            script ? RunEnding("bash", {FontScript(), program}, {}) : RunEnding(program, {"1"}, {});
        ASSERT_TRUE(code) << "it did not end";
        const std::string said = test_support::ReadBytes(root / "out.txt");
        EXPECT_EQ(*code, 1) << said;
        EXPECT_NE(said.find("fontconfig did not answer within 1 s"), std::string::npos) << said;
        EXPECT_NE(said.find(": it was slow ("), std::string::npos) << said;
        EXPECT_EQ(said.find("null.ttf"), std::string::npos) << said;
        EXPECT_EQ(said.find("holds it"), std::string::npos) << said;
        // Nothing was found to remove: the font step does not tell the user to remove it.
        EXPECT_EQ(said.find("remove it from there"), std::string::npos) << said;
    }
}

// A font of the user's under a suite font's name, whose name table names the suite's face but whose tables
// fontconfig refuses (no horizontal header): "Installed: False" came with no cause. The step names it now.
TEST_F(GlyphinProgramTest, AFontFontconfigRefusesIsNamedAsTheCause)
{
    std::string bytes = SuiteFont("Courkiv.ttf");
    const std::size_t tables = (static_cast<unsigned char>(bytes[4]) << 8) | static_cast<unsigned char>(bytes[5]);
    bool renamed = false;
    for (std::size_t i = 0; i < tables; ++i)
        if (bytes.compare(12 + 16 * i, 4, "hhea") == 0) {
            bytes.replace(12 + 16 * i, 4, "zzzz");
            renamed = true;
        }
    ASSERT_TRUE(renamed);
    fs::create_directories(userFonts);
    test_support::WriteBytes(userFonts / "Courkiv.ttf", bytes);
    EXPECT_EQ(Run(program, {"1"}, root / "out.txt"), 1);
    const std::string said = test_support::ReadBytes(root / "out.txt");
    EXPECT_NE(said.find("Installed: False"), std::string::npos) << said;
    EXPECT_NE(said.find("Courkiv.ttf not installed, fontconfig could not read it as a font: " +
                        (userFonts / "Courkiv.ttf").string() + "\n"),
              std::string::npos)
        << said;
    EXPECT_TRUE(test_support::ReadBytes(userFonts / "Courkiv.ttf") == bytes) << "the user's file kept";
}

// The user's fontconfig configuration rejects a suite font (a <rejectfont> rule, by its file or by its family):
// fontconfig reads the file and leaves it out, and the programs get a substitute for the face. "1" said
// "Installed: True" for it and ended with 0, and the font step said nothing. Now the face is not installed, the
// step names the rule's rejection as the cause (not a file fontconfig cannot read), "1" ends with 1 and the font
// step with 3 naming the face's file, at every start while the rule stands (fontconfig is asked whether it takes
// each file in place); the file the installer put in place stays, byte for byte the suite's.
TEST_F(GlyphinProgramTest, AFontTheConfigurationRejectsIsNotInstalledAndNamed)
{
    const struct {
        const char* name;
        const char* file;
        const char* face;
        std::string rule;
    } cases[] = {
        {"by its file", "RomanKIV.ttf", "RomanKIV", "<glob>*/RomanKIV.ttf</glob>"},
        {"by its family", "HandyKIV.ttf", "HandyKIV",
         "<pattern><patelt name=\"family\"><string>HandyKIV</string></patelt></pattern>"},
        // The bold face of the same family stays: the family is still known, the regular face is not.
        {"the regular face of a family with a bold one", "Courkiv.ttf", "Courier Kiv", "<glob>*/Courkiv.ttf</glob>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home);
        fs::create_directories(home / ".config" / "fontconfig");
        test_support::WriteBytes(home / ".config" / "fontconfig" / "fonts.conf",
                                 "<?xml version=\"1.0\"?>\n<fontconfig>\n<selectfont><rejectfont>" + c.rule +
                                     "</rejectfont></selectfont>\n</fontconfig>\n");
        EXPECT_EQ(Run(program, {"1"}, root / "out.txt"), 1);
        std::string said = test_support::ReadBytes(root / "out.txt");
        const std::string faceLines = "Font Name: " + std::string(c.face) + " - ";
        const std::size_t at = said.find(faceLines);
        ASSERT_NE(at, std::string::npos) << said;
        const std::size_t installedAt = said.find("Installed: ", at);
        EXPECT_EQ(said.substr(installedAt, said.find('\n', installedAt) - installedAt), "Installed: False") << said;
        EXPECT_NE(said.find(std::string(c.file) + " not installed, fontconfig's configuration rejects it: " +
                            (userFonts / c.file).string() + "\n"),
                  std::string::npos)
            << said;
        EXPECT_EQ(said.find("could not read it as a font"), std::string::npos) << said;
        EXPECT_TRUE(test_support::ReadBytes(userFonts / c.file) == SuiteFont(c.file)) << "the suite's file in place";

        // The font step, with the file missing and then with every file in place byte for byte: the start after
        // it said nothing while the rule left the face out.
        fs::remove(userFonts / c.file);
        for (const char* start : {"the file missing", "every file in place"}) {
            SCOPED_TRACE(start);
            EXPECT_EQ(Run("bash", {FontScript(), program}, root / "out.txt"), 3);
            said = test_support::ReadBytes(root / "out.txt");
            EXPECT_NE(said.find("fontconfig's configuration rejects: " + std::string(c.file) +
                                "; reports use substitute fonts for them."),
                      std::string::npos)
                << said;
            EXPECT_TRUE(test_support::ReadBytes(userFonts / c.file) == SuiteFont(c.file));
        }
    }
    // Without the rule, the font step finds every font taken and does nothing.
    fs::remove_all(home);
    EXPECT_EQ(Run("bash", {FontScript(), program}, root / "out.txt"), 0);
    EXPECT_EQ(Run("bash", {FontScript(), program}, root / "out.txt"), 0);
    EXPECT_EQ(test_support::ReadBytes(root / "out.txt"), "");
}

// The start script's font step (scripts/install-fonts.sh) runs "1" whenever the five fonts in the user's fonts
// folder (XDG_DATA_HOME's when set) are not byte for byte the build's, and warns only when the installer failed:
// not when another copy of it was at work.
TEST_F(GlyphinProgramTest, TheStartScriptsFontStepRunsTheInstallerWhenAFontIsNotInPlace)
{
    const std::string warning = "The suite's fonts could not be installed";
    const fs::path dataHome = root / "data home";
    extraEnvironment = {"XDG_DATA_HOME=" + dataHome.string()};
    const fs::path fonts = dataHome / "fonts";
    const fs::path registryFile = home / ".config" / "KIVORA" / "registry.ini";

    // A fonts folder that is not there yet: the installer runs and makes it.
    EXPECT_EQ(Run("bash", {FontScript(), program}, root / "out.txt"), 0);
    EXPECT_EQ(test_support::ReadBytes(root / "out.txt"), "");
    for (int slot = 0; slot < 5; ++slot) {
        const std::string file = installers::fonts::FontTable()[slot].file;
        EXPECT_TRUE(test_support::ReadBytes(fonts / file) == SuiteFont(file)) << file;
    }
    EXPECT_FALSE(fs::exists(userFonts)) << "the fonts went to XDG_DATA_HOME's folder";

    // All in place: the installer does not run (it would write its records again).
    fs::remove(registryFile);
    EXPECT_EQ(Run("bash", {FontScript(), program}, root / "out.txt"), 0);
    EXPECT_FALSE(fs::exists(registryFile));

    // A font missing while another copy of the installer runs (its window open): no failure is claimed.
    const pid_t window = Start(program, {}, root / "window.txt");
    ASSERT_GT(window, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const auto passDone = [&] {
        RegistryStore store(registryFile);
        return store.Load() && store.Read(installers::fonts::kCodePageKey, "857");
    };
    while (!passDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(passDone());
    fs::remove(fonts / "HandyKIV.ttf");
    EXPECT_EQ(Run("bash", {FontScript(), program}, root / "out.txt"), 0);
    EXPECT_EQ(test_support::ReadBytes(root / "out.txt").find(warning), std::string::npos)
        << test_support::ReadBytes(root / "out.txt");
    kill(window, SIGTERM);
    int status = 0;
    waitpid(window, &status, 0);

    // A user's own file under a font's name keeps that face out: the installer fails and the script says so.
    test_support::WriteBytes(fonts / "HandyKIV.ttf", SuiteFont("RomanKIV.ttf"));
    EXPECT_EQ(Run("bash", {FontScript(), program}, root / "out.txt"), 3);
    EXPECT_NE(test_support::ReadBytes(root / "out.txt").find(warning), std::string::npos);
    EXPECT_TRUE(test_support::ReadBytes(fonts / "HandyKIV.ttf") == SuiteFont("RomanKIV.ttf"));
}

// XDG_DATA_HOME written with a "~" for the home folder (quoted in a shell's profile, so that the shell did not
// expand it), as fontconfig takes it: "1" and the start script's font step put the fonts in the home folder's
// fonts folder, where fontconfig and every program look, and the font step finds them there afterwards. Both
// wrote them into a folder named "~" in the folder they were started in (the repository's, for the start
// script), which no program looks in.
TEST_F(GlyphinProgramTest, AHomeFolderWrittenAsATildeInTheDataFolderIsTheHomeFolder)
{
    extraEnvironment = {"XDG_DATA_HOME=~/.local/share"};
    const fs::path started = root / "started here";
    fs::create_directories(started);
    const std::string inFolder = "cd \"$1\" && shift && exec \"$@\"";
    for (const bool script : {false, true}) {
        SCOPED_TRACE(script ? "the font step" : "Glyphin 1");
        fs::remove_all(userFonts);
        const int code = script ? RunShell(inFolder, {"-", started.string(), "bash", FontScript(), program}, root / "out.txt")
                                : RunShell(inFolder, {"-", started.string(), program, "1"}, root / "out.txt");
        EXPECT_EQ(code, 0) << test_support::ReadBytes(root / "out.txt");
        EXPECT_FALSE(fs::exists(started / "~")) << "a folder named ~ where it was started";
        for (int slot = 0; slot < 5; ++slot) {
            const std::string file = installers::fonts::FontTable()[slot].file;
            EXPECT_TRUE(test_support::ReadBytes(userFonts / file) == SuiteFont(file)) << file;
        }
        fs::remove_all(started / "~");
    }
    EXPECT_NE(FcList().find("Courier Kiv"), std::string::npos);
    // In place now: the font step does not run the installer again (its records stay as they were).
    const fs::path registryFile = home / ".config" / "KIVORA" / "registry.ini";
    fs::remove(registryFile);
    EXPECT_EQ(RunShell(inFolder, {"-", started.string(), "bash", FontScript(), program}, root / "out.txt"), 0);
    EXPECT_FALSE(fs::exists(registryFile));
}

// A copy in the program folder that has to be written anew (missing, cut short by an earlier failure, or only
// stamped with another time) while writing fails: the whole, recorded fonts in the user's folder stay as they
// are and provide their faces, the failed step is named with its cause, and nothing is left under a hidden
// name. The next run that can write repairs the program folder.
TEST_F(GlyphinProgramTest, AFailedUnpackingNeverReplacesAnInstalledFont)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;  // the program folder's copy, before the run that fails
    };
    const std::vector<Case> cases = {
        {"missing", [](const fs::path& copy) { fs::remove(copy); }},
        {"cut short", [](const fs::path& copy) { test_support::WriteBytes(copy, SuiteFont("Courkivbd.ttf").substr(0, 16384)); }},
        {"another time stamp", [](const fs::path& copy) { fs::last_write_time(copy, fs::file_time_type::clock::now()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home);
        fs::remove_all(programFolder / "fonts");
        ASSERT_EQ(Run(program, {"1"}, root / "out.txt"), 0) << test_support::ReadBytes(root / "out.txt");
        const fs::path copy = programFolder / "fonts" / "Courkivbd.ttf";
        c.spoil(copy);
        const std::optional<std::string> spoilt =
            fs::exists(copy) ? std::optional<std::string>(test_support::ReadBytes(copy)) : std::nullopt;

        // The fonts are 36 KB and more; 8 KB holds the records file.
        EXPECT_EQ(RunWithFileSizeLimit(8, "1", root / "out.txt"), 0);
        const std::string said = test_support::ReadBytes(root / "out.txt");
        EXPECT_NE(said.find("Program folder copy of Courkivbd.ttf not written, the disk is full or a write failed: " +
                            copy.string()),
                  std::string::npos)
            << said;
        EXPECT_EQ(said.find("Fonts not Installed"), std::string::npos) << said;
        for (int slot = 0; slot < 5; ++slot) {
            const std::string file = installers::fonts::FontTable()[slot].file;
            EXPECT_TRUE(test_support::ReadBytes(userFonts / file) == SuiteFont(file)) << file << " stays whole";
        }
        EXPECT_EQ(RecordCount(), 5u);
        for (const auto& entry : fs::directory_iterator(programFolder / "fonts")) {
            EXPECT_EQ(entry.path().filename().string().find(platform::textfile::kTemporaryMark), std::string::npos)
                << entry.path() << " left under a part file's name";
        }
        if (spoilt) {
            EXPECT_TRUE(test_support::ReadBytes(copy) == *spoilt) << "the earlier copy is left as it was";
        }

        EXPECT_EQ(Run(program, {"1"}, root / "out.txt"), 0);
        EXPECT_EQ(test_support::ReadBytes(root / "out.txt"), "");
        ExpectFontsInstalled();
    }
}

// A fresh installation on such a disk installs nothing cut: the faces are missing, the run fails and says why,
// and no cut file is left under a font's name.
TEST_F(GlyphinProgramTest, AFreshInstallationOnAFullDiskLeavesNoCutFont)
{
    EXPECT_EQ(RunWithFileSizeLimit(8, "1", root / "out.txt"), 1);
    const std::string said = test_support::ReadBytes(root / "out.txt");
    EXPECT_NE(said.find("Installed: False"), std::string::npos) << said;
    EXPECT_NE(said.find("Program folder copy of HandyKIV.ttf not written, the disk is full or a write failed"),
              std::string::npos)
        << said;
    for (int slot = 0; slot < 5; ++slot) {
        const std::string file = installers::fonts::FontTable()[slot].file;
        EXPECT_FALSE(fs::exists(userFonts / file)) << file;
        EXPECT_FALSE(fs::exists(programFolder / "fonts" / file)) << file;
    }
    EXPECT_EQ(Run(program, {"1"}, root / "out.txt"), 0);
    ExpectFontsInstalled();
}

// A link under a font's name in the program folder is replaced by the font, never written through: a dangling
// one creates nothing where it points, and a user's file it names keeps its bytes and its mode.
TEST_F(GlyphinProgramTest, ALinkInTheProgramFolderIsNeverWrittenThrough)
{
    const fs::path outside = root / "outside";
    fs::create_directories(outside);
    fs::create_directories(programFolder / "fonts");
    const fs::path usersFile = outside / "notes.txt";
    test_support::WriteBytes(usersFile, "the user's notes\n");
    fs::permissions(usersFile, fs::perms::owner_read);
    fs::create_symlink(outside / "nothing-yet.ttf", programFolder / "fonts" / "RomanKIV.ttf");
    fs::create_symlink(usersFile, programFolder / "fonts" / "Courkiv.ttf");

    EXPECT_EQ(Run(program, {"1"}, root / "out.txt"), 0) << test_support::ReadBytes(root / "out.txt");
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "nothing-yet.ttf")));
    EXPECT_EQ(test_support::ReadBytes(usersFile), "the user's notes\n");
    EXPECT_EQ(fs::status(usersFile).permissions() & fs::perms::all, fs::perms::owner_read);
    for (const char* file : {"RomanKIV.ttf", "Courkiv.ttf"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(programFolder / "fonts" / file))) << file;
        EXPECT_TRUE(test_support::ReadBytes(programFolder / "fonts" / file) == SuiteFont(file)) << file;
    }
    ExpectFontsInstalled();
}

// What keeps a font from being installed on every run is named, with the path, beside "Installed: False".
TEST_F(GlyphinProgramTest, WhatBlocksAFontIsNamed)
{
    struct Case {
        const char* name;
        std::function<void()> block;
        std::string cause;
    };
    const std::vector<Case> cases = {
        {"a file where the program folder's fonts go",
         [&] {
             fs::remove_all(programFolder / "fonts");
             test_support::WriteBytes(programFolder / "fonts", "a file, not a folder");
         },
         "Program folder copy of Courkiv.ttf not written, a file stands where the folder goes: " +
             (programFolder / "fonts").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home);
        fs::remove_all(programFolder / "fonts");
        c.block();
        EXPECT_EQ(Run(program, {"1"}, root / "out.txt"), 1);
        const std::string said = test_support::ReadBytes(root / "out.txt");
        EXPECT_NE(said.find("Font Name: Courier Kiv - "), std::string::npos) << said;
        EXPECT_NE(said.find("Installed: False"), std::string::npos) << said;
        EXPECT_NE(said.find(c.cause), std::string::npos) << said;
        EXPECT_FALSE(fs::exists(userFonts / "Courkiv.ttf"));
    }
}

// The fonts installed, then a program folder whose copy of RomanKIV.ttf cannot be written anew (a file where
// the folder goes; a folder the user cannot write, the copy missing): the faces are there, so the run neither
// says "Fonts not Installed" nor fails; it names the copy it could not write and why.
TEST_F(GlyphinProgramTest, AProgramFolderThatCannotBeWrittenDoesNotFailInstalledFonts)
{
    const fs::path fonts = programFolder / "fonts";
    struct Case {
        const char* name;
        bool needsUser;  // permissions do not stop root
        std::function<void()> block;
        std::string cause;
    };
    const std::vector<Case> cases = {
        {"a file where the folder goes", false,
         [&] {
             fs::remove_all(fonts);
             test_support::WriteBytes(fonts, "a file, not a folder");
         },
         "a file stands where the folder goes: " + fonts.string()},
        {"a folder the user cannot write", true,
         [&] {
             fs::remove(fonts / "RomanKIV.ttf");
             fs::permissions(fonts, fs::perms::owner_read | fs::perms::owner_exec);
         },
         "the folder cannot be written: " + fonts.string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsUser && ::geteuid() == 0) continue;
        fs::remove_all(home);
        if (fs::is_directory(fonts)) fs::permissions(fonts, fs::perms::owner_all);
        fs::remove_all(fonts);
        ASSERT_EQ(Run(program, {"1"}, root / "out.txt"), 0);
        c.block();
        const int code = Run(program, {"1"}, root / "out.txt");
        if (fs::is_directory(fonts)) fs::permissions(fonts, fs::perms::owner_all);
        EXPECT_EQ(code, 0);
        const std::string said = test_support::ReadBytes(root / "out.txt");
        EXPECT_EQ(said.find("Fonts not Installed"), std::string::npos) << said;
        EXPECT_NE(said.find("Program folder copy of RomanKIV.ttf not written, " + c.cause), std::string::npos) << said;
        for (int slot = 0; slot < 5; ++slot) {
            const std::string file = installers::fonts::FontTable()[slot].file;
            EXPECT_TRUE(test_support::ReadBytes(userFonts / file) == SuiteFont(file)) << file;
        }
    }
}

// Lines of the records file the store does not read (comments, a key whose name holds "]", a line without "=")
// are written back as they were, and the leftovers of saves ended half-way are removed; other files beside it
// stay.
TEST_F(GlyphinProgramTest, TheRecordsFileKeepsWhatItDoesNotReadAndLosesItsOwnLeftovers)
{
    const fs::path config = home / ".config" / "KIVORA";
    fs::create_directories(config);
    const std::vector<std::string> foreign = {"; kept by hand", "[Tools]Odd]", "odd=1", "a line without a sign",
                                              "[HKEY_CURRENT_USER\\Software\\Other]", "; before kept", "kept=1"};
    std::string text;
    for (const std::string& line : foreign) text += line + "\n";
    test_support::WriteBytes(config / "registry.ini", text);
    const std::string mark(platform::textfile::kTemporaryMark);
    const std::vector<std::string> leftovers = {".registry.ini" + mark + "AbC123", ".registry.ini" + mark + "zz9ZZ9"};
    // Files a person named so, and leftovers of the earlier unmarked naming, which cannot be told from them.
    const std::vector<std::string> others = {".registry.ini.keep-me", "registry.ini.AbC123", ".registry.ini.AbC1234",
                                             ".registry.ini.backup", ".registry.ini.AbC123"};
    // Left by saves ended a while ago: one just made may be a save at work.
    for (const std::string& name : leftovers) {
        test_support::WriteBytes(config / name, "[Half");
        fs::last_write_time(config / name, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    for (const std::string& name : others) {
        test_support::WriteBytes(config / name, "someone's");
        fs::last_write_time(config / name, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    fs::create_directories(config / ".registry.ini.Dir123");

    ASSERT_EQ(Run(program, {"1"}, root / "out.txt"), 0) << test_support::ReadBytes(root / "out.txt");
    const std::string saved = test_support::ReadBytes(config / "registry.ini");
    std::size_t at = 0;
    for (const std::string& line : foreign) {
        const std::size_t found = saved.find(line + "\n", at);
        EXPECT_NE(found, std::string::npos) << line << " in order in:\n" << saved;
        if (found != std::string::npos) at = found + line.size();
    }
    EXPECT_EQ(RecordCount(), 5u);
    EXPECT_EQ(Registry().Read("HKEY_CURRENT_USER\\Software\\Other", "kept"), "1");
    for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(config / name)) << name;
    for (const std::string& name : others) EXPECT_EQ(test_support::ReadBytes(config / name), "someone's") << name;
    EXPECT_TRUE(fs::is_directory(config / ".registry.ini.Dir123"));

    // Read back and saved again by the clear, the file keeps them once each.
    ASSERT_EQ(Run(program, {"2"}, root / "out.txt"), 0);
    const std::string again = test_support::ReadBytes(config / "registry.ini");
    for (const std::string& line : foreign) {
        const std::size_t first = again.find(line + "\n");
        EXPECT_NE(first, std::string::npos) << line;
        EXPECT_EQ(again.find("\n" + line + "\n", first + 1), std::string::npos) << line << " once";
    }
}

// Files a person named like the installer's leftovers are the person's: ".registry.ini.backup" written an hour
// ago beside the records, and ".Courkiv.ttf.part" or ".HandyKIV.ttf.part" (a file, or an empty folder) in the
// fonts folder and the program folder, stay through "1" and "2", while the fonts go in and out as ever.
TEST_F(GlyphinProgramTest, FilesAPersonNamedLikeLeftoversStay)
{
    const fs::path config = home / ".config" / "KIVORA";
    fs::create_directories(config);
    const fs::path backup = config / ".registry.ini.backup";
    test_support::WriteBytes(backup, "[my own copy]\nkept=1\n");
    fs::last_write_time(backup, fs::file_time_type::clock::now() - std::chrono::hours(1));
    for (const fs::path& folder : {userFonts, programFolder / "fonts"}) {
        fs::create_directories(folder / ".HandyKIV.ttf.part");
        test_support::WriteBytes(folder / ".Courkiv.ttf.part", "someone's notes");
    }
    const auto stayed = [&] {
        EXPECT_EQ(test_support::ReadBytes(backup), "[my own copy]\nkept=1\n");
        for (const fs::path& folder : {userFonts, programFolder / "fonts"}) {
            EXPECT_TRUE(fs::is_directory(folder / ".HandyKIV.ttf.part")) << folder;
            EXPECT_EQ(test_support::ReadBytes(folder / ".Courkiv.ttf.part"), "someone's notes") << folder;
        }
    };
    ASSERT_EQ(Run(program, {"1"}, root / "out.txt"), 0) << test_support::ReadBytes(root / "out.txt");
    ExpectFontsInstalled();
    stayed();
    ASSERT_EQ(Run(program, {"2"}, root / "out.txt"), 0) << test_support::ReadBytes(root / "out.txt");
    for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(fs::exists(userFonts / installers::fonts::FontTable()[slot].file));
    stayed();
}

// Whether /proc/self/mem is here: a regular file whose read at its start fails with an input/output error, as a
// font file on a failing disk would. A link to it stands in for such a file.
bool ProcMemReads()
{
    struct stat st {};
    return ::stat("/proc/self/mem", &st) == 0 && S_ISREG(st.st_mode);
}

// The shell line that runs the program with writes failing past 8 KB, as on a full disk ("$0" the program, "$1"
// its argument).
const std::string kWritesFail = "ulimit -f 8 && trap '' XFSZ && exec \"$0\" \"$@\"";

// What cannot be read (a folder where the program folder's copy of a font goes; a font file whose read fails
// with an input/output error, in the user's fonts folder or in the program folder while writing there fails) is
// a failed step naming its path: "1" and "2" end with 1 and write the list, and the window comes up after its
// pass; none of them aborts (a folder and a failed read ended each with std::__ios_failure). The other fonts
// are installed, and what stood in the way is left as it was.
TEST_F(GlyphinProgramTest, WhatCannotBeReadIsAFailedStepAndNothingAborts)
{
    struct Case {
        const char* name;
        bool installFirst;
        std::function<fs::path()> spoil;  // returns what is left as it was
        std::string named;
        bool writesFail;
    };
    const fs::path programCopy = programFolder / "fonts" / "Courkiv.ttf";
    std::vector<Case> cases = {
        {"a folder where the program folder's copy goes", false,
         [&] {
             fs::create_directories(programCopy / "inside");
             return programCopy;
         },
         "Program folder copy of Courkiv.ttf not written, a folder is in the way: " + programCopy.string(), false},
    };
    if (ProcMemReads()) {
        cases.push_back({"a file in the user's fonts folder whose read fails", false,
                         [&] {
                             fs::create_directories(userFonts);
                             fs::create_symlink("/proc/self/mem", userFonts / "Courkiv.ttf");
                             return userFonts / "Courkiv.ttf";
                         },
                         "Courkiv.ttf could not be read, input/output error: " + (userFonts / "Courkiv.ttf").string(),
                         false});
        cases.push_back({"the program folder's copy whose read fails, while writing fails", true,
                         [&] {
                             fs::remove(programCopy);
                             fs::create_symlink("/proc/self/mem", programCopy);
                             return programCopy;
                         },
                         "Courkiv.ttf could not be read, input/output error: " + programCopy.string(), true});
    }
    for (const Case& c : cases) {
        for (const char* mode : {"1", "2", ""}) {
            SCOPED_TRACE(std::string(c.name) + ", Glyphin " + (*mode ? mode : "without arguments"));
            if (c.writesFail && !*mode) continue;  // the window's run is the same pass
            fs::remove_all(home);
            fs::remove_all(programFolder / "fonts");
            if (c.installFirst) {
                ASSERT_EQ(Run(program, {"1"}, root / "out.txt"), 0);
            }
            const fs::path left = c.spoil();
            if (!*mode) {
                const pid_t window = Start(program, {}, root / "out.txt");
                ASSERT_GT(window, 0);
                const auto passDone = [&] {
                    RegistryStore store(home / ".config" / "KIVORA" / "registry.ini");
                    return store.Load() && store.Read(installers::fonts::kCodePageKey, "857");
                };
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                int status = 0;
                bool ended = false;
                while (!passDone() && !(ended = waitpid(window, &status, WNOHANG) == window) &&
                       std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                EXPECT_FALSE(ended) << "status " << status << ": " << test_support::ReadBytes(root / "out.txt");
                if (!ended) {
                    EXPECT_TRUE(passDone());
                    kill(window, SIGTERM);
                    waitpid(window, &status, 0);
                }
            } else {
                const int code = c.writesFail ? RunShell(kWritesFail, {program, mode}, root / "out.txt")
                                              : Run(program, {mode}, root / "out.txt");
                const std::string said = test_support::ReadBytes(root / "out.txt");
                EXPECT_EQ(code, 1) << said;
                EXPECT_NE(said.find(c.named + "\n"), std::string::npos) << said;
            }
            EXPECT_TRUE(fs::exists(fs::symlink_status(left))) << "left as it was";
            for (const char* file : {"Courkivbd.ttf", "RomanKIV.ttf", "KIVlight.ttf", "HandyKIV.ttf"}) {
                if (std::string(mode) == "2") break;  // "2" clears them after installing them
                EXPECT_TRUE(test_support::ReadBytes(userFonts / file) == SuiteFont(file)) << file;
            }
        }
    }
}

// "2" whose installation pass failed (fontconfig held by a pipe in the fonts folder; the fonts folder itself a
// pipe, so that no font could go in) ends with 1 and names each failed step, as "1" does, instead of ending
// with 0 in silence. Nothing it did not put there is removed.
TEST_F(GlyphinProgramTest, ModeTwoEndsWithOneNamingEachFailedStep)
{
    extraEnvironment = {"KIV_FONTCONFIG_SECONDS=1"};
    struct Case {
        const char* name;
        fs::path pipe;
        std::vector<std::string> named;
    };
    const std::string held = "Fonts not loaded, fontconfig did not answer within 1 s; a pipe or device in a fonts "
                             "folder holds it: ";
    std::vector<std::string> folderAPipe = {held + userFonts.string()};
    for (const char* file : {"Courkiv.ttf", "Courkivbd.ttf", "RomanKIV.ttf", "KIVlight.ttf", "HandyKIV.ttf"})
        folderAPipe.push_back(std::string(file) + " not installed, a file stands where the folder goes: " +
                              userFonts.string());
    const std::vector<Case> cases = {
        {"a pipe in the fonts folder", userFonts / "x.ttf", {held + (userFonts / "x.ttf").string()}},
        {"the fonts folder a pipe", userFonts, folderAPipe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home);
        fs::create_directories(c.pipe.parent_path());
        ASSERT_EQ(mkfifo(c.pipe.c_str(), 0644), 0);
        const std::optional<int> code = RunEnding(program, {"2"}, {c.pipe});
        ASSERT_TRUE(code) << "it waits on the pipe";
        const std::string said = test_support::ReadBytes(root / "out.txt");
        EXPECT_EQ(*code, 1) << said;
        for (const std::string& step : c.named) EXPECT_NE(said.find(step + "\n"), std::string::npos) << step << "\n" << said;
        EXPECT_NE(said.find("Fonts not Installed"), std::string::npos) << said;
        EXPECT_TRUE(fs::is_fifo(c.pipe));
    }
}

// A pipe at a font's name in a program folder that cannot be written (writes failing as on a full disk; for a
// user who is not root, a folder without write permission too) is never read: the run names the copy it could
// not write and ends, the fonts already installed still providing their faces.
TEST_F(GlyphinProgramTest, APipeAtAFontsNameInAProgramFolderThatCannotBeWrittenIsNotWaitedOn)
{
    const fs::path fonts = programFolder / "fonts";
    const fs::path pipe = fonts / "RomanKIV.ttf";
    for (const bool byPermissions : {false, true}) {
        SCOPED_TRACE(byPermissions ? "a folder without write permission" : "writes failing");
        if (byPermissions && ::geteuid() == 0) continue;  // permissions do not stop root
        fs::remove_all(home);
        if (fs::exists(fonts)) fs::permissions(fonts, fs::perms::owner_all);
        fs::remove_all(fonts);
        ASSERT_EQ(Run(program, {"1"}, root / "out.txt"), 0);
        fs::remove(pipe);
        ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
        if (byPermissions) fs::permissions(fonts, fs::perms::owner_read | fs::perms::owner_exec);
        const std::optional<int> code = byPermissions ? RunEnding(program, {"1"}, {pipe})
                                                      : RunEnding("/bin/sh", {"-c", kWritesFail, program, "1"}, {pipe});
        fs::permissions(fonts, fs::perms::owner_all);
        ASSERT_TRUE(code) << "it waits on the pipe";
        const std::string said = test_support::ReadBytes(root / "out.txt");
        EXPECT_EQ(*code, 0) << said;
        EXPECT_NE(said.find("Program folder copy of RomanKIV.ttf not written"), std::string::npos) << said;
        EXPECT_TRUE(fs::is_fifo(pipe));
        EXPECT_FALSE(test_support::AReaderWaitsOn(pipe.c_str()));
        EXPECT_TRUE(test_support::ReadBytes(userFonts / "RomanKIV.ttf") == SuiteFont("RomanKIV.ttf"));
    }
}

// Runs the program in a shell with its address space limited to 1 GiB, some times what a run needs: a file read
// whole past that ends the program (std::bad_alloc) as a file read whole past the machine's memory would. The
// sanitizers' builds reserve far more address space than that, and run without the limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
const std::string kMemoryLimited = "exec \"$0\" \"$@\"";
#else
const std::string kMemoryLimited = "ulimit -v 1048576 && exec \"$0\" \"$@\"";
#endif

// A file of the user's far larger than any font, under a font's name or named like the suite's fonts in the
// fonts folder (an archive of them, say), is never read whole: "1" keeps it as the user's own (the face it keeps
// out is named, as for any file of the user's there) and installs the other four; "2" removes the five fonts it
// installed and keeps the archive, ending with 0. Read whole, such a file ended both with std::bad_alloc (134).
TEST_F(GlyphinProgramTest, AFileFarLargerThanAnyFontIsTheUsersAndIsNeverReadWhole)
{
    const std::uintmax_t size = std::uintmax_t(2) << 30;  // sparse: nothing is written
    const auto large = [&](const fs::path& file) {
        fs::create_directories(file.parent_path());
        test_support::WriteBytes(file, "");
        fs::resize_file(file, size);
    };

    large(userFonts / "Courkiv.ttf");
    int code = RunShell(kMemoryLimited, {program, "1"}, root / "out.txt");
    std::string said = test_support::ReadBytes(root / "out.txt");
    EXPECT_EQ(code, 1) << said;
    EXPECT_NE(said.find("Your own copy left in place: Courkiv.ttf\n"), std::string::npos) << said;
    EXPECT_EQ(fs::file_size(userFonts / "Courkiv.ttf"), size);
    for (const char* file : {"Courkivbd.ttf", "RomanKIV.ttf", "KIVlight.ttf", "HandyKIV.ttf"})
        EXPECT_TRUE(test_support::ReadBytes(userFonts / file) == SuiteFont(file)) << file;

    fs::remove(userFonts / "Courkiv.ttf");
    ASSERT_EQ(Run(program, {"1"}, root / "out.txt"), 0) << test_support::ReadBytes(root / "out.txt");
    large(userFonts / "HandyKIV-all.zip");
    code = RunShell(kMemoryLimited, {program, "2"}, root / "out.txt");
    said = test_support::ReadBytes(root / "out.txt");
    EXPECT_EQ(code, 0) << said;
    EXPECT_EQ(fs::file_size(userFonts / "HandyKIV-all.zip"), size);
    for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(fs::exists(userFonts / installers::fonts::FontTable()[slot].file));
    EXPECT_EQ(RecordCount(), 0u);
}

#ifdef KIV_TEST_WINDOW_MANAGER
// Glyphin's window as a user sees and clicks it: the program runs on an X server of the test's own with openbox
// managing it; what the window shows is read from the screen's pixels, clicks go through the X server.
class GlyphinWindowManagerTest : public GlyphinProgramTest {
protected:
    void SetUp() override
    {
        GlyphinProgramTest::SetUp();
        if (!desktop.Start()) GTEST_SKIP() << desktop.Problem();
        x = xcb_connect(desktop.Display().c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(x));
        extraEnvironment = {"DISPLAY=" + desktop.Display(), "QT_QPA_PLATFORM=xcb"};
    }
    void TearDown() override
    {
        if (x) xcb_disconnect(x);
        desktop.Stop();
    }

    // Waits for what must happen; the default allows a program started on a machine loaded to several times its
    // cores (Qt and fontconfig starting up) and returns as soon as it holds.
    static bool WaitFor(const std::function<bool()>& done, int seconds = 60)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    xcb_window_t Root() const { return test_support::RootOf(x); }
    xcb_atom_t Atom(const std::string& name) const { return test_support::AtomOf(x, name); }
    // The window the window manager lists for the process `pid`, or none yet.
    xcb_window_t WindowOf(pid_t pid) const { return test_support::ClientWindowOf(x, pid); }
    // Where the window's inside lies on the screen.
    platform::Rect ScreenRect(xcb_window_t w) const
    {
        xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(x, xcb_get_geometry(x, w), nullptr);
        xcb_translate_coordinates_reply_t* at =
            xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, w, Root(), 0, 0), nullptr);
        platform::Rect r;
        if (size && at) r = platform::Rect::fromSize(at->dst_x, at->dst_y, size->width, size->height);
        std::free(size);
        std::free(at);
        return r;
    }
    // The screen's pixels in r, as the X server shows them.
    platform::Surface ScreenPixels(const platform::Rect& r) const
    {
        platform::Surface picture(std::max(1, r.width()), std::max(1, r.height()));
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            x,
            xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, Root(), static_cast<std::int16_t>(r.left),
                          static_cast<std::int16_t>(r.top), static_cast<std::uint16_t>(r.width()),
                          static_cast<std::uint16_t>(r.height()), ~0u),
            nullptr);
        if (!image) return picture;
        const std::uint8_t* bytes = xcb_get_image_data(image);
        const std::size_t count = static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height());
        if (static_cast<std::size_t>(xcb_get_image_data_length(image)) >= count * 4) {
            std::vector<platform::Colour> pixels(count);  // 32 bits a pixel: blue, green, red, unused
            for (std::size_t i = 0; i < count; ++i)
                pixels[i] = static_cast<platform::Colour>(bytes[4 * i] << 16 | bytes[4 * i + 1] << 8 | bytes[4 * i + 2]);
            picture.writePixels({0, 0, r.width(), r.height()}, pixels);
        }
        std::free(image);
        return picture;
    }
    // The picture of the window `w` as the screen shows it once `shows` holds for it (the window read where it
    // stands at each look: the window manager may move it after it has taken it); `found` says whether it came
    // to hold within a minute (the last picture is returned otherwise).
    platform::Surface PictureOnceItShows(xcb_window_t w, const std::function<bool(const platform::Surface&)>& shows,
                                         bool& found) const
    {
        platform::Surface picture(1, 1);
        found = WaitFor([&] {
            picture = ScreenPixels(ScreenRect(w));
            return shows(picture);
        });
        return picture;
    }
    static int CountOf(const platform::Surface& picture, platform::Colour colour)
    {
        int n = 0;
        for (const platform::Colour c : picture.readPixels({0, 0, picture.width(), picture.height()})) n += c == colour;
        return n;
    }
    // The clear button ("Kiv Fonts clear and Reinstall") along the window's foot.
    void ClickClear(const platform::Rect& window) const
    {
        test_support::ClickOnScreenAt(x, window.left + platform::twipsToPixels(60) + 20, window.top + platform::twipsToPixels(5580) + 10);
    }
    // Closes the window through the window manager, as its close box does; true when the program then ends.
    bool CloseAndWait(xcb_window_t w, pid_t pid, int& status) const
    {
        test_support::CloseThroughWindowManager(x, w);
        if (WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10)) return true;
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return false;
    }

    test_support::PrivateDesktop desktop;
    xcb_connection_t* x = nullptr;
    static constexpr platform::Colour kDarkRed = 0x000080;
    static constexpr platform::Colour kText = 0x000000;
};

// Records that cannot be read: the window names the file in dark red on the screen, a click on the clear
// button removes nothing and leaves the file as it was, and the window closes. With the file removed, the next
// run records the fonts, shows no dark red, and its clear removes the fonts and their records.
TEST_F(GlyphinWindowManagerTest, RecordsThatCannotBeReadAreShownOnScreenAndTheNextRunAfterwardsWorks)
{
    ASSERT_EQ(Run(program, {"1"}, root / "out.txt"), 0) << test_support::ReadBytes(root / "out.txt");
    const fs::path file = home / ".config" / "KIVORA" / "registry.ini";
    const std::string damaged = test_support::ReadBytes(file) + std::string(64, '\0') + "\n";
    test_support::WriteBytes(file, damaged);
    const auto fontsInPlace = [&] {
        for (int slot = 0; slot < 5; ++slot)
            if (!fs::exists(userFonts / installers::fonts::FontTable()[slot].file)) return false;
        return true;
    };

    pid_t pid = Start(program, {}, root / "out.txt");
    ASSERT_GT(pid, 0);
    xcb_window_t w = XCB_NONE;
    int status = 0;
    ASSERT_TRUE(WaitFor([&] { return (w = WindowOf(pid)) != XCB_NONE; })) << "no window came up";
    bool shown = false;
    const platform::Surface damagedShown =
        PictureOnceItShows(w, [&](const platform::Surface& p) { return CountOf(p, kDarkRed) > 20; }, shown);
    gallery::save(damagedShown, "glyphin_on_screen_records_not_read");
    ASSERT_TRUE(shown) << "the screen does not show the records file named in dark red";
    ClickClear(ScreenRect(w));
    // The refused clear changes nothing: watched for a second, as soon as a font or the records change the
    // watch ends and the test fails.
    EXPECT_FALSE(WaitFor([&] { return !fontsInPlace() || test_support::ReadBytes(file) != damaged; }, 1))
        << "the refused clear changed the fonts or the records";
    EXPECT_TRUE(fontsInPlace());
    EXPECT_TRUE(test_support::ReadBytes(file) == damaged);
    EXPECT_GT(CountOf(ScreenPixels(ScreenRect(w)), kDarkRed), 20);
    EXPECT_TRUE(CloseAndWait(w, pid, status)) << "the program did not end when its window was closed";

    fs::remove(file);
    pid = Start(program, {}, root / "out.txt");
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitFor([&] { return (w = WindowOf(pid)) != XCB_NONE; })) << "no window came up";
    EXPECT_TRUE(WaitFor([&] {
        RegistryStore store(file);
        return store.Load() && store.Values(installers::fonts::kOwnFilesKey).size() == 5;
    })) << "the fonts were not recorded";
    // The picture checked is the one saved: the list on the screen, no dark red in it. Black lines of text are
    // a small part of the window: a window not painted yet shows black all over.
    const platform::Surface installedShown = PictureOnceItShows(w, [&](const platform::Surface& p) {
        const int text = CountOf(p, kText);
        return text > 50 && text < p.width() * p.height() / 4;
    }, shown);
    gallery::save(installedShown, "glyphin_on_screen_installed");
    ASSERT_TRUE(shown) << "the list is not on the screen";
    EXPECT_EQ(CountOf(installedShown, kDarkRed), 0);
    ClickClear(ScreenRect(w));
    EXPECT_TRUE(WaitFor([&] { return fs::is_empty(userFonts); })) << "the clear removed nothing";
    EXPECT_TRUE(WaitFor([&] { return Registry().Values(installers::fonts::kOwnFilesKey).empty(); }));
    EXPECT_TRUE(CloseAndWait(w, pid, status)) << "the program did not end when its window was closed";
}
// The window ends the program with what its list shows: with 1 after "Fonts not Installed" (a user's own file
// under a font's name keeps that face out), as "1" ends, and with 0 after a sound installation. Without fc-cache
// on the PATH the cache refresh after the pass, and after a click on the clear button, could not be started: the
// list shows it in dark red, the clear names it, and the window ends with 1 (it showed nothing and ended with 0).
TEST_F(GlyphinWindowManagerTest, TheWindowEndsWithTheCodeOfWhatItShows)
{
    struct Case {
        const char* name;
        bool usersFileInTheWay;
        int code;
        bool withoutFcCache = false;
    };
    const std::vector<std::string> onScreen = extraEnvironment;
    for (const Case& c : {Case{"a face not installed", true, 1}, Case{"all installed", false, 0},
                          Case{"fc-cache not on the PATH", false, 1, true}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home);
        extraEnvironment = onScreen;
        if (c.withoutFcCache) extraEnvironment.push_back("PATH=" + ProgramsWithoutFcCache().string());
        if (c.usersFileInTheWay) {
            fs::create_directories(userFonts);
            test_support::WriteBytes(userFonts / "Courkiv.ttf", SuiteFont("HandyKIV.ttf"));
        }
        const pid_t pid = Start(program, {}, root / "out.txt");
        ASSERT_GT(pid, 0);
        xcb_window_t w = XCB_NONE;
        ASSERT_TRUE(WaitFor([&] { return (w = WindowOf(pid)) != XCB_NONE; })) << "no window came up";
        const platform::Rect r = ScreenRect(w);
        ASSERT_TRUE(WaitFor([&] { return CountOf(ScreenPixels(r), kText) > 50; })) << "the list is not on the screen";
        if (c.usersFileInTheWay || c.withoutFcCache) {
            EXPECT_TRUE(WaitFor([&] { return CountOf(ScreenPixels(r), kDarkRed) > 20; }))
                << "the screen does not show the dark red lines";
        } else {
            EXPECT_EQ(CountOf(ScreenPixels(r), kDarkRed), 0);
        }
        const std::string notRefreshed =
            "Font cache not refreshed, fc-cache could not be started (it is not on the PATH): " + userFonts.string();
        if (c.withoutFcCache) {
            ClickClear(r);
            EXPECT_TRUE(WaitFor([&] {
                return test_support::ReadBytes(root / "out.txt").find(notRefreshed) != std::string::npos;
            })) << "the clear does not name the refresh it could not start: " << test_support::ReadBytes(root / "out.txt");
        }
        int status = 0;
        ASSERT_TRUE(CloseAndWait(w, pid, status)) << "the program did not end when its window was closed";
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.code);
    }
}

// A clear while fc-cache is held (a pipe come into the fonts folder once the window is up): the window shows why in
// dark red, the clear button keeps its first caption, and the program ends with 1 once the window is closed, as "2"
// ends. The reason went to the terminal alone, the button read "Kiv Fonts cleared and Reinstalled >> Ok" and the
// window ended with 0. The fonts themselves are gone.
TEST_F(GlyphinWindowManagerTest, AClearWhileFcCacheIsHeldShowsTheFailureInTheWindowAndEndsWithOne)
{
    extraEnvironment.push_back("KIV_FONTCONFIG_SECONDS=10");  // a first answer keeps it on a loaded machine
    const pid_t pid = Start(program, {}, root / "out.txt");
    ASSERT_GT(pid, 0);
    xcb_window_t w = XCB_NONE;
    ASSERT_TRUE(WaitFor([&] { return (w = WindowOf(pid)) != XCB_NONE; })) << "no window came up";
    bool shown = false;
    const platform::Surface installed = PictureOnceItShows(w, [&](const platform::Surface& p) {
        const int text = CountOf(p, kText);
        return text > 50 && text < p.width() * p.height() / 4;
    }, shown);
    ASSERT_TRUE(shown) << "the list is not on the screen";
    ASSERT_EQ(CountOf(installed, kDarkRed), 0);
    const platform::Rect r = ScreenRect(w);
    const platform::Rect button = platform::Rect::fromSize(r.left + platform::twipsToPixels(60),
                                                           r.top + platform::twipsToPixels(5580),
                                                           platform::twipsToPixels(5730), platform::twipsToPixels(390));
    // The pointer away from the button, which shows another face under it.
    const auto pointerAway = [&] {
        xcb_test_fake_input(x, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, Root(), static_cast<std::int16_t>(r.right + 40),
                            static_cast<std::int16_t>(r.bottom + 40), 0);
        xcb_flush(x);
    };
    pointerAway();
    platform::Surface captionBefore = ScreenPixels(button);
    ASSERT_TRUE(WaitFor([&] {
        const platform::Surface now = ScreenPixels(button);
        const bool still = now.readPixels({0, 0, now.width(), now.height()}) ==
                           captionBefore.readPixels({0, 0, captionBefore.width(), captionBefore.height()});
        captionBefore = now;
        return still;
    })) << "the button does not settle";

    const fs::path pipe = userFonts / "zz.ttf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    ClickClear(r);
    const platform::Surface failed =
        PictureOnceItShows(w, [&](const platform::Surface& p) { return CountOf(p, kDarkRed) > 20; }, shown);
    gallery::save(failed, "glyphin_on_screen_clear_cache_held");
    EXPECT_TRUE(shown) << "the window does not show the clear's failure";
    EXPECT_FALSE(fs::exists(userFonts / "Courkiv.ttf")) << "the clear removed nothing";
    pointerAway();
    EXPECT_TRUE(WaitFor([&] {
        const platform::Surface now = ScreenPixels(button);
        return now.readPixels({0, 0, now.width(), now.height()}) ==
               captionBefore.readPixels({0, 0, captionBefore.width(), captionBefore.height()});
    }, 10)) << "the clear button's caption changed: it says the clear was done";
    int status = 0;
    ASSERT_TRUE(CloseAndWait(w, pid, status)) << "the program did not end when its window was closed";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    const std::string said = test_support::ReadBytes(root / "out.txt");
    EXPECT_NE(said.find("Font cache not refreshed, fc-cache did not end within 10 s; a pipe or device in a fonts folder "
                        "holds it: " + pipe.string()),
              std::string::npos)
        << said;
    EXPECT_FALSE(test_support::AReaderWaitsOn(pipe.c_str())) << "a process still waits on the pipe";
}

// The rows of a picture that hold text (any pixel other than the background colour `paper`), grouped into runs
// of rows: one run per line of text while the lines stand apart.
std::vector<std::pair<int, int>> TextRowRuns(const platform::Surface& picture, int width, platform::Colour paper)
{
    std::vector<std::pair<int, int>> runs;  // first row, rows
    const std::vector<platform::Colour> pixels = picture.readPixels({0, 0, picture.width(), picture.height()});
    for (int y = 0; y < picture.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < width && !ink; ++x)
            ink = pixels[static_cast<std::size_t>(y * picture.width() + x)] != paper;
        if (!ink) continue;
        if (!runs.empty() && runs.back().first + runs.back().second == y)
            ++runs.back().second;
        else
            runs.push_back({y, 1});
    }
    return runs;
}

// A list far taller than the box (five "a file stands where the folder goes" lines, each over two lines, the
// records line under a long configuration folder, the fonts not installed): the lines are never drawn over one
// another. Each stands apart at its full height, the wheel scrolls the list to its last line, and the window
// still ends with 1, as its list shows a failure.
TEST_F(GlyphinWindowManagerTest, AListTallerThanItsBoxScrollsAndEveryLineStaysReadable)
{
    fs::create_directories(programFolder);
    test_support::WriteBytes(programFolder / "fonts", "a file, not a folder");
    const fs::path config = root / "a configuration folder with a rather long name" / "and another long one below it";
    extraEnvironment.push_back("XDG_CONFIG_HOME=" + config.string());
    fs::create_directories(config / "KIVORA" / "registry.ini" / "inside");  // records that cannot be read

    const pid_t pid = Start(program, {}, root / "out.txt");
    ASSERT_GT(pid, 0);
    xcb_window_t w = XCB_NONE;
    ASSERT_TRUE(WaitFor([&] { return (w = WindowOf(pid)) != XCB_NONE; })) << "no window came up";
    const platform::Rect r = ScreenRect(w);
    const platform::Rect box = platform::Rect::fromSize(r.left + platform::twipsToPixels(75), r.top + platform::twipsToPixels(120),
                                                        platform::twipsToPixels(5655), platform::twipsToPixels(5415));
    const int textWidth = box.width() - 16;  // the scroll bar stands at the box's right edge
    const platform::Colour paper = 0xFFFFFF;
    ASSERT_TRUE(WaitFor([&] { return CountOf(ScreenPixels(box), kDarkRed) > 20; })) << "the list is not on the screen";
    // One text line is at most this tall: the list's font is 8.25 points.
    constexpr int kTallestLine = 16;
    const auto expectLinesApart = [&](const platform::Surface& picture, const char* when) {
        SCOPED_TRACE(when);
        const auto runs = TextRowRuns(picture, textWidth, paper);
        EXPECT_GE(static_cast<int>(runs.size()), box.height() / kTallestLine) << "lines run into one another";
        for (const auto& [top, rows] : runs) EXPECT_LE(rows, kTallestLine) << "lines drawn over one another at row " << top;
    };
    const platform::Surface first = ScreenPixels(box);
    expectLinesApart(first, "the list's first lines");
    gallery::save(ScreenPixels(r), "glyphin_on_screen_long_list");

    // The wheel over the list, a notch at a time, until the scroll bar's thumb stands at its foot (just above
    // its lower arrow, where the first picture shows the bare track): the list is at its end.
    const platform::Point foot{box.width() - 7, box.height() - 25};
    const auto pixelAt = [](const platform::Surface& picture, platform::Point p) {
        return picture.readPixels(platform::Rect::fromSize(p.x, p.y, 1, 1)).front();
    };
    const platform::Colour bareTrack = pixelAt(first, foot);
    const auto wheelDown = [&] {
        xcb_test_fake_input(x, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, Root(), static_cast<std::int16_t>(box.left + 100),
                            static_cast<std::int16_t>(box.top + 100), 0);
        xcb_test_fake_input(x, XCB_BUTTON_PRESS, 5, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(x, XCB_BUTTON_RELEASE, 5, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(x);
    };
    EXPECT_TRUE(WaitFor([&] {
        if (pixelAt(ScreenPixels(box), foot) != bareTrack) return true;
        wheelDown();
        return false;
    })) << "the wheel does not take the list to its end";
    const platform::Surface last = ScreenPixels(box);
    EXPECT_NE(last.readPixels({0, 0, textWidth, 40}), first.readPixels({0, 0, textWidth, 40}))
        << "the list's top did not move";
    expectLinesApart(last, "the list's last lines");
    // The list's last two lines, "Fonts not Installed" and "Windows Restart and ReInstall", are dark red.
    const auto runs = TextRowRuns(last, textWidth, paper);
    ASSERT_GE(runs.size(), 2u);
    for (std::size_t i = runs.size() - 2; i < runs.size(); ++i) {
        const std::vector<platform::Colour> pixels =
            last.readPixels(platform::Rect::fromSize(0, runs[i].first, textWidth, runs[i].second));
        EXPECT_GT(std::count(pixels.begin(), pixels.end(), kDarkRed), 10) << "line at row " << runs[i].first;
    }
    EXPECT_GT(runs.back().first, box.height() - 2 * kTallestLine) << "the last line stands at the foot";
    gallery::save(ScreenPixels(r), "glyphin_on_screen_long_list_scrolled");

    int status = 0;
    ASSERT_TRUE(CloseAndWait(w, pid, status)) << "the program did not end when its window was closed";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}
#endif

}  // namespace
