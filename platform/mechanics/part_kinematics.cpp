#include "platform/mechanics/part_kinematics.h"

#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/joined_sets.h"
#include "platform/mechanics/symmetric_eigen.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace platform::mechanics {

namespace {

using namespace thresholds;

}  // namespace

std::vector<FramePart> PartsOf(const FrameStructure& frame)
{
    const int joints = static_cast<int>(frame.joints.size());
    if (joints == 0)
        return {};
    JoinedSets connected(joints - 1);
    std::vector<std::uint8_t> used(static_cast<std::size_t>(joints), 0);
    for (const FrameElement& element : frame.elements) {
        used[static_cast<std::size_t>(element.jointI)] = used[static_cast<std::size_t>(element.jointJ)] = 1;
        connected.Join(element.jointI, element.jointJ);
    }
    std::vector<int> partOfSet(static_cast<std::size_t>(joints), -1);
    std::vector<FramePart> parts;
    for (int j = 0; j < joints; ++j) {
        if (!used[static_cast<std::size_t>(j)])
            continue;
        int& part = partOfSet[static_cast<std::size_t>(connected.Find(j))];
        if (part < 0) {
            part = static_cast<int>(parts.size());
            parts.emplace_back();
        }
        parts[static_cast<std::size_t>(part)].joints.push_back(j);
    }
    for (std::size_t e = 0; e < frame.elements.size(); ++e) {
        const int set = connected.Find(frame.elements[e].jointI);
        parts[static_cast<std::size_t>(partOfSet[static_cast<std::size_t>(set)])].elements.push_back(static_cast<int>(e));
    }
    return parts;
}

const Vector3& FrameVectorOf(const ElementGeometry& geometry, FrameVector vector)
{
    switch (vector) {
    case Across0: return geometry.across[0];
    case Across1: return geometry.across[1];
    case TurnAxis0: return geometry.turnAxis[0];
    case TurnAxis1: return geometry.turnAxis[1];
    default: return geometry.along;
    }
}

ElementGeometry GeometryOf(const FrameStructure& frame, const FrameElement& element, const Vector3& typedAlong)
{
    ElementGeometry g;
    const ElementAxis axis = AxisOf(frame, element);
    if (!(axis.length > 0))
        return g;
    g.valid = true;
    g.along = axis.along;
    g.length = axis.length;
    if (element.rigid && !element.bed)
        return g;  // no rows: its joints move as one body
    for (int p = 0; p < element.planes; ++p) {
        Vector3 across = TurnedWith(element.bending[p].across, typedAlong, axis.along);
        // Square to the axis and of unit size, whatever rounding the turn left.
        across = Minus(across, Scaled(axis.along, Dot(across, axis.along)));
        const double size = Norm(across);
        if (!(size > 0)) {
            g.valid = false;
            return g;
        }
        g.across[p] = Scaled(across, 1 / size);
        g.turnAxis[p] = Cross(axis.along, g.across[p]);
    }
    return g;
}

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
    // Bodies: joints that rigid elements join.
    bodyOf_.assign(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        const int root = bodyOf[static_cast<std::size_t>(part.joints[i])];
        const int rootLocal = localOf_[static_cast<std::size_t>(root)];
        if (bodyOf_[static_cast<std::size_t>(rootLocal)] < 0) {
            bodyOf_[static_cast<std::size_t>(rootLocal)] = static_cast<int>(bodies_.size());
            bodies_.emplace_back();
        }
        bodyOf_[i] = bodyOf_[static_cast<std::size_t>(rootLocal)];
        bodies_[static_cast<std::size_t>(bodyOf_[i])].joints.push_back(static_cast<int>(i));
    }
    double lengthSum = 0;
    int lengths = 0;
    for (const int e : part.elements) {
        const ElementGeometry& g = geometry_[static_cast<std::size_t>(e)];
        if (!g.valid)
            continue;
        lengthSum += g.length;
        ++lengths;
        if (shortest_ == 0 || g.length < shortest_)
            shortest_ = g.length;
    }
    lref_ = lengths > 0 ? lengthSum / lengths : 1.0;
    for (std::size_t i = 0; i < n; ++i)
        reach_ = std::max(reach_, ReachOf(place(i)));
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

// Orders the bodies breadth first from a far body, so that the normal equations keep a narrow profile,
// and numbers their columns.
void PartKinematics::bodyOrder()
{
    const std::size_t count = bodies_.size();
    std::vector<std::vector<int>> next(count);
    for (const int e : part_.elements) {
        const FrameElement& element = frame_.elements[static_cast<std::size_t>(e)];
        const int a = bodyOf_[static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.jointI)])];
        const int b = bodyOf_[static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.jointJ)])];
        if (a != b) {
            next[static_cast<std::size_t>(a)].push_back(b);
            next[static_cast<std::size_t>(b)].push_back(a);
        }
    }
    auto breadthFirst = [&](int start) {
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
    };
    const std::vector<int> order = count > 0 ? breadthFirst(breadthFirst(0).back()) : std::vector<int>{};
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

