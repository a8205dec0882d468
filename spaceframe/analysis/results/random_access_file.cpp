/*
 * Wraps a C stdio stream over a file of fixed-length records numbered from 1, so record n starts
 * at byte (n-1)·recordLength. Open and OpenReadOnly both end in Adopt, which gives the stream its
 * own buffer and resets the tracked state. Every read and write goes through SeekTo, which skips
 * the positioning call when the stream already stands at the wanted offset in the same direction.
 * position_ and last_ are that shared state: a failure, Close or RecordCount sets position_ to -1,
 * so the next access seeks again.
 */
#include "spaceframe/analysis/results/random_access_file.h"

#include "platform/textfile/file_io.h"

#include <algorithm>
#include <utility>

namespace kiv3d {

namespace {
// 1 << 20 is 1,048,576 bytes, so the stream fills this buffer over many short records before it
// reads or writes the file.
constexpr std::size_t StreamBufferBytes = 1 << 20;
}

// This starts from the default state, where file_ is null, so the Close inside the assignment does
// nothing.
RandomAccessFile::RandomAccessFile(RandomAccessFile&& other) noexcept { *this = std::move(other); }

RandomAccessFile& RandomAccessFile::operator=(RandomAccessFile&& other) noexcept
{
    if (this != &other) {
        // Closes this object's own stream first so it is not lost when the other's stream takes
        // its place.
        Close();
        // Exchanging leaves other.file_ null, so the other's destructor and Close leave the stream
        // alone.
        file_ = std::exchange(other.file_, nullptr);
        path_ = std::move(other.path_);
        recordLength_ = other.recordLength_;
        position_ = other.position_;
        last_ = other.last_;
        // setvbuf handed the stream buffer_'s memory, and a moved vector keeps its storage, so the
        // stream's buffer stays valid in its new owner.
        buffer_ = std::move(other.buffer_);
    }
    return *this;
}

RandomAccessFile::~RandomAccessFile() { Close(); }

bool RandomAccessFile::Open(const std::filesystem::path& path, std::size_t recordLength)
{
    Close();
    // "r+b" keeps what the file holds; only when that fails and makeFolderOf reports success is an
    // empty file created with "w+b".
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    if (!file && platform::textfile::makeFolderOf(path))
        file = std::fopen(path.c_str(), "w+b");
    return Adopt(file, path, recordLength);
}

bool RandomAccessFile::OpenReadOnly(const std::filesystem::path& path, std::size_t recordLength)
{
    Close();
    return Adopt(std::fopen(path.c_str(), "rb"), path, recordLength);
}

bool RandomAccessFile::Adopt(std::FILE* file, const std::filesystem::path& path, std::size_t recordLength)
{
    if (!file)
        return false;
    buffer_.assign(StreamBufferBytes, 0);
    // setvbuf must come before any other operation on the stream, here straight after fopen;
    // buffer_ has to outlive the stream, so it is a member.
    std::setvbuf(file, buffer_.data(), _IOFBF, buffer_.size());
    file_ = file;
    path_ = path;
    recordLength_ = recordLength;
    // fopen leaves the stream at offset 0, so a first access to record 1 needs no seek.
    position_ = 0;
    last_ = LastAccess::None;
    return true;
}

bool RandomAccessFile::Close()
{
    if (!file_)
        return true;
    // fclose writes out what is still buffered, so its result is the only report of a failed
    // buffered write.
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    position_ = -1;
    last_ = LastAccess::None;
    return ok;
}

bool RandomAccessFile::Flush() { return !file_ || std::fflush(file_) == 0; }

std::int64_t RandomAccessFile::RecordCount()
{
    if (!file_ || recordLength_ == 0)
        return 0;
    // Flushing first makes records still in the buffer part of the size. With record length 48 and
    // 1000 bytes, this gives 20, and the trailing 40 bytes are not counted.
    if (std::fflush(file_) != 0 || fseeko(file_, 0, SEEK_END) != 0)
        return 0;
    const std::int64_t size = ftello(file_);
    // Moving to the end leaves the stream away from any tracked record.
    position_ = -1;
    last_ = LastAccess::None;
    return size < 0 ? 0 : size / static_cast<std::int64_t>(recordLength_);
}

// The C library asks for a positioning call between a write and a following read (and back); one is made
// only then or when the record is not the next one, so sequential access stays within the stream buffer.
bool RandomAccessFile::SeekTo(std::int64_t offset, LastAccess next)
{
    // Reading record 5 and then 6 with a record length of 48 leaves position_ at 240, which is
    // record 6's offset, so no fseeko is made. A write at that offset after a read still seeks.
    if (position_ == offset && (last_ == next || last_ == LastAccess::None)) {
        last_ = next;
        return true;
    }
    if (fseeko(file_, offset, SEEK_SET) != 0) {
        position_ = -1;
        return false;
    }
    position_ = offset;
    last_ = next;
    return true;
}

bool RandomAccessFile::ReadBytes(std::int64_t number, std::span<std::byte> bytes)
{
    // Zeroing first means a failed or short read hands back zeros rather than old bytes.
    std::fill(bytes.begin(), bytes.end(), std::byte{0});
    if (!file_ || number < 1)
        return false;
    const std::int64_t offset = (number - 1) * static_cast<std::int64_t>(recordLength_);
    if (!SeekTo(offset, LastAccess::Read))
        return false;
    // A span shorter than a record reads only its own length; position_ then tracks that exact
    // byte.
    const std::size_t wanted = std::min(bytes.size(), recordLength_);
    const std::size_t got = std::fread(bytes.data(), 1, wanted, file_);
    if (got < wanted) {
        // Clearing the end-of-file or error flag keeps it from failing later calls; the position
        // after a short read is not tracked.
        std::clearerr(file_);
        position_ = -1;
        return false;
    }
    position_ = offset + static_cast<std::int64_t>(got);
    return true;
}

bool RandomAccessFile::WriteBytes(std::int64_t number, std::span<const std::byte> bytes)
{
    // One record is a run of one.
    if (bytes.size() != recordLength_)
        return false;
    return WriteRecords(number, bytes);
}

std::int64_t RandomAccessFile::ReadRecords(std::int64_t first, std::span<std::byte> bytes)
{
    std::fill(bytes.begin(), bytes.end(), std::byte{0});
    if (!file_ || first < 1 || recordLength_ == 0)
        return 0;
    const std::int64_t offset = (first - 1) * static_cast<std::int64_t>(recordLength_);
    if (!SeekTo(offset, LastAccess::Read))
        return 0;
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file_);
    if (got < bytes.size()) {
        std::clearerr(file_);
        position_ = -1;
        // Keeps the whole records read and zeros a partial one. With a record length of 48, a
        // 480-byte span and 200 bytes got, 4 records are kept, the bytes from 192 on are zeroed,
        // and 4 is returned.
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(got / recordLength_ * recordLength_), bytes.end(),
                  std::byte{0});
    } else {
        position_ = offset + static_cast<std::int64_t>(got);
    }
    return static_cast<std::int64_t>(got / recordLength_);
}

bool RandomAccessFile::WriteRecords(std::int64_t first, std::span<const std::byte> bytes)
{
    if (!file_ || first < 1 || recordLength_ == 0 || bytes.size() % recordLength_ != 0)
        return false;
    // An empty run succeeds without touching the stream.
    if (bytes.empty())
        return true;
    const std::int64_t offset = (first - 1) * static_cast<std::int64_t>(recordLength_);
    if (!SeekTo(offset, LastAccess::Write))
        return false;
    const std::size_t put = std::fwrite(bytes.data(), 1, bytes.size(), file_);
    if (put != bytes.size()) {
        std::clearerr(file_);
        // After a short write, how much reached the stream is unknown, so the next access seeks.
        position_ = -1;
        return false;
    }
    position_ = offset + static_cast<std::int64_t>(put);
    return true;
}

}  // namespace kiv3d
