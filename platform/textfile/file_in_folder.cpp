#include "platform/textfile/file_in_folder.h"

#include "platform/text/equals_ignoring_case.h"

#include <string>
#include <system_error>

namespace platform::textfile {

std::filesystem::path FileInFolder(const std::filesystem::path& folder, std::string_view name)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exact = folder / std::string(name);
    if (fs::exists(exact, ec)) return exact;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (text::EqualsIgnoringCase(it->path().filename().string(), name)) return it->path();
    return exact;
}

std::filesystem::path FolderInFolder(const std::filesystem::path& folder, std::string_view name)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exact = folder / std::string(name);
    if (fs::is_directory(exact, ec)) return exact;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (text::EqualsIgnoringCase(it->path().filename().string(), name) && it->is_directory(typeError))
            return it->path();
    }
    return exact;
}

}  // namespace platform::textfile