// The row of a deformation given by its frame terms on the ends of an element from local joint i to j.
void PartKinematics::addElementRow(std::size_t i, std::size_t j, const RowSource& source)
{
    SparseRow row;
    for (int t = 0; t < source.termCount; ++t) {
        const FrameTerm& term = source.terms[static_cast<std::size_t>(t)];
        const std::size_t joint = term.at < 2 ? i : j;
        const int first = term.at % 2 == 0 ? MoveX : TurnX;
        const Vector3& frame = FrameVectorOf(geometry_[static_cast<std::size_t>(source.element)], term.frame);
        for (int k = 0; k < 3; ++k)
            if (const double v = term.factor * frame[static_cast<std::size_t>(k)]; v != 0)
                addTerms(joint, first + k, v, row);
    }
    pushRow(std::move(row), source);
}

// Merges equal columns, scales the row to unit size and keeps it with what it stands for.
void PartKinematics::pushRow(SparseRow row, RowSource source)
{
    std::sort(row.begin(), row.end());
    SparseRow merged;
    for (const auto& [c, v] : row) {
        if (!merged.empty() && merged.back().first == c)
            merged.back().second += v;
        else
            merged.push_back({c, v});
    }
    double size = 0;
    for (const auto& term : merged)
        size += term.second * term.second;
    if (!(size > 0))
        return;
    size = 1 / std::sqrt(size);
    for (auto& term : merged)
        term.second *= size;
    rows_.push_back(std::move(merged));
    source.scale = size;
    sources_.push_back(source);
}

namespace {

// In one bending plane, the deflections v and turns θ·L of an element's joined ends (vI, θI·L, vJ, θJ·L)
// that no rigid motion of the element explains: a move across (1, 0, 1, 0) and a turn (0, 1, 1, 1)
// leave it undeformed. Each row is a unit combination of the joined unknowns square to those.
std::vector<std::array<double, 4>> bendingRows(const bool joined[4])
{
    static const double rigid[2][4] = {{1, 0, 1, 0}, {0, 1, 1, 1}};
    std::vector<std::vector<double>> basis;
    std::vector<int> at;
    for (int n = 0; n < 4; ++n)
        if (joined[n])
            at.push_back(n);
    const int m = static_cast<int>(at.size());
    for (const auto& motion : rigid) {
        std::vector<double> g(static_cast<std::size_t>(m));
        for (int n = 0; n < m; ++n)
            g[static_cast<std::size_t>(n)] = motion[at[static_cast<std::size_t>(n)]];
        const double left = RemovePartsAlong(g, basis, m);
        if (left > 1e-12) {
            for (double& x : g)
                x /= std::sqrt(left);
            basis.push_back(std::move(g));
        }
    }
    std::vector<std::array<double, 4>> rows;
    for (int unit = 0; unit < m; ++unit) {
        std::vector<double> y(static_cast<std::size_t>(m), 0.0);
        y[static_cast<std::size_t>(unit)] = 1;
        const double left = RemovePartsAlong(y, basis, m);
        if (!(left > 1e-6))
            continue;
        for (double& x : y)
            x /= std::sqrt(left);
        basis.push_back(y);
        std::array<double, 4> row{};
        for (int n = 0; n < m; ++n)
            row[static_cast<std::size_t>(at[static_cast<std::size_t>(n)])] = y[static_cast<std::size_t>(n)];
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

void PartKinematics::buildRows()
{
    for (const int e : part_.elements) {
        const FrameElement& element = frame_.elements[static_cast<std::size_t>(e)];
        const ElementGeometry& g = geometry_[static_cast<std::size_t>(e)];
        const std::size_t i = static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.jointI)]);
        const std::size_t j = static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.jointJ)]);
        if (!g.valid)
            continue;
        const bool sameBody = bodyOf_[i] == bodyOf_[j];
        const double L = g.length;
        auto source = [e](std::initializer_list<FrameTerm> terms) {
            RowSource s;
            s.element = e;
            for (const FrameTerm& t : terms)
                s.terms[static_cast<std::size_t>(s.termCount++)] = t;
            return s;
        };
        const bool both = element.joinedI && element.joinedJ;
        if (element.bed) {
            // The foundation holds each joined deflection and, where the element bends, each joined turn, as
            // they are. Of a rigid element, whose ends turn with their body, the deflections at its two ends
            // say all.
            for (int p = 0; p < element.planes; ++p) {
                const BendingPlane& plane = element.bending[p];
                const FrameVector across = p == 0 ? Across0 : Across1, turnAxis = p == 0 ? TurnAxis0 : TurnAxis1;
                if (element.joinedI && plane.deflectI)
                    addElementRow(i, j, source({{1, across, 0}}));
                if (element.joinedJ && plane.deflectJ)
                    addElementRow(i, j, source({{1, across, 2}}));
                if (!element.rigid && element.joinedI && plane.turnI)
                    addElementRow(i, j, source({{1, turnAxis, 1}}));
                if (!element.rigid && element.joinedJ && plane.turnJ)
                    addElementRow(i, j, source({{1, turnAxis, 3}}));
            }
            if (element.axial && both && !sameBody)
                addElementRow(i, j, source({{-1 / L, Along, 0, true}, {1 / L, Along, 2, true}}));
            continue;
        }
        if (sameBody)
            continue;  // a rigid body's own elements deform with none of its motions
        if (element.axial && both)
            addElementRow(i, j, source({{-1 / L, Along, 0, true}, {1 / L, Along, 2, true}}));
        if (element.torsion && both)
            addElementRow(i, j, source({{-1, Along, 1}, {1, Along, 3}}));
        for (int p = 0; p < element.planes; ++p) {
            const BendingPlane& plane = element.bending[p];
            const FrameVector across = p == 0 ? Across0 : Across1, turnAxis = p == 0 ? TurnAxis0 : TurnAxis1;
            const bool joined[4] = {element.joinedI && plane.deflectI, element.joinedI && plane.turnI, element.joinedJ && plane.deflectJ,
                                    element.joinedJ && plane.turnJ};
            for (const std::array<double, 4>& y : bendingRows(joined))
                addElementRow(i, j, source({{y[0] / L, across, 0, true}, {y[1], turnAxis, 1}, {y[2] / L, across, 2, true},
                                            {y[3], turnAxis, 3}}));
        }
    }
    // A support holds a direction of a body's joint (a joint of its own has no column for it).
    for (std::size_t i = 0; i < part_.joints.size(); ++i) {
        if (!bodies_[static_cast<std::size_t>(bodyOf_[i])].whole())
            continue;
        const Directions held = frame_.joints[static_cast<std::size_t>(part_.joints[i])].held;
        for (int d = 0; d < DirectionCount; ++d)
            if (Has(held, d) && Has(frame_.space, d)) {
                SparseRow row;
                addTerms(i, d, IsTurn(d) ? 1.0 : 1 / lref_, row);
                RowSource source;
                source.joint = static_cast<int>(i);
                source.direction = d;
                pushRow(std::move(row), source);
            }
    }
}

