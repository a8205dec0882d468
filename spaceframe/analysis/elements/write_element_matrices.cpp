#include "spaceframe/analysis/elements/write_element_matrices.h"

#include "spaceframe/analysis/threads/background_task.h"
#include "spaceframe/analysis/elements/element_stiffness.h"
#include "spaceframe/analysis/elements/fixed_end_forces.h"
#include "spaceframe/analysis/elements/load_on_element.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace kiv3d {

namespace {

constexpr double HalfPi = 1.5707963267948966;

bool hasRotationEquations(const JointRecord& joint)
{
    return joint.Equation[4] > 0 || joint.Equation[5] > 0 || joint.Equation[6] > 0;
}

// The joints some free motion moves (1), by joint number. An element between two of them takes its real
// length, not the length rounded to 0.01 mm: the free motions are found on the joints' places in double,
// and only a stiffness built on the same lengths leaves them free. A spin about the line of a frame's pinned
// bases taken out of a solution moves its tops by the columns' heights times the spin; with a column 1.5 µm
// off its rounded length (4.15 m standing at +120 m) that left its base some 5e-7 tm out of balance.
std::vector<char> jointsFreeMotionsMove(const ProgramState& s, const AnalysisState& a)
{
    std::vector<char> moved(static_cast<std::size_t>(std::max(s.JointCount, 0)) + 1, 0);
    for (const FreeMotion& motion : a.FreeMotions.Motions)
        for (const MotionTerm& term : motion.Terms)
            if (term.Joint >= 1 && term.Joint <= s.JointCount && term.Value != 0)
                moved[static_cast<std::size_t>(term.Joint)] = 1;
    return moved;
}

bool betweenMovedJoints(const ProgramState& s, const std::vector<char>& moved, std::int32_t e)
{
    const AnalysisElementRecord& element = s.AnalysisElementTable[e];
    auto movedJoint = [&moved](std::int32_t j) {
        return j >= 1 && static_cast<std::size_t>(j) < moved.size() && moved[static_cast<std::size_t>(j)] != 0;
    };
    return movedJoint(element.JointI) && movedJoint(element.JointJ);
}

}  // namespace

ElementSection ElementSectionOf(const ProgramState& s, MemberRecord& member)
{
    const MaterialRecord& material = s.MaterialTable[member.Material + 1];
    ElementSection section;
    section.E = material.E;
    section.G = material.E * 0.5 / (material.Poisson + 1.0);
    for (float* value : {&member.Area, &member.Ib, &member.Ix, &member.Iy})
        if (*value == 0)
            *value = 1;
    section.A = member.Area / 10000.0;
    section.Ix = member.Ix / 100000000.0;
    section.Iy = member.Iy / 100000000.0;
    section.J = member.Ib / 100000000.0;
    return section;
}

bool ElementTakesTorsion(const JointRecord& jointI, const JointRecord& jointJ)
{
    return hasRotationEquations(jointI) && hasRotationEquations(jointJ);
}

