// fontconfig's every call in the installer is kept to its deadline, not only the first question: a pipe made in
// the fonts folder once fontconfig has first answered (where fontconfig looks again when a font is added, a face
// is looked for or the cache is refreshed) holds no later call beyond the deadline. The call that meets it fails
// naming the pipe, later calls fail at once, and no process is left waiting on the pipe.

#include "installers/fonts/font_installer.h"
#include "installers/fonts/fontconfig_font_system.h"
#include "installers/fonts/installed_file_record.h"

#include "tests/installers/fonts/in_a_child.h"
#include "tests/installers/fonts/fc_cache_stand_in.h"
#include "tests/support/scratch_files.h"
#include "tests/support/wait_for.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace installers::fonts {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A deadline short enough for a test, long enough for fontconfig's first answer on a loaded machine.
constexpr std::chrono::milliseconds kDeadline = 3s;
constexpr const char* kDeadlineSetting = "3";

// A scratch home with the system's fontconfig configuration (which looks in ~/.local/share/fonts and keeps its
// cache in ~/.cache/fontconfig), the deadline set as a user sets it; the settings put back afterwards.
class FontconfigFontSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kNames) {
            if (const char* value = std::getenv(name)) saved_[name] = value;
            ::unsetenv(name);
        }
        fs::create_directories(fontsFolder);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("KIV_FONTCONFIG_SECONDS", kDeadlineSetting, 1);
    }
    void TearDown() override
    {
        for (const char* name : kNames) {
            ::unsetenv(name);
            if (const auto it = saved_.find(name); it != saved_.end()) ::setenv(name, it->second.c_str(), 1);
        }
    }

    // Runs `work` in a child process, which writes its findings as "name=value" lines: the findings, or none when
    // the child had not ended within a minute (it waited on the pipe). Afterwards no process waits on `pipe`.
    std::optional<std::map<std::string, std::string>> InAChild(const std::function<void(std::ostream&)>& work)
    {
        const fs::path findings = root / "findings.txt";
        const std::optional<int> code = test_support::ExitCodeWithin([&] {
            std::ostringstream out;
            work(out);
            test_support::WriteBytes(findings, out.str());
            return 0;
        }, std::chrono::seconds(60));
        // A child killed while it waited leaves its reader on the pipe until a writer lets it go.
        for (int i = 0; i < 8 && !code; ++i) {
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        EXPECT_TRUE(test_support::WaitFor([&] { return !test_support::AReaderWaitsOn(pipe.c_str()); }))
            << "a process still waits on the pipe";
        if (code != 0) return std::nullopt;
        std::map<std::string, std::string> said;
        std::istringstream in(test_support::ReadBytes(findings));
        for (std::string line; std::getline(in, line);)
            if (const auto at = line.find('='); at != std::string::npos) said[line.substr(0, at)] = line.substr(at + 1);
        return said;
    }

    static std::string SuiteFont(const std::string& file)
    {
        return test_support::ReadBytes(fs::path(KIV_DATA_DIR) / "fonts" / file);
    }

    static constexpr const char* kNames[] = {"HOME", "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT",
                                             "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                             "KIV_FONTCONFIG_SECONDS"};
    fs::path root = test_support::ScratchFolderOfThisTest("installers_fonts");
    fs::path home = root / "home";
    fs::path fontsFolder = home / ".local" / "share" / "fonts";
    fs::path pipe = fontsFolder / "zz.ttf";
    std::map<std::string, std::string> saved_;
};

std::string Elapsed(std::chrono::steady_clock::time_point since)
{
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count());
}

