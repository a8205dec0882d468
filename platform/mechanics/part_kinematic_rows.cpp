#include "platform/mechanics/part_kinematics.h"

#include "platform/mechanics/analysis_thresholds.h"
#include "platform/mechanics/symmetric_eigen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace platform::mechanics {

namespace {

using namespace thresholds;

// In one bending plane, the deflections v and turns θ·L of an element's joined ends (vI, θI·L, vJ, θJ·L)
// that no rigid motion of the element explains: a move across (1, 0, 1, 0) and a turn (0, 1, 1, 1)
// leave it undeformed. Each row is a unit combination of the joined unknowns square to those.
std::vector<std::array<double, 4>> bendingRowsOf(const bool joined[4])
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
        if (left > thresholds::IndependentShare) {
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
        if (!(left > thresholds::IndependentShare))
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

// The bending rows of each of the sixteen ways an element's ends may be joined in a plane, worked out once.
const std::vector<std::array<double, 4>>& bendingRows(const bool joined[4])
{
    static const std::array<std::vector<std::array<double, 4>>, 16> table = [] {
        std::array<std::vector<std::array<double, 4>>, 16> rows;
        for (int mask = 0; mask < 16; ++mask) {
            const bool ends[4] = {(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0};
            rows[static_cast<std::size_t>(mask)] = bendingRowsOf(ends);
        }
        return rows;
    }();
    const int mask = (joined[0] ? 1 : 0) | (joined[1] ? 2 : 0) | (joined[2] ? 4 : 0) | (joined[3] ? 8 : 0);
    return table[static_cast<std::size_t>(mask)];
}

// The row of element `e` made of `terms`.
RowSource rowOfElement(int e, std::initializer_list<FrameTerm> terms)
{
    RowSource s;
    s.element = e;
    for (const FrameTerm& t : terms)
        s.terms[static_cast<std::size_t>(s.termCount++)] = t;
    return s;
}

}  // namespace

void PartKinematics::buildRows()
{
    for (const int e : part_.elements)
        addElementRows(e);
    addSupportRows();
}

// The rows of the deformations element `e` holds.
void PartKinematics::addElementRows(int e)
{
    const FrameElement& element = frame_.elements[static_cast<std::size_t>(e)];
    const ElementGeometry& g = geometry_[static_cast<std::size_t>(e)];
    const std::size_t i = static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.jointI)]);
    const std::size_t j = static_cast<std::size_t>(localOf_[static_cast<std::size_t>(element.jointJ)]);
    if (!g.valid)
        return;
    const bool sameBody = bodyOf_[i] == bodyOf_[j];
    const double L = g.length;
    const bool both = element.joinedI && element.joinedJ;
    if (element.bed) {
        // The foundation holds each joined deflection and, where the element bends, each joined turn, as
        // they are. Of a rigid element, whose ends turn with their body, the deflections at its two ends
        // say all.
        for (int p = 0; p < element.planes; ++p) {
            const BendingPlane& plane = element.bending[p];
            const FrameVector across = p == 0 ? Across0 : Across1, turnAxis = p == 0 ? TurnAxis0 : TurnAxis1;
            if (element.joinedI && plane.deflectI)
                addElementRow(i, j, rowOfElement(e, {{1, across, 0}}));
            if (element.joinedJ && plane.deflectJ)
                addElementRow(i, j, rowOfElement(e, {{1, across, 2}}));
            if (!element.rigid && element.joinedI && plane.turnI)
                addElementRow(i, j, rowOfElement(e, {{1, turnAxis, 1}}));
            if (!element.rigid && element.joinedJ && plane.turnJ)
                addElementRow(i, j, rowOfElement(e, {{1, turnAxis, 3}}));
        }
        if (element.axial && both && !sameBody)
            addElementRow(i, j, rowOfElement(e, {{-1 / L, Along, 0, true}, {1 / L, Along, 2, true}}));
        return;
    }
    if (sameBody)
        return;  // a rigid body's own elements deform with none of its motions
    if (element.axial && both)
        addElementRow(i, j, rowOfElement(e, {{-1 / L, Along, 0, true}, {1 / L, Along, 2, true}}));
    if (element.torsion && both)
        addElementRow(i, j, rowOfElement(e, {{-1, Along, 1}, {1, Along, 3}}));
    for (int p = 0; p < element.planes; ++p) {
        const BendingPlane& plane = element.bending[p];
        const FrameVector across = p == 0 ? Across0 : Across1, turnAxis = p == 0 ? TurnAxis0 : TurnAxis1;
        const bool joined[4] = {element.joinedI && plane.deflectI, element.joinedI && plane.turnI, element.joinedJ && plane.deflectJ,
                                element.joinedJ && plane.turnJ};
        for (const std::array<double, 4>& y : bendingRows(joined))
            addElementRow(i, j, rowOfElement(e, {{y[0] / L, across, 0, true}, {y[1], turnAxis, 1}, {y[2] / L, across, 2, true},
                                                 {y[3], turnAxis, 3}}));
    }
}

