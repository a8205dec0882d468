// fontconfig held by a pipe, socket or device where it reads (among its configuration files, in its fonts
// folders) never holds any of the five starts that ask it for longer than their deadline: Glyphin "1", "2" and
// without arguments, the start script's font step and the start script itself. Each ends with 1, naming what the
// quick look found or else that fontconfig did not answer and where to look, and nothing of the wait is left
// behind (no process waits on the pipe afterwards). A pipe where fontconfig never opens it stops nothing: every
// start does its work.

#include "installers/fonts/command_line.h"
#include "tests/installers/fonts/glyphin_program_fixture.h"
#include "tests/installers/fonts/in_a_child.h"

#include <gtest/gtest.h>

#include "tests/support/wait_for.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using glyphin_test::GlyphinProgramTest;

// The folders a place is made in.
struct Places {
    fs::path root;
    fs::path home;
    fs::path userFonts;
};

// What a place made: the pipe (or socket, or link to a device) and what the message names (empty: only that
// fontconfig did not answer, and where to look), with the settings it needs.
struct Made {
    fs::path pipe;
    std::string named;
    std::vector<std::string> environment;
};

struct PipePlace {
    const char* name;
    bool fontsFirst;  // the fonts are installed before it is made
    std::function<Made(const Places&)> make;
};

// Named in the tests' names and traces by its name.
void PrintTo(const PipePlace& place, std::ostream* out) { *out << place.name; }

// A configuration file holding `inside`, with the user's fonts folder and cache (so that fc-list finds the
// installed fonts through it too).
void Configuration(const fs::path& file, const std::string& inside)
{
    fs::create_directories(file.parent_path());
    test_support::WriteBytes(file, "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir prefix=\"xdg\">fonts</dir>\n"
                                   "<cachedir prefix=\"xdg\">fontconfig</cachedir>\n" + inside + "</fontconfig>\n");
}

fs::path Special(const fs::path& path)
{
    glyphin_test::MakeSpecialFile(path);
    return path;
}

std::string LinkText(const fs::path& link) { return link.string() + ", a link to " + fs::canonical(link).string(); }

