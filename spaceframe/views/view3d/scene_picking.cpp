/*
 * Turns the raw results of a selection-mode pick into a member number, and culls and applies picks
 * for the 3D view. ParsePickHits walks OpenGL's hit records and maps the nearest list to a member
 * or element through the list-to-member map. PickedMember and PickedMemberName resolve that index
 * against the program's tables, going through the analysis element table in results mode.
 * ListBounds collects per-list boxes, which PickCandidates projects onto the screen so that only
 * lists near the cursor are replayed, and SetSectionFromMember writes a picked member's joints
 * into the section state of ProgramState.
 */
#include "spaceframe/views/view3d/scene_picking.h"

#include "spaceframe/model/program_state.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

// Each record is read as three words (name count, least depth, greatest depth) followed by its
// names, and `at` advances by 3 + names to the next record. Reading stops at the first record that
// has no names or would run past the buffer, so a truncated buffer yields only what was read
// whole. Example: buffer {1, 500, 900, 4, 1, 300, 800, 6} with map[4] = 12 and map[6] = 7 gives
// list 6, index 7, since 300 < 500.
PickOutcome ParsePickHits(int hits, std::span<const std::uint32_t> buffer,
                          const std::vector<std::int32_t>& listMemberMap)
{
    PickOutcome out;
    if (hits <= 0) return out;
    std::size_t at = 0;
    bool found = false;
    std::uint32_t nearest = 0;
    for (int h = 0; h < hits; ++h) {
        if (at + 3 > buffer.size()) break;
        const std::uint32_t names = buffer[at], least = buffer[at + 1];
        if (names == 0 || at + 3 + names > buffer.size()) break;
        const std::uint32_t name = buffer[at + 3 + names - 1];  // the name stack holds one name
        at += 3 + names;
        // Name 0 and names past the map's end skip only this record, so later records can still
        // win.
        if (name == 0 || name >= listMemberMap.size()) continue;
        const std::int32_t index = listMemberMap[name];
        if (index == NotAMemberList || index < 1) continue;
        // Strict < keeps the earlier record on equal depth; depths compare as unsigned values.
        if (!found || least < nearest) {
            found = true;
            nearest = least;
            out.ListNumber = static_cast<int>(name);
            out.Index = index;
        }
    }
    // Hits is 0 or 1 however many records qualified.
    out.Hits = found ? 1 : 0;
    return out;
}

// In results mode the index is an analysis element number, checked against both
// AnalysisElementCount and the table's real size and then replaced by its member; in every mode
// the member must lie in 1..MemberCount and inside MemberTable, else 0.
std::int32_t PickedMember(const ProgramState& s, std::int32_t index)
{
    std::int32_t member = index;
    if (s.ResultsMode == 1) {
        if (index < 1 || index > s.AnalysisElementCount ||
            static_cast<std::size_t>(index) >= s.AnalysisElementTable.size())
            return 0;
        member = s.AnalysisElementTable[static_cast<std::size_t>(index)].Member;
    }
    if (member < 1 || member > s.MemberCount || static_cast<std::size_t>(member) >= s.MemberTable.size()) return 0;
    return member;
}

std::string PickedMemberName(const ProgramState& s, std::int32_t index)
{
    const std::int32_t member = PickedMember(s, index);
    // A 0 from PickedMember becomes an empty name, so MemberTable is only indexed with a checked
    // number.
    return member == 0 ? std::string() : s.MemberTable[static_cast<std::size_t>(member)].Name.trimmed();
}

// The first point sets both ends of every axis and clears Empty; later points only widen the box,
// so a single point gives a zero-size box that is still not empty.
void ListBounds::Add(float x, float y, float z)
{
    if (Empty) {
        MinX = MaxX = x;
        MinY = MaxY = y;
        MinZ = MaxZ = z;
        Empty = false;
        return;
    }
    MinX = std::min(MinX, x);
    MaxX = std::max(MaxX, x);
    MinY = std::min(MinY, y);
    MaxY = std::max(MaxY, y);
    MinZ = std::min(MinZ, z);
    MaxZ = std::max(MaxZ, z);
}

