// Lines of a ".S2K" file that the import passes over one after another, named in one note per run: the lines
// of a table it does not know or does not read, lines that stand in no table, the lines of a load type it does
// not read, and lines of a table it reads that give nothing it reads.
#pragma once

#include <cstddef>
#include <string>

namespace kiv3d {

enum class S2kSkipReason {
    UnknownTable,    // a keyword line the import does not know ("GROUP") opened the table
    UnreadTable,     // a table the import knows and does not read ("COMBO", "SPRING", "SHELL")
    NoTable,         // lines before the first table or after a unit line
    UnreadLoadType,  // the lines of a load type the import does not read ("TYPE=GRAVITY")
    LineNotRead,     // lines of a table the import reads that give nothing it reads
};

// The note of a run: both languages.
struct S2kSkipNote {
    std::string turkish, english;
};

class S2kSkippedLines {
public:
    // Starts a run, ending the one before. `head` is the line that opened it (the table's keyword line, the
    // TYPE= line; 0 when none) and `quoted` what the note quotes of it as the file writes it (the keyword
    // line, the TYPE= field, the table's name).
    void Start(S2kSkipReason reason, std::size_t head, std::string quoted);
    // A line passed over in the run.
    void Add(std::size_t line) {
        if (first_ == 0) first_ = line;
        last_ = line;
    }
    bool Running(S2kSkipReason reason) const { return running_ && reason_ == reason; }
    // Ends the run. Returns whether it passed over any line, and then its note in `note`.
    bool End(S2kSkipNote& note);

private:
    bool running_ = false;
    S2kSkipReason reason_ = S2kSkipReason::NoTable;
    std::size_t head_ = 0;
    std::string quoted_;
    std::size_t first_ = 0, last_ = 0;
};

}  // namespace kiv3d
