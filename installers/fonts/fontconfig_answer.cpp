#include "installers/fonts/fontconfig_answer.h"

#include "installers/fonts/bounded_child.h"
#include "installers/fonts/font_blocker_look.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include <fontconfig/fontconfig.h>
#include <unistd.h>

namespace installers::fonts {
namespace fs = std::filesystem;
namespace {

constexpr std::chrono::milliseconds kDefaultDeadline{60000};

// What the child says, each record ended by a zero byte: "C" once its configuration is read, "D<folder>" for
// each of its fonts folders, "F" once its fonts are listed.
bool Say(int fd, std::string_view record)
{
    std::string bytes(record);
    bytes.push_back('\0');
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int AskInChild(int fd, const fs::path& fontsFolder)
{
    FcConfig* config = FcInitLoadConfig();
    if (!config || !Say(fd, "C")) return 3;
    if (FcStrList* list = FcConfigGetFontDirs(config)) {
        while (const FcChar8* folder = FcStrListNext(list)) Say(fd, std::string("D") + reinterpret_cast<const char*>(folder));
        FcStrListDone(list);
    }
    if (!FcConfigBuildFonts(config)) return 4;
    FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(fontsFolder.c_str()));
    return Say(fd, "F") ? 0 : 5;
}

std::string PathText(const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) return path.string();
    const fs::path target = fs::canonical(path, ec);
    return ec ? path.string() : path.string() + ", a link to " + target.string();
}

}  // namespace

std::chrono::milliseconds FontconfigDeadline()
{
    const char* text = std::getenv("KIV_FONTCONFIG_SECONDS");
    if (!text || !*text) return kDefaultDeadline;
    const std::string_view all(text);
    double seconds = 0;
    const auto [end, error] = std::from_chars(all.data(), all.data() + all.size(), seconds, std::chars_format::fixed);
    if (error != std::errc() || end != all.data() + all.size() || !(seconds > 0) || seconds > 24 * 3600)
        return kDefaultDeadline;
    // A figure below a millisecond is a millisecond: no wait at all would not be what was asked for.
    return std::chrono::milliseconds(std::max(1LL, static_cast<long long>(seconds * 1000 + 0.5)));
}

std::string DeadlineText(std::chrono::milliseconds deadline)
{
    const long long ms = deadline.count();
    std::string text = std::to_string(ms / 1000);
    if (ms % 1000 != 0) {
        std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
        while (fraction.ends_with('0')) fraction.pop_back();
        text += "." + fraction;
    }
    return text + " s";
}

FontconfigAnswer AskFontconfig(const fs::path& fontsFolder, std::chrono::milliseconds deadline)
{
    const BoundedRun run = RunForkedWithin([&fontsFolder](int fd) { return AskInChild(fd, fontsFolder); }, deadline);
    FontconfigAnswer answer;
    answer.timedOut = run.started && !run.ended;
    answer.exitCode = run.exitCode;
    answer.signal = run.signal;
    std::string_view said = run.output;
    while (!said.empty()) {
        const std::size_t end = said.find('\0');
        if (end == std::string_view::npos) break;  // a record cut short by the deadline
        const std::string_view record = said.substr(0, end);
        said.remove_prefix(end + 1);
        if (record == "C") answer.configurationRead = true;
        if (record.starts_with('D')) answer.fontFolders.emplace_back(std::string(record.substr(1)));
        if (record == "F") answer.answered = run.ended && run.exitCode == 0;
    }
    return answer;
}

std::string NoAnswerProblem(const FontconfigAnswer& answer, const fs::path& fontsFolder,
                            std::chrono::milliseconds deadline)
{
    if (answer.answered) return {};
    const std::string stage = answer.configurationRead ? "its fonts folders" : "its configuration";
    if (!answer.timedOut) {
        const std::string how = answer.signal != 0 ? "signal " + std::to_string(answer.signal)
                                                   : "exit code " + std::to_string(answer.exitCode);
        return "Fonts not loaded, fontconfig failed while reading " + stage + " (" + how + ")";
    }
    const std::string opening = "Fonts not loaded, fontconfig did not answer within " + DeadlineText(deadline);
    // The configuration is looked through unless fontconfig said it had read it; the fonts folders whenever
    // nothing was found there (a child slow to start may not have said so in time).
    const ConfigurationLook look = answer.configurationRead ? ConfigurationLook{} : LookThroughConfiguration();
    if (!look.blocking.empty())
        return opening + "; a pipe or device among its configuration files holds it: " + PathText(look.blocking);
    if (const fs::path blocking = FirstNonFileInFontFolders(fontsFolder, answer.fontFolders); !blocking.empty())
        return opening + "; a pipe or device in a fonts folder holds it: " + PathText(blocking);
    // fontconfig opens the cache file of each fonts folder in its cache folders too.
    if (answer.configurationRead)
        if (const fs::path blocking = FirstNonFileInCacheFolders(); !blocking.empty())
            return opening + "; a pipe or device in fontconfig's cache folder holds it: " + PathText(blocking);
    if (!answer.configurationRead)
        return opening + " while reading its configuration; a pipe or device there would hold it. Look in " +
               (look.mainFile.empty() ? std::string("/etc/fonts/fonts.conf") : look.mainFile.string()) +
               ", the files it includes (~/.config/fontconfig among them) and any file named in an <include>";
    std::vector<fs::path> places{fontsFolder};
    for (const std::vector<fs::path>& more : {answer.fontFolders, FontCacheFolders()})
        for (const fs::path& folder : more)
            if (std::find(places.begin(), places.end(), folder) == places.end()) places.push_back(folder);
    std::string folders;
    for (const fs::path& folder : places) folders += (folders.empty() ? "" : ", ") + folder.string();
    return opening + " while reading its fonts folders; a pipe or device there or in its cache folders would hold it. "
                     "Look in " + folders;
}

}  // namespace installers::fonts
