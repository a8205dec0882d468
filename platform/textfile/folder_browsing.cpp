/*
 * Does the folder work of a file dialog without any window: it lists a folder's sub-folders and
 * its files of one extension, builds the indented folder list from the root down to the current
 * folder, makes a new folder from a typed name, and reads or refuses a typed snap spacing. Both
 * listings read the folder once and sort with SortIgnoringCase. MakeNewFolder checks the trimmed
 * name before it looks in the folder. ParseSnapSpacing and SnapSpacingRefusal read the number
 * through the same TypedSpacing. Every message comes in Turkish or English through Pick.
 */
#include "platform/textfile/folder_browsing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/text/equals_ignoring_case.h"
#include "platform/text/message_quote.h"
#include "platform/textfile/number_format.h"

namespace platform::textfile {
namespace fs = std::filesystem;
using platform::text::EqualsIgnoringCase;
using platform::text::LessIgnoringCase;

namespace {

void SortIgnoringCase(std::vector<std::string>& names)
{
    // Letter case is ignored first; names that differ only in case ("Data", "data") are then
    // ordered byte by byte, so the order is strict and the same on every listing.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        if (LessIgnoringCase(a, b)) return true;
        if (LessIgnoringCase(b, a)) return false;
        return a < b;
    });
}


std::string Pick(bool english, const std::string& turkish, const std::string& englishText)
{
    return english ? englishText : turkish;
}

}  // namespace

std::string_view Trimmed(std::string_view text)
{
    // Only spaces are cut, not tabs; a text of nothing but spaces gives an empty view.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool HasSeparator(std::string_view name)
{
    return name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending)
{
    return text.size() >= ending.size() && EqualsIgnoringCase(text.substr(text.size() - ending.size()), ending);
}

std::vector<std::string> ListSubfolders(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened, or an error while stepping, ends the loop with the names
    // found so far; an entry whose type cannot be read is left out, because is_directory then
    // gives false.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!name.empty() && name[0] != '.' && it->is_directory(typeError)) names.push_back(name);
    }
    SortIgnoringCase(names);
    return names;
}

std::vector<std::string> ListFilesWithExtension(const fs::path& folder, std::string_view extension)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // The name must be longer than the extension, so a file named only ".kv1" is not listed;
        // is_regular_file follows symbolic links, so a link to such a file is listed.
        if (name.size() > extension.size() && EndsWithIgnoringCase(name, extension) &&
            it->is_regular_file(typeError))
            names.push_back(name);
    }
    SortIgnoringCase(names);
    return names;
}

std::vector<FolderLine> FolderListLines(const fs::path& current)
{
    std::vector<FolderLine> lines;
    // Dots are removed from the text alone, without following links: "/a/b/../c" lists /, a and c.
    const fs::path folder = fs::absolute(current).lexically_normal();
    fs::path walked;
    int depth = 0;
    for (const fs::path& part : folder) {
        const std::string name = part.string();
        if (name.empty()) continue;  // the empty last part of a path ending in "/"
        walked /= part;
        const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
        // The root "/" already ends in a slash, and every other part gets one; for /home/ana the
        // lines read "/", "  home/" and "    ana/", all Open.
        lines.push_back({walked, indent + (name == "/" ? name : name + "/"), true});
        ++depth;
    }
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    // Here walked equals folder, because it was built from folder's own parts; the sub-folders sit
    // one step deeper and are not Open.
    for (const std::string& name : ListSubfolders(folder)) lines.push_back({walked / name, indent + name, false});
    return lines;
}

int CurrentFolderLine(const std::vector<FolderLine>& lines)
{
    // The result is -1 when no line is Open, as for an empty list.
    int current = -1;
    for (int k = 0; k < static_cast<int>(lines.size()); ++k)
        if (lines[static_cast<std::size_t>(k)].Open) current = k;
    return current;
}

std::string NewFolderNameOf(std::string_view typed) { return std::string(Trimmed(typed)); }

std::optional<std::string> NewFolderNameProblem(bool english, const std::string& name)
{
    if (name.empty()) return Pick(english, "Klasor ismi bos olamaz.", "The folder name is empty.");
    // A separator, ".", or ".." would make base / name reach outside base or name base itself.
    if (HasSeparator(name) || name == "." || name == "..")
        return Pick(english, "Klasor ismi tek bir isim olmali (/, \\, . ve .. olmaz): " + name,
                    "The folder name must be a single name (no /, \\, . or ..): " + name);
    return std::nullopt;
}

