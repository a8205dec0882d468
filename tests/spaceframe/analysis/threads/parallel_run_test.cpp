// The run shares its heavy steps out among threads: the element records, the factorisation and the member
// forces. Whatever the thread count, it must leave the same result files and the same list; and the
// elements, built and worked out a batch at a time, must come out exactly as one element after the other.

#include "tests/spaceframe/analysis/helpers/analysis_run.h"
#include "tests/spaceframe/analysis/helpers/model_builder.h"

#include "spaceframe/analysis/threads/analysis_threads.h"
#include "spaceframe/analysis/elements/build_analysis_elements.h"
#include "spaceframe/analysis/solution/assemble_system.h"
#include "spaceframe/analysis/solution/lay_out_skyline.h"
#include "spaceframe/analysis/elements/member_load_index.h"
#include "spaceframe/analysis/solution/renumber_for_profile.h"
#include "spaceframe/analysis/results/random_access_file.h"
#include "spaceframe/analysis/run_analysis.h"
#include "spaceframe/analysis/elements/write_element_matrices.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iomanip>
#include <iterator>
#include <memory>

namespace kiv3d {
namespace {

using testing::AnalysisRun;
using testing::FreshFolder;
using testing::ModelBuilder;
using testing::Section;

// 8 × 8 joints on 11 levels, fixed at the ground: 1,760 elements (more than one batch of the run) and 3,840
// equations, wide enough a profile that the factorisation shares out its updates. Beams along X run as one
// member over a whole line of joints (split into elements at every joint) with point loads standing on
// joints and between them; beams along Y span one bay with uniform and partial loads; sloping braces carry
// loads per metre of plan; a few joint loads and hinged members complete the mix.
void BuildMixedFrame(ProgramState& s, const std::string& path)
{
    constexpr int N = 8, Levels = 10;
    ModelBuilder b(s, path);
    const Section beam{80, 16000, 6000, 300}, column{120, 25000, 25000, 900};
    auto joint = [](int i, int j, int k) { return 1 + (k * N + j) * N + i; };
    for (int k = 0; k <= Levels; ++k)
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i)
                b.Joint(5.0f * i, 4.0f * j, 3.2f * k, k == 0 ? 1 : 0);
    for (int k = 1; k <= Levels; ++k) {
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i)
                b.Member(joint(i, j, k - 1), joint(i, j, k), column, float(20 * ((i + j) % 3)));
        for (int j = 0; j < N; ++j) {
            const std::int32_t m = b.Member(joint(0, j, k), joint(N - 1, j, k), beam, 0, 0, 0, "XLINE");
            b.MemberLoad(m, 1, 2, 1, 2.0f, 2.0f, 0, 5.0f * (N - 1));
            b.MemberLoad(m, 3, 2, 1, 6.0f, 0, 10.0f, 0);  // on a joint
            b.MemberLoad(m, 3, 1, 1, 1.5f, 0, 12.5f, 0);  // between joints
        }
        for (int j = 0; j + 1 < N; ++j)
            for (int i = 0; i < N; ++i) {
                const std::int32_t m = b.Member(joint(i, j, k), joint(i, j + 1, k), beam, 0,
                                                (i + j + k) % 5 == 0 ? 1 : 0, 0, "YBAY");
                b.MemberLoad(m, 1, 2, 1, 1.0f + 0.1f * i, 1.0f, 0, 4.0f);
                b.MemberLoad(m, 4, 2, 1, 3.0f, 1.0f, 1.0f, 2.0f);
            }
        const std::int32_t brace = b.Member(joint(0, 0, k - 1), joint(1, 1, k), beam, 10, 0, 2, "BRACE");
        b.MemberLoad(brace, 2, 2, 0, 1.5f, 0.5f, 0.5f, 4.0f);
        b.JointLoad(joint(N - 1, N - 1, k), 2, 1.0f * k, 0.5f, 2.0f, 0.1f, 0, 0.2f);
    }
}

struct RunResults {
    bool succeeded = false;
    std::int32_t elements = 0;
    std::int32_t joints = 0;
    int loadCases = 0;
    std::string stiffnessBytes, displacementBytes, forceBytes;
    std::vector<std::string> lines;
    std::string picture;  // the profile picture's colours, row after row
};

