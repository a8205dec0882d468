#include "platform/textfile/registry_store.h"

#include "platform/textfile/file_io.h"
#include "tests/support/scratch_files.h"
#include "tests/support/test_locales.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::textfile {
namespace {

const std::string kFonts = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

class RegistryStoreTest : public ::testing::Test {
protected:
    std::filesystem::path folder = test_support::ScratchFolderOfThisTest("platform_registry");
    std::filesystem::path file = folder / "sub" / "registry.ini";
};

TEST_F(RegistryStoreTest, ValuesSurviveASaveAndLoadWithTheirKeysAndOrder)
{
    RegistryStore store(file);
    ASSERT_TRUE(store.Load());  // no file yet: empty
    ASSERT_TRUE(store.Write(kFonts, "Courier Kiv (TrueType)", "Courkiv.ttf"));
    ASSERT_TRUE(store.Write(kFonts, "Small Fonts", "Smallet.fon"));
    ASSERT_TRUE(store.Write("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage", "857", "c_857.nls"));
    ASSERT_TRUE(store.Save());

    RegistryStore again(file);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Values(kFonts), (std::vector<RegistryStore::Value>{{"Courier Kiv (TrueType)", "Courkiv.ttf"},
                                                                        {"Small Fonts", "Smallet.fon"}}));
    EXPECT_EQ(again.Read("hkey_local_machine\\system\\currentcontrolset\\control\\nls\\codepage", "857"), "c_857.nls");
}

TEST_F(RegistryStoreTest, NamesCompareWithoutLetterCaseAndDeleteSaysWhetherTheValueWasThere)
{
    RegistryStore store(file);
    store.Write(kFonts, "RomanKIV (TrueType)", "RomanKIV.ttf");
    store.Write(kFonts, "romankiv (truetype)", "Other.ttf");
    EXPECT_EQ(store.Values(kFonts).size(), 1u);
    EXPECT_EQ(store.Read(kFonts, "ROMANKIV (TRUETYPE)"), "Other.ttf");
    EXPECT_TRUE(store.Delete(kFonts, "RomanKIV (TrueType)"));
    EXPECT_FALSE(store.Delete(kFonts, "RomanKIV (TrueType)"));
    EXPECT_FALSE(store.Read(kFonts, "RomanKIV (TrueType)"));
}

// The same under every locale: key paths and value names match apart from the case of their ASCII letters
// (the settings' "KIVlanguage", the fonts' "KIV Light"), whatever the C library makes of "I" and "i"; a name
// that differs in a Turkish letter is another name. A file whose key and names were written in other cases
// reads as one key with one value of each name.
TEST_F(RegistryStoreTest, NamesCompareWithoutTheCaseOfTheirAsciiLettersUnderEveryLocale)
{
    const std::string key = "HKEY_CURRENT_USER\\Software\\KIVORA V14.0\\Settings";
    test_support::ForEachLocaleOfLetterCase([&] {
        RegistryStore store(file);
        store.Write(key, "KIVlanguage", "1");
        EXPECT_EQ(store.Read("hkey_current_user\\software\\kivora v14.0\\settings", "kivlanguage"), "1");
        EXPECT_EQ(store.Read("HKEY_CURRENT_USER\\SOFTWARE\\KIVORA V14.0\\SETTINGS", "KIVLANGUAGE"), "1");
        store.Write(key, "kIvLaNgUaGe", "0");
        EXPECT_EQ(store.Values(key), (std::vector<RegistryStore::Value>{{"KIVlanguage", "0"}}));
        store.Write(key, "D\xC4\xB0L", "1");  // DİL and dil (UTF-8), DİL and dıl (1254): two names each
        store.Write(key, "dil", "2");
        store.Write(key, "D\xDDL", "3");
        store.Write(key, "d\xFDl", "4");
        EXPECT_EQ(store.Values(key).size(), 5u);
        EXPECT_EQ(store.Read(key, "DIL"), "2");
        EXPECT_TRUE(store.Delete(key, "KIVLANGUAGE"));
        EXPECT_FALSE(store.Read(key, "KIVlanguage"));

        std::filesystem::create_directories(file.parent_path());
        test_support::WriteBytes(file, "[HKEY_CURRENT_USER\\Software\\KIVORA V14.0\\Settings]\nKIVlanguage=1\n"
                                       "[hkey_current_user\\software\\kivora v14.0\\settings]\nkivlanguage=0\nKiv4MinPix=1\n");
        RegistryStore read(file);
        ASSERT_TRUE(read.Load());
        EXPECT_EQ(read.Values(key), (std::vector<RegistryStore::Value>{{"KIVlanguage", "0"}, {"Kiv4MinPix", "1"}}));
    });
}

