#include "installers/fonts/font_installer.h"
#include "installers/fonts/installed_file_record.h"
#include "installers/fonts/status_list.h"

#include "platform/textfile/file_io.h"
#include "tests/installers/fonts/font_bytes.h"
#include "tests/support/scratch_files.h"
#include "tests/support/test_locales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <set>

#include <chrono>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace installers::fonts {
namespace {

namespace fs = std::filesystem;
using platform::textfile::RegistryStore;

// Font services that record what they were asked and load what the test allows.
class FakeFontSystem : public FontSystem {
public:
    bool AddFont(const fs::path& file) override
    {
        if (!problem.empty()) return false;
        if (++adds == heldAtAdd) {  // fontconfig held from this call on, as by a pipe come into its folder
            problem = "Fonts not loaded, fontconfig did not answer within 1 s; a pipe or device in a fonts folder "
                      "holds it: " + (file.parent_path() / "zz.ttf").string();
            return false;
        }
        if (failLoads || !fs::exists(file)) return false;
        loaded.insert(file.filename().string());
        return true;
    }
    std::string Problem() const override { return problem; }
    void RemoveFont(const fs::path& file) override { loaded.erase(file.filename().string()); }
    bool FaceKnown(const std::string& face) override { return knownFaces.count(face) > 0; }
    void FontsChanged() override { ++changes; }

    bool failLoads = false;
    int adds = 0;
    int heldAtAdd = 0;  // the call to AddFont from which fontconfig is held (0: never)
    std::string problem;
    std::set<std::string> loaded;
    std::set<std::string> knownFaces;
    int changes = 0;
};

std::string FontOf(const std::u16string& family, const std::u16string& version)
{
    return font_bytes::SimpleFont(family, u"Regular", family, version);
}

// The number of a process that has ended (and been collected): no process runs under it.
pid_t EndedProcess()
{
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// The name of a part file of `file` that an installer which has ended left behind.
std::string LeftoverPartName(const std::string& file)
{
    static const pid_t ended = EndedProcess();
    return "." + file + std::string(platform::textfile::kTemporaryMark) + std::to_string(ended);
}

class FontInstallerTest : public ::testing::Test {
protected:
    FontInstallerTest()
    {
        resources = {{102, FontOf(u"Courier Kiv", u"Version 1.00")}, {103, FontOf(u"Courier Kiv", u"Version 1.00 b")},
                     {101, FontOf(u"RomanKIV", u"Version 1.00")},    {104, FontOf(u"KIV Light", u"Version 1.00")},
                     {105, FontOf(u"HandyKIV", u"Version 1.10")}};
    }

    FontInstaller Installer()
    {
        return FontInstaller({root / "program" / "fonts", root / "home" / "fonts"}, registry, fonts,
                             [this](int id) -> std::optional<std::string> {
                                 const auto it = resources.find(id);
                                 if (it == resources.end()) return std::nullopt;
                                 return it->second;
                             });
    }

    fs::path Installed(const std::string& file) const { return root / "home" / "fonts" / file; }
    fs::path Source(const std::string& file) const { return root / "program" / "fonts" / file; }

    fs::path root = test_support::ScratchFolderOfThisTest("installers_fonts");
    RegistryStore registry{root / "config" / "registry.ini"};
    FakeFontSystem fonts;
    std::map<int, std::string> resources;
};

TEST_F(FontInstallerTest, AFreshInstallationPutsLoadsAndRegistersTheCarriedFonts)
{
    FontInstaller installer = Installer();
    installer.InstallAllFonts();

    EXPECT_FALSE(installer.ErrorFlag());
    for (int slot = 0; slot < 5; ++slot) {
        const FontSlot& row = FontTable()[slot];
        SCOPED_TRACE(row.file);
        EXPECT_EQ(test_support::ReadBytes(Installed(row.file)), resources[row.resource]);
        EXPECT_EQ(installer.Statuses()[slot].state, FontState::Installed);
        EXPECT_EQ(registry.Read(kFontKey, std::string(row.face) + " (TrueType)"), row.file);
        EXPECT_TRUE(fonts.loaded.count(row.file));
    }
    EXPECT_EQ(installer.Statuses()[4].sourceVersion, "Version 1.10");
    EXPECT_EQ(installer.Statuses()[4].installedVersion, "Version 1.10");
    // The two bitmap fonts are not carried and not present.
    EXPECT_FALSE(installer.Statuses()[5].partOfInstallation);
    EXPECT_FALSE(installer.Statuses()[6].partOfInstallation);
    EXPECT_FALSE(fs::exists(Installed("Sserife.fon")));

    // The registry store was saved.
    RegistryStore again(registry.File());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Read(kFontKey, "HandyKIV (TrueType)"), "HandyKIV.ttf");

    const auto lines = FontStatusLines(installer.Statuses());
    ASSERT_EQ(lines.size(), 28u);  // seven blocks of four lines, no warning
    EXPECT_EQ(lines[0].text, "Font Name: Courier Kiv - Version 1.00");
    EXPECT_EQ(lines[1].text, "Windows Font Version: Version 1.00");
    EXPECT_EQ(lines[2].text, "Installed: True");
    EXPECT_EQ(lines[22].text, "Installed: not part of this installation");
}

// fontconfig held part-way through a pass (no answer within its deadline while the third font is added): the
// pass goes on without it, every font still goes in whole and recorded, and the failed step names why the
// remaining faces are not installed, once.
TEST_F(FontInstallerTest, FontconfigHeldPartWayThroughThePassIsAFailedStepNamingWhy)
{
    fonts.heldAtAdd = 3;
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    EXPECT_TRUE(installer.ErrorFlag());
    ASSERT_FALSE(fonts.problem.empty());
    EXPECT_EQ(std::count(installer.FailedSteps().begin(), installer.FailedSteps().end(), fonts.problem), 1)
        << "failed steps: " << ::testing::PrintToString(installer.FailedSteps());
    // The faces after it are missing because fontconfig could not be asked, not because it refused their files.
    for (const std::string& step : installer.FailedSteps())
        EXPECT_EQ(step.find("could not read it as a font"), std::string::npos) << step;
    EXPECT_TRUE(InstallationFailed(installer));
    RegistryStore again(registry.File());
    ASSERT_TRUE(again.Load());
    for (int slot = 0; slot < 5; ++slot) {
        const FontSlot& row = FontTable()[slot];
        SCOPED_TRACE(row.file);
        EXPECT_EQ(installer.Statuses()[slot].state, slot < 2 ? FontState::Installed : FontState::NotInstalled);
        EXPECT_EQ(test_support::ReadBytes(Installed(row.file)), resources[row.resource]);
        EXPECT_TRUE(again.Read(kOwnFilesKey, row.file));
    }
}

TEST_F(FontInstallerTest, WrittenFontsCarryTheirFixedFileTimesOnEveryRun)
{
    for (int run = 0; run < 2; ++run) {
        FontInstaller installer = Installer();
        installer.InstallAllFonts();
        struct stat st {};
        ASSERT_EQ(stat(Source("HandyKIV.ttf").c_str(), &st), 0);
        std::tm tm{};
        tm.tm_year = 2011 - 1900;
        tm.tm_mon = 9;
        tm.tm_mday = 17;
        tm.tm_hour = 15;
        tm.tm_min = 42;
        EXPECT_EQ(st.st_mtime, timegm(&tm));
    }
}

TEST_F(FontInstallerTest, AFailedLoadIsReportedAsNotInstalled)
{
    fonts.failLoads = true;
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    EXPECT_EQ(installer.Statuses()[0].state, FontState::NotInstalled);
    EXPECT_FALSE(registry.Read(kFontKey, "Courier Kiv (TrueType)"));
    const auto lines = FontStatusLines(installer.Statuses());
    EXPECT_EQ(lines[2].text, "Installed: False");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].text, "Fonts not Installed");
    EXPECT_TRUE(lines.back().warning);
    EXPECT_EQ(lines.back().text, "Windows Restart and ReInstall");
    // Each face missing says why: the font services answered and would not take its file. It showed
    // "Installed: False" with no cause.
    const std::vector<std::string>& steps = installer.FailedSteps();
    for (int slot = 0; slot < 5; ++slot) {
        const std::string file = FontTable()[slot].file;
        EXPECT_EQ(std::count(steps.begin(), steps.end(),
                             file + " not installed, fontconfig could not read it as a font: " + Installed(file).string()),
                  1)
            << ::testing::PrintToString(steps);
    }
    EXPECT_TRUE(InstallationFailed(installer));
}

