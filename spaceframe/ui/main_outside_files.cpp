/*
 * Finds the files that the main window opens outside itself, each name resolved in its folder
 * through FileInFolder and counted only when a regular file stands there. PrintFileExists derives
 * the print-file base from the model path, HelpFile may take an alternative help file when a
 * language flag is set, and SampleProjectDocument tries a PDF and then a CHM in the "kiv1"
 * subfolder.
 */
#include "spaceframe/ui/main_outside_files.h"

#include <string>
#include <system_error>

#include "platform/text/equals_ignoring_case.h"
#include "platform/textfile/file_in_folder.h"

namespace kiv3d {
namespace {

using platform::textfile::FileInFolder;

bool IsFile(const std::filesystem::path& path)
{
    // The error_code overload makes a missing path or an unreadable folder give false instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The file `name` in `folder` in any letter case, or an empty path.
std::filesystem::path ExistingFile(const std::filesystem::path& folder, const std::string& name)
{
    const std::filesystem::path path = FileInFolder(folder, name);
    return IsFile(path) ? path : std::filesystem::path{};
}

}  // namespace

bool PrintFileExists(const ProgramState& s)
{
    std::string base = s.ModelPath;
    // A model path ending in ".KV1" in any case loses that extension, e.g. "C:/m/frame.kv1"
    // becomes "C:/m/frame"; any other path is the base as it stands. The size check keeps substr
    // in range.
    if (base.size() >= 4 && platform::text::EqualsIgnoringCase(std::string_view(base).substr(base.size() - 4), ".KV1"))
        base.resize(base.size() - 4);
    if (base.empty()) return false;
    const std::filesystem::path path(base);
    const std::string name = path.filename().string();
    if (name.empty()) return false;
    // A bare file name has an empty parent, so the current folder is searched.
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    return !ExistingFile(folder, name + ".PRN").empty() || !ExistingFile(folder, name + ".GPR").empty();
}

std::filesystem::path HelpFile(const ProgramState& s)
{
    const std::filesystem::path folder(s.ProgramFolder);
    // The "$" file is returned only when it exists; otherwise the plain name is returned without
    // an existence check, so the result is never empty.
    if (s.LanguageFlag != 0) {
        const std::filesystem::path english = ExistingFile(folder, "kiv3d$.chm");
        if (!english.empty()) return english;
    }
    return FileInFolder(folder, "kiv3d.chm");
}

std::filesystem::path SampleProjectDocument(const ProgramState& s)
{
    const std::filesystem::path folder = FileInFolder(s.ProgramFolder, "kiv1");
    // The PDF wins over the CHM when both exist.
    for (const char* name : {"celik_proje.pdf", "celik_proje.chm"}) {
        const std::filesystem::path document = ExistingFile(folder, name);
        if (!document.empty()) return document;
    }
    return {};
}

}  // namespace kiv3d
