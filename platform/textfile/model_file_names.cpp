#include "platform/textfile/model_file_names.h"

#include <system_error>

#include "platform/text/message_quote.h"
#include "platform/textfile/file_in_folder.h"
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
    const fs::path file = FileInFolder(folder, name + std::string(extension));
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return file;
    return std::nullopt;
}

std::optional<fs::path> FindNamedModelFile(const fs::path& folder, std::string_view typedOrPicked, ModelExtensions extensions,
                                           std::string_view extension)
{
    // The name as it stands first, so that a listed file whose name starts with blanks or has a blank before
    // its extension is the one meant; then the name without the blanks at either end.
    if (auto exact = FindModelFile(folder, ListedModelNameOf(typedOrPicked, extensions), extension)) return exact;
    return FindModelFile(folder, ModelNameOf(typedOrPicked, extensions), extension);
}

std::optional<ModelSaveTarget> SaveTargetOf(const fs::path& folder, std::string_view typed, ModelExtensions extensions,
                                            std::string_view extension)
{
    const std::string name = ModelNameOf(typed, extensions);
    if (name.empty()) return std::nullopt;
    if (const auto existing = FindNamedModelFile(folder, typed, extensions, extension)) {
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

std::string OverwriteNoticeOf(bool english, const std::optional<ModelSaveTarget>& target)
{
    if (!target || !target->Exists) return {};
    return target->File.filename().string() + (english ? " will be overwritten.    " : " uzerine kaydedilecektir.");
}

std::string SaveNoticeOf(bool english, std::string_view typed, ModelExtensions extensions,
                         const std::optional<ModelSaveTarget>& target)
{
    if (!target) return {};
    if (target->Exists) return OverwriteNoticeOf(english, target);
    // A name typed with the extension of another kind is saved in the kind chosen: the notice says so.
    const std::string file = target->File.filename().string();
    const std::string_view name = WithoutBlanks(typed);
    for (const std::string_view extension : extensions)
        if (EndsWithIgnoringCase(name, extension) && !EndsWithIgnoringCase(file, extension))
            return english ? "Will be saved as " + file + "." : file + " olarak kaydedilecektir.";
    return {};
}

}  // namespace platform::textfile
