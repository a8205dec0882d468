#include "platform/textfile/item_writer.h"

#include "platform/textfile/file_io.h"
#include "platform/textfile/number_format.h"

namespace platform::textfile {
namespace {

const char* const kLineEnd = "\r\n";

// Line breaks and the control characters no text file holds become blanks, so that what is written reads back.
bool isControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t' && c != '\f') || u == 0x7F;
}

void appendCleaned(std::string& out, std::string_view value, bool quoted)
{
    for (const char c : value) {
        if (isControl(c)) out += ' ';
        else if (quoted && c == '"') out += '\'';
        else out += c;
    }
}

}  // namespace

void ItemWriter::separate()
{
    if (lineHasItems_) content_ += ',';
    lineHasItems_ = true;
}

void ItemWriter::finishPendingLine()
{
    if (lineHasItems_) endLine();
}

ItemWriter& ItemWriter::text(std::string_view value)
{
    separate();
    content_ += '"';
    appendCleaned(content_, value, true);
    content_ += '"';
    return *this;
}

bool ItemWriter::keepsName(std::string_view value)
{
    if (value.find('"') == std::string_view::npos) return true;
    // Unquoted, the reader takes an item up to its comma, without the blanks around it, and would take one
    // that starts with a double quote for a quoted one.
    return value.find(',') == std::string_view::npos && value.front() != ' ' && value.front() != '\t' &&
           value.front() != '"';
}

ItemWriter& ItemWriter::name(std::string_view value)
{
    if (value.find('"') == std::string_view::npos || !keepsName(value)) return text(value);
    const std::size_t end = value.find_last_not_of(" \t");
    separate();
    appendCleaned(content_, value.substr(0, end + 1), false);
    return *this;
}

ItemWriter& ItemWriter::integer(std::int64_t value)
{
    separate();
    content_ += formatInteger(value);
    return *this;
}

ItemWriter& ItemWriter::single(float value)
{
    separate();
    content_ += formatSingleExact(value);
    return *this;
}

ItemWriter& ItemWriter::number(double value)
{
    separate();
    content_ += formatDoubleExact(value);
    return *this;
}

ItemWriter& ItemWriter::raw(std::string_view item)
{
    separate();
    appendCleaned(content_, item, false);
    return *this;
}

void ItemWriter::endLine()
{
    content_ += kLineEnd;
    lineHasItems_ = false;
}

void ItemWriter::line(std::string_view freeText)
{
    finishPendingLine();
    appendCleaned(content_, freeText, false);
    content_ += kLineEnd;
}

void ItemWriter::save(const std::filesystem::path& path)
{
    finishPendingLine();
    writeFileAtomically(path, bytes());
}

}  // namespace platform::textfile