namespace {

double distance(const Vector3& a, const Vector3& b, bool inPlan)
{
    const double dx = b[0] - a[0], dy = b[1] - a[1], dz = inPlan ? 0.0 : b[2] - a[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The geometry one element's member loads are placed with.
struct LoadGeometry {
    double length = 0;      // rounded element length
    double planLength = 0;  // Lh
    double dx = 0, dy = 0, dz = 0;
    bool vertical = false;  // the element's axes are those of a vertical member (IsVerticalElement)
    bool withoutPlanLength = false;  // its member has none for a load per metre of plan (MemberWithoutPlanLength)
    double endReach = 0;    // a point load's place within this beyond the member's ends is the end
    double angle = 0;  // member angle, radians, without any plan bearing
    // Start of the element along its member, where the next element starts (the distance of this one's
    // joint J), and the member's length, along the member and in plan.
    double start = 0, next = 0, memberLength = 0;
    double planStart = 0, planNext = 0, planMemberLength = 0;
    bool last = false;  // the element ends at the member's end joint J
    int codeYZ = 0, codeXZ = 0;
    AxisRotation axes{};
};

// Adds the fixed-end forces of the member's loads (local axes) into the record's columns, and collects
// point loads standing on the element's joints.
void addMemberLoads(const ProgramState& s, ElementMatrixRecord& record, std::vector<JointPointLoad>& pointLoads,
                    const AnalysisElementRecord& element, const LoadGeometry& g, const MemberLoadIndex& loads)
{
    const int loadCases = s.LoadCaseCount;
    for (const std::int32_t row : loads.RowsOf(element.Member)) {
        const MemberLoadRecord& load = s.MemberLoadTable[row];
        const int loading = load.LoadCase == 0 ? 1 : load.LoadCase;
        if (loading > loadCases || loading > MaxAnalysisLoadings)
            continue;
        const bool perPlanMetre = load.LoadType == 0;
        if (perPlanMetre && (g.withoutPlanLength || !(g.planLength > 0)))
            continue;  // a load per metre of plan has nothing to act on along a member without plan length
        const double beta = g.angle + (load.Direction == 1 ? HalfPi : 0.0);

        const MemberLoadPiece piece =
            perPlanMetre ? PlaceMemberLoad(load.A1, load.A2, load.Q1, load.Q2, g.planMemberLength, g.planStart,
                                           g.planLength, g.planNext, g.last, g.endReach)
                         : PlaceMemberLoad(load.A1, load.A2, load.Q1, load.Q2, g.memberLength, g.start, g.length,
                                           g.next, g.last, g.endReach);
        if (piece.Kind == PieceKind::None)
            continue;

        // A vertical load per metre of plan lies across a sloping member by Lh / L of its value; a load per
        // metre of plan in direction X is horizontal and lies across the member whole.
        double qI = piece.QI, qJ = piece.QJ;
        if (perPlanMetre && load.Direction != 1) {
            qI *= g.planLength / g.length;
            qJ *= g.planLength / g.length;
        }
        if (!(load.Direction == 2 && load.LoadType == 1 && g.vertical)) {
            qI = -qI;
            qJ = -qJ;
        }
        // Plane 1 (y-z) takes the part along local y, plane 2 (x-z) the part along local x: cos β and -sin β of
        // the load across the member in its vertical plane. An element whose axes are those of a vertical one
        // but which stands off plumb (its axial cosine rounds to 1) has that plane all the same: a vertical load
        // per metre of plan lies across it along its own upward normal, whatever the bearing of its lean.
        double cosB = std::cos(beta), sinB = std::sin(beta);
        if (perPlanMetre && load.Direction != 1 && g.vertical) {
            const Vector3 upward = UpwardNormal(g.dx, g.dy, g.dz);
            cosB = Dot(upward, g.axes[2]);
            sinB = -Dot(upward, g.axes[0]);
        }
        const double yI = qI * cosB, yJ = qJ * cosB;
        const double xI = -qI * sinB, xJ = -qJ * sinB;
        // A load per metre of plan in the member's vertical plane (any direction but X) also pushes along
        // the member of a sloping element, by dz / Lh of its part across the member.
        const bool alongMember = perPlanMetre && load.Direction != 1;

        if (piece.Kind != PieceKind::Span) {
            // A point load on a joint of the member acts on that joint: the fixed ends would take all of it.
            const double axial = alongMember ? qI * g.dz / g.planLength : 0.0;
            const double local[3] = {-xI, -axial, -yI};  // along local x, z, y
            JointPointLoad pointLoad;
            pointLoad.Joint = piece.Kind == PieceKind::AtStartJoint ? element.JointI : element.JointJ;
            pointLoad.Loading = loading;
            pointLoad.Member = element.Member;
            for (int k = 0; k < 3; ++k)
                for (int r = 0; r < 3; ++r)
                    pointLoad.Forces[1 + k] += g.axes[r][k] * local[r];
            pointLoads.push_back(pointLoad);
            continue;
        }

        FixedEndWork work;
        if (yI != 0 || yJ != 0)
            AddFixedEndForces(work, 1, g.length, g.planLength, g.codeYZ, perPlanMetre, piece.Start, piece.Extent,
                              yI, yJ);
        if (xI != 0 || xJ != 0)
            AddFixedEndForces(work, 2, g.length, g.planLength, g.codeXZ, perPlanMetre, piece.Start, piece.Extent,
                              xI, xJ);
        if (alongMember) {
            // Along its axis the element is held at both ends whatever its bending releases: the ends share
            // the axial part as the supports of a simple span share a load (a point load at a of L: b/L and
            // a/L), not as the bending shears of the held beam do.
            const FixedEndTerms whole = PieceFixedEndForces(5, g.planLength, piece.Start, piece.Extent, qI, qJ);
            work.AxialI[1] = static_cast<float>(whole.ShearI * g.dz / g.planLength);
            work.AxialJ[1] = static_cast<float>(whole.ShearJ * g.dz / g.planLength);
        }

        auto add = [&record, loading](int slot, float value) {
            record.FE(slot, loading) = record.FE(slot, loading) + value;
        };
        add(1, -work.ShearI[2]);
        add(2, -(work.AxialI[1] + work.AxialI[2]));
        add(3, -work.ShearI[1]);
        add(4, -work.MomentI[1]);
        add(6, +work.MomentI[2]);
        add(7, -work.ShearJ[2]);
        add(8, -(work.AxialJ[1] + work.AxialJ[2]));
        add(9, -work.ShearJ[1]);
        add(10, +work.MomentJ[1]);
        add(12, -work.MomentJ[2]);
    }
}

// Where one element's build leaves what it makes. Builds of different elements share nothing they
// write, so elements can be built on several threads at once.
struct ElementOutput {
    ElementMatrixRecord& record;
    MemberRecord& member;                      // the element's member with zero section values replaced by 1
    std::vector<JointPointLoad>& pointLoads;   // point loads standing on the element's joints, appended
    double* kept;                              // the stiffness in double, or nullptr
    bool realLength = false;                   // the element's length unrounded (free motions move it)
    bool torsionHeld = false;                  // the element takes torsion (elementTakesTorsion)
};

void buildElement(const ProgramState& s, const JointPlaces& places, std::int32_t e, const MemberLoadIndex& loads,
                  const ElementOutput& out)
{
    const AnalysisElementRecord& element = s.AnalysisElementTable[e];
    ElementMatrixRecord& record = out.record;
    record = ElementMatrixRecord{};
    double* kept = out.kept;
    if (kept)
        std::fill(kept, kept + ElementStiffnessTerms, 0.0);

    out.member = s.MemberTable[element.Member];
    MemberRecord& member = out.member;
    const ElementSection section = ElementSectionOf(s, member);

    const Vector3 placeI = PlaceOf(s, places, element.JointI), placeJ = PlaceOf(s, places, element.JointJ);
    const double dx = placeJ[0] - placeI[0];
    const double dy = placeJ[1] - placeI[1];
    const double dz = placeJ[2] - placeI[2];
    if (!(dx * dx + dy * dy + dz * dz > 0))
        return;  // a zero-length element gets no stiffness and no loads
    const double length = out.realLength ? std::sqrt(dx * dx + dy * dy + dz * dz) : RoundedElementLength(dx, dy, dz);
    if (!(length > 0))
        return;

    LoadGeometry g;
    g.length = length;
    g.planLength = std::sqrt(dx * dx + dy * dy);
    g.dx = dx;
    g.dy = dy;
    g.dz = dz;
    g.vertical = IsVerticalElement(dx, dy, dz);
    g.angle = ElementAngleRadians(member.Angle);
    g.codeYZ = element.EndCodeYZ;
    g.codeXZ = element.EndCodeXZ;
    // The profile keeps its angle whatever the member's plan bearing or the order of its joints.
    g.axes = ElementAxes(dx, dy, dz, g.angle);

    Matrix12 S, T, K;
    LocalStiffness(section, length, g.codeYZ, g.codeXZ, out.torsionHeld, S);
    TransformationMatrix(g.axes, T);
    GlobalStiffness(S, T, K);
    // The record stores its matrices column after column, the kept terms go row after row.
    for (int j = 1; j <= 12; ++j)
        for (int i = 1; i <= 12; ++i) {
            record.K(i, j) = static_cast<float>(K[i][j]);
            record.T(i, j) = static_cast<float>(T[i][j]);
        }
    if (kept)
        for (int i = 1, term = 0; i <= 12; ++i)
            for (int j = i; j <= 12; ++j)
                kept[term++] = K[i][j];  // ElementStiffnessIndex(i, j)

    const Vector3 memberI = PlaceOf(s, places, s.MemberTable[element.Member].JointI);
    const Vector3 memberJ = PlaceOf(s, places, s.MemberTable[element.Member].JointJ);
    g.start = distance(memberI, placeI, false);
    g.next = distance(memberI, placeJ, false);
    g.memberLength = distance(memberI, memberJ, false);
    g.planStart = distance(memberI, placeI, true);
    g.planNext = distance(memberI, placeJ, true);
    g.planMemberLength = distance(memberI, memberJ, true);
    g.last = element.JointJ == s.MemberTable[element.Member].JointJ;
    g.withoutPlanLength = MemberWithoutPlanLength(s, s.MemberTable[element.Member]);
    g.endReach = MemberLoadTolerance(s, s.MemberTable[element.Member]);
    addMemberLoads(s, record, out.pointLoads, element, g, loads);

    // Fixed-end forces to global axes: FEglobal(i) = Σk T(k, i) · FE(k).
    const int loadCases = std::min(s.LoadCaseCount, MaxAnalysisLoadings);
    for (int c = 1; c <= loadCases; ++c) {
        double global[13] = {};
        for (int i = 1; i <= 12; ++i) {
            double sum = 0;
            for (int k = 1; k <= 12; ++k)
                sum += T[k][i] * record.FE(k, c);
            global[i] = sum;
        }
        for (int i = 1; i <= 12; ++i)
            record.FE(i, c) = static_cast<float>(global[i]);
    }
}

// Whether element e takes torsion: the joints at both its ends turn (a.TurningJoints, kept when the supports'
// directions left the equations; as their equations say where the equations are not numbered yet).
bool elementTakesTorsion(const ProgramState& s, const AnalysisState& a, std::int32_t e)
{
    const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
    auto turns = [&](std::int32_t j) {
        if (j >= 1 && static_cast<std::size_t>(j) < a.TurningJoints.size())
            return a.TurningJoints[static_cast<std::size_t>(j)] != 0;
        return hasRotationEquations(s.JointTable[static_cast<std::size_t>(j)]);
    };
    return turns(element.JointI) && turns(element.JointJ);
}

double* keptStiffness(AnalysisState& a, std::int32_t e)
{
    const std::size_t first = (static_cast<std::size_t>(e) - 1) * ElementStiffnessTerms;
    return a.ElementStiffness.size() >= first + ElementStiffnessTerms ? &a.ElementStiffness[first] : nullptr;
}

// Keeps the record's fixed-end forces for the assembly, where LayOutSkyline made room for them.
void keepFixedEndForces(const ProgramState& s, AnalysisState& a, std::int32_t e, const ElementMatrixRecord& record)
{
    const int loadings = std::clamp(s.LoadCaseCount, 0, MaxAnalysisLoadings);
    const std::size_t first = (static_cast<std::size_t>(e) - 1) * 12 * static_cast<std::size_t>(loadings);
    if (a.ElementFixedEndForces.size() < first + 12 * static_cast<std::size_t>(loadings))
        return;
    float* forces = &a.ElementFixedEndForces[first];
    for (int c = 1; c <= loadings; ++c)
        for (int slot = 1; slot <= 12; ++slot)
            forces[(c - 1) * 12 + (slot - 1)] = record.FE(slot, c);
}

// Elements are built a batch at a time: the threads share out the batch's elements, each element into its
// own slot (record bytes, member, point loads), and then the point loads are collected in element order and
// the records go out with one write, made on a thread of its own while the next batch is built. The file
// and the point-load list come out exactly as building one element after the other leaves them.
constexpr std::int32_t BatchElements = 1024;
constexpr std::int64_t PieceElements = 16;

}  // namespace

void BuildElementMatrix(ProgramState& s, AnalysisState& a, std::int32_t e, const MemberLoadIndex& loads)
{
    buildElement(s, a.Places, e, loads,
                 {a.CurrentElementMatrix, s.CurrentMember, a.JointPointLoads, keptStiffness(a, e),
                  betweenMovedJoints(s, jointsFreeMotionsMove(s, a), e), elementTakesTorsion(s, a, e)});
}

bool WriteElementMatrices(ProgramState& s, AnalysisState& a)
{
    RandomAccessFile* file = a.Files.Find(StiffnessFileNumber);
    if (!file)
        return false;
    a.JointPointLoads.clear();
    const MemberLoadIndex loads(s);
    const std::vector<char> moved = jointsFreeMotionsMove(s, a);
    WorkerPool& workers = a.Workers();
    const std::size_t batch = static_cast<std::size_t>(std::min(std::max(s.AnalysisElementCount, 0), BatchElements));
    std::vector<std::byte> buffers[2] = {std::vector<std::byte>(batch * ElementMatrixRecordLength),
                                         std::vector<std::byte>(batch * ElementMatrixRecordLength)};
    std::vector<MemberRecord> members(batch);
    std::vector<std::vector<JointPointLoad>> pointLoads(batch);
    ElementMatrixRecord lastRecord;
    MemberRecord writtenMember;  // the last member of the batch being written
    BackgroundTask writing;      // after the buffers it writes from
    int side = 0;
    for (std::int32_t first = 1; first <= s.AnalysisElementCount; first += BatchElements, side = 1 - side) {
        const std::int32_t count = std::min(BatchElements, s.AnalysisElementCount - first + 1);
        std::vector<std::byte>& bytes = buffers[side];
        workers.ForEachPiece(count, PieceElements, [&](std::int64_t begin, std::int64_t end) {
            ElementMatrixRecord record;
            for (std::int64_t k = begin; k < end; ++k) {
                const std::int32_t e = first + static_cast<std::int32_t>(k);
                pointLoads[k].clear();
                buildElement(s, a.Places, e, loads,
                             {record, members[k], pointLoads[k], keptStiffness(a, e), betweenMovedJoints(s, moved, e),
                              elementTakesTorsion(s, a, e)});
                keepFixedEndForces(s, a, e, record);
                EncodeRecord(record, std::span<std::byte, ElementMatrixRecordLength>(
                                         bytes.data() + k * ElementMatrixRecordLength, ElementMatrixRecordLength));
                if (e == s.AnalysisElementCount)
                    lastRecord = record;
            }
        });
        if (!writing.Finish())
            return false;  // the batch before could not be written
        // What the last element leaves in the records in memory, as when they were used one at a time.
        if (first > 1)
            s.CurrentMember = writtenMember;
        for (std::int32_t k = 0; k < count; ++k)
            a.JointPointLoads.insert(a.JointPointLoads.end(), pointLoads[k].begin(), pointLoads[k].end());
        writtenMember = members[static_cast<std::size_t>(count) - 1];
        writing.Start([file, first, count, &bytes] {
            return file->WriteRecords(
                first, std::span<const std::byte>(bytes.data(), static_cast<std::size_t>(count) * ElementMatrixRecordLength));
        });
    }
    if (!writing.Finish())
        return false;
    if (s.AnalysisElementCount >= 1) {
        s.CurrentMember = writtenMember;
        a.CurrentElementMatrix = lastRecord;
    }
    return file->Flush();
}

}  // namespace kiv3d
