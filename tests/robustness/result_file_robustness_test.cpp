// Damaged analysis result files: the member results window reads the ".KIV" records of an element for every
// load case, and the combinations add up ".DEP" and ".KIV" records. A file cut short, or holding bytes that
// make no number (NaN, infinities, the largest floats, joint numbers up to 65535), shows or gives numbers
// without reading or writing outside a record or a table.

#include "damaged_file_run.h"

#include "platform/qt/application.h"
#include "spaceframe/analysis/results/result_combinations.h"
#include "spaceframe/model/new_model.h"
#include "spaceframe/ui/member_results_window.h"

#include <bit>
#include <cstring>
#include <memory>

namespace kiv::robustness {
namespace {

using namespace kiv3d;

constexpr int kElements = 4;
constexpr int kLoadCases = 3;
constexpr int kJoints = 5;

// Copies of a result file whose floats are replaced by values that are no ordinary number.
std::vector<DamagedCopy> NonNumberCopies(const std::string& original, std::size_t recordLength, std::size_t firstFloat)
{
    const std::uint32_t patterns[] = {0x7FC00000u, 0xFFC00000u, 0x7F800000u, 0xFF800000u,
                                      0x7F7FFFFFu, 0xFF7FFFFFu, 0x00000001u, 0xFFFFFFFFu};
    std::vector<DamagedCopy> copies;
    for (const std::uint32_t pattern : patterns) {
        DamagedCopy copy{"every float " + std::to_string(pattern), original};
        for (std::size_t record = 0; record + recordLength <= copy.bytes.size(); record += recordLength)
            for (std::size_t at = record + firstFloat; at + 4 <= record + recordLength; at += 4)
                std::memcpy(copy.bytes.data() + at, &pattern, 4);
        copies.push_back(copy);
    }
    copies.push_back({"every byte 0xFF", std::string(original.size(), '\xff')});
    copies.push_back({"every byte 0x80", std::string(original.size(), '\x80')});
    return copies;
}

class ResultFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        folder = FreshScratchFolder();
        NewModel(*s);
        s->LoadCaseCount = kLoadCases;
        s->CombinationCount = 2;
        s->CombinationFactors[1] = {0, 1.4f, 1.6f, 0};
        s->CombinationFactors[2] = {0, 1, 1, 1};
        s->JointCount = kJoints;
        s->MemberCount = 2;
        s->MemberTable[1].Name = "B1";
        s->MemberTable[1].HingeI = 1;
        s->MemberTable[2].Name = "C1";
        s->MemberTable[2].HingeJ = 3;
        for (int e = 1; e <= kElements; ++e) {
            AnalysisElementRecord& element = s->AnalysisElementTable[e];
            element.JointI = e;
            element.JointJ = e + 1;
            element.Member = e <= 2 ? 1 : 2;
            element.ReleaseType = static_cast<std::uint8_t>(e);
        }
        s->AnalysisElementCount = kElements;
    }

    // A ".KIV" file of every element in every load case, as the analysis writes it.
    std::string ValidMemberForces()
    {
        const auto path = folder / "VALID.KIV";
        RandomAccessFile file;
        EXPECT_TRUE(file.Open(path, MemberForceRecordLength));
        for (int e = 1; e <= kElements; ++e)
            for (int c = 1; c <= kLoadCases; ++c) {
                MemberForceRecord r;
                r.JointI = e;
                r.JointJ = e + 1;
                r.Member = s->AnalysisElementTable[e].Member;
                r.Loading = static_cast<std::uint8_t>(c);
                for (int field = Ni; field <= yMacx; ++field) r.Forces[field] = 1.5f * e - 0.25f * c + field;
                file.Put(MemberForceRecordNumber(e, c, kLoadCases), r);
            }
        file.Close();
        return ReadBytes(path);
    }

    std::string ValidDisplacements()
    {
        const auto path = folder / "VALID.DEP";
        RandomAccessFile file;
        EXPECT_TRUE(file.Open(path, JointDisplacementRecordLength));
        for (int j = 1; j <= kJoints; ++j)
            for (int c = 1; c <= kLoadCases; ++c) {
                JointDisplacementRecord r;
                for (int d = 1; d <= 6; ++d) r[d] = 0.001 * j + 0.0001 * c * d;
                file.Put(DisplacementRecordNumber(j, c, kLoadCases), r);
            }
        file.Close();
        return ReadBytes(path);
    }

    std::filesystem::path folder;
    std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
};

TEST_F(ResultFiles, MemberResultsWindowShowsADamagedForceFileWithoutOverrun)
{
    const std::string original = ValidMemberForces();
    std::vector<DamagedCopy> copies = DamagedCopies(original, 0x4b4956, 60, 150);
    for (DamagedCopy& copy : NonNumberCopies(original, MemberForceRecordLength, 7)) copies.push_back(std::move(copy));

    AnalysisState a;
    auto window = std::make_unique<MemberResultsWindow>(*s, a, ResultWindowHost{});
    const auto damaged = folder / "DAMAGED.KIV";
    RunOverDamagedCopies(copies, damaged, [&](const DamagedCopy&) -> std::string {
        if (!a.Files.Open(MemberForceFileNumber, damaged, MemberForceRecordLength)) return "the file does not open";
        for (int e = 1; e <= kElements; ++e) {
            if (!window->ShowMemberResults(e)) return "element " + std::to_string(e) + " not shown";
            const platform::ListView& list = window->ListView1();
            if (list.rowCount() != 2 * kLoadCases) return "rows " + std::to_string(list.rowCount());
            for (int row = 0; row < list.rowCount(); ++row)
                for (int column = 2; column < list.columnCount(); ++column) {
                    const std::string text = list.cell(row, column);
                    if (text.empty() || text.size() > 60) return "the cell \"" + text + "\"";
                }
        }
        if (window->ShowMemberResults(kElements + 1)) return "an element beyond the last was shown";
        a.Files.Close(MemberForceFileNumber);
        return "";
    });
    window.reset();
    a.Files.CloseAll();
}

TEST_F(ResultFiles, CombinationsOfDamagedResultFilesStayInsideTheirRecords)
{
    const struct {
        const char* name;
        std::string original;
        std::size_t recordLength, firstFloat;
    } files[] = {{"DAMAGED.KIV", ValidMemberForces(), MemberForceRecordLength, 7},
                 {"DAMAGED.DEP", ValidDisplacements(), JointDisplacementRecordLength, 0}};
    for (const auto& f : files) {
        std::vector<DamagedCopy> copies = DamagedCopies(f.original, 0x434f4d + f.recordLength, 60, 200);
        for (DamagedCopy& copy : NonNumberCopies(f.original, f.recordLength, f.firstFloat)) copies.push_back(std::move(copy));
        RunOverDamagedCopies(copies, folder / f.name, [&](const DamagedCopy&) -> std::string {
            RandomAccessFile file;
            if (!file.Open(folder / f.name, f.recordLength)) return "the file does not open";
            for (int k = -1; k <= ProgramState::CombinationBound + 1; ++k)
                for (int n = 0; n <= kElements + 2; ++n) {
                    if (f.recordLength == MemberForceRecordLength) {
                        const MemberForceRecord sum = CombinedMemberForces(*s, file, n, k);
                        if (sum[xMac] != 0) return "a span extreme in a combination";
                    } else {
                        CombinedDisplacement(*s, file, n, k);
                    }
                }
            return "";
        });
    }
}

}  // namespace
}  // namespace kiv::robustness
