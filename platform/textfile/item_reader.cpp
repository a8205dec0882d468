#include "platform/textfile/item_reader.h"

#include "platform/textfile/file_io.h"
#include "platform/textfile/number_format.h"
#include "platform/textfile/text_bytes.h"
#include "platform/textfile/text_file_error.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <sstream>

namespace platform::textfile {
namespace {

constexpr std::size_t kPieceBytes = 1 << 16;
// Text already read is dropped once this much of it has piled up.
constexpr std::size_t kReadTextKept = 1 << 20;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The bytes of a file open for reading, as a stream; the file is closed with it. A read that fails, or one
// past `largest` bytes (a file that grows while it is read), fails the stream.
class FileDescriptorStream : public std::istream {
public:
    FileDescriptorStream(int fd, unsigned long long largest) : std::istream(nullptr), buffer_(fd, largest) { rdbuf(&buffer_); }

    // Whether the stream failed because the file grew past the largest, and the bytes read by then.
    bool grewPastTheLargest() const { return buffer_.grew(); }
    unsigned long long bytesRead() const { return buffer_.bytesRead(); }

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(int fd, unsigned long long largest) : fd_(fd), largest_(largest) {}
        ~Buffer() override { ::close(fd_); }
        Buffer(const Buffer&) = delete;
        Buffer& operator=(const Buffer&) = delete;
        bool grew() const { return read_ > largest_; }
        unsigned long long bytesRead() const { return read_; }

    protected:
        int_type underflow() override
        {
            if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
            const std::size_t n = readInto(bytes_, sizeof bytes_);
            if (n == 0) return traits_type::eof();
            setg(bytes_, bytes_, bytes_ + n);
            return traits_type::to_int_type(*gptr());
        }
        // A piece asked for whole is read straight into its place, not through the buffer.
        std::streamsize xsgetn(char* to, std::streamsize count) override
        {
            std::streamsize done = std::min<std::streamsize>(count, egptr() - gptr());
            std::copy(gptr(), gptr() + done, to);
            gbump(static_cast<int>(done));
            while (done < count) {
                const std::size_t n = readInto(to + done, static_cast<std::size_t>(count - done));
                if (n == 0) break;
                done += static_cast<std::streamsize>(n);
            }
            return done;
        }

    private:
        // Up to `count` bytes of the file into `to`; 0 at its end.
        std::size_t readInto(char* to, std::size_t count)
        {
            ssize_t n = 0;
            do n = ::read(fd_, to, count);
            while (n < 0 && errno == EINTR);
            if (n < 0) throw std::ios_base::failure("read failed");
            read_ += static_cast<unsigned long long>(n);
            if (read_ > largest_) throw std::ios_base::failure("the file grew past the largest model file");
            return static_cast<std::size_t>(n);
        }

        int fd_;
        unsigned long long largest_;
        unsigned long long read_ = 0;
        char bytes_[kPieceBytes];
    };
    Buffer buffer_;
};

}  // namespace

ItemReader::ItemReader(std::string text, std::string name, std::unique_ptr<std::istream> source, Encoding encoding)
    : text_(std::move(text)), name_(std::move(name)), source_(std::move(source)), encoding_(encoding)
{
}

ItemReader ItemReader::open(const std::filesystem::path& path, Encoding encoding)
{
    // A pipe, a device or a file far larger than any model is refused before a byte of it is read.
    auto file = std::make_unique<FileDescriptorStream>(openFileToRead(path), limits::LargestModelFileBytes);
    return ItemReader({}, path.string(), std::move(file), encoding);
}

ItemReader ItemReader::fromBytes(std::string_view bytes, Encoding encoding, std::string name)
{
    ItemReader reader({}, std::move(name), nullptr, encoding);
    reader.source_ = std::make_unique<std::istringstream>(std::string(bytes), std::ios::binary);
    return reader;
}

bool ItemReader::readMore() const
{
    if (!source_) return false;
    std::string bytes(kPieceBytes, '\0');
    source_->read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const auto got = static_cast<std::size_t>(source_->gcount());
    if (source_->bad()) {
        // A file that grew past the largest model file as it was read is named as one that large.
        if (const auto* file = dynamic_cast<const FileDescriptorStream*>(source_.get()); file && file->grewPastTheLargest())
            throw TextFileError(TextFileError::Kind::TooLarge, name_, 0, std::to_string(file->bytesRead()));
        throw TextFileError(TextFileError::Kind::CannotOpen, name_);
    }
    bytes.resize(got);
    // A DOS end-of-file mark closes the text.
    if (const auto mark = bytes.find('\x1a'); mark != std::string::npos) {
        bytes.resize(mark);
        source_.reset();
    } else if (got < kPieceBytes) {
        source_.reset();
    }
    // Every code page read here has one byte per character, so a piece decodes on its own.
    const std::string piece = decode(bytes, encoding_);
    if (piece.empty()) return source_ != nullptr;
    text_ += piece;
    lastCharacter_ = piece.back();
    anyText_ = true;
    return true;
}

