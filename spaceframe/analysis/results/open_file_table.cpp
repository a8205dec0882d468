/*
 * Keeps each open RandomAccessFile in a map under its file number. Opening a number first closes
 * what it held, so a number never holds two files. Find's pointer points into the map and holds
 * only while that number stays open.
 */
#include "spaceframe/analysis/results/open_file_table.h"

namespace kiv3d {

bool OpenFileTable::Open(int number, const std::filesystem::path& path, std::size_t recordLength)
{
    Close(number);
    RandomAccessFile file;
    if (!file.Open(path, recordLength))
        return false;
    files_.emplace(number, std::move(file));
    return true;
}

bool OpenFileTable::OpenReadOnly(int number, const std::filesystem::path& path, std::size_t recordLength)
{
    Close(number);
    RandomAccessFile file;
    if (!file.OpenReadOnly(path, recordLength))
        return false;
    files_.emplace(number, std::move(file));
    return true;
}

bool OpenFileTable::Close(int number)
{
    const auto it = files_.find(number);
    if (it == files_.end())
        return true;
    // The entry goes even when closing fails, so the number reads as closed either way.
    const bool ok = it->second.Close();
    files_.erase(it);
    return ok;
}

void OpenFileTable::CloseAll()
{
    // Unlike Close, a file whose buffered records fail to write goes unreported here.
    for (auto& [number, file] : files_)
        file.Close();
    files_.clear();
}

bool OpenFileTable::IsOpen(int number) const { return files_.contains(number); }

RandomAccessFile* OpenFileTable::Find(int number)
{
    const auto it = files_.find(number);
    return it == files_.end() ? nullptr : &it->second;
}

}  // namespace kiv3d