TEST_F(RegistryStoreTest, RefusesNamesAndDataThatTheFileCannotHold)
{
    RegistryStore store(file);
    EXPECT_FALSE(store.Write(kFonts, "", "x"));
    EXPECT_FALSE(store.Write(kFonts, "a=b", "x"));
    EXPECT_FALSE(store.Write(kFonts, "[a]", "x"));
    EXPECT_FALSE(store.Write(kFonts, "a\nb", "x"));
    EXPECT_FALSE(store.Write(kFonts, "a", "x\ny"));
    EXPECT_FALSE(store.Write(kFonts, "a", std::string("x\0y", 3)));  // bytes no text holds: the file would
    EXPECT_FALSE(store.Write(kFonts, "a\x01", "x"));                 // not read back
    EXPECT_FALSE(store.Write("K\x7F", "a", "x"));
    EXPECT_TRUE(store.Write(kFonts, "a", "x=y"));  // "=" in data reads back whole
    ASSERT_TRUE(store.Save());
    RegistryStore again(file);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Read(kFonts, "a"), "x=y");
    EXPECT_EQ(again.Values(kFonts).size(), 1u);
}

TEST_F(RegistryStoreTest, DamagedLinesArePassedOverAndTheRestIsRead)
{
    test_support::WriteBytes(folder / "damaged.ini", "orphan=1\r\n[" + kFonts + "]\r\nno equals sign\r\n=no name\r\nA=a.ttf\r\n");
    RegistryStore store(folder / "damaged.ini");
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.Values(kFonts), (std::vector<RegistryStore::Value>{{"A", "a.ttf"}}));
}

// Blanks after a key's line (left by an editor) keep it that key's line; a key line cut short ends the key
// before it, so that the values under it are passed over instead of landing in another key.
TEST_F(RegistryStoreTest, AKeyLineWithBlanksAfterItNamesItsKeyAndADamagedOneMovesNoValueIntoAnother)
{
    const std::string commands = "HKEY_CURRENT_USER\\Software\\KIVORA\\KIVocx_Reg\\Commands";
    test_support::WriteBytes(folder / "edited.ini", "[" + kFonts + "]\r\nA=a.ttf\r\n[" + commands +
                                                        "] \t\r\nGLXCTL.OCX=/opt/kiv/kayit\r\n[HKEY_CURRENT_USER\\Cut\r\n"
                                                        "lost=1\r\n");
    RegistryStore store(folder / "edited.ini");
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.Values(kFonts), (std::vector<RegistryStore::Value>{{"A", "a.ttf"}}));
    EXPECT_EQ(store.Values(commands), (std::vector<RegistryStore::Value>{{"GLXCTL.OCX", "/opt/kiv/kayit"}}));
}