TEST_F(FontInstallerTest, AnOutdatedCopyOfTheInstallerIsReplacedByTheNewOne)
{
    resources[105] = FontOf(u"HandyKIV", u"Version 1.9");
    Installer().InstallAllFonts();
    resources[105] = FontOf(u"HandyKIV", u"Version 1.10");  // newer part by part, though 1.10 < 1.9 as decimals

    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    EXPECT_EQ(test_support::ReadBytes(Installed("HandyKIV.ttf")), resources[105]);
    EXPECT_EQ(installer.Statuses()[4].state, FontState::Installed);
    EXPECT_EQ(installer.Statuses()[4].installedVersion, "Version 1.10");  // the copy now in the fonts folder
    EXPECT_TRUE(fonts.loaded.count("HandyKIV.ttf"));
}

TEST_F(FontInstallerTest, ANewerOrEqualCopyStaysInPlace)
{
    Installer().InstallAllFonts();
    const std::string newer = FontOf(u"Courier Kiv", u"Version 1.00");  // same bytes: same length and version
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    EXPECT_EQ(test_support::ReadBytes(Installed("Courkiv.ttf")), newer);
    EXPECT_EQ(installer.Statuses()[0].state, FontState::Installed);
}

TEST_F(FontInstallerTest, FilesSomeoneElsePutInTheFontsFolderAreNeverDeleted)
{
    const std::string foreignFont = FontOf(u"Courier Kiv", u"Version 0.1");  // outdated, but not ours
    const std::string foreignBitmap = "MZ" + std::string(100, '\x03');
    fs::create_directories(root / "home" / "fonts");
    test_support::WriteBytes(Installed("Courkiv.ttf"), foreignFont);
    test_support::WriteBytes(Installed("Sserife.fon"), foreignBitmap);
    test_support::WriteBytes(Installed("Courkiv-extra.ttf"), foreignFont);
    // A bitmap font in the install folder is installed; its own read finds no name table.
    fs::create_directories(root / "program" / "fonts");
    test_support::WriteBytes(Source("Sserife.fon"), "MZ" + std::string(200, '\x04'));
    fonts.knownFaces = {"Courier Kiv"};

    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    EXPECT_EQ(test_support::ReadBytes(Installed("Courkiv.ttf")), foreignFont);
    EXPECT_EQ(test_support::ReadBytes(Installed("Sserife.fon")), foreignBitmap);
    EXPECT_TRUE(installer.Statuses()[5].partOfInstallation);

    installer.ClearInstalledFonts();
    EXPECT_EQ(test_support::ReadBytes(Installed("Courkiv.ttf")), foreignFont);
    EXPECT_EQ(test_support::ReadBytes(Installed("Courkiv-extra.ttf")), foreignFont);
    EXPECT_EQ(test_support::ReadBytes(Installed("Sserife.fon")), foreignBitmap);
    EXPECT_FALSE(fs::exists(Installed("Courkivbd.ttf")));  // ours: cleared
}

// A user who puts a font of their own under one of the suite's names keeps it: the next installation does
// not replace it, the clear does not delete it, and both name it.
TEST_F(FontInstallerTest, AFileTheUserReplacedIsNeitherReplacedNorDeleted)
{
    Installer().InstallAllFonts();
    const std::string usersFont = FontOf(u"My Courier", u"Version 0.5");  // older and of another length
    test_support::WriteBytes(Installed("Courkiv.ttf"), usersFont);

    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    EXPECT_EQ(test_support::ReadBytes(Installed("Courkiv.ttf")), usersFont);
    EXPECT_EQ(installer.KeptFiles(), std::vector<std::string>{"Courkiv.ttf"});
    // The suite's face is not installed: the list says so, and the run counts as incomplete.
    EXPECT_EQ(installer.Statuses()[0].state, FontState::NotInstalled);
    EXPECT_EQ(installer.Statuses()[1].state, FontState::Installed);
    EXPECT_TRUE(InstallationIncomplete(installer.Statuses()));
    const auto lines = FontStatusLines(installer.Statuses(), installer.KeptFiles());
    EXPECT_EQ(lines[0].text, "Font Name: Courier Kiv - Version 1.00");
    EXPECT_EQ(lines[2].text, "Installed: False");
    EXPECT_EQ(lines[28].text, "Your own copy left in place: Courkiv.ttf");
    EXPECT_FALSE(lines[28].warning);
    EXPECT_EQ(lines[29].text, "Fonts not Installed");

    installer.ClearInstalledFonts();
    EXPECT_EQ(test_support::ReadBytes(Installed("Courkiv.ttf")), usersFont);
    EXPECT_FALSE(fs::exists(Installed("Courkivbd.ttf")));  // the installer's own copies go
    EXPECT_FALSE(fs::exists(Installed("RomanKIV.ttf")));

    // A later clear and installation still leave it alone.
    Installer().ClearInstalledFonts();
    Installer().InstallAllFonts();
    Installer().ClearInstalledFonts();
    EXPECT_EQ(test_support::ReadBytes(Installed("Courkiv.ttf")), usersFont);
}

// The user's file may also be put there between the installation and the clear, and be of the same length.
TEST_F(FontInstallerTest, AFileChangedBeforeTheClearIsKeptAndNamed)
{
    Installer().InstallAllFonts();
    std::string usersFont = test_support::ReadBytes(Installed("RomanKIV.ttf"));
    usersFont[usersFont.size() / 2] = static_cast<char>(usersFont[usersFont.size() / 2] ^ 0x5A);
    test_support::WriteBytes(Installed("RomanKIV.ttf"), usersFont);

    FontInstaller installer = Installer();
    installer.ClearInstalledFonts();
    EXPECT_EQ(test_support::ReadBytes(Installed("RomanKIV.ttf")), usersFont);
    EXPECT_EQ(installer.KeptFiles(), std::vector<std::string>{"RomanKIV.ttf"});
    EXPECT_FALSE(fs::exists(Installed("Courkiv.ttf")));
}

