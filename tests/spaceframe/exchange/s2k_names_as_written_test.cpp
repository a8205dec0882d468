// Names in ".S2K" files as other programs and people write them: a UTF-8 file, with or without its byte-order mark,
// is read as UTF-8 and each name is held so that the program's code page (1254) writes it, "ÇELİKKÜÇÜK" as it
// stands rather than as "Ã‡ELÄ°KKÃœÃ‡", and one with "Ş" no longer refused as no text; a name that code page
// cannot hold refuses the file naming it. Quote marks round a name, straight or curly, are taken off, so that the
// name comes in and a later ".KV3" save keeps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/textfile/encoding.h"
#include "s2k_portal_file.h"
#include "spaceframe/model/model_file.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

using test::Lines;
namespace text = platform::textfile;

// The plain portal with every occurrence of `from` in its lines replaced by `to`, pair by pair.
Lines Renamed(Lines lines, const std::vector<std::pair<std::string, std::string>>& names) {
    for (std::string& line : lines)
        for (const auto& [from, to] : names)
            for (std::size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
                line.replace(at, from.size(), to);
    return lines;
}

// The portal with Turkish names: its material, both sections and both load cases.
const std::vector<std::pair<std::string, std::string>> kTurkishNames = {
    {"STEEL", "ÇELİK"}, {"=COL", "=ÇELİKKÜÇÜK"}, {"=BEAM", "=KİRİŞ"}, {"=DEAD", "=ÖLÜ"}, {"=LIVE", "=ŞİŞ"}};

// The file's bytes: its lines in `encoding`, each ended by CR LF, after `mark`.
std::string FileBytes(const Lines& lines, text::Encoding encoding, const std::string& mark = "") {
    std::string bytes = mark;
    for (const std::string& line : test::AsFile(lines)) bytes += text::encode(line, encoding) + "\r\n";
    return bytes;
}

class S2kNamesAsWritten : public test::S2kPortalTest {
protected:
    void SetUp() override {
        S2kPortalTest::SetUp();
        folder = test_support::ScratchFolderOfThisTest("s2k_names_as_written");
    }

    // Imports the file of these bytes.
    S2kImportResult ImportBytes(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = folder / name;
        test_support::WriteBytes(file, bytes);
        return ImportS2kFile(*read, file);
    }

    std::filesystem::path folder;
};

// The same portal in the program's code page, in UTF-8 and in UTF-8 with its mark: the same names, held as the
// text they are; saved as ".KV3", the file holds them in code page 1254 and reads them back. The portal analyses
// as the plain one.
TEST_F(S2kNamesAsWritten, TurkishNamesInUtf8WithOrWithoutItsMarkComeInAsWritten) {
    const Lines lines = Renamed(test::PlainPortalLines(), kTurkishNames);
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"CODEPAGE.S2K", FileBytes(lines, text::Encoding::Cp1254)},
        {"UTF8.S2K", FileBytes(lines, text::Encoding::Utf8)},
        {"UTF8MARK.S2K", FileBytes(lines, text::Encoding::Utf8, "\xEF\xBB\xBF")},
    };
    Lines first;
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const S2kImportResult r = ImportBytes(f.name, f.bytes);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_TRUE(r.notes.empty()) << test::NotesText(r.notes);
        EXPECT_EQ(read->MaterialTable[1].Name.trimmed(), "ÇELİK");
        EXPECT_EQ(read->MemberTable[1].Section.trimmed(), "ÇELİKKÜÇÜK");
        EXPECT_EQ(read->MemberTable[2].Section.trimmed(), "KİRİŞ");
        EXPECT_EQ(read->LoadCaseNames[1], "ÖLÜ");
        EXPECT_EQ(read->LoadCaseNames[2], "ŞİŞ");
        EXPECT_EQ(read->ProfileTable[read->ProfileCount].Name.trimmed(), "KİRİŞ");
        const Lines exported = test::ExportedLines(*read);
        if (first.empty()) first = exported;
        EXPECT_EQ(exported, first);
        test::ExpectSameAnalysis(*plain, *read, f.name, 1e-9);

        // Saved, the model file holds the names in code page 1254 ("ÇELİK" as C7 45 4C DD 4B) and reads back.
        const std::filesystem::path saved = folder / (std::string(f.name) + ".KV3");
        ASSERT_TRUE(SaveModelFile(*read, saved));
        const std::string bytes = test_support::ReadBytes(saved);
        EXPECT_NE(bytes.find("\xC7" "EL\xDD" "KK\xDC\xC7\xDC" "K"), std::string::npos);
        EXPECT_NE(bytes.find("K\xDDR\xDD\xDE"), std::string::npos);
        ProgramState back;
        test::PrepareState(back);
        ASSERT_TRUE(ReadModelFile(back, saved));
        EXPECT_EQ(back.MemberTable[1].Section.trimmed(), "ÇELİKKÜÇÜK");
        EXPECT_EQ(back.LoadCaseNames[2], "ŞİŞ");
    }
}

