// Generation lines of a ".S2K" file: the frontal joint generation (a JOINT line
// with "FGEN=") and the member generation (a FRAME line "GEN=").
//
// Both work on working lists of model rows, row 0 blank and rows 1..size()-1 in
// use, and find joints and members by their file numbers (`ExternalNumber`).
// A member's JointI and JointJ hold file numbers of joints while a file is read.
// New rows are added at the end; the old rows they replace are removed and the
// later rows move up. Templates, so that any record with the model's field
// names (X, Y, Z, ExternalNumber; JointI, JointJ, ExternalNumber) can be used.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "spaceframe/exchange/read_s2k_number.h"
#include "spaceframe/exchange/s2k_keyed_line.h"
#include "spaceframe/exchange/split_s2k_line.h"

namespace kiv3d {

enum class S2kGenerationOutcome {
    Done,
    MissingJoint,    // a base or end joint named by the line is not in the model
    MissingMember,   // the base member named by the line is not in the model
    BadCounts,       // numbers and steps that give no whole positive count
    NoDirections,    // no usable direction (member generation without IINC/JINC)
    TableFull,       // the rows would not fit in the model tables
};

// Joints on a line between two joints, nearest to the first first.
struct S2kLineScan {
    std::vector<std::int32_t> numbers;
    std::vector<std::size_t> rows;
    std::size_t Count() const { return numbers.size(); }
};

namespace s2k_detail {

constexpr double kLevelTolerance = 0.1;   // m: joints on the same level
constexpr double kLineTolerance = 0.01;   // m: joints on the line

template <class Row>
std::size_t LastRowNumbered(const std::vector<Row>& rows, std::int32_t number) {
    for (std::size_t r = rows.size(); r-- > 1;)
        if (rows[r].ExternalNumber == number) return r;
    return 0;
}

// Removes rows 1.. whose number is not above 0, keeping the order of the rest.
template <class Row>
void RemoveUnnumberedRows(std::vector<Row>& rows) {
    if (rows.empty()) return;
    auto first = rows.begin() + 1;
    rows.erase(std::remove_if(first, rows.end(), [](const Row& r) { return r.ExternalNumber <= 0; }),
               rows.end());
}

inline double PlanDistance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

}  // namespace s2k_detail

// Frontal joint generation from the values of the key at position k (the "FGEN=" text):
// base joint G1, then up to three pairs (last joint, number step). The grid
// point (i1, i2, i3) lies at the base plus the offsets of the axis joints
// G1 + i1*s1, G1 + i2*s2 and G1 + i3*s3 and takes that number; old joints with
// the numbers of new ones are replaced. Missing pairs (step 0) count as one
// position. `capacity` is the most joint rows the model can hold.
template <class Joint>
S2kGenerationOutcome GenerateJointGrid(std::vector<Joint>& joints, const S2kFields& fields, int k,
                                       std::size_t capacity) {
    using namespace s2k_detail;
    // The values of the key, up to the next key.
    std::array<double, 11> g{};
    for (int i = 1; i <= 10 && k + i <= fields.count && !IsS2kKeyText(fields, k + i); ++i)
        g[i] = S2kPlainValue(fields[k + i]);

    // Directions in order of their steps; a missing direction goes last.
    struct Direction { double end; double step; };
    std::array<Direction, 3> d{{{g[2], g[3]}, {g[4], g[5]}, {g[6], g[7]}}};
    const auto key = [](const Direction& x) {
        return x.step > 0 ? x.step : std::numeric_limits<double>::infinity();
    };
    if (key(d[0]) > key(d[1])) std::swap(d[0], d[1]);
    if (key(d[0]) > key(d[2])) std::swap(d[0], d[2]);
    if (key(d[1]) > key(d[2])) std::swap(d[1], d[2]);

    const double base = g[1];
    if (!(base > 0)) return S2kGenerationOutcome::BadCounts;
    std::array<double, 3> counts{};
    std::array<std::int64_t, 3> steps{};
    for (int a = 0; a < 3; ++a) {
        counts[a] = 1;
        if (!(d[a].step > 0)) continue;
        // A count that is not whole is rounded, so the loops always end.
        counts[a] = std::nearbyint((d[a].end - base) / d[a].step) + 1;
        steps[a] = RoundS2kNumber(d[a].step);
        if (!(counts[a] >= 1) || steps[a] <= 0) return S2kGenerationOutcome::BadCounts;
    }
    const double total = counts[0] * counts[1] * counts[2];
    if (total > static_cast<double>(capacity)) return S2kGenerationOutcome::TableFull;

    const std::int32_t baseNumber = RoundS2kNumber(base);
    if (LastRowNumbered(joints, baseNumber) == 0) return S2kGenerationOutcome::MissingJoint;
    for (const Direction& x : d)
        if (x.end > 0 && LastRowNumbered(joints, RoundS2kNumber(x.end)) == 0)
            return S2kGenerationOutcome::MissingJoint;

    const std::size_t start = joints.size();
    std::unordered_map<std::int32_t, std::size_t> firstRow;
    for (std::size_t r = 1; r < start; ++r) firstRow.try_emplace(joints[r].ExternalNumber, r);

    // The base is measured like the axis joints (their first rows), so a base
    // number given twice still puts the grid on the first one.
    const Joint pb = joints[firstRow.at(baseNumber)];
    struct Point { double x, y, z; };
    // The offset from the base of the axis joint numbered n; a missing joint
    // keeps the offset of the lookup before.
    const auto offsetOf = [&](std::int64_t n, Point& p) {
        const auto it = firstRow.find(static_cast<std::int32_t>(n));
        if (it != firstRow.end()) {
            const Joint& j = joints[it->second];
            p = {j.X - pb.X, j.Y - pb.Y, j.Z - pb.Z};
        }
    };

    std::vector<Joint> added;
    added.reserve(static_cast<std::size_t>(total));
    Point d1{}, d2{}, d3{};
    const auto n1 = static_cast<std::int64_t>(counts[0]);
    const auto n2 = static_cast<std::int64_t>(counts[1]);
    const auto n3 = static_cast<std::int64_t>(counts[2]);
    for (std::int64_t i3 = 0; i3 < n3; ++i3) {
        offsetOf(baseNumber + i3 * steps[2], d3);
        for (std::int64_t i2 = 0; i2 < n2; ++i2) {
            offsetOf(baseNumber + i2 * steps[1], d2);
            for (std::int64_t i1 = 0; i1 < n1; ++i1) {
                offsetOf(baseNumber + i1 * steps[0], d1);
                Joint j{};
                const std::int64_t number = baseNumber + i1 * steps[0] + i2 * steps[1] + i3 * steps[2];
                if (number > std::numeric_limits<std::int32_t>::max()) return S2kGenerationOutcome::BadCounts;
                j.ExternalNumber = static_cast<std::int32_t>(number);
                j.X = static_cast<decltype(j.X)>(pb.X + d1.x + d2.x + d3.x);
                j.Y = static_cast<decltype(j.Y)>(pb.Y + d1.y + d2.y + d3.y);
                j.Z = static_cast<decltype(j.Z)>(pb.Z + d1.z + d2.z + d3.z);
                added.push_back(j);
            }
        }
    }

    std::unordered_set<std::int32_t> newNumbers;
    for (const Joint& j : added) newNumbers.insert(j.ExternalNumber);
    std::size_t kept = 0;
    for (std::size_t r = 1; r < start; ++r)
        if (joints[r].ExternalNumber > 0 && !newNumbers.count(joints[r].ExternalNumber)) ++kept;
    if (kept + added.size() > capacity) return S2kGenerationOutcome::TableFull;

    for (std::size_t r = 1; r < start; ++r)
        if (newNumbers.count(joints[r].ExternalNumber)) joints[r].ExternalNumber = 0;
    joints.insert(joints.end(), added.begin(), added.end());
    RemoveUnnumberedRows(joints);
    return S2kGenerationOutcome::Done;
}

// The joints on the line from joint a to joint b, with a and b themselves,
// sorted by distance from a. A line in plan takes the joints on the level of a
// (within 0.1 m) lying on it within 0.01 m; a vertical line takes the joints
// above one another. No joints when either end is missing or both coincide.
template <class Joint>
S2kLineScan ScanJointLine(const std::vector<Joint>& joints, std::int32_t a, std::int32_t b) {
    using namespace s2k_detail;
    S2kLineScan scan;
    const std::size_t ra = LastRowNumbered(joints, a);
    const std::size_t rb = LastRowNumbered(joints, b);
    if (ra == 0 || rb == 0) return scan;
    const Joint& A = joints[ra];
    const Joint& B = joints[rb];
    const double plan = PlanDistance(A.X, A.Y, B.X, B.Y);
    const double rise = std::abs(B.Z - A.Z);
    const bool vertical = !(plan > 0);
    if (vertical && !(rise > 0)) return scan;

    const auto distanceFromA = [&](const Joint& j) {
        return vertical ? std::abs(j.Z - A.Z) : PlanDistance(A.X, A.Y, j.X, j.Y);
    };
    const auto onLine = [&](const Joint& j) {
        if (vertical) {
            return PlanDistance(A.X, A.Y, j.X, j.Y) < kLineTolerance &&
                   std::abs(j.Z - A.Z) + std::abs(j.Z - B.Z) < rise + kLineTolerance;
        }
        if (std::abs(j.Z - A.Z) > kLevelTolerance) return false;
        const double cross = (B.X - A.X) * (j.Y - A.Y) - (B.Y - A.Y) * (j.X - A.X);
        return std::abs(cross) / plan < kLineTolerance &&
               PlanDistance(A.X, A.Y, j.X, j.Y) + PlanDistance(B.X, B.Y, j.X, j.Y) < plan + kLineTolerance;
    };

    std::unordered_set<std::int32_t> seen;
    std::vector<std::pair<double, std::size_t>> found;  // distance, row
    const auto add = [&](std::size_t r) {
        if (seen.insert(joints[r].ExternalNumber).second) found.emplace_back(distanceFromA(joints[r]), r);
    };
    add(ra);
    for (std::size_t r = 1; r < joints.size(); ++r)
        if (onLine(joints[r])) add(r);
    add(rb);
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [dist, r] : found) {
        scan.numbers.push_back(joints[r].ExternalNumber);
        scan.rows.push_back(r);
    }
    return scan;
}