// Where fontconfig opens it and waits.
const std::vector<PipePlace>& WaitingPlaces()
{
    static const std::vector<PipePlace> places = {
        // Among the configuration files.
        {"AFolderNamedLikeAConfigurationFileInConfD", false, [](const Places& p) {
             Configuration(p.root / "etc-fonts" / "fonts.conf", "<include ignore_missing=\"yes\">conf.d</include>\n");
             const fs::path pipe = Special(p.root / "etc-fonts" / "conf.d" / "50-mine.conf" / "10-pipe.conf");
             return Made{pipe, pipe.string(), {"FONTCONFIG_PATH=" + (p.root / "etc-fonts").string()}};
         }},
        {"FontconfigFileStartingWithTilde", false, [](const Places& p) {
             const fs::path pipe = Special(p.home / "my-fonts.conf");
             return Made{pipe, pipe.string(), {"FONTCONFIG_FILE=~/my-fonts.conf"}};
         }},
        {"TheSecondFolderOfFontconfigPath", false, [](const Places& p) {
             fs::create_directories(p.root / "a");
             const fs::path pipe = Special(p.root / "b" / "fonts.conf");
             return Made{pipe, pipe.string(), {"FONTCONFIG_PATH=" + (p.root / "a").string() + ":" + (p.root / "b").string()}};
         }},
        // /etc/fonts/local.conf and conf.avail, in a system root of the test's own: the system's are not touched.
        {"LocalConfOfTheSystemFolder", false, [](const Places& p) {
             const fs::path system = p.root / "sysroot" / "etc" / "fonts";
             Configuration(system / "fonts.conf", "<include ignore_missing=\"yes\">conf.d</include>\n");
             Configuration(system / "conf.d" / "51-local.conf", "<include ignore_missing=\"yes\">local.conf</include>\n");
             const fs::path pipe = Special(system / "local.conf");
             return Made{pipe, pipe.string(), {"FONTCONFIG_SYSROOT=" + (p.root / "sysroot").string()}};
         }},
        {"ConfAvailBehindALinkOfConfD", false, [](const Places& p) {
             const fs::path system = p.root / "sysroot" / "etc" / "fonts";
             Configuration(system / "fonts.conf", "<include ignore_missing=\"yes\">conf.d</include>\n");
             const fs::path pipe =
                 Special(p.root / "sysroot" / "usr" / "share" / "fontconfig" / "conf.avail" / "10-hinting.conf");
             fs::create_directories(system / "conf.d");
             fs::create_symlink(pipe, system / "conf.d" / "10-hinting.conf");
             return Made{pipe, LinkText(system / "conf.d" / "10-hinting.conf"),
                         {"FONTCONFIG_SYSROOT=" + (p.root / "sysroot").string()}};
         }},
        // fontconfig takes a relative XDG_CONFIG_HOME as it stands and looks for it in its configuration folder.
        {"ARelativeXdgConfigHome", false, [](const Places& p) {
             Configuration(p.root / "etc-fonts" / "fonts.conf",
                           "<include ignore_missing=\"yes\" prefix=\"xdg\">fontconfig/conf.d</include>\n"
                           "<include ignore_missing=\"yes\" prefix=\"xdg\">fontconfig/fonts.conf</include>\n");
             const fs::path pipe = Special(p.root / "etc-fonts" / "relative" / "fontconfig" / "fonts.conf");
             return Made{pipe, pipe.string(),
                         {"FONTCONFIG_PATH=" + (p.root / "etc-fonts").string(), "XDG_CONFIG_HOME=relative"}};
         }},
        {"AnIncludeOfAPipeByItsPath", false, [](const Places& p) {
             const fs::path pipe = Special(p.root / "elsewhere" / "mine.conf");
             Configuration(p.root / "fonts.conf", "<include ignore_missing=\"yes\">" + pipe.string() + "</include>\n");
             return Made{pipe, pipe.string(), {"FONTCONFIG_FILE=" + (p.root / "fonts.conf").string()}};
         }},
        // In the fonts folders.
        {"UnderAFontsNameInTheUsersFontsFolder", false, [](const Places& p) {
             const fs::path pipe = Special(p.userFonts / "Courkiv.ttf");
             return Made{pipe, pipe.string(), {}};
         }},
        {"TheUsersFontsFolderItself", false, [](const Places& p) {
             const fs::path pipe = Special(p.userFonts);
             return Made{pipe, pipe.string(), {}};
         }},
        {"BelowAFolderOfTheConfiguration", false, [](const Places& p) {
             Configuration(p.root / "fonts.conf", "<dir>~/.fonts</dir>\n");
             const fs::path pipe = Special(p.home / ".fonts" / "more" / "x.ttf");
             return Made{pipe, pipe.string(), {"FONTCONFIG_FILE=" + (p.root / "fonts.conf").string()}};
         }},
        {"BelowAFolderOfTheConfigurationWithTheFontsInPlace", true, [](const Places& p) {
             Configuration(p.root / "fonts.conf", "<dir>~/.fonts</dir>\n");
             const fs::path pipe = Special(p.home / ".fonts" / "x.ttf");
             return Made{pipe, pipe.string(), {"FONTCONFIG_FILE=" + (p.root / "fonts.conf").string()}};
         }},
        {"AFolderTheConfigurationNamesThatIsAPipe", false, [](const Places& p) {
             const fs::path pipe = Special(p.root / "configured");
             Configuration(p.root / "fonts.conf", "<dir>" + pipe.string() + "</dir>\n");
             return Made{pipe, pipe.string(), {"FONTCONFIG_FILE=" + (p.root / "fonts.conf").string()}};
         }},
        // In fontconfig's cache folder, at the name of the user's fonts folder's cache file (made by fc-cache with
        // that configuration): fontconfig reads it when it goes through that folder.
        {"TheCacheFileOfTheUsersFontsFolder", false, [](const Places& p) {
             const fs::path configuration = p.root / "fonts.conf";
             const fs::path cache = p.root / "cache";
             fs::create_directories(p.userFonts);
             test_support::WriteBytes(configuration, "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" + p.userFonts.string() +
                                                         "</dir>\n<cachedir>" + cache.string() + "</cachedir>\n</fontconfig>\n");
             const std::string build = "FONTCONFIG_FILE='" + configuration.string() + "' fc-cache '" + p.userFonts.string() + "'";
             EXPECT_EQ(std::system(build.c_str()), 0);
             fs::path file;
             for (const auto& entry : fs::directory_iterator(cache))
                 if (entry.path().filename().string().find(".cache-") != std::string::npos) file = entry.path();
             EXPECT_FALSE(file.empty()) << "fc-cache wrote no cache file";
             fs::remove(file);
             const fs::path pipe = Special(file);
             return Made{pipe, pipe.string(), {"FONTCONFIG_FILE=" + configuration.string()}};
         }},
        // Behind a link to a folder, with a link round to the fonts folder itself, as some users keep one.
        {"BehindALinkToAFolder", false, [](const Places& p) {
             fs::create_directories(p.userFonts);
             fs::create_directory_symlink("..", p.userFonts / "up");
             fs::create_directories(p.root / "elsewhere");
             fs::create_directory_symlink(p.root / "elsewhere", p.userFonts / "linked");
             const fs::path pipe = Special(p.root / "elsewhere" / "deep" / "x.ttf");
             return Made{pipe, (p.userFonts / "linked" / "deep" / "x.ttf").string(), {}};
         }},
    };
    return places;
}

