#include "platform/textfile/model_file_names.h"

#include <system_error>

#include "platform/text/equals_ignoring_case.h"
#include "platform/text/message_quote.h"
#include "platform/textfile/folder_browsing.h"

namespace platform::textfile {
namespace fs = std::filesystem;

namespace {

// The text without the blanks, tabs and line ends at either end.
std::string_view WithoutBlanks(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The text without a trailing extension of `extensions` (any letter case); the text itself when it has none.
std::string_view WithoutExtension(std::string_view text, ModelExtensions extensions)
{
    for (const std::string_view extension : extensions)
        if (EndsWithIgnoringCase(text, extension)) return text.substr(0, text.size() - extension.size());
    return text;
}

}  // namespace

std::string ModelNameOf(std::string_view typedOrPicked, ModelExtensions extensions)
{
    return std::string(WithoutBlanks(WithoutExtension(WithoutBlanks(typedOrPicked), extensions)));
}

std::string ListedModelNameOf(std::string_view listed, ModelExtensions extensions)
{
    return std::string(WithoutExtension(listed, extensions));
}

std::optional<fs::path> FindModelFile(const fs::path& folder, const std::string& name, std::string_view extension)
{
    if (name.empty() || HasSeparator(name)) return std::nullopt;
    const std::string wanted = name + std::string(extension);
    std::error_code ec;
    if (fs::exists(folder / wanted, ec)) {
        if (fs::is_regular_file(folder / wanted, ec)) return folder / wanted;
        return std::nullopt;
    }
    // Else a file in another letter case: first one whose name is `name` as it stands, only its extension in
    // another letter case ("a.kv3" for "a"), never one of a name in another letter case beside it ("A.KV3"), which
    // is another model; of several such, the first in name order, whatever order the folder lists them in.
    std::optional<fs::path> sameName, otherCase;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        std::error_code regular;
        if (!text::EqualsIgnoringCase(file, wanted) || !fs::is_regular_file(it->path(), regular)) continue;
        std::optional<fs::path>& kind = file.compare(0, name.size(), name) == 0 ? sameName : otherCase;
        if (!kind || file < kind->filename().string()) kind = it->path();
    }
    return sameName ? sameName : otherCase;
}

namespace {

// Whether the box shows the name the dialog gave it.
bool ShowsGiven(std::string_view shown, std::string_view given) { return !given.empty() && shown == given; }

// The most characters of a folder a notice shows.
constexpr std::size_t ShownFolderCharacters = 24;

// A folder as a notice shows it: whole when short, else "…/" and its last names as far as they go within
// ShownFolderCharacters (its own name always), so that a narrow status line shows which folder it is rather than
// the start of a long path.
std::string ShownFolder(const fs::path& folder)
{
    const std::string whole = folder.string();
    if (text::CharacterCount(whole) <= ShownFolderCharacters) return whole;
    std::string tail;
    for (auto part = folder.end(); part != folder.begin();) {
        const std::string name = (--part)->string();
        if (name.empty() || name == "/") continue;
        const std::string longer = tail.empty() ? name : name + "/" + tail;
        if (!tail.empty() && text::CharacterCount(longer) > ShownFolderCharacters) break;
        tail = longer;
    }
    return "\xE2\x80\xA6/" + tail;
}

// The folder a notice names after the file when it is not `modelFolder` (none known: never): " (klasor <folder>)"
// / " (folder <folder>)" as ShownFolder shows it; else empty.
std::string FolderNamed(bool english, const fs::path& file, const fs::path& modelFolder)
{
    if (modelFolder.empty()) return {};
    const fs::path folder = file.parent_path();
    // The same folder by another path (a link) is the same; one that cannot be looked at (not there, or reached
    // through a folder not there) is compared by its name, "." and ".." and a trailing "/" taken off.
    std::error_code ec;
    if (fs::equivalent(folder, modelFolder, ec) && !ec) return {};
    const auto normal = [](const fs::path& p) {
        const fs::path n = p.lexically_normal();
        return n.has_relative_path() && !n.has_filename() ? n.parent_path() : n;
    };
    if (normal(folder) == normal(modelFolder)) return {};
    return (english ? " (folder " : " (klasor ") + ShownFolder(folder) + ")";
}

}  // namespace

std::string BoxedModelNameOf(std::string_view shown, std::string_view given, ModelExtensions extensions)
{
    return ShowsGiven(shown, given) ? std::string(given) : ModelNameOf(shown, extensions);
}

std::optional<fs::path> FindNamedModelFile(const fs::path& folder, std::string_view typedOrPicked, ModelExtensions extensions,
                                           std::string_view extension, std::string_view given)
{
    if (ShowsGiven(typedOrPicked, given)) return FindModelFile(folder, std::string(given), extension);
    // The name as it stands first, so that a listed file whose name starts with blanks or has a blank before
    // its extension is the one meant; then the name without the blanks at either end.
    if (auto exact = FindModelFile(folder, ListedModelNameOf(typedOrPicked, extensions), extension)) return exact;
    return FindModelFile(folder, ModelNameOf(typedOrPicked, extensions), extension);
}

std::optional<ModelSaveTarget> SaveTargetOf(const fs::path& folder, std::string_view typed, ModelExtensions extensions,
                                            std::string_view extension, std::string_view given)
{
    const std::string name = BoxedModelNameOf(typed, given, extensions);
    if (name.empty()) return std::nullopt;
    if (const auto existing = FindNamedModelFile(folder, typed, extensions, extension, given)) {
        const std::string file = existing->filename().string();
        return ModelSaveTarget{file.substr(0, file.size() - extension.size()), *existing, true};
    }
    // A new file only under a name a file may have.
    if (ModelNameFault(false, name)) return std::nullopt;
    return ModelSaveTarget{name, folder / (name + std::string(extension)), false};
}

std::optional<std::string> ModelNameFault(bool english, std::string_view name)
{
    const std::string quoted = text::QuoteForMessage(name, english);
    if (HasSeparator(name) || name == "." || name == "..")
        return english ? "The file name must be a single name (no /, \\, . or ..): " + quoted
                       : "Dosya ismi tek bir isim olmali (/, \\, . ve .. olmaz): " + quoted;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return english ? "The file name cannot hold a tab, a line end or another control character: " + quoted
                           : "Dosya ismi sekme, satir sonu ya da baska bir kontrol karakteri tasiyamaz: " + quoted;
    return std::nullopt;
}

std::string OverwriteNoticeOf(bool english, const std::optional<ModelSaveTarget>& target, const fs::path& modelFolder)
{
    if (!target || !target->Exists) return {};
    const std::string file = target->File.filename().string();
    const std::string folder = FolderNamed(english, target->File, modelFolder);
    if (folder.empty()) return file + (english ? " will be overwritten.    " : " uzerine kaydedilecektir.");
    return file + (english ? " will be overwritten" : " uzerine kaydedilecektir") + folder + ".";
}

std::string SaveNoticeOf(bool english, std::string_view typed, ModelExtensions extensions,
                         const std::optional<ModelSaveTarget>& target, const fs::path& modelFolder)
{
    if (!target) return {};
    if (target->Exists) return OverwriteNoticeOf(english, target, modelFolder);
    // A name typed with the extension of another kind is saved in the kind chosen, and a new file in another
    // folder than the model's is not where the model came from: the notice says which file the save makes.
    const std::string file = target->File.filename().string();
    const std::string folder = FolderNamed(english, target->File, modelFolder);
    bool otherKind = false;
    const std::string_view name = WithoutBlanks(typed);
    for (const std::string_view extension : extensions)
        otherKind = otherKind || (EndsWithIgnoringCase(name, extension) && !EndsWithIgnoringCase(file, extension));
    if (!otherKind && folder.empty()) return {};
    return english ? "Will be saved as " + file + folder + "." : file + " olarak kaydedilecektir" + folder + ".";
}

}  // namespace platform::textfile
