#pragma once
// The number fields of the member result lines, written straight into a line: the run lists three lines
// for every element and loading, and building each field as a text of its own would cost far more than
// working out the forces.

#include <cstdint>
#include <string>

namespace kiv3d {

// Appends the 8-character field FormatField(value, 8, 4) gives: right-aligned, 4 decimals ("   -.5" is
// "-0.5000"), "Ê" in the middle of the field above 10⁹, "NaN" for no number, the first 8 characters of a
// longer text. Allocates nothing when the line has room.
void AppendResultField(std::string& line, double value);

// The same field written at `out` (8 bytes, 9 for the "Ê" field: leave room for ResultFieldBytes); gives
// the end of what it wrote.
inline constexpr int ResultFieldBytes = 9;
char* PutResultField(char* out, double value);

// Appends the whole number with one leading blank when it is not negative (" 12", "-3").
void AppendSignedNumber(std::string& line, std::int64_t value);

// Writes the whole number padded with blanks to 4 characters, or cut to its first 4, at `out` (room for 20
// characters needed); gives the end of the 4.
char* PutJointColumn(char* out, std::int64_t value);

}  // namespace kiv3d