// Where fontconfig never opens it, or opening it does not wait.
const std::vector<PipePlace>& QuietPlaces()
{
    static const std::vector<PipePlace> places = {
        {"InConfDUnderANameFontconfigDoesNotRead", false, [](const Places& p) {
             Configuration(p.root / "etc-fonts" / "fonts.conf", "<include ignore_missing=\"yes\">conf.d</include>\n");
             Special(p.root / "etc-fonts" / "conf.d" / "10-notes");
             const fs::path pipe = Special(p.root / "etc-fonts" / "conf.d" / "zz.conf");
             return Made{pipe, "", {"FONTCONFIG_PATH=" + (p.root / "etc-fonts").string()}};
         }},
        {"TheUsersFontsConfWithARelativeXdgConfigHome", false, [](const Places& p) {
             Configuration(p.root / "etc-fonts" / "fonts.conf",
                           "<include ignore_missing=\"yes\" prefix=\"xdg\">fontconfig/fonts.conf</include>\n");
             const fs::path pipe = Special(p.home / ".config" / "fontconfig" / "fonts.conf");
             return Made{pipe, "", {"FONTCONFIG_PATH=" + (p.root / "etc-fonts").string(), "XDG_CONFIG_HOME=relative"}};
         }},
        // fontconfig opens only its cache files there.
        {"InTheCacheFolderUnderANameThatIsNoCacheFile", false, [](const Places& p) {
             const fs::path configuration = p.root / "fonts.conf";
             Configuration(configuration, "<cachedir>" + (p.root / "cache").string() + "</cachedir>\n");
             return Made{Special(p.root / "cache" / "notes"), "", {"FONTCONFIG_FILE=" + configuration.string()}};
         }},
        {"HiddenInAFontsFolder", false, [](const Places& p) {
             Special(p.userFonts / ".cache" / "x.ttf");
             return Made{Special(p.userFonts / ".x.ttf"), "", {}};
         }},
        {"ASocketInAFontsFolder", false, [](const Places& p) {
             return Made{Special(p.userFonts / "more" / "x.socket"), "", {}};
         }},
        {"ALinkToADeviceInAFontsFolder", false, [](const Places& p) {
             return Made{Special(p.userFonts / "more" / "null.ttf"), "", {}};
         }},
    };
    return places;
}

class GlyphinFontconfigStartsTest : public GlyphinProgramTest, public ::testing::WithParamInterface<PipePlace> {
protected:
    // A copy of the repository's start script with its font step and the real installer, and stand-ins for the
    // package installation, the build and the program (which notes that it was started).
    fs::path StartScript()
    {
        const fs::path repo = root / "repo";
        const fs::path source = fs::path(KIV_DATA_DIR).parent_path();
        fs::create_directories(repo / "scripts");
        for (const char* script : {"start.sh", "install-fonts.sh", "ask_fontconfig.py"})
            fs::copy_file(source / "scripts" / script, repo / "scripts" / script);
        const auto standIn = [&](const fs::path& file, const std::string& text) {
            fs::create_directories(file.parent_path());
            test_support::WriteBytes(file, "#!/bin/sh\n" + text + "\n");
            fs::permissions(file, fs::perms::owner_all);
        };
        standIn(repo / "scripts" / "install-deps.sh", "exit 0");
        standIn(repo / "scripts" / "build.sh", "exit 0");
        standIn(repo / "build" / "apps" / "glyphin" / "Glyphin", "exec '" + program + "' \"$@\"");
        standIn(repo / "build" / "apps" / "kiv3d" / "Kiv3D", ": > '" + programStarted.string() + "'");
        fs::create_directories(repo / "data");
        fs::create_directory_symlink(source / "data" / "fonts", repo / "data" / "fonts");
        return repo / "scripts" / "start.sh";
    }

    static std::string FontScript()
    {
        return (fs::path(KIV_DATA_DIR).parent_path() / "scripts" / "install-fonts.sh").string();
    }

    enum class Launch { ModeOne, ModeTwo, Window, FontStep, StartScript };
    static const char* NameOf(Launch start)
    {
        switch (start) {
        case Launch::ModeOne: return "Glyphin 1";
        case Launch::ModeTwo: return "Glyphin 2";
        case Launch::Window: return "Glyphin without arguments";
        case Launch::FontStep: return "the start script's font step";
        case Launch::StartScript: return "the start script";
        }
        return "";
    }
    // Runs the start with its output into out.txt; its exit code, or none when it had not ended within `limit`.
    std::optional<int> RunStart(Launch start, const fs::path& pipe, std::chrono::seconds limit = std::chrono::seconds(60))
    {
        fs::remove(programStarted);
        switch (start) {
        case Launch::ModeOne: return RunEnding(program, {"1"}, {pipe}, limit);
        case Launch::ModeTwo: return RunEnding(program, {"2"}, {pipe}, limit);
        case Launch::Window: return RunEnding(program, {}, {pipe}, limit);
        case Launch::FontStep: return RunEnding("bash", {FontScript(), program}, {pipe}, limit);
        case Launch::StartScript: return RunEnding("bash", {startScript.string()}, {pipe}, limit);
        }
        return std::nullopt;
    }

