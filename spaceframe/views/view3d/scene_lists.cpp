/*
 * Turns the model into numbered scene lists handed to a SceneListSink. There is one list per
 * member, or per analysis element when results are shown, each holding the member's section swept
 * along its axis line: straight, or the element's deformed curve when displacements are shown.
 * Then come a square for each supported joint, load glyphs for the current case, and translucent
 * marks for the plan and section cuts. Emitter numbers the lists from 1, records in ListMemberMap
 * what each list shows, and swaps model Y and Z and adds the scene shift on the way out.
 * SectionCache keeps classifications and outlines for one build; classifying also sets the
 * ProgramState profile that the outline code reads.
 */
#include "spaceframe/views/view3d/scene_lists.h"

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/analysis/elements/element_bend.h"
#include "spaceframe/analysis/results/support_give.h"
#include "spaceframe/model/program_state.h"
#include "spaceframe/model/section_names.h"
#include "spaceframe/model/section_outline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace kiv3d {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr SceneColour MemberColour{1.0f, 1.0f, 0.6f};
constexpr SceneColour SelectedMemberColour{1.0f, 0.6f, 0.6f};
constexpr SceneColour GlyphColour{0.7f, 0.42f, 0.28f};  // supports, concentrated loads, joint forces
constexpr SceneColour DistributedLoadColour{0.3f, 0.024f, 0.016f};
constexpr SceneColour PlanMarkFill{0.1f, 0.1f, 0.1f};
constexpr SceneColour SectionMarkFill{0.2f, 0.1f, 0.1f};
constexpr SceneColour MarkEdge{1.0f, 0.5f, 0.1f};

