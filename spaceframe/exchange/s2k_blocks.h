// Keyword lines of a ".S2K" file and the unit line of its SYSTEM block.
#pragma once

#include <array>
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

// Tests an upper-case logical line against the keyword table. MATERIAL opens the
// block of the materials, so its lines never reach the block before it. Any
// other line that begins with a letter and holds no "=" is a keyword the
// import does not know ("GROUP"): it opens a block of its own, so that its
// lines never reach the block before it. Data lines begin with a number or
// hold a key ("ADD=", "NAME="). The End line is no keyword.
S2kKeyword ClassifyS2kLine(std::string_view line);

// Length and force factors of one import: file lengths to metres, forces to tonnes.
struct S2kUnits {
    double length = 1.0;
    double force = 1.0;
    // Unit words the reader did not know, as written ("FT", "LB"); empty when known.
    std::string unknownLength;
    std::string unknownForce;
};

// Reads "LENGTH=" and "FORCE=" of a unit line ("DOF=... LENGTH=CM FORCE=KN").
// Lengths: M, CM, MM, IN. Forces: TON, KG, KN (0.1 t, the suite's kN factor),
// KIP (0.45359237 t). Other words leave the factor as it was. Keys are read
// whole ("XLENGTH=" is no length), blanks round "=" and after commas allowed
// ("LENGTH = CM").
void ReadS2kUnitLine(std::string_view line, S2kUnits& units);

// Whether a line holds `key` ("ADD=") as a text of its own, blanks round its
// "=" allowed ("ADD = 4").
bool S2kLineHoldsKey(std::string_view line, std::string_view key);

// The degrees of freedom a model uses, in the order U1, U2, U3, R1, R2, R3
// (the global UX, UY, UZ, RX, RY, RZ).
using S2kActiveDofs = std::array<bool, 6>;

// The list after "DOF=" on a unit line ("DOF=UX,UZ,RY": a frame in the X-Z
// plane; also "DOF = UX, UZ, RY"). A line whose list names none of the six
// uses all of them.
S2kActiveDofs ReadS2kActiveDofs(std::string_view line);

}  // namespace kiv3d
