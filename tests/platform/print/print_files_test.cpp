// The print files beside the model: their names, the newer of the two, and code page 1254 output.
#include "platform/print/print_files.h"

#include "platform/textfile/encoding.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace platform::print {
namespace {

TEST(PrintFiles, NamesKeepTheModelPath)
{
    EXPECT_EQ(PrintFileName("/data/frame", ".PRN"), std::filesystem::path("/data/frame.PRN"));
    EXPECT_EQ(PrintFileName("/data/Frame.KV1", ".GPR"), std::filesystem::path("/data/Frame.GPR"));
    EXPECT_EQ(PrintFileName("/data/my frame.v2", ".PRN"), std::filesystem::path("/data/my frame.v2.PRN"));
}

// The newer file wins by its full modification time, also across a year end.
TEST(PrintFiles, NewerFileAcrossAYearEnd)
{
    namespace fs = std::filesystem;
    const fs::path folder = test_support::ScratchFolderOfThisTest("platform_print");
    const fs::path gpr = folder / "M.GPR", prn = folder / "M.PRN";
    EXPECT_FALSE(NewerPrintFile(gpr, prn).has_value());
    std::ofstream(gpr) << "0,0,0\r\n";
    EXPECT_EQ(NewerPrintFile(gpr, prn), gpr);
    std::ofstream(prn) << "x\r\n";
    const auto newYear = fs::last_write_time(gpr);
    fs::last_write_time(gpr, newYear - std::chrono::hours(24));  // 31 December against 1 January
    fs::last_write_time(prn, newYear);
    EXPECT_EQ(NewerPrintFile(gpr, prn), prn);
    fs::last_write_time(gpr, newYear + std::chrono::minutes(1));
    EXPECT_EQ(NewerPrintFile(gpr, prn), gpr);
    fs::last_write_time(gpr, newYear);  // the same moment: the text file
    EXPECT_EQ(NewerPrintFile(gpr, prn), prn);
}

// The print files' fast code page writer agrees with the shared code page table on every byte.
TEST(PrintFiles, CodePageWriterAgreesWithTheSharedTable)
{
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const std::string text =
        platform::textfile::decode(all, platform::textfile::Encoding::Cp1254) + "FİRMA ŞĞÜ €\u4E2D\u2500";
    EXPECT_EQ(EncodeCp1254(text), platform::textfile::encode(text, platform::textfile::Encoding::Cp1254));
}

}  // namespace
}  // namespace platform::print