// A records file that is there but cannot be read is never written over: the store keeps nothing of it, and
// its save fails, leaving the file (or whatever stands in its place) as it was. Every case works as root too.
TEST_F(RegistryStoreTest, AFileThatCannotBeReadIsNeverWrittenOver)
{
    const std::string records = "[" + kFonts + "]\nCourier Kiv (TrueType)=Courkiv.ttf\n\n[HKEY_CURRENT_USER\\Other]\nx=1\n";
    struct Case {
        const char* name;
        std::function<bool()> make;  // false: cannot be made here, the case is skipped
    };
    const std::vector<Case> cases = {
        {"a folder in place of the file",
         [&] {
             std::filesystem::create_directories(file);
             test_support::WriteBytes(file / "kept.txt", "kept");
             return true;
         }},
        {"a file holding bytes no text holds (a block of zeros after a crash)",
         [&] {
             test_support::WriteBytes(file, records + std::string(512, '\0') + "y=2\n");
             return true;
         }},
        {"a file with a control character in a value",
         [&] {
             test_support::WriteBytes(file, records + "z=a\x01" "b\n");
             return true;
         }},
        {"a read that fails with an input/output error",
         [&] { return std::filesystem::exists("/proc/self/mem") && ::symlink("/proc/self/mem", file.c_str()) == 0; }},
        {"a link that names itself", [&] { return ::symlink(file.filename().c_str(), file.c_str()) == 0; }},
        {"a pipe (its read would never end)", [&] { return ::mkfifo(file.c_str(), 0600) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(file.parent_path());
        if (!c.make()) continue;
        const auto what = [&] {
            std::error_code ec;
            const auto status = std::filesystem::symlink_status(file, ec);
            std::string seen = std::to_string(static_cast<int>(status.type()));
            if (std::filesystem::is_symlink(status)) seen += " -> " + std::filesystem::read_symlink(file, ec).string();
            else if (std::filesystem::is_regular_file(status)) seen += " " + test_support::ReadBytes(file);
            else if (std::filesystem::is_directory(status)) seen += " " + test_support::ReadBytes(file / "kept.txt");
            return seen;
        };
        const std::string before = what();

        RegistryStore store(file);
        EXPECT_FALSE(store.Load());
        EXPECT_TRUE(store.Values(kFonts).empty());
        EXPECT_TRUE(store.Write(kFonts, "RomanKIV (TrueType)", "RomanKIV.ttf"));  // kept in memory only
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(what(), before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1)
            << "no temporary file is left beside it";
    }
}

// Beside the refusals, what stands is read and saved: a first run (no file, no folder), an empty file, a file
// written by hand with tabs, a form feed, CR LF line ends and Turkish letters; and a file repaired after a
// failed load is read and saved again by the same store.
TEST_F(RegistryStoreTest, FilesThatCanBeReadAreReadAndSaved)
{
    {
        RegistryStore first(file);
        EXPECT_TRUE(first.Load());
        EXPECT_TRUE(first.Write(kFonts, "A", "a.ttf"));
        EXPECT_TRUE(first.Save());
        EXPECT_EQ(test_support::ReadBytes(file), "[" + kFonts + "]\nA=a.ttf\n\n");
    }
    test_support::WriteBytes(file, "");
    RegistryStore empty(file);
    EXPECT_TRUE(empty.Load());
    EXPECT_TRUE(empty.Save());

    const std::string byHand = "; kept by hand\r\n\f\r\n[HKEY_CURRENT_USER\\Software\\KIVORA\\KIVocx_Reg\\Commands]\r\n"
                               "GLXCTL.OCX=/opt/kiv/bin/kayıt\taraç\r\n";
    test_support::WriteBytes(file, byHand);
    RegistryStore hand(file);
    ASSERT_TRUE(hand.Load());
    EXPECT_EQ(hand.Read("HKEY_CURRENT_USER\\Software\\KIVORA\\KIVocx_Reg\\Commands", "GLXCTL.OCX"),
              "/opt/kiv/bin/kayıt\taraç");
    EXPECT_TRUE(hand.Save());

    // Damaged, then repaired: the same store reads it and may write it again.
    test_support::WriteBytes(file, std::string("A=\0", 3));
    RegistryStore store(file);
    EXPECT_FALSE(store.Load());
    EXPECT_FALSE(store.Save());
    test_support::WriteBytes(file, byHand);
    ASSERT_TRUE(store.Load());
    EXPECT_TRUE(store.Save());
    RegistryStore again(file);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Values("HKEY_CURRENT_USER\\Software\\KIVORA\\KIVocx_Reg\\Commands").size(), 1u);
}

// Records files as earlier versions and editors leave them read whole, and a save keeps every value: LF and
// CR LF line ends, the CR alone of old editors, a UTF-8 byte order mark, Turkish letters in UTF-8 and in code
// page 1254 (the store keeps bytes as they are), a last line without its line end, and the older installer's
// "1" records.
TEST_F(RegistryStoreTest, FilesFromEarlierVersionsAndEditorsAreReadWholeAndSavedWhole)
{
    const std::string files = "HKEY_CURRENT_USER\\Software\\KIVORA\\Glyphin\\Files";
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::pair<std::string, RegistryStore::Value>> expected;  // key, value
    };
    const std::vector<Case> cases = {
        {"LF", "[" + kFonts + "]\nA=a.ttf\n\n[" + files + "]\nCourkiv.ttf=1\n",
         {{kFonts, {"A", "a.ttf"}}, {files, {"Courkiv.ttf", "1"}}}},
        {"CR LF", "[" + kFonts + "]\r\nA=a.ttf\r\n\r\n[" + files + "]\r\nCourkiv.ttf=1\r\n",
         {{kFonts, {"A", "a.ttf"}}, {files, {"Courkiv.ttf", "1"}}}},
        {"CR alone", "[" + kFonts + "]\rA=a.ttf\r\r[" + files + "]\rCourkiv.ttf=1\r",
         {{kFonts, {"A", "a.ttf"}}, {files, {"Courkiv.ttf", "1"}}}},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF[" + kFonts + "]\r\nA=a.ttf\r\n",
         {{kFonts, {"A", "a.ttf"}}}},
        {"Turkish letters in UTF-8", "[" + kFonts + "]\nKIV \xC4\xB0nce=\xC4\xB1\xC5\x9F\xC4\x9F.ttf\n",
         {{kFonts, {"KIV \xC4\xB0nce", "\xC4\xB1\xC5\x9F\xC4\x9F.ttf"}}}},
        {"Turkish letters in code page 1254", "[" + kFonts + "]\nKIV \xDDnce=\xFD\xFE\xF0\x80\x9F.ttf\n",
         {{kFonts, {"KIV \xDDnce", "\xFD\xFE\xF0\x80\x9F.ttf"}}}},
        {"a key and a name given again in other letters: one value, the later data in the earlier place",
         "[" + files + "]\nCourkiv.ttf=1\nRomanKIV.ttf=1\n[" + files.substr(0, 4) + "_current_user" + files.substr(17) +
             "]\nCOURKIV.TTF=2\n",
         {{files, {"Courkiv.ttf", "2"}}, {files, {"RomanKIV.ttf", "1"}}}},
        {"last line without line end", "[" + files + "]\nCourkiv.ttf=1\nRomanKIV.ttf=1",
         {{files, {"Courkiv.ttf", "1"}}, {files, {"RomanKIV.ttf", "1"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(file.parent_path());
        test_support::WriteBytes(file, c.bytes);
        RegistryStore store(file);
        ASSERT_TRUE(store.Load());
        ASSERT_TRUE(store.Save());
        RegistryStore again(file);
        ASSERT_TRUE(again.Load());
        std::size_t count = 0;
        for (const auto& [key, value] : c.expected) {
            EXPECT_EQ(store.Read(key, value.first), value.second) << value.first;
            EXPECT_EQ(again.Read(key, value.first), value.second) << value.first;
        }
        for (const std::string& key : {kFonts, files}) count += again.Values(key).size();
        EXPECT_EQ(count, c.expected.size());
    }
}

// A save replaces the file whole through a temporary file in the same folder, keeps the file's permissions,
// and one that fails leaves no temporary file behind.
TEST_F(RegistryStoreTest, ASaveReplacesTheFileWholeAndAFailedOneLeavesNothingBehind)
{
    RegistryStore store(file);
    ASSERT_TRUE(store.Load());
    store.Write(kFonts, "A", "a.ttf");
    ASSERT_TRUE(store.Save());
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    store.Write(kFonts, "B", "b.ttf");
    ASSERT_TRUE(store.Save());
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);

    // A store never loaded, saving where a folder stands: the rename fails and nothing is left beside it.
    const std::filesystem::path blocked = folder / "blocked" / "registry.ini";
    std::filesystem::create_directories(blocked / "inside");
    RegistryStore notLoaded(blocked);
    notLoaded.Write(kFonts, "A", "a.ttf");
    EXPECT_FALSE(notLoaded.Save());
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(blocked.parent_path()), {}), 1);
}

