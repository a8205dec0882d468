// What a file dialog shows and does with folders, without windows: a folder's sub-folders and its files of
// one extension, the folder list from the root down to the current folder, a new folder made from a typed
// name, and a typed snap spacing. Both programs' file dialogs and input boxes use them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::textfile {

// A typed name without its leading and trailing blanks.
std::string_view Trimmed(std::string_view text);
// The name holds a folder separator (a slash or a backslash), so it would reach outside its folder.
bool HasSeparator(std::string_view name);
// The text ends with `ending` in any letter case (".kv1" for ".KV1").
bool EndsWithIgnoringCase(std::string_view text, std::string_view ending);

// The sub-folders of a folder (hidden ones, whose names start with ".", left out) and its files with the
// extension (".KV1"; any letter case), both sorted ignoring letter case. A folder that cannot be read
// gives none.
std::vector<std::string> ListSubfolders(const std::filesystem::path& folder);
std::vector<std::string> ListFilesWithExtension(const std::filesystem::path& folder, std::string_view extension);

// One line of the folder list: the open folders from the root down to the current one, then the current
// folder's sub-folders, each indented by its depth.
struct FolderLine {
    std::filesystem::path Path;
    std::string Text;
    bool Open = false;  // the root, the folders above the current one, or the current one
};
std::vector<FolderLine> FolderListLines(const std::filesystem::path& current);
// The line of the current folder (the last open line).
int CurrentFolderLine(const std::vector<FolderLine>& lines);

// A new folder's name as typed: blanks around it removed. Why it cannot be made (empty, holds a separator,
// or is "." or ".."), in Turkish or English; nothing when it can.
std::string NewFolderNameOf(std::string_view typed);
std::optional<std::string> NewFolderNameProblem(bool english, const std::string& name);

struct NewFolderResult {
    enum class Outcome { Refused, Existing, Created };
    Outcome Result = Outcome::Refused;
    std::filesystem::path Folder;  // the folder made or the one that existed
    std::string Message;           // why it was refused
};
// Makes the folder `typed` in `base`. A folder of that name in any letter case counts as existing and changes
// nothing; a file of that name, or a folder that cannot be made, is refused with the reason.
NewFolderResult MakeNewFolder(bool english, const std::filesystem::path& base, std::string_view typed);

// The smallest snap spacing a program may ask for when it refuses finer ones: 1 mm.
inline constexpr float SmallestSnapSpacing = 0.001f;

// A typed snap spacing ("," taken as "."): nothing unless the whole text is one number (parseNumberItem:
// "5m" and "1x" are none) above 0 that a 32-bit float holds, and not below `smallest` (metres; 0 takes any
// spacing above 0).
std::optional<float> ParseSnapSpacing(std::string_view text, float smallest = 0);
// Why a typed snap spacing is refused, naming the rule: a number above 0, or of at least `smallest` metres
// when the program refuses finer spacings; a number beyond a 32-bit float is named too large with the limit,
// a blank text is said to be empty, and a long text is quoted by its start and its length.
std::string SnapSpacingRefusal(bool english, std::string_view text, float smallest = 0);

}  // namespace platform::textfile