// Installations before the record held size and digest stored "1". Such a file is still the installer's
// while it holds what this installation carries or names the suite's face; otherwise it is the user's.
TEST_F(FontInstallerTest, RecordsOfTheOlderLayoutAreReadSensibly)
{
    struct Case {
        const char* name;
        std::string fileBytes;
        bool installersCopy;
    };
    const std::vector<Case> cases = {
        {"the copy this installation carries", resources[102], true},
        {"an older version of the suite's face", FontOf(u"Courier Kiv", u"Version 0.9"), true},
        {"a font of another face", FontOf(u"My Courier", u"Version 1.00"), false},
        {"no font at all", "not a font", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "home");
        fs::remove_all(root / "program");
        fs::create_directories(root / "home" / "fonts");
        test_support::WriteBytes(Installed("Courkiv.ttf"), c.fileBytes);
        registry.Write(kOwnFilesKey, "Courkiv.ttf", "1");

        FontInstaller installer = Installer();
        installer.InstallAllFonts();
        if (c.installersCopy) {
            EXPECT_EQ(test_support::ReadBytes(Installed("Courkiv.ttf")), resources[102]) << "brought up to date";
            EXPECT_TRUE(installer.KeptFiles().empty());
            // The record now holds what is there.
            EXPECT_EQ(registry.Read(kOwnFilesKey, "Courkiv.ttf"), RecordText(RecordOfBytes(resources[102])));
            installer.ClearInstalledFonts();
            EXPECT_FALSE(fs::exists(Installed("Courkiv.ttf")));
        } else {
            EXPECT_EQ(test_support::ReadBytes(Installed("Courkiv.ttf")), c.fileBytes);
            EXPECT_EQ(installer.KeptFiles(), std::vector<std::string>{"Courkiv.ttf"});
            installer.ClearInstalledFonts();
            EXPECT_EQ(test_support::ReadBytes(Installed("Courkiv.ttf")), c.fileBytes);
        }
    }
}

// The sound case beside it: a file of the user's that is the suite's face (in another version) provides it.
TEST_F(FontInstallerTest, AUsersOwnCopyOfTheSuitesFaceCountsAsInstalled)
{
    fs::create_directories(root / "home" / "fonts");
    const std::string usersCopy = FontOf(u"Courier Kiv", u"Version 0.9");
    test_support::WriteBytes(Installed("Courkiv.ttf"), usersCopy);
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    EXPECT_EQ(test_support::ReadBytes(Installed("Courkiv.ttf")), usersCopy);
    EXPECT_EQ(installer.KeptFiles(), std::vector<std::string>{"Courkiv.ttf"});
    EXPECT_EQ(installer.Statuses()[0].state, FontState::Installed);
    EXPECT_FALSE(InstallationIncomplete(installer.Statuses()));
}

// A user's file kept under a font's name provides that face only when its name table names that very face:
// the bold style of the same family is another face of the suite's, whatever its family name says.
TEST_F(FontInstallerTest, AKeptFileProvidesTheFaceItsNameTableNamesAndNoOther)
{
    struct Case {
        const char* name;
        const char* file;
        int slot;
        std::string bytes;
        bool installed;
    };
    const std::vector<Case> cases = {
        {"the regular face, full name the family's", "Courkiv.ttf", 0,
         font_bytes::SimpleFont(u"Courier Kiv", u"Regular", u"Courier Kiv", u"Version 0.9"), true},
        {"the regular face, full name with its style", "Courkiv.ttf", 0,
         font_bytes::SimpleFont(u"Courier Kiv", u"Regular", u"Courier Kiv Regular", u"Version 0.9"), true},
        {"the bold face under the regular face's name", "Courkiv.ttf", 0,
         font_bytes::SimpleFont(u"Courier Kiv", u"Bold", u"Courier Kiv Bold", u"Version 0.9"), false},
        {"the bold face under its own name", "Courkivbd.ttf", 1,
         font_bytes::SimpleFont(u"Courier Kiv", u"Bold", u"Courier Kiv Bold", u"Version 0.9"), true},
        {"the regular face under the bold face's name", "Courkivbd.ttf", 1,
         font_bytes::SimpleFont(u"Courier Kiv", u"Regular", u"Courier Kiv", u"Version 0.9"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "home");
        fs::create_directories(root / "home" / "fonts");
        test_support::WriteBytes(Installed(c.file), c.bytes);
        FontInstaller installer = Installer();
        installer.InstallAllFonts();
        EXPECT_EQ(test_support::ReadBytes(Installed(c.file)), c.bytes) << "the user's file is kept";
        EXPECT_EQ(installer.Statuses()[c.slot].state, c.installed ? FontState::Installed : FontState::NotInstalled);

        // Recorded as the older installations recorded their files ("1"), it is the installer's only when it
        // is that face; otherwise it is the user's and stays.
        fs::remove_all(root / "home");
        fs::create_directories(root / "home" / "fonts");
        test_support::WriteBytes(Installed(c.file), c.bytes);
        registry.Write(kOwnFilesKey, c.file, "1");
        FontInstaller again = Installer();
        again.InstallAllFonts();
        if (c.installed)
            EXPECT_EQ(test_support::ReadBytes(Installed(c.file)), resources[FontTable()[c.slot].resource]);
        else
            EXPECT_EQ(test_support::ReadBytes(Installed(c.file)), c.bytes);
        registry.Delete(kOwnFilesKey, c.file);
    }
}

// The records as the next run finds them: the store read back from its file.
std::optional<std::string> SavedRecord(const RegistryStore& registry, const std::string& file)
{
    RegistryStore saved(registry.File());
    if (!saved.Load()) return std::nullopt;
    for (const auto& [name, text] : saved.Values(kOwnFilesKey))
        if (name == file) return text;
    return std::nullopt;
}

// What an installation ended half-way leaves under a font's name, or beside it; the next one repairs it.
TEST_F(FontInstallerTest, WhatAnInterruptedInstallationLeftIsRepairedByTheNext)
{
    const std::string& roman = resources[101];
    struct Case {
        const char* name;
        std::string file;  // what was left, in the fonts folder
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"an empty file (ended in the middle of a copy)", "RomanKIV.ttf", ""},
        {"a copy cut short (a full disk)", "RomanKIV.ttf", roman.substr(0, roman.size() / 3)},
        {"a part file left beside it", LeftoverPartName("RomanKIV.ttf"), roman.substr(0, 100)},
        {"the whole font, not recorded (ended before the records were written)", "RomanKIV.ttf", roman},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "home");
        registry = RegistryStore(root / "config" / "registry.ini");
        fs::remove_all(root / "config");
        fs::create_directories(root / "home" / "fonts");
        test_support::WriteBytes(root / "home" / "fonts" / c.file, c.bytes);

        FontInstaller installer = Installer();
        installer.InstallAllFonts();
        EXPECT_FALSE(installer.ErrorFlag());
        EXPECT_TRUE(installer.KeptFiles().empty());
        EXPECT_EQ(test_support::ReadBytes(Installed("RomanKIV.ttf")), resources[101]);
        EXPECT_EQ(installer.Statuses()[2].state, FontState::Installed);
        EXPECT_EQ(SavedRecord(registry, "RomanKIV.ttf"), RecordText(RecordOfBytes(resources[101])));
        EXPECT_FALSE(fs::exists(root / "home" / "fonts" / LeftoverPartName("RomanKIV.ttf")));
        EXPECT_FALSE(fs::exists(PartFileOf(Installed("RomanKIV.ttf"))));

        EXPECT_TRUE(installer.ClearInstalledFonts());
        EXPECT_TRUE(fs::is_empty(root / "home" / "fonts"));
    }
}

// All five fonts in place from an installation ended before it wrote any record: the clear removes them.
TEST_F(FontInstallerTest, TheSuitesFontsInPlaceWithoutRecordsAreClearedAsTheInstallers)
{
    fs::create_directories(root / "home" / "fonts");
    for (int slot = 0; slot < 5; ++slot)
        test_support::WriteBytes(Installed(FontTable()[slot].file), resources[FontTable()[slot].resource]);
    Installer().InstallAllFonts();  // writes the install folder's copies the clear compares with
    registry.Delete(kOwnFilesKey, "Courkiv.ttf");
    FontInstaller installer = Installer();
    EXPECT_TRUE(installer.ClearInstalledFonts());
    EXPECT_TRUE(fs::is_empty(root / "home" / "fonts"));
    EXPECT_TRUE(registry.Values(kOwnFilesKey).empty());
}