RunResults runWithThreads(int threadLimit, const std::string& name)
{
    auto s = std::make_unique<ProgramState>();
    const std::string folder = FreshFolder(name);
    BuildMixedFrame(*s, folder + "/FRAME");
    AnalysisRun run(*s);
    run.a.ThreadLimit = threadLimit;
    RunResults results;
    run.report.onSuccess = [&] { results.stiffnessBytes = test_support::ReadBytes(folder + "/FRAME.STF"); };
    results.succeeded = run.Run();
    results.elements = s->AnalysisElementCount;
    results.joints = s->JointCount;
    results.loadCases = s->LoadCaseCount;
    for (const std::string& line : run.report.lines)
        if (line.rfind("Time", 0) != 0)  // the time a run took is the one line allowed to differ
            results.lines.push_back(line);
    const ProfilePicture& picture = run.report.picture;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            results.picture += static_cast<char>(picture.ColourAt(x, y));
    run.a.Files.CloseAll();
    results.displacementBytes = test_support::ReadBytes(folder + "/FRAME.DEP");
    results.forceBytes = test_support::ReadBytes(folder + "/FRAME.KIV");
    return results;
}

double displacement(const RunResults& r, std::int32_t joint, int loading, int direction)
{
    double value = 0;
    const std::size_t record = static_cast<std::size_t>(DisplacementRecordNumber(joint, loading, r.loadCases)) - 1;
    std::memcpy(&value, r.displacementBytes.data() + record * JointDisplacementRecordLength + (direction - 1) * 8, 8);
    return value;
}

TEST(RunOnThreads, OneThreadAndTheMachinesCountLeaveTheSameFilesAndList)
{
    const RunResults one = runWithThreads(1, "threads_one");
    const RunResults all = runWithThreads(0, "threads_all");
    ASSERT_TRUE(one.succeeded);
    ASSERT_TRUE(all.succeeded);
    ASSERT_GT(one.elements, 1024);
    ASSERT_EQ(one.displacementBytes.size(),
              std::size_t(one.joints) * std::size_t(one.loadCases) * JointDisplacementRecordLength);
    ASSERT_EQ(one.forceBytes.size(), std::size_t(one.elements) * std::size_t(one.loadCases) * MemberForceRecordLength);

    // Displacements agree to 1e-12 of the largest of their loading...
    for (int c = 1; c <= one.loadCases; ++c) {
        double largest = 0, difference = 0;
        for (std::int32_t j = 1; j <= one.joints; ++j)
            for (int d = 1; d <= 6; ++d) {
                largest = std::max(largest, std::fabs(displacement(one, j, c, d)));
                difference = std::max(difference, std::fabs(displacement(one, j, c, d) - displacement(all, j, c, d)));
            }
        ASSERT_GT(largest, 0) << "loading " << c;
        EXPECT_LE(difference, 1e-12 * largest) << "loading " << c;
    }
    // ... and in fact the files are the same byte for byte, as is the list.
    ASSERT_EQ(one.stiffnessBytes.size(), std::size_t(one.elements) * ElementMatrixRecordLength);
    EXPECT_TRUE(one.stiffnessBytes == all.stiffnessBytes);
    EXPECT_TRUE(one.displacementBytes == all.displacementBytes);
    EXPECT_TRUE(one.forceBytes == all.forceBytes);
    EXPECT_EQ(one.lines, all.lines);
    EXPECT_TRUE(one.picture == all.picture);
    if (AvailableProcessors() == 1)
        GTEST_LOG_(INFO) << "one processor only: both runs used one thread";
}

bool wideVectorProcessor()
{
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f");
#else
    return false;
#endif
}

