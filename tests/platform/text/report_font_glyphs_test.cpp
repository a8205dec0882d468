// The report's box characters shown as the lines they stand for.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/report_font_glyphs.h"

namespace {

using platform::text::ReportFontGlyphs;

TEST(ReportFontGlyphs, BoxCharactersBecomeLines)
{
    // A table's top border, a row and its bottom border as the report writes them.
    EXPECT_EQ(ReportFontGlyphs("\u00DA\u00C4\u00C2\u00C4\u00BF"), "\u250C\u2500\u252C\u2500\u2510");
    EXPECT_EQ(ReportFontGlyphs("\u00A1 1 \u00A1 \u00EB \u00E9 \u00A1"), "\u2502 1 \u2502 \u03B4 \u03B8 \u2502");
    EXPECT_EQ(ReportFontGlyphs("\u00C3\u00C4\u00C5\u00C4\u00B4"), "\u251C\u2500\u253C\u2500\u2524");
    EXPECT_EQ(ReportFontGlyphs("\u00C0\u00C4\u00C1\u00C4\u00D9"), "\u2514\u2500\u2534\u2500\u2518");
}

TEST(ReportFontGlyphs, OtherTextStaysAsItIs)
{
    // Turkish letters, units and plain text are not box characters.
    const std::string text = "ELEMAN \u00C7\u011E\u0130\u00D6\u015E\u00DC cm\u00B2 10\u00B0 Mx=  1.2500 -";
    EXPECT_EQ(ReportFontGlyphs(text), text);
    EXPECT_EQ(ReportFontGlyphs(""), "");
}

}  // namespace