// A copy that fails half-way (a full disk) leaves nothing under the font's name, fails the run, and the next
// run puts the font in place. The fonts that landed before it are on record already when it is written.
TEST_F(FontInstallerTest, AFailedCopyLeavesNoCutFileAndTheFontsBeforeItAreRecorded)
{
    std::map<std::string, std::optional<std::string>> recordsOnDiskAtRoman;
    FontFileSteps steps = SystemFontFileSteps();
    const auto realWrite = steps.writeNew;
    steps.writeNew = [&](const fs::path& file, std::string_view bytes) {
        if (file != PartFileOf(Installed("RomanKIV.ttf"))) return realWrite(file, bytes);
        for (const char* earlier : {"Courkiv.ttf", "Courkivbd.ttf"})
            recordsOnDiskAtRoman[earlier] = SavedRecord(registry, earlier);
        realWrite(file, bytes.substr(0, bytes.size() / 2));
        return false;
    };
    FontInstaller installer = Installer();
    installer.SetFileSteps(steps);
    installer.InstallAllFonts();
    EXPECT_TRUE(installer.ErrorFlag());
    EXPECT_FALSE(fs::exists(fs::symlink_status(Installed("RomanKIV.ttf"))));
    EXPECT_FALSE(fs::exists(PartFileOf(Installed("RomanKIV.ttf"))));
    EXPECT_EQ(installer.Statuses()[2].state, FontState::NotInstalled);
    EXPECT_EQ(installer.Statuses()[3].state, FontState::Installed) << "the pass goes on";
    EXPECT_TRUE(InstallationIncomplete(installer.Statuses()));
    EXPECT_EQ(recordsOnDiskAtRoman["Courkiv.ttf"], RecordText(RecordOfBytes(resources[102])));
    EXPECT_EQ(recordsOnDiskAtRoman["Courkivbd.ttf"], RecordText(RecordOfBytes(resources[103])));

    FontInstaller again = Installer();
    again.InstallAllFonts();
    EXPECT_FALSE(again.ErrorFlag());
    EXPECT_EQ(test_support::ReadBytes(Installed("RomanKIV.ttf")), resources[101]);
    EXPECT_EQ(again.Statuses()[2].state, FontState::Installed);
}

// Writing the program folder's copy fails (injected: it fails at once, or stops short as on a full disk) for a
// font already installed: the installed copy stays whole and provides the face, the step is named, nothing is
// left under the hidden name, and the earlier program folder copy is left as it was.
TEST_F(FontInstallerTest, AFailedExtractionNeverReplacesTheInstalledCopy)
{
    struct Case {
        const char* name;
        bool writesHalf;
    };
    for (const Case& c : {Case{"fails at once", false}, Case{"stops short", true}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        registry = RegistryStore(root / "config" / "registry.ini");
        Installer().InstallAllFonts();
        test_support::WriteBytes(Source("RomanKIV.ttf"), resources[101].substr(0, 100));  // an older failure's
        FontFileSteps steps = SystemFontFileSteps();
        const auto realWrite = steps.writeNew;
        steps.writeNew = [&](const fs::path& file, std::string_view bytes) {
            if (file != PartFileOf(Source("RomanKIV.ttf"))) return realWrite(file, bytes);
            if (c.writesHalf) realWrite(file, bytes.substr(0, bytes.size() / 2));
            return false;
        };
        FontInstaller installer = Installer();
        installer.SetFileSteps(steps);
        installer.InstallAllFonts();
        EXPECT_EQ(test_support::ReadBytes(Installed("RomanKIV.ttf")), resources[101]);
        EXPECT_EQ(installer.Statuses()[2].state, FontState::Installed);
        EXPECT_EQ(test_support::ReadBytes(Source("RomanKIV.ttf")), resources[101].substr(0, 100));
        EXPECT_FALSE(fs::exists(PartFileOf(Source("RomanKIV.ttf"))));
        EXPECT_EQ(SavedRecord(registry, "RomanKIV.ttf"), RecordText(RecordOfBytes(resources[101])));
        ASSERT_EQ(installer.FailedSteps().size(), 1u);
        EXPECT_EQ(installer.FailedSteps()[0], "Program folder copy of RomanKIV.ttf not written, the disk is full or a "
                                              "write failed: " + Source("RomanKIV.ttf").string());
        EXPECT_FALSE(InstallationFailed(installer));
        const auto lines = FontStatusLines(installer);
        EXPECT_EQ(lines.back().text, installer.FailedSteps()[0]);
        EXPECT_TRUE(lines.back().warning);
    }
}

// A records save that fails while a later one of the same pass succeeds lost nothing: the file on disk holds
// every record, and the pass reports no failure.
TEST_F(FontInstallerTest, ARecordsSaveMadeWholeByALaterOneIsNoFailure)
{
    fs::create_directories(registry.File() / "inside");  // the first saves fail: a folder stands in the way
    FontFileSteps steps = SystemFontFileSteps();
    const auto realWrite = steps.writeNew;
    steps.writeNew = [&](const fs::path& file, std::string_view bytes) {
        if (file == PartFileOf(Installed("KIVlight.ttf"))) fs::remove_all(registry.File());
        return realWrite(file, bytes);
    };
    FontInstaller installer = Installer();
    installer.SetFileSteps(steps);
    installer.InstallAllFonts();
    EXPECT_FALSE(installer.ErrorFlag());
    EXPECT_EQ(installer.RecordsFaultOf(), RecordsFault::None);
    EXPECT_TRUE(installer.FailedSteps().empty());
    EXPECT_FALSE(InstallationFailed(installer));
    EXPECT_EQ(FontStatusLines(installer).size(), 28u) << "no warning line";
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(SavedRecord(registry, FontTable()[slot].file), RecordText(RecordOfBytes(resources[FontTable()[slot].resource])));
}

// A clear that cannot remove one of the installer's files says so, keeps its record, and a later clear
// removes it.
TEST_F(FontInstallerTest, AFailedRemovalKeepsTheRecordAndIsNamed)
{
    Installer().InstallAllFonts();
    FontFileSteps steps = SystemFontFileSteps();
    const auto realRemove = steps.remove;
    steps.remove = [&](const fs::path& file) { return file.filename() == "RomanKIV.ttf" ? false : realRemove(file); };
    FontInstaller installer = Installer();
    installer.SetFileSteps(steps);
    EXPECT_FALSE(installer.ClearInstalledFonts());
    EXPECT_EQ(installer.NotRemovedFiles(), std::vector<std::string>{"RomanKIV.ttf"});
    EXPECT_TRUE(fs::exists(Installed("RomanKIV.ttf")));
    EXPECT_FALSE(fs::exists(Installed("Courkiv.ttf")));
    EXPECT_EQ(SavedRecord(registry, "RomanKIV.ttf"), RecordText(RecordOfBytes(resources[101])));
    EXPECT_FALSE(SavedRecord(registry, "Courkiv.ttf"));
    EXPECT_EQ(registry.Read(kFontKey, "RomanKIV (TrueType)"), "RomanKIV.ttf") << "its value stays with it";
    const auto lines = FontStatusLines(installer.Statuses(), installer.KeptFiles(),
                                       installer.NotRemovedFiles());
    ASSERT_GT(lines.size(), 28u);
    EXPECT_EQ(lines[28].text, "Could not be removed: RomanKIV.ttf");  // after the seven blocks of four lines
    EXPECT_TRUE(lines[28].warning);

    FontInstaller later = Installer();
    EXPECT_TRUE(later.ClearInstalledFonts());
    EXPECT_TRUE(later.NotRemovedFiles().empty());
    EXPECT_FALSE(fs::exists(Installed("RomanKIV.ttf")));
    EXPECT_FALSE(registry.Read(kFontKey, "RomanKIV (TrueType)"));
}

// The row "Courkiv.ttf" also takes "Courkivbd.ttf" by its name's start, so a file the first row's pass could not
// remove gets a second try in its own row's pass. Only what is still on disk when the clear ends is named: one
// busy moment (the removal fails once) is no failure; a file that stays is named once.
TEST_F(FontInstallerTest, OnlyFilesStillOnDiskAtTheClearsEndAreNamedAsNotRemoved)
{
    struct Case {
        const char* name;
        int failures;  // removals of Courkivbd.ttf that fail before one succeeds
        bool cleared;
    };
    for (const Case& c : {Case{"busy once", 1, true}, Case{"busy for good", 1000, false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        registry = RegistryStore(root / "config" / "registry.ini");
        Installer().InstallAllFonts();
        int failuresLeft = c.failures;
        FontFileSteps steps = SystemFontFileSteps();
        const auto realRemove = steps.remove;
        steps.remove = [&](const fs::path& file) {
            if (file.filename() == "Courkivbd.ttf" && failuresLeft > 0) {
                --failuresLeft;
                return false;
            }
            return realRemove(file);
        };
        FontInstaller installer = Installer();
        installer.SetFileSteps(steps);
        EXPECT_EQ(installer.ClearInstalledFonts(), c.cleared);
        EXPECT_EQ(fs::exists(Installed("Courkivbd.ttf")), !c.cleared);
        EXPECT_EQ(installer.NotRemovedFiles(),
                  c.cleared ? std::vector<std::string>{} : std::vector<std::string>{"Courkivbd.ttf"});
        EXPECT_EQ(SavedRecord(registry, "Courkivbd.ttf").has_value(), !c.cleared);
        const auto lines = FontStatusLines(installer);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const StatusLine& line) { return line.text.starts_with("Could not be removed"); }),
                  c.cleared ? 0 : 1);
        for (const char* gone : {"Courkiv.ttf", "RomanKIV.ttf", "KIVlight.ttf", "HandyKIV.ttf"})
            EXPECT_FALSE(fs::exists(Installed(gone))) << gone;
    }
}