struct P3 {
    double X = 0, Y = 0, Z = 0;
};
P3 operator+(const P3& a, const P3& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
P3 operator*(double k, const P3& a) { return {k * a.X, k * a.Y, k * a.Z}; }

// The member's axis and the two directions of its section plane.
struct MemberAxes {
    P3 I, J, D;
    double L = 0, Lh = 0, CosE = 0, SinE = 0, CosA = 0, SinA = 0;

    MemberAxes(const P3& i, const P3& j) : I(i), J(j), D{j.X - i.X, j.Y - i.Y, j.Z - i.Z}
    {
        L = std::sqrt(D.X * D.X + D.Y * D.Y + D.Z * D.Z);
        Lh = std::sqrt(D.X * D.X + D.Y * D.Y);
        if (L > 0) {
            CosE = Lh / L;
            SinE = D.Z / L;
        }
        if (Lh > 0) {
            CosA = D.X / Lh;
            SinA = D.Y / Lh;
        }
    }
    // Section-plane point (u across, v upward), metres, as a model offset.
    P3 Offset(double u, double v) const
    {
        // u runs level and square to the plan direction, v square to the axis in its vertical
        // plane; a level member along X gives (0, u, v). A vertical member has no plan direction,
        // so u and v map straight onto model X and Y.
        if (Lh > 0) return {-SinA * u - SinE * CosA * v, CosA * u - SinE * SinA * v, CosE * v};
        return {u, v, 0};
    }
};

class Emitter {
public:
    Emitter(View3DState& view, SceneListSink& sink) : view_(view), sink_(sink) {}
    void Begin(std::int32_t member)
    {
        // The map is indexed by list number, from 1. It grows to twice the count plus 16 so growth
        // stays rare, and BuildSceneLists trims it at the end.
        ++count_;
        if (view_.ListMemberMap.size() <= static_cast<std::size_t>(count_))
            view_.ListMemberMap.resize(static_cast<std::size_t>(count_) * 2 + 16, NotAMemberList);
        view_.ListMemberMap[static_cast<std::size_t>(count_)] = member;
        sink_.BeginList(count_, member);
    }
    void Batch(BatchKind kind, float width = 1) { sink_.BeginBatch(kind, width); }
    void V(const P3& p, const SceneColour& c)
    {
        // Model Z, the height, becomes the scene's second coordinate and model Y its third, each
        // moved by its scene shift.
        sink_.Vertex(static_cast<float>(p.X + view_.SceneShiftX), static_cast<float>(p.Z + view_.SceneShiftY),
                     static_cast<float>(p.Y + view_.SceneShiftZ), c);
    }
    void EndBatch() { sink_.EndBatch(); }
    void End() { sink_.EndList(); }
    void AxisPiece(const P3& a, const P3& b, const SceneColour& c)
    {
        sink_.AxisPiece(static_cast<float>(a.X + view_.SceneShiftX), static_cast<float>(a.Z + view_.SceneShiftY),
                        static_cast<float>(a.Y + view_.SceneShiftZ), static_cast<float>(b.X + view_.SceneShiftX),
                        static_cast<float>(b.Z + view_.SceneShiftY), static_cast<float>(b.Y + view_.SceneShiftZ), c);
    }
    int Count() const { return count_; }

private:
    View3DState& view_;
    SceneListSink& sink_;
    int count_ = 0;
};

P3 JointPoint(const ProgramState& s, std::int32_t j)
{
    const JointRecord& p = s.JointTable[static_cast<std::size_t>(j)];
    return {p.X, p.Y, p.Z};
}

bool ValidJoint(const ProgramState& s, std::int32_t j)
{
    // Joint numbers count from 1; the size test also covers a JointCount larger than the table.
    return j >= 1 && j <= s.JointCount && static_cast<std::size_t>(j) < s.JointTable.size();
}

// One classification per section name and build: the library search is the costly part of a large model.
class SectionCache {
public:
    // A hit restores CurrentProfile and CurrentGroupProfile as the classification left them on the
    // miss, because the outline code and MemberList read them afterwards.
    int Classify(ProgramState& s, const Name12& section)
    {
        auto found = cache_.find(section.padded());
        if (found != cache_.end()) {
            s.CurrentProfile = found->second.Profile;
            s.CurrentGroupProfile = found->second.Group;
            return found->second.Kind;
        }
        Entry e;
        e.Kind = ClassifySectionName(s, section.trimmed());
        e.Profile = s.CurrentProfile;
        e.Group = s.CurrentGroupProfile;
        if (e.Kind == SectionKindGroup) {
            // Each named part (non-blank, first character at least 'A') gets the first library row
            // whose name contains the part's name. Parts not found keep row 0, and PartCount ends
            // at the highest part found.
            for (int p = 1; p <= 4; ++p) {
                const Name12& part = s.CurrentGroupProfile.PartName[static_cast<std::size_t>(p)];
                if (part.isBlank() || part.firstCode() < 'A') continue;
                const int rows = std::min<int>(s.ProfileCount, static_cast<int>(s.ProfileTable.size()) - 1);
                for (int r = 1; r <= rows; ++r) {
                    if (s.ProfileTable[static_cast<std::size_t>(r)].Name.padded().find(part.padded()) !=
                        std::string::npos) {
                        e.PartRow[static_cast<std::size_t>(p)] = r;
                        e.PartCount = p;
                        break;
                    }
                }
            }
        }
        cache_.emplace(section.padded(), e);
        return e.Kind;
    }
    // The outline of the current profile turned by `rot`, computed once per section, shape and turn.
    const SectionOutlineBuffer& Outline(ProgramState& s, const Name12& section, int part, double rot)
    {
        // Turns are compared exactly, so outlines are shared between members with the same section
        // and the same computed turn. References into an unordered_map survive later inserts, so
        // the returned reference stays valid.
        OutlineKey key{section.padded(), part, rot};
        auto found = outlines_.find(key);
        if (found != outlines_.end()) return found->second;
        // On a miss the outline is computed into s.Outline for the type that Classify left in
        // CurrentProfile, then copied into the cache.
        SectionOutline(s, s.CurrentProfile.Type, rot);
        return outlines_.emplace(std::move(key), s.Outline).first->second;
    }
    // Only for sections that Classify has seen; at() throws for any other.
    int PartCount(const Name12& section) const { return cache_.at(section.padded()).PartCount; }
    int PartRow(const Name12& section, int p) const { return cache_.at(section.padded()).PartRow[p]; }

private:
    struct Entry {
        int Kind = SectionKindNone;
        ProfileRecord Profile;
        GroupProfileRecord Group;
        std::array<int, 5> PartRow{};
        int PartCount = 0;
    };
    std::unordered_map<std::string, Entry> cache_;
    struct OutlineKey {
        std::string Name;
        int Part;
        double Rot;
        bool operator==(const OutlineKey&) const = default;
    };
    struct OutlineKeyHash {
        std::size_t operator()(const OutlineKey& k) const
        {
            return std::hash<std::string>()(k.Name) ^ (std::hash<double>()(k.Rot) * 31) ^ static_cast<std::size_t>(k.Part);
        }
    };
    std::unordered_map<OutlineKey, SectionOutlineBuffer, OutlineKeyHash> outlines_;
};

// Whether the outline encloses an area: a profile that holds no sizes (the user profile an import makes of
// a general section) has all its points at one place, one of no width a line. Its faces would have no
// area either, and the member would not show at all. Thinner than a ten-thousandth of its extent counts as
// no area, so that the rounding of a turned line does not give it one.
bool EnclosesArea(const SectionOutlineBuffer& o)
{
    // Builds twice the signed area of the polygon through points 1..count (shoelace sum) together
    // with its bounding box. Example: a 100 mm square gives 20,000 against a limit of 2e-4 · 100²
    // = 2, while a 100 × 0.001 mm strip gives 0.2 and counts as no area. A non-finite sum also
    // counts as no area.
    const int count = std::min<int>(o.OutlineCount, SectionOutlineBuffer::Capacity);
    if (count < 3) return false;
    double twiceArea = 0, left = o.OutlineX[1], right = left, low = o.OutlineY[1], high = low;
    for (int k = 1; k < count; ++k) {
        twiceArea += static_cast<double>(o.OutlineX[k]) * o.OutlineY[k + 1] - static_cast<double>(o.OutlineX[k + 1]) * o.OutlineY[k];
        left = std::min<double>(left, o.OutlineX[k + 1]);
        right = std::max<double>(right, o.OutlineX[k + 1]);
        low = std::min<double>(low, o.OutlineY[k + 1]);
        high = std::max<double>(high, o.OutlineY[k + 1]);
    }
    const double extent = std::max(right - left, high - low);
    return std::isfinite(twiceArea) && extent > 0 && std::fabs(twiceArea) > 2e-4 * extent * extent;
}

// The outline's faces along the member's axis line (its two ends, or the pieces of its deformed shape),
// each shaded by its edge's inclination. The section stands square to the member's chord all along. An
// outline that encloses no area draws nothing (the member is then drawn as its axis line).
void DrawOutlineFaces(Emitter& e, const ProgramState& s, const SectionOutlineBuffer& o, const MemberAxes& m,
                      const std::vector<P3>& axis, const SceneColour& base, double shiftX, double shiftY,
                      double& lowest)
{
    // Returning here leaves `lowest` infinite, which MemberList reads as nothing drawn.
    if (!EnclosesArea(o)) return;
    const int count = std::min<int>(o.OutlineCount, SectionOutlineBuffer::Capacity);
    std::array<P3, SectionOutlineBuffer::Capacity + 1> offset;
    for (int k = 1; k <= count; ++k) {
        const double x = o.OutlineX[k] + shiftX, y = o.OutlineY[k] + shiftY;
        // Outline points are millimetres, moved by the part's shift, and become metres in the
        // section plane; `lowest` keeps the lowest shifted point in mm.
        offset[k] = m.Offset(x / 1000, y / 1000);
        lowest = std::min(lowest, y);
    }
    // A member flatter than 45° has its shade scaled by the cosine of its elevation, giving
    // brightness 0.5 to 1; a steeper one gets 0.45 to 0.95 from the shade alone.
    const bool flat = std::fabs(m.D.Z) < m.Lh;
    for (int k = 1; k < count; ++k) {
        const double shade = FaceShade(o.OutlineX[k] + shiftX, o.OutlineX[k + 1] + shiftX, o.OutlineY[k] + shiftY,
                                       o.OutlineY[k + 1] + shiftY, s.View3DAngle);
        const double b = flat ? 0.5 + 0.5 * m.CosE * shade : 0.45 + 0.5 * shade;
        const SceneColour c{static_cast<float>(base.R * b), static_cast<float>(base.G * b),
                            static_cast<float>(base.B * b)};
        // Each outline edge k → k + 1 gives one quadrilateral per axis piece, with corners ordered
        // start k, start k + 1, end k + 1, end k, so consecutive faces share an edge.
        for (std::size_t piece = 1; piece < axis.size(); ++piece) {
            e.V(axis[piece - 1] + offset[k], c);
            e.V(axis[piece - 1] + offset[k + 1], c);
            e.V(axis[piece] + offset[k + 1], c);
            e.V(axis[piece] + offset[k], c);
        }
    }
}

// The axis line of an element's deformed shape from its moved ends: the curve of element_bend.h with its
// bend drawn `factor` times, in straight pieces that stay within some 5 mm of the curve (a bend δ drawn in
// n pieces leaves them about δ / n² off it): an even number, so a symmetric curve has a corner at its
// middle, at most 16; a straight line when the drawn bend stays below 1 mm. Large models keep their vertex
// count near that of the undeformed drawing where the elements hardly bend.
std::vector<P3> DeformedAxis(const P3& i, const P3& j, const ElementBend& bend, double factor)
{
    const double drawn = factor * LargestBendOffset(bend);
    // A NaN bend also fails this test and draws as a straight line.
    if (!(drawn >= 0.001)) return {i, j};
    const double k = bend.Length / 4 * factor;
    const P3 d{j.X - i.X, j.Y - i.Y, j.Z - i.Z};
    const P3 c1 = i + 0.25 * d + k * P3{bend.SlopeI[0], bend.SlopeI[1], bend.SlopeI[2]};
    const P3 c2 = j + -0.25 * d + -k * P3{bend.SlopeJ[0], bend.SlopeJ[1], bend.SlopeJ[2]};
    // Example: a drawn bend of 0.08 m gives sqrt(16) / 2 = 2, so 4 pieces at 0.08 / 16 = 5 mm off
    // the curve. A bend of 1 m reaches the cap of 16 pieces, and 2 mm gives 2 pieces.
    const int pieces = 2 * static_cast<int>(std::clamp(std::ceil(std::sqrt(drawn / 0.005) / 2), 1.0, 8.0));
    std::vector<P3> axis;
    axis.reserve(pieces + 1);
    for (int n = 0; n <= pieces; ++n) {
        const double t = static_cast<double>(n) / pieces, u = 1 - t;
        // The cubic in Bernstein form through i and j; c1 and c2 lie a quarter of the chord in
        // from the ends, pushed by each end's slope times a quarter of the length and the factor.
        axis.push_back(u * u * u * i + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * j);
    }
    return axis;
}

// A member's or element's list: its section drawn along `axis`, the points of its axis line from I to J
// (two, or the pieces of a deformed shape).
void MemberList(Emitter& e, ProgramState& s, SectionCache& sections, std::int32_t row, std::int32_t member,
                const std::vector<P3>& axis)
{
    // The list begins before any check, so even a zero-length member takes its number and the
    // lists stay in step with member or element numbers. `row` is the value the map records (the
    // element in results mode), and `member` is the MemberTable row.
    e.Begin(row);
    const MemberAxes m(axis.front(), axis.back());
    MemberRecord& record = s.MemberTable[static_cast<std::size_t>(member)];
    // A zero-length member draws nothing and keeps its stored View3DValue.
    if (m.L == 0) {
        e.End();
        return;
    }
    const double rot = SectionTurn(record.Angle, m.D.Z, m.Lh);
    const SceneColour base = record.Selected != 0 ? SelectedMemberColour : MemberColour;
    e.Batch(BatchKind::Quads);
    double lowest = std::numeric_limits<double>::infinity();
    // Classify leaves CurrentProfile and CurrentGroupProfile set, and both Outline and the group
    // loop below read them.
    const int kind = sections.Classify(s, record.Section);
    if (kind == SectionKindProfile) {
        const SectionOutlineBuffer& outline = sections.Outline(s, record.Section, 0, rot);
        // Leaves s.Outline holding the outline just drawn, whether it came from the cache or was
        // computed.
        s.Outline = outline;
        DrawOutlineFaces(e, s, outline, m, axis, base, 0, 0, lowest);
    } else if (kind == SectionKindGroup) {
        const GroupProfileRecord group = s.CurrentGroupProfile;
        for (int p = 1; p <= sections.PartCount(record.Section); ++p) {
            const int profileRow = sections.PartRow(record.Section, p);
            if (profileRow <= 0) continue;
            s.CurrentProfile = s.ProfileTable[static_cast<std::size_t>(profileRow)];
            // Each part is turned by its own angle (degrees to radians) plus the member's turn,
            // and its placement (px, py) is turned with the section.
            const SectionOutlineBuffer& outline =
                sections.Outline(s, record.Section, p, group.PartAngle[p] / 57.295 + rot);
            s.Outline = outline;
            const double px = group.PartX[p], py = group.PartY[p];
            const double offX = px * std::cos(rot) + py * std::sin(rot);
            const double offY = -px * std::sin(rot) + py * std::cos(rot);
            DrawOutlineFaces(e, s, outline, m, axis, base, offX, offY, lowest);
        }
    }
    e.EndBatch();
    // A member whose name is no section, whose profile encloses no area, or whose grouped profile has no part
    // the library holds with an area, is drawn as its bare axis line, as the plan and section views draw it.
    if (!std::isfinite(lowest)) {
        e.Batch(BatchKind::Lines, 2);
        for (std::size_t piece = 1; piece < axis.size(); ++piece) {
            e.V(axis[piece - 1], base);
            e.V(axis[piece], base);
        }
        e.EndBatch();
    }
    // Every member gives its axis pieces to the coarse picture, whatever was drawn above.
    for (std::size_t piece = 1; piece < axis.size(); ++piece) e.AxisPiece(axis[piece - 1], axis[piece], base);
    // Depth below the axis of the drawn section (mm); 0 when nothing was drawn.
    const double depth = std::isfinite(lowest) ? std::nearbyint(-lowest) : 0;
    // Example: a section reaching 150 mm below the axis leaves `lowest` at −150 and stores 150,
    // clamped to the 16-bit range; MemberLoadLists then starts this member's load glyphs 0.2 m
    // from the axis.
    record.View3DValue = static_cast<std::int16_t>(std::clamp(depth, -32768.0, 32767.0));
    e.End();
}

void LineList(Emitter& e, const P3& a, const P3& b)
{
    e.Begin(NotAMemberList);
    e.Batch(BatchKind::Lines, 2);
    e.V(a, GlyphColour);
    e.V(b, GlyphColour);
    e.EndBatch();
    e.End();
}

// One list per member load of the current case: a line when the load has no length, otherwise a
// translucent quadrilateral. Heights are scaled so the case's largest |Q| reaches LoadScale, and
// both signs are drawn on the same side. Loads on out-of-range members, invalid joints or
// zero-length members are skipped.
void MemberLoadLists(Emitter& e, const ProgramState& s)
{
    const int loadCase = s.CurrentLoadCase;
    const int rows = std::min<int>(s.MemberLoadCount, static_cast<int>(s.MemberLoadTable.size()) - 1);
    double maxQ = 0;
    for (int r = 1; r <= rows; ++r) {
        const MemberLoadRecord& q = s.MemberLoadTable[static_cast<std::size_t>(r)];
        if (q.LoadCase != loadCase) continue;
        maxQ = std::max({maxQ, std::fabs(static_cast<double>(q.Q1)), std::fabs(static_cast<double>(q.Q2))});
    }
    // A case whose loads are all zero keeps every height at 0 instead of dividing by zero.
    if (maxQ == 0) maxQ = 1;
    for (int r = 1; r <= rows; ++r) {
        const MemberLoadRecord& q = s.MemberLoadTable[static_cast<std::size_t>(r)];
        if (q.LoadCase != loadCase || q.Member < 1 || q.Member > s.MemberCount) continue;
        const MemberRecord& member = s.MemberTable[static_cast<std::size_t>(q.Member)];
        if (!ValidJoint(s, member.JointI) || !ValidJoint(s, member.JointJ)) continue;
        const MemberAxes m(JointPoint(s, member.JointI), JointPoint(s, member.JointJ));
        if (m.L == 0) continue;
        const double base = member.View3DValue / 1000.0 + 0.05;
        double a1 = q.A1, a2 = q.A2;
        // For load type 0 the distances are divided by CosE: 3 m on a member rising at 60° (CosE
        // 0.5) become 6 m along it.
        if (q.LoadType == 0 && m.CosE != 0) {
            a1 /= m.CosE;
            a2 /= m.CosE;
        }
        // rot sets which way the glyph stands in the section plane: the member's angle turned half
        // round, a quarter more for direction 1, and 0, straight along v, for type 0. On
        // non-vertical members a negative value moves up by π, and vertical members turn a further
        // quarter.
        double rot = member.Angle / 57.295 - Pi;
        if (q.Direction == 1) rot += Pi / 2;
        if (q.LoadType == 0) rot = 0;
        if (m.Lh > 0) {
            if (rot < 0) rot += Pi;
        } else {
            rot += Pi / 2;
        }
        const double hs = std::fabs(q.Q1) * s.LoadScale / maxQ, he = std::fabs(q.Q2) * s.LoadScale / maxQ;
        // A load running past J is cut at J; the concentrated-load test below still reads the
        // unclipped q.A2.
        if (a1 + a2 > m.L) a2 = m.L - a1;
        const P3 start = m.I + (a1 / m.L) * m.D;
        const P3 end = m.I + ((a1 + a2) / m.L) * m.D;
        const double heights[4] = {base, base + hs, base, base + he};
        P3 offset[4];
        for (int k = 0; k < 4; ++k) offset[k] = m.Offset(heights[k] * std::sin(rot), heights[k] * std::cos(rot));
        // For type 0 on a non-vertical member, rot is 0, so the tops stand the full height
        // straight above the bases instead of square to an inclined axis.
        if (q.LoadType == 0 && m.Lh > 0) {
            offset[1] = offset[0] + P3{0, 0, heights[1] * std::cos(rot)};
            offset[3] = offset[2] + P3{0, 0, heights[3] * std::cos(rot)};
        }
        if (q.A2 == 0) {
            LineList(e, start + offset[0], start + offset[1]);
        } else {
            e.Begin(NotAMemberList);
            e.Batch(BatchKind::BlendedQuads);
            e.V(start + offset[0], DistributedLoadColour);
            e.V(start + offset[1], DistributedLoadColour);
            e.V(end + offset[3], DistributedLoadColour);
            e.V(end + offset[2], DistributedLoadColour);
            e.EndBatch();
            e.End();
        }
    }
}

void JointLoadLists(Emitter& e, const ProgramState& s)
{
    // Rows stop at the first load with joint 0. Each non-zero force component gets a 1 m line from
    // the joint towards −X, −Y or +Z, whatever its size or sign.
    const int rows = std::min<int>(ProgramState::JointLoadListLimit, static_cast<int>(s.JointLoadTable.size()) - 1);
    for (int r = 1; r <= rows; ++r) {
        const JointLoadRecord& load = s.JointLoadTable[static_cast<std::size_t>(r)];
        if (load.Joint == 0) break;
        if (load.LoadCase != s.CurrentLoadCase || !ValidJoint(s, load.Joint)) continue;
        const P3 p = JointPoint(s, load.Joint);
        if (load.Px != 0) LineList(e, p, p + P3{-1, 0, 0});
        if (load.Py != 0) LineList(e, p, p + P3{0, -1, 0});
        if (load.Pz != 0) LineList(e, p, p + P3{0, 0, 1});
    }
}

// A translucent quadrilateral through the four corners, with its four edges drawn as lines, c[k]
// to c[(k + 1) % 4].
void MarkList(Emitter& e, const P3 (&c)[4], const SceneColour& fill)
{
    e.Begin(NotAMemberList);
    e.Batch(BatchKind::BlendedQuads);
    for (const P3& p : c) e.V(p, fill);
    e.EndBatch();
    e.Batch(BatchKind::BlendedLines);
    for (int k = 0; k < 4; ++k) {
        e.V(c[k], MarkEdge);
        e.V(c[(k + 1) % 4], MarkEdge);
    }
    e.EndBatch();
    e.End();
}

void ViewMarks(Emitter& e, const ProgramState& s)
{
    const auto& plane = s.SectionPlane;
    const P3 a{plane[1][1], plane[1][2], plane[1][3]};
    const P3 b{plane[2][1], plane[2][2], plane[2][3]};
    // a and b are the cut line's ends, with entries 1..3 of SectionPlane rows 1 and 2 as X, Y and
    // Z; a line with no plan length draws neither mark.
    const double lab = std::hypot(b.X - a.X, b.Y - a.Y);
    if (lab == 0) return;
    if (s.ViewFlags[0] == 1 && s.PlanLevelSet == 1) {
        // Across the line on the side the section view counts as positive, so the strip covers the
        // section's depth band whatever the line's direction.
        const double ux = (b.X - a.X) / lab, uy = (b.Y - a.Y) / lab;
        // across is the line's unit normal to its left. For a line along +X it is +Y, and lo = −2
        // with hi = 3 gives a strip from 2 m on one side to 3 m on the other.
        const P3 across{-uy, ux, 0};
        const double lo = s.SectionOrientation[1], hi = s.SectionOrientation[2];
        const P3 corners[4] = {a + lo * across, a + hi * across, b + hi * across, b + lo * across};
        MarkList(e, corners, PlanMarkFill);
    }
    if (s.ViewFlags[1] == 1 && s.SectionPlaneSet == 1) {
        const double below = s.SectionBand[1], above = s.SectionBand[2];
        // A vertical band through both ends of the line, from `below` to `above` measured from
        // each end's height.
        const P3 corners[4] = {a + P3{0, 0, above}, a + P3{0, 0, below}, b + P3{0, 0, below}, b + P3{0, 0, above}};
        MarkList(e, corners, SectionMarkFill);
    }
}

}  // namespace

