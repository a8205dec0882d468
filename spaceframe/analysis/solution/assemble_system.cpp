#include "spaceframe/analysis/solution/assemble_system.h"

#include "spaceframe/analysis/solution/touch_pages.h"

#include <algorithm>
#include <span>
#include <vector>

namespace kiv3d {

namespace {

// Records read from the ".STF" file at a time, and elements one thread decodes at a time.
constexpr std::int32_t AssemblyBatchElements = 1024;
constexpr std::int64_t DecodePieceElements = 16;
// Stored terms of one range of rows in the addition (2 MB): the elements that reach a range add into it
// at scattered places, which then stay in the cache.
constexpr std::int64_t RangeTerms = std::int64_t(1) << 18;

// The equation numbers of an element's two joints, directions 1..6 (0 where a direction has none).
struct ElementEquations {
    std::int32_t I[7] = {};
    std::int32_t J[7] = {};
};

ElementEquations equationsOf(const ProgramState& s, std::int32_t e)
{
    ElementEquations eq;
    const JointRecord& jointI = s.JointTable[s.AnalysisElementTable[e].JointI];
    const JointRecord& jointJ = s.JointTable[s.AnalysisElementTable[e].JointJ];
    for (int d = 1; d <= 6; ++d) {
        eq.I[d] = jointI.Equation[d];
        eq.J[d] = jointJ.Equation[d];
    }
    return eq;
}

// Each element's stiffness and fixed-end forces as the assembly takes them: kept in memory when the element
// matrices were built, else decoded from the records read back.
class ElementTerms {
public:
    ElementTerms(const ProgramState& s, AnalysisState& a)
        : a_(a),
          elements_(std::max(s.AnalysisElementCount, 0)),
          loadings_(std::max(std::min(s.LoadCaseCount, MaxAnalysisLoadings), 0)),
          perElement_(12 * static_cast<std::size_t>(loadings_)),
          allKept_(elements_ == 0 || kept(elements_) != nullptr),
          forcesKept_(allKept_ && a.ElementFixedEndForces.size() >= static_cast<std::size_t>(elements_) * perElement_),
          readable_(forcesKept_ ? elements_ : 0)
    {
    }

    // Reads back and decodes, on all threads, what was not kept; false when a record cannot be read (the
    // elements before it can still be added).
    bool ReadWhatWasNotKept(RandomAccessFile& file);

    std::int32_t Readable() const { return readable_; }
    int Loadings() const { return loadings_; }

    // K(i, j) of element e, i and j 1..12, in either order.
    template <typename Visit>
    void WithStiffness(std::int32_t e, Visit&& visit) const
    {
        if (const double* terms = kept(e)) {
            visit([terms](int i, int j) { return terms[ElementStiffnessIndex(i, j)]; });
        } else {
            const float* recordTerms = recordStiffness_.data() + (static_cast<std::size_t>(e) - 1) * 144;
            visit([recordTerms](int i, int j) { return double(recordTerms[(i - 1) * 12 + (j - 1)]); });
        }
    }
    // The 12 fixed-end forces of element e in loading c.
    const float* FixedEnd(std::int32_t e, int c) const
    {
        const float* forces = forcesKept_ ? a_.ElementFixedEndForces.data() : fixedEnd_.data();
        return forces + (static_cast<std::size_t>(e) - 1) * perElement_ + (static_cast<std::size_t>(c) - 1) * 12;
    }

private:
    const double* kept(std::int32_t e) const
    {
        const std::size_t first = (static_cast<std::size_t>(e) - 1) * ElementStiffnessTerms;
        return a_.ElementStiffness.size() >= first + ElementStiffnessTerms ? &a_.ElementStiffness[first] : nullptr;
    }

