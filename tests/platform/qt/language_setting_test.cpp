// The setting "KIVlanguage" chooses the language by one rule wherever it is read: the whole number of its
// leading number, 0 Turkish and any other English. A second start of Kiv1 read only "1" as English, so with
// "2" the running copy spoke English and the start that called it Turkish.
#include "platform/qt/main_window_placement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LanguageSettingTest, ZeroIsTurkishAndAnyOtherNumberEnglish)
{
    struct Case {
        const char* setting;
        bool english;
    };
    const Case cases[] = {
        {"0", false}, {"", false},    {"abc", false}, {"0.4", false}, {"-0.4", false}, {"1", true},
        {"2", true},  {"-1", true},   {"1x", true},   {"0.6", true},  {"  2", true},   {"9999999999", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.setting + "\"");
        EXPECT_EQ(platform::EnglishChosenBy(c.setting), c.english);
        // The programs' own reading of their settings gives the same language.
        const platform::MainWindowSettings read = platform::ReadMainWindowSettings(
            [&](const std::string& key, const std::string& fallback) {
                return key == "KIVlanguage" ? std::string(c.setting) : fallback;
            },
            1024, 768);
        EXPECT_EQ(read.Language != 0, c.english);
    }
}

}  // namespace
