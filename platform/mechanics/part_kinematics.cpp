#include "platform/mechanics/part_kinematics.h"

#include <algorithm>
#include <deque>

namespace platform::mechanics {

namespace {

// The bodies in the order a breadth-first walk over their neighbours from `start` reaches them, then those
// it does not reach.
std::vector<int> breadthFirstOrder(const std::vector<std::vector<int>>& next, int start)
{
    const std::size_t count = next.size();
    std::vector<int> order;
    std::vector<std::uint8_t> seen(count, 0);
    std::deque<int> queue{start};
    seen[static_cast<std::size_t>(start)] = 1;
    while (!queue.empty()) {
        const int b = queue.front();
        queue.pop_front();
        order.push_back(b);
        for (const int c : next[static_cast<std::size_t>(b)])
            if (!seen[static_cast<std::size_t>(c)]) {
                seen[static_cast<std::size_t>(c)] = 1;
                queue.push_back(c);
            }
    }
    for (std::size_t b = 0; b < count; ++b)
        if (!seen[b])
            order.push_back(static_cast<int>(b));
    return order;
}

}  // namespace

PartKinematics::PartKinematics(const FrameStructure& frame, const FramePart& part, const std::vector<ElementGeometry>& geometry,
                               const std::vector<int>& bodyOf, std::vector<int>& localOf)
    : frame_(frame), part_(part), geometry_(geometry), localOf_(localOf)
{
    const std::size_t n = part.joints.size();
    moves_.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        localOf_[static_cast<std::size_t>(part.joints[i])] = static_cast<int>(i);
        const FrameJoint& joint = frame_.joints[static_cast<std::size_t>(part.joints[i])];
        moves_[i] = static_cast<Directions>(joint.unknowns & ~joint.held & frame_.space);
    }
    for (int d = 0; d < DirectionCount; ++d)
        if (Has(frame_.space, d))
            bodyColumn_[d] = bodyColumns_++;
    gatherBodies(bodyOf);
    measure();
    bodyOrder();
    buildRows();
    turnToOwnAxes();
}

int PartKinematics::Bodies() const
{
    int moving = 0;
    for (std::size_t b = 0; b < bodies_.size(); ++b)
        moving += columnCount(b) > 0 ? 1 : 0;
    return moving;
}

bool PartKinematics::OneBody() const
{
    int withEquations = 0;
    for (const Body& body : bodies_) {
        const bool any = std::any_of(body.joints.begin(), body.joints.end(), [&](int i) {
            return (frame_.joints[static_cast<std::size_t>(part_.joints[static_cast<std::size_t>(i)])].unknowns & frame_.space) != 0;
        });
        withEquations += any ? 1 : 0;
    }
    return withEquations == 1;
}

Vector3 PartKinematics::place(std::size_t i) const { return frame_.joints[static_cast<std::size_t>(part_.joints[i])].place; }

int PartKinematics::columnCount(std::size_t b) const
{
    const Body& body = bodies_[b];
    if (body.whole())
        return bodyColumns_;
    int count = 0;
    for (int d = 0; d < DirectionCount; ++d)
        count += body.columnOf[d] >= 0 ? 1 : 0;
    return count;
}

// Bodies: joints that rigid elements join, each body numbered as the part first reaches it.
void PartKinematics::gatherBodies(const std::vector<int>& bodyOf)
{
    const std::size_t n = part_.joints.size();
    bodyOf_.assign(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        const int root = bodyOf[static_cast<std::size_t>(part_.joints[i])];
        const int rootLocal = localOf_[static_cast<std::size_t>(root)];
        if (bodyOf_[static_cast<std::size_t>(rootLocal)] < 0) {
            bodyOf_[static_cast<std::size_t>(rootLocal)] = static_cast<int>(bodies_.size());
            bodies_.emplace_back();
        }
        bodyOf_[i] = bodyOf_[static_cast<std::size_t>(rootLocal)];
        bodies_[static_cast<std::size_t>(bodyOf_[i])].joints.push_back(static_cast<int>(i));
    }
}