    AnalysisState& a_;
    std::int32_t elements_;
    int loadings_;
    std::size_t perElement_;
    bool allKept_, forcesKept_;
    std::int32_t readable_;  // elements before the first record that cannot be read
    std::vector<float> fixedEnd_;
    std::vector<float> recordStiffness_;
};

bool ElementTerms::ReadWhatWasNotKept(RandomAccessFile& file)
{
    if (forcesKept_)
        return true;
    fixedEnd_.assign(static_cast<std::size_t>(elements_) * perElement_, 0.0f);
    if (!allKept_)
        recordStiffness_.assign(static_cast<std::size_t>(elements_) * 144, 0.0f);
    std::vector<std::byte> bytes(static_cast<std::size_t>(std::min(elements_, AssemblyBatchElements)) * ElementMatrixRecordLength);
    for (std::int32_t first = 1; first <= elements_; first += AssemblyBatchElements) {
        const std::int32_t count = std::min(AssemblyBatchElements, elements_ - first + 1);
        const std::int64_t whole = file.ReadRecords(
            first, std::span<std::byte>(bytes.data(), static_cast<std::size_t>(count) * ElementMatrixRecordLength));
        const std::int32_t usable = static_cast<std::int32_t>(std::clamp<std::int64_t>(whole, 0, count));
        a_.Workers().ForEachPiece(usable, DecodePieceElements, [&](std::int64_t begin, std::int64_t end) {
            ElementMatrixRecord record;
            for (std::int64_t k = begin; k < end; ++k) {
                DecodeRecord(std::span<const std::byte, ElementMatrixRecordLength>(bytes.data() + k * ElementMatrixRecordLength,
                                                                                ElementMatrixRecordLength),
                             record);
                const std::size_t e = static_cast<std::size_t>(first + k);
                float* forces = fixedEnd_.data() + (e - 1) * perElement_;
                for (int c = 1; c <= loadings_; ++c)
                    for (int slot = 1; slot <= 12; ++slot)
                        forces[(c - 1) * 12 + (slot - 1)] = record.FE(slot, c);
                if (!allKept_)
                    for (int i = 1; i <= 12; ++i)
                        for (int j = 1; j <= 12; ++j)
                            recordStiffness_[(e - 1) * 144 + (i - 1) * 12 + (j - 1)] = record.K(i, j);
                if (e == static_cast<std::size_t>(elements_))
                    a_.CurrentElementMatrix = record;  // what the last element leaves in memory
            }
        });
        readable_ += usable;
        if (usable < count)
            return false;
    }
    return true;
}

// The rows cut into ranges small enough to stay in the processor's cache (range k holds the rows Start[k] ..
// Start[k + 1] − 1), and the elements that reach each range, in ascending order: Elements[First[k] ..
// First[k + 1]).
struct RowRanges {
    std::vector<std::int32_t> Start{1};
    std::vector<std::int32_t> RangeOfRow;
    std::vector<std::int64_t> First;
    std::vector<std::int32_t> Elements;