    fs::path programStarted = root / "program started";
    fs::path startScript = StartScript();
};

// Where fontconfig waits: each start ends with 1 within its deadline, saying that fontconfig did not answer and
// naming what holds it, however far fontconfig had got when the deadline came; the start script starts no
// program. The pipe is left where it is, and no process is left waiting on it. A deadline of 1 s, and one of a
// millisecond, within which fontconfig says nothing, as on a machine too loaded for it to say in time that it had
// read its configuration: a pipe in the cache folder was then not looked for, and the message sent the user to
// the configuration files.
class FontconfigWaitsTest : public GlyphinFontconfigStartsTest {};
TEST_P(FontconfigWaitsTest, EveryStartEndsWithinItsDeadlineNamingWhatHoldsFontconfig)
{
    const PipePlace& place = GetParam();
    if (place.fontsFirst) {
        ASSERT_EQ(Run(program, {"1"}, root / "out.txt"), 0) << test_support::ReadBytes(root / "out.txt");
    }
    const Made made = place.make({root, home, userFonts});
    for (const auto& [typed, named] : std::vector<std::pair<std::string, std::string>>{{"1", "1 s"}, {"0.001", "0.001 s"}}) {
        SCOPED_TRACE("KIV_FONTCONFIG_SECONDS=" + typed);
        extraEnvironment = {"KIV_FONTCONFIG_SECONDS=" + typed};
        extraEnvironment.insert(extraEnvironment.end(), made.environment.begin(), made.environment.end());
        for (const Launch start : {Launch::ModeOne, Launch::ModeTwo, Launch::Window, Launch::FontStep, Launch::StartScript}) {
            SCOPED_TRACE(NameOf(start));
            const std::optional<int> code = RunStart(start, made.pipe);
            ASSERT_TRUE(code) << "it waits on the pipe";
            const std::string said = test_support::ReadBytes(root / "out.txt");
            EXPECT_EQ(*code, 1) << said;
            const bool program = start == Launch::ModeOne || start == Launch::ModeTwo || start == Launch::Window;
            const std::string opening =
                std::string(program ? "Fonts not loaded, " : "") + "fontconfig did not answer within " + named;
            EXPECT_NE(said.find(opening), std::string::npos) << said;
            EXPECT_NE(said.find(" holds it: " + made.named + "\n"), std::string::npos) << said;
            EXPECT_FALSE(fs::exists(programStarted)) << "a program was started that would wait on the pipe";
            EXPECT_TRUE(fs::exists(fs::symlink_status(made.pipe))) << "left where it is";
            EXPECT_FALSE(test_support::AReaderWaitsOn(made.pipe.c_str())) << "a process still waits on the pipe";
        }
    }
}

// The deadline as a user may type it (a leading or trailing decimal point, a trailing zero, a figure below a
// millisecond) is taken the same way by Glyphin and the start script's font step, and named alike: the font step
// took ".5" and "1." for 60 s, named "0.50" so and a tenth of a millisecond as it was typed, where Glyphin waited
// 0.5 s and 1 s and named "0.5 s" and "0 s".
class FontconfigDeadlineTextTest : public GlyphinFontconfigStartsTest {};
TEST_F(FontconfigDeadlineTextTest, GlyphinAndTheFontStepTakeAndNameTheSameDeadline)
{
    const fs::path pipe = userFonts / "x.ttf";
    glyphin_test::MakeSpecialFile(pipe);
    for (const auto& [typed, named] : std::vector<std::pair<std::string, std::string>>{
             {".5", "0.5 s"}, {"1.", "1 s"}, {"0.50", "0.5 s"}, {"0.0001", "0.001 s"}}) {
        SCOPED_TRACE("KIV_FONTCONFIG_SECONDS=" + typed);
        extraEnvironment = {"KIV_FONTCONFIG_SECONDS=" + typed};
        for (const Launch start : {Launch::ModeOne, Launch::FontStep}) {
            SCOPED_TRACE(NameOf(start));
            const std::optional<int> code = RunStart(start, pipe);
            ASSERT_TRUE(code) << "it waits on the pipe";
            const std::string said = test_support::ReadBytes(root / "out.txt");
            EXPECT_EQ(*code, 1) << said;
            EXPECT_NE(said.find("fontconfig did not answer within " + named + ";"), std::string::npos) << said;
        }
    }
}