// Only part files the installer marked as its own and whose writer has ended are removed, in the fonts folder
// and the program folder alike, by the installation and by the clear: a user's ".Courkiv.ttf.part" (a file
// or an empty folder; the installer's parts of the earlier naming cannot be told from it), another copy's part
// that is being written, and a marked folder or link stay.
TEST_F(FontInstallerTest, OnlyTheInstallersOwnLeftoverPartFilesAreRemoved)
{
    const std::string mark(platform::textfile::kTemporaryMark);
    const std::string running = std::to_string(::getppid());  // a process that runs and is not this one
    enum class Kind { File, EmptyFolder, Link };
    struct Case {
        std::string name;
        Kind kind;
        bool removed;
    };
    const std::vector<Case> cases = {
        {LeftoverPartName("Courkiv.ttf"), Kind::File, true},
        {LeftoverPartName("HandyKIV.ttf"), Kind::File, true},
        {".Courkiv.ttf.part", Kind::File, false},
        {".Courkivbd.ttf.part", Kind::EmptyFolder, false},
        {".RomanKIV.ttf" + mark + running, Kind::File, false},
        {LeftoverPartName("KIVlight.ttf"), Kind::EmptyFolder, false},
        {LeftoverPartName("RomanKIV.ttf"), Kind::Link, false},
        {".Courkiv.ttf" + mark + "12x", Kind::File, false},
        {".Courkiv.ttf" + mark, Kind::File, false},
    };
    const auto lay = [&](const fs::path& folder) {
        fs::create_directories(folder);
        for (const Case& c : cases) {
            const fs::path path = folder / c.name;
            if (fs::exists(fs::symlink_status(path))) continue;
            if (c.kind == Kind::File) test_support::WriteBytes(path, "someone's " + c.name);
            if (c.kind == Kind::EmptyFolder) fs::create_directories(path);
            if (c.kind == Kind::Link) fs::create_symlink(root / "elsewhere", path);
        }
    };
    const auto check = [&](const fs::path& folder, const char* pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pass) + ": " + (folder / c.name).string());
            const fs::path path = folder / c.name;
            EXPECT_EQ(!fs::exists(fs::symlink_status(path)), c.removed);
            if (c.removed) continue;
            switch (c.kind) {
            case Kind::File: EXPECT_EQ(test_support::ReadBytes(path), "someone's " + c.name); break;
            case Kind::EmptyFolder: EXPECT_TRUE(fs::is_directory(fs::symlink_status(path))); break;
            case Kind::Link: EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path))); break;
            }
        }
    };
    lay(root / "home" / "fonts");
    lay(root / "program" / "fonts");
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    EXPECT_FALSE(installer.ErrorFlag()) << (installer.FailedSteps().empty() ? "" : installer.FailedSteps()[0]);
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(installer.Statuses()[slot].state, FontState::Installed) << FontTable()[slot].file;
    check(root / "home" / "fonts", "installation");
    check(root / "program" / "fonts", "installation");

    lay(root / "home" / "fonts");
    EXPECT_TRUE(Installer().ClearInstalledFonts());
    check(root / "home" / "fonts", "clear");
    for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(fs::exists(Installed(FontTable()[slot].file)));
}

// A fonts folder that cannot be read (a file where it goes) leaves every recorded file unaccounted for.
TEST_F(FontInstallerTest, AClearOfAFontsFolderThatCannotBeReadFails)
{
    Installer().InstallAllFonts();
    fs::rename(root / "home" / "fonts", root / "home" / "fonts-away");
    test_support::WriteBytes(root / "home" / "fonts", "a file, not a folder");
    FontInstaller installer = Installer();
    EXPECT_FALSE(installer.ClearInstalledFonts());
    EXPECT_EQ(installer.NotRemovedFiles().size(), 5u);
    EXPECT_EQ(registry.Values(kOwnFilesKey).size(), 5u);

    fs::remove(root / "home" / "fonts");
    fs::rename(root / "home" / "fonts-away", root / "home" / "fonts");
    EXPECT_TRUE(Installer().ClearInstalledFonts());
    EXPECT_TRUE(fs::is_empty(root / "home" / "fonts"));
    // A fonts folder that is not there holds nothing to remove.
    fs::remove(root / "home" / "fonts");
    EXPECT_TRUE(Installer().ClearInstalledFonts());
}

