#pragma once
// Writes the suite's comma-separated item files.
//
// Item lines hold items separated by commas: texts in double quotes, numbers in the invariant notation of
// number_format.h. Free-text lines are written as they are. Every line ends with CR LF. The text is collected
// in memory and written in one go (encoded to the file's code page, atomically) by save().

#include "platform/textfile/encoding.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::textfile {

class ItemWriter {
public:
    explicit ItemWriter(Encoding encoding = Encoding::Cp1254) : encoding_(encoding) {}

    // Items of the current item line. A double quote inside a text cannot be stored in a quoted item and is
    // written as an apostrophe; a line break inside a text is written as a blank.
    ItemWriter& text(std::string_view value);
    // A name item, written so that it reads back as given: in double quotes as text() writes it, or, when it
    // holds a double quote, without quotes where it can stand so (see keepsName); trailing blanks are left
    // off there (a fixed-width name gets them back). A name it cannot keep is written as text() writes it.
    ItemWriter& name(std::string_view value);
    // True when name() writes `value` so that it reads back with its double quotes: it holds none, or it can
    // stand unquoted (no comma, and no blank or double quote at its start).
    static bool keepsName(std::string_view value);
    ItemWriter& integer(std::int64_t value);
    ItemWriter& single(float value);   // 32-bit float, the text that reads back as the same value
    ItemWriter& number(double value);  // 64-bit float, the text that reads back as the same value
    // An item written exactly as given (no quotes added).
    ItemWriter& raw(std::string_view item);

    // Ends the current item line (an empty line when no item was written).
    void endLine();
    // Writes a free-text line whole (line breaks inside become blanks). An unfinished item line is ended first.
    void line(std::string_view freeText);

    // The text written so far, in UTF-8.
    const std::string& content() const { return content_; }
    // The text written so far, encoded for the file.
    std::string bytes() const { return encode(content_, encoding_); }
    // Finishes an unfinished item line and replaces the file at `path` atomically. Throws TextFileError.
    void save(const std::filesystem::path& path);

private:
    void separate();
    void finishPendingLine();

    Encoding encoding_;
    std::string content_;
    bool lineHasItems_ = false;
};

}  // namespace platform::textfile