// Each body's unknowns turned to the axes of its own part of the normal equations (their eigenvectors),
// so that a direction without stiffness a few degrees off a global axis is an unknown of its own rather
// than the small remainder of two (a pivot taken one by one would leave it the rounding over the square
// of that angle). The own axes no row touches leave the system: each is a free motion of that body alone.
void PartKinematics::turnToOwnAxes()
{
    turns_.assign(bodies_.size(), {});
    std::vector<double> scale(static_cast<std::size_t>(columns_), 0.0);
    std::vector<std::uint8_t> own(static_cast<std::size_t>(columns_), 1);
    for (const SparseRow& row : rows_)
        for (const auto& [c, v] : row)
            if (v != 0)
                own[static_cast<std::size_t>(c)] = 0;
    // Each body's block of the normal equations, in one pass over the rows.
    std::vector<std::vector<double>> blocks(bodies_.size());
    for (std::size_t b = 0; b < bodies_.size(); ++b)
        if (const int count = columnCount(b); count > 1)
            blocks[b].assign(static_cast<std::size_t>(count * count), 0.0);
    auto bodyParts = [&](const SparseRow& row, auto&& use) {
        std::size_t k = 0;
        while (k < row.size()) {
            const std::size_t b = static_cast<std::size_t>(bodyOfColumn_[static_cast<std::size_t>(row[k].first)]);
            const int first = bodies_[b].firstColumn, count = columnCount(b);
            double r[DirectionCount] = {};
            while (k < row.size() && row[k].first < first + count) {
                r[row[k].first - first] = row[k].second;
                ++k;
            }
            use(b, first, count, r);
        }
    };
    for (const SparseRow& row : rows_)
        bodyParts(row, [&](std::size_t b, int, int count, const double* r) {
            if (blocks[b].empty())
                return;
            for (int i = 0; i < count; ++i)
                for (int j = 0; j < count; ++j)
                    blocks[b][static_cast<std::size_t>(i * count + j)] += r[i] * r[j];
        });
    for (std::size_t b = 0; b < bodies_.size(); ++b) {
        const int first = bodies_[b].firstColumn, count = columnCount(b);
        if (count <= 1)
            continue;
        std::vector<double> values;
        SymmetricEigen(blocks[b], count, values, turns_[b]);
        for (int c = first; c < first + count; ++c) {
            scale[static_cast<std::size_t>(c)] = values.back();
            // No deformation beyond what a motion found must leave (its square, as the rows' squares sum).
            own[static_cast<std::size_t>(c)] =
                !(values[static_cast<std::size_t>(c - first)] > FreeResidual * FreeResidual * values.back()) ? 1 : 0;
        }
    }
    for (SparseRow& row : rows_) {
        SparseRow turned;
        bodyParts(row, [&](std::size_t b, int first, int count, const double* r) {
            if (turns_[b].empty()) {
                for (int i = 0; i < count; ++i)
                    if (r[i] != 0)
                        turned.push_back({first + i, r[i]});
                return;
            }
            // r' = Qᵀ r: the row's part on the body in its own axes.
            for (int j = 0; j < count; ++j) {
                double sum = 0;
                for (int i = 0; i < count; ++i)
                    sum += turns_[b][static_cast<std::size_t>(i * count + j)] * r[i];
                turned.push_back({first + j, sum});
            }
        });
        row = std::move(turned);
    }
    fullColumns_ = columns_;
    std::vector<int> activeOf(static_cast<std::size_t>(columns_), -1);
    for (int c = 0; c < columns_; ++c) {
        if (own[static_cast<std::size_t>(c)]) {
            ownColumns_.push_back(c);
            continue;
        }
        activeOf[static_cast<std::size_t>(c)] = static_cast<int>(activeColumns_.size());
        activeColumns_.push_back(c);
        scale_.push_back(scale[static_cast<std::size_t>(c)]);
    }
    std::size_t kept = 0;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        SparseRow active;
        for (const auto& [c, v] : rows_[r])
            if (const int a = activeOf[static_cast<std::size_t>(c)]; a >= 0)
                active.push_back({a, v});
        if (active.empty())
            continue;
        rows_[kept] = std::move(active);
        sources_[kept] = sources_[r];
        ++kept;
    }
    rows_.resize(kept);
    sources_.resize(kept);
    columns_ = static_cast<int>(activeColumns_.size());
}