// 64-bit FNV-1a of some bytes, going on from `hash`.
std::uint64_t checksum(const std::string& bytes, std::uint64_t hash = 14695981039346656037ull)
{
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The sums of the magnitudes of all displacements (".DEP", 64-bit) and of all member-force fields (".KIV",
// 32-bit), loading by loading: values that any build's rounding leaves within a few units of the last place.
std::vector<double> displacementSums(const RunResults& r)
{
    std::vector<double> sums(static_cast<std::size_t>(r.loadCases), 0.0);
    for (std::int32_t j = 1; j <= r.joints; ++j)
        for (int c = 1; c <= r.loadCases; ++c)
            for (int d = 1; d <= 6; ++d)
                sums[static_cast<std::size_t>(c) - 1] += std::fabs(displacement(r, j, c, d));
    return sums;
}

std::vector<double> forceSums(const RunResults& r)
{
    std::vector<double> sums(static_cast<std::size_t>(r.loadCases), 0.0);
    for (std::size_t record = 0; record * MemberForceRecordLength < r.forceBytes.size(); ++record)
        for (int field = 0; field < 16; ++field) {
            float value = 0;
            std::memcpy(&value, r.forceBytes.data() + record * MemberForceRecordLength + 7 + field * 4, 4);
            sums[record % static_cast<std::size_t>(r.loadCases)] += std::fabs(value);
        }
    return sums;
}

// The mixed frame's result files, list and profile picture, checked against checksums of what the element-by-element
// steps wrote, so that no speed-up of the element records, the assembly or the member forces can move a
// byte. The ".DEP" and ".KIV" sums also carry the last bits of the factorisation: a change of its order of
// arithmetic must take them anew (the test prints what it found). Those bits, and the member forces the list
// prints, are the optimised build's: its compiler fuses multiplications and additions where an unoptimised
// build (the sanitizer build's) rounds each, so there the results are compared as values within rounding.
TEST(RunOnThreads, ResultFilesKeepTheirBytes)
{
    const RunResults results = runWithThreads(0, "threads_checksums");
    ASSERT_TRUE(results.succeeded);
    std::string list;
    for (const std::string& line : results.lines)
        list += line + "\n";
    EXPECT_EQ(checksum(results.stiffnessBytes), 0x6cfde9c71ee849f8ull) << std::hex << checksum(results.stiffnessBytes);
    EXPECT_EQ(checksum(results.picture), 0x906a099253b7c044ull) << std::hex << checksum(results.picture);
#if defined(__OPTIMIZE__)
    constexpr bool optimisedBuild = true;
#else
    constexpr bool optimisedBuild = false;
#endif
    if (optimisedBuild) {
        EXPECT_EQ(checksum(list), 0x4dc9372dda078f94ull) << std::hex << checksum(list);
    } else {
        GTEST_LOG_(INFO) << "unoptimised build: the list's checksum is not checked";
    }
    // The factorisation rounds as the widest vectors of the processor do; the sums were taken with 512-bit ones.
    if (optimisedBuild && wideVectorProcessor()) {
        EXPECT_EQ(checksum(results.displacementBytes), 0x0ee79e8bd6faa541ull) << std::hex << checksum(results.displacementBytes);
        EXPECT_EQ(checksum(results.forceBytes), 0x8204231bf9bf285dull) << std::hex << checksum(results.forceBytes);
    } else {
        GTEST_LOG_(INFO) << "no 512-bit vectors, or no optimised build: the \".DEP\" and \".KIV\" bytes are not "
                            "checked";
    }
    // In every build the values: displacements within 1e-9 of their loading's sum, the 32-bit forces within
    // 1e-6 (a force may round to its neighbouring float). The force sums hold the exact span extremes, which
    // lie above the old 200-step search's values on the 80 elements with a point load between joints.
    const double displacementSum[] = {4.9759910860041909, 6.6186753542882597, 9.5028858077869387, 1.7267031173132934};
    const double forceSum[] = {113088.99416612403, 7861.5769861256185, 16512.325645101584, 32185.866022532435};
    const std::vector<double> displacements = displacementSums(results), forces = forceSums(results);
    ASSERT_EQ(displacements.size(), std::size(displacementSum));
    for (std::size_t c = 0; c < displacements.size(); ++c) {
        EXPECT_NEAR(displacements[c], displacementSum[c], 1e-9 * displacementSum[c])
            << c + 1 << std::setprecision(17) << " " << displacements[c];
        EXPECT_NEAR(forces[c], forceSum[c], 1e-6 * forceSum[c]) << c + 1 << std::setprecision(17) << " " << forces[c];
    }
}

// Each ".KIV" record belongs to its element and loading, also past the first batch of elements.
TEST(RunOnThreads, EveryMemberForceRecordNamesItsElementAndLoading)
{
    auto s = std::make_unique<ProgramState>();
    BuildMixedFrame(*s, FreshFolder("threads_records") + "/FRAME");
    AnalysisRun run(*s);
    ASSERT_TRUE(run.Run());
    const int lc = s->LoadCaseCount;
    for (std::int32_t e = 1; e <= s->AnalysisElementCount; ++e) {
        const AnalysisElementRecord& element = s->AnalysisElementTable[e];
        for (int c = 1; c <= lc; ++c) {
            const MemberForceRecord f = run.Forces(e, c);
            ASSERT_EQ(f.JointI, element.JointI) << "element " << e;
            ASSERT_EQ(f.JointJ, element.JointJ) << "element " << e;
            ASSERT_EQ(f.Member, element.Member) << "element " << e;
            ASSERT_EQ(f.Loading, c) << "element " << e;
        }
    }
    // The records in memory hold what the last element left, as after one element at a time.
    EXPECT_EQ(run.a.CurrentMemberForce, run.Forces(s->AnalysisElementCount, lc));
}

// The ".STF" records written a batch at a time are the records built one element at a time, and so are the
// point loads that stand on joints, in the same order.
TEST(ElementMatricesInBatches, SameRecordsAndPointLoadsAsOneElementAtATime)
{
    auto s = std::make_unique<ProgramState>();
    const std::string folder = FreshFolder("threads_element_records");
    BuildMixedFrame(*s, folder + "/FRAME");
    AnalysisState a;
    testing::RecordingReport report;
    BuildAnalysisElements(*s, a, report);
    ASSERT_EQ(a.AnalysisErrorCount, 0);
    CountEngagedDirections(*s);
    RenumberForProfile(*s, a);
    ASSERT_TRUE(LayOutSkyline(*s, a, report));
    ASSERT_TRUE(a.Files.Open(StiffnessFileNumber, folder + "/FRAME.STF", ElementMatrixRecordLength));
    ASSERT_TRUE(WriteElementMatrices(*s, a));
    const MemberRecord lastMember = s->CurrentMember;
    a.Files.CloseAll();
    const std::string written = test_support::ReadBytes(folder + "/FRAME.STF");
    ASSERT_GT(s->AnalysisElementCount, 1024);
    ASSERT_EQ(written.size(), std::size_t(s->AnalysisElementCount) * ElementMatrixRecordLength);
    ASSERT_FALSE(a.JointPointLoads.empty());

    AnalysisState single;
    single.TurningJoints = a.TurningJoints;  // the joints whose rotations elements engage, as the run found them
    const MemberLoadIndex loads(*s);
    std::array<std::byte, ElementMatrixRecordLength> bytes;
    std::int32_t differing = 0;
    for (std::int32_t e = 1; e <= s->AnalysisElementCount; ++e) {
        BuildElementMatrix(*s, single, e, loads);
        EncodeRecord(single.CurrentElementMatrix, std::span<std::byte, ElementMatrixRecordLength>(bytes));
        differing += std::memcmp(bytes.data(), written.data() + (e - 1) * ElementMatrixRecordLength,
                                 ElementMatrixRecordLength) != 0;
    }
    EXPECT_EQ(differing, 0);
    ASSERT_EQ(single.JointPointLoads.size(), a.JointPointLoads.size());
    for (std::size_t k = 0; k < a.JointPointLoads.size(); ++k) {
        EXPECT_EQ(single.JointPointLoads[k].Joint, a.JointPointLoads[k].Joint) << k;
        EXPECT_EQ(single.JointPointLoads[k].Loading, a.JointPointLoads[k].Loading) << k;
        EXPECT_EQ(single.JointPointLoads[k].Forces, a.JointPointLoads[k].Forces) << k;
    }
    EXPECT_EQ(lastMember, s->CurrentMember);
    EXPECT_EQ(a.CurrentElementMatrix, single.CurrentElementMatrix);
}


// The profile and the load vectors assembled by ranges of rows on eight threads: the same sums, bit for
// bit, as adding one element after the other from its record (then the joint loads; the directions the
// supports hold have no equations),
// both from the terms kept in double and, when none were kept, from the records alone.
TEST(AssemblyOnThreads, SameProfileAndLoadsAsOneElementAfterTheOther)
{
    auto s = std::make_unique<ProgramState>();
    const std::string folder = FreshFolder("threads_assembly");
    BuildMixedFrame(*s, folder + "/FRAME");
    AnalysisState a;
    a.ThreadLimit = 8;
    testing::RecordingReport report;
    BuildAnalysisElements(*s, a, report);
    ASSERT_EQ(a.AnalysisErrorCount, 0);
    CountEngagedDirections(*s);
    RenumberForProfile(*s, a);
    ASSERT_TRUE(LayOutSkyline(*s, a, report));
    ASSERT_TRUE(a.Files.Open(StiffnessFileNumber, folder + "/FRAME.STF", ElementMatrixRecordLength));
    ASSERT_TRUE(WriteElementMatrices(*s, a));
    const std::vector<double> keptTerms(a.ElementStiffness.begin(), a.ElementStiffness.end());
    const std::size_t profileSize = a.SkylineMatrix.size();
    const std::size_t lc = static_cast<std::size_t>(s->LoadCaseCount);
    ASSERT_GE(lc, 2u);

    auto reference = [&](bool fromKept, std::vector<double>& profile, std::vector<double>& loads) {
        profile.assign(profileSize, 0.0);
        loads.assign(a.LoadVectors.size(), 0.0);
        auto add = [&](double value, std::int32_t r, std::int32_t c) {
            if (value == 0 || r <= 0 || c <= 0 || r > c)
                return;
            const std::int64_t address = a.DiagonalAddress[r] + (c - r);
            if (address < a.DiagonalAddress[r + 1])
                profile[static_cast<std::size_t>(address)] += value;
        };
        auto addLoad = [&](std::int32_t equation, std::size_t loading, double value) {
            if (equation > 0)
                loads[(static_cast<std::size_t>(equation) - 1) * lc + loading] += value;
        };
        RandomAccessFile* file = a.Files.Find(StiffnessFileNumber);
        ElementMatrixRecord record;
        for (std::int32_t e = 1; e <= s->AnalysisElementCount; ++e) {
            ASSERT_TRUE(file->Get(e, record));
            const auto& eqA = s->JointTable[s->AnalysisElementTable[e].JointI].Equation;
            const auto& eqB = s->JointTable[s->AnalysisElementTable[e].JointJ].Equation;
            auto equation = [&](int slot) { return slot <= 6 ? eqA[slot] : eqB[slot - 6]; };
            const double* kept = keptTerms.data() + (static_cast<std::size_t>(e) - 1) * ElementStiffnessTerms;
            // Within one end's block only the upper triangle; across the ends every term (a term of the
            // profile gets at most one of them from an element, so their order does not matter).
            for (int i = 1; i <= 12; ++i)
                for (int j = 1; j <= 12; ++j)
                    if ((i <= 6) != (j <= 6) || j >= i)
                        add(fromKept ? kept[ElementStiffnessIndex(i, j)] : double(record.K(i, j)), equation(i),
                            equation(j));
            for (std::size_t c = 1; c <= lc; ++c)
                for (int slot = 1; slot <= 12; ++slot)
                    addLoad(equation(slot), c, record.FE(slot, static_cast<int>(c)));
        }
        for (int row = 1; row < static_cast<int>(s->JointLoadTable.size()) && s->JointLoadTable[row].Joint != 0; ++row) {
            const JointLoadRecord& load = s->JointLoadTable[row];
            const auto& eq = s->JointTable[load.Joint].Equation;
            const std::size_t loading = load.LoadCase == 0 ? 1 : load.LoadCase;
            const double values[7] = {0, -load.Px, -load.Py, +load.Pz, -load.Mx, -load.My, -load.Mz};
            for (int d = 1; d <= 6; ++d)
                addLoad(eq[d], loading, values[d]);
        }
    };
    auto differing = [](const double* x, const double* y, std::size_t count) {
        std::size_t different = 0;
        for (std::size_t k = 0; k < count; ++k)
            different += std::memcmp(x + k, y + k, sizeof(double)) != 0;
        return different;
    };

    if (a.Workers().Threads() == 1)
        GTEST_LOG_(INFO) << "one processor only: the assembly ran on one thread";
    for (const bool fromKept : {true, false}) {
        std::vector<double> profile, loads;
        reference(fromKept, profile, loads);
        a.SkylineMatrix.assign(profileSize, 0.0);
        std::fill(a.LoadVectors.begin(), a.LoadVectors.end(), 0.0);
        a.JointPointLoads.clear();  // the frame's point loads between joints stay in the records
        if (!fromKept)
            a.ElementStiffness = {};
        ASSERT_TRUE(AssembleSystem(*s, a));
        EXPECT_EQ(differing(profile.data(), a.SkylineMatrix.data(), profileSize), 0u) << (fromKept ? "kept" : "records");
        EXPECT_EQ(differing(loads.data(), a.LoadVectors.data(), loads.size()), 0u) << (fromKept ? "kept" : "records");
    }
}

}  // namespace
}  // namespace kiv3d
