// The user's fonts folder, where Glyphin puts the suite's fonts: $XDG_DATA_HOME/fonts, else under the home
// folder; without $HOME, the account's home folder, never the temporary folder that other users share (another
// user could have made the folder there, and the fonts in it, in the user's name).

#include "installers/fonts/fontconfig_font_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include <pwd.h>
#include <unistd.h>

namespace installers::fonts {
namespace {

namespace fs = std::filesystem;

TEST(UserFontsFolder, IsUnderTheDataFolderElseTheHomeFolderOfTheAccount)
{
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> oldData = saved("XDG_DATA_HOME"), oldHome = saved("HOME");
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    struct Case {
        std::optional<std::string> data, home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/data/mühendis", "/home/mühendis", "/data/mühendis/fonts"},
        {std::nullopt, "/home/mühendis", "/home/mühendis/.local/share/fonts"},
        {"", "/home/mühendis", "/home/mühendis/.local/share/fonts"},
        {std::nullopt, std::nullopt, fs::path(account->pw_dir) / ".local" / "share" / "fonts"},
        {std::nullopt, "", fs::path(account->pw_dir) / ".local" / "share" / "fonts"},
        // A "~" for the home folder, as fontconfig takes it (a shell's profile that quoted it left it there); a
        // "~" inside a name is a letter of the name.
        {"~/.local/share", "/home/mühendis", "/home/mühendis/.local/share/fonts"},
        {"~", "/home/mühendis", "/home/mühendis/fonts"},
        {"/data/~/x", "/home/mühendis", "/data/~/x/fonts"},
        {"~x", "/home/mühendis", "~x/fonts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("XDG_DATA_HOME " + c.data.value_or("(unset)") + ", HOME " + c.home.value_or("(unset)"));
        for (const auto& [name, value] : {std::pair{"XDG_DATA_HOME", c.data}, std::pair{"HOME", c.home}}) {
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
        EXPECT_EQ(UserFontsFolder(), c.expected);
    }
    for (const auto& [name, value] : {std::pair{"XDG_DATA_HOME", oldData}, std::pair{"HOME", oldHome}}) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
}

}  // namespace
}  // namespace installers::fonts