// A support holds a direction of a body's joint (a joint of its own has no column for it).
void PartKinematics::addSupportRows()
{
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

// The row of a deformation given by its frame terms on the ends of an element from local joint i to j.
void PartKinematics::addElementRow(std::size_t i, std::size_t j, const RowSource& source)
{
    SparseRow row;
    row.reserve(static_cast<std::size_t>(source.termCount) * 3 * DirectionCount);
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
    std::size_t kept = 0;
    for (std::size_t k = 0; k < row.size(); ++k) {
        if (kept > 0 && row[kept - 1].first == row[k].first)
            row[kept - 1].second += row[k].second;
        else
            row[kept++] = row[k];
    }
    row.resize(kept);
    double size = 0;
    for (const auto& term : row)
        size += term.second * term.second;
    if (!(size > 0))
        return;
    size = 1 / std::sqrt(size);
    for (auto& term : row)
        term.second *= size;
    rows_.push_back(std::move(row));
    source.scale = size;
    sources_.push_back(source);
}

// Each body's unknowns turned to the axes of its own part of the normal equations (their eigenvectors),
// so that a direction without stiffness a few degrees off a global axis is an unknown of its own rather
// than the small remainder of two (a pivot taken one by one would leave it the rounding over the square
// of that angle). The own axes no row touches leave the system: each is a free motion of that body alone.
void PartKinematics::turnToOwnAxes()
{
    turns_.assign(bodies_.size(), {});
    std::vector<double> scale(static_cast<std::size_t>(columns_), 0.0);
    std::vector<std::uint8_t> own = untouchedColumns();
    takeOwnAxes(bodyBlocks(), own, scale);
    turnRowsToOwnAxes();
    leaveOwnColumns(own, scale);
}

// Calls use(body, its first column, its column count, the row's terms on its columns) for each run of
// the row's columns that one body holds, in order.
template <class Use>
void PartKinematics::forEachBodyPart(const SparseRow& row, Use&& use) const
{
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
}

// Per column, 1 where no row touches it.
std::vector<std::uint8_t> PartKinematics::untouchedColumns() const
{
    std::vector<std::uint8_t> own(static_cast<std::size_t>(columns_), 1);
    for (const SparseRow& row : rows_)
        for (const auto& [c, v] : row)
            if (v != 0)
                own[static_cast<std::size_t>(c)] = 0;
    return own;
}

// Each body's block of the normal equations (row-major; none for a body of one column), in one pass over
// the rows.
std::vector<std::vector<double>> PartKinematics::bodyBlocks() const
{
    std::vector<std::vector<double>> blocks(bodies_.size());
    for (std::size_t b = 0; b < bodies_.size(); ++b)
        if (const int count = columnCount(b); count > 1)
            blocks[b].assign(static_cast<std::size_t>(count * count), 0.0);
    for (const SparseRow& row : rows_)
        forEachBodyPart(row, [&](std::size_t b, int, int count, const double* r) {
            if (blocks[b].empty())
                return;
            for (int i = 0; i < count; ++i)
                for (int j = 0; j < count; ++j)
                    blocks[b][static_cast<std::size_t>(i * count + j)] += r[i] * r[j];
        });
    return blocks;
}

// Each body's own axes (its block's eigenvectors) into `turns_`; per column its body's largest stiffness
// into `scale`, and 1 into `own` where its own axis has no stiffness.
void PartKinematics::takeOwnAxes(const std::vector<std::vector<double>>& blocks, std::vector<std::uint8_t>& own,
                                 std::vector<double>& scale)
{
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
}

// Each row's part on each body turned to the body's own axes: r' = Qᵀ r.
void PartKinematics::turnRowsToOwnAxes()
{
    SparseRow turned;  // reused: each row's old terms become the next row's buffer
    for (SparseRow& row : rows_) {
        turned.clear();
        forEachBodyPart(row, [&](std::size_t b, int first, int count, const double* r) {
            if (turns_[b].empty()) {
                for (int i = 0; i < count; ++i)
                    if (r[i] != 0)
                        turned.push_back({first + i, r[i]});
                return;
            }
            for (int j = 0; j < count; ++j) {
                double sum = 0;
                for (int i = 0; i < count; ++i)
                    sum += turns_[b][static_cast<std::size_t>(i * count + j)] * r[i];
                turned.push_back({first + j, sum});
            }
        });
        row.swap(turned);
    }
}

// The own columns leave the system: the others are numbered anew (active columns), and the rows that
// touch none of them are dropped.
void PartKinematics::leaveOwnColumns(const std::vector<std::uint8_t>& own, const std::vector<double>& scale)
{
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
        SparseRow& row = rows_[r];
        std::size_t terms = 0;
        for (const auto& [c, v] : row)
            if (const int a = activeOf[static_cast<std::size_t>(c)]; a >= 0)
                row[terms++] = {a, v};
        row.resize(terms);
        if (row.empty())
            continue;
        if (kept != r) {
            rows_[kept] = std::move(row);
            sources_[kept] = sources_[r];
        }
        ++kept;
    }
    rows_.resize(kept);
    sources_.resize(kept);
    columns_ = static_cast<int>(activeColumns_.size());
}

}  // namespace platform::mechanics
