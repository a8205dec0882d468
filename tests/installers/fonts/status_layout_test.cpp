// How the status list fits its box: wrapped, closed up, then scrolled, every line at its full height.

#include "installers/fonts/status_layout.h"

#include <gtest/gtest.h>

namespace installers::fonts {
namespace {

// One pixel a byte, lines 10 pixels high, a scroll bar 4 pixels wide.
StatusListLayout LayOut(const std::vector<StatusLine>& lines, int width, int height)
{
    return LayOutStatusList(lines, width, height, 10, 4,
                            [](std::string_view text) { return static_cast<int>(text.size()); });
}

std::vector<StatusLine> Blocks(int count)
{
    std::vector<StatusLine> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back({"Font " + std::to_string(i)});
        lines.push_back({""});
    }
    return lines;
}

TEST(StatusLayoutTest, AListFitsClosesUpOrScrollsAsItsHeightAsks)
{
    struct Case {
        const char* name;
        std::vector<StatusLine> lines;
        int height;
        std::size_t laidOut;  // lines after wrapping and closing up
        int lastFirstLine;
    };
    const std::vector<Case> cases = {
        {"fits with its empty lines", Blocks(3), 60, 6, 0},
        {"fits exactly", Blocks(3), 65, 6, 0},
        {"fits once the empty lines go", Blocks(5), 50, 5, 0},
        {"scrolls: 8 lines, 5 in sight", Blocks(8), 59, 8, 3},
        {"a box lower than one line shows one at a time", Blocks(2), 4, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StatusListLayout layout = LayOut(c.lines, 100, c.height);
        EXPECT_EQ(layout.lines.size(), c.laidOut);
        EXPECT_EQ(layout.visibleLines, std::max(1, c.height / 10));
        EXPECT_EQ(layout.lastFirstLine, c.lastFirstLine);
        EXPECT_EQ(layout.Scrolls(), c.lastFirstLine > 0);
        // Scrolled to the end, the last line is in sight and no line beyond the list is asked for.
        EXPECT_EQ(layout.lastFirstLine + layout.visibleLines >= static_cast<int>(layout.lines.size()), true);
    }
}

// A long line is wrapped to the box's width, and to the width beside the scroll bar once the list scrolls;
// its pieces keep its colour.
TEST(StatusLayoutTest, LongLinesWrapToTheWidthTheTextHas)
{
    const std::vector<StatusLine> oneLong = {{"/home/a/b/c/d", true}};
    const StatusListLayout fits = LayOut(oneLong, 8, 100);
    ASSERT_EQ(fits.lines.size(), 2u);
    EXPECT_EQ(fits.lines[0].text, "/home/a/");
    EXPECT_EQ(fits.lines[1].text, "b/c/d");
    EXPECT_TRUE(fits.lines[1].warning);

    std::vector<StatusLine> many = Blocks(6);
    many.push_back({"/home/a/b/c/d", true});
    const StatusListLayout scrolls = LayOut(many, 8, 40);
    ASSERT_TRUE(scrolls.Scrolls());
    std::string path;
    for (const StatusLine& line : scrolls.lines) {
        EXPECT_LE(line.text.size(), 4u) << line.text;
        if (line.warning) path += line.text;
    }
    EXPECT_EQ(path, "/home/a/b/c/d") << "the path whole, over the lines it takes";
    EXPECT_EQ(scrolls.lastFirstLine, static_cast<int>(scrolls.lines.size()) - 4);
}

}  // namespace
}  // namespace installers::fonts
