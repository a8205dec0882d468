// A ".S2K" file ends with its End line. A file cut short (after any line, or inside one, where -33 would read
// as -3) is refused naming where it ends, and the model on screen stays; a whole file reads in any letter case
// of its End line, and what follows that line is named in the notes, not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/textfile/encoding.h"
#include "platform/textfile/file_io.h"
#include "s2k_test_model.h"
#include "spaceframe/exchange/export_s2k_file.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "spaceframe/model/model_file.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// The lines of a file as the import takes them: without their line ends.
Lines LinesOf(const std::string& bytes) {
    const std::string text = platform::textfile::decode(bytes, platform::textfile::Encoding::Cp1254);
    Lines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

class S2kCutFile : public ::testing::Test {
protected:
    void SetUp() override {
        test::PrepareState(s, &host);
        // A portal of six members with a member turned by 33 degrees, a span load of 1.916 t/m and joint loads
        // in two cases: every block of the file holds lines.
        ProgramState model;
        test::PrepareState(model);
        testing::ModelBuilder b(model, "");
        const int a = b.Joint(0, 0, 0, 1), c = b.Joint(0, 0, 3), d = b.Joint(5, 0, 3), e = b.Joint(5, 0, 0, 1);
        const int f = b.Joint(0, 4, 0, 2), g = b.Joint(0, 4, 3);
        const testing::Section column{60, 5000, 2000, 30}, beam{50, 8000, 600, 20};
        b.Member(a, c, column, 33);
        b.Member(c, d, beam);
        b.Member(e, d, column);
        b.Member(f, g, column);
        b.Member(g, c, beam);
        b.Member(g, d, beam);
        for (int m = 1; m <= model.MemberCount; ++m)
            model.MemberTable[m].Section = model.MemberTable[m].Ix == 5000 ? "KOLON" : "KIRIS";
        b.MemberLoad(2, 1, 2, 1, 1.916f, 1.916f, 0, 1000);
        b.JointLoad(d, 2, 1.5f, 0, 0);
        b.JointLoad(g, 2, 0, 0.75f, -2);
        const fs::path file = test_support::ScratchFolderOfThisTest("exchange-test") / "PORTAL.S2K";
        const S2kExportResult written = ExportS2kFile(model, file.string());
        ASSERT_TRUE(written.ok) << written.message;
        whole = LinesOf(test_support::ReadBytes(file));
        ASSERT_EQ(whole.back(), "End");

        // The model on screen, which a refused file leaves as it is.
        testing::ModelBuilder standing(s, "");
        standing.Member(standing.Joint(0, 0, 0, 1), standing.Joint(0, 0, 7), column);
        s.ModelPath = "/models/STANDING";
        before = PrintModel();
    }

    std::string PrintModel() {
        std::string out;
        for (int j = 1; j <= s.JointCount; ++j)
            out += std::to_string(s.JointTable[j].X) + "," + std::to_string(s.JointTable[j].Z) + ";";
        out += "|" + std::to_string(s.MemberCount) + "|" + std::to_string(s.LoadCaseCount) + "|" + s.ModelPath;
        return out;
    }

    // The import of `lines` is refused, and the model stays. Once the file holds a joint, the message names the
    // last line that holds anything as the place where the file ends.
    void ExpectRefused(const Lines& lines, const std::string& what) {
        host.messages.clear();
        const S2kImportResult r = ImportS2kLines(s, lines);
        EXPECT_FALSE(r.ok) << what;
        bool begun = false;
        std::size_t last = 0;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            begun = begun || lines[k].rfind("1  X=", 0) == 0;
            if (lines[k].find_first_not_of(' ') != std::string::npos) last = k + 1;
        }
        if (begun) {
            EXPECT_NE(r.message.find("line " + std::to_string(last) + " without its End line"), std::string::npos)
                << what << ": " << r.message;
        }
        ASSERT_EQ(host.messages.size(), 1u) << what;
        EXPECT_EQ(host.messages.back(), r.message) << what;
        EXPECT_EQ(PrintModel(), before) << what;
    }

    ProgramState s;
    test::RecordingHost host;
    Lines whole;
    std::string before;
};

TEST_F(S2kCutFile, TheWholeFileIsImported) {
    const S2kImportResult r = ImportS2kLines(s, whole);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.notes.empty()) << r.notes.front();
    EXPECT_EQ(s.MemberCount, 6);
    EXPECT_FLOAT_EQ(s.MemberTable[1].Angle, 33);
    ASSERT_EQ(s.MemberLoadCount, 1);
    EXPECT_FLOAT_EQ(s.MemberLoadTable[1].Q1, 1.916f);
}

