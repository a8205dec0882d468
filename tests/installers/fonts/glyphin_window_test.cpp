// The font installer's window on real statuses: the status list, the warning lines, the clear button.

#include "installers/fonts/glyphin_window.h"

#include "platform/qt/application.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "tests/installers/fonts/font_bytes.h"
#include "tests/support/gallery.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <set>

namespace installers::fonts {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class CountingFontSystem : public FontSystem {
public:
    bool AddFont(const fs::path& file) override { return !failLoads && fs::exists(file); }
    void RemoveFont(const fs::path&) override {}
    bool FaceKnown(const std::string&) override { return false; }
    void FontsChanged() override {}
    bool failLoads = false;
};

class GlyphinWindowTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ensureApplication(); }

    FontInstaller Installer()
    {
        return FontInstaller({root / "program", root / "fonts"}, registry, fonts, [](int id) -> std::optional<std::string> {
            if (id > 105) return std::nullopt;
            return font_bytes::SimpleFont(u"Face", u"Regular", u"Face", u"Version 1.0" + std::u16string(1, u'0' + id % 10));
        });
    }

    int ColourCount(platform::Colour c)
    {
        const platform::Surface& s = window->picture().surface();
        int n = 0;
        for (platform::Colour p : s.readPixels({0, 0, s.width(), s.height()})) n += p == c;
        return n;
    }

    fs::path root = test_support::ScratchFolderOfThisTest("installers_glyphin");
    platform::textfile::RegistryStore registry{root / "registry.ini"};
    CountingFontSystem fonts;
    std::unique_ptr<GlyphinWindow> window;
};

TEST_F(GlyphinWindowTest, ShowsTheStatusListAndClearsOnTheButton)
{
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    int clears = 0;
    window = std::make_unique<GlyphinWindow>(installer, [&] { ++clears; });
    window->move(100, 100);
    window->show();
    window->ShowFontStatus();
    sim::flush();
    EXPECT_EQ(window->caption(), "KIVORA    Font Save and  Install");
    EXPECT_EQ(ColourCount(0x000080), 0);  // all installed: no warning lines
    gallery::save(platform::windowPicture(*window), "glyphin_window");

    sim::click(window->clearButton().window(), {20, 10});
    EXPECT_EQ(clears, 1);
    sim::click(window->clearButton().window(), {20, 10});
    EXPECT_EQ(clears, 2);
}

TEST_F(GlyphinWindowTest, AFailedInstallationEndsTheListWithDarkRedLines)
{
    fonts.failLoads = true;
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    window = std::make_unique<GlyphinWindow>(installer, nullptr);
    window->show();
    window->ShowFontStatus();
    sim::flush();
    EXPECT_GT(ColourCount(0x000080), 0);
    gallery::save(platform::windowPicture(*window), "glyphin_window_not_installed");
}

}  // namespace
}  // namespace installers::fonts
