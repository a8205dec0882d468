// Runs the real font installer with a temporary home folder in each command-line mode.

#include "installers/fonts/command_line.h"
#include "installers/fonts/font_table.h"
#include "platform/textfile/registry_store.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using platform::textfile::RegistryStore;

class GlyphinProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(home);
        fs::create_directories(programFolder);
        fs::create_directories(runtime);
        fs::create_directories(temporary);
        // A program folder of its own: the executable beside a "KIVCARD.OPS".
        fs::copy_file(GLYPHIN_PROGRAM, programFolder / "Glyphin");
        fs::copy_file(fs::path(KIV_DATA_DIR) / "KIVCARD.OPS", programFolder / "KIVCARD.OPS");
    }

    std::vector<std::string> Environment() const
    {
        std::vector<std::string> env = {"HOME=" + home.string(), "XDG_RUNTIME_DIR=" + runtime.string(),
                                        "TMPDIR=" + temporary.string(), "PATH=/usr/bin:/bin",
                                        "QT_QPA_PLATFORM=offscreen"};
        // The sanitizer build's settings (its suppressions of system libraries' leaks) reach the program too.
        for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (const char* value = std::getenv(name))
                env.push_back(std::string(name) + "=" + value);
        return env;
    }

    // Starts `program` with the arguments, the test's environment and its output into `output`.
    pid_t Start(const std::string& program, std::vector<std::string> arguments, const fs::path& output) const
    {
        std::vector<std::string> env = Environment();
        arguments.insert(arguments.begin(), program);
        std::vector<char*> argv, envp;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0 ? pid : -1;
    }

    int Run(const std::string& program, std::vector<std::string> arguments, const fs::path& output) const
    {
        const pid_t pid = Start(program, std::move(arguments), output);
        if (pid < 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string FcList() const
    {
        const fs::path out = root / "fc-list.txt";
        EXPECT_EQ(Run("fc-list", {":", "family"}, out), 0);
        return test_support::ReadBytes(out);
    }

    RegistryStore Registry() const
    {
        RegistryStore store(home / ".config" / "KIVORA" / "registry.ini");
        EXPECT_TRUE(store.Load());
        return store;
    }

    void ExpectFontsInstalled() const
    {
        RegistryStore registry = Registry();
        for (int slot = 0; slot < 5; ++slot) {
            const auto& row = installers::fonts::FontTable()[slot];
            SCOPED_TRACE(row.file);
            EXPECT_EQ(test_support::ReadBytes(programFolder / "fonts" / row.file),
                      test_support::ReadBytes(fs::path(KIV_DATA_DIR) / "fonts" / row.file));
            EXPECT_TRUE(fs::exists(userFonts / row.file));
            EXPECT_EQ(registry.Read(installers::fonts::kFontKey, std::string(row.face) + " (TrueType)"), row.file);
        }
        EXPECT_FALSE(fs::exists(userFonts / "Sserife.fon"));
        EXPECT_EQ(registry.Read(installers::fonts::kCodePageKey, "857"), "c_857.nls");
        EXPECT_NE(FcList().find("Courier Kiv"), std::string::npos);
    }

    fs::path root = test_support::ScratchFolderOfThisTest("installers_glyphin");
    fs::path home = root / "home";
    fs::path runtime = root / "run";
    fs::path temporary = root / "tmp";
    fs::path programFolder = root / "program";
    fs::path userFonts = home / ".local" / "share" / "fonts";
    std::string program = (programFolder / "Glyphin").string();
};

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

}  // namespace