// The member's section angle in radians, shifted by π for level and inclined members and by π/2
// for members whose plan length is under 0.01.
double SectionTurn(double angleDegrees, double dz, double horizontalLength)
{
    if (dz == 0) return angleDegrees / 57.295 - Pi;
    if (horizontalLength < 0.01) return angleDegrees / 57.3 - Pi / 2;
    return angleDegrees / 57.3 - Pi;
}

// The edge's inclination, 0 to 90° with a vertical edge at 90°, is compared with referenceAngle,
// and the difference is folded into 0..90 and scaled to 0..1. Example: with reference 30°, a level
// edge gives 1/3 and a vertical one 2/3.
double FaceShade(double x1, double x2, double y1, double y2, double referenceAngle)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double a = dx == 0 ? Pi / 2 : std::fabs(std::atan(dy / dx));
    double d = std::fabs(a * 180 / Pi - referenceAngle);
    d -= 180 * std::floor(d / 180);
    if (d > 90) d = 180 - d;
    return std::fabs(d) / 90;
}

bool ResultsMatchModel(const ProgramState& s, AnalysisState& analysis)
{
    // True only when the displacement file holds one record per joint and case and every analysis
    // element names valid joints and an existing member; callers draw no displacements otherwise.
    RandomAccessFile* file = analysis.Files.Find(DisplacementFileNumber);
    if (file == nullptr || s.LoadCaseCount < 1 || s.JointCount < 1) return false;
    if (file->RecordCount() != static_cast<std::int64_t>(s.JointCount) * s.LoadCaseCount) return false;
    if (s.AnalysisElementCount < 0 || s.AnalysisElementCount >= static_cast<int>(s.AnalysisElementTable.size()))
        return false;
    for (int el = 1; el <= s.AnalysisElementCount; ++el) {
        const AnalysisElementRecord& r = s.AnalysisElementTable[static_cast<std::size_t>(el)];
        if (!ValidJoint(s, r.JointI) || !ValidJoint(s, r.JointJ)) return false;
        if (r.Member < 1 || r.Member > s.MemberCount) return false;
    }
    return true;
}

