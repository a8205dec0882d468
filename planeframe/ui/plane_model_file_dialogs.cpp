#include "planeframe/ui/plane_model_file_dialogs.h"

#include <system_error>

#include "planeframe/analysis/plane_run_analysis.h"
#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/plane_read_model_file.h"
#include "planeframe/model/plane_save_model_file.h"
#include "planeframe/model/plane_window_port.h"
#include "platform/textfile/file_in_folder.h"
#include "platform/textfile/folder_browsing.h"

namespace kiv1 {
namespace {

namespace fs = std::filesystem;
using Outcome = PlaneDialogResult::Outcome;

PlaneDialogResult Refused(std::string message) { return {Outcome::Refused, std::move(message)}; }

}  // namespace

fs::path PlaneModelFolder(const PlaneProgramState& s)
{
    return platform::textfile::FolderInFolder(s.ProgramFolder, "KIV1");
}

fs::path EnsurePlaneModelFolder(const PlaneProgramState& s)
{
    const fs::path folder = PlaneModelFolder(s);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) fs::create_directories(folder, ec);
    return folder;
}

PlaneDialogResult ApplyOpenFile(PlaneProgramState& s, const fs::path& folder, const std::string& chosenName)
{
    if (chosenName.empty()) return {};
    const fs::path path = folder / chosenName;
    // A name of something that is no file (a pipe or a folder put in the listed file's place) is read no further
    // than the reader's look at it, which names what it is.
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        PlaneDialogResult missing =
            Refused(PickLanguageText(s, "Dosya bulunamadi: " + path.string(), "The file does not exist: " + path.string()));
        if (s.MainWindow) s.MainWindow->showMessage(missing.Message);
        return missing;
    }
    const PlaneOutcome read = PlaneReadModelFile(s, path);
    if (!read) return Refused(read.message);
    // The name keeps every "." it holds: the next save offers it and writes this file again.
    s.FileName = platform::textfile::ListedModelNameOf(chosenName, {ModelExtension});
    s.ModelPath = path.string();
    ClearAnalysisResults(s);
    return {Outcome::Done, {}};
}

std::optional<platform::textfile::ModelSaveTarget> SaveNameOf(const PlaneProgramState& s, std::string_view typed)
{
    // The box offers FileName: while it shows that name, the name stands for the model's own file.
    return platform::textfile::SaveTargetOf(PlaneModelFolder(s), typed, {ModelExtension}, ModelExtension, s.FileName);
}

PlaneDialogResult ApplySaveName(PlaneProgramState& s, std::string_view typed)
{
    // The file the overwrite notice names: an existing file the name stands for (in another letter case too)
    // is saved over whatever its name holds (a model opened from it goes back there), replaced, not doubled. A
    // new file is made only under a name a file may have.
    const auto target = SaveNameOf(s, typed);
    if (!target) {
        const std::string name = platform::textfile::BoxedModelNameOf(typed, s.FileName, {ModelExtension});
        if (name.empty()) return {};
        if (const auto fault = platform::textfile::ModelNameFault(s.LanguageFlag != 0, name)) return Refused(*fault);
        return {};
    }
    const fs::path folder = PlaneModelFolder(s);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder))
            return Refused(PickLanguageText(s, "Model klasoru yapilamadi: " + folder.string() + " (" + ec.message() + ")",
                                            "The model folder could not be made: " + folder.string() + " (" + ec.message() + ")"));
    }
    const PlaneOutcome saved = PlaneSaveModelFile(s, target->File);
    if (!saved) return Refused(saved.message);
    s.FileName = target->Name;
    s.ModelPath = target->File.string();
    return {Outcome::Done, {}};
}

std::string SaveNameNotice(const PlaneProgramState& s, std::string_view typed)
{
    // The model's own folder: that of the file it was read from or saved to (none for a model of no file yet).
    return platform::textfile::SaveNoticeOf(s.LanguageFlag != 0, typed, {ModelExtension}, SaveNameOf(s, typed),
                                            fs::path(s.ModelPath).parent_path());
}

PlaneDialogResult ApplySnapSpacing(PlaneProgramState& s, std::string_view typed)
{
    const std::optional<float> spacing = platform::textfile::ParseSnapSpacing(typed);
    if (!spacing) return Refused(platform::textfile::SnapSpacingRefusal(s.LanguageFlag != 0, typed));
    // Below a millimetre no drawing needs the step, and the snap marks would only crowd the canvas.
    if (*spacing < MinSnapSpacing)
        return Refused(PickLanguageText(s, "Snap araligi en az 0.001 m (1 mm) olmali: \"" + std::string(typed) + "\".",
                                        "The snap spacing must be at least 0.001 m (1 mm): \"" + std::string(typed) + "\"."));
    s.SnapStep = *spacing;
    return {Outcome::Done, {}};
}

PlaneDialogResult ApplyNewFolder(const PlaneProgramState& s, const fs::path& base, std::string_view typed,
                                 fs::path& made)
{
    made.clear();
    const platform::textfile::NewFolderResult result = platform::textfile::MakeNewFolder(s.LanguageFlag != 0, base, typed);
    using R = platform::textfile::NewFolderResult::Outcome;
    if (result.Result == R::Refused) return Refused(result.Message);
    if (result.Result == R::Created) made = result.Folder;
    return {Outcome::Done, {}};
}

}  // namespace kiv1