// Lines the store does not read stay in their places through loads, writes, deletes and saves: before the
// value they preceded (the next one when that is deleted), at the key's end, or before the first key; a key
// line it cannot hold and what follows it stay behind the key before them, and none of them becomes a value.
TEST_F(RegistryStoreTest, LinesTheStoreDoesNotReadAreWrittenBackInTheirPlaces)
{
    const std::string text = "; top comment\n"
                             "[K]\n"
                             "; about a\n"
                             "a=1\n"
                             "no sign here\n"
                             "b=2\n"
                             "; tail of K\n"
                             "[Odd]Key]\n"
                             "c=3\n"
                             "[L]\n"
                             "d=4\n";
    std::filesystem::create_directories(file.parent_path());
    test_support::WriteBytes(file, text);
    RegistryStore store(file);
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.Values("K"), (std::vector<RegistryStore::Value>{{"a", "1"}, {"b", "2"}}));
    EXPECT_TRUE(store.Values("Odd]Key").empty());
    EXPECT_FALSE(store.Read("K", "c")) << "a value under a key the store cannot hold is not read into another";
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(test_support::ReadBytes(file), "; top comment\n[K]\n; about a\na=1\nno sign here\nb=2\n; tail of K\n"
                                             "[Odd]Key]\nc=3\n\n[L]\nd=4\n\n");

    // A value written to K goes before the lines that ended it; a deleted value's lines stand before the next.
    store.Write("K", "e", "5");
    store.Delete("K", "a");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(test_support::ReadBytes(file), "; top comment\n[K]\n; about a\nno sign here\nb=2\ne=5\n; tail of K\n"
                                             "[Odd]Key]\nc=3\n\n[L]\nd=4\n\n");
    store.Delete("K", "b");
    store.Delete("K", "e");
    ASSERT_TRUE(store.Save());
    RegistryStore again(file);
    ASSERT_TRUE(again.Load());
    EXPECT_TRUE(again.Values("K").empty());
    EXPECT_EQ(again.Values("L"), (std::vector<RegistryStore::Value>{{"d", "4"}}));
    const std::string saved = test_support::ReadBytes(file);
    for (const char* line : {"; top comment\n", "; about a\n", "no sign here\n", "; tail of K\n", "[Odd]Key]\nc=3\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line;
}

// Whatever lines a hand-edited file holds, a save reads back as the same values, with every line kept: no kept
// line turns into a value (nor a value into a kept line) by the place it is written back in. A key given twice
// gathers its values in one place.
TEST_F(RegistryStoreTest, ASavedFileReadsBackAsTheSameValuesWithEveryLineKept)
{
    const std::vector<std::string> texts = {
        // A damaged key line with a value under it, between two parts of one key, after a comment.
        "[K]\na=1\n; about the odd key\n[Odd]Key]\nc=3\n[K]\nb=2\n",
        "[K]\na=1\n; one\n; two\n[Odd]Key]\nc=3\nno sign\n[K]\nb=2\nd=4\n",
        "[K]\r\na=1\r\n; about the odd key\r\n[Odd]Key]\r\nc=3\r\n[K]\r\nb=2\r\n",
        "[K]\na=1\n[Cut short\nc=3\n[L]\nd=4\n[K]\n; before b\nb=2\n",
        "; top\n[Odd]Key]\nc=3\n[K]\na=1\n",
    };
    std::filesystem::create_directories(file.parent_path());
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        test_support::WriteBytes(file, text);
        RegistryStore store(file);
        ASSERT_TRUE(store.Load());
        const std::vector<RegistryStore::Value> k = store.Values("K"), l = store.Values("L");
        ASSERT_TRUE(store.Save());
        RegistryStore again(file);
        ASSERT_TRUE(again.Load());
        EXPECT_EQ(again.Values("K"), k);
        EXPECT_EQ(again.Values("L"), l);
        EXPECT_TRUE(again.Values("Odd]Key").empty());
        const std::string saved = test_support::ReadBytes(file);
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            if (!line.empty())
                EXPECT_NE(saved.find(line + "\n"), std::string::npos) << line << " in\n" << saved;
        }
    }
}

