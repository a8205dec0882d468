#pragma once
// A value left blank in a ".KV1" file, found by holding the file against the lines the program writes: the
// title; the counts, Ko and E; one line per combination, joint and load type; four lines per member (name,
// section, ten values, four load types); the four case names; and per loaded joint its number and one line
// of M, Px, Py per load case.
//
// The model file reader takes the values as one stream, in which a comma at a line's end lets the line go
// on to the next (so that a value line may be split). A line whose last value is blank ("...,312500,") is
// read that way too: its last value is taken from the next line, and the file is refused further on,
// naming another line and value. Against the written lines it is the record with its last value blank.

#include <filesystem>
#include <optional>
#include <string>

namespace kiv1 {

struct PlaneBlankValue {
    int Line = 0;
    // What is blank, with the record it belongs to and its place on the line: "member 1: the Winkler width,
    // value 10 of the line, is blank".
    std::string Turkish, English;
};

// The first blank value of the file (a blank between two commas, or after a comma at a line's end), when the
// file's lines up to `lastLine` hold the values the program writes on them, the blank one counted. None when
// they hold no blank value, a value line before then holds another number of values (a line split or
// joined), a count is no count of its table, or the file cannot be read.
std::optional<PlaneBlankValue> FirstBlankValueInLayout(const std::filesystem::path& path, int lastLine);

}  // namespace kiv1
