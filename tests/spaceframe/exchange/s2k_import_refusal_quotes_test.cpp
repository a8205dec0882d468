// A file the ".S2K" import refuses for a value no model may hold: the message names the line and the field, and
// quotes the value as the file writes it ("A=-0.01", not the -100 cm² it reads as; "1e400", not the 0 it would
// become), in the language of the program; the model on screen stays. Values at the edge of each rule are read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "s2k_test_model.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "tests/support/scratch_files.h"

namespace kiv3d {
namespace {

// A file of a title, one joint with a support, a section line, a member, a load case and the given lines after
// the block they belong to; `block` and `line` replace the line of that block.
std::vector<std::string> FileWith(const std::string& block, const std::string& line) {
    std::vector<std::string> lines = {"REFUSED VALUES",                               // 1
                                      "JOINT",                                        // 2
                                      block == "JOINT" ? line : "1 X=0 Y=0 Z=0",      // 3
                                      "2 X=0 Y=0 Z=3",                                // 4
                                      "RESTRAINT",                                    // 5
                                      "ADD=1 DOF=U1,U2,U3,R1,R2,R3",                  // 6
                                      "FRAME SECTION",                                // 7
                                      block == "FRAME SECTION" ? line
                                                               : "NAME=K1 SH=G A=0.01 J=1E-8 I=1E-6,1E-7",  // 8
                                      "FRAME",                                        // 9
                                      block == "FRAME" ? line : "1 J=1,2 SEC=K1",     // 10
                                      "LOAD",                                         // 11
                                      "NAME=DEAD",                                    // 12
                                      block == "LOAD" ? "TYPE=FORCE" : "TYPE=FORCE",  // 13
                                      block == "LOAD" ? line : "ADD=2 UZ=-1",         // 14
                                      "END"};                                         // 15
    return lines;
}

std::filesystem::path Written(const std::vector<std::string>& lines, const std::string& name) {
    const auto path = test_support::ScratchFolder("exchange-test", "refusal_quotes") / name;
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    test_support::WriteBytes(path, bytes);
    return path;
}

struct RefusalCase {
    const char* block;
    const char* line;
    const char* english;  // the message's reason, after "The S2K file was not imported; the model is unchanged. "
};

TEST(S2kImportRefusals, NameTheLineAndTheFieldAndQuoteTheValueAsTheFileWritesIt) {
    const RefusalCase cases[] = {
        {"FRAME SECTION", "NAME=K1 SH=G A=-0.01 J=1E-8 I=1E-6,1E-7", "line 8: Area A=-0.01: must not be negative."},
        {"FRAME SECTION", "NAME=K1 SH=G A=0.01 J=-1e-8 I=1E-6,1E-7",
         "line 8: Torsion constant Ib J=-1e-8: must not be negative."},
        {"FRAME SECTION", "NAME=K1 SH=G A=0.01 J=1E-8 I=1E-6,-2.5e-7",
         "line 8: Moment of inertia Iy I=1E-6,-2.5e-7: must not be negative."},
        {"FRAME SECTION", "NAME=K1 SH=G A=1e20 J=1E-8 I=1E-6,1E-7", "line 8: A=1e20: number out of range."},
        // Beyond any double: it would read as 0.
        {"FRAME SECTION", "NAME=K1 SH=G A=1e400 J=1E-8 I=1E-6,1E-7", "line 8: A=1e400: number out of range."},
        {"FRAME SECTION", "NAME=K1 SH=I T=1e16,0.15,0.01,0.007 A=0.01 J=1E-8 I=1E-6,1E-7",
         "line 8: T=1e16,0.15,0.01,0.007: number out of range."},
        {"FRAME SECTION", "NAME=K1 SH=R T=0.5,4e13 A=0.01 J=1E-8 I=1E-6,1E-7",
         "line 8: T=0.5,4e13: section size out of range."},
        // A negative size used to be read: an I-section of width -0.15 m without A= came in with an area worked
        // out from it (12.3 cm² for 51.9), a pipe of wall -4 mm drew as a profile no page can hold.
        {"FRAME SECTION", "NAME=K1 SH=I T=0.3,-0.15,0.0107,0.0071",
         "line 8: T=0.3,-0.15,0.0107,0.0071: a section size must not be negative."},
        {"FRAME SECTION", "NAME=K1 SH=P T=0.1,-4e-3 A=0.01 J=1E-8 I=1E-6,1E-7",
         "line 8: T=0.1,-4e-3: a section size must not be negative."},
        {"FRAME SECTION", "NAME=K1 SH=R T=-0.5,0.3", "line 8: T=-0.5,0.3: a section size must not be negative."},
        {"JOINT", "1 X=0 Y=2e15 Z=0", "line 3: Y=2e15: number out of range."},
        {"FRAME", "1 J=1,2 SEC=K1 ANG=1e16", "line 10: ANG=1e16: number out of range."},
        {"LOAD", "ADD=2 UZ=-2e10", "line 14: Load UZ=-2e10: its magnitude must not exceed 10000000000."},
        {"LOAD", "ADD=2 UX=1 RY=1e300", "line 14: RY=1e300: number out of range."},
        // A key that ends in the letters of the refused one, written before it, is another field: the quote is
        // the refused key's own value as written.
        {"FRAME", "1 J=1,2 SEC=K1 PANG=1E16 ANG=1e16", "line 10: ANG=1e16: number out of range."},
        {"LOAD", "ADD=2 XUX=1E300 UX=1e300", "line 14: UX=1e300: number out of range."},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.line);
        ProgramState s;
        test::RecordingHost host;
        test::PrepareState(s, &host);
        const S2kImportResult r = ImportS2kFile(s, Written(FileWith(c.block, c.line), "REFUSED.S2K"));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, std::string("The S2K file was not imported; the model is unchanged. ") + c.english);
        EXPECT_EQ(s.JointCount, 0);
    }
}