PartKinematics::Motions PartKinematics::FreeMotions()
{
    Motions motions;
    for (const int c : ownColumns_)
        motions.own.push_back(expandColumn(c));
    activeModes_.clear();
    if (columns_ <= DenseColumns) {
        for (const std::vector<double>& x : denseNullModes())
            if (deformsNothing(x)) {
                motions.modes.push_back(expand(x));
                activeModes_.push_back(x);
            }
        return motions;
    }
    std::vector<std::uint8_t> keep(static_cast<std::size_t>(columns_), 0);
    for (int round = 0; round < 8; ++round) {
        std::vector<int> nulls;
        factor(keep, nulls);
        std::vector<std::vector<double>> modes, active;
        bool confirmed = true;
        for (const int p : nulls) {
            std::vector<double> x = mode(p);
            if (!deformsNothing(x)) {
                keep[static_cast<std::size_t>(p)] = 1;  // a real, if soft, stiffness
                confirmed = false;
                continue;
            }
            modes.push_back(expand(x));
            active.push_back(std::move(x));
        }
        if (confirmed) {
            motions.modes = std::move(modes);
            activeModes_ = std::move(active);
            return motions;
        }
    }
    return motions;
}

// The normal equations CᵀC in a profile (each column's terms from its first coupled column on), reduced
// to L·D·Lᵀ; a pivot without stiffness (not kept) is skipped and listed in `nulls`.
void PartKinematics::factor(const std::vector<std::uint8_t>& keep, std::vector<int>& nulls)
{
    const std::size_t m = static_cast<std::size_t>(columns_);
    first_.assign(m, 0);
    for (std::size_t c = 0; c < m; ++c)
        first_[c] = static_cast<int>(c);
    for (const SparseRow& row : rows_)
        for (const auto& term : row)
            first_[static_cast<std::size_t>(term.first)] = std::min(first_[static_cast<std::size_t>(term.first)], row.front().first);
    profile_.assign(m, {});
    for (std::size_t c = 0; c < m; ++c)
        profile_[c].assign(c - static_cast<std::size_t>(first_[c]) + 1, 0.0);
    for (const SparseRow& row : rows_)
        for (const auto& [a, va] : row)
            for (const auto& [b, vb] : row)
                if (b <= a)
                    profile_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b - first_[static_cast<std::size_t>(a)])] += va * vb;
    pivots_.assign(m, 0.0);
    nulls.clear();
    for (std::size_t i = 0; i < m; ++i) {
        std::vector<double>& row = profile_[i];
        const int fi = first_[i];
        const double diagonal = row.back();
        for (int j = fi; j < static_cast<int>(i); ++j) {
            double& lij = row[static_cast<std::size_t>(j - fi)];
            if (pivots_[static_cast<std::size_t>(j)] == 0) {
                lij = 0;
                continue;
            }
            const int fj = first_[static_cast<std::size_t>(j)];
            const std::vector<double>& rowJ = profile_[static_cast<std::size_t>(j)];
            double sum = lij;
            for (int k = std::max(fi, fj); k < j; ++k)
                sum -= row[static_cast<std::size_t>(k - fi)] * pivots_[static_cast<std::size_t>(k)] * rowJ[static_cast<std::size_t>(k - fj)];
            lij = sum / pivots_[static_cast<std::size_t>(j)];
        }
        double pivot = diagonal;
        for (int k = fi; k < static_cast<int>(i); ++k)
            pivot -= row[static_cast<std::size_t>(k - fi)] * row[static_cast<std::size_t>(k - fi)] * pivots_[static_cast<std::size_t>(k)];
        // Against the body's largest stiffness: an axis of its own without stiffness has next to none.
        if (!keep[i] && !(pivot > FreePivot * std::max(diagonal, scale_[i]))) {
            pivots_[i] = 0;
            nulls.push_back(static_cast<int>(i));
        } else {
            pivots_[i] = pivot;
        }
    }
}

