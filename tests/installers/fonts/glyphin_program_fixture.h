#pragma once
// The real font installer run as a user runs it: a program folder of its own (the executable beside a
// "KIVCARD.OPS"), a temporary home folder, and its output gathered in a file. Shared by the tests of the
// program's modes and of its waits on fontconfig.

#include "installers/fonts/font_table.h"
#include "platform/textfile/registry_store.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace glyphin_test {

namespace fs = std::filesystem;
using platform::textfile::RegistryStore;

// Leaves a socket file at `path` (bound from its folder, as a socket's path must be short).
inline bool MakeSocket(const fs::path& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.filename().string();
    if (name.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const fs::path before = fs::current_path();
    fs::current_path(path.parent_path());
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    fs::current_path(before);
    ::close(fd);
    return bound;
}

// A file that is no regular file at `path`, as the name says: a socket (".socket"), a link to a device
// ("null.ttf"), else a pipe; its folder made first.
inline void MakeSpecialFile(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    if (path.extension() == ".socket") {
        ASSERT_TRUE(MakeSocket(path));
    } else if (path.filename() == "null.ttf") {
        fs::create_symlink("/dev/null", path);
    } else {
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    }
}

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
        // A test's own settings stand in place of the usual ones of their names (a shell takes the last of a name,
        // other programs the first).
        std::vector<std::string> env = extraEnvironment;
        const auto add = [&env](const std::string& setting) {
            const std::string name = setting.substr(0, setting.find('=') + 1);
            if (std::none_of(env.begin(), env.end(), [&](const std::string& e) { return e.starts_with(name); }))
                env.push_back(setting);
        };
        if (homeSetting == Home::Set) add("HOME=" + home.string());
        if (homeSetting == Home::Empty) add("HOME=");
        for (const std::string& setting : {"XDG_RUNTIME_DIR=" + runtime.string(), "TMPDIR=" + temporary.string(),
                                           std::string("PATH=/usr/bin:/bin"), std::string("QT_QPA_PLATFORM=offscreen")})
            add(setting);
        // The sanitizer build's settings (its suppressions of system libraries' leaks) reach the program too.
        for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (const char* value = std::getenv(name))
                env.push_back(std::string(name) + "=" + value);
        return env;
    }

    // Starts `program` with the arguments, the test's environment and its output (both streams) into `output`.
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
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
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

    // Runs a shell command line with its positional arguments ("$0" first).
    int RunShell(const std::string& commandLine, std::vector<std::string> arguments, const fs::path& output) const
    {
        arguments.insert(arguments.begin(), {"-c", commandLine});
        return Run("/bin/sh", std::move(arguments), output);
    }

    // Runs the program with a file size limit of `kilobytes`: a write past it fails as on a full disk (its
    // signal ignored, as the shell leaves it), while the small records file still fits.
    int RunWithFileSizeLimit(int kilobytes, const std::string& argument, const fs::path& output) const
    {
        return RunShell("ulimit -f " + std::to_string(kilobytes) + " && trap '' XFSZ && exec \"$0\" \"$1\"",
                        {program, argument}, output);
    }

    // Runs `program` with its output into out.txt for at most `limit` (a minute unless given): its exit code, or
    // none when it had not ended (it is then killed, and whatever waits on `pipes` let go by a writer).
    std::optional<int> RunEnding(const std::string& program, std::vector<std::string> arguments,
                                 const std::vector<fs::path>& pipes,
                                 std::chrono::seconds limit = std::chrono::seconds(60)) const
    {
        const pid_t pid = Start(program, std::move(arguments), root / "out.txt");
        if (pid < 0) return std::nullopt;
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        bool ended = false;
        while (!(ended = waitpid(pid, &status, WNOHANG) == pid) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (ended) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        kill(pid, SIGKILL);
        for (int i = 0; i < 8; ++i)
            for (const fs::path& pipe : pipes) {
                const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
            }
        waitpid(pid, &status, 0);
        return std::nullopt;
    }

    // The start script's font step.
    static std::string FontScript()
    {
        return (fs::path(KIV_DATA_DIR).parent_path() / "scripts" / "install-fonts.sh").string();
    }
    std::string FcList() const
    {
        const fs::path out = root / "fc-list.txt";
        EXPECT_EQ(Run("fc-list", {":", "family"}, out), 0);
        return test_support::ReadBytes(out);
    }

    // A folder of links to the programs of /usr/bin and /bin but fc-cache: put as PATH, fc-cache is missing and
    // every other program is found.
    fs::path ProgramsWithoutFcCache() const
    {
        const fs::path bin = root / "bin without fc-cache";
        if (fs::exists(bin)) return bin;
        fs::create_directories(bin);
        for (const char* folder : {"/usr/bin", "/bin"}) {
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(folder, ec)) {
                const std::string name = entry.path().filename().string();
                if (name.starts_with("fc-cache") || fs::exists(fs::symlink_status(bin / name))) continue;
                fs::create_symlink(entry.path(), bin / name, ec);
            }
        }
        return bin;
    }

    // A copy of the repository's start script with its font step and the real installer, and stand-ins for the
    // package installation, the build and the program, which writes $HOME into `started` when it is started.
    fs::path StartScriptStartingAStandIn(const fs::path& started) const
    {
        const fs::path repo = root / "repository";
        const fs::path source = fs::path(KIV_DATA_DIR).parent_path();
        fs::create_directories(repo / "scripts");
        for (const char* script : {"start.sh", "install-fonts.sh", "ask_fontconfig.py"})
            fs::copy_file(source / "scripts" / script, repo / "scripts" / script, fs::copy_options::overwrite_existing);
        const auto standIn = [&](const fs::path& file, const std::string& text) {
            fs::create_directories(file.parent_path());
            test_support::WriteBytes(file, "#!/bin/sh\n" + text + "\n");
            fs::permissions(file, fs::perms::owner_all);
        };
        standIn(repo / "scripts" / "install-deps.sh", "exit 0");
        standIn(repo / "scripts" / "build.sh", "exit 0");
        standIn(repo / "build" / "apps" / "glyphin" / "Glyphin", "exec '" + program + "' \"$@\"");
        standIn(repo / "build" / "apps" / "kiv3d" / "Kiv3D", "printf '%s' \"$HOME\" > '" + started.string() + "'");
        fs::create_directories(repo / "data");
        if (!fs::exists(fs::symlink_status(repo / "data" / "fonts")))
            fs::create_directory_symlink(source / "data" / "fonts", repo / "data" / "fonts");
        return repo / "scripts" / "start.sh";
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

    std::size_t RecordCount() const { return Registry().Values(installers::fonts::kOwnFilesKey).size(); }

    static std::string SuiteFont(const std::string& file)
    {
        return test_support::ReadBytes(fs::path(KIV_DATA_DIR) / "fonts" / file);
    }

    fs::path root = test_support::ScratchFolderOfThisTest("installers_glyphin");
    fs::path home = root / "home";
    fs::path runtime = root / "run";
    fs::path temporary = root / "tmp";
    fs::path programFolder = root / "program";
    fs::path userFonts = home / ".local" / "share" / "fonts";
    std::string program = (programFolder / "Glyphin").string();
    std::vector<std::string> extraEnvironment;
    // $HOME as the program gets it: the test's home folder, empty, or not set (as a service may start it).
    enum class Home { Set, Empty, Unset } homeSetting = Home::Set;
};

}  // namespace glyphin_test