// Cut after any line before the End line: the members, the loads or the cases after it would be missing.
TEST_F(S2kCutFile, AFileCutAfterAnyLineIsRefused) {
    for (std::size_t kept = 1; kept + 1 < whole.size(); ++kept)
        ExpectRefused(Lines(whole.begin(), whole.begin() + static_cast<long>(kept)),
                      "cut after line " + std::to_string(kept));
}

// Cut inside a line: its last number would read as another one (ANG=-33. as -3, U2=-1.916 as -1.9).
TEST_F(S2kCutFile, AFileCutInsideALineIsRefused) {
    for (std::size_t k = 0; k + 1 < whole.size(); ++k) {
        const std::string& line = whole[k];
        for (const std::size_t cut : {line.size() / 2, line.size() > 1 ? line.size() - 1 : 0}) {
            Lines lines(whole.begin(), whole.begin() + static_cast<long>(k) + 1);
            lines.back() = line.substr(0, cut);
            ExpectRefused(lines, "line " + std::to_string(k + 1) + " cut to \"" + lines.back() + "\"");
        }
    }
    // The cases the users met.
    for (const char* cutAt : {"ANG=-33.", "U2=-1.916"}) {
        std::size_t k = 0;
        while (k < whole.size() && whole[k].find(cutAt) == std::string::npos) ++k;
        ASSERT_LT(k, whole.size()) << cutAt;
        Lines lines(whole.begin(), whole.begin() + static_cast<long>(k) + 1);
        lines.back() = lines.back().substr(0, lines.back().find(cutAt) + std::string(cutAt).size() - 2);
        ExpectRefused(lines, lines.back());
    }
}

// The same through the file on disk: a cut leaves its last line without a line end.
TEST_F(S2kCutFile, AFileOnDiskCutShortIsRefused) {
    const fs::path folder = test_support::ScratchFolderOfThisTest("exchange-test");
    std::string bytes;
    for (const std::string& line : whole) bytes += line + "\r\n";
    const std::size_t angle = bytes.find("ANG=-33.");
    ASSERT_NE(angle, std::string::npos);
    test_support::WriteBytes(folder / "CUT.S2K", bytes.substr(0, angle + 6));  // "ANG=-3"
    host.messages.clear();
    const S2kImportResult r = ImportS2kFile(s, folder / "CUT.S2K");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("without its End line"), std::string::npos) << r.message;
    EXPECT_EQ(PrintModel(), before);
}

// A whole file: its End line in any letter case, with blanks, a comment and empty lines after it.
TEST_F(S2kCutFile, TheEndLineInAnyLetterCaseEndsAWholeFile) {
    for (const Lines& ending : {Lines{"END"}, Lines{"end"}, Lines{"  End  : the end", "", "   "},
                                Lines{"End", ": written by hand"}}) {
        Lines lines(whole.begin(), whole.end() - 1);
        lines.insert(lines.end(), ending.begin(), ending.end());
        const S2kImportResult r = ImportS2kLines(s, lines);
        ASSERT_TRUE(r.ok) << ending.front() << ": " << r.message;
        EXPECT_TRUE(r.notes.empty()) << r.notes.front();
        EXPECT_EQ(s.MemberCount, 6);
    }
}

// Lines after the End line are not read: the notes name them.
TEST_F(S2kCutFile, LinesAfterTheEndLineAreNamedNotRead) {
    Lines lines = whole;
    lines.insert(lines.end(), {"", "JOINT", "99 X=40 Y=0 Z=0"});
    const S2kImportResult r = ImportS2kLines(s, lines);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(s.JointCount, 6);
    const std::string first = std::to_string(whole.size() + 2), last = std::to_string(lines.size());
    ASSERT_EQ(r.notes, (Lines{"lines " + first + " to " + last + " stand after the End line (line " +
                              std::to_string(whole.size()) + ") and were not read."}));
}

// A file that never had an End line (written by hand) is refused the same way: nothing tells it from one cut
// after its last line.
TEST_F(S2kCutFile, AHandWrittenFileWithoutItsEndLineIsRefused) {
    const Lines beam{"A BEAM", "JOINT", "1 X=0 Y=0 Z=0", "2 X=5", "FRAME", "1 J=1,2 SEC=HE200A", ""};
    ExpectRefused(beam, "no End line");
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back(), "The S2K file was not imported; the model is unchanged. It ends at line 6 "
                                    "without its End line: it may have been cut short there. If the file is "
                                    "whole, add the line End at its end.");
    Lines ended = beam;
    ended.push_back("END");
    EXPECT_TRUE(ImportS2kLines(s, ended).ok);
    s.LanguageFlag = 0;
    host.messages.clear();
    const S2kImportResult r = ImportS2kLines(s, Lines{"A BEAM", "JOINT", "1 X=0 Y=0 Z=0"});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("satir 3"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("End satiri"), std::string::npos) << r.message;
}

}  // namespace
}  // namespace kiv3d
