/*
 * Chooses the loading once, when it is built, and keeps the displacement and force files only if
 * each is open, has the expected record length and holds at least one record per joint (or
 * element) per load case. Displacement and Force then check the index and read a single record by
 * its computed number.
 */
#include "spaceframe/views/result_reader.h"

namespace kiv3d {
namespace {

// The open file of that number when it holds `needed` whole records of its kind, else null.
RandomAccessFile* Covering(AnalysisState& a, int number, std::size_t recordLength, std::int64_t needed)
{
    RandomAccessFile* file = a.Files.Find(number);
    if (file == nullptr || !file->IsOpen() || file->RecordLength() != recordLength) return nullptr;
    // A negative requirement is refused along with a file that is too short.
    if (needed < 0 || file->RecordCount() < needed) return nullptr;
    return file;
}

}  // namespace

ResultReader::ResultReader(ViewContext& c) : s_(c.s)
{
    loading_ = s_.CurrentLoadCase == 0 ? 1 : s_.CurrentLoadCase;
    // With no load cases, or a loading outside 1..LoadCaseCount, both file pointers stay null, so
    // every read returns false.
    if (s_.LoadCaseCount < 1 || loading_ < 1 || loading_ > s_.LoadCaseCount) return;
    // Widened to 64 bits before multiplying. For example, 50 joints and 3 load cases require at
    // least 150 displacement records.
    const std::int64_t cases = s_.LoadCaseCount;
    displacements_ = Covering(c.a, DisplacementFileNumber, JointDisplacementRecordLength, s_.JointCount * cases);
    forces_ = Covering(c.a, MemberForceFileNumber, MemberForceRecordLength, s_.AnalysisElementCount * cases);
}

bool ResultReader::Displacement(int joint, JointDisplacementRecord& record)
{
    // Zeroed before any check, so every false return leaves the record empty.
    record = {};
    if (displacements_ == nullptr || joint < 1 || joint > s_.JointCount) return false;
    return displacements_->Get(DisplacementRecordNumber(joint, loading_, s_.LoadCaseCount), record);
}

bool ResultReader::Force(int element, MemberForceRecord& record)
{
    record = {};
    if (forces_ == nullptr || element < 1 || element > s_.AnalysisElementCount) return false;
    return forces_->Get(MemberForceRecordNumber(element, loading_, s_.LoadCaseCount), record);
}

}  // namespace kiv3d
