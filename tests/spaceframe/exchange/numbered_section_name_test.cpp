// The start of a section name that stands whole before a number in a 12-character name: cut at its end by
// whole characters, so that a Turkish letter (two bytes) goes whole or stays whole.
#include <gtest/gtest.h>

#include <string>

#include "spaceframe/exchange/numbered_section_name.h"

namespace kiv3d {
namespace {

TEST(NumberedSectionName, TheNameIsCutByWholeCharactersUntilItFitsBeforeTheNumber) {
    const struct {
        const char* what;
        std::string name, suffix, start;
    } cases[] = {
        {"fits as it is", "IPE300", "_2", "IPE300"},
        {"ten characters and _2 make twelve", "ABCDEFGHIJ", "_2", "ABCDEFGHIJ"},
        {"twelve characters lose two", "ABCDEFGHIJKL", "_2", "ABCDEFGHIJ"},
        {"a longer number takes one more", "ABCDEFGHIJKL", "_10", "ABCDEFGHI"},
        {"a Turkish letter cut away goes whole", "ABCDEFGHIJ\xC5\x9E\xC5\x9E", "_2", "ABCDEFGHIJ"},
        {"a Turkish letter within the ten stays whole", "ABCDEFGHI\xC5\x9EKL", "_2", "ABCDEFGHI\xC5\x9E"},
        {"Turkish letters only", "\xC5\x9E\xC3\x87\xC4\x9E\xC3\x9C\xC3\x96\xC4\xB0\xC5\x9E\xC3\x87\xC4\x9E\xC3\x9C\xC3\x96\xC4\xB0",
         "_2", "\xC5\x9E\xC3\x87\xC4\x9E\xC3\x9C\xC3\x96\xC4\xB0\xC5\x9E\xC3\x87\xC4\x9E\xC3\x9C"},
        {"a number of twelve characters leaves nothing", "IPE300", "_12345678901", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NameStartFittingBefore(c.name, c.suffix), c.start);
    }
}

}  // namespace
}  // namespace kiv3d
