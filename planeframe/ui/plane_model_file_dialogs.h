// What Kiv1's model file dialogs decide, without windows: the open-file dialog's OK (read into a fresh
// model first; the model on screen stays when the file cannot be read), the save-name box's OK and its
// overwrite notice, the snap spacing and the new folder of the input box.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "planeframe/model/plane_program_state.h"
#include "platform/textfile/model_file_names.h"

namespace kiv1 {

// The model folder: the program folder's "KIV1" in any letter case.
std::filesystem::path PlaneModelFolder(const PlaneProgramState& s);
// The model folder, made when missing (the open-file dialog starts there).
std::filesystem::path EnsurePlaneModelFolder(const PlaneProgramState& s);

// The outcome of a dialog's OK.
struct PlaneDialogResult {
    enum class Outcome {
        NothingToDo,  // nothing chosen or typed: the dialog stays as it is
        Refused,      // the file was not read or written, or the text cannot be used: the dialog stays open
        Done,         // the dialog closes
    };
    Outcome Result = Outcome::NothingToDo;
    std::string Message;  // why it was refused, in the chosen language
};

// The open-file dialog's OK on the file `chosenName` of `folder`: an empty name does nothing. The model is
// read into a fresh state first (PlaneReadModelFile); a missing or damaged file is refused with the reason
// and leaves the model, FileName and ModelPath as they were (the reason is also shown through the main window).
// On success FileName is the file's name without its ".KV1" (every other "." and blank kept, so that the next
// save offers the name of this file and writes it again), ModelPath the file's path, and the analysis results
// of the model before are dropped.
PlaneDialogResult ApplyOpenFile(PlaneProgramState& s, const std::filesystem::path& folder, const std::string& chosenName);

// The extension of Kiv1's model files, the only one the save-name box takes off a name.
inline constexpr std::string_view ModelExtension = ".KV1";

// The file a save under the typed name writes, for the save-name box's OK and its notice alike
// (platform/textfile/model_file_names.h): the name offered, FileName, while the box shows it unchanged, is the
// model's own file, FileName + ".KV1", whatever it ends in (a model read from "A.KV1.KV1" is offered as
// "A.KV1" and saved back there). A typed name keeps every "." it holds, and only the blanks at either end
// and a trailing ".KV1" in any letter case are taken off ("PORTAL.V2" writes "PORTAL.V2.KV1", "  PORTAL  "
// and "portal.kv1" write "PORTAL.KV1" where that file exists); an existing file of the name, blanks kept or
// in another letter case, is the one replaced. None for an empty name or one holding a folder separator.
std::optional<platform::textfile::ModelSaveTarget> SaveNameOf(const PlaneProgramState& s, std::string_view typed);
// The save-name box's OK: an empty name does nothing; a name holding a folder separator or a control
// character (a tab or line end inside it), or "." or "..", is refused (platform::textfile::ModelNameFault). The
// model is written to the file of SaveNameOf in the model folder (made when missing); an existing file is
// replaced. A file that cannot be written is refused with the reason, and FileName and ModelPath stay as
// they were; on success they name the file written.
PlaneDialogResult ApplySaveName(PlaneProgramState& s, std::string_view typed);
// The save-name box's status line while the name is typed: "<file> uzerine kaydedilecektir." /
// "<file> will be overwritten.    " when the save would replace the file, naming the file SaveNameOf gives
// as it stands in the folder; else empty. Where the model's own file (ModelPath) is in another folder than the
// model folder, the line names the folder the save writes in: "<file> uzerine kaydedilecektir (klasor <folder>)."
// / "<file> will be overwritten (folder <folder>).", and for a new file "<file> olarak kaydedilecektir (klasor
// <folder>)." / "Will be saved as <file> (folder <folder>).".
std::string SaveNameNotice(const PlaneProgramState& s, std::string_view typed);

// The smallest snap spacing the box takes, in metres.
inline constexpr float MinSnapSpacing = 0.001f;

// The snap-spacing box's OK: the whole text must be a number of at least MinSnapSpacing ("," read as
// "."); otherwise it is refused with a message and SnapStep stays.
PlaneDialogResult ApplySnapSpacing(PlaneProgramState& s, std::string_view typed);

// The new-folder box's OK: makes the folder in `base`; an existing one (any letter case) is taken as it is;
// a name that is not one path component, or a folder that cannot be made, is refused with the reason.
// `made` is the folder made (empty when none was made or it existed).
PlaneDialogResult ApplyNewFolder(const PlaneProgramState& s, const std::filesystem::path& base, std::string_view typed,
                                 std::filesystem::path& made);

}  // namespace kiv1