// Temporary files of saves that were ended half-way (marked as the suite's own, the user's own files, last
// written over a minute ago) go at the next save; one a save at work holds locked stays, as does one a save has
// only just made (not locked yet), and files of other names, files a person named like a save's leftover
// (".registry.ini.backup", leftovers of the earlier unmarked naming among them) and things that are not files.
TEST_F(RegistryStoreTest, LeftoversOfEndedSavesAreRemovedAndOnlyThey)
{
    std::filesystem::create_directories(file.parent_path());
    const std::filesystem::path sub = file.parent_path();
    const std::string mark(platform::textfile::kTemporaryMark);
    struct Case {
        std::string name;
        bool removed;
    };
    const std::vector<Case> cases = {
        {".registry.ini" + mark + "a1B2c3", true},  {".registry.ini" + mark + "ZZZZZZ", true},
        {".registry.ini" + mark + "a1B2c", false},  {".registry.ini" + mark + "a1B2c34", false},
        {".registry.ini" + mark + "a1-2c3", false}, {"registry.ini" + mark + "a1B2c3", false},
        {".other.ini" + mark + "a1B2c3", false},    {".registry.ini.backup", false},
        {".registry.ini.a1B2c3", false},            {".registry.ini.old123", false},
        {".registry.ini.kivora~a1B2c3", false}};
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const Case& c : cases) {
        test_support::WriteBytes(sub / c.name, "[Half");
        std::filesystem::last_write_time(sub / c.name, anHourAgo);
    }
    std::filesystem::create_directories(sub / (".registry.ini" + mark + "Folder"));
    const std::filesystem::path locked = sub / (".registry.ini" + mark + "Locked");
    test_support::WriteBytes(locked, "[Being written");
    std::filesystem::last_write_time(locked, anHourAgo);
    const std::filesystem::path justMade = sub / (".registry.ini" + mark + "JustMd");
    test_support::WriteBytes(justMade, "");
    const int lockFd = ::open(locked.c_str(), O_RDONLY);
    ASSERT_GE(lockFd, 0);
    ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);

    RegistryStore store(file);
    ASSERT_TRUE(store.Load());
    store.Write(kFonts, "A", "a.ttf");
    ASSERT_TRUE(store.Save());
    ::close(lockFd);
    for (const Case& c : cases) EXPECT_EQ(!std::filesystem::exists(sub / c.name), c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(sub / (".registry.ini" + mark + "Folder")));
    EXPECT_TRUE(std::filesystem::exists(locked)) << "a save at work keeps its file";
    EXPECT_TRUE(std::filesystem::exists(justMade)) << "a save just begun keeps its file";
}

