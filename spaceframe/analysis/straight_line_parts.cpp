#include "spaceframe/analysis/straight_line_parts.h"

#include "spaceframe/analysis/joint_parts.h"
#include "spaceframe/analysis/vector3.h"

#include <algorithm>
#include <cmath>

namespace kiv3d {

namespace {

Vector3 placeOf(const JointRecord& joint) { return {double(joint.X), double(joint.Y), double(joint.Z)}; }

// The joint of `joints` farthest from `from`.
std::int32_t farthestFrom(const ProgramState& s, const std::vector<std::int32_t>& joints, const Vector3& from)
{
    std::int32_t farthest = joints.front();
    double distance = -1;
    for (const std::int32_t j : joints) {
        const double d = Norm(Minus(placeOf(s.JointTable[static_cast<std::size_t>(j)]), from));
        if (d > distance) {
            distance = d;
            farthest = j;
        }
    }
    return farthest;
}

// Lays one part's joints on the line through its two farthest joints, when they all lie within
// `tolerance` of it.
// `joints` in ascending order.
void layPart(ProgramState& s, const std::vector<std::int32_t>& joints,
             const std::vector<std::pair<std::int32_t, std::int32_t>>& elements, double tolerance, TypedPlaces& typed)
{
    if (joints.size() < 3)
        return;  // two joints lie on their line exactly
    const std::int32_t a = farthestFrom(s, joints, placeOf(s.JointTable[static_cast<std::size_t>(joints.front())]));
    const Vector3 p0 = placeOf(s.JointTable[static_cast<std::size_t>(a)]);
    const std::int32_t b = farthestFrom(s, joints, p0);
    const Vector3 along = Minus(placeOf(s.JointTable[static_cast<std::size_t>(b)]), p0);
    const double extent = Norm(along);
    if (!(extent > 0) || !std::isfinite(extent))
        return;
    const Vector3 unit{along[0] / extent, along[1] / extent, along[2] / extent};

    // Each joint's place on the line; a coordinate all the part's joints share stays as typed, so a beam
    // typed at one level keeps that level exactly. Its two farthest joints sharing one is not enough: a
    // joint between them typed off that coordinate comes onto the line too.
    std::array<bool, 3> shared{true, true, true};
    for (const std::int32_t j : joints) {
        const Vector3 p = placeOf(s.JointTable[static_cast<std::size_t>(j)]);
        for (std::size_t k = 0; k < 3; ++k)
            shared[k] = shared[k] && p[k] == p0[k];
    }
    std::vector<std::pair<std::int32_t, Vector3>> onLine;
    onLine.reserve(joints.size());
    for (const std::int32_t j : joints) {
        const Vector3 p = placeOf(s.JointTable[static_cast<std::size_t>(j)]);
        const Vector3 offset = Minus(p, p0);
        const double t = Dot(offset, unit);
        Vector3 q{};
        double off = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            q[k] = shared[k] ? p[k] : p0[k] + t * unit[k];
            off += (q[k] - p[k]) * (q[k] - p[k]);
        }
        if (!(std::sqrt(off) <= tolerance))
            return;
        onLine.push_back({j, q});
    }
    // `joints` is in ascending order, and so is `onLine`.
    auto placeOnLine = [&onLine](std::int32_t j) {
        return std::lower_bound(onLine.begin(), onLine.end(), j,
                                [](const auto& entry, std::int32_t joint) { return entry.first < joint; })
            ->second;
    };
    // Elements along the line keep their length: one across it would lose it.
    for (const auto& [i, j] : elements) {
        const double typedLength = Norm(Minus(placeOf(s.JointTable[static_cast<std::size_t>(j)]),
                                              placeOf(s.JointTable[static_cast<std::size_t>(i)])));
        const double lineLength = Norm(Minus(placeOnLine(j), placeOnLine(i)));
        if (!(std::fabs(lineLength - typedLength) <= 0.01 * typedLength))
            return;
    }
    for (const auto& [j, q] : onLine) {
        JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        const std::array<float, 3> place{static_cast<float>(q[0]), static_cast<float>(q[1]), static_cast<float>(q[2])};
        if (place[0] == joint.X && place[1] == joint.Y && place[2] == joint.Z)
            continue;
        typed.push_back({j, {joint.X, joint.Y, joint.Z}});
        joint.X = place[0];
        joint.Y = place[1];
        joint.Z = place[2];
    }
}

}  // namespace

TypedPlaces LayStraightPartsOnTheirLines(ProgramState& s, double tolerance)
{
    TypedPlaces typed;
    const std::int32_t jointCount = std::clamp<std::int32_t>(s.JointCount, 0, static_cast<std::int32_t>(s.JointTable.size()) - 1);
    const std::size_t joints = static_cast<std::size_t>(jointCount) + 1;
    JointParts connected(joints);
    auto valid = [jointCount](std::int32_t j) { return j >= 1 && j <= jointCount; };
    std::vector<std::uint8_t> used(joints, 0);
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        if (!valid(element.JointI) || !valid(element.JointJ))
            return typed;
        used[static_cast<std::size_t>(element.JointI)] = used[static_cast<std::size_t>(element.JointJ)] = 1;
        connected.Join(element.JointI, element.JointJ);
    }
    // The joints and elements of each part, by its root.
    std::vector<std::vector<std::int32_t>> partJoints(joints);
    std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> partElements(joints);
    for (std::int32_t j = 1; j <= jointCount; ++j)
        if (used[static_cast<std::size_t>(j)])
            partJoints[static_cast<std::size_t>(connected.Root(j))].push_back(j);
    for (std::int32_t e = 1; e <= s.AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s.AnalysisElementTable[static_cast<std::size_t>(e)];
        partElements[static_cast<std::size_t>(connected.Root(element.JointI))].push_back({element.JointI, element.JointJ});
    }
    for (std::size_t r = 1; r < joints; ++r)
        if (!partJoints[r].empty())
            layPart(s, partJoints[r], partElements[r], tolerance, typed);
    return typed;
}

void RestoreTypedPlaces(ProgramState& s, TypedPlaces& places)
{
    for (const auto& [j, place] : places) {
        JointRecord& joint = s.JointTable[static_cast<std::size_t>(j)];
        joint.X = place[0];
        joint.Y = place[1];
        joint.Z = place[2];
    }
    places.clear();
}

}  // namespace kiv3d
