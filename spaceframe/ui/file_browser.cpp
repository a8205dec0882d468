#include "spaceframe/ui/file_browser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "spaceframe/analysis/analysis_state.h"
#include "spaceframe/exchange/exchange_notes_text.h"
#include "spaceframe/exchange/export_s2k_file.h"
#include "spaceframe/exchange/import_s2k_file.h"
#include "spaceframe/model/fit_view_windows.h"
#include "spaceframe/model/import_plane_frame_model.h"
#include "spaceframe/model/model_file.h"
#include "spaceframe/model/model_paths.h"
#include "spaceframe/model/pick_language_text.h"
#include "platform/text/message_quote.h"
#include "platform/textfile/file_in_folder.h"

namespace kiv3d {
namespace fs = std::filesystem;

namespace {

// The extensions the browser takes off a typed or picked name: those of the three kinds it reads.
const platform::textfile::ModelExtensions kKiv3dExtensions = {".KV3", ".S2K", ".KV1"};

// The file's folder and name without its four-character extension.
std::string BaseOf(const fs::path& file)
{
    const std::string name = file.filename().string();
    return (file.parent_path() / name.substr(0, name.size() - 4)).string();
}

// Notes of an exchange (lines passed over, loads left out) shown as one message.
void ShowNotes(ProgramState& s, const std::vector<std::string>& notes)
{
    if (notes.empty()) return;
    s.Host().ShowMessage(ExchangeNotesText(notes, s.LanguageFlag != 0));
}

void CloseResultFiles(AnalysisState& a)
{
    a.Files.Close(DisplacementFileNumber);
    a.Files.Close(MemberForceFileNumber);
}

struct SavedPaths {
    std::string FileName, FilePath, ModelPath, ResultBaseName;
    explicit SavedPaths(const ProgramState& s)
        : FileName(s.FileName), FilePath(s.FilePath), ModelPath(s.ModelPath), ResultBaseName(s.ResultBaseName)
    {
    }
    void PutBack(ProgramState& s) const
    {
        s.FileName = FileName;
        s.FilePath = FilePath;
        s.ModelPath = ModelPath;
        s.ResultBaseName = ResultBaseName;
    }
};

bool SameModelPath(const std::string& a, const std::string& b)
{
    return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

}  // namespace

std::string KindExtension(FileKind kind)
{
    switch (kind) {
    case FileKind::Sap2000: return ".S2K";
    case FileKind::Kiv1: return ".KV1";
    default: return ".KV3";
    }
}

std::string KindPattern(FileKind kind) { return "*" + KindExtension(kind); }

std::string KindWord(FileKind kind)
{
    switch (kind) {
    case FileKind::Sap2000: return "SAP2000";
    case FileKind::Kiv1: return "KIV1";
    default: return "KIV3D";
    }
}

std::vector<std::string> FileKindEntries(const ProgramState& s, int browserMode)
{
    std::vector<std::string> entries{
        PickLanguageText(s, "Kiv3d dosyasi (*.KV3)", "Kiv3d files (*.KV3)  "),
        PickLanguageText(s, "Sap2000 dosyasi (*.SK2)", "Sap2000 files (*.SK2)  "),
    };
    if (browserMode != FileBrowserSaves)
        entries.push_back(PickLanguageText(s, "Kiv1 dosyasi  (*.KV1)", "Kiv1 files  (*.KV1)  "));
    return entries;
}

std::string FileBrowserLoadTitle(const ProgramState& s, int browserMode)
{
    return browserMode == FileBrowserSaves ? PickLanguageText(s, "KIV3D  DOSYASI  SAKLAMA", "KIV3D  SAVE FILES      ")
                                           : PickLanguageText(s, "KIV3D  DOSYASI  OKUMA", "READ KIV3D FILES     ");
}

std::string FileBrowserKindTitle(const ProgramState& s, int browserMode, FileKind kind)
{
    return KindWord(kind) + (browserMode == FileBrowserSaves
                                 ? PickLanguageText(s, "  DOSYASI  SAKLAMA", "  SAVE FILES      ")
                                 : PickLanguageText(s, "  DOSYASI  OKUMA", "  READ FILES    "));
}

std::string ModelNameOf(std::string_view typedOrPicked)
{
    return platform::textfile::ModelNameOf(typedOrPicked, kKiv3dExtensions);
}

std::string ListedModelNameOf(std::string_view listed)
{
    return platform::textfile::ListedModelNameOf(listed, kKiv3dExtensions);
}

std::optional<std::string> ModelNameProblem(const ProgramState& s, const std::string& name)
{
    return platform::textfile::ModelNameFault(s.LanguageFlag != 0, name);
}

std::optional<fs::path> FindModelFile(const fs::path& folder, const std::string& name, FileKind kind)
{
    return platform::textfile::FindModelFile(folder, name, KindExtension(kind));
}

std::optional<fs::path> FindNamedModelFile(const fs::path& folder, std::string_view typedOrPicked, FileKind kind,
                                           std::string_view given)
{
    return platform::textfile::FindNamedModelFile(folder, typedOrPicked, kKiv3dExtensions, KindExtension(kind), given);
}

std::optional<platform::textfile::ModelSaveTarget> SaveTarget(const fs::path& folder, std::string_view typedName, FileKind kind,
                                                              std::string_view given)
{
    return platform::textfile::SaveTargetOf(folder, typedName, kKiv3dExtensions, KindExtension(SavedKind(kind)), given);
}

std::string OverwriteNotice(const ProgramState& s, int browserMode, FileKind kind, const fs::path& folder,
                            std::string_view typedName, std::string_view given)
{
    if (browserMode != FileBrowserSaves) return {};
    // The model's own folder: that of the file it was read from or saved to (none for a model of no file yet).
    return platform::textfile::SaveNoticeOf(s.LanguageFlag != 0, typedName, kKiv3dExtensions,
                                            SaveTarget(folder, typedName, kind, given),
                                            fs::path(s.FilePath).parent_path());
}

std::vector<std::string> ListFilesOfKind(const fs::path& folder, FileKind kind)
{
    return platform::textfile::ListFilesWithExtension(folder, KindExtension(kind));
}

fs::path ModelFolder(const ProgramState& s) { return platform::textfile::FolderInFolder(s.ProgramFolder, "KIV1"); }

fs::path EnsureModelFolder(const ProgramState& s)
{
    const fs::path folder = ModelFolder(s);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) fs::create_directories(folder, ec);
    return folder;
}

std::vector<BrowserPlace> BrowserPlaces(const ProgramState& s)
{
    std::vector<BrowserPlace> places;
    const auto add = [&](const fs::path& path) {
        const fs::path normal = path.lexically_normal();
        for (const BrowserPlace& p : places)
            if (p.Path == normal) return;
        places.push_back({normal.string(), normal});
    };
    add(ModelFolder(s));
    if (const char* home = std::getenv("HOME"); home && *home) add(home);
    add("/");
    return places;
}

std::optional<std::string> NewFolderNameProblem(const ProgramState& s, const std::string& name)
{
    return platform::textfile::NewFolderNameProblem(s.LanguageFlag != 0, name);
}

NewFolderResult MakeNewFolder(const ProgramState& s, const fs::path& base, std::string_view typed)
{
    return platform::textfile::MakeNewFolder(s.LanguageFlag != 0, base, typed);
}

std::string SnapSpacingRefusal(const ProgramState& s, std::string_view text)
{
    return platform::textfile::SnapSpacingRefusal(s.LanguageFlag != 0, text, platform::textfile::SmallestSnapSpacing);
}

FileBrowserOkResult ApplyFileBrowserOk(ProgramState& s, AnalysisState& a, const FileBrowserRequest& request)
{
    using Outcome = FileBrowserOkResult::Outcome;
    FileBrowserOkResult result;
    // A name the browser put into the box for a file stands for that file as long as the box shows it.
    const std::string name = platform::textfile::BoxedModelNameOf(request.TypedName, request.GivenName, kKiv3dExtensions);
    if (name.empty()) return result;
    const bool saving = request.Mode == FileBrowserSaves;
    const FileKind kind = saving ? SavedKind(request.Kind) : request.Kind;
    // An existing file of that name in any letter case is the one meant, read or saved over whatever its name
    // holds; a save writes the very file its overwrite notice names. A name of no file that names no file
    // either (a folder, a pasted tab inside it) is refused saying why; otherwise the extension is written in
    // upper case.
    std::optional<fs::path> found;
    if (!saving) found = FindNamedModelFile(request.Folder, request.TypedName, kind, request.GivenName);
    else if (const auto target = SaveTarget(request.Folder, request.TypedName, kind, request.GivenName)) found = target->File;
    if (!found) {
        if (auto problem = ModelNameProblem(s, name)) {
            result.Result = Outcome::Refused;
            result.StatusText = *problem;
            return result;
        }
    }
    const fs::path file = found.value_or(request.Folder / (name + KindExtension(kind)));
    const std::string base = BaseOf(file);

    const SavedPaths before(s);
    s.FileName = file.filename().string().substr(0, file.filename().string().size() - 4);
    s.FilePath = file.string();
    s.ModelPath = base;
    s.ResultBaseName = base;

    bool ok = false;
    if (saving) {
        if (kind == FileKind::Sap2000) {
            S2kExportResult exported = ExportS2kFile(s, file.string());
            ok = exported.ok;
            ShowNotes(s, exported.notes);
        } else {
            ok = SaveModelFile(s, file);
        }
    } else if (kind == FileKind::Sap2000) {
        S2kImportResult imported = ImportS2kFile(s, file);
        ok = imported.ok;
        ShowNotes(s, imported.notes);
    } else if (kind == FileKind::Kiv1) {
        ok = ImportPlaneFrameModel(s, file);
    } else {
        ok = ReadModelFile(s, file);
    }

    const std::string shown = file.filename().string();
    if (!ok) {
        // A long name is shown shortened, so that the status line shows what happened.
        const std::string named = platform::text::ShownForMessage(shown, s.LanguageFlag != 0);
        before.PutBack(s);
        result.Result = Outcome::Refused;
        result.StatusText = saving ? PickLanguageText(s, named + " kaydedilemedi.", named + " was not saved.")
                                   : PickLanguageText(s, named + " okunamadi; model degismedi.",
                                                      named + " was not read; the model is unchanged.");
        return result;
    }

    // The importers put back the state they found; the paths are the new file's.
    s.FileName = file.filename().string().substr(0, file.filename().string().size() - 4);
    s.FilePath = file.string();
    s.ResultBaseName = base;
    if (saving) {
        // Results are kept under the model's name: under a new name there are none yet.
        if (!SameModelPath(before.ModelPath, base)) {
            s.Host().SetModeButtonEnabled(2, false);
            CloseResultFiles(a);
        }
    } else {
        // The result files open belong to the model just replaced.
        CloseResultFiles(a);
        FitOpenViews(s);
    }
    s.ResultsMode = 0;
    s.ModelPath = base;
    result.Result = Outcome::Done;
    return result;
}

}  // namespace kiv3d
