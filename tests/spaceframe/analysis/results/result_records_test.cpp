// The byte layout of the result records and the random-access files that hold them.

#include "tests/spaceframe/analysis/helpers/analysis_run.h"

#include "spaceframe/analysis/results/open_file_table.h"
#include "spaceframe/analysis/results/random_access_file.h"
#include "spaceframe/analysis/results/result_records.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kiv3d {
namespace {

// Checks the byte layout of encoded result records, their 1-based record numbers, and the
// random-access files and file table that store them. The helpers read bytes as little-endian
// values, so the checks do not depend on the host's byte order. Each record test fills a record,
// encodes it, checks chosen fields at fixed byte offsets, and then decodes it back into an equal
// record. The file test writes records out of order, reads inside and past the end, then reopens
// the file through the table.
std::int16_t int16At(const std::byte* bytes)
{
    return static_cast<std::int16_t>(std::to_integer<unsigned>(bytes[0]) | (std::to_integer<unsigned>(bytes[1]) << 8));
}

float floatAt(const std::byte* bytes)
{
    std::uint32_t bits = 0;
    for (int k = 0; k < 4; ++k)
        bits |= std::to_integer<std::uint32_t>(bytes[k]) << (8 * k);
    // The assembled bits become the float as they stand, with no numeric conversion.
    return std::bit_cast<float>(bits);
}

double doubleAt(const std::byte* bytes)
{
    std::uint64_t bits = 0;
    for (int k = 0; k < 8; ++k)
        bits |= std::to_integer<std::uint64_t>(bytes[k]) << (8 * k);
    return std::bit_cast<double>(bits);
}

TEST(ResultRecords, MemberForceRecordLayout)
{
    MemberForceRecord record;
    record.JointI = 12;
    record.JointJ = 345;
    // Only the round trip at the end checks this field, so its byte offset is left unchecked.
    record.Member = 40000;  // beyond 32767: still read back whole
    record.Loading = 3;
    for (int k = 0; k < 16; ++k)
        record.Forces[k] = 1.5f * (k + 1);
    std::array<std::byte, MemberForceRecordLength> bytes{};
    EncodeRecord(record, bytes);
    // 2 + 2 + 2 bytes of joints and member, 1 byte of loading, then 16 floats: 7 + 64 = 71.
    EXPECT_EQ(bytes.size(), 71u);
    EXPECT_EQ(int16At(&bytes[0]), 12);
    EXPECT_EQ(int16At(&bytes[2]), 345);
    EXPECT_EQ(std::to_integer<int>(bytes[6]), 3);
    EXPECT_EQ(floatAt(&bytes[7]), 1.5f);    // Ni
    // Offset 31 is float index (31 - 7) / 4 = 6, which holds 1.5 · 7 = 10.5.
    EXPECT_EQ(floatAt(&bytes[31]), 10.5f);  // Mxi
    EXPECT_EQ(floatAt(&bytes[67]), 24.0f);  // yMacx
    MemberForceRecord back;
    DecodeRecord(bytes, back);
    EXPECT_EQ(back, record);
}

TEST(ResultRecords, DisplacementAndElementMatrixLayout)
{
    JointDisplacementRecord displacement;
    for (int d = 1; d <= 6; ++d)
        displacement[d] = -0.25 * d;
    std::array<std::byte, JointDisplacementRecordLength> bytes{};
    EncodeRecord(displacement, bytes);
    // Each component is an 8-byte double, so offset 16 is component 3: -0.25 · 3.
    EXPECT_EQ(doubleAt(&bytes[16]), -0.75);  // translation along Z
    EXPECT_EQ(doubleAt(&bytes[40]), -1.5);   // rotation about Z
    JointDisplacementRecord back;
    DecodeRecord(bytes, back);
    EXPECT_EQ(back, displacement);

    ElementMatrixRecord matrix;
    matrix.K(2, 3) = 7;
    matrix.T(12, 1) = -1;
    matrix.FE(9, 20) = 4;
    std::array<std::byte, ElementMatrixRecordLength> stf{};
    EncodeRecord(matrix, stf);
    // Matrices are stored column by column with 13 rows: element (2, 3) sits at float 2 + 13 · 3.
    // T starts after K's 169 floats, and FE starts at 338.
    EXPECT_EQ(floatAt(&stf[4 * (2 + 13 * 3)]), 7.0f);
    EXPECT_EQ(floatAt(&stf[4 * (169 + 12 + 13 * 1)]), -1.0f);
    EXPECT_EQ(floatAt(&stf[4 * (338 + 9 + 13 * 20)]), 4.0f);
    // FE(12, 20) is the last float, so the record ends at byte 2444.
    EXPECT_EQ(4 * (338 + 12 + 13 * 20) + 4, 2444);
    ElementMatrixRecord matrixBack;
    DecodeRecord(stf, matrixBack);
    EXPECT_EQ(matrixBack, matrix);
}

TEST(ResultRecords, RecordNumbersCountFromOne)
{
    // Each joint's loadings are consecutive: (joint − 1) · loadings + loading = 2 · 3 + 2 = 8.
    EXPECT_EQ(DisplacementRecordNumber(3, 2, 3), 8);  // joint 3 in loading 2 of 3
    EXPECT_EQ(MemberForceRecordNumber(2, 3, 3), 6);   // element 2 in loading 3 of 3
    EXPECT_EQ(DisplacementRecordNumber(1, 1, 4), 1);
}

TEST(RandomAccessFiles, RecordsAtAnyPlaceAndZerosBeyondTheEnd)
{
    const std::string folder = testing::FreshFolder("random_access");
    const std::string path = folder + "/R.DEP";
    {
        RandomAccessFile file;
        ASSERT_TRUE(file.Open(path, JointDisplacementRecordLength));
        JointDisplacementRecord record;
        record[1] = 5;
        ASSERT_TRUE(file.Put(3, record));
        record[1] = 7;
        ASSERT_TRUE(file.Put(1, record));
        JointDisplacementRecord read;
        EXPECT_TRUE(file.Get(3, read));
        EXPECT_EQ(read[1], 5);
        // Record 2 was never written, but record 3 lies beyond it, so the read succeeds.
        EXPECT_TRUE(file.Get(2, read));  // the gap reads as zeros
        EXPECT_EQ(read[1], 0);
        // A read past the last record fails and leaves the record all zeros.
        EXPECT_FALSE(file.Get(4, read));
        EXPECT_EQ(read, JointDisplacementRecord{});
        EXPECT_EQ(file.RecordCount(), 3);
        EXPECT_TRUE(file.Close());
    }
    // Three displacement records of 6 doubles each: 3 · 48 bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 3u * 48u);
    // Reopening keeps the records; the table closes files by number.
    OpenFileTable table;
    ASSERT_TRUE(table.Open(DisplacementFileNumber, path, JointDisplacementRecordLength));
    JointDisplacementRecord read;
    EXPECT_TRUE(table.Find(DisplacementFileNumber)->Get(1, read));
    EXPECT_EQ(read[1], 7);
    EXPECT_TRUE(table.Close(DisplacementFileNumber));
    EXPECT_EQ(table.Find(DisplacementFileNumber), nullptr);
    // A missing folder is made for a new file; one that cannot be made (a file stands in its place) fails.
    EXPECT_TRUE(table.Open(11, folder + "/missing/folder/X.STF", ElementMatrixRecordLength));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/missing/folder/X.STF"));
    // The path runs through R.DEP, which is a regular file, so the folder cannot be made.
    EXPECT_FALSE(table.Open(12, path + "/folder/X.STF", ElementMatrixRecordLength));
}

}  // namespace
}  // namespace kiv3d