// Member generation "GEN=M1, End1, Step1, End2, Step2 IINC=DI1, DI2 JINC=DJ1, DJ2":
// copies of base member M1 along the joint line from its joint I to joint
// I + DI1 (one member per joint of that line, the base member's place
// included), and for each of them along the line of direction 2. Old members
// on the joints of new ones are replaced. `capacity` is the most member rows.
template <class Member, class Joint>
S2kGenerationOutcome GenerateMembers(std::vector<Member>& members, const std::vector<Joint>& joints,
                                     const S2kFields& fields, std::size_t capacity) {
    using namespace s2k_detail;
    // The keys wherever they stand; whole keys only: "XIINC=" or "JINCR=" are other programs' keys, not the steps.
    S2kKeyedLine keyed;
    ReadS2kKeys(fields, keyed);
    const S2kField* gen = keyed.Find("GEN");
    const S2kField* iinc = keyed.Find("IINC");
    const S2kField* jinc = keyed.Find("JINC");
    // Value k (from 1) of a key; 0 where the key gives none.
    const auto value = [&](const S2kField* field, int k) {
        return field != nullptr && k <= field->Count ? S2kPlainValue(fields[field->First + k - 1]) : 0.0;
    };
    const double m1 = value(gen, 1);
    const std::size_t baseRow = LastRowNumbered(members, RoundS2kNumber(m1));
    if (baseRow == 0) return S2kGenerationOutcome::MissingMember;
    const Member base = members[baseRow];

    const int k = iinc != nullptr && jinc != nullptr ? iinc->Count : 0;
    if (k < 1) return S2kGenerationOutcome::NoDirections;

    struct Step { std::size_t count = 0; double dI = 0, dJ = 0, dM = 0; };
    // Direction r: GEN= gives its last member and step as values 2r and 2r + 1, IINC= and JINC= its steps of the
    // ends as value r.
    const auto direction = [&](int r) {
        Step s;
        if (k < r || !(value(gen, 2 * r + 1) > 0)) return s;
        const double di = value(iinc, r), dj = value(jinc, r), end = value(gen, 2 * r);
        const std::int64_t target = static_cast<std::int64_t>(base.JointI) + RoundS2kNumber(di);
        if (target > std::numeric_limits<std::int32_t>::max() || target < 1) return s;
        const S2kLineScan scan = ScanJointLine(joints, base.JointI, static_cast<std::int32_t>(target));
        if (scan.Count() < 2) return s;
        const double span = static_cast<double>(scan.Count() - 1);
        s.count = scan.Count();
        s.dI = di / span;
        s.dJ = dj / span;
        s.dM = (end - m1) / span;
        return s;
    };
    const Step one = direction(1);
    const Step two = direction(2);
    if (one.count == 0) return S2kGenerationOutcome::Done;

    const std::size_t perLine = std::max<std::size_t>(two.count, 1);
    if (static_cast<double>(one.count) * perLine > static_cast<double>(capacity))
        return S2kGenerationOutcome::TableFull;

    const auto shifted = [](auto value, double by) {
        return RoundS2kNumber(static_cast<double>(value) + by);
    };
    std::vector<Member> added;
    for (std::size_t r1 = 0; r1 < one.count; ++r1) {
        Member row = base;
        row.ExternalNumber = RoundS2kNumber(m1 + r1 * one.dM);
        row.JointI = shifted(base.JointI, r1 * one.dI);
        row.JointJ = shifted(base.JointJ, r1 * one.dJ);
        added.push_back(row);
        for (std::size_t r2 = 1; r2 < two.count; ++r2) {
            Member copy = row;
            copy.ExternalNumber = shifted(row.ExternalNumber, r2 * two.dM);
            copy.JointI = shifted(row.JointI, r2 * two.dI);
            copy.JointJ = shifted(row.JointJ, r2 * two.dJ);
            added.push_back(copy);
        }
    }

    const std::size_t start = members.size();
    std::unordered_set<std::uint64_t> ends;
    const auto endKey = [](const Member& m) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(m.JointI)) << 32) |
               static_cast<std::uint32_t>(m.JointJ);
    };
    for (const Member& m : added) ends.insert(endKey(m));
    std::size_t kept = 0;
    for (std::size_t r = 1; r < start; ++r)
        if (members[r].ExternalNumber > 0 && !ends.count(endKey(members[r]))) ++kept;
    if (kept + added.size() > capacity) return S2kGenerationOutcome::TableFull;

    for (std::size_t r = 1; r < start; ++r)
        if (ends.count(endKey(members[r]))) members[r].ExternalNumber = 0;
    members.insert(members.end(), added.begin(), added.end());
    RemoveUnnumberedRows(members);
    return S2kGenerationOutcome::Done;
}

}  // namespace kiv3d