std::vector<int> PickCandidates(const std::vector<ListBounds>& bounds, const Matrix4& modelview,
                                const Matrix4& projection, const std::array<int, 4>& viewport, double x, double y,
                                double size)
{
    // The combined matrix: projection × modelview.
    Matrix4 m{};
    // Column-major product: element (row r, column c) sums projection[row r, col k] times
    // modelview[row k, col c], stored as projection[k*4+r] and modelview[c*4+k].
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += projection[k * 4 + r] * modelview[c * 4 + k];
            m[c * 4 + r] = sum;
        }
    // One pixel of slack either way covers rasterisation at the square's edges.
    const double half = size / 2 + 1;
    // Example: a 5-pixel pick at (100, 200) gives half 3.5, so the square spans x 96.5..103.5 and
    // y 196.5..203.5.
    const double left = x - half, right = x + half, bottom = y - half, top = y + half;
    std::vector<int> out;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const ListBounds& b = bounds[i];
        if (b.Empty) continue;
        bool keep = false, first = true;
        double sx0 = 0, sx1 = 0, sy0 = 0, sy1 = 0;
        // The bits of `corner` choose max or min per axis (bit 0 x, bit 1 y, bit 2 z); the loop
        // stops once a corner forces the list to be kept.
        for (int corner = 0; corner < 8 && !keep; ++corner) {
            const double px = corner & 1 ? b.MaxX : b.MinX, py = corner & 2 ? b.MaxY : b.MinY,
                         pz = corner & 4 ? b.MaxZ : b.MinZ;
            const double cx = m[0] * px + m[4] * py + m[8] * pz + m[12];
            const double cy = m[1] * px + m[5] * py + m[9] * pz + m[13];
            const double cw = m[3] * px + m[7] * py + m[11] * pz + m[15];
            // A clip w at or near zero or below it puts the corner at or behind the eye, where
            // dividing by w gives no screen point, so the list is kept untested.
            if (cw <= 1e-9) {
                keep = true;
                break;
            }
            // Device coordinates −1..1 map onto the viewport: with viewport {0, 0, 800, 600}, x 0
            // gives 400 and y 0.5 gives 450.
            const double wx = viewport[0] + (cx / cw + 1) * viewport[2] / 2;
            const double wy = viewport[1] + (cy / cw + 1) * viewport[3] / 2;
            if (first) {
                sx0 = sx1 = wx;
                sy0 = sy1 = wy;
                first = false;
            } else {
                sx0 = std::min(sx0, wx);
                sx1 = std::max(sx1, wx);
                sy0 = std::min(sy0, wy);
                sy1 = std::max(sy1, wy);
            }
        }
        // Rectangle overlap: the projected box is kept unless it lies wholly left of, right of,
        // below or above the pick square.
        if (!keep) keep = sx1 >= left && sx0 <= right && sy1 >= bottom && sy0 <= top;
        if (keep) out.push_back(static_cast<int>(i) + 1);
    }
    return out;
}

bool SetSectionFromMember(ProgramState& s, std::int32_t member)
{
    if (member < 1 || member > s.MemberCount || static_cast<std::size_t>(member) >= s.MemberTable.size()) return false;
    const MemberRecord& m = s.MemberTable[static_cast<std::size_t>(member)];
    // Both joint numbers must lie in 1..JointCount before JointTable is read.
    if (m.JointI < 1 || m.JointI > s.JointCount || m.JointJ < 1 || m.JointJ > s.JointCount) return false;
    const JointRecord& i = s.JointTable[static_cast<std::size_t>(m.JointI)];
    const JointRecord& j = s.JointTable[static_cast<std::size_t>(m.JointJ)];
    const double dx = j.X - i.X, dy = j.Y - i.Y, dz = j.Z - i.Z;
    // Example: dx 3, dy 0, dz 4 is refused as mainly vertical; dx 0, dy 0 is refused for no plan
    // extent; dx 3, dy 4, dz 4 passes since dz is not strictly larger than dy.
    if ((std::fabs(dz) > std::fabs(dx) && std::fabs(dz) > std::fabs(dy)) || (dx == 0 && dy == 0)) return false;
    s.SectionBand[1] = -1;
    s.SectionBand[2] = 1;
    // The section line's ends go into entries 1 and 2 with their first slot left as it was, and
    // entry 0 slot 3 takes the mean of the two joint heights.
    s.SectionPlane[1] = {s.SectionPlane[1][0], i.X, i.Y, i.Z};
    s.SectionPlane[2] = {s.SectionPlane[2][0], j.X, j.Y, j.Z};
    s.SectionPlane[0][3] = (i.Z + j.Z) / 2;
    return true;
}

}  // namespace kiv3d
