#include "platform/textfile/model_file_names.h"

#include <system_error>

#include "platform/textfile/file_in_folder.h"
#include "platform/textfile/folder_browsing.h"

namespace platform::textfile {
namespace fs = std::filesystem;

namespace {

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
    return std::string(Trimmed(WithoutExtension(Trimmed(typedOrPicked), extensions)));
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
    if (name.empty() || HasSeparator(name)) return std::nullopt;
    if (const auto existing = FindNamedModelFile(folder, typed, extensions, extension)) {
        const std::string file = existing->filename().string();
        return ModelSaveTarget{file.substr(0, file.size() - extension.size()), *existing, true};
    }
    return ModelSaveTarget{name, folder / (name + std::string(extension)), false};
}

std::string OverwriteNoticeOf(bool english, const std::optional<ModelSaveTarget>& target)
{
    if (!target || !target->Exists) return {};
    return target->File.filename().string() + (english ? " will be overwritten.    " : " uzerine kaydedilecektir.");
}

}  // namespace platform::textfile
