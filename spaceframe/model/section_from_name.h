#pragma once
// Section properties from a section name: area and second moments of area of a rectangle, a library
// profile or a grouped profile, integrated over the section outlines.

#include "spaceframe/model/profile_records.h"
#include "spaceframe/model/section_names.h"

#include <string_view>

namespace kiv3d {

struct ProgramState;
struct SectionOutlineBuffer;

struct SectionProperties {
    int Kind = SectionKindNone;  // SectionKind; all values are 0 when the name is not recognised
    double SectionArea = 0;      // cm²
    double SectionIx = 0;        // cm⁴, about the horizontal centroidal axis of the section's own axes
    double SectionIy = 0;        // cm⁴, about the vertical centroidal axis
    double SectionIt = 0;        // cm⁴, torsion constant from the shape (TorsionConstant; parts added)
};

// The properties of the section `name` denotes (LookUpSectionName decides which):
//  - a profile (s.ProfileOutlineIndex[1] = its row);
//  - a grouped profile: its parts up to the first blank part name, each the last profile whose name
//    contains the part name (s.ProfileOutlineIndex[k]; 0, the blank record, when none), turned by PartAngle
//    degrees and shifted by (PartX, PartY). Overlapping parts count twice;
//  - a rectangle, read as width x depth in centimetres as typed, to the millimetre it is drawn with (a
//    decimal comma counts as a point; s.CurrentProfile.B and H take whole centimetres).
// Pipes (Type 4) count as exact rings of outer diameter H and wall Tw. Every other shape counts as its
// outline polygon, with its radii and flange slopes. A name that denotes no section gives kind 0 and all
// values 0. Leaves the matched record in s.CurrentProfile / s.CurrentGroupProfile and the last part's
// outline in s.Outline.
SectionProperties SectionFromName(ProgramState& s, std::string_view name);

// The torsion constant (mm⁴) of one profile from its shape: Σ b·t³/3 over the plates of open sections (I,
// channel, angle; no radii), π/32·(D⁴ − d⁴) for a pipe, a·b³·(1/3 − 0.21·(b/a)·(1 − b⁴/(12·a⁴))) for a solid
// rectangle with sides a ≥ b.
double TorsionConstant(const ProfileRecord& p);

// Signed area (mm²) of an outline, positive when counter-clockwise.
double OutlineArea(const SectionOutlineBuffer& outline);
// The signed area of s.Outline.
double OutlineArea(const ProgramState& s);

}  // namespace kiv3d