// The same refusals in Turkish.
TEST(S2kImportRefusals, InTurkish) {
    const struct {
        RefusalCase refusal;
        const char* turkish;
    } cases[] = {
        {{"FRAME SECTION", "NAME=K1 SH=G A=-0.01 J=1E-8 I=1E-6,1E-7", ""}, "satir 8: Alan A=-0.01: negatif olamaz."},
        {{"JOINT", "1 X=1E+400 Y=0 Z=0", ""}, "satir 3: X=1E+400: sayi cok buyuk."},
    };
    for (const auto& c : cases) {
        ProgramState s;
        test::RecordingHost host;
        test::PrepareState(s, &host);
        s.LanguageFlag = 0;
        const S2kImportResult r = ImportS2kFile(s, Written(FileWith(c.refusal.block, c.refusal.line), "RED.S2K"));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, std::string("S2K dosyasi okunamadi; model degismedi. ") + c.turkish);
    }
}

// A value of thousands of digits is quoted as every message quotes a long text: its first 40 characters, "…" and
// its length, so that the message stays on the screen.
TEST(S2kImportRefusals, AValueOfThousandsOfDigitsIsQuotedShortened) {
    const std::string value = "A=1" + std::string(9'000, '0');
    const std::string head = value.substr(0, 40) + "\xE2\x80\xA6 (" + std::to_string(value.size());
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        ProgramState s;
        test::RecordingHost host;
        test::PrepareState(s, &host);
        s.LanguageFlag = language;
        const S2kImportResult r =
            ImportS2kFile(s, Written(FileWith("FRAME SECTION", "NAME=K1 SH=G " + value + " J=1E-8 I=1E-6,1E-7"), "LONG.S2K"));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, language == 1 ? "The S2K file was not imported; the model is unchanged. line 8: " + head +
                                                 " characters): number out of range."
                                           : "S2K dosyasi okunamadi; model degismedi. satir 8: " + head +
                                                 " karakter): sayi cok buyuk.");
        EXPECT_EQ(s.JointCount, 0);
    }
}

// Values at the edge of each rule are read as they stand: an area of 0 (the name's own), section sizes of 0, a load
// of exactly 1e10 t, a coordinate of 1e14 m, a section value written with a small "e".
TEST(S2kImportRefusals, ValuesAtTheEdgeOfTheRulesAreRead) {
    const struct {
        const char* block;
        const char* line;
    } cases[] = {
        {"FRAME SECTION", "NAME=K1 SH=G A=0 J=1E-8 I=1E-6,1E-7"},
        {"FRAME SECTION", "NAME=K1 SH=G A=1e-2 J=1e-8 I=1e-6,1e-7"},
        // Sizes of 0 (a minus before it, as some programs write a zero, changes nothing).
        {"FRAME SECTION", "NAME=K1 SH=I T=0.3,0.15,0,-0 A=0.01 J=1E-8 I=1E-6,1E-7"},
        {"FRAME SECTION", "NAME=K1 SH=P T=0.1,0 A=0.01 J=1E-8 I=1E-6,1E-7"},
        {"LOAD", "ADD=2 UZ=-1e10"},
        {"JOINT", "1 X=1e14 Y=0 Z=0"},
        {"FRAME", "1 J=1,2 SEC=K1 ANG=-45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ProgramState s;
        test::RecordingHost host;
        test::PrepareState(s, &host);
        const S2kImportResult r = ImportS2kFile(s, Written(FileWith(c.block, c.line), "EDGE.S2K"));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(s.JointCount, 2);
        EXPECT_EQ(s.MemberCount, 1);
    }
}

}  // namespace
}  // namespace kiv3d