// Where fontconfig does not wait: every start does its work with the usual deadline. "2" installs and clears,
// the window comes up after its pass (and is ended here), "1" installs, the font step finds the fonts in place,
// and the start script starts the program. Each start is waited for beyond its own deadlines (the usual 60 s for
// fontconfig's question, and the start script's 3 × 60 + 60 s for the installer after it), which a busy machine
// may take up to: a start is judged by what it did, not by how soon.
class FontconfigDoesNotWaitTest : public GlyphinFontconfigStartsTest {};
TEST_P(FontconfigDoesNotWaitTest, EveryStartDoesItsWork)
{
    const PipePlace& place = GetParam();
    const Made made = place.make({root, home, userFonts});
    extraEnvironment = made.environment;
    const std::chrono::seconds beyondItsDeadlines(60 + 3 * 60 + 60 + 60);
    EXPECT_EQ(RunStart(Launch::ModeTwo, made.pipe, beyondItsDeadlines), 0) << test_support::ReadBytes(root / "out.txt");

    const pid_t window = Start(program, {}, root / "out.txt");
    ASSERT_GT(window, 0);
    const auto passDone = [&] {
        platform::textfile::RegistryStore store(home / ".config" / "KIVORA" / "registry.ini");
        return store.Load() && store.Read(installers::fonts::kFontKey, "HandyKIV (TrueType)");
    };
    const auto until = std::chrono::steady_clock::now() + beyondItsDeadlines;
    int status = 0;
    bool ended = false;
    while (!passDone() && !(ended = waitpid(window, &status, WNOHANG) == window) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(ended) << "the window did not come up: " << test_support::ReadBytes(root / "out.txt");
    if (!ended) {
        EXPECT_TRUE(passDone());
        kill(window, SIGTERM);
        waitpid(window, &status, 0);
    }

    EXPECT_EQ(RunStart(Launch::ModeOne, made.pipe, beyondItsDeadlines), 0) << test_support::ReadBytes(root / "out.txt");
    ExpectFontsInstalled();
    EXPECT_EQ(RunStart(Launch::FontStep, made.pipe, beyondItsDeadlines), 0) << test_support::ReadBytes(root / "out.txt");
    EXPECT_EQ(RunStart(Launch::StartScript, made.pipe, beyondItsDeadlines), 0)
        << test_support::ReadBytes(root / "out.txt");
    EXPECT_TRUE(fs::exists(programStarted));
    EXPECT_TRUE(fs::exists(fs::symlink_status(made.pipe))) << "left where it is";
}

// fontconfig slow (a deadline of a millisecond, within which it cannot answer) with pipes in its cache folder
// where it opens none: under a name that is no cache file's, and in a folder below the cache folder (fontconfig
// reads only the cache files of the folder itself). Glyphin and the font step end with 1 saying that fontconfig
// was slow, and name none of the pipes as holding it: the user was sent to remove a file that held nothing.
class FontconfigSlowTest : public GlyphinFontconfigStartsTest {};
TEST_F(FontconfigSlowTest, APipeInTheCacheFolderWhereFontconfigOpensNoneIsNotNamed)
{
    const fs::path cache = root / "cache";
    const fs::path configuration = root / "fonts.conf";
    fs::create_directories(userFonts);
    test_support::WriteBytes(configuration, "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" + userFonts.string() +
                                                "</dir>\n<cachedir>" + cache.string() + "</cachedir>\n</fontconfig>\n");
    const std::vector<fs::path> pipes = {Special(cache / "notes"), Special(cache / "old" / "1234-le64.cache-9")};
    extraEnvironment = {"KIV_FONTCONFIG_SECONDS=0.001", "FONTCONFIG_FILE=" + configuration.string()};
    for (const Launch start : {Launch::ModeOne, Launch::FontStep}) {
        SCOPED_TRACE(NameOf(start));
        const std::optional<int> code = RunStart(start, pipes.front());
        ASSERT_TRUE(code);
        const std::string said = test_support::ReadBytes(root / "out.txt");
        EXPECT_EQ(*code, 1) << said;
        EXPECT_NE(said.find("did not answer within 0.001 s while reading its configuration, and no pipe or device "
                            "that would hold it is among its files: it was slow"),
                  std::string::npos)
            << said;
        EXPECT_EQ(said.find("holds it"), std::string::npos) << said;
        for (const fs::path& pipe : pipes) EXPECT_EQ(said.find(pipe.string()), std::string::npos) << said;
    }
}

std::string PlaceName(const ::testing::TestParamInfo<PipePlace>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Glyphin, FontconfigWaitsTest, ::testing::ValuesIn(WaitingPlaces()), PlaceName);
INSTANTIATE_TEST_SUITE_P(Glyphin, FontconfigDoesNotWaitTest, ::testing::ValuesIn(QuietPlaces()), PlaceName);

}  // namespace