// Records that cannot be read (here a byte no text holds) are left as they are: the installation puts the
// fonts in place but fails, naming the file; the clear removes nothing. Once mended, the clear removes the
// installer's fonts and values, and another program's value in the file stays.
TEST_F(FontInstallerTest, RecordsThatCannotBeReadAreLeftAsTheyAreAndTheClearRemovesNothing)
{
    Installer().InstallAllFonts();
    const fs::path file = registry.File();
    const std::string mended = test_support::ReadBytes(file) + "[HKEY_CURRENT_USER\\Software\\Other]\nkept=1\n";
    const std::string damaged = mended + std::string("\x01\x02\x03\n", 4);
    test_support::WriteBytes(file, damaged);
    fs::remove(Installed("RomanKIV.ttf"));  // the next installation has one font to put in place

    registry = RegistryStore(file);
    EXPECT_FALSE(registry.Load());
    FontInstaller installer = Installer();
    installer.SyncFontRegistry(2);
    installer.InstallAllFonts();
    EXPECT_TRUE(installer.ErrorFlag());
    EXPECT_EQ(installer.RecordsFaultOf(), RecordsFault::NotRead);
    EXPECT_EQ(test_support::ReadBytes(Installed("RomanKIV.ttf")), resources[101]);
    EXPECT_TRUE(test_support::ReadBytes(file) == damaged);
    const auto lines = FontStatusLines(installer);
    // Every face is in place: the records are the failed step, not the fonts.
    ASSERT_EQ(lines.size(), 30u);  // seven blocks of four lines, two on the records
    EXPECT_EQ(lines[28].text, "Records file could not be read, left as it is:");
    EXPECT_EQ(lines[29].text, file.string());
    EXPECT_TRUE(lines[28].warning && lines[29].warning);
    EXPECT_FALSE(InstallationIncomplete(installer.Statuses()));
    EXPECT_TRUE(InstallationFailed(installer));

    EXPECT_FALSE(installer.ClearInstalledFonts());
    for (int slot = 0; slot < 5; ++slot) EXPECT_TRUE(fs::exists(Installed(FontTable()[slot].file)));
    EXPECT_TRUE(test_support::ReadBytes(file) == damaged);

    test_support::WriteBytes(file, mended);
    registry = RegistryStore(file);
    ASSERT_TRUE(registry.Load());
    FontInstaller later = Installer();
    EXPECT_TRUE(later.ClearInstalledFonts());
    EXPECT_EQ(later.RecordsFaultOf(), RecordsFault::None);
    EXPECT_TRUE(fs::is_empty(root / "home" / "fonts"));
    RegistryStore saved(file);
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.Read("HKEY_CURRENT_USER\\Software\\Other", "kept"), "1");
    EXPECT_TRUE(saved.Values(kOwnFilesKey).empty());
    EXPECT_FALSE(saved.Read(kFontKey, "RomanKIV (TrueType)"));
}

// Records that cannot be written (a folder stands where the file goes, never loaded as one) fail the pass
// with their own line, while the fonts are put in place.
TEST_F(FontInstallerTest, RecordsThatCannotBeWrittenFailThePassAndAreNamed)
{
    fs::create_directories(registry.File() / "inside");
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    EXPECT_TRUE(installer.ErrorFlag());
    EXPECT_EQ(installer.RecordsFaultOf(), RecordsFault::NotWritten);
    EXPECT_EQ(test_support::ReadBytes(Installed("HandyKIV.ttf")), resources[105]);
    const auto lines = FontStatusLines(installer);
    ASSERT_GT(lines.size(), 29u);
    EXPECT_EQ(lines[28].text, "Records file could not be written:");
    EXPECT_EQ(lines[29].text, registry.File().string());
    EXPECT_TRUE(fs::is_directory(registry.File() / "inside"));
}

// Names are matched as the file system matches them: a user's "courkiv.ttf" is another file than the suite's
// "Courkiv.ttf", and neither one's record is taken for the other's.
TEST_F(FontInstallerTest, AFileWhoseNameDiffersOnlyInLetterCaseIsAnotherFile)
{
    fs::create_directories(root / "home" / "fonts");
    const std::string usersFont = FontOf(u"My Courier", u"Version 2.0");
    test_support::WriteBytes(Installed("courkiv.ttf"), usersFont);
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    EXPECT_EQ(test_support::ReadBytes(Installed("Courkiv.ttf")), resources[102]);
    EXPECT_TRUE(installer.KeptFiles().empty());

    // Even with the suite's bytes, the user's file under the other name is not the installer's.
    const std::string copyOfOurs = resources[102];
    test_support::WriteBytes(Installed("courkivbd.ttf"), copyOfOurs);
    EXPECT_TRUE(installer.ClearInstalledFonts());
    EXPECT_FALSE(fs::exists(Installed("Courkiv.ttf")));
    EXPECT_EQ(test_support::ReadBytes(Installed("courkiv.ttf")), usersFont);
    EXPECT_EQ(test_support::ReadBytes(Installed("courkivbd.ttf")), copyOfOurs);
    EXPECT_TRUE(registry.Values(kOwnFilesKey).empty());
}

// A link under a font's name is never written through, replaced or followed by the clear. (One that leads to no
// file is a failed step: see the next test.)
TEST_F(FontInstallerTest, ALinkUnderAFontsNameIsNeverWrittenThrough)
{
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(root / "home" / "fonts");
    const std::string usersFont = FontOf(u"My Roman", u"Version 1.00");
    test_support::WriteBytes(elsewhere / "mine.ttf", usersFont);
    fs::create_symlink(elsewhere / "missing.ttf", Installed("RomanKIV.ttf"));  // dangling
    fs::create_symlink(elsewhere / "mine.ttf", Installed("KIVlight.ttf"));

    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    EXPECT_FALSE(fs::exists(fs::symlink_status(elsewhere / "missing.ttf")));
    EXPECT_EQ(test_support::ReadBytes(elsewhere / "mine.ttf"), usersFont);
    EXPECT_TRUE(fs::is_symlink(Installed("RomanKIV.ttf")));
    EXPECT_TRUE(fs::is_symlink(Installed("KIVlight.ttf")));
    EXPECT_EQ(installer.KeptFiles(), (std::vector<std::string>{"KIVlight.ttf"}));
    EXPECT_EQ(installer.Statuses()[2].state, FontState::NotInstalled);
    EXPECT_EQ(installer.Statuses()[3].state, FontState::NotInstalled);
    EXPECT_TRUE(InstallationIncomplete(installer.Statuses()));

    // A record of the link's name, as an earlier installation wrote through the link, does not make the clear
    // follow it either.
    registry.Write(kOwnFilesKey, "KIVlight.ttf", RecordText(RecordOfBytes(usersFont)));
    EXPECT_TRUE(installer.ClearInstalledFonts());
    EXPECT_TRUE(fs::is_symlink(Installed("RomanKIV.ttf")));
    EXPECT_TRUE(fs::is_symlink(Installed("KIVlight.ttf")));
    EXPECT_EQ(test_support::ReadBytes(elsewhere / "mine.ttf"), usersFont);
}

// A link where a font goes that leads to no file (to nothing, round in a loop, to a folder) is no copy of anyone's
// font: it was named "Your own copy left in place" in black, without its path. It is a failed step naming the
// link's path and where it leads, the face is not installed, and the link stays as it is. A link to a file beside
// them is the user's own copy, kept and named so.
TEST_F(FontInstallerTest, ALinkWhereAFontGoesThatLeadsToNoFileIsAFailedStepNamingItsPath)
{
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere / "a folder");
    fs::create_directories(root / "home" / "fonts");
    test_support::WriteBytes(elsewhere / "mine.ttf", FontOf(u"HandyKIV", u"Version 9.00"));
    struct Case {
        const char* file;
        fs::path target;
        std::string inTheWay;  // empty: the user's own copy
    };
    const std::vector<Case> cases = {
        {"Courkiv.ttf", elsewhere / "missing.ttf", "a link to a missing file is in the way: "},
        {"Courkivbd.ttf", Installed("round.ttf"), "a link that loops is in the way: "},
        {"RomanKIV.ttf", elsewhere / "a folder", "a link to a folder is in the way: "},
        {"KIVlight.ttf", elsewhere / "missing folder" / "x.ttf", "a link to a missing file is in the way: "},
        {"HandyKIV.ttf", elsewhere / "mine.ttf", ""},
    };
    for (const Case& c : cases) fs::create_symlink(c.target, Installed(c.file));
    fs::create_symlink(Installed("Courkivbd.ttf"), Installed("round.ttf"));

    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    const std::vector<StatusLine> lines = FontStatusLines(installer);
    for (std::size_t slot = 0; slot < cases.size(); ++slot) {
        const Case& c = cases[slot];
        SCOPED_TRACE(c.file);
        EXPECT_EQ(fs::read_symlink(Installed(c.file)), c.target) << "the link stays as it was";
        const bool kept = std::count(installer.KeptFiles().begin(), installer.KeptFiles().end(), c.file) == 1;
        EXPECT_EQ(kept, c.inTheWay.empty());
        if (c.inTheWay.empty()) continue;
        const std::string step = std::string(c.file) + " not installed, " + c.inTheWay + Installed(c.file).string() +
                                 ", a link to " + c.target.string();
        const auto named =
            std::find_if(lines.begin(), lines.end(), [&](const StatusLine& l) { return l.text == step; });
        ASSERT_NE(named, lines.end()) << "failed steps: " << ::testing::PrintToString(installer.FailedSteps());
        EXPECT_TRUE(named->warning) << "in dark red";
        EXPECT_EQ(installer.Statuses()[slot].state, FontState::NotInstalled);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(elsewhere / "missing.ttf"))) << "written through the link";
    EXPECT_FALSE(fs::exists(elsewhere / "missing folder"));
    EXPECT_TRUE(fs::is_empty(elsewhere / "a folder"));
    EXPECT_TRUE(InstallationFailed(installer));
}