// The part's mean and shortest element lengths, and how far its joints stand from the origin.
void PartKinematics::measure()
{
    double lengthSum = 0;
    int lengths = 0;
    for (const int e : part_.elements) {
        const ElementGeometry& g = geometry_[static_cast<std::size_t>(e)];
        if (!g.valid)
            continue;
        lengthSum += g.length;
        ++lengths;
        if (shortest_ == 0 || g.length < shortest_)
            shortest_ = g.length;
    }
    lref_ = lengths > 0 ? lengthSum / lengths : 1.0;
    for (std::size_t i = 0; i < part_.joints.size(); ++i)
        reach_ = std::max(reach_, ReachOf(place(i)));
}

// Per body, the bodies its elements join it to.
std::vector<std::vector<int>> PartKinematics::bodyNeighbours() const
{
    std::vector<std::vector<int>> next(bodies_.size());
    for (const int e : part_.elements) {
        const FrameElement& element = frame_.elements[static_cast<std::size_t>(e)];
        const int a = bodyOf_[static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.jointI)])];
        const int b = bodyOf_[static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.jointJ)])];
        if (a != b) {
            next[static_cast<std::size_t>(a)].push_back(b);
            next[static_cast<std::size_t>(b)].push_back(a);
        }
    }
    return next;
}

// Orders the bodies breadth first from a far body, so that the normal equations keep a narrow profile,
// and numbers their columns.
void PartKinematics::bodyOrder()
{
    const std::vector<std::vector<int>> next = bodyNeighbours();
    const std::vector<int> order = next.empty() ? std::vector<int>{} : breadthFirstOrder(next, breadthFirstOrder(next, 0).back());
    columns_ = 0;
    for (const int b : order) {
        Body& body = bodies_[static_cast<std::size_t>(b)];
        body.firstColumn = columns_;
        if (body.whole()) {
            for (const int i : body.joints)
                body.centre = Plus(body.centre, place(static_cast<std::size_t>(i)));
            body.centre = Scaled(body.centre, 1.0 / double(body.joints.size()));
            columns_ += bodyColumns_;
        } else {
            for (int d = 0; d < DirectionCount; ++d)
                if (Moves(static_cast<std::size_t>(body.joints.front()), d))
                    body.columnOf[d] = columns_++;
        }
    }
    bodyOfColumn_.assign(static_cast<std::size_t>(columns_), 0);
    for (std::size_t b = 0; b < bodies_.size(); ++b)
        for (int c = bodies_[b].firstColumn; c < bodies_[b].firstColumn + columnCount(b); ++c)
            bodyOfColumn_[static_cast<std::size_t>(c)] = static_cast<int>(b);
}

// Adds `factor` times the motion of joint direction (local joint i, d) to `row`: a body's translation t
// (scaled by the part's mean element length) and turn w give u = t + w × r.
void PartKinematics::addTerms(std::size_t i, int d, double factor, SparseRow& row) const
{
    const Body& body = bodies_[static_cast<std::size_t>(bodyOf_[i])];
    if (!body.whole()) {
        if (body.columnOf[d] >= 0)
            row.push_back({body.columnOf[d], factor * (IsTurn(d) ? 1.0 : lref_)});
        return;
    }
    const int c = body.firstColumn;
    if (IsTurn(d)) {
        if (bodyColumn_[d] >= 0)
            row.push_back({c + bodyColumn_[d], factor});
        return;
    }
    const int k = d, a = (k + 1) % 3, b = (k + 2) % 3;
    const Vector3 r = Minus(place(i), body.centre);
    if (bodyColumn_[k] >= 0)
        row.push_back({c + bodyColumn_[k], factor * lref_});
    if (bodyColumn_[TurnX + a] >= 0)
        row.push_back({c + bodyColumn_[TurnX + a], factor * r[static_cast<std::size_t>(b)]});
    if (bodyColumn_[TurnX + b] >= 0)
        row.push_back({c + bodyColumn_[TurnX + b], -factor * r[static_cast<std::size_t>(a)]});
}

