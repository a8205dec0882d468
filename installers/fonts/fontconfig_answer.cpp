#include "installers/fonts/fontconfig_answer.h"

#include "installers/fonts/font_blocker_look.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

namespace installers::fonts {
namespace fs = std::filesystem;
namespace {

constexpr std::chrono::milliseconds kDefaultDeadline{60000};

// What the child says, each record ended by a zero byte: "C" once its configuration is read, "D<folder>" for
// each of its fonts folders, "F" once its fonts are listed; then "1" or "0" for each question, and for a font file
// added "R" when fontconfig read it but its configuration rejects it.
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

// The next question the program asks the child (its bytes up to a zero byte); false once the program has closed
// its end.
bool NextQuestion(int fd, std::string& buffer, std::string& question)
{
    for (;;) {
        if (const std::size_t end = buffer.find('\0'); end != std::string::npos) {
            question = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            return true;
        }
        char chunk[4096];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

bool FaceKnownTo(FcConfig* config, const std::string& face)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    // The configuration is named: fontconfig then lists what it read, and does not go through its folders again.
    FcFontSet* set = FcFontList(config, pattern, objects);
    const bool known = set && set->nfont > 0;
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return known;
}

// Whether fontconfig takes the font file where every program meets it, in its folder: a font its configuration
// rejects (a <rejectfont> rule, by the file's name or by the face's properties) is left out of a folder it goes
// through, though a file added by its name is taken all the same. Asked of the configuration as read afresh,
// whose only fonts are the folder's; true when that cannot be asked (nothing to judge by), and when the quick look
// finds a pipe among the configuration files or in the folder: reading them again would wait on it here, where
// the font itself was taken, and what reads them next (the cache refresh) names it.
bool TakenInItsFolder(const char* file)
{
    struct stat wanted {};
    if (::stat(file, &wanted) != 0) return true;
    if (!FirstNonFileInConfiguration().empty() || !FirstNonFileIn(fs::path(file).parent_path()).empty()) return true;
    FcConfig* fresh = FcInitLoadConfig();
    if (!fresh) return true;
    const std::string folder = fs::path(file).parent_path().string();
    bool taken = true;
    if (FcConfigAppFontAddDir(fresh, reinterpret_cast<const FcChar8*>(folder.c_str())) == FcTrue) {
        taken = false;
        FcFontSet* set = FcConfigGetFonts(fresh, FcSetApplication);
        for (int i = 0; set && i < set->nfont && !taken; ++i) {
            FcChar8* named = nullptr;
            struct stat st {};
            taken = FcPatternGetString(set->fonts[i], FC_FILE, 0, &named) == FcResultMatch &&
                    ::stat(reinterpret_cast<const char*>(named), &st) == 0 && st.st_dev == wanted.st_dev &&
                    st.st_ino == wanted.st_ino;
        }
    }
    FcConfigDestroy(fresh);
    return taken;
}

// The child's work: fontconfig asked as a program listing fonts asks it, then the program's questions answered
// from what it read: "A<file>" adds a font file to its set, "K<face>" asks whether it knows a face of that family.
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
    if (!Say(fd, "F")) return 5;
    std::string buffer;
    std::string question;
    while (NextQuestion(fd, buffer, question)) {
        std::string_view reply = "0";
        if (question.starts_with('A')) {
            const char* file = question.c_str() + 1;
            if (FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file)) == FcTrue)
                reply = TakenInItsFolder(file) ? "1" : "R";
        } else if (question.starts_with('K')) {
            reply = FaceKnownTo(config, question.substr(1)) ? "1" : "0";
        }
        if (!Say(fd, reply)) return 5;
    }
    return 0;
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

FontconfigChild::FontconfigChild(const fs::path& fontsFolder, std::chrono::milliseconds deadline)
    : deadline_(deadline), worker_([&fontsFolder](int fd) { return AskInChild(fd, fontsFolder); })
{
    const BoundedWorker::Clock::time_point until = BoundedWorker::Clock::now() + deadline;
    while (const std::optional<std::string> record = worker_.NextRecord(until)) {
        if (*record == "C") answer_.configurationRead = true;
        if (record->starts_with('D')) answer_.fontFolders.emplace_back(record->substr(1));
        if (*record == "F") {
            answer_.answered = true;
            return;
        }
    }
    answer_.timedOut = worker_.TimedOut();
    answer_.exitCode = worker_.ExitCode();
    answer_.signal = worker_.Signal();
}

std::optional<bool> FontconfigChild::Ask(char kind, const std::string& text)
{
    const std::optional<std::string> reply = Reply(kind, text);
    if (!reply) return std::nullopt;
    return *reply == "1";
}

std::optional<std::string> FontconfigChild::Reply(char kind, const std::string& text)
{
    if (!answer_.answered) return std::nullopt;
    const BoundedWorker::Clock::time_point until = BoundedWorker::Clock::now() + deadline_;
    std::string question(1, kind);
    question += text;
    question.push_back('\0');
    if (worker_.Send(question, until))
        if (std::optional<std::string> reply = worker_.NextRecord(until)) return reply;
    // Held (the child was ended at the deadline) or gone: nothing more is asked.
    answer_.answered = false;
    answer_.timedOut = worker_.TimedOut();
    answer_.exitCode = worker_.ExitCode();
    answer_.signal = worker_.Signal();
    return std::nullopt;
}

std::optional<bool> FontconfigChild::AddFont(const fs::path& file)
{
    const std::optional<std::string> reply = Reply('A', file.string());
    rejected_ = reply && *reply == "R";
    if (!reply) return std::nullopt;
    return *reply == "1";
}

std::optional<bool> FontconfigChild::FaceKnown(const std::string& face) { return Ask('K', face); }

FontconfigAnswer AskFontconfig(const fs::path& fontsFolder, std::chrono::milliseconds deadline)
{
    return FontconfigChild(fontsFolder, deadline).Answer();
}

namespace {

// What holds fontconfig, looked for where it reads in turn: a pipe or device among its configuration files
// (`look`), in a fonts folder, then in its cache folders, where it opens each fonts folder's cache file; the
// words after "did not answer within …", or nothing when none is there.
std::string BlockingFound(const ConfigurationLook& look, const fs::path& fontsFolder,
                          const std::vector<fs::path>& fontFolders)
{
    if (!look.blocking.empty())
        return "; a pipe or device among its configuration files holds it: " + PathText(look.blocking);
    if (const fs::path blocking = FirstNonFileInFontFolders(fontsFolder, fontFolders); !blocking.empty())
        return "; a pipe or device in a fonts folder holds it: " + PathText(blocking);
    if (const fs::path blocking = FirstNonFileInCacheFolders(); !blocking.empty())
        return "; a pipe or device in fontconfig's cache folder holds it: " + PathText(blocking);
    return {};
}

// The folders a user looks through when nothing was found: the fonts folder, fontconfig's fonts folders and its
// cache folders, each once.
std::vector<fs::path> FoldersToLookIn(const fs::path& fontsFolder, const std::vector<fs::path>& fontFolders)
{
    std::vector<fs::path> places{fontsFolder};
    for (const std::vector<fs::path>& more : {fontFolders, FontCacheFolders()})
        for (const fs::path& folder : more)
            if (std::find(places.begin(), places.end(), folder) == places.end()) places.push_back(folder);
    return places;
}

}  // namespace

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
    // The configuration is looked through unless fontconfig said it had read it; the fonts folders and the cache
    // folders whenever nothing was found before them: a child slow to start (a loaded machine) may have got past
    // its configuration without saying so in time.
    const ConfigurationLook look = answer.configurationRead ? ConfigurationLook{} : LookThroughConfiguration();
    if (const std::string found = BlockingFound(look, fontsFolder, answer.fontFolders); !found.empty())
        return opening + found;
    // Nothing that would hold it is there (now): it was slow, and no pipe or device is named.
    if (!answer.configurationRead)
        return opening + " while reading its configuration, and no pipe or device that would hold it is among its "
                         "files: it was slow (a busy machine, a slow disk), or what held it has gone. Its files: " +
               (look.mainFile.empty() ? std::string("/etc/fonts/fonts.conf") : look.mainFile.string()) +
               ", the files it includes (~/.config/fontconfig among them) and any file named in an <include>";
    std::string folders;
    for (const fs::path& folder : FoldersToLookIn(fontsFolder, answer.fontFolders))
        folders += (folders.empty() ? "" : ", ") + folder.string();
    return opening + " while reading its fonts folders, and no pipe that would hold it is there or in its cache "
                     "folders: it was slow (a fonts folder with a great many files, a link to a large folder, a slow "
                     "disk or a busy machine), or what held it has gone. The folders: " + folders;
}

