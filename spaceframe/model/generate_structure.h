#pragma once
// The structure library: replaces the model with a generated frame grid or roof truss. Each generator checks
// its counts and the room in the tables before it touches the model; a refused request leaves the model as it
// was and says why. A generated model has its joints, members, names, sections, section values and supports,
// and the views are fitted to it.

#include "spaceframe/model/program_state.h"

#include <array>
#include <string>
#include <vector>

namespace kiv3d {

// The four kinds of structure, numbered as the library's type buttons.
enum StructureType : int {
    FrameGridType = 0,            // a three-dimensional grid of beams and columns on fixed supports
    FallingDiagonalTrussType = 1, // pitched truss whose diagonals fall towards the middle of the bottom chord
    RisingDiagonalTrussType = 2,  // pitched truss whose diagonals rise towards the apex
    EndVerticalTrussType = 3,     // pitched truss standing on end verticals
};
inline constexpr int StructureTypeCount = 4;
// The dialog's parameter rows; a type uses the first GeneratorRowCountOf(type) of them.
inline constexpr int GeneratorRowLimit = 10;

// One parameter row: its Turkish and English caption and its default text.
struct GeneratorRow {
    std::string Turkish;
    std::string English;
    std::string Default;
};

// The rows of a type (8 for the frame grid and the truss with end verticals, 7 for the pitched trusses);
// none for a type outside 0..3.
const std::vector<GeneratorRow>& GeneratorRows(int type);
int GeneratorRowCountOf(int type);

// The parameter rows as the user typed them (row k of GeneratorRows), for a refusal to quote a value as typed;
// empty for values given as numbers, which a refusal quotes as numbers.
using TypedRows = std::array<std::string, GeneratorRowLimit>;

struct FrameGridParameters {
    double SpacingX = 5;      // m
    double SpacingY = 5;      // m
    double StoreyHeight = 3;  // m
    double CountX = 2;        // spans along X: a whole number of 1 or more
    double CountY = 2;        // spans along Y: a whole number of 1 or more
    double StoreyCount = 2;   // a whole number of 0 or more (0: one level of supported joints, no members)
    std::string BeamSection = "IPE300";
    std::string ColumnSection = "IPE300";
    TypedRows Typed{};
};

// Both pitched trusses. The panel count is rounded down to an even number, which must be 2 or more.
struct PitchedTrussParameters {
    double Length = 20;     // m
    double Height = 3;      // m, at the apex
    double PanelCount = 10;
    std::string TopChordSection = "DL90x90x8";
    std::string BottomChordSection = "DL60x60x8";
    std::string VerticalSection = "DL70x70x7";
    std::string DiagonalSection = "DL70x70x7";
    TypedRows Typed{};
};

struct EndVerticalTrussParameters {
    double Length = 20;     // m
    double Height = 3;      // m, at the apex
    double SideHeight = 1;  // m, of the end verticals
    double PanelCount = 10;
    std::string TopChordSection = "DL90x90x8";
    std::string BottomChordSection = "DL60x60x8";
    std::string VerticalSection = "DL70x70x7";
    std::string DiagonalSection = "DL70x70x7";
    TypedRows Typed{};
};

// What a request came to. Messages are in the chosen language and have also been shown to the user.
struct GenerationResult {
    bool Generated = false;
    std::string Refusal;                // why nothing was generated (empty when generated)
    std::vector<std::string> Warnings;  // e.g. section names the library does not know
};

GenerationResult GenerateFrameGrid(ProgramState& s, const FrameGridParameters& p);
GenerationResult GenerateFallingDiagonalTruss(ProgramState& s, const PitchedTrussParameters& p);
GenerationResult GenerateRisingDiagonalTruss(ProgramState& s, const PitchedTrussParameters& p);
GenerationResult GenerateEndVerticalTruss(ProgramState& s, const EndVerticalTrussParameters& p);

// The dialog's OK: the type's number rows each read as its whole text (platform::text::TypedNumber) and its
// section names, then its generator. A row that holds no number ("5 m", "1x"), or a section name holding a
// double quote, is refused naming the row and quoting the text, the model unchanged.
GenerationResult GenerateStructure(ProgramState& s, int type, const std::array<std::string, GeneratorRowLimit>& rows);

}  // namespace kiv3d