NewFolderResult MakeNewFolder(bool english, const fs::path& base, std::string_view typed)
{
    NewFolderResult result;
    const std::string name = NewFolderNameOf(typed);
    if (auto problem = NewFolderNameProblem(english, name)) {
        result.Message = *problem;
        return result;
    }
    std::error_code ec;
    // The folder is searched rather than the path tested, so "Data" finds an existing "data" in
    // any letter case; the first match decides. A base that cannot be read finds nothing, and
    // create_directory then reports the failure.
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        if (!EqualsIgnoringCase(it->path().filename().string(), name)) continue;
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            result.Result = NewFolderResult::Outcome::Existing;
            result.Folder = it->path();
        } else {
            result.Message = Pick(english, "Bu isimde bir dosya var: " + it->path().string(),
                                  "A file of that name exists: " + it->path().string());
        }
        return result;
    }
    const fs::path folder = base / name;
    std::error_code made;
    // create_directory gives false without an error when the folder appeared after the search;
    // that case is refused too.
    if (!fs::create_directory(folder, made) || made) {
        result.Message = Pick(english, "Klasor yapilamadi: " + folder.string() + " (" + made.message() + ")",
                              "The folder could not be made: " + folder.string() + " (" + made.message() + ")");
        return result;
    }
    result.Result = NewFolderResult::Outcome::Created;
    result.Folder = folder;
    return result;
}

namespace {

// The whole text as one number, as every typed number is read (parseNumberItem, the first "," a decimal
// point): none for a blank text, nor for "5m", "1x" or "inf".
std::optional<double> TypedSpacing(std::string_view text)
{
    std::string number(text);
    // Only the first comma is turned into a point, so "1,5" reads as 1.5.
    if (const auto comma = number.find(','); comma != std::string::npos) number[comma] = '.';
    // A blank text is none before parseNumberItem ever sees it.
    if (number.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    return parseNumberItem(number);
}

}  // namespace

std::optional<float> ParseSnapSpacing(std::string_view text, float smallest)
{
    const std::optional<double> value = TypedSpacing(text);
    if (!value) return std::nullopt;
    const float spacing = static_cast<float>(*value);
    // isfinite refuses an infinite value, and !(spacing > 0) refuses zero, negatives and NaN; with
    // smallest 0 the last test takes any positive spacing.
    if (!std::isfinite(spacing) || !(spacing > 0) || spacing < smallest) return std::nullopt;
    return spacing;
}

namespace {

// A number as short as it reads back ("0.001", "1").
std::string ShortestText(float value)
{
    char buffer[32];
    // to_chars with no format gives the shortest text that reads back as the same float; on
    // failure the text is empty.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

std::string SnapSpacingRefusal(bool english, std::string_view text, float smallest)
{
    // A blank box is said to be empty, not quoted as a text of nothing.
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return Pick(english, "Snap araligi bos birakilmis: sifirdan buyuk bir sayi girin.",
                    "The snap spacing is left empty: enter a number above zero.");
    const std::string quoted = platform::text::QuoteForMessage(text, english) + ". ";
    // A number beyond a 32-bit float is too large, not too small: the message names the limit it passes.
    if (const std::optional<double> value = TypedSpacing(text); value && *value > 0 && !fitsSingle(*value)) {
        const std::string largest = formatSingleExact(std::numeric_limits<float>::max());
        return Pick(english, "Gecersiz snap araligi: " + quoted + "Sayi cok buyuk: en fazla " + largest + " olabilir.",
                    "Invalid snap spacing: " + quoted + "The number is too large: it must be at most " + largest + ".");
    }
    if (smallest > 0) {
        // The rule as it stands: metres, and millimetres beside them.
        const std::string millimetres = ShortestText(std::round(smallest * 1e6f) / 1e3f);
        const std::string rule = ShortestText(smallest) + " m (" + millimetres + " mm)";
        return Pick(english, "Gecersiz snap araligi: " + quoted + "En az " + rule + " olan bir sayi girin.",
                    "Invalid snap spacing: " + quoted + "Enter a number of at least " + rule + ".");
    }
    return Pick(english, "Gecersiz snap araligi: " + quoted + "Sifirdan buyuk bir sayi girin.",
                "Invalid snap spacing: " + quoted + "Enter a number above zero.");
}

}  // namespace platform::textfile