// A name the program's code page cannot hold refuses the file naming it and the character, whichever table gives
// it; the model on screen stays. So does a file marked as UTF-8 whose bytes are not.
TEST_F(S2kNamesAsWritten, ANameTheCodePageCannotHoldRefusesTheFile) {
    const struct {
        const char* name;
        std::pair<std::string, std::string> renamed;
        const char* message;
    } cases[] = {
        {"a section", {"=BEAM", "=БАЛКА"}, "line 17: NAME=БАЛКА: the name holds \"Б\", which the program's files "
                                           "cannot hold (code page 1254); rename it."},
        {"a material", {"STEEL", "STAHL€Ω"}, "line 13: NAME=STAHL€Ω: the name holds \"Ω\""},
        {"a load case", {"=LIVE", "=活荷载"}, "line 30: NAME=活荷载: the name holds \"活\""},
    };
    ASSERT_TRUE(ImportS2kLines(*read, test::AsFile(test::PlainPortalLines())).ok);
    const Lines before = test::ExportedLines(*read);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines lines = Renamed(test::PlainPortalLines(), {c.renamed});
        const S2kImportResult r = ImportBytes("OTHER.S2K", FileBytes(lines, text::Encoding::Utf8));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
        EXPECT_EQ(test::ExportedLines(*read), before);
    }
    // The mark, then a line in the code page: "ÇELİK" as C7 45 4C DD 4B is no UTF-8.
    std::string bytes = FileBytes(Renamed(test::PlainPortalLines(), {kTurkishNames[0]}), text::Encoding::Cp1254,
                                  "\xEF\xBB\xBF");
    const S2kImportResult r = ImportBytes("MIXED.S2K", bytes);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("The file is marked as UTF-8, but line 13 is no UTF-8 text."), std::string::npos)
        << r.message;
    EXPECT_EQ(test::ExportedLines(*read), before);
}

// A file of UTF-8 text with a line in the code page (a comment typed in another editor, a name pasted from an older
// file), or of code-page text with a name in UTF-8, is UTF-8 nowhere as a whole and was read in the code page: its
// UTF-8 names came in as "Ã‡ELÄ°K" and "Ã–LÃœ" without a word, and one holding "Ş" or "Ğ" was refused as no text.
// Such a file is refused naming a line of each; the model on screen stays. A file wholly in either reads.
TEST_F(S2kNamesAsWritten, AFileOfUtf8AndCodePageTextRefusesTheFile) {
    const Lines lines = Renamed(test::PlainPortalLines(), {{"STEEL", "ÇELİK"}, {"=DEAD", "=ÖLÜ"}});
    // The file's bytes: its lines in `most`, line `other` (counted from 1, the title line 1) in `otherEncoding`.
    const auto mixed = [](const Lines& body, text::Encoding most, std::size_t other, text::Encoding otherEncoding) {
        std::string bytes;
        const Lines file = test::AsFile(body);
        for (std::size_t n = 1; n <= file.size(); ++n)
            bytes += text::encode(file[n - 1], n == other ? otherEncoding : most) + "\r\n";
        return bytes;
    };
    Lines commented = lines;
    commented.insert(commented.begin() + 3, ": açıklama, iki kat çerçeve");  // line 5
    Lines kiris = Renamed(lines, {{"=BEAM", "=KİRİŞ"}});
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"UTF-8 with a comment in the code page", mixed(commented, text::Encoding::Utf8, 5, text::Encoding::Cp1254),
         "The file mixes UTF-8 text (line 14: \"ÇELİK\") with text in code page 1254 (line 5): its names would come "
         "in wrong. Save it in one of them."},
        {"UTF-8 with a name in the code page", mixed(lines, text::Encoding::Utf8, 23, text::Encoding::Cp1254),
         "The file mixes UTF-8 text (line 13: \"ÇELİK\") with text in code page 1254 (line 23)"},
        {"the code page with a name in UTF-8", mixed(kiris, text::Encoding::Cp1254, 17, text::Encoding::Utf8),
         "The file mixes UTF-8 text (line 17: \"KİRİŞ\") with text in code page 1254 (line 13)"},
    };
    ASSERT_TRUE(ImportS2kLines(*read, test::AsFile(test::PlainPortalLines())).ok);
    const Lines before = test::ExportedLines(*read);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const S2kImportResult r = ImportBytes("MIXED.S2K", c.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
        EXPECT_EQ(test::ExportedLines(*read), before);
    }
    // Wholly in one of them, the comment and the names read, in either.
    for (const text::Encoding encoding : {text::Encoding::Utf8, text::Encoding::Cp1254}) {
        const S2kImportResult r = ImportBytes("WHOLE.S2K", mixed(commented, encoding, 0, encoding));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(read->MaterialTable[1].Name.trimmed(), "ÇELİK");
        EXPECT_EQ(read->LoadCaseNames[1], "ÖLÜ");
    }
}

