#pragma once
// The plain side of picking in the 3D view: reducing the selection-mode hit records to the nearest member,
// the name shown for it, narrowing the lists worth replaying for a pick to those whose screen box holds the
// cursor, and what a committed pick with the section tool does to the section line and plan level.

#include "spaceframe/views/view3d/scene_state.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kiv3d {

struct ProgramState;

struct PickOutcome {
    int Hits = 0;         // 0 or 1
    int ListNumber = 0;   // the list named in the nearest member hit
    std::int32_t Index = 0;  // its ListMemberMap entry: member (data mode) or element (results mode)
};

// `hits` hit records (−1: the buffer overflowed) as OpenGL writes them: name count, least depth, greatest
// depth, the names. Keeps the member list with the smallest least depth (unsigned; the earlier record on a
// tie). A record naming a list outside the map, or a list that is no member, is passed over.
PickOutcome ParsePickHits(int hits, std::span<const std::uint32_t> buffer,
                          const std::vector<std::int32_t>& listMemberMap);

// The name of the member that a picked index stands for, without trailing blanks ("" when the index lies
// outside the tables): the member itself in data mode, the member of the analysis element in results mode.
std::string PickedMemberName(const ProgramState& s, std::int32_t index);
// The member number of a picked index (0 when outside the tables).
std::int32_t PickedMember(const ProgramState& s, std::int32_t index);

// Axis-aligned box of one list's vertices in scene coordinates; empty when the list draws nothing.
struct ListBounds {
    float MinX = 0, MinY = 0, MinZ = 0, MaxX = 0, MaxY = 0, MaxZ = 0;
    bool Empty = true;
    void Add(float x, float y, float z);
};

// Column-major 4 × 4 matrices as OpenGL keeps them.
using Matrix4 = std::array<double, 16>;

// The lists (numbers 1..bounds.size()) whose box, seen through modelview and projection onto the viewport
// (x, y, width, height), can reach the square of `size` pixels centred on (x, y) in window coordinates (y
// upward). A box reaching behind the eye is always kept. Replaying only these in selection mode gives the
// same hit records, in the same order, as replaying every list.
std::vector<int> PickCandidates(const std::vector<ListBounds>& bounds, const Matrix4& modelview,
                                const Matrix4& projection, const std::array<int, 4>& viewport, double x, double y,
                                double size);

// The section tool's committed pick of `member`: a member that is mainly vertical (its height change
// strictly larger than both plan changes) or without plan extent changes nothing and gives false. Otherwise
// the section line runs from its first to its second joint, the plan level is its mid-height and the band
// 1 m either side of it.
bool SetSectionFromMember(ProgramState& s, std::int32_t member);

}  // namespace kiv3d