namespace {

// A pipe made in the user's fonts folder once fontconfig has first answered, by a stand-in for fc-cache that the
// installer runs after its pass: then, with the real fc-cache, that refresh meets the pipe; without it, the window's
// toolkit meets it when it lists the fonts. The installer is given a deadline of 3 s.
class GlyphinPipeAfterTheFirstAnswerTest : public GlyphinProgramTest {
protected:
    // The stand-in makes the pipe and, when `thenRealOne`, runs the real fc-cache.
    void StandInForFcCache(bool thenRealOne)
    {
        const fs::path bin = root / "bin";
        fs::create_directories(bin);
        test_support::WriteBytes(bin / "fc-cache", "#!/bin/sh\n[ -p \"$1/zz.ttf\" ] || mkfifo \"$1/zz.ttf\"\n" +
                                                       std::string(thenRealOne ? "exec /usr/bin/fc-cache \"$@\"\n" : "exit 0\n"));
        fs::permissions(bin / "fc-cache", fs::perms::owner_all);
        extraEnvironment = {"PATH=" + bin.string() + ":/usr/bin:/bin", "KIV_FONTCONFIG_SECONDS=3"};
    }

    // Nothing is spoiled: every font the pass put in place is whole and recorded, the records file reads, no
    // temporary file is left, and no process waits on the pipe.
    void ExpectNothingSpoiled(bool fontsInPlace)
    {
        platform::textfile::RegistryStore registry = Registry();
        for (int slot = 0; slot < 5 && fontsInPlace; ++slot) {
            const std::string file = installers::fonts::FontTable()[slot].file;
            SCOPED_TRACE(file);
            EXPECT_TRUE(test_support::ReadBytes(userFonts / file) == SuiteFont(file)) << "whole";
            EXPECT_TRUE(registry.Read(installers::fonts::kOwnFilesKey, file)) << "recorded";
        }
        for (const auto& entry : fs::directory_iterator(userFonts))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left: " << entry.path();
        EXPECT_FALSE(test_support::AReaderWaitsOn(pipe.c_str())) << "a process still waits on the pipe";
    }

    fs::path pipe = userFonts / "zz.ttf";
};

// The cache refresh meets the pipe: "1", "2" and the window's start each end with 1 within the deadline, naming
// the pipe, and start no window; they had ended with 0 ("1", "2"), or shown the window, over a cache left stale.
TEST_F(GlyphinPipeAfterTheFirstAnswerTest, TheCacheRefreshMeetingItFailsTheRunNamingIt)
{
    StandInForFcCache(true);
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"1"}, {"2"}, {}}) {
        const std::string mode = arguments.empty() ? "without arguments" : arguments[0];
        SCOPED_TRACE("Glyphin " + mode);
        fs::remove_all(home);
        const auto started = std::chrono::steady_clock::now();
        const std::optional<int> code = RunEnding(program, arguments, {pipe});
        ASSERT_TRUE(code) << "it waits";
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3 * 3 + 20));
        const std::string said = test_support::ReadBytes(root / "out.txt");
        EXPECT_EQ(*code, 1) << said;
        EXPECT_NE(said.find("Font cache not refreshed, fc-cache did not end within 3 s; a pipe or device in a fonts "
                            "folder holds it: " + pipe.string() + "\n"),
                  std::string::npos)
            << said;
        ExpectNothingSpoiled(mode != "2");
    }
}

// The refresh ends (its stand-in only makes the pipe), and the window's toolkit, listing the fonts through
// fontconfig in the installer itself, meets the pipe: the start ends with 1 at the deadline, naming the pipe,
// instead of waiting for ever. With the pipe gone, "1" finds everything in place and ends with 0.
TEST_F(GlyphinPipeAfterTheFirstAnswerTest, TheToolkitListingTheFontsIsHeldNoLongerThanTheDeadline)
{
    StandInForFcCache(false);
    const auto started = std::chrono::steady_clock::now();
    const std::optional<int> code = RunEnding(program, {}, {pipe});
    ASSERT_TRUE(code) << "it waits";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3 * 2 + 20));
    const std::string said = test_support::ReadBytes(root / "out.txt");
    EXPECT_EQ(*code, 1) << said;
    EXPECT_NE(said.find("Fonts not loaded, fontconfig did not answer within 3 s; a pipe or device in a fonts folder "
                        "holds it: " + pipe.string() + "\n"),
              std::string::npos)
        << said;
    ExpectNothingSpoiled(true);

    fs::remove(pipe);
    EXPECT_EQ(Run(program, {"1"}, root / "out.txt"), 0) << test_support::ReadBytes(root / "out.txt");
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Pipes that reach fontconfig after a first question was answered: one <include>d by the configuration that
// answered once (the start script's question), one come into conf.d before or after the cache refresh, one come
// into the user's fonts folder before it. Each start that meets it ends with 1 within its deadlines, naming what
// a look at the configuration and the folders finds where fontconfig meets it; the start script then starts no
// program. They were named as fc-cache or the toolkit waiting on "the fonts folders", and the font step warned and
// went on after the installer failed so, and the start script started the program, which waited for ever.
class FontconfigLateBlockersTest : public GlyphinFontconfigStartsTest {
protected:
    // A stand-in for fc-cache that makes the pipe at `pipe` ("$1" for the folder it is given), then runs the real
    // one or ends with 0.
    void StandInForFcCache(const std::string& pipe, bool thenRealOne)
    {
        const fs::path bin = root / "bin";
        fs::create_directories(bin);
        test_support::WriteBytes(bin / "fc-cache", "#!/bin/sh\n[ -p \"" + pipe + "\" ] || mkfifo \"" + pipe + "\"\n" +
                                                       std::string(thenRealOne ? "exec /usr/bin/fc-cache \"$@\"\n"
                                                                               : "exit 0\n"));
        fs::permissions(bin / "fc-cache", fs::perms::owner_all);
        extraEnvironment.insert(extraEnvironment.begin(), "PATH=" + bin.string() + ":/usr/bin:/bin");
    }