// The motion of one own column (full numbering) over the joint directions of its body.
std::vector<std::pair<std::size_t, double>> PartKinematics::expandColumn(int c) const
{
    const std::size_t b = static_cast<std::size_t>(bodyOfColumn_[static_cast<std::size_t>(c)]);
    const int first = bodies_[b].firstColumn, count = columnCount(b);
    double x[DirectionCount] = {};
    for (int i = 0; i < count; ++i)
        x[i] = turns_[b].empty() ? (i == c - first ? 1.0 : 0.0) : turns_[b][static_cast<std::size_t>(i * count + (c - first))];
    std::vector<std::pair<std::size_t, double>> terms;
    SparseRow parts;
    for (const int i : bodies_[b].joints)
        for (int d = 0; d < DirectionCount; ++d) {
            if (!Moves(static_cast<std::size_t>(i), d))
                continue;
            parts.clear();
            addTerms(static_cast<std::size_t>(i), d, 1.0, parts);
            double value = 0;
            for (const auto& [col, v] : parts)
                if (col >= first && col < first + count)
                    value += v * x[col - first];
            if (value != 0)
                terms.push_back({static_cast<std::size_t>(i) * DirectionCount + static_cast<std::size_t>(d), value});
        }
    return terms;
}

// The motion of every joint direction of the part under a vector over the active columns.
std::vector<double> PartKinematics::expand(const std::vector<double>& active) const
{
    const std::vector<double> x = fullColumnsOf(active);
    std::vector<double> motion(part_.joints.size() * DirectionCount, 0.0);
    SparseRow terms;
    for (std::size_t i = 0; i < part_.joints.size(); ++i)
        for (int d = 0; d < DirectionCount; ++d) {
            if (!Moves(i, d))
                continue;
            terms.clear();
            addTerms(i, d, 1.0, terms);
            double value = 0;
            for (const auto& [c, v] : terms)
                value += v * x[static_cast<std::size_t>(c)];
            motion[i * DirectionCount + static_cast<std::size_t>(d)] = value;
        }
    return motion;
}

// A vector over the active columns back on every column, each body's from its own axes: x = Q x'.
std::vector<double> PartKinematics::fullColumnsOf(const std::vector<double>& active) const
{
    std::vector<double> turned(static_cast<std::size_t>(fullColumns_), 0.0);
    for (std::size_t a = 0; a < active.size(); ++a)
        turned[static_cast<std::size_t>(activeColumns_[a])] = active[a];
    std::vector<double> x = turned;
    for (std::size_t b = 0; b < bodies_.size(); ++b) {
        if (turns_[b].empty())
            continue;
        const int first = bodies_[b].firstColumn, count = columnCount(b);
        for (int i = 0; i < count; ++i) {
            double sum = 0;
            for (int j = 0; j < count; ++j)
                sum += turns_[b][static_cast<std::size_t>(i * count + j)] * turned[static_cast<std::size_t>(first + j)];
            x[static_cast<std::size_t>(first + i)] = sum;
        }
    }
    return x;
}

// A vector over every column on the active ones, each body's in its own axes (x' = Qᵀ x), less the
// columns that left the system.
std::vector<double> PartKinematics::activeColumnsOf(const std::vector<double>& full) const
{
    std::vector<double> turned = full;
    for (std::size_t b = 0; b < bodies_.size(); ++b) {
        if (turns_[b].empty())
            continue;
        const int first = bodies_[b].firstColumn, count = columnCount(b);
        for (int j = 0; j < count; ++j) {
            double sum = 0;
            for (int i = 0; i < count; ++i)
                sum += turns_[b][static_cast<std::size_t>(i * count + j)] * full[static_cast<std::size_t>(first + i)];
            turned[static_cast<std::size_t>(first + j)] = sum;
        }
    }
    std::vector<double> active;
    for (const int c : activeColumns_)
        active.push_back(turned[static_cast<std::size_t>(c)]);
    return active;
}

// The move (m) and turn (rad) of each local joint under `x` (every column), a supported direction of a
// body's joint included.
JointMotions PartKinematics::jointMotions(const std::vector<double>& x) const
{
    JointMotions motion(part_.joints.size());
    SparseRow terms;
    for (std::size_t i = 0; i < part_.joints.size(); ++i)
        for (int d = 0; d < DirectionCount; ++d) {
            terms.clear();
            addTerms(i, d, 1.0, terms);
            double value = 0;
            for (const auto& [c, v] : terms)
                value += v * x[static_cast<std::size_t>(c)];
            motion[i][IsTurn(d) ? 1 : 0][static_cast<std::size_t>(d % 3)] = value;
        }
    return motion;
}

}  // namespace platform::mechanics