// The null space of the normal equations by Cholesky with diagonal pivoting: each step takes the largest
// stiffness left, so a direction without stiffness, whatever way it lies, is what is left at the end (no
// small pivot before it grows its rounding). The remaining unknowns (rank r on) give one motion each: 1
// there, the pivoted ones from L11ᵀ y = -L21ᵀ.
std::vector<std::vector<double>> PartKinematics::denseNullModes() const
{
    const std::size_t m = static_cast<std::size_t>(columns_);
    std::vector<double> g(m * m, 0.0);
    for (const SparseRow& row : rows_)
        for (const auto& [a, va] : row)
            for (const auto& [b, vb] : row)
                g[static_cast<std::size_t>(a) * m + static_cast<std::size_t>(b)] += va * vb;
    std::vector<std::size_t> order(m);
    double largest = 0;
    for (std::size_t i = 0; i < m; ++i) {
        order[i] = i;
        largest = std::max(largest, g[i * m + i]);
    }
    auto at = [&](std::size_t i, std::size_t j) -> double& { return g[i * m + j]; };
    std::size_t rank = 0;
    for (; rank < m; ++rank) {
        std::size_t best = rank;
        for (std::size_t i = rank + 1; i < m; ++i)
            if (at(i, i) > at(best, best))
                best = i;
        if (!(at(best, best) > FreePivot * largest))
            break;
        if (best != rank) {
            std::swap(order[rank], order[best]);
            for (std::size_t j = 0; j < m; ++j)
                std::swap(at(rank, j), at(best, j));
            for (std::size_t i = 0; i < m; ++i)
                std::swap(at(i, rank), at(i, best));
        }
        const double pivot = std::sqrt(at(rank, rank));
        at(rank, rank) = pivot;
        for (std::size_t i = rank + 1; i < m; ++i)
            at(i, rank) /= pivot;
        for (std::size_t j = rank + 1; j < m; ++j)
            for (std::size_t i = j; i < m; ++i) {
                at(i, j) -= at(i, rank) * at(j, rank);
                at(j, i) = at(i, j);
            }
    }
    std::vector<std::vector<double>> modes;
    for (std::size_t q = rank; q < m; ++q) {
        std::vector<double> y(rank, 0.0);
        for (std::size_t k = rank; k-- > 0;) {
            double sum = -at(q, k);
            for (std::size_t i = k + 1; i < rank; ++i)
                sum -= at(i, k) * y[i];
            y[k] = sum / at(k, k);
        }
        std::vector<double> x(m, 0.0);
        for (std::size_t k = 0; k < rank; ++k)
            x[order[k]] = y[k];
        x[order[q]] = 1;
        modes.push_back(std::move(x));
    }
    return modes;
}

// The motion of skipped pivot p: 1 there, 0 at the other skipped pivots, no deformation on the kept ones.
std::vector<double> PartKinematics::mode(int p) const
{
    std::vector<double> x(static_cast<std::size_t>(columns_), 0.0);
    x[static_cast<std::size_t>(p)] = 1;
    for (int j = p; j >= 0; --j) {
        const double xj = x[static_cast<std::size_t>(j)];
        if (xj == 0)
            continue;
        const int fj = first_[static_cast<std::size_t>(j)];
        const std::vector<double>& row = profile_[static_cast<std::size_t>(j)];
        for (int k = fj; k < j; ++k)
            x[static_cast<std::size_t>(k)] -= row[static_cast<std::size_t>(k - fj)] * xj;
    }
    return x;
}

bool PartKinematics::deformsNothing(const std::vector<double>& x) const
{
    double size = 0;
    for (const double v : x)
        size = std::max(size, std::fabs(v));
    for (const SparseRow& row : rows_) {
        double deformation = 0;
        for (const auto& [c, v] : row)
            deformation += v * x[static_cast<std::size_t>(c)];
        if (!(std::fabs(deformation) <= FreeResidual * size))
            return false;
    }
    return true;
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

// A motion judged against the typing. Typed to the tolerance, the two ends of an element stand within
// twice the tolerance of where they were meant against each other: the element and its section axes turn
// by up to that over its length, which changes each of its rows by up to that turn times |G| (G =
// Σ factor · frame vector × motion of an end). A joint of a rigid body moved by the tolerance changes the
// body's lever to it: a row's move terms at that joint by up to the body's turn times the tolerance. A
// supported direction is held as it is. Judged: what the typing can change of each row, the largest ratio
// of a row's misfit to that, and the ratio of the misfits as a whole.
PartKinematics::Judged PartKinematics::judge(const std::vector<double>& active, double tolerance) const
{
    Judged out;
    const JointMotions motion = jointMotions(fullColumnsOf(active));
    double largest = 0;  // the largest move, a turn counted at half the part's mean element length
    for (const auto& m : motion)
        largest = std::max({largest, Norm(m[0]), 0.5 * lref_ * Norm(m[1])});
    if (!(largest > 0)) {
        out.worst = out.misfit = std::numeric_limits<double>::infinity();
        return out;
    }
    const double floor = NearRounding * largest;
    double misfit = 0, allowed = 0;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        double deformation = 0;
        for (const auto& [c, v] : rows_[r])
            deformation += v * active[static_cast<std::size_t>(c)];
        const RowSource& source = sources_[r];
        if (source.element < 0) {
            out.bounds.push_back(std::numeric_limits<double>::infinity());
            continue;
        }
        const FrameElement& element = frame_.elements[static_cast<std::size_t>(source.element)];
        const std::size_t ends[2] = {static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.jointI)]),
                                     static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.jointJ)])};
        const double L = geometry_[static_cast<std::size_t>(source.element)].length;
        Vector3 G{};
        double lever = 0;
        for (int t = 0; t < source.termCount; ++t) {
            const FrameTerm& term = source.terms[static_cast<std::size_t>(t)];
            const std::size_t end = ends[term.at / 2];
            const Vector3& frame = FrameVectorOf(geometry_[static_cast<std::size_t>(source.element)], term.frame);
            G = Plus(G, Scaled(Cross(frame, motion[end][term.at % 2]), term.factor));
            const Body& body = bodies_[static_cast<std::size_t>(bodyOf_[end])];
            if (term.at % 2 == 0 && body.whole()) {
                // The body's turn: any joint's turn in a body.
                lever += std::fabs(term.factor) * Norm(motion[end][1]);
            }
        }
        // The element's own turn, with the rounding floor of the search, and the bodies' levers.
        double bound = EndsPerElement * tolerance / L * std::max(Norm(G), floor / L) + lever * EndsPerElement * tolerance;
        bound *= source.scale;
        misfit += deformation * deformation;
        allowed += bound * bound;
        out.bounds.push_back(bound);
        const double ratio = std::fabs(deformation) / bound;
        out.worst = std::isnan(ratio) ? std::numeric_limits<double>::infinity() : std::max(out.worst, ratio);
    }
    out.misfit = allowed > 0 ? std::sqrt(misfit / allowed) : std::numeric_limits<double>::infinity();
    return out;
}

