// What the file browser does, without windows: the kinds of file it offers, the name taken from a picked or
// typed name, the overwrite notice, the folder and file lists, the places offered in place of drives, and
// what its OK does to the model (save, read or import; paths; results; what is put back when a file is
// refused).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile/folder_browsing.h"
#include "platform/textfile/model_file_names.h"
#include "spaceframe/model/program_state.h"

namespace kiv3d {

struct AnalysisState;

// The browser's kinds of file, in the order of its kind list.
enum class FileKind { Kiv3d = 0, Sap2000 = 1, Kiv1 = 2 };

inline constexpr int FileBrowserReads = 0;
inline constexpr int FileBrowserSaves = 1;

// Extension (".KV3", ".S2K", ".KV1"), listing pattern ("*.KV3") and kind word ("KIV3D", "SAP2000", "KIV1").
std::string KindExtension(FileKind kind);
std::string KindPattern(FileKind kind);
std::string KindWord(FileKind kind);

// The kind list's lines: three when reading, two when saving (".KV1" files are only read).
std::vector<std::string> FileKindEntries(const ProgramState& s, int browserMode);

// The title when the browser loads, and after a kind is chosen.
std::string FileBrowserLoadTitle(const ProgramState& s, int browserMode);
std::string FileBrowserKindTitle(const ProgramState& s, int browserMode, FileKind kind);

// The model name in a picked or typed file name: blanks at either end removed, and a trailing ".KV3", ".S2K"
// or ".KV1" (in any letter case) taken off. Any other "." belongs to the name ("JOB.V2.KV3" gives "JOB.V2").
// The names and files below are the platform layer's (platform/textfile/model_file_names.h), shared with Kiv1.
std::string ModelNameOf(std::string_view typedOrPicked);

// The name of a listed file as the name box shows it: a trailing ".KV3", ".S2K" or ".KV1" (in any letter case)
// taken off, and every blank kept ("  FRAME .KV3" gives "  FRAME ").
std::string ListedModelNameOf(std::string_view listed);

// Why a model name cannot name a file in the browser's folder (it holds a folder separator or a control
// character such as a tab, or is "." or ".."), in the chosen language; nothing when it can.
std::optional<std::string> ModelNameProblem(const ProgramState& s, const std::string& name);

// The file `name` + the kind's extension in `folder`, found in any letter case; nothing when none exists.
std::optional<std::filesystem::path> FindModelFile(const std::filesystem::path& folder, const std::string& name,
                                                   FileKind kind);

// A name the browser itself put into its name box, `given` (a listed file's name after a click, the model's own
// name offered by a save; empty: none), stands for its own file, the name + the kind's extension whatever it ends
// in, while the box shows it unchanged ("A.KV3.KV3" clicked shows "A.KV3" and stands for A.KV3.KV3, never for a file
// A.KV3 beside it).
// The existing file a picked or typed name stands for: the given name's file while the box shows it; else the
// name with its blanks (as listed) when such a file exists, else the name without the blanks around it; nothing
// when no such file exists.
std::optional<std::filesystem::path> FindNamedModelFile(const std::filesystem::path& folder,
                                                        std::string_view typedOrPicked, FileKind kind,
                                                        std::string_view given = {});

// The kind a save writes: ".KV1" files are only read, so a save of that kind writes ".KV3".
inline FileKind SavedKind(FileKind kind) { return kind == FileKind::Kiv1 ? FileKind::Kiv3d : kind; }

// The file a save of `kind` under the typed name writes, the browser's OK and its overwrite notice alike: the
// existing file the name stands for, else the name + the kind's extension in `folder`. None for an empty name
// or one holding a folder separator.
std::optional<platform::textfile::ModelSaveTarget> SaveTarget(const std::filesystem::path& folder,
                                                              std::string_view typedName, FileKind kind,
                                                              std::string_view given = {});

// The status text of the overwrite check: empty when reading, when the name is blank, or when the save writes
// no existing file; otherwise "<file> uzerine kaydedilecektir." / "<file> will be overwritten.    ", naming the
// file the save replaces. A name typed with the extension of the other kind ("FRAME.S2K" saved as ".KV3")
// names the file the save makes instead: "FRAME.KV3 olarak kaydedilecektir." / "Will be saved as FRAME.KV3.".
// Where the model's own file (FilePath) is in another folder than `folder`, the text names the folder the save
// writes in: "<file> uzerine kaydedilecektir (klasor <folder>)." / "<file> will be overwritten (folder <folder>).",
// and for a new file "<file> olarak kaydedilecektir (klasor <folder>)." / "Will be saved as <file> (folder <folder>).".
std::string OverwriteNotice(const ProgramState& s, int browserMode, FileKind kind,
                            const std::filesystem::path& folder, std::string_view typedName, std::string_view given = {});

// The sub-folders of a folder and the folder list are the platform layer's, shared with Kiv1; the files of
// one kind are those with its extension (any letter case), sorted ignoring letter case.
using platform::textfile::CurrentFolderLine;
using platform::textfile::FolderLine;
using platform::textfile::FolderListLines;
using platform::textfile::ListSubfolders;
std::vector<std::string> ListFilesOfKind(const std::filesystem::path& folder, FileKind kind);

// The places the drive list offers on Linux, which has no drives: the model folder, the user's home folder
// and the root folder.
struct BrowserPlace {
    std::string Text;
    std::filesystem::path Path;
};
std::vector<BrowserPlace> BrowserPlaces(const ProgramState& s);

// The browser's model folder, the program folder's "KIV1" in any letter case, made when missing.
std::filesystem::path ModelFolder(const ProgramState& s);
std::filesystem::path EnsureModelFolder(const ProgramState& s);

// A new folder's name as typed in the input box: blanks around it removed. Why it cannot be made (empty,
// holds a separator, or is "." or ".."), in the chosen language; nothing when it can.
using platform::textfile::NewFolderNameOf;
using platform::textfile::NewFolderResult;
std::optional<std::string> NewFolderNameProblem(const ProgramState& s, const std::string& name);
// Makes the folder `typed` in `base`. A folder of that name in any letter case counts as existing and changes
// nothing.
NewFolderResult MakeNewFolder(const ProgramState& s, const std::filesystem::path& base, std::string_view typed);

// The snap spacing typed in the input box ("," taken as "."): nothing unless the whole text is a number
// above 0 that a 32-bit float holds. The refusal names the rule the input box applies: at least 1 mm.
using platform::textfile::ParseSnapSpacing;
std::string SnapSpacingRefusal(const ProgramState& s, std::string_view text);

// The browser's OK.
struct FileBrowserRequest {
    int Mode = FileBrowserReads;  // FileBrowserReads or FileBrowserSaves
    FileKind Kind = FileKind::Kiv3d;
    std::filesystem::path Folder;  // the folder of the file list
    std::string TypedName;         // the name box's text
    std::string GivenName;         // the name the browser put into the box (a file clicked, the name offered)
};

struct FileBrowserOkResult {
    enum class Outcome {
        NothingToDo,  // no name: the browser stays as it is
        Refused,      // the file was not read or written (or the name cannot be used); the browser stays open
        Done,         // the model was saved, read or imported; the browser closes
    };
    Outcome Result = Outcome::NothingToDo;
    std::string StatusText;  // what the browser shows when it stays open
};

// Saves, reads or imports as the request says, and sets FileName, FilePath, ModelPath, ResultBaseName and
// ResultsMode (data input). A read or import is followed by fitting the open views; a save under a new name
// disables the results (mode button 2) and closes the result files of the old name; a read or import closes
// the result files of the model it replaces. When the file is refused or cannot be written, the model and
// those paths stay as they were.
FileBrowserOkResult ApplyFileBrowserOk(ProgramState& s, AnalysisState& a, const FileBrowserRequest& request);

}  // namespace kiv3d
