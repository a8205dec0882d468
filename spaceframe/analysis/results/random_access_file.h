#pragma once
// A random-access file of fixed-length records numbered from 1, opened for reading and writing and created
// when missing. Records are moved as bytes; result_records.h turns them into records.

#include "spaceframe/analysis/results/result_records.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <vector>

namespace kiv3d {

class RandomAccessFile {
public:
    RandomAccessFile() = default;
    RandomAccessFile(const RandomAccessFile&) = delete;
    RandomAccessFile& operator=(const RandomAccessFile&) = delete;
    RandomAccessFile(RandomAccessFile&& other) noexcept;
    RandomAccessFile& operator=(RandomAccessFile&& other) noexcept;
    ~RandomAccessFile();

    // Opens `path` for reading and writing, creating an empty file when there is none. False when the file
    // cannot be opened or created (the object then stays closed).
    bool Open(const std::filesystem::path& path, std::size_t recordLength);
    // Opens an existing `path` for reading only; a missing file is not created. False when it cannot be
    // opened. Writes to a file opened this way fail.
    bool OpenReadOnly(const std::filesystem::path& path, std::size_t recordLength);
    // Writes out what is buffered and closes; false when the buffered records could not be written.
    bool Close();
    bool Flush();

    bool IsOpen() const { return file_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }
    std::size_t RecordLength() const { return recordLength_; }
    // Whole records in the file.
    std::int64_t RecordCount();

    // Record `number` (1, 2, ...). A record beyond the end of the file reads as zeros and gives false.
    bool ReadBytes(std::int64_t number, std::span<std::byte> bytes);
    // Writes record `number`; a gap before it reads as zeros. False when the write fails.
    bool WriteBytes(std::int64_t number, std::span<const std::byte> bytes);

    // A run of records from `first` on in one transfer, for steps that go through the file in order:
    // `bytes` holds whole records back to back. Reading gives the number of whole records read (the rest
    // of `bytes` reads as zeros); writing is false when the bytes are not whole records or the write fails.
    std::int64_t ReadRecords(std::int64_t first, std::span<std::byte> bytes);
    bool WriteRecords(std::int64_t first, std::span<const std::byte> bytes);

    template <typename Record>
    bool Put(std::int64_t number, const Record& record)
    {
        std::array<std::byte, RecordLengthOf<Record>()> bytes;
        EncodeRecord(record, std::span<std::byte, RecordLengthOf<Record>()>(bytes));
        return WriteBytes(number, bytes);
    }

    template <typename Record>
    bool Get(std::int64_t number, Record& record)
    {
        std::array<std::byte, RecordLengthOf<Record>()> bytes;
        const bool whole = ReadBytes(number, bytes);
        DecodeRecord(std::span<const std::byte, RecordLengthOf<Record>()>(bytes), record);
        return whole;
    }

private:
    enum class LastAccess { None, Read, Write };
    bool SeekTo(std::int64_t offset, LastAccess next);
    bool Adopt(std::FILE* file, const std::filesystem::path& path, std::size_t recordLength);

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    std::size_t recordLength_ = 0;
    std::int64_t position_ = -1;  // byte offset of the stream, -1 when unknown
    LastAccess last_ = LastAccess::None;
    std::vector<char> buffer_;
};

}  // namespace kiv3d