// A font cache that could not be refreshed after the pass (fc-cache held, or failed) fails the run: the step is
// named once in dark red, however often it is noted, and the list says the run failed. The next pass starts anew.
TEST_F(FontInstallerTest, ACacheNotRefreshedFailsTheRunAndIsNamedOnce)
{
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    ASSERT_FALSE(InstallationFailed(installer));
    const std::string why = "Font cache not refreshed, fc-cache ended with exit code 1: " + Installed("").string();
    installer.NoteCacheNotRefreshed(why);
    installer.NoteCacheNotRefreshed(why);
    EXPECT_TRUE(InstallationFailed(installer));
    EXPECT_TRUE(ListShowsFailure(installer));
    const std::vector<StatusLine> lines = FontStatusLines(installer);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const StatusLine& l) { return l.text == why && l.warning; }),
              1);
    installer.InstallAllFonts();
    EXPECT_FALSE(InstallationFailed(installer));
}

// A font file in the fonts folder whose read fails (injected: an input/output error) is a failed step naming it,
// and the pass fails; the file is not the installer's to judge, so it stays in place with its record, and its
// face is not counted as installed. A clear that cannot read it does not remove it and says so; once it reads
// again, the clear removes it as the installer's.
TEST_F(FontInstallerTest, AFontFileThatCannotBeReadIsNamedAndKeepsItsRecord)
{
    Installer().InstallAllFonts();
    const fs::path failing = Installed("RomanKIV.ttf");
    FontFileSteps steps = SystemFontFileSteps();
    const auto realRead = steps.read;
    steps.read = [&](const fs::path& file) {
        if (file == failing) return FileRead{std::nullopt, "input/output error"};
        return realRead(file);
    };
    FontInstaller installer = Installer();
    installer.SetFileSteps(steps);
    installer.InstallAllFonts();
    const std::string named = "RomanKIV.ttf could not be read, input/output error: " + failing.string();
    EXPECT_EQ(std::count(installer.FailedSteps().begin(), installer.FailedSteps().end(), named), 1)
        << "named once, however often it was read";
    EXPECT_TRUE(installer.FileReadFailed());
    EXPECT_TRUE(InstallationFailed(installer));
    EXPECT_EQ(installer.Statuses()[2].state, FontState::NotInstalled);
    EXPECT_EQ(installer.Statuses()[3].state, FontState::Installed) << "the pass goes on";
    EXPECT_EQ(test_support::ReadBytes(failing), resources[101]);
    EXPECT_TRUE(SavedRecord(registry, "RomanKIV.ttf"));

    EXPECT_FALSE(installer.ClearInstalledFonts());
    EXPECT_EQ(installer.NotRemovedFiles(), std::vector<std::string>{"RomanKIV.ttf"});
    EXPECT_EQ(test_support::ReadBytes(failing), resources[101]);
    EXPECT_TRUE(SavedRecord(registry, "RomanKIV.ttf"));
    EXPECT_FALSE(fs::exists(Installed("KIVlight.ttf"))) << "the others are cleared";

    FontInstaller reading = Installer();
    EXPECT_TRUE(reading.ClearInstalledFonts());
    EXPECT_FALSE(fs::exists(failing));
    EXPECT_FALSE(SavedRecord(registry, "RomanKIV.ttf"));
}

// A folder where the program folder's copy of a font goes: the copy is not written ("a folder is in the way",
// with its path) and nothing is read from the folder. On a fresh installation that face is not installed;
// with the font installed before, the installed copy still provides it and the pass does not fail.
TEST_F(FontInstallerTest, AFolderWhereAProgramFolderCopyGoesIsNamed)
{
    for (const bool installedBefore : {false, true}) {
        SCOPED_TRACE(installedBefore ? "installed before" : "fresh");
        fs::remove_all(root / "program");
        fs::remove_all(root / "home");
        if (installedBefore) Installer().InstallAllFonts();
        fs::remove(Source("Courkiv.ttf"));
        fs::create_directories(Source("Courkiv.ttf") / "inside");
        FontInstaller installer = Installer();
        installer.InstallAllFonts();
        const std::string named = "Program folder copy of Courkiv.ttf not written, a folder is in the way: " +
                                  Source("Courkiv.ttf").string();
        EXPECT_NE(std::find(installer.FailedSteps().begin(), installer.FailedSteps().end(), named),
                  installer.FailedSteps().end());
        EXPECT_EQ(installer.Statuses()[0].state, installedBefore ? FontState::Installed : FontState::NotInstalled);
        EXPECT_EQ(installer.Statuses()[1].state, FontState::Installed);
        EXPECT_EQ(InstallationFailed(installer), !installedBefore);
        EXPECT_FALSE(installer.FileReadFailed());
        EXPECT_TRUE(fs::is_directory(Source("Courkiv.ttf") / "inside"));
    }
}

// A folder where a font goes in the user's fonts folder is no copy of anyone's font: the font cannot go in, and
// the failed step names the folder with its path instead of calling it the user's own copy. The folder is left as
// it is, whatever it holds; a user's own file beside it is still named as kept.
TEST_F(FontInstallerTest, AFolderWhereAFontGoesIsNamedWithItsPath)
{
    fs::create_directories(Installed("Courkiv.ttf"));
    fs::create_directories(Installed("HandyKIV.ttf") / "inside");
    test_support::WriteBytes(Installed("HandyKIV.ttf") / "inside" / "mine.txt", "mine");
    const std::string usersFont = FontOf(u"My Roman", u"Version 0.5");
    test_support::WriteBytes(Installed("RomanKIV.ttf"), usersFont);
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    EXPECT_EQ(installer.KeptFiles(), std::vector<std::string>{"RomanKIV.ttf"});
    for (const std::string file : {"Courkiv.ttf", "HandyKIV.ttf"}) {
        const std::string step = file + " not installed, a folder is in the way: " + Installed(file).string();
        EXPECT_EQ(std::count(installer.FailedSteps().begin(), installer.FailedSteps().end(), step), 1)
            << "failed steps: " << ::testing::PrintToString(installer.FailedSteps());
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(Installed(file))));
    }
    EXPECT_EQ(test_support::ReadBytes(Installed("HandyKIV.ttf") / "inside" / "mine.txt"), "mine");
    EXPECT_EQ(installer.Statuses()[0].state, FontState::NotInstalled);
    EXPECT_EQ(installer.Statuses()[1].state, FontState::Installed);
    EXPECT_EQ(installer.Statuses()[4].state, FontState::NotInstalled);
    EXPECT_TRUE(InstallationFailed(installer));
    const std::vector<StatusLine> lines = FontStatusLines(installer);
    for (const StatusLine& line : lines) EXPECT_EQ(line.text.find("Your own copy left in place: Courkiv"), std::string::npos);
}