// The installer's calls after the first answer, in the order a pass makes them: a font added, its face looked
// for, the cache refreshed. Adding and looking use what fontconfig read when it answered; the refresh reads the
// folder again, meets the pipe and is given up at the deadline, naming it. fontconfig is not asked again.
TEST_F(FontconfigFontSystemTest, APipeMadeInTheFontsFolderAfterTheFirstAnswerHoldsNoLaterCall)
{
    const auto findings = InAChild([&](std::ostream& out) {
        FontconfigFontSystem system(fontsFolder);
        out << "first=" << system.Problem() << "\n";
        test_support::WriteBytes(fontsFolder / "Courkiv.ttf", SuiteFont("Courkiv.ttf"));
        ::mkfifo(pipe.c_str(), 0644);
        out << "added=" << system.AddFont(fontsFolder / "Courkiv.ttf") << "\n";
        out << "known=" << system.FaceKnown("Courier Kiv") << "\n";
        system.FontsChanged();
        const auto refresh = std::chrono::steady_clock::now();
        out << "refresh=" << system.RefreshCache() << "\n";
        out << "refreshMs=" << Elapsed(refresh) << "\n";
        out << "problem=" << system.Problem() << "\n";
        // Once fontconfig is known to be held, nothing asks it again: the calls fail at once.
        const auto later = std::chrono::steady_clock::now();
        out << "laterAdded=" << system.AddFont(fontsFolder / "Courkiv.ttf") << "\n";
        out << "laterKnown=" << system.FaceKnown("Courier Kiv") << "\n";
        out << "laterMs=" << Elapsed(later) << "\n";
    });
    ASSERT_TRUE(findings) << "a call waited on the pipe";
    auto said = *findings;
    EXPECT_EQ(said["first"], "");
    EXPECT_EQ(said["added"], "1");
    EXPECT_EQ(said["known"], "1");
    const std::string named = "Font cache not refreshed, fc-cache did not end within 3 s; a pipe or device in a "
                              "fonts folder holds it: " + pipe.string();
    EXPECT_EQ(said["refresh"], named);
    EXPECT_LT(std::stol(said["refreshMs"]), 3000 + 5000) << "the refresh is given up at its deadline";
    EXPECT_EQ(said["problem"], named);
    EXPECT_EQ(said["laterAdded"], "0");
    EXPECT_EQ(said["laterKnown"], "0");
    EXPECT_LT(std::stol(said["laterMs"]), 1000);
    EXPECT_TRUE(fs::exists(fs::symlink_status(pipe))) << "left where it is";
}

// A font file that is a pipe by the time it is added (swapped in after it was written) holds fontconfig while it
// reads it: the call is given up at the deadline and fails naming the pipe, and later calls fail at once.
TEST_F(FontconfigFontSystemTest, AFontThatIsAPipeWhenItIsAddedHoldsTheCallNoLongerThanTheDeadline)
{
    const auto findings = InAChild([&](std::ostream& out) {
        FontconfigFontSystem system(fontsFolder);
        out << "first=" << system.Problem() << "\n";
        ::mkfifo(pipe.c_str(), 0644);
        const auto added = std::chrono::steady_clock::now();
        out << "added=" << system.AddFont(pipe) << "\n";
        out << "addedMs=" << Elapsed(added) << "\n";
        out << "problem=" << system.Problem() << "\n";
        const auto later = std::chrono::steady_clock::now();
        out << "laterKnown=" << system.FaceKnown("Courier Kiv") << "\n";
        out << "laterMs=" << Elapsed(later) << "\n";
    });
    ASSERT_TRUE(findings) << "a call waited on the pipe";
    auto said = *findings;
    EXPECT_EQ(said["first"], "");
    EXPECT_EQ(said["added"], "0");
    EXPECT_GE(std::stol(said["addedMs"]), 3000 - 50);
    EXPECT_LT(std::stol(said["addedMs"]), 3000 + 5000);
    EXPECT_EQ(said["problem"], "Fonts not loaded, fontconfig did not answer within 3 s; a pipe or device in a fonts "
                               "folder holds it: " + pipe.string());
    EXPECT_EQ(said["laterKnown"], "0");
    EXPECT_LT(std::stol(said["laterMs"]), 1000);
}

