#include "platform/textfile/text_file_error.h"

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

}  // namespace

TextFileError::TextFileError(Kind kind, std::string path, int line, std::string item)
    : std::runtime_error(describe(kind, true) + ": " + path), kind_(kind), path_(std::move(path)), line_(line),
      item_(std::move(item))
{
}

std::string TextFileError::message(bool english) const
{
    std::string text = describe(kind_, english) + ": " + path_;
    if (line_ > 0) text += english ? ", line " : ", satir ";
    if (line_ > 0) text += std::to_string(line_);
    if (kind_ == Kind::BadNumber || kind_ == Kind::OutOfRange) text += " (\"" + printable(item_) + "\")";
    if (kind_ == Kind::BrokenLink) text += " -> " + item_;
    return text;
}

}  // namespace platform::textfile
