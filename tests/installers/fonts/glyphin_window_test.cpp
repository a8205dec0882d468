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

    // The window shown with its font list, its clear button clearing `installer`'s fonts.
    void ShowWindowClearing(FontInstaller& installer)
    {
        window = std::make_unique<GlyphinWindow>(installer, [&installer] { return installer.ClearInstalledFonts(); });
        window->show();
        window->ShowFontStatus();
        sim::flush();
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
    window = std::make_unique<GlyphinWindow>(installer, [&] {
        ++clears;
        return true;
    });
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

// A fixed single border: 5835 × 5985 twips are 389 × 399 pixels at 15 twips a pixel, and the user cannot
// resize, minimise or maximise the window.
TEST_F(GlyphinWindowTest, HasAFixedSingleBorder)
{
    FontInstaller installer = Installer();
    window = std::make_unique<GlyphinWindow>(installer, nullptr);
    window->show();
    sim::flush();
    EXPECT_EQ(window->width(), 389);
    EXPECT_EQ(window->height(), 399);
    EXPECT_FALSE(window->userCanResize());
    EXPECT_FALSE(window->hasMinimiseButton());
    EXPECT_FALSE(window->hasMaximiseButton());
}

// A font file the user put in place of the installer's copy stays through the clear, and the window names it.
TEST_F(GlyphinWindowTest, TheClearNamesAFileItLeftInPlace)
{
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    const std::string usersFont = font_bytes::SimpleFont(u"Mine", u"Regular", u"Mine", u"Version 3.0");
    test_support::WriteBytes(root / "fonts" / "HandyKIV.ttf", usersFont);
    ShowWindowClearing(installer);
    const platform::Surface before = window->picture().surface();

    sim::click(window->clearButton().window(), {20, 10});
    EXPECT_EQ(test_support::ReadBytes(root / "fonts" / "HandyKIV.ttf"), usersFont);
    EXPECT_FALSE(fs::exists(root / "fonts" / "Courkiv.ttf"));
    EXPECT_EQ(installer.KeptFiles(), std::vector<std::string>{"HandyKIV.ttf"});
    const platform::Surface& after = window->picture().surface();
    const platform::Rect all{0, 0, after.width(), after.height()};
    EXPECT_NE(after.readPixels(all), before.readPixels(all)) << "the list was drawn again with the kept file";
    gallery::save(platform::windowPicture(*window), "glyphin_window_kept_file");
}

// A clear that cannot remove one of the installer's files does not say it cleared: the button keeps its
// caption, for another try, and the list names the file in dark red. The next clear that succeeds says so.
TEST_F(GlyphinWindowTest, AClearThatFailsSaysSoAndLetsTheUserTryAgain)
{
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    FontFileSteps failing = SystemFontFileSteps();
    const auto realRemove = failing.remove;
    failing.remove = [&](const fs::path& file) { return file.filename() == "RomanKIV.ttf" ? false : realRemove(file); };
    installer.SetFileSteps(failing);
    ShowWindowClearing(installer);
    ASSERT_EQ(ColourCount(0x000080), 0);  // all installed: no warning lines

    sim::click(window->clearButton().window(), {20, 10});
    EXPECT_TRUE(fs::exists(root / "fonts" / "RomanKIV.ttf"));
    EXPECT_EQ(window->clearButton().caption(), "Kiv Fonts clear and Reinstall");
    EXPECT_GT(ColourCount(0x000080), 0) << "the file not removed is named in dark red";
    gallery::save(platform::windowPicture(*window), "glyphin_window_clear_failed");

    installer.SetFileSteps(SystemFontFileSteps());
    sim::click(window->clearButton().window(), {20, 10});
    EXPECT_FALSE(fs::exists(root / "fonts" / "RomanKIV.ttf"));
    EXPECT_EQ(window->clearButton().caption(), "Kiv Fonts cleared and Reinstalled >> Ok");
}

// Records that cannot be read: the list names the file in dark red from the start, and the clear removes
// nothing and does not say it cleared; the file stays as it was.
TEST_F(GlyphinWindowTest, RecordsThatCannotBeReadAreNamedAndTheClearRemovesNothing)
{
    const std::string damaged = std::string("[HKEY_CURRENT_USER\\Software\\Other]\nkept=1\n\0\0\0\n", 46);
    test_support::WriteBytes(registry.File(), damaged);
    ASSERT_FALSE(registry.Load());
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    ShowWindowClearing(installer);
    EXPECT_GT(ColourCount(0x000080), 0);
    gallery::save(platform::windowPicture(*window), "glyphin_window_records_not_read");

    sim::click(window->clearButton().window(), {20, 10});
    EXPECT_TRUE(fs::exists(root / "fonts" / "Courkiv.ttf"));
    EXPECT_EQ(window->clearButton().caption(), "Kiv Fonts clear and Reinstall");
    EXPECT_TRUE(test_support::ReadBytes(registry.File()) == damaged);
}

// A records path wider than the list is shown whole on the lines it takes: nothing of it is cut at the box's
// right edge, and it goes on over more than one line below the line that introduces it.
TEST_F(GlyphinWindowTest, ALongRecordsPathIsShownWhole)
{
    const fs::path file = root / "a folder of the user's settings with a long name" / "and one more folder below it" /
                          "KIVORA" / "registry.ini";
    fs::create_directories(file);  // a folder where the file goes: the records cannot be read
    registry = platform::textfile::RegistryStore(file);
    ASSERT_FALSE(registry.Load());
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    ShowWindowClearing(installer);
    const platform::Surface& s = window->picture().surface();
    ASSERT_GT(s.textWidth(file.string()), s.width()) << "the path must be wider than the list for this test";

    // The rows that hold dark red, grouped into text lines (runs of rows).
    const std::vector<platform::Colour> pixels = s.readPixels({0, 0, s.width(), s.height()});
    int lines = 0, atRightEdge = 0;
    bool previousRow = false;
    for (int y = 0; y < s.height(); ++y) {
        bool row = false;
        for (int x = 0; x < s.width(); ++x) {
            if (pixels[static_cast<std::size_t>(y * s.width() + x)] != 0x000080) continue;
            row = true;
            if (x >= s.width() - 3) ++atRightEdge;
        }
        if (row && !previousRow) ++lines;
        previousRow = row;
    }
    EXPECT_GE(lines, 3) << "the introducing line and the path on two lines at least";
    EXPECT_EQ(atRightEdge, 0) << "text cut at the right edge";
    gallery::save(platform::windowPicture(*window), "glyphin_window_long_records_path");
}

// A clear whose records cannot be written afterwards (a folder now stands where the file goes) does not say it
// cleared, and the list is drawn again with the dark red lines that say why.
TEST_F(GlyphinWindowTest, AClearWhoseRecordsCannotBeWrittenSaysSo)
{
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    ShowWindowClearing(installer);
    ASSERT_EQ(ColourCount(0x000080), 0);

    fs::remove(registry.File());
    fs::create_directories(registry.File() / "inside");
    sim::click(window->clearButton().window(), {20, 10});
    EXPECT_EQ(installer.RecordsFaultOf(), RecordsFault::NotWritten);
    EXPECT_EQ(window->clearButton().caption(), "Kiv Fonts clear and Reinstall");
    EXPECT_GT(ColourCount(0x000080), 0) << "the records file is named in dark red";
    gallery::save(platform::windowPicture(*window), "glyphin_window_records_not_written");
}

// A list taller than its box (five program folder copies not written, long records path lines, the fonts not
// installed) shows the scroll bar; the wheel moves it three lines a notch, the bar's lower arrow one line, and
// neither goes past the list's ends. A short list shows no bar.
TEST_F(GlyphinWindowTest, AListTallerThanItsBoxScrollsWithTheWheelAndTheBar)
{
    {
        FontInstaller installer = Installer();
        installer.InstallAllFonts();
        ShowWindowClearing(installer);
        EXPECT_FALSE(window->scrollBar().window().visible()) << "a list that fits has no scroll bar";
        window.reset();
    }
    fonts.failLoads = true;
    test_support::WriteBytes(root / "program", "a file where the program folder's fonts go");
    const fs::path file = root / "a folder of the user's settings with a long name" /
                          "and one more folder below it with a long name" / "and a third one with a long name too" /
                          "and a fourth one, as some users keep them" / "KIVORA" / "registry.ini";
    fs::create_directories(file);
    registry = platform::textfile::RegistryStore(file);
    ASSERT_FALSE(registry.Load());
    fs::create_directories(root / "fonts");
    for (int slot = 0; slot < 5; ++slot)  // the user's own files under the fonts' names: a line each
        test_support::WriteBytes(root / "fonts" / FontTable()[slot].file, "the user's own");
    FontInstaller installer = Installer();
    installer.InstallAllFonts();
    ShowWindowClearing(installer);
    ASSERT_TRUE(window->scrollBar().window().visible());
    const int last = window->scrollBar().Max();
    ASSERT_GT(last, 4);
    EXPECT_EQ(window->firstLine(), 0);

    sim::rollWheel(window->picture(), {100, 100}, -120);
    EXPECT_EQ(window->firstLine(), 3);
    EXPECT_EQ(window->scrollBar().Value(), 3);
    sim::rollWheel(window->picture(), {100, 100}, 120);
    EXPECT_EQ(window->firstLine(), 0);
    sim::rollWheel(window->picture(), {100, 100}, 120);
    EXPECT_EQ(window->firstLine(), 0) << "not past the first line";
    platform::Window& bar = window->scrollBar().window();
    sim::click(bar, {bar.width() / 2, bar.height() - 4});
    EXPECT_EQ(window->firstLine(), 1) << "the lower arrow moves one line";
    for (int notch = 0; notch * 3 < last + 6; ++notch) sim::rollWheel(window->picture(), {100, 100}, -120);
    EXPECT_EQ(window->firstLine(), last) << "not past the last line";
    EXPECT_GT(ColourCount(0x000080), 0) << "the list's last lines, dark red, are in sight";
    gallery::save(platform::windowPicture(*window), "glyphin_window_long_list_scrolled");
}

}  // namespace
}  // namespace installers::fonts
