#pragma once
// Reads the suite's comma-separated item files.
//
// Items are read as a stream: a comma or a line end ends an item, so items may wrap across lines in any way.
// Blanks around an item are ignored. A text item may stand in double quotes and then may hold commas; after
// the closing quote everything up to the next comma or line end is skipped. Free-text lines (titles, names)
// are read whole. Line ends may be CR LF, LF or CR. A file is read piece by piece as its items are asked for
// and decoded to UTF-8 on the way, so a file that is no text file at all is refused at its first line that
// holds a byte no text holds (a control character other than tab, form feed and the line ends), without
// reading the rest of it.

#include "platform/textfile/encoding.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::textfile {

class ItemReader {
public:
    // Opens the file for reading. Throws TextFileError(CannotOpen).
    static ItemReader open(const std::filesystem::path& path, Encoding encoding = Encoding::Cp1254);
    // A reader over bytes already in memory; `name` stands for the file in messages.
    static ItemReader fromBytes(std::string_view bytes, Encoding encoding, std::string name);

    // True when nothing is left to read (the end-of-file test made before each record).
    bool atEnd() const { return !has(pos_); }

    // One item as text, quotes removed. Throws TextFileError(UnexpectedEnd) at the end of the file and
    // TextFileError(NotText) on a byte no text holds.
    std::string readItem();
    // The rest of the current line, whole (a free-text line). Throws as readItem.
    std::string readLine();
    // The items of the rest of the current line, split as readItem splits them, and the line end: a comma at
    // the line's end ends the line with a blank item (where readItem takes the next line's first item), and
    // an empty line gives one blank item. For a reader that checks a file against the lines it was written
    // in. Throws as readItem.
    std::vector<std::string> readLineItems();

    // One item as a number. An empty item is 0. An integer item given with decimals is rounded to the
    // nearest integer, halves to even. A single-precision item is taken when it rounds to a finite 32-bit
    // float, so the largest one written as "3.4028235E+38" reads back. Throw TextFileError(BadNumber,
    // OutOfRange, UnexpectedEnd or NotText).
    double readDouble();
    float readSingle();
    std::int32_t readInt32();
    std::int16_t readInt16();
    std::uint8_t readUInt8();

    // The rest of the current line, whole, left unread (what the next readLine would give, unchecked).
    std::string peekLine() const;

    // True when nothing but blanks and line ends is left to read.
    bool onlyBlanksLeft() const;

    // True when the text does not end with a line end: the file was cut inside its last line.
    bool endsInsideLine() const;

    // The 1-based line of the next character to be read.
    int lineNumber() const { return line_; }
    const std::string& name() const { return name_; }

private:
    ItemReader(std::string text, std::string name, std::unique_ptr<std::istream> source, Encoding encoding);

    // Makes the character at `index` of the text available, reading on from the file when it is not yet
    // there; false when the text ends before it.
    bool has(std::size_t index) const;
    // Reads and decodes the next piece of the file; false when the file has nothing more.
    bool readMore() const;
    // Drops the text already read, so that a long file never lies in memory whole.
    void forgetReadText();
    // Refuses a character no text file holds.
    void requireText(char c) const;

    void requireMore() const;
    void skipBlanks();
    // The item at the current position, quotes removed, up to the comma or line end after it (not consumed).
    std::string takeItem();
    // Consumes a line end at the current position, if there is one.
    bool consumeLineEnd();
    std::int64_t readInteger(std::int64_t low, std::int64_t high);

    mutable std::string text_;                      // the decoded text from the first unread character on
    std::string name_;
    mutable std::unique_ptr<std::istream> source_;  // the rest of the file; empty once it is read to the end
    Encoding encoding_;
    mutable char lastCharacter_ = '\n';             // the last character of the text read so far
    mutable bool anyText_ = false;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace platform::textfile
