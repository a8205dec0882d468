// Section names read in capitals from an ".S2K" file take the section library's spelling the same under every
// locale: "KIRIS30" finds the profile "Kiris30" whatever the C library makes of "i" (under a Turkish UTF-8
// locale "i" has no capital; under the single-byte one its capital is the dotted "İ"), and a Turkish letter
// finds only itself.
#include "spaceframe/exchange/library_section_spelling.h"

#include <gtest/gtest.h>

#include <string>

#include "spaceframe/model/new_model.h"
#include "spaceframe/model/profile_library.h"
#include "tests/support/recording_view_host.h"
#include "tests/support/test_locales.h"

namespace kiv3d {
namespace {

TEST(LibrarySectionSpelling, TakesTheLibrarysSpellingUnderEveryLocale)
{
    ProgramState s;
    testing::RecordingViewHost host;
    s.LanguageFlag = 1;
    s.AttachHost(&host);
    s.ProgramFolder = KIV_DATA_DIR;
    LoadProfileLibrary(s);
    NewModel(s);
    // Two profiles of the user's naming: one with small letters, one with a Turkish letter (ş, code page 1254).
    for (const char* name : {"Kiris30", "KIRI\xFE"}) {
        ASSERT_LT(static_cast<std::size_t>(s.ProfileCount) + 1, s.ProfileTable.size());
        ProfileRecord profile = s.ProfileTable[1];
        profile.Name = name;
        s.ProfileTable[static_cast<std::size_t>(++s.ProfileCount)] = profile;
    }
    const struct {
        const char* read;
        const char* spelled;
    } cases[] = {
        {"KIRIS30", "Kiris30"},
        {"KIRIS3", "Kiris3"},          // the beginning of a name takes its spelling
        {"L80X80X8", "L80x80x8"},
        {"IPE300", "IPE300"},          // known as it stands
        {"K\xDDR\xDDS30", "K\xDDR\xDDS30"},  // KİRİS30: İ is not I
        {"K\xFDR\xFDS30", "K\xFDR\xFDS30"},  // KıRıS30: ı is not i
        {"KIRI\xDE", "KIRI\xDE"},      // KIRIŞ: Ş is not ş
        {"KIRI\xFE", "KIRI\xFE"},      // known as it stands
    };
    test_support::ForEachLocaleOfLetterCase([&] {
        for (const auto& c : cases) EXPECT_EQ(LibrarySectionSpelling(s, c.read), c.spelled) << c.read;
    });
}

}  // namespace
}  // namespace kiv3d