    // The pipes, one a test (each start that meets one waits its deadline out, which a loaded machine stretches).
    enum class Late { IncludedAnsweringOnce, InConfDBeforeTheRefresh, InConfDAfterTheRefresh, InTheFontsFolder };
    void ExpectEachStartThatMeetsItEndsWithOneNamingWhereItIs(Late late);
};

// Answers the first reader of the pipe with `text`, once, within a minute; then lets the next reader wait.
class AnswerOnce {
public:
    AnswerOnce(fs::path pipe, std::string text)
        : thread_([pipe = std::move(pipe), text = std::move(text), this] {
              const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
              while (!stop_ && std::chrono::steady_clock::now() < until) {
                  const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd < 0) {  // no reader yet
                      std::this_thread::sleep_for(std::chrono::milliseconds(2));
                      continue;
                  }
                  ::fcntl(fd, F_SETFL, 0);
                  answered_ = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
                  ::close(fd);
                  return;
              }
          })
    {
    }
    ~AnswerOnce()
    {
        stop_ = true;
        thread_.join();
    }
    bool Answered() const { return answered_; }

private:
    std::atomic<bool> stop_ = false;
    std::atomic<bool> answered_ = false;
    std::thread thread_;
};

void FontconfigLateBlockersTest::ExpectEachStartThatMeetsItEndsWithOneNamingWhereItIs(Late late)
{
    using Launch = GlyphinFontconfigStartsTest::Launch;
    const std::vector<Launch> allStarts = {Launch::ModeOne, Launch::ModeTwo, Launch::Window, Launch::FontStep,
                                           Launch::StartScript};
    const fs::path confD = root / "conf.d";
    struct Row {
        const char* name;
        fs::path pipe;
        std::string said;            // what each start says, whole
        std::vector<Launch> starts;  // the starts that meet it
        enum class Made { AnsweringOnce, ByFcCacheThenItRuns, ByFcCacheAfterItRan } made;
    };
    using Made = Row::Made;
    // The opening of what a start says, at a deadline of `seconds`.
    const auto cacheHeld = [](int seconds) {
        return "Font cache not refreshed, fc-cache did not end within " + std::to_string(seconds) +
               " s; a pipe or device ";
    };
    const auto toolkitHeld = [](int seconds) {
        return "Fonts not loaded, fontconfig did not answer within " + std::to_string(seconds) + " s; a pipe or device ";
    };
    const fs::path included = root / "included.conf";
    const std::vector<Row> rows = {
        {"an <include>d pipe that answered the start script's question once", included,
         "among its configuration files holds it: " + included.string(), {Launch::FontStep, Launch::StartScript},
         Made::AnsweringOnce},
        {"a pipe come into conf.d before the cache refresh", confD / "10-late.conf",
         "among its configuration files holds it: " + (confD / "10-late.conf").string(), allStarts,
         Made::ByFcCacheThenItRuns},
        // Nothing reads the configuration after the refresh but the window's toolkit.
        {"a pipe come into conf.d after the cache refresh", confD / "10-late.conf",
         "among its configuration files holds it: " + (confD / "10-late.conf").string(), {Launch::Window},
         Made::ByFcCacheAfterItRan},
        {"a pipe come into the user's fonts folder before the cache refresh", userFonts / "zz.ttf",
         "in a fonts folder holds it: " + (userFonts / "zz.ttf").string(), allStarts, Made::ByFcCacheThenItRuns},
    };
    // Whether the cache refresh meets the row's pipe (else the window's toolkit does).
    const auto cacheMeetsIt = [](const Row& row) { return row.made == Made::ByFcCacheThenItRuns; };
    {
        const Row& row = rows[static_cast<std::size_t>(late)];
        SCOPED_TRACE(row.name);
        fs::remove_all(confD);
        fs::create_directories(confD);
        fs::remove(included);
        const fs::path configuration = root / "fonts.conf";
        const bool answersOnce = row.made == Made::AnsweringOnce;
        Configuration(configuration, "<include ignore_missing=\"yes\">" + confD.string() + "</include>\n" +
                                         (answersOnce ? "<include>" + included.string() + "</include>\n" : ""));
        extraEnvironment = {};
        if (answersOnce) {
            ASSERT_EQ(::mkfifo(included.c_str(), 0644), 0);
        } else {
            const bool inFonts = row.pipe.parent_path() == userFonts;
            StandInForFcCache(inFonts ? "$1/zz.ttf" : row.pipe.string(), row.made == Made::ByFcCacheThenItRuns);
        }
        const std::vector<std::string> rowSettings = extraEnvironment;
        for (const Launch start : row.starts) {
            SCOPED_TRACE(NameOf(start));
            // Each start is given 10 s for fontconfig, which its first answer keeps on a lightly loaded machine. One
            // that says fontconfig was merely slow (its first answer did not come within the deadline, and nothing
            // held it: the machine was too busy) is run again with three times the deadline, up to 90 s; what it
            // says is checked on its last run.
            int seconds = 10;
            std::string said;
            std::optional<int> code;
            bool answered = false;
            std::chrono::steady_clock::duration took{};
            for (;;) {
                extraEnvironment = rowSettings;
                extraEnvironment.push_back("KIV_FONTCONFIG_SECONDS=" + std::to_string(seconds));
                extraEnvironment.push_back("FONTCONFIG_FILE=" + configuration.string());
                fs::remove_all(home);  // the fonts are not in place: the font step runs the installer
                if (!answersOnce) fs::remove(row.pipe);
                std::optional<AnswerOnce> answer;
                if (answersOnce) answer.emplace(row.pipe, "<?xml version=\"1.0\"?>\n<fontconfig>\n</fontconfig>\n");
                const auto started = std::chrono::steady_clock::now();
                // The start's own deadlines (fontconfig's question, then the refresh or the toolkit) and ample time
                // for its programs to start on a busy machine.
                code = RunStart(start, row.pipe, std::chrono::seconds(3 * seconds + 90));
                took = std::chrono::steady_clock::now() - started;
                said = test_support::ReadBytes(root / "out.txt");
                answered = answer && answer->Answered();
                if (!code || said.find(": it was slow (") == std::string::npos || seconds >= 90) break;
                seconds *= 3;
            }
            SCOPED_TRACE("KIV_FONTCONFIG_SECONDS=" + std::to_string(seconds));
            ASSERT_TRUE(code) << "it waits on the pipe";
            EXPECT_LT(took, std::chrono::seconds(3 * seconds + 60));
            EXPECT_EQ(*code, 1) << said;
            const std::string opening = cacheMeetsIt(row) ? cacheHeld(seconds) : toolkitHeld(seconds);
            EXPECT_NE(said.find(opening + row.said + "\n"), std::string::npos) << said;
            EXPECT_EQ(said.find("while reading its fonts folders"), std::string::npos) << said;
            EXPECT_FALSE(fs::exists(programStarted)) << "a program was started that would wait on the pipe";
            if (answersOnce) {
                EXPECT_TRUE(answered) << "the start script's question did not read the pipe";
            }
            EXPECT_TRUE(test_support::WaitFor([&] { return !test_support::AReaderWaitsOn(row.pipe.c_str()); }))
                << "a process still waits on the pipe";
        }
    }
}

TEST_F(FontconfigLateBlockersTest, EachStartThatMeetsAnIncludedPipeThatAnsweredOnceEndsWithOneNamingIt)
{
    ExpectEachStartThatMeetsItEndsWithOneNamingWhereItIs(Late::IncludedAnsweringOnce);
}
TEST_F(FontconfigLateBlockersTest, EachStartThatMeetsAPipeComeIntoConfDBeforeTheRefreshEndsWithOneNamingIt)
{
    ExpectEachStartThatMeetsItEndsWithOneNamingWhereItIs(Late::InConfDBeforeTheRefresh);
}
TEST_F(FontconfigLateBlockersTest, TheWindowMeetingAPipeComeIntoConfDAfterTheRefreshEndsWithOneNamingIt)
{
    ExpectEachStartThatMeetsItEndsWithOneNamingWhereItIs(Late::InConfDAfterTheRefresh);
}
TEST_F(FontconfigLateBlockersTest, EachStartThatMeetsAPipeComeIntoTheFontsFolderBeforeTheRefreshEndsWithOneNamingIt)
{
    ExpectEachStartThatMeetsItEndsWithOneNamingWhereItIs(Late::InTheFontsFolder);
}

}  // namespace