    std::int64_t Count() const { return static_cast<std::int64_t>(Start.size()) - 1; }
};

// Calls visit(range) once for each range an element's equations reach.
template <typename Visit>
void forEachRangeOf(const RowRanges& ranges, std::int32_t n, const ElementEquations& eq, Visit&& visit)
{
    std::int32_t reached[12];
    int count = 0;
    for (int slot = 1; slot <= 12; ++slot) {
        const std::int32_t row = slot <= 6 ? eq.I[slot] : eq.J[slot - 6];
        if (row < 1 || row > n)
            continue;
        const std::int32_t range = ranges.RangeOfRow[static_cast<std::size_t>(row)];
        if (std::find(reached, reached + count, range) == reached + count) {
            reached[count++] = range;
            visit(range);
        }
    }
}

RowRanges rowRangesOf(const ProgramState& s, const AnalysisState& a, std::int32_t elements)
{
    RowRanges ranges;
    const std::int32_t n = a.EquationCount;
    if (n <= 0) {
        ranges.Start.clear();
        ranges.Start.push_back(1);
        ranges.First.assign(1, 0);
        return ranges;
    }
    const std::int64_t* diagonal = a.DiagonalAddress.data();
    for (std::int32_t r = 1; r < n; ++r)
        if (diagonal[r + 1] / RangeTerms != diagonal[ranges.Start.back()] / RangeTerms)
            ranges.Start.push_back(r + 1);  // the range's terms reach into the next block of RangeTerms
    ranges.Start.push_back(n + 1);
    const std::int64_t count = ranges.Count();
    ranges.RangeOfRow.assign(static_cast<std::size_t>(n) + 1, 0);
    for (std::int64_t k = 0; k < count; ++k)
        for (std::int32_t r = ranges.Start[static_cast<std::size_t>(k)]; r < ranges.Start[static_cast<std::size_t>(k) + 1]; ++r)
            ranges.RangeOfRow[static_cast<std::size_t>(r)] = static_cast<std::int32_t>(k);

    ranges.First.assign(static_cast<std::size_t>(count) + 1, 0);
    for (std::int32_t e = 1; e <= elements; ++e)
        forEachRangeOf(ranges, n, equationsOf(s, e), [&](std::int32_t range) { ++ranges.First[static_cast<std::size_t>(range) + 1]; });
    for (std::int64_t k = 0; k < count; ++k)
        ranges.First[static_cast<std::size_t>(k) + 1] += ranges.First[static_cast<std::size_t>(k)];
    ranges.Elements.resize(static_cast<std::size_t>(ranges.First[static_cast<std::size_t>(count)]));
    std::vector<std::int64_t> next(ranges.First.begin(), ranges.First.end() - 1);
    for (std::int32_t e = 1; e <= elements; ++e)
        forEachRangeOf(ranges, n, equationsOf(s, e),
                       [&](std::int32_t range) { ranges.Elements[static_cast<std::size_t>(next[static_cast<std::size_t>(range)]++)] = e; });
    return ranges;
}

void addLoad(AnalysisState& a, int loadCases, std::int32_t equation, int loading, double value)
{
    if (equation > 0 && equation <= a.EquationCount && loading >= 1 && loading <= loadCases)
        a.LoadVectors[(static_cast<std::size_t>(equation) - 1) * static_cast<std::size_t>(loadCases) +
                      static_cast<std::size_t>(loading)] += value;
}

// The elements' stiffness terms and fixed-end forces, shared out by ranges of rows: each thread adds the
// terms and loads of its own rows, going through the elements that reach them in order, so every term sums
// its parts in the order one thread would.
void addElements(const ProgramState& s, AnalysisState& a, const ElementTerms& terms, const RowRanges& ranges)
{
    const std::int32_t n = a.EquationCount;
    const int loadCases = s.LoadCaseCount;
    const std::int64_t* diagonal = a.DiagonalAddress.data();
    double* matrix = a.SkylineMatrix.data();
    a.Workers().ForEachPiece(ranges.Count(), 1, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t range = begin; range < end; ++range) {
            const std::int32_t low = ranges.Start[static_cast<std::size_t>(range)];
            const std::int32_t high = ranges.Start[static_cast<std::size_t>(range) + 1];  // rows low .. high - 1
            // The profile's pages come from the system here, the first time they are written: taken a
            // range at a time, they are still in the cache when the range's terms go in.
            PopulatePages(matrix, static_cast<std::size_t>(diagonal[low]), static_cast<std::size_t>(diagonal[high]));
            auto inRange = [&](std::int32_t row) { return row >= low && row < high; };
            // Adds to K(r, c) of a row of this range: a value not 0, r <= c <= n, inside row r.
            auto addTerm = [&](double value, std::int32_t r, std::int32_t c) {
                if (value == 0 || r < low || r >= high || c < r || c > n)
                    return;
                const std::int64_t address = diagonal[r] + (c - r);
                if (address < diagonal[r + 1])
                    matrix[address] += value;
            };
            for (std::int64_t k = ranges.First[static_cast<std::size_t>(range)]; k < ranges.First[static_cast<std::size_t>(range) + 1]; ++k) {
                const std::int32_t e = ranges.Elements[static_cast<std::size_t>(k)];
                const ElementEquations eq = equationsOf(s, e);
                terms.WithStiffness(e, [&](const auto& K) {
                    for (int i = 1; i <= 6; ++i)
                        for (int j = i; j <= 6; ++j)
                            addTerm(K(i, j), eq.I[i], eq.I[j]);
                    for (int i = 1; i <= 6; ++i)
                        for (int j = 1; j <= 6; ++j)
                            addTerm(K(i, 6 + j), eq.I[i], eq.J[j]);
                    for (int i = 1; i <= 6; ++i)
                        for (int j = i; j <= 6; ++j)
                            addTerm(K(6 + i, 6 + j), eq.J[i], eq.J[j]);
                    for (int i = 1; i <= 6; ++i)
                        for (int j = 1; j <= 6; ++j)
                            addTerm(K(6 + i, j), eq.J[i], eq.I[j]);
                });
                for (int c = 1; c <= terms.Loadings(); ++c) {
                    const float* forces = terms.FixedEnd(e, c);
                    for (int d = 1; d <= 6; ++d)
                        if (inRange(eq.I[d]))
                            addLoad(a, loadCases, eq.I[d], c, forces[d - 1]);
                    for (int d = 1; d <= 6; ++d)
                        if (inRange(eq.J[d]))
                            addLoad(a, loadCases, eq.J[d], c, forces[6 + d - 1]);
                }
            }
        }
    });
}