// A pipe under a font's name is not a font: it is never read (a read would wait for a writer for ever), the
// failed step names it with its path, and the pass goes on. A link to a pipe leads to no file either: it was named
// as the user's own copy; it is a failed step naming the link and where it leads.
TEST_F(FontInstallerTest, APipeUnderAFontsNameIsNotReadAndThePassGoesOn)
{
    fs::create_directories(root / "home" / "fonts");
    ASSERT_EQ(mkfifo(Installed("RomanKIV.ttf").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0644), 0);
    fs::create_symlink(root / "pipe", Installed("KIVlight.ttf"));
    // In a process of its own, so that a pass that waits on the pipe fails the test instead of stopping it.
    const pid_t pass = fork();
    ASSERT_GE(pass, 0);
    if (pass == 0) {
        FontInstaller installer = Installer();
        installer.InstallAllFonts();
        const std::string inTheWay = "RomanKIV.ttf not installed, a pipe, socket or device is in the way: " +
                                     Installed("RomanKIV.ttf").string();
        const std::string linkInTheWay = "KIVlight.ttf not installed, a link to a pipe, socket or device is in the "
                                         "way: " + Installed("KIVlight.ttf").string() + ", a link to " +
                                         (root / "pipe").string();
        const auto& steps = installer.FailedSteps();
        const bool asExpected = installer.KeptFiles().empty() &&
                                std::count(steps.begin(), steps.end(), inTheWay) == 1 &&
                                std::count(steps.begin(), steps.end(), linkInTheWay) == 1 &&
                                installer.Statuses()[2].state == FontState::NotInstalled &&
                                installer.Statuses()[3].state == FontState::NotInstalled &&
                                installer.Statuses()[4].state == FontState::Installed;
        _exit(asExpected ? 0 : 1);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    pid_t done = 0;
    while ((done = waitpid(pass, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) {
        ::kill(pass, SIGKILL);
        waitpid(pass, &status, 0);
        FAIL() << "the pass waits on the pipe";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(Installed("RomanKIV.ttf"))));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Installed("KIVlight.ttf"))));
}

TEST_F(FontInstallerTest, ClearingRemovesTheInstallersFontsAndTheirValuesOnly)
{
    registry.Write(kFontKey, "Other Face (TrueType)", "Courkiv.ttf");
    Installer().InstallAllFonts();
    FontInstaller installer = Installer();
    installer.ClearInstalledFonts();
    for (int slot = 0; slot < 5; ++slot) {
        const FontSlot& row = FontTable()[slot];
        SCOPED_TRACE(row.file);
        EXPECT_FALSE(fs::exists(Installed(row.file)));
        EXPECT_FALSE(fonts.loaded.count(row.file));
        EXPECT_FALSE(registry.Read(kFontKey, std::string(row.face) + " (TrueType)"));
    }
    EXPECT_EQ(registry.Read(kFontKey, "Other Face (TrueType)"), "Courkiv.ttf");
    // Reinstalling after a clear puts everything back.
    Installer().InstallAllFonts();
    EXPECT_TRUE(fs::exists(Installed("Courkiv.ttf")));
}

TEST_F(FontInstallerTest, RegistrySyncRemovesOnlyValuesTheInstallerWrote)
{
    registry.Write(kFontKey, "Sserife system (Bitmap)", "SSERIFE.FON");  // written by something else
    registry.Write(kFontKey, "Small Fonts", "Other.fon");                 // a foreign value of a suite name
    registry.Write(kOwnValuesKey, "Stale Kiv", "Courkiv.ttf");
    registry.Write(kFontKey, "Stale Kiv", "Courkiv.ttf");                  // ours, under a name not the suite's

    FontInstaller installer = Installer();
    installer.SyncFontRegistry(1);
    EXPECT_EQ(registry.Read(kFontKey, "Sserife system (Bitmap)"), "SSERIFE.FON");
    EXPECT_FALSE(registry.Read(kFontKey, "Stale Kiv"));

    installer.SyncFontRegistry(2);
    EXPECT_EQ(registry.Read(kFontKey, "Sserife system (Bitmap)"), "SSERIFE.FON");
    EXPECT_EQ(registry.Read(kFontKey, "Small Fonts"), "Other.fon");
    EXPECT_EQ(registry.Read(kFontKey, "Courier Kiv Bold (TrueType)"), "Courkivbd.ttf");
    EXPECT_EQ(registry.Read(kFontKey, "MS Sans Serif (TrueType)"), "Sserife.fon");
    EXPECT_EQ(registry.Read(kCodePageKey, "857"), "c_857.nls");

    // Mode 2 again rewrites its own values; other modes change nothing.
    registry.Write(kFontKey, "RomanKIV (TrueType)", "RomanKIV.ttf");
    installer.SyncFontRegistry(7);
    EXPECT_EQ(registry.Values(kFontKey).size(), 8u);
}

// The suite's values are known in any case of their ASCII letters under every locale, whatever the C library
// makes of "i" and "I": mode 1 keeps the installer's value under the suite's name written in small letters,
// and removes its value under a name not the suite's that names a suite file in capitals.
TEST_F(FontInstallerTest, ValuesAreKnownInAnyCaseOfTheirAsciiLettersUnderEveryLocale)
{
    test_support::ForEachLocaleOfLetterCase([&] {
        registry.Write(kOwnValuesKey, "kiv light (truetype)", "KIVlight.ttf");
        registry.Write(kFontKey, "kiv light (truetype)", "KIVlight.ttf");
        registry.Write(kOwnValuesKey, "Stale Light", "KIVLIGHT.TTF");
        registry.Write(kFontKey, "Stale Light", "KIVLIGHT.TTF");
        Installer().SyncFontRegistry(1);
        EXPECT_EQ(registry.Read(kFontKey, "kiv light (truetype)"), "KIVlight.ttf");
        EXPECT_FALSE(registry.Read(kFontKey, "Stale Light"));
        EXPECT_FALSE(registry.Read(kOwnValuesKey, "Stale Light"));
    });
}

TEST_F(FontInstallerTest, CodePageValueIsKeptInAnyLetterCaseAndIconvConvertsIbm857)
{
    registry.Write(kCodePageKey, "857", "C_857.NLS");
    FontInstaller installer = Installer();
    EXPECT_TRUE(installer.EnsureCodePage857());
    EXPECT_EQ(registry.Read(kCodePageKey, "857"), "C_857.NLS");
    registry.Write(kCodePageKey, "857", "other.nls");
    EXPECT_TRUE(installer.EnsureCodePage857());
    EXPECT_EQ(registry.Read(kCodePageKey, "857"), "c_857.nls");
}

TEST_F(FontInstallerTest, AReadOnlyFontInTheInstallFolderIsReplaced)
{
    fs::create_directories(root / "program" / "fonts");
    test_support::WriteBytes(Source("RomanKIV.ttf"), "old");
    fs::permissions(Source("RomanKIV.ttf"), fs::perms::owner_read);
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    EXPECT_EQ(test_support::ReadBytes(Source("RomanKIV.ttf")), resources[101]);
    EXPECT_FALSE(installer.ErrorFlag());
}

TEST_F(FontInstallerTest, AnInstallFolderThatCannotBeWrittenShowsEveryFontAsNotInstalled)
{
    fs::create_directories(root / "program");
    test_support::WriteBytes(root / "program" / "fonts", "a file, not a folder");
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    EXPECT_TRUE(installer.ErrorFlag());
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(installer.Statuses()[slot].state, FontState::NotInstalled);
        EXPECT_EQ(installer.Statuses()[slot].sourceVersion, "");
    }
    const auto lines = FontStatusLines(installer.Statuses());
    EXPECT_EQ(lines.back().text, "Windows Restart and ReInstall");
}

}  // namespace
}  // namespace installers::fonts