// The movement of the part's joints that makes the motion `active` (of unit size) deform no row, as small as
// it can be: the largest joint's (m). Moving joints by δp turns an element by a × (δp_J − δp_I) / L, which
// changes its rows by G · that turn (judge), and moves a body's joint against the body, which changes a
// row's move terms at that joint by the body's turn crossed with the move: linear in δp. The motion itself
// may change too (δx, square to it: a pin moved carries the turn about it along), so the rows ask
// D·δp + C·δx = −C·x. The largest |δp_j| is made as small as it can be by least squares weighed anew each
// round (Lawson): each joint's weight grows with its share of the movement, so the movement spreads until
// the largest ones are equal.
double PartKinematics::typingThatFrees(const std::vector<double>& active, double tolerance) const
{
    const JointMotions motion = jointMotions(fullColumnsOf(active));
    const std::size_t joints = part_.joints.size(), rows = rows_.size(), n = active.size();
    std::vector<double> misfit(rows, 0.0);
    // D by rows: per row, (local joint, ∂ row / ∂ its place).
    std::vector<std::vector<std::pair<std::size_t, Vector3>>> d(rows);
    auto add = [&d](std::size_t r, std::size_t joint, const Vector3& v) {
        for (auto& [j, w] : d[r])
            if (j == joint) {
                w = Plus(w, v);
                return;
            }
        d[r].push_back({joint, v});
    };
    for (std::size_t r = 0; r < rows; ++r) {
        for (const auto& [c, v] : rows_[r])
            misfit[r] += v * active[static_cast<std::size_t>(c)];
        const RowSource& source = sources_[r];
        auto lever = [&](std::size_t end, const Vector3& coefficient) {
            if (bodies_[static_cast<std::size_t>(bodyOf_[end])].whole())
                add(r, end, Scaled(Cross(coefficient, motion[end][1]), source.scale));
        };
        if (source.element < 0) {
            if (!IsTurn(source.direction)) {
                Vector3 held{};
                held[static_cast<std::size_t>(source.direction)] = 1 / lref_;
                lever(static_cast<std::size_t>(source.joint), held);
            }
            continue;
        }
        const FrameElement& element = frame_.elements[static_cast<std::size_t>(source.element)];
        const ElementGeometry& g = geometry_[static_cast<std::size_t>(source.element)];
        const std::size_t ends[2] = {static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.jointI)]),
                                     static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.jointJ)])};
        Vector3 G{};
        double perLength = 0;  // the part of the row over the element's length
        for (int t = 0; t < source.termCount; ++t) {
            const FrameTerm& term = source.terms[static_cast<std::size_t>(t)];
            const std::size_t end = ends[term.at / 2];
            const Vector3& frame = FrameVectorOf(g, term.frame);
            G = Plus(G, Scaled(Cross(frame, motion[end][term.at % 2]), term.factor));
            if (term.perLength)
                perLength += term.factor * Dot(frame, motion[end][term.at % 2]);
            if (term.at % 2 == 0)
                lever(end, Scaled(frame, term.factor));
        }
        // Turned by a × Δ / L and lengthened by a · Δ (Δ = δp_J − δp_I): the row changes by
        // Δ · (G × a) / L − (its part over the length) · a · Δ / L.
        const Vector3 change = Scaled(Minus(Cross(G, g.along), Scaled(g.along, perLength)), source.scale / g.length);
        add(r, ends[1], change);
        add(r, ends[0], Scaled(change, -1));
    }
    std::vector<int> axes;  // the directions a plane frame's joints may move along
    for (int k = 0; k < 3; ++k)
        if (Has(frame_.space, k))
            axes.push_back(k);
    // The unknowns as rows of (A·W^-1/2)ᵀ over the constraints (the rows, then x · δx = 0), so that the factor
    // of those rows is that of A·W⁻¹·Aᵀ: per joint coordinate D's column over √(its weight), per column of
    // the motion C's column and x over √λ. A change of the motion as large as the motion costs what a
    // hundredth of the tolerance does at a joint.
    const double lambda = 1e-4 * tolerance * tolerance;
    std::vector<SparseRow> motionColumns(n);
    for (std::size_t r = 0; r < rows; ++r)
        for (const auto& [c, v] : rows_[r])
            motionColumns[static_cast<std::size_t>(c)].push_back({static_cast<int>(r), v / std::sqrt(lambda)});
    for (std::size_t c = 0; c < n; ++c)
        if (active[c] != 0)
            motionColumns[c].push_back({static_cast<int>(rows), active[c] / std::sqrt(lambda)});
    std::vector<double> rhs(rows + 1, 0.0);
    double size = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        rhs[r] = -misfit[r];
        size = std::max(size, std::fabs(misfit[r]));
    }
    std::vector<double> weight(joints, 1.0 / double(std::max<std::size_t>(joints, 1)));
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < TypingRounds; ++round) {
        std::vector<SparseRow> unknowns(joints * axes.size());
        for (std::size_t r = 0; r < rows; ++r)
            for (const auto& [j, v] : d[r])
                for (std::size_t a = 0; a < axes.size(); ++a)
                    if (const double x = v[static_cast<std::size_t>(axes[a])]; x != 0)
                        unknowns[j * axes.size() + a].push_back({static_cast<int>(r), x / std::sqrt(weight[j])});
        unknowns.insert(unknowns.end(), motionColumns.begin(), motionColumns.end());
        const SparseFactor factor(unknowns, static_cast<int>(rows) + 1, 0);
        const std::vector<double> z = factor.solveNormal(rhs);
        std::vector<Vector3> moved(joints, Vector3{});
        for (std::size_t r = 0; r < rows; ++r)
            for (const auto& [j, v] : d[r])
                moved[j] = Plus(moved[j], Scaled(v, z[r] / weight[j]));
        for (Vector3& m : moved)
            for (int k = 0; k < 3; ++k)
                if (!Has(frame_.space, k))
                    m[static_cast<std::size_t>(k)] = 0;
        std::vector<double> change(n, 0.0);
        for (std::size_t c = 0; c < n; ++c)
            for (const auto& [r, v] : motionColumns[c])
                change[c] += v * z[static_cast<std::size_t>(r)] / std::sqrt(lambda);
        // It must free every row (a row the joints' places cannot change stays as it is).
        double left = 0;
        for (std::size_t r = 0; r < rows; ++r) {
            double changed = misfit[r];
            for (const auto& [j, v] : d[r])
                changed += Dot(v, moved[j]);
            for (const auto& [c, v] : rows_[r])
                changed += v * change[static_cast<std::size_t>(c)];
            left = std::max(left, std::fabs(changed));
        }

        if (!(left <= TypingRowsFreed * size))
            return best;
        double largest = 0, total = 0;
        for (std::size_t j = 0; j < joints; ++j) {
            largest = std::max(largest, Norm(moved[j]));
            total += weight[j] * Norm(moved[j]);
        }
        best = std::min(best, largest);

        if (!(total > 0))
            break;
        double heaviest = 0;
        for (std::size_t j = 0; j < joints; ++j) {
            weight[j] = weight[j] * Norm(moved[j]) / total;
            heaviest = std::max(heaviest, weight[j]);
        }
        for (double& w : weight)
            w = std::max(w, 1e-9 * heaviest);
    }
    return best;
}