namespace {

// Every joint's displacements in the case, each direction its support holds read as 0 (entry 0 unused).
std::vector<JointDisplacementRecord> CaseDisplacements(ProgramState& s, AnalysisState& analysis, int loadCase)
{
    // Entry j is joint j. Callers check ResultsMatchModel first, so the file exists. Each record
    // is read through analysis.CurrentDisplacement, which is left holding the last joint's record.
    std::vector<JointDisplacementRecord> moved(static_cast<std::size_t>(std::max(s.JointCount, 0)) + 1);
    RandomAccessFile* file = analysis.Files.Find(DisplacementFileNumber);
    for (std::int32_t j = 1; j <= s.JointCount; ++j) {
        file->Get(DisplacementRecordNumber(j, loadCase, s.LoadCaseCount), analysis.CurrentDisplacement);
        moved[static_cast<std::size_t>(j)] =
            WithoutSupportGive(analysis.CurrentDisplacement, s.JointTable[static_cast<std::size_t>(j)].Support);
    }
    return moved;
}

// The element's own bend from its joints' movements, its hinged ends turning on their own.
ElementBend ElementBendOf(const ProgramState& s, const std::vector<JointDisplacementRecord>& moved,
                          const AnalysisElementRecord& element)
{
    const P3 i = JointPoint(s, element.JointI), j = JointPoint(s, element.JointJ);
    const JointDisplacementRecord &a = moved[static_cast<std::size_t>(element.JointI)],
                                  &b = moved[static_cast<std::size_t>(element.JointJ)];
    return WithReleasedEnds(BendOf({j.X - i.X, j.Y - i.Y, j.Z - i.Z}, {a[1], a[2], a[3]}, {b[1], b[2], b[3]},
                                   {a[4], a[5], a[6]}, {b[4], b[5], b[6]}),
                            element.ReleaseType);
}

// Every element's bend in the case (entry 0 unused); the elements' joints already checked (ResultsMatchModel).
std::vector<ElementBend> ElementBends(const ProgramState& s, const std::vector<JointDisplacementRecord>& moved)
{
    std::vector<ElementBend> bends(static_cast<std::size_t>(std::max(s.AnalysisElementCount, 0)) + 1);
    for (int el = 1; el <= s.AnalysisElementCount; ++el)
        bends[static_cast<std::size_t>(el)] =
            ElementBendOf(s, moved, s.AnalysisElementTable[static_cast<std::size_t>(el)]);
    return bends;
}

// The drawing factor from the case's displacements and its elements' bends (see DisplacementDrawScale).
double DrawScaleOf(const ProgramState& s, const std::vector<JointDisplacementRecord>& moved,
                   const std::vector<ElementBend>& bends)
{
    // Takes the largest of every joint's translations (components 1..3) and every element's bend
    // offset, and sizes the factor so it draws at DisplacementScale[1]. Example: a scale of 0.5
    // and a largest movement of 0.01 give 50; below SmallestDrawnMovement the factor is 0.
    double largest = 0;
    for (std::int32_t j = 1; j <= s.JointCount; ++j)
        for (int d = 1; d <= 3; ++d) largest = std::max(largest, std::fabs(moved[static_cast<std::size_t>(j)][d]));
    for (std::size_t el = 1; el < bends.size(); ++el) largest = std::max(largest, LargestBendOffset(bends[el]));
    return largest >= SmallestDrawnMovement ? s.DisplacementScale[1] / largest : 0;
}

}  // namespace

