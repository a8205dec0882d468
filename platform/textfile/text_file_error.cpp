#include "platform/textfile/text_file_error.h"

#include "platform/model_limits.h"
#include "platform/text/message_quote.h"

#include <cstdlib>

namespace platform::textfile {
namespace {

std::string describe(TextFileError::Kind kind, bool english)
{
    using Kind = TextFileError::Kind;
    switch (kind) {
    case Kind::CannotOpen: return english ? "The file cannot be opened" : "Dosya acilamadi";
    case Kind::CannotWrite: return english ? "The file cannot be written" : "Dosya yazilamadi";
    case Kind::UnexpectedEnd: return english ? "The file ends too early" : "Dosya beklenenden once bitiyor";
    case Kind::BadNumber: return english ? "A number was expected" : "Sayi bekleniyordu";
    case Kind::OutOfRange: return english ? "The number is out of range" : "Sayi izin verilen sinirin disinda";
    case Kind::NotText: return english ? "The file is not text" : "Dosya metin degil";
    case Kind::BrokenLink:
        return english ? "The file is a link to a file that does not exist" : "Dosya, olmayan bir dosyaya baglanti";
    case Kind::LinkLoop:
        return english ? "The file is a link that leads round in a circle" : "Dosya, kendi uzerine donen bir baglanti";
    case Kind::ReadOnly: return english ? "The file is read-only" : "Dosya salt okunur";
    case Kind::NotRegularFile:
    case Kind::TooLarge: return english ? "The file cannot be opened" : "Dosya acilamadi";
    case Kind::NameTooLong:
        return english ? "The file name is too long for the file system" : "Dosya adi dosya sistemi icin fazla uzun";
    }
    return {};
}

// The item as a message may quote it: control characters (C0, DEL and the C1 range U+0080..U+009F) and
// bytes that are no UTF-8 become "?", and a long item is cut after 40 characters.
std::string printable(const std::string& item)
{
    constexpr std::size_t kShown = 40;
    std::string out;
    std::size_t shown = 0, i = 0;
    for (; i < item.size() && shown < kShown; ++shown) {
        const auto c = static_cast<unsigned char>(item[i]);
        std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        bool ok = length > 0 && i + length <= item.size();
        for (std::size_t k = 1; ok && k < length; ++k) ok = (static_cast<unsigned char>(item[i + k]) & 0xC0) == 0x80;
        if (ok && length == 1) ok = c >= 0x20 && c != 0x7F;
        if (ok && length == 2 && c == 0xC2) ok = static_cast<unsigned char>(item[i + 1]) >= 0xA0;
        if (ok) {
            out.append(item, i, length);
            i += length;
        } else {
            out += '?';
            i += length > 0 && i + length <= item.size() ? length : 1;
        }
    }
    if (i < item.size()) out += "...";
    return out;
}

// Megabytes (of 1,048,576 bytes) rounded up, so that a file a byte over the limit is not called as large as it.
std::string megabytes(unsigned long long bytes) { return std::to_string((bytes + (1ull << 20) - 1) >> 20); }

// What a path that is no regular file names instead, after the path: " is a folder", " is not a regular file:
// a pipe" and so on.
std::string whatItIs(const std::string& what, bool english)
{
    if (what == "folder") return english ? " is a folder, not a file" : " bir klasor, dosya degil";
    if (what == "device") return english ? " is a device, not a file" : " bir aygit, dosya degil";
    if (what == "pipe") return english ? " is not a regular file: a pipe" : " bir dosya degil: bir boru (pipe)";
    if (what == "socket") return english ? " is not a regular file: a socket" : " bir dosya degil: bir soket";
    return english ? " is not a regular file" : " bir dosya degil";
}

// Why a file too large is refused, after the path: its size and the largest a model file may be.
std::string tooLarge(const std::string& size, bool english)
{
    const std::string largest = megabytes(limits::LargestModelFileBytes);
    const std::string mb = megabytes(std::strtoull(size.c_str(), nullptr, 10));
    return english ? " is " + mb + " MB, larger than any model file (the largest read is " + largest + " MB)"
                   : " " + mb + " MB; hicbir model dosyasi bu kadar buyuk degil (en fazla " + largest + " MB okunur)";
}

}  // namespace

TextFileError::TextFileError(Kind kind, std::string path, int line, std::string item)
    : std::runtime_error(describe(kind, true) + ": " + path), kind_(kind), path_(std::move(path)), line_(line),
      item_(std::move(item))
{
}

std::string TextFileError::message(bool english) const
{
    if (kind_ == Kind::NameTooLong && item_ == "path")
        return (english ? "The path of the file is too long for the file system: " : "Dosyanin yolu dosya sistemi icin fazla uzun: ") +
               text::ShortenedInMiddle(path_);
    if (kind_ == Kind::NameTooLong) return describe(kind_, english) + ": " + text::ShortenedInMiddle(path_);
    std::string text = describe(kind_, english) + ": " + path_;
    if (kind_ == Kind::NotRegularFile) return text + whatItIs(item_, english);
    if (kind_ == Kind::TooLarge) return text + tooLarge(item_, english);
    if (line_ > 0) text += english ? ", line " : ", satir ";
    if (line_ > 0) text += std::to_string(line_);
    if (kind_ == Kind::BadNumber || kind_ == Kind::OutOfRange) text += " (\"" + printable(item_) + "\")";
    if ((kind_ == Kind::BrokenLink || kind_ == Kind::ReadOnly) && !item_.empty()) text += " -> " + item_;
    return text;
}

}  // namespace platform::textfile
