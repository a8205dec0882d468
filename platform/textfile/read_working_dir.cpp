#include "platform/textfile/read_working_dir.h"

#include "platform/textfile/file_in_folder.h"
#include "platform/textfile/item_reader.h"
#include "platform/textfile/text_file_error.h"

#include <string>
#include <system_error>

namespace platform::textfile {

std::filesystem::path ReadWorkingDir(const std::filesystem::path& programFolder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string item;
    const fs::path pointerFile = FileInFolder(programFolder, "WORKING.DIR");
    if (fs::is_regular_file(pointerFile, ec)) {
        try {
            auto reader = ItemReader::open(pointerFile);
            if (!reader.atEnd()) item = reader.readItem();
        } catch (const TextFileError&) {
            item.clear();  // an unreadable pointer file counts as a missing one
        }
    }
    if (!item.empty()) {
        fs::path folder(item);
        if (folder.is_relative()) folder = programFolder / folder;
        if (fs::is_directory(folder, ec)) return folder.lexically_normal();
    }
    return FolderInFolder(programFolder, "KIV4DATA");
}

}  // namespace platform::textfile
