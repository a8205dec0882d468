/*
 * Checks WrapToWidth against a table of texts, widths and expected pieces, with width counted as
 * one unit per byte so each break can be counted by hand; each case also joins the pieces back to
 * the input, so no byte may be dropped or added.
 */
#include "installers/fonts/line_wrap.h"

#include <gtest/gtest.h>

namespace installers::fonts {
namespace {

// One unit per byte: widths a hand count checks.
int Bytes(std::string_view text) { return static_cast<int>(text.size()); }

TEST(WrapToWidth, BreaksAfterSlashesOrBlanksElseBetweenCharactersAndKeepsEveryByte)
{
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> pieces;
    };
    // In "words" at width 12, "Records " takes 8 units and adding "file " would reach 13, so the
    // piece ends after the blank, which stays on it instead of opening the next piece.
    const std::vector<Case> cases = {
        {"fits", "Installed: True", 15, {"Installed: True"}},
        {"empty", "", 10, {""}},
        {"a path at its folders", "/home/user/.config/KIVORA/registry.ini", 12,
         {"/home/user/", ".config/", "KIVORA/", "registry.ini"}},
        {"words", "Records file could not be read", 12, {"Records ", "file could ", "not be read"}},
        {"no place to break", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"a name longer than the width after a folder", "/x/abcdefgh", 5, {"/x/", "abcde", "fgh"}},
        {"UTF-8 letters are not split", "\xC4\x9F\xC4\x9F\xC4\x9F", 3, {"\xC4\x9F", "\xC4\x9F", "\xC4\x9F"}},
        {"one character wider than the width", "\xE2\x82\xAC", 1, {"\xE2\x82\xAC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> pieces = WrapToWidth(c.text, c.width, Bytes);
        EXPECT_EQ(pieces, c.pieces);
        std::string joined;
        for (const std::string& piece : pieces) joined += piece;
        EXPECT_EQ(joined, c.text);
    }
}

}  // namespace
}  // namespace installers::fonts