// Point loads of members that stand on joints.
void addJointPointLoads(const ProgramState& s, AnalysisState& a)
{
    for (const JointPointLoad& load : a.JointPointLoads)
        for (int d = 1; d <= 6; ++d)
            addLoad(a, s.LoadCaseCount, s.JointTable[load.Joint].Equation[d], load.Loading, load.Forces[d]);
}

// Joint loads, up to the row whose joint is 0 (at most 10000 rows): Z counted downward.
void addJointLoads(const ProgramState& s, AnalysisState& a)
{
    const int loadCases = s.LoadCaseCount;
    const int lastRow = std::min<int>(ProgramState::JointLoadListLimit, static_cast<int>(s.JointLoadTable.size()) - 1);
    a.JointLoadRowCount = lastRow;
    for (int row = 1; row <= lastRow; ++row) {
        const JointLoadRecord& load = s.JointLoadTable[row];
        if (load.Joint == 0) {
            a.JointLoadRowCount = row - 1;
            break;
        }
        const int loading = load.LoadCase == 0 ? 1 : load.LoadCase;
        if (loading > loadCases || load.Joint < 1 || load.Joint > s.JointCount)
            continue;
        const auto& eq = s.JointTable[load.Joint].Equation;
        addLoad(a, loadCases, eq[1], loading, -load.Px);
        addLoad(a, loadCases, eq[2], loading, -load.Py);
        addLoad(a, loadCases, eq[3], loading, +load.Pz);
        addLoad(a, loadCases, eq[4], loading, -load.Mx);
        addLoad(a, loadCases, eq[5], loading, -load.My);
        addLoad(a, loadCases, eq[6], loading, -load.Mz);
    }
}

}  // namespace

bool AssembleSystem(ProgramState& s, AnalysisState& a)
{
    RandomAccessFile* file = a.Files.Find(StiffnessFileNumber);
    if (!file)
        return false;
    ElementTerms terms(s, a);
    const bool allRead = terms.ReadWhatWasNotKept(*file);
    addElements(s, a, terms, rowRangesOf(s, a, terms.Readable()));
    if (!allRead)
        return false;  // the elements before the missing record are added; the run then fails
    addJointPointLoads(s, a);
    addJointLoads(s, a);
    return true;
}

}  // namespace kiv3d
