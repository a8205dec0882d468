// A split ".S2K" data line read as keys and values, wherever they stand: the one reading of the lines of every
// table, so that no table reads a value by its place on the line.
#pragma once

#include <string_view>
#include <vector>

#include "spaceframe/exchange/split_s2k_line.h"

namespace kiv3d {

// A field of the line being handled: its key, the text fields[Key] ("A=", "T="), and Count values from the text
// fields[First] on.
struct S2kField {
    int Key = 0;
    int First = 0;
    int Count = 0;
};

struct S2kKeyedLine {
    // Texts before the first key: a joint's or member's own numbers.
    int leading = 0;
    // Each key with the texts after it up to the next key, in the order of the line, and the key each names
    // (within the texts read).
    std::vector<S2kField> fields;
    std::vector<std::string_view> names;

    // The field of the key `name` ("X" for "X="), nullptr when the line does not give it.
    const S2kField* Find(std::string_view name) const;
};

// Which texts of a split line are keys: those that end in "=" and stood in no quote marks ("X=", also indented by
// tabs as the first text of a line is). A key is read whole: other programs write keys holding the letters of a
// known one ("XJ=", "CHANGE=", "SECTYPE=", "SHAPE="), which are other keys.
bool IsS2kKeyText(const S2kFields& texts, int i);

// The key a key text names, without its "=" and the tabs before it ("X" for "\tX=").
std::string_view S2kKeyName(const std::string& keyText);

// Reads `texts` into `keyed`. Returns the text of the first key the line gives a second time, 0 when each key
// stands once.
int ReadS2kKeys(const S2kFields& texts, S2kKeyedLine& keyed);

}  // namespace kiv3d