// Names in quote marks, straight or curly, double or single, on every line that gives one: the marks are taken
// off (they used to stay in the name, which a later save refused). Read as the plain portal.
TEST_F(S2kNamesAsWritten, QuoteMarksRoundANameAreTakenOff) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> quoted;
    } cases[] = {
        {"straight double quotes",
         {{"=STEEL", "=\"STEEL\""}, {"=COL", "=\"COL\""}, {"=BEAM", "=\"BEAM\""}, {"=DEAD", "=\"DEAD\""}}},
        {"curly double quotes",
         {{"=STEEL", "=“STEEL”"}, {"=COL", "=“COL”"}, {"=BEAM", "=“BEAM”"}, {"=LIVE", "=“LIVE”"}}},
        {"low and high quotes", {{"=COL", "=„COL“"}, {"=DEAD", "=„DEAD“"}}},
        {"single quotes", {{"=STEEL", "='STEEL'"}, {"=BEAM", "=‘BEAM’"}}},
        {"guillemets", {{"=BEAM", "=«BEAM»"}, {"=LIVE", "=«LIVE»"}}},
        {"blanks inside the marks", {{"=COL", "= \"COL\" "}, {"=DEAD", "= “DEAD”"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines lines = Renamed(test::PlainPortalLines(), c.quoted);
        const S2kImportResult r = ImportBytes("QUOTED.S2K", FileBytes(lines, text::Encoding::Utf8));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_TRUE(r.notes.empty()) << test::NotesText(r.notes);
        EXPECT_EQ(test::ExportedLines(*read), test::ExportedLines(*plain));
        EXPECT_EQ(read->MemberTable[2].Section.trimmed(), "BEAM");
        EXPECT_EQ(read->LoadCaseNames[1], "DEAD");
        ASSERT_TRUE(SaveModelFile(*read, folder / "QUOTED.KV3"));
        test::ExpectSameAnalysis(*plain, *read, c.name, 1e-9);
    }
    // A name with a blank stands in quotes and keeps it; its members take its line.
    const Lines spaced = Renamed(test::PlainPortalLines(), {{"=BEAM", "=\"KİRİŞ 1\""}});
    const S2kImportResult r = ImportBytes("SPACED.S2K", FileBytes(spaced, text::Encoding::Utf8));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(read->MemberTable[2].Section.trimmed(), "KİRİŞ 1");
    EXPECT_FLOAT_EQ(read->MemberTable[2].Ix, 8356.0f);
    ASSERT_TRUE(SaveModelFile(*read, folder / "SPACED.KV3"));
}

// A quote mark that does not close, or a double quote at a name's start, which the model file cannot keep: the file
// is refused naming the name. One inside a name stays in it, as the model file keeps it.
TEST_F(S2kNamesAsWritten, AQuoteThatDoesNotCloseRefusesTheFile) {
    const struct {
        std::pair<std::string, std::string> renamed;
        const char* message;
    } cases[] = {
        {{"=BEAM", "=“BEAM"}, "line 17: NAME=“BEAM: the quote round the name is not closed."},
        {{"=DEAD", "=DEAD”"}, "line 23: NAME=DEAD”: the quote round the name is not closed."},
        {{"=COL", "=\"COL"}, "line 16: NAME=\"COL: the name holds a double quote (\") the model file cannot keep (at "
                              "its start, or with a comma)."},
        {{"MAT=STEEL", "MAT=\"STEEL"}, "line 16: MAT=\"STEEL: the name holds a double quote"},
    };
    for (const auto& c : cases) {
        const Lines lines = Renamed(test::PlainPortalLines(), {c.renamed});
        const S2kImportResult r = ImportBytes("UNCLOSED.S2K", FileBytes(lines, text::Encoding::Utf8));
        EXPECT_FALSE(r.ok) << c.message;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    }
    const Lines inside = Renamed(test::PlainPortalLines(), {{"=BEAM", "=B\"1"}});
    const S2kImportResult r = ImportBytes("INSIDE.S2K", FileBytes(inside, text::Encoding::Utf8));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(read->MemberTable[2].Section.trimmed(), "B\"1");
    ASSERT_TRUE(SaveModelFile(*read, folder / "INSIDE.KV3"));
    ProgramState back;
    test::PrepareState(back);
    ASSERT_TRUE(ReadModelFile(back, folder / "INSIDE.KV3"));
    EXPECT_EQ(back.MemberTable[2].Section.trimmed(), "B\"1");
}

}  // namespace
}  // namespace kiv3d