bool ItemReader::has(std::size_t index) const
{
    while (index >= text_.size())
        if (!readMore()) return false;
    return true;
}

void ItemReader::forgetReadText()
{
    if (pos_ < kReadTextKept) return;
    text_.erase(0, pos_);
    pos_ = 0;
}

void ItemReader::requireText(char c) const
{
    if (isForeignToText(c)) throw TextFileError(TextFileError::Kind::NotText, name_, line_);
}

bool ItemReader::onlyBlanksLeft() const
{
    for (std::size_t i = pos_; has(i); ++i) {
        const char c = text_[i];
        if (c != ' ' && c != '\t' && !isLineEnd(c)) return false;
    }
    return true;
}

bool ItemReader::endsInsideLine() const
{
    while (readMore()) {
    }
    return anyText_ && !isLineEnd(lastCharacter_);
}

void ItemReader::requireMore() const
{
    if (atEnd()) throw TextFileError(TextFileError::Kind::UnexpectedEnd, name_, line_);
}

void ItemReader::skipBlanks()
{
    while (has(pos_) && isBlank(text_[pos_])) ++pos_;
}

bool ItemReader::consumeLineEnd()
{
    if (!has(pos_) || !isLineEnd(text_[pos_])) return false;
    if (text_[pos_] == '\r' && has(pos_ + 1) && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
    return true;
}

std::string ItemReader::takeItem()
{
    skipBlanks();
    std::string item;
    if (has(pos_) && text_[pos_] == '"') {
        ++pos_;
        const std::size_t start = pos_;
        while (has(pos_) && text_[pos_] != '"' && !isLineEnd(text_[pos_])) requireText(text_[pos_++]);
        item.assign(text_, start, pos_ - start);
        if (has(pos_) && text_[pos_] == '"') ++pos_;
        while (has(pos_) && text_[pos_] != ',' && !isLineEnd(text_[pos_])) requireText(text_[pos_++]);
    } else {
        const std::size_t start = pos_;
        while (has(pos_) && text_[pos_] != ',' && !isLineEnd(text_[pos_])) requireText(text_[pos_++]);
        std::size_t end = pos_;
        while (end > start && isBlank(text_[end - 1])) --end;
        item.assign(text_, start, end - start);
    }
    return item;
}

std::string ItemReader::readItem()
{
    forgetReadText();
    requireMore();
    std::string item = takeItem();
    if (has(pos_) && text_[pos_] == ',') {
        ++pos_;
        // The last item of a line may be followed by a comma: the line end then belongs to it.
        skipBlanks();
        consumeLineEnd();
    } else {
        consumeLineEnd();
    }
    return item;
}

std::vector<std::string> ItemReader::readLineItems()
{
    forgetReadText();
    requireMore();
    std::vector<std::string> items{takeItem()};
    while (has(pos_) && text_[pos_] == ',') {
        ++pos_;
        items.push_back(takeItem());
    }
    consumeLineEnd();
    return items;
}

std::string ItemReader::peekLine() const
{
    std::size_t end = pos_;
    while (has(end) && !isLineEnd(text_[end])) ++end;
    return text_.substr(pos_, end - pos_);
}

std::string ItemReader::readLine()
{
    forgetReadText();
    requireMore();
    const std::size_t start = pos_;
    while (has(pos_) && !isLineEnd(text_[pos_])) requireText(text_[pos_++]);
    std::string line(text_, start, pos_ - start);
    consumeLineEnd();
    return line;
}

double ItemReader::readDouble()
{
    const int line = line_;
    const std::string item = readItem();
    const auto value = parseNumberItem(item);
    if (!value) throw TextFileError(TextFileError::Kind::BadNumber, name_, line, item);
    return *value;
}

float ItemReader::readSingle()
{
    const int line = line_;
    const std::string item = readItem();
    const auto value = parseNumberItem(item);
    if (!value) throw TextFileError(TextFileError::Kind::BadNumber, name_, line, item);
    if (!fitsSingle(*value)) throw TextFileError(TextFileError::Kind::OutOfRange, name_, line, item);
    return static_cast<float>(*value);
}

std::int64_t ItemReader::readInteger(std::int64_t low, std::int64_t high)
{
    const int line = line_;
    const std::string item = readItem();
    const auto value = parseNumberItem(item);
    if (!value) throw TextFileError(TextFileError::Kind::BadNumber, name_, line, item);
    const double rounded = std::nearbyint(*value);  // default rounding mode: halves to even
    if (!(rounded >= static_cast<double>(low) && rounded <= static_cast<double>(high)))
        throw TextFileError(TextFileError::Kind::OutOfRange, name_, line, item);
    return static_cast<std::int64_t>(rounded);
}

std::int32_t ItemReader::readInt32()
{
    return static_cast<std::int32_t>(
        readInteger(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int16_t ItemReader::readInt16()
{
    return static_cast<std::int16_t>(
        readInteger(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::uint8_t ItemReader::readUInt8() { return static_cast<std::uint8_t>(readInteger(0, 255)); }

}  // namespace platform::textfile