// Two saves of one records file at the same time (two of the suite's programs, each saving its part) both
// succeed: neither takes the other's temporary file for a leftover, not even before its lock is taken.
TEST_F(RegistryStoreTest, SavesAtTheSameTimeDoNotRemoveEachOthersTemporaryFiles)
{
    std::filesystem::create_directories(file.parent_path());
    std::atomic<int> failed{0};
    const auto saveOften = [&](const std::string& name) {
        RegistryStore store(file);
        if (!store.Load()) ++failed;
        for (int i = 0; i < 1500; ++i) {
            store.Write(kFonts, name, std::to_string(i));
            if (!store.Save()) ++failed;
        }
    };
    std::thread first(saveOften, "A"), second(saveOften, "B");
    first.join();
    second.join();
    EXPECT_EQ(failed.load(), 0);
    RegistryStore after(file);
    ASSERT_TRUE(after.Load());
    EXPECT_TRUE(after.Read(kFonts, "A") == "1499" || after.Read(kFonts, "B") == "1499");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

// A records file that is a link to a file elsewhere (kept with the user's other settings, say) is read through
// the link, and a save writes the file it names, whole and with its permissions: the link stays a link.
TEST_F(RegistryStoreTest, ALinkToAFileElsewhereStaysALinkAndItsFileIsSaved)
{
    const std::filesystem::path elsewhere = folder / "dotfiles" / "kivora-registry.ini";
    std::filesystem::create_directories(elsewhere.parent_path());
    std::filesystem::create_directories(file.parent_path());
    test_support::WriteBytes(elsewhere, "[" + kFonts + "]\nA=a.ttf\n");
    ASSERT_EQ(::chmod(elsewhere.c_str(), 0640), 0);
    for (const std::filesystem::path& target : {elsewhere, std::filesystem::path("../dotfiles/kivora-registry.ini")}) {
        SCOPED_TRACE(target.string());
        std::filesystem::remove(file);
        std::filesystem::create_symlink(target, file);
        RegistryStore store(file);
        ASSERT_TRUE(store.Load());
        EXPECT_EQ(store.Read(kFonts, "A"), "a.ttf");
        ASSERT_TRUE(store.Write(kFonts, "B", "b.ttf"));
        ASSERT_TRUE(store.Save());
        EXPECT_TRUE(std::filesystem::is_symlink(file));
        EXPECT_EQ(std::filesystem::read_symlink(file), target);
        RegistryStore again(elsewhere);
        ASSERT_TRUE(again.Load());
        EXPECT_EQ(again.Read(kFonts, "B"), "b.ttf");
        struct stat st {};
        ASSERT_EQ(::stat(elsewhere.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        ASSERT_TRUE(store.Delete(kFonts, "B"));
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.parent_path()), {}), 1);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
    }
}