double DisplacementDrawScale(ProgramState& s, AnalysisState& analysis)
{
    // Load case 0 stands for case 1 here; a case out of range, or results that do not fit the
    // model, give 0.
    const int loadCase = s.CurrentLoadCase != 0 ? s.CurrentLoadCase : 1;
    if (loadCase < 1 || loadCase > s.LoadCaseCount || !ResultsMatchModel(s, analysis)) return 0;
    const std::vector<JointDisplacementRecord> moved = CaseDisplacements(s, analysis, loadCase);
    return DrawScaleOf(s, moved, ElementBends(s, moved));
}

int BuildSceneLists(ProgramState& s, AnalysisState* analysis, View3DState& view, SceneListSink& sink)
{
    Emitter e(view, sink);
    // Cleared first so that no entry from the previous build survives past the new numbering.
    std::fill(view.ListMemberMap.begin(), view.ListMemberMap.end(), NotAMemberList);
    SectionCache sections;
    // In results mode list n shows analysis element n; otherwise list n shows member n, including
    // entries that draw nothing.
    const bool elements = s.ResultsMode == 1 && s.AnalysisElementCount > 0;
    if (elements) {
        const int count = std::min<int>(s.AnalysisElementCount, static_cast<int>(s.AnalysisElementTable.size()) - 1);
        double factor = 0;
        // The case's displacements are read, and each element's bend worked out, once for both the factor
        // and the drawing.
        std::vector<JointDisplacementRecord> moved;
        std::vector<ElementBend> bends;
        if (analysis != nullptr && s.ShowDisplacements == 1 && s.CurrentLoadCase > 0 &&
            s.CurrentLoadCase <= s.LoadCaseCount && ResultsMatchModel(s, *analysis)) {
            moved = CaseDisplacements(s, *analysis, s.CurrentLoadCase);
            bends = ElementBends(s, moved);
            factor = DrawScaleOf(s, moved, bends);
            // A zero factor draws the undeformed shape, as if no displacements had been read.
            if (factor == 0) moved.clear();
        }
        for (int el = 1; el <= count; ++el) {
            const AnalysisElementRecord& r = s.AnalysisElementTable[static_cast<std::size_t>(el)];
            if (!ValidJoint(s, r.JointI) || !ValidJoint(s, r.JointJ) || r.Member < 1 || r.Member > s.MemberCount) {
                e.Begin(el);  // keeps the numbering; nothing to draw
                e.End();
                continue;
            }
            const P3 i = JointPoint(s, r.JointI), j = JointPoint(s, r.JointJ);
            if (moved.empty()) {
                MemberList(e, s, sections, el, r.Member, {i, j});
                continue;
            }
            // Joint movements at the drawing factor; DeformedAxis draws the element's bend between
            // the moved ends at the same factor.
            const auto translation = [&](std::int32_t joint) {
                const JointDisplacementRecord& d = moved[static_cast<std::size_t>(joint)];
                return P3{factor * d[1], factor * d[2], factor * d[3]};
            };
            MemberList(e, s, sections, el, r.Member,
                       DeformedAxis(i + translation(r.JointI), j + translation(r.JointJ),
                                    bends[static_cast<std::size_t>(el)], factor));
        }
    } else {
        const int count = std::min<int>(s.MemberCount, static_cast<int>(s.MemberTable.size()) - 1);
        for (int m = 1; m <= count; ++m) {
            const MemberRecord& r = s.MemberTable[static_cast<std::size_t>(m)];
            if (!ValidJoint(s, r.JointI) || !ValidJoint(s, r.JointJ)) {
                e.Begin(m);
                e.End();
                continue;
            }
            MemberList(e, s, sections, m, m, {JointPoint(s, r.JointI), JointPoint(s, r.JointJ)});
        }
    }
    const int joints = std::min<int>(s.JointCount, static_cast<int>(s.JointTable.size()) - 1);
    for (int j = 1; j <= joints; ++j) {
        const JointRecord& p = s.JointTable[static_cast<std::size_t>(j)];
        // Each supported joint gets a 0.6 m square at its own height.
        if (p.Support == 0) continue;
        e.Begin(NotAMemberList);
        e.Batch(BatchKind::Quads);
        e.V({p.X - 0.3, p.Y - 0.3, p.Z}, GlyphColour);
        e.V({p.X - 0.3, p.Y + 0.3, p.Z}, GlyphColour);
        e.V({p.X + 0.3, p.Y + 0.3, p.Z}, GlyphColour);
        e.V({p.X + 0.3, p.Y - 0.3, p.Z}, GlyphColour);
        e.EndBatch();
        e.End();
    }
    // Loads are drawn only outside results mode and with a load case chosen. They must come after
    // the member lists, because MemberLoadLists reads each member's View3DValue set there.
    if (s.ResultsMode != 1 && s.CurrentLoadCase != 0) {
        MemberLoadLists(e, s);
        JointLoadLists(e, s);
    }
    ViewMarks(e, s);
    // Index 0 is unused, so the map ends with one entry per list plus one.
    view.ListMemberMap.resize(static_cast<std::size_t>(e.Count()) + 1, NotAMemberList);
    return e.Count();
}

}  // namespace kiv3d
