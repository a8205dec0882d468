#include "spaceframe/analysis/results/write_member_forces.h"

#include "spaceframe/analysis/threads/background_task.h"
#include "spaceframe/analysis/elements/element_stiffness.h"
#include "spaceframe/analysis/results/find_span_extremes.h"
#include "spaceframe/analysis/results/global_end_forces.h"
#include "spaceframe/analysis/elements/member_load_index.h"
#include "spaceframe/analysis/results/result_field_text.h"
#include "spaceframe/analysis/results/result_guards.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

namespace kiv3d {

void MemberResultLines(const ProgramState& s, const AnalysisState& a, std::int32_t e, int loading,
                       std::string lines[3])
{
    MemberResultLines(s, a.CurrentMemberForce, e, loading, lines);
}

void MemberResultLines(const ProgramState& s, const MemberForceRecord& f, std::int32_t e, int loading,
                       std::string lines[3])
{
    // Built in place: a line kept from an earlier element keeps its room, so nothing is allocated.
    const AnalysisElementRecord& element = s.AnalysisElementTable[e];
    std::string& head = lines[0];
    head.clear();
    AppendSignedNumber(head, e);
    head += "  ";
    head += s.MemberTable[element.Member].Name.padded();
    AppendSignedNumber(head, element.JointI);
    head += '-';
    AppendSignedNumber(head, element.JointJ);
    head += "  Combination:";
    AppendSignedNumber(head, loading);

    struct Field {
        std::string_view label;
        MemberForceField field;
    };
    // Each end's line is put together in a buffer of room enough and then copied into its line once.
    auto endLine = [&f](std::string& line, std::string_view end, std::int32_t joint, const Field (&fields)[8]) {
        char text[3 + 20 + 8 * (8 + ResultFieldBytes)];
        char* out = PutJointColumn(std::copy(end.begin(), end.end(), text), joint);
        for (const Field& field : fields) {
            out = std::copy(field.label.begin(), field.label.end(), out);
            out = PutResultField(out, f[field.field]);
        }
        line.assign(text, out);
    };
    static constexpr Field EndI[8] = {{" Ni=", Ni},   {" Mxi=", Mxi}, {" Txi=", Txi},   {" Myi=", Myi},
                                      {" Tyi=", Tyi}, {" Mbi=", Mbi}, {" xMac=", xMac}, {" xMacx=", xMacx}};
    static constexpr Field EndJ[8] = {{" Nj=", Nj},   {" Mxj=", Mxj}, {" Txj=", Txj},   {" Myj=", Myj},
                                      {" Tyj=", Tyj}, {" Mbj=", Mbj}, {" yMac=", yMac}, {" xMacx=", yMacx}};
    endLine(lines[1], " I:", element.JointI, EndI);
    endLine(lines[2], " J:", element.JointJ, EndJ);
}

namespace {

// The end forces of one element in one loading, in the member's unturned axes, with the span extremes.
// Reads the model, the displacements and the element's record only, so elements may be worked out on
// several threads at once.
// The end forces in global axes (P, slots 1..12) and the fixed-end forces they start from go to `ends`
// when given.
struct GlobalEndForces {
    double Forces[13] = {};
    double FixedEnd[13] = {};
};
MemberForceRecord elementForces(const ProgramState& s, const AnalysisState& a, std::int32_t e, int loading,
                                const ElementMatrixRecord& record, const ElementStiffnessMatrix& K,
                                const MemberLoadIndex& loads, GlobalEndForces* ends = nullptr)
{
    const AnalysisElementRecord& element = s.AnalysisElementTable[e];
    // The profile angle as the element axes took it: turning the local forces back by it gives them in
    // the member's unturned axes.
    const double angle = ElementAngleRadians(s.MemberTable[element.Member].Angle);
    const double c = std::cos(angle), sn = std::sin(angle);
    double u[13], low[13];
    // The solution as solved, which the joints balance (AnalysisState::SolutionAsSolved).
    ElementMovements(s, a, e, loading, a.SolutionAsSolved.empty() ? a.LoadVectors : a.SolutionAsSolved, u);
    const bool refined = !a.SolutionLow.empty();
    if (refined)
        ElementMovements(s, a, e, loading, a.SolutionLow, low);
    // P = FE + K · u (global_end_forces.h) and Q = T · P, each term summed over k = 1..12 in order.
    double P[13] = {};
    for (int i = 1; i <= 12; ++i)
        P[i] = loading <= MaxAnalysisLoadings ? record.FE(i, loading) : 0.0;
    if (ends)
        std::copy(P, P + 13, ends->FixedEnd);
    AddStiffnessTimesMovements(K, u, refined ? &low : nullptr, P);
    if (ends)
        std::copy(P, P + 13, ends->Forces);
    double Q[13] = {};
    for (int k = 1; k <= 12; ++k)
        for (int i = 1; i <= 12; ++i)
            Q[i] += record.T(i, k) * P[k];
    MemberForceRecord f;
    f[Ni] = static_cast<float>(-Q[2]);
    f[Nj] = static_cast<float>(Q[8]);
    // Shear along the unturned y (plane of Mx) and along the unturned x (plane of My); moments about
    // the unturned x and y.
    f[Txi] = static_cast<float>(c * Q[3] - sn * Q[1]);
    f[Txj] = static_cast<float>(c * Q[9] - sn * Q[7]);
    f[Tyi] = static_cast<float>(sn * Q[3] + c * Q[1]);
    f[Tyj] = static_cast<float>(sn * Q[9] + c * Q[7]);
    f[Mxi] = static_cast<float>(c * Q[4] + sn * Q[6]);
    f[Mxj] = static_cast<float>(c * Q[10] + sn * Q[12]);
    f[Myi] = static_cast<float>(c * Q[6] - sn * Q[4]);
    f[Myj] = static_cast<float>(c * Q[12] - sn * Q[10]);
    f[Mbi] = static_cast<float>(Q[5]);
    f[Mbj] = static_cast<float>(Q[11]);
    FindSpanExtremes(s, f, e, loading, loads);
    f.JointI = element.JointI;
    f.JointJ = element.JointJ;
    f.Member = element.Member;
    f.Loading = static_cast<std::uint8_t>(loading);
    return f;
}

// Elements are worked out a batch at a time: the batch's ".STF" records come in with one read (made on a
// thread of its own while the batch before is worked out), the threads share out its elements (each
// element's records and list lines go to its own slots), and then the records go out with one write and
// the lines are listed in element order. The file and the list come out exactly as one element after the
// other would leave them.
constexpr std::int32_t BatchElements = 1024;
// Elements one thread takes at a time: the span search makes some elements far dearer than others.
constexpr std::int64_t PieceElements = 8;

}  // namespace

bool WriteMemberForces(ProgramState& s, AnalysisState& a, AnalysisReport& report, platform::mechanics::JointBalance* balance)
{
    RandomAccessFile* matrices = a.Files.Find(StiffnessFileNumber);
    RandomAccessFile* forces = a.Files.Find(MemberForceFileNumber);
    if (!matrices || !forces)
        return false;
    const int loadCases = s.LoadCaseCount;
    const std::size_t lc = static_cast<std::size_t>(std::max(loadCases, 0));
    std::string heavyRule;
    for (int k = 0; k < 110; ++k)
        heavyRule += "\u00C4";  // Ä
    report.AddLine("MEMBER RESULTS");
    report.AddLine(heavyRule);
    const std::string closingRule = s.CodePageMode == 2 ? heavyRule : std::string(110, '-');

    const MemberLoadIndex loads(s);
    WorkerPool& workers = a.Workers();
    const std::size_t batch = static_cast<std::size_t>(std::min(std::max(s.AnalysisElementCount, 0), BatchElements));
    std::vector<std::byte> matrixBuffers[2] = {std::vector<std::byte>(batch * ElementMatrixRecordLength),
                                               std::vector<std::byte>(batch * ElementMatrixRecordLength)};
    std::int64_t wholeRecords[2] = {0, 0};  // whole records each buffer received
    std::vector<std::byte> forceBytes(batch * lc * MemberForceRecordLength);
    std::vector<MemberForceRecord> records(batch * lc);
    std::vector<std::string> lines(batch * lc * 3);
    std::vector<GlobalEndForces> ends(balance ? batch * lc : 0);
    std::int64_t number = 0;
    BackgroundTask reading;  // after the buffers it reads into
    auto startReading = [&](int side, std::int32_t first) {
        const std::int32_t count = std::min(BatchElements, s.AnalysisElementCount - first + 1);
        reading.Start([matrices, first, count, &buffer = matrixBuffers[side], &whole = wholeRecords[side]] {
            whole = matrices->ReadRecords(
                first, std::span<std::byte>(buffer.data(), static_cast<std::size_t>(count) * ElementMatrixRecordLength));
            return true;
        });
    };
    if (s.AnalysisElementCount >= 1)
        startReading(0, 1);
    int side = 0;
    for (std::int32_t first = 1; first <= s.AnalysisElementCount; first += BatchElements, side = 1 - side) {
        const std::int32_t count = std::min(BatchElements, s.AnalysisElementCount - first + 1);
        reading.Finish();
        const std::vector<std::byte>& matrixBytes = matrixBuffers[side];
        const std::int64_t whole = wholeRecords[side];
        // The next batch's records come in while this one is worked out.
        if (first + BatchElements <= s.AnalysisElementCount)
            startReading(1 - side, first + BatchElements);
        // Elements up to a missing record are still written, as reading record after record would.
        const std::int32_t usable = static_cast<std::int32_t>(std::min<std::int64_t>(whole, count));
        workers.ForEachPiece(usable, PieceElements, [&](std::int64_t begin, std::int64_t end) {
            ElementMatrixRecord record;
            ElementStiffnessMatrix K;
            for (std::int64_t k = begin; k < end; ++k) {
                DecodeRecord(std::span<const std::byte, ElementMatrixRecordLength>(
                                 matrixBytes.data() + k * ElementMatrixRecordLength, ElementMatrixRecordLength),
                             record);
                const std::int32_t e = first + static_cast<std::int32_t>(k);
                // Written out once for every loading of the element.
                UnpackElementStiffness(a, e, &record, K);
                for (int loading = 1; loading <= loadCases; ++loading) {
                    const std::size_t slot = static_cast<std::size_t>(k) * lc + static_cast<std::size_t>(loading - 1);
                    MemberForceRecord& f = records[slot];
                    f = elementForces(s, a, e, loading, record, K, loads, balance ? &ends[slot] : nullptr);
                    EncodeRecord(f, std::span<std::byte, MemberForceRecordLength>(
                                        forceBytes.data() + slot * MemberForceRecordLength, MemberForceRecordLength));
                    MemberResultLines(s, f, e, loading, &lines[slot * 3]);
                }
            }
        });
        const std::size_t written = static_cast<std::size_t>(usable) * lc;
        if (!forces->WriteRecords(number + 1,
                                  std::span<const std::byte>(forceBytes.data(), written * MemberForceRecordLength)))
            return false;
        number += static_cast<std::int64_t>(written);
        if (balance)
            for (std::int32_t k = 0; k < usable; ++k)
                for (int loading = 1; loading <= loadCases; ++loading) {
                    const GlobalEndForces& end = ends[static_cast<std::size_t>(k) * lc + static_cast<std::size_t>(loading - 1)];
                    AddElementEndForces(s, *balance, first + k, loading, end.Forces, end.FixedEnd);
                }
        for (std::int32_t k = 0; k < usable; ++k) {
            for (std::size_t slot = static_cast<std::size_t>(k) * lc * 3; slot < (static_cast<std::size_t>(k) + 1) * lc * 3;
                 ++slot)
                report.AddLine(lines[slot]);
            report.AddLine(closingRule);
        }
        // What the last element leaves in the records in memory, as when they were used one at a time.
        if (usable > 0) {
            const std::size_t last = static_cast<std::size_t>(usable) - 1;
            DecodeRecord(std::span<const std::byte, ElementMatrixRecordLength>(
                             matrixBytes.data() + last * ElementMatrixRecordLength, ElementMatrixRecordLength),
                         a.CurrentElementMatrix);
            if (lc > 0)
                a.CurrentMemberForce = records[last * lc + lc - 1];
        }
        if (usable < count)
            return false;
    }
    return forces->Flush();
}

}  // namespace kiv3d