// A link that another user put in the file's place (in a shared temporary folder, say) is not written
// through: the save replaces the link with the records, and the file it names stays as it was.
TEST_F(RegistryStoreTest, ALinkOfAnotherUserIsNotWrittenThrough)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root makes a link of another user here";
    const std::filesystem::path elsewhere = folder / "victim.txt";
    std::filesystem::create_directories(file.parent_path());
    test_support::WriteBytes(elsewhere, "not records\n");
    std::filesystem::create_symlink(elsewhere, file);
    ASSERT_EQ(::lchown(file.c_str(), 65534, 65534), 0);  // nobody's link
    RegistryStore store(file);
    ASSERT_TRUE(store.Load());
    ASSERT_TRUE(store.Write(kFonts, "A", "a.ttf"));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(test_support::ReadBytes(elsewhere), "not records\n");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(test_support::ReadBytes(file), "[" + kFonts + "]\nA=a.ttf\n\n");
}

// Root saving a user's records (sudo keeping the user's HOME) leaves the file the user's, with its
// permissions, so that the user's own runs still save it.
TEST_F(RegistryStoreTest, ASaveByRootLeavesTheUsersFileTheUsers)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root saves a file of another user";
    std::filesystem::create_directories(file.parent_path());
    test_support::WriteBytes(file, "[" + kFonts + "]\nA=a.ttf\n");
    const uid_t user = 65534;  // nobody
    const gid_t group = 65534;
    ASSERT_EQ(::chown(file.c_str(), user, group), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    RegistryStore store(file);
    ASSERT_TRUE(store.Load());
    ASSERT_TRUE(store.Write(kFonts, "B", "b.ttf"));
    ASSERT_TRUE(store.Save());
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, user);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    RegistryStore again(file);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Read(kFonts, "B"), "b.ttf");
}

// The configuration folder is $XDG_CONFIG_HOME when that is an absolute path (blanks in it are kept), else
// $HOME/.config: a relative one is ignored, as the desktop's rules say, so the file does not move with the
// folder a program is started in.
TEST(RegistryStoreFile, LivesInTheUserConfigurationFolder)
{
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> oldXdg = saved("XDG_CONFIG_HOME"), oldHome = saved("HOME");
    setenv("HOME", "/home/mühendis", 1);
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
        {"/tmp/cfg", "/tmp/cfg/KIVORA/registry.ini"},
        {"/tmp/my settings ", "/tmp/my settings /KIVORA/registry.ini"},
        {std::nullopt, "/home/mühendis/.config/KIVORA/registry.ini"},
        {"", "/home/mühendis/.config/KIVORA/registry.ini"},
        {"   ", "/home/mühendis/.config/KIVORA/registry.ini"},
        {"cfg", "/home/mühendis/.config/KIVORA/registry.ini"},
    };
    for (const auto& [xdg, expected] : cases) {
        SCOPED_TRACE(xdg.value_or("(unset)"));
        if (xdg) setenv("XDG_CONFIG_HOME", xdg->c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(RegistryStore::DefaultFile(), std::filesystem::path(expected));
    }
    // Without $HOME (a program started by a service, say) the account's home folder is taken, never the
    // temporary folder, which other users share: a records file another user put there named the commands
    // KIVocx_Reg would run.
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    unsetenv("XDG_CONFIG_HOME");
    for (const bool set : {false, true}) {
        SCOPED_TRACE(set ? "HOME empty" : "HOME not set");
        if (set) setenv("HOME", "", 1);
        else unsetenv("HOME");
        EXPECT_EQ(RegistryStore::DefaultFile(), std::filesystem::path(account->pw_dir) / ".config" / "KIVORA" / "registry.ini");
    }
    for (const auto& [name, value] : {std::pair{"XDG_CONFIG_HOME", oldXdg}, std::pair{"HOME", oldHome}}) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
}

}  // namespace
}  // namespace platform::textfile
