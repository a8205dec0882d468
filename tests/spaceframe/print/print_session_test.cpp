// The print dialog's bottom space, without the window: the whole text typed or nothing.
#include "spaceframe/print/print_session.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/recording_view_host.h"

namespace kiv3d {
namespace {

TEST(BottomSpace, TheWholeTextIsTakenWhenTheReportPrints)
{
    const struct {
        const char* text;
        double height;  // of the page (285 mm without bottom space); 0: refused
    } cases[] = {
        {"20", 265},    {"12,5", 272.5}, {"12.345", 285 - 12.345f}, {" 7 ", 278}, {"", 285}, {"0", 285},
        {"20x", 0},     {"2 0", 0},      {"abc", 0},                {"5 m", 0},   {"-5", 0}, {"1e400", 0},
        {"1e6", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        testing::RecordingViewHost host;
        ProgramState s;
        s.AttachHost(&host);
        s.LanguageFlag = 1;
        s.PageBottomSpace = 3;
        platform::print::PageModel page = platform::print::DefaultPageModel();
        platform::print::ApplyBottomSpace(page, s.PageBottomSpace);
        const bool taken = TakeBottomSpace(s, page, c.text);
        EXPECT_EQ(taken, c.height != 0);
        if (taken) {
            EXPECT_TRUE(host.messages.empty());
            EXPECT_DOUBLE_EQ(page.Height, c.height);
            EXPECT_NEAR(s.PageBottomSpace, 285 - c.height, 1e-4);
        } else {
            EXPECT_EQ(s.PageBottomSpace, 3);
            EXPECT_DOUBLE_EQ(page.Height, 282);
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].rfind("PAGE BOTTOM SPACE (mm): \"" + std::string(c.text) + "\" ", 0), 0u)
                << host.messages[0];
        }
    }
}

TEST(BottomSpace, TheRefusalSaysWhy)
{
    ProgramState s;
    EXPECT_EQ(BottomSpaceRefusal(s, "20x"), "SAYFA ALT BOSLUK (mm): \"20x\" bir sayi degil. Eski deger korundu.");
    s.LanguageFlag = 1;
    EXPECT_EQ(BottomSpaceRefusal(s, "-5"),
              "PAGE BOTTOM SPACE (mm): \"-5\" must be at least 0 and below 1000000. The old value is kept.");
}

}  // namespace
}  // namespace kiv3d
