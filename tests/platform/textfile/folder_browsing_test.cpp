// The file dialogs' lists and their new folder, the same under every locale: names sorted and matched by their
// ASCII letters apart from case, whatever the C library makes of "I" and "i" (under a Turkish UTF-8 locale "I"
// has no small letter; under the single-byte one the small letter of "I" is the dotless "ı", after "z"), and
// the Turkish letters each as itself.
#include "platform/textfile/folder_browsing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_files.h"
#include "tests/support/test_locales.h"

namespace platform::textfile {
namespace {

namespace fs = std::filesystem;
using test_support::WriteBytes;

TEST(FolderBrowsing, ListsAreSortedByTheirAsciiLettersApartFromCaseUnderEveryLocale)
{
    const fs::path folder = test_support::ScratchFolderOfThisTest("textfile_scratch");
    for (const char* name : {"zemin", "Iskele", "\xC3\x87" "ati", "hat", "KIRIS", "ana", "kiris"})  // Çati
        fs::create_directories(folder / name);
    for (const char* name : {"Iskele.KV3", "hat.kv3", "kiris.kv3", "KIRIS.Kv3", "ana.KV3", "jale.KV1", "\xDD" "z.KV3"})
        WriteBytes(folder / name, "x");
    test_support::ForEachLocaleOfLetterCase([&] {
        // Letters beyond ASCII after every ASCII one; names equal apart from case in the order of their bytes.
        EXPECT_EQ(ListSubfolders(folder),
                  (std::vector<std::string>{"ana", "hat", "Iskele", "KIRIS", "kiris", "zemin", "\xC3\x87" "ati"}));
        EXPECT_EQ(ListFilesWithExtension(folder, ".KV3"),
                  (std::vector<std::string>{"ana.KV3", "hat.kv3", "Iskele.KV3", "KIRIS.Kv3", "kiris.kv3", "\xDD" "z.KV3"}));
        EXPECT_EQ(ListFilesWithExtension(folder, ".kv1"), (std::vector<std::string>{"jale.KV1"}));
    });
}

// A new folder named as a folder there is, apart from the case of its ASCII letters, is that folder, never a
// second one; a name that differs in a Turkish letter's case is a folder of its own.
TEST(FolderBrowsing, ANewFolderOfAFoldersNameInAnotherCaseIsThatFolderUnderEveryLocale)
{
    const fs::path base = test_support::ScratchFolderOfThisTest("textfile_scratch");
    for (const char* name : {"KIRIS", "Iskele", "kiri\xC5\x9F", "kiri\xFE"}) fs::create_directories(base / name);
    WriteBytes(base / "NOTIZ", "a file");
    const struct {
        const char* typed;
        NewFolderResult::Outcome outcome;
        const char* folder;  // the folder taken or made; none when refused
    } cases[] = {
        {"kiris", NewFolderResult::Outcome::Existing, "KIRIS"},
        {"Kiris", NewFolderResult::Outcome::Existing, "KIRIS"},
        {"ISKELE", NewFolderResult::Outcome::Existing, "Iskele"},
        {"iskele", NewFolderResult::Outcome::Existing, "Iskele"},
        {"notiz", NewFolderResult::Outcome::Refused, ""},                          // a file of that name
        {"KIRI\xC5\x9E", NewFolderResult::Outcome::Created, "KIRI\xC5\x9E"},       // KIRIŞ beside kiriş (UTF-8)
        {"KIRI\xDE", NewFolderResult::Outcome::Created, "KIRI\xDE"},               // KIRIŞ beside kiriş (1254)
        {"k\xFDr\xFDs", NewFolderResult::Outcome::Created, "k\xFDr\xFDs"},         // kırıs beside KIRIS (1254)
        {"k\xC4\xB1r\xC4\xB1s", NewFolderResult::Outcome::Created, "k\xC4\xB1r\xC4\xB1s"},  // kırıs (UTF-8)
    };
    test_support::ForEachLocaleOfLetterCase([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            const std::vector<std::string> before = ListSubfolders(base);
            const NewFolderResult made = MakeNewFolder(true, base, c.typed);
            EXPECT_EQ(made.Result, c.outcome) << made.Message;
            if (c.outcome == NewFolderResult::Outcome::Refused) {
                EXPECT_EQ(made.Message, "A file of that name exists: " + (base / "NOTIZ").string());
            } else {
                EXPECT_EQ(made.Folder, base / c.folder);
                EXPECT_TRUE(fs::is_directory(base / c.folder));
            }
            EXPECT_EQ(ListSubfolders(base).size(), before.size() + (c.outcome == NewFolderResult::Outcome::Created));
            if (c.outcome == NewFolderResult::Outcome::Created) fs::remove(base / c.folder);
        }
    });
}

}  // namespace
}  // namespace platform::textfile
