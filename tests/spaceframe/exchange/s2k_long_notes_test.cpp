// Notes and refusals of an ".S2K" import quote the file's texts as every message of the programs quotes a text: a
// text of up to 40 characters whole, a longer one as its first 40, "…" and its length. A line of 9,690 characters
// used to be quoted whole, making a message box taller than the screen. The notes as they are shown together are
// bounded too, however many a file gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/message_quote.h"
#include "s2k_portal_file.h"
#include "spaceframe/exchange/exchange_notes_text.h"

namespace kiv3d {
namespace {

using test::Lines;
using platform::text::CharacterCount;

// Whether `text` quotes the first 40 characters of `quoted` shortened, with its length.
bool QuotesShortened(const std::string& text, const std::string& quoted) {
    const std::string shown = quoted.substr(0, 40) + "…" + " (" + std::to_string(quoted.size()) + " characters)";
    return text.find(shown) != std::string::npos;
}

class S2kLongNotes : public ::testing::Test {
protected:
    void SetUp() override { test::PrepareState(s, &host); }

    // The plain portal with `extra` after the line `after`.
    static Lines PortalWith(const std::string& after, const Lines& extra) {
        Lines lines = test::PlainPortalLines();
        const auto at = std::find(lines.begin(), lines.end(), after);
        EXPECT_NE(at, lines.end()) << after;
        lines.insert(at + 1, extra.begin(), extra.end());
        return lines;
    }

    ProgramState s;
    test::RecordingHost host;
};

// Each note that quotes a text of the file quotes a long one shortened: a member line without its number, a table
// the import does not know, a field it does not know, a section name longer than 12 characters, and a load type
// it does not read, each 9,690 characters long. No note is longer than a few lines of a message box.
TEST_F(S2kLongNotes, NotesQuoteALongTextShortened) {
    const std::string letters(9690 - 20, 'A');
    const struct {
        const char* name;
        std::string after;
        Lines extra;
        std::string quoted;  // the text the note quotes
    } cases[] = {
        {"a member line without its number", "3 J=4,3 SEC=COL ANG=0", {"J=1,3 SEC=COL ANG=0 " + letters},
         "J=1,3 SEC=COL ANG=0 " + letters},
        {"a table the import does not know", "ADD=3 UY=0.5", {"GROUPS" + std::string(9684, 'S'), "1 2 3"},
         "GROUPS" + std::string(9684, 'S')},
        {"a field the import does not know", "4 X=4 Y=0 Z=0", {"5 X=9 Y=0 Z=0 TAG=" + std::string(9686, 'T')},
         "TAG=" + std::string(9686, 'T')},
        {"a section name longer than 12 characters", "3 J=4,3 SEC=COL ANG=0",
         {"4 J=1,4 SEC=K" + std::string(9689, 'K')}, "K" + std::string(9689, 'K')},
        {"a load type the import does not read", "ADD=3 UY=0.5",
         {"TYPE=TEMPERATURE" + std::string(9674, 'E'), "ADD=3 T=20"}, "TYPE=TEMPERATURE" + std::string(9674, 'E')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.quoted.size() >= 9690 - 20, true);
        const S2kImportResult r = ImportS2kLines(s, test::AsFile(PortalWith(c.after, c.extra)));
        ASSERT_TRUE(r.ok) << r.message.substr(0, 300);
        ASSERT_FALSE(r.notes.empty());
        bool quoted = false;
        for (const std::string& note : r.notes) {
            EXPECT_LT(CharacterCount(note), 300u) << note.substr(0, 300);
            quoted = quoted || QuotesShortened(note, c.quoted);
        }
        EXPECT_TRUE(quoted) << test::NotesText(r.notes).substr(0, 600);
    }
}

// A refusal quotes a long text shortened as well: a value that is no number, a key given twice, a name the code
// page cannot hold, a unit word the import does not know.
TEST_F(S2kLongNotes, RefusalsQuoteALongTextShortened) {
    const std::string digits(9000, '1');
    const struct {
        const char* name;
        std::string plain, typed, quoted;
    } cases[] = {
        {"a value that is no number", "3 X=4 Y=0 Z=3", "3 X=" + digits + "A Y=0 Z=3", "X=" + digits + "A"},
        {"a key given twice", "3 X=4 Y=0 Z=3", "3 X=4 Y=0 Z=3 X=" + digits, "X=" + digits},
        {"a text left over", "3 X=4 Y=0 Z=3", "3 X=4," + digits + " Y=0 Z=3", "X=4," + digits},
        {"a unit word", "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=M FORCE=TON",
         "DOF=UX,UY,UZ,RX,RY,RZ LENGTH=" + std::string(9000, 'Y') + " FORCE=TON", "LENGTH=" + std::string(9000, 'Y')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = test::PlainPortalLines();
        *std::find(lines.begin(), lines.end(), c.plain) = c.typed;
        const S2kImportResult r = ImportS2kLines(s, test::AsFile(lines));
        EXPECT_FALSE(r.ok);
        EXPECT_LT(CharacterCount(r.message), 400u) << r.message.substr(0, 400);
        EXPECT_TRUE(QuotesShortened(r.message, c.quoted)) << r.message.substr(0, 400);
    }
}

// The notes shown together: at most 20, at most 2,400 characters of them, none longer than 400 characters, and a
// last line that counts the rest; a short list whole.
TEST(S2kNotesShown, TheNotesShownTogetherAreBounded) {
    const std::vector<std::string> few{"line 3: one.", "line 4: two."};
    EXPECT_EQ(ExchangeNotesText(few, true), "line 3: one.\nline 4: two.");

    std::vector<std::string> many;
    for (int k = 1; k <= 300; ++k) many.push_back("line " + std::to_string(k) + ": a note.");
    const std::string shown = ExchangeNotesText(many, true);
    EXPECT_EQ(shown.substr(0, 16), "line 1: a note.\n");
    EXPECT_NE(shown.find("line 20: a note.\n... and 280 more notes"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("line 21:"), std::string::npos);
    EXPECT_NE(ExchangeNotesText(many, false).find("... ve 280 not daha"), std::string::npos);

    // A note of 5,000 characters is cut at 400, "…" its last; five notes of 399 characters fit after it in 2,400
    // characters (400 + 5 × 399 = 2,395), a sixth would not.
    std::vector<std::string> long_(10, std::string(399, 'N'));
    long_.insert(long_.begin(), std::string(5000, 'L'));
    const std::string cut = ExchangeNotesText(long_, true);
    EXPECT_EQ(cut.substr(0, 402), std::string(399, 'L') + "\xE2\x80\xA6");
    EXPECT_EQ(cut.substr(cut.rfind('\n') + 1), "... and 5 more notes");
    EXPECT_LE(CharacterCount(cut), 2400u + 25u);
}

}  // namespace
}  // namespace kiv3d
