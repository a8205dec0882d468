// The FRAME SECTION block of the export: one line per distinct section name.
#pragma once

#include <string>
#include <vector>

#include "spaceframe/model/program_state.h"

namespace kiv3d {

// A section name as the file writes it, one word the import reads back as it stands: the blanks and quote marks
// around it cut ("“KİRİŞ”" as "KİRİŞ"), "'" as "o", and as "_" each blank, comma, "=", colon and backslash inside, each minus after a digit, point,
// slash or sign that does not end the name, and each sign after an E with three characters after it, which the
// import would read as the start of a number ("C20-30" as "C20_30", "IPE-300" as "IPE_300").
std::string S2kSectionName(const Name12& section);

// The FRAME SECTION block and the section name each member's FRAME line gives.
struct S2kSections {
    // "NAME=IPE300 MAT=ST37 SH=I T=0.3,0.15,0.0107,0.0071 A=... J=... I=...,... AS=0,0"
    std::vector<std::string> Lines;
    std::vector<std::string> MemberSection;  // by member row; row 0 unused
    // Each section whose members come back under another name than they store, with the name and why
    // (chosen language).
    std::vector<std::string> Notes;
};

// One line for each distinct section of the members 1..MemberCount, in order of first use. Section names are
// written as the import reads them back (in capitals, in the library's spelling where the library knows the
// name: "kiris" as "KIRIS", "ipe300" as "IPE300"), and names the import reads as one count as one. Members
// that share such a name but carry other values (area, inertias, material) get a section of their own, so
// that the import gives every member back its values: the member stored as the import reads its name keeps
// it (a line of the values such a member holds keeps it, whichever member comes first), the others take the
// name with "_2", "_3", ... after it (cut to 12 characters with the number), skipping any name a member, a
// profile or a grouped profile already has as the import reads it. A model read back is written again as the
// same sections. Each section whose members come back under another name is named in the notes.
S2kSections S2kFrameSections(ProgramState& s);

}  // namespace kiv3d
