#pragma once
// The model file a file dialog means by a typed or picked name, without windows: both programs' open and save
// dialogs take the model's name and the file of a save here, and the save's overwrite notice names the file
// the save writes, so that the two never part.
//
// A name keeps every "." it holds ("PORTAL.V2" is the model of "PORTAL.V2.KV1", never "PORTAL"): only the
// blanks at either end and a trailing extension of the program's own kinds, in any letter case, are taken
// off.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform::textfile {

// The extensions a program's dialogs take off a name: Kiv1 ".KV1"; Kiv3D ".KV3", ".S2K" and ".KV1".
using ModelExtensions = std::initializer_list<std::string_view>;

// The model name in a typed or picked name: the blanks at either end off (tabs and line ends of a paste too),
// then a trailing extension of `extensions` (any letter case) and the blanks before it ("  job.v2.kv1 "
// gives "job.v2").
std::string ModelNameOf(std::string_view typedOrPicked, ModelExtensions extensions);

// A listed file's name as a name box shows it: a trailing extension of `extensions` (any letter case) off and
// every blank kept ("  FRAME .KV3" gives "  FRAME "), so that the box names the file listed.
std::string ListedModelNameOf(std::string_view listed, ModelExtensions extensions);

// The regular file `name` + `extension` in `folder`, found in any letter case; none for an empty name or one
// holding a folder separator.
std::optional<std::filesystem::path> FindModelFile(const std::filesystem::path& folder, const std::string& name,
                                                   std::string_view extension);

// A name box shows either a name the dialog put there for a file, `given` (the model's own name offered by a save,
// or a listed file's name as ListedModelNameOf gives it), or a text typed over it. While the box shows the given
// name unchanged, that name stands for its own file, the name + the extension whatever the name ends in ("A.KV1"
// offered for a model read from "A.KV1.KV1" is "A.KV1.KV1", never "A.KV1" beside it); a typed text is read as the
// functions below say. `given` empty: none.

// The model name in a name box: the given name while the box shows it unchanged, else ModelNameOf its text.
std::string BoxedModelNameOf(std::string_view shown, std::string_view given, ModelExtensions extensions);

// The existing file a typed or picked name stands for: the given name's own file while the box shows it; else
// the name as it stands, blanks kept, when such a file exists (a listed file whose name starts with blanks), else
// the name of ModelNameOf; none when no such file exists.
std::optional<std::filesystem::path> FindNamedModelFile(const std::filesystem::path& folder, std::string_view typedOrPicked,
                                                        ModelExtensions extensions, std::string_view extension,
                                                        std::string_view given = {});

// The file a save under a typed name writes: the existing file FindNamedModelFile finds (replaced), else
// `folder` / (the given name, or ModelNameOf, + `extension`). Its model name is the file's name without the
// extension.
struct ModelSaveTarget {
    std::string Name;
    std::filesystem::path File;
    bool Exists = false;  // the save replaces this file
};
// None when the name is empty, or when no file of it exists and ModelNameFault refuses it (a folder separator,
// "." or "..", a control character inside).
std::optional<ModelSaveTarget> SaveTargetOf(const std::filesystem::path& folder, std::string_view typed,
                                            ModelExtensions extensions, std::string_view extension,
                                            std::string_view given = {});

// Why a model name names no file of a folder, quoting it (shortened when long): one holding a folder separator,
// "." or "..", or a tab, a line end or another control character; none for a name a file may have.
std::optional<std::string> ModelNameFault(bool english, std::string_view name);

// The overwrite notice of a save target: "<file> uzerine kaydedilecektir." / "<file> will be overwritten.    "
// when the save replaces a file, naming that file as it stands in the folder; empty otherwise. `modelFolder` is
// the folder of the model's own file (empty: none known): a file replaced in another folder is a model the user
// may not mean, and the notice names its folder: "<file> uzerine kaydedilecektir (klasor <folder>)." /
// "<file> will be overwritten (folder <folder>).". A folder of more than 24 characters is shown by its last names,
// after "…/" ("…/program/KIV1"), so that a narrow status line shows which folder it is.
std::string OverwriteNoticeOf(bool english, const std::optional<ModelSaveTarget>& target,
                              const std::filesystem::path& modelFolder = {});

// The notice of a save under a typed name: the overwrite notice when the save replaces a file; else, when the
// name ends in an extension of `extensions` other than that of the file written ("FRAME.S2K" saved as a
// model), or the file is made in another folder than `modelFolder`, "<file> olarak kaydedilecektir." /
// "Will be saved as <file>.", naming the file the save makes (with " (klasor <folder>)" / " (folder <folder>)"
// before the full stop in another folder); else empty.
std::string SaveNoticeOf(bool english, std::string_view typed, ModelExtensions extensions,
                         const std::optional<ModelSaveTarget>& target, const std::filesystem::path& modelFolder = {});

}  // namespace platform::textfile