NearMotion PartKinematics::LeastResistedRigidMotion() const
{
    Vector3 centre{};
    for (std::size_t i = 0; i < part_.joints.size(); ++i)
        centre = Plus(centre, place(i));
    centre = Scaled(centre, 1.0 / double(std::max<std::size_t>(part_.joints.size(), 1)));
    // Each rigid motion the structure's directions hold, on every column, then on the active ones (each
    // body's own axes: x' = Qᵀ x), less the columns that left the system.
    std::vector<std::vector<double>> rigid;
    for (int r = 0; r < DirectionCount; ++r) {
        if (!Has(frame_.space, r))
            continue;
        Vector3 move{}, turn{};
        if (r < 3)
            move[static_cast<std::size_t>(r)] = lref_;
        else
            turn[static_cast<std::size_t>(r - 3)] = 1;
        std::vector<double> full(static_cast<std::size_t>(fullColumns_), 0.0);
        for (std::size_t b = 0; b < bodies_.size(); ++b) {
            const Body& body = bodies_[b];
            if (body.whole()) {
                const Vector3 atCentre = Plus(move, Cross(turn, Minus(body.centre, centre)));
                for (int d = 0; d < DirectionCount; ++d)
                    if (bodyColumn_[d] >= 0)
                        full[static_cast<std::size_t>(body.firstColumn + bodyColumn_[d])] =
                            IsTurn(d) ? turn[static_cast<std::size_t>(d - TurnX)] : atCentre[static_cast<std::size_t>(d)] / lref_;
                continue;
            }
            const std::size_t i = static_cast<std::size_t>(body.joints.front());
            const Vector3 atJoint = Plus(move, Cross(turn, Minus(place(i), centre)));
            for (int d = 0; d < DirectionCount; ++d)
                if (body.columnOf[d] >= 0)
                    full[static_cast<std::size_t>(body.columnOf[d])] =
                        IsTurn(d) ? turn[static_cast<std::size_t>(d - TurnX)] : atJoint[static_cast<std::size_t>(d)] / lref_;
        }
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
        rigid.push_back(std::move(active));
    }
    // The combination of unit size the rows resist least: the smallest eigenvector of the images' Gram
    // matrix over the motions' own.
    const int k = static_cast<int>(rigid.size());
    std::vector<std::vector<double>> images(rigid.size(), std::vector<double>(rows_.size(), 0.0));
    for (std::size_t m = 0; m < rigid.size(); ++m)
        for (std::size_t r = 0; r < rows_.size(); ++r)
            for (const auto& [c, v] : rows_[r])
                images[m][r] += v * rigid[m][static_cast<std::size_t>(c)];
    std::vector<double> gram(static_cast<std::size_t>(k * k), 0.0), own(static_cast<std::size_t>(k * k), 0.0);
    for (int a = 0; a < k; ++a)
        for (int b = 0; b < k; ++b)
            for (std::size_t r = 0; r < rows_.size(); ++r)
                gram[static_cast<std::size_t>(a * k + b)] += images[static_cast<std::size_t>(a)][r] * images[static_cast<std::size_t>(b)][r];
    // Scaled by each motion's own size, so that a slide and a turn compare alike.
    std::vector<double> size(static_cast<std::size_t>(k), 0.0);
    for (int a = 0; a < k; ++a) {
        for (const double x : rigid[static_cast<std::size_t>(a)])
            size[static_cast<std::size_t>(a)] += x * x;
        size[static_cast<std::size_t>(a)] = std::sqrt(size[static_cast<std::size_t>(a)]);
    }
    for (int a = 0; a < k; ++a)
        for (int b = 0; b < k; ++b)
            if (size[static_cast<std::size_t>(a)] > 0 && size[static_cast<std::size_t>(b)] > 0)
                gram[static_cast<std::size_t>(a * k + b)] /= size[static_cast<std::size_t>(a)] * size[static_cast<std::size_t>(b)];
    std::vector<double> values, vectors;
    SymmetricEigen(gram, k, values, vectors);
    std::vector<double> least(static_cast<std::size_t>(columns_), 0.0);
    for (int a = 0; a < k; ++a)
        if (size[static_cast<std::size_t>(a)] > 0)
            for (int c = 0; c < columns_; ++c)
                least[static_cast<std::size_t>(c)] +=
                    vectors[static_cast<std::size_t>(a * k)] / size[static_cast<std::size_t>(a)] * rigid[static_cast<std::size_t>(a)][static_cast<std::size_t>(c)];
    return nearMotion(least);
}

