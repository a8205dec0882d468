/*
 * Finds the help file, the sample project document and the model's print files on disk, and builds
 * the messages shown when the first two are missing. Each lookup goes through ExistingFile, which
 * resolves a name inside a folder and returns an empty path when no regular file is there. Callers
 * therefore treat an empty path as "not found".
 */
#include "planeframe/ui/plane_outside_files.h"

#include "platform/print/print_files.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "planeframe/model/pick_language_text.h"
#include "platform/textfile/file_in_folder.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
using platform::textfile::FileInFolder;

bool IsFile(const fs::path& path)
{
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined count as no file instead of
    // throwing. An empty path is refused before the filesystem is asked.
    return !path.empty() && fs::is_regular_file(path, ec);
}

fs::path ExistingFile(const fs::path& folder, const std::string& name)
{
    const fs::path path = FileInFolder(folder, name);
    return IsFile(path) ? path : fs::path{};
}

}  // namespace

fs::path PlaneHelpFile(const PlaneProgramState& s)
{
    const fs::path folder(s.ProgramFolder);
    // "kiv4$.chm" is tried only when LanguageFlag is exactly 1; if it is absent, the lookup falls
    // through to "kiv4.chm".
    if (s.LanguageFlag == 1)
        if (fs::path english = ExistingFile(folder, "kiv4$.chm"); !english.empty()) return english;
    return ExistingFile(folder, "kiv4.chm");
}

fs::path PlaneSampleProjectDocument(const PlaneProgramState& s)
{
    const fs::path folder = FileInFolder(s.ProgramFolder, "kiv1");
    // The PDF wins when both files exist; the CHM is only a fallback.
    for (const char* name : {"celik_proje.pdf", "celik_proje.chm"})
        if (fs::path document = ExistingFile(folder, name); !document.empty()) return document;
    return {};
}

std::string PlanePrintFileBase(const PlaneProgramState& s)
{
    return platform::print::PrintFileName(s.ModelPath, "").string();
}

bool PlanePrintFileExists(const PlaneProgramState& s)
{
    const fs::path base(PlanePrintFileBase(s));
    const std::string name = base.filename().string();
    if (name.empty()) return false;
    // A base with no folder part is looked up in the current folder.
    const fs::path folder = base.parent_path().empty() ? fs::path(".") : base.parent_path();
    // The upper-case extension is appended to the base's own file name; either of the two files
    // makes the answer true.
    return !ExistingFile(folder, name + ".PRN").empty() || !ExistingFile(folder, name + ".GPR").empty();
}

std::string MissingHelpText(const PlaneProgramState& s)
{
    // The message names the joined path of "kiv4.chm" whatever LanguageFlag is, since no lookup
    // found a file to name.
    const std::string file = (fs::path(s.ProgramFolder) / "kiv4.chm").string();
    return PickLanguageText(s, "Yardim dosyasi bu kurulumda yok: " + file,
                            "The help file is not part of this installation: " + file);
}

std::string MissingSampleProjectText(const PlaneProgramState& s)
{
    const std::string file = (fs::path(s.ProgramFolder) / "kiv1" / "celik_proje.pdf").string();
    return PickLanguageText(s, "Ornek proje dosyasi bu kurulumda yok: " + file,
                            "The sample project document is not part of this installation: " + file);
}

}  // namespace kiv1
