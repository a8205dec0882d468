// Keyword lines of a ".S2K" file and the unit line of its SYSTEM block.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kiv3d {

enum class S2kBlock {
    None,          // before the first keyword, after a unit line, or after SYSTEM closed
    System,
    Joint,
    Restraint,
    FrameSection,
    Frame,
    Load,
    Material,
    Ignored,       // a block the import knows and does not read ("COMBO", "SPRING", "SHELL")
    Unknown,       // a block the import does not know ("GROUP"): its lines are passed over too
};

// What a logical line (not the title) is.
enum class S2kLineKind { Keyword, UnitLine, Data };

struct S2kKeyword {
    S2kLineKind kind = S2kLineKind::Data;
    S2kBlock block = S2kBlock::None;  // the block a keyword opens
};

// Tests an upper-case logical line against the keyword table. A line that
// begins with "DOF=", "LENGTH=" or "FORCE=" is a unit line in whatever table it
// stands (the SYSTEM table reads each of its lines as one). MATERIAL opens the
// block of the materials, so its lines never reach the block before it. Any
// other line that begins with a letter and holds no "=" is a keyword the
// import does not know ("GROUP"): it opens a block of its own, so that its
// lines never reach the block before it. Data lines begin with a number or
// hold a key ("ADD=", "NAME="). The End line is no keyword.
S2kKeyword ClassifyS2kLine(std::string_view line);

// The line the export writes after the title, "File " and the file's path (upper-cased): a keyword line of a table
// of no lines, whatever the path holds ("=", a table's word).
bool IsS2kFileLine(std::string_view line);

// A physical line of the table style of newer files, which the import does not read: "TABLE:" first, in any
// letter case (TABLE:  "JOINT COORDINATES").
bool IsS2kNewerStyleTable(std::string_view line);

// Length and force factors of one import: file lengths to metres, forces to tonnes.
struct S2kUnits {
    double length = 1.0;
    double force = 1.0;
};

// The factor of a length unit word ("LENGTH=CM") to metres: M, CM, MM, IN, FT, also written by their names
// ("METRE", "METER", "MILLIMETRE", "INCH", "FEET"); nothing for a word the import does not know, whose lengths
// it cannot take as metres without a word.
std::optional<double> S2kLengthFactor(std::string_view word);

// The factor of a force unit word to tonnes: TON (also "T", "TF", "TONF", "TONNE"), KG and KGF (0.001), KN (0.1,
// the suite's kN), N, KIP (0.45359237, as a pound-force is 0.45359237 kgf), LB, and their names ("NEWTON",
// "KIPS", "LBF"); nothing for a word the import does not know.
std::optional<double> S2kForceFactor(std::string_view word);

// The unit symbols the import knows, for a refusal: "M, CM, MM, IN, FT" and "TON, KG, KGF, KN, N, KIP, LB".
std::string_view S2kLengthWords();
std::string_view S2kForceWords();

// Whether a line holds `key` ("ADD=") as a text of its own, blanks round its
// "=" allowed ("ADD = 4").
bool S2kLineHoldsKey(std::string_view line, std::string_view key);

// The degrees of freedom a model uses, in the order U1, U2, U3, R1, R2, R3
// (the global UX, UY, UZ, RX, RY, RZ).
using S2kActiveDofs = std::array<bool, 6>;

// The degree of freedom a word of a DOF list names: 0 to 5 for UX (or U1) to RZ (or R3); -1 for another word.
int S2kDofIndex(std::string_view word);

}  // namespace kiv3d