NearMotion PartKinematics::nearMotion(const std::vector<double>& active) const
{
    NearMotion out;
    out.motion = jointMotions(fullColumnsOf(active));
    out.elementMisfits.assign(part_.elements.size(), 0.0);
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        double deformation = 0;
        for (const auto& [c, v] : rows_[r])
            deformation += v * active[static_cast<std::size_t>(c)];
        if (sources_[r].element < 0) {
            out.supportMisfit += deformation * deformation;
            continue;
        }
        const auto at = std::lower_bound(part_.elements.begin(), part_.elements.end(), sources_[r].element);
        out.elementMisfits[static_cast<std::size_t>(at - part_.elements.begin())] += deformation * deformation;
    }
    return out;
}

std::optional<NearMotion> PartKinematics::NearMechanism(double tolerance) const
{
    const int n = columns_;
    if (Bodies() <= 1 || n == 0)
        return std::nullopt;
    std::vector<char> reached(static_cast<std::size_t>(n), 0);
    for (const SparseRow& row : rows_)
        for (const auto& [c, v] : row)
            if (v != 0)
                reached[static_cast<std::size_t>(c)] = 1;
    // The free motions on the reached columns, orthonormal.
    std::vector<std::vector<double>> free;
    for (std::vector<double> v : activeModes_) {
        for (int c = 0; c < n; ++c)
            if (!reached[static_cast<std::size_t>(c)])
                v[static_cast<std::size_t>(c)] = 0;
        double own = 0;
        for (const double x : v)
            own += x * x;
        if (!(own > 1e-24))
            continue;
        const double left = RemovePartsAlong(v, free, n);
        if (!(left > 1e-12 * own))
            continue;
        for (double& x : v)
            x /= std::sqrt(left);
        free.push_back(std::move(v));
    }
    // The motion the rows resist least shares its misfit among them in proportion to their sizes, those of
    // stiff members beside the near mechanism too (a post beside a joint nearly in line with its two bars),
    // which the typing cannot free. So each row is weighed by what the typing can change of it along the
    // motion found (the largest of those over its own), and the motion found again: a few rounds give the
    // motion whose misfit is spread as the typing allows. A support, whose direction the typing leaves,
    // weighs the most from the start, and so do the rows that hold the free motions.
    std::vector<double> weight(rows_.size(), 1.0);
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (sources_[r].element < 0)
            weight[r] = HeldWeight;
    const std::vector<SparseRow> holding = HoldingRows(n, reached, free);
    double worst = std::numeric_limits<double>::infinity();
    for (int round = 0; round < NearRounds; ++round) {
        std::vector<SparseRow> held = rows_;
        for (std::size_t r = 0; r < held.size(); ++r)
            for (auto& term : held[r])
                term.second *= weight[r];
        for (SparseRow row : holding) {
            for (auto& term : row)
                term.second *= HeldWeight;
            held.push_back(std::move(row));
        }
        const SparseFactor factor(held, n, 0);
        const std::vector<double> near = NearestMechanism(factor, held, n, reached, free);
        if (near.empty())
            return std::nullopt;
        const Judged judged = judge(near, tolerance);
        if (judged.worst <= 1) {
            // Each row within what the typing can change of it alone; whether one movement of the joints
            // within the tolerance frees every row at once decides.
            if (typingThatFrees(near, tolerance) <= tolerance * (1 + TypingSlack))
                return nearMotion(near);
            return std::nullopt;
        }
        // Far beyond what the typing changes of the rows as a whole (a sound structure), or weighed without
        // gain: the typing cannot free the motion.
        if (judged.misfit > FarMisfit || !(judged.worst < 0.99 * worst))
            return std::nullopt;
        worst = judged.worst;
        double largest = 0;
        for (const double b : judged.bounds)
            if (std::isfinite(b))
                largest = std::max(largest, b);
        for (std::size_t r = 0; r < rows_.size(); ++r)
            if (sources_[r].element >= 0)
                weight[r] = std::min(largest / judged.bounds[r], HeldWeight);
    }
    return std::nullopt;
}

}  // namespace platform::mechanics
