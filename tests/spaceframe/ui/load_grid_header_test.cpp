// The member loads editor's column headers without the window: captions broken into lines that fit the
// room a header gives, and the header row's height.
#include "spaceframe/ui/load_grid_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv3d {
namespace {

// A font of 5 pixels a character, blanks included.
int FiveEach(std::string_view text) { return 5 * static_cast<int>(text.size()); }

TEST(LoadGridHeader, CaptionsBreakAtBlanksIntoLinesThatFit)
{
    struct Case {
        const char* caption;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"SIRA No", 20, {"SIRA", "No"}},
        {"SIRA No", 35, {"SIRA No"}},                          // exactly the room: one line
        {"LOKAL YUK YONU (X,Y)", 50, {"LOKAL YUK", "YONU (X,Y)"}},
        {"LOKAL YUK YONU (X,Y)", 45, {"LOKAL YUK", "YONU", "(X,Y)"}},
        {"LOAD TYPE  (0,1)", 50, {"LOAD TYPE", "(0,1)"}},      // the double blank goes at the break
        {"Line  no", 100, {"Line  no"}},                       // and stays inside a line
        {"LOCAL LOAD DIR.(X,Y)", 20, {"LOCAL", "LOAD", "DIR.(X,Y)"}},  // a word too wide stands alone
        {"  Q1 ", 20, {"Q1"}},
        {"", 20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.caption + "\" in " + std::to_string(c.width));
        EXPECT_EQ(LoadGridHeader::BreakIntoLines(c.caption, c.width, FiveEach), c.lines);
    }
}

// The header keeps its designed 19 pixels while the captions fit them with 3 pixels clear on each side, and
// grows with the tallest caption beyond; the room across a header leaves the same 3 pixels each side.
TEST(LoadGridHeader, TheHeaderIsAsHighAsItsTallestCaptionNeeds)
{
    EXPECT_EQ(LoadGridHeader::Height(11), 19);
    EXPECT_EQ(LoadGridHeader::Height(13), 19);
    EXPECT_EQ(LoadGridHeader::Height(14), 20);
    EXPECT_EQ(LoadGridHeader::Height(22), 28);   // two lines of 11
    EXPECT_EQ(LoadGridHeader::Height(33), 39);   // three
    EXPECT_EQ(LoadGridHeader::CaptionWidth(38), 32);
}

}  // namespace
}  // namespace kiv3d