std::string HeldLaterProblem(const std::string& opening, const FontconfigAnswer& answer, const fs::path& fontsFolder)
{
    // What reads fontconfig's configuration again reads it first, then the fonts folders and their cache files.
    const ConfigurationLook look = LookThroughConfiguration();
    if (const std::string found = BlockingFound(look, fontsFolder, answer.fontFolders); !found.empty())
        return opening + found;
    std::string folders;
    for (const fs::path& folder : FoldersToLookIn(fontsFolder, answer.fontFolders)) folders += ", " + folder.string();
    return opening + "; no pipe or device that would hold it is among its configuration files, in its fonts folders "
                     "or in its cache folders: it was slow (a fonts folder with a great many files, a link to a large "
                     "folder, a slow disk or a busy machine), or what held it has gone. They are " +
           (look.mainFile.empty() ? std::string("/etc/fonts/fonts.conf") : look.mainFile.string()) +
           ", the files it includes" + folders;
}

std::string ToolkitHeldProblem(const FontconfigAnswer& answer, const fs::path& fontsFolder,
                               std::chrono::milliseconds deadline)
{
    return HeldLaterProblem("Fonts not loaded, fontconfig did not answer within " + DeadlineText(deadline), answer,
                            fontsFolder);
}

std::string CacheNotRefreshedProblem(const FontconfigAnswer& answer, const fs::path& fontsFolder,
                                     std::chrono::milliseconds deadline)
{
    return HeldLaterProblem("Font cache not refreshed, fc-cache did not end within " + DeadlineText(deadline), answer,
                            fontsFolder);
}

}  // namespace installers::fonts