// fc-cache keeps its cache under the home folder: started without $HOME or with it empty (by a service, say), it
// finds no cache folder it can write ("No writable cache directories") and ends with 1, and the refresh was taken
// as done. It is given the home folder the installer uses (the account's), and its exit code counts: a refresh
// that failed is named. A stand-in for fc-cache notes the home folder it was given and, as fc-cache, fails
// without one.
TEST_F(FontconfigFontSystemTest, FcCacheGetsTheHomeFolderInUseAndItsExitCodeCounts)
{
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    pipe = root / "a pipe nothing reads";  // InAChild's look for a process waiting on it finds none
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const fs::path bin = root / "bin";
    test_support::WriteFcCacheNotingItsHome(bin);
    const fs::path configuration = root / "fonts.conf";
    test_support::WriteConfigurationWithCacheIn(configuration, root / "cache");
    const fs::path withoutFcCache = root / "bin without fc-cache";
    fs::create_directories(withoutFcCache);
    struct Case {
        const char* name;
        std::optional<std::string> home;
        const char* code;  // the stand-in's exit code once it has a home folder
        std::string given;  // the home folder fc-cache was given ("" when it did not run)
        std::string said;
        bool onThePath = true;
    };
    const std::vector<Case> cases = {
        {"HOME not set", std::nullopt, "0", account->pw_dir, ""},
        {"HOME empty", "", "0", account->pw_dir, ""},
        {"HOME set", home.string(), "0", home.string(), ""},
        {"fc-cache failing", home.string(), "3", home.string(),
         "Font cache not refreshed, fc-cache ended with exit code 3: " + fontsFolder.string()},
        // Not there at all, it counted as a refreshed cache.
        {"fc-cache not on the PATH", home.string(), "0", "",
         "Font cache not refreshed, fc-cache could not be started (it is not on the PATH): " + fontsFolder.string(), false},
        {"fc-cache not on the PATH, HOME not set", std::nullopt, "0", "",
         "Font cache not refreshed, fc-cache could not be started (it is not on the PATH): " + fontsFolder.string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::WriteBytes(bin / "fc-cache.code", c.code);
        fs::remove(bin / "fc-cache.home");
        const auto findings = InAChild([&](std::ostream& out) {
            if (c.home) ::setenv("HOME", c.home->c_str(), 1);
            else ::unsetenv("HOME");
            ::setenv("PATH", (c.onThePath ? bin.string() + ":/usr/bin:/bin" : withoutFcCache.string()).c_str(), 1);
            ::setenv("FONTCONFIG_FILE", configuration.c_str(), 1);
            FontconfigFontSystem system(fontsFolder);
            // The home folder fontconfig's child was started with, and the quick look reads: fc-cache's.
            out << "home=" << (std::getenv("HOME") ? std::getenv("HOME") : "(not set)") << "\n";
            out << "first=" << system.Problem() << "\n";
            system.FontsChanged();
            out << "refresh=" << system.RefreshCache() << "\n";
            out << "problem=" << system.Problem() << "\n";
        });
        ASSERT_TRUE(findings);
        auto said = *findings;
        EXPECT_EQ(said["first"], "");
        EXPECT_EQ(said["home"], c.home && !c.home->empty() ? *c.home : std::string(account->pw_dir));
        EXPECT_EQ(test_support::ReadBytes(bin / "fc-cache.home"), c.given);
        EXPECT_EQ(said["refresh"], c.said);
        EXPECT_EQ(said["problem"], "") << "a failed refresh does not hold fontconfig";
    }
}

// A whole installation pass with the pipe made after the first answer: every font goes in whole and recorded,
// the records file stays readable, no temporary file is left, and the cache refresh fails naming the pipe.
TEST_F(FontconfigFontSystemTest, AnInstallationPassMeetingThePipeSpoilsNothing)
{
    const fs::path records = home / ".config" / "KIVORA" / "registry.ini";
    const auto findings = InAChild([&](std::ostream& out) {
        FontconfigFontSystem system(fontsFolder);
        out << "first=" << system.Problem() << "\n";
        ::mkfifo(pipe.c_str(), 0644);
        platform::textfile::RegistryStore registry(records);
        registry.Load();
        FontInstaller installer({root / "program" / "fonts", fontsFolder}, registry, system, [](int resource) {
            for (const FontSlot& row : FontTable())
                if (row.resource == resource && fs::exists(fs::path(KIV_DATA_DIR) / "fonts" / row.file))
                    return std::optional<std::string>(SuiteFont(row.file));
            return std::optional<std::string>();
        });
        installer.InstallAllFonts();
        out << "refresh=" << system.RefreshCache() << "\n";
        for (int slot = 0; slot < 5; ++slot)
            out << FontTable()[slot].file << "=" << static_cast<int>(installer.Statuses()[slot].state) << "\n";
    });
    ASSERT_TRUE(findings) << "a call waited on the pipe";
    auto said = *findings;
    EXPECT_EQ(said["first"], "");
    EXPECT_NE(said["refresh"].find("holds it: " + pipe.string()), std::string::npos) << said["refresh"];
    platform::textfile::RegistryStore registry(records);
    ASSERT_TRUE(registry.Load()) << "the records file is readable";
    for (int slot = 0; slot < 5; ++slot) {
        const std::string file = FontTable()[slot].file;
        SCOPED_TRACE(file);
        EXPECT_EQ(said[file], std::to_string(static_cast<int>(FontState::Installed)));
        EXPECT_TRUE(test_support::ReadBytes(fontsFolder / file) == SuiteFont(file)) << "whole";
        EXPECT_EQ(registry.Read(kOwnFilesKey, file), RecordText(RecordOfBytes(SuiteFont(file))));
    }
    for (const auto& entry : fs::directory_iterator(fontsFolder))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left: " << entry.path();
}

}  // namespace
}  // namespace installers::fonts
