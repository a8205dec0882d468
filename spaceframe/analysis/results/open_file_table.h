#pragma once
// The open random-access files of the program, named by their fixed file numbers: 11 the ".STF" element
// matrices, 12 the ".DEP" displacements, 13 the ".KIV" member forces. The analysis run opens them; after a
// successful run 12 and 13 stay open for the result views and reports.

#include "spaceframe/analysis/results/random_access_file.h"

#include <filesystem>
#include <map>

namespace kiv3d {

inline constexpr int StiffnessFileNumber = 11;
inline constexpr int DisplacementFileNumber = 12;
inline constexpr int MemberForceFileNumber = 13;

class OpenFileTable {
public:
    // Opens `path` as file `number` (closing what that number held). False when it cannot be opened.
    bool Open(int number, const std::filesystem::path& path, std::size_t recordLength);
    // Opens an existing `path` as file `number` for reading only (a missing file is not created).
    bool OpenReadOnly(int number, const std::filesystem::path& path, std::size_t recordLength);
    // Closes file `number` if it is open; false when its buffered records could not be written.
    bool Close(int number);
    void CloseAll();
    bool IsOpen(int number) const;
    // The open file of that number, or nullptr.
    RandomAccessFile* Find(int number);

private:
    std::map<int, RandomAccessFile> files_;
};

}  // namespace kiv3d
