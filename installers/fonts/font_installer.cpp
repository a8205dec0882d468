#include "installers/fonts/font_installer.h"

#include "installers/fonts/installed_file_record.h"
#include "platform/text/ascii_letters.h"
#include "platform/text/equals_ignoring_case.h"
#include "platform/textfile/file_io.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>
#include <sys/stat.h>

namespace installers::fonts {
namespace fs = std::filesystem;
namespace {

using platform::text::AsciiUpperCase;
using platform::text::StartsWithIgnoringCase;

// The calendar time given, taken as UTC (no time-zone conversion).
std::time_t TimeOf(const FileTime& t)
{
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    return timegm(&tm);
}

// Sets the last-write time to the calendar time given.
bool StampFileTime(const fs::path& file, const FileTime& t)
{
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = TimeOf(t);
    times[1].tv_nsec = 0;
    return utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
}

// The row of the font table for a file name, matched as the file system matches names (letter case counts).
const FontSlot* RowOfFile(const std::string& name)
{
    for (const FontSlot& row : FontTable())
        if (row.file == name) return &row;
    return nullptr;
}

// The start of the names fonts are written under beside `target` before they are renamed into place.
std::string PartPrefixOf(const fs::path& target)
{
    return "." + target.filename().string() + std::string(platform::textfile::kTemporaryMark);
}

// The process number in a part file's name of `target`, or none when the name is no such part file's.
std::optional<long> WriterOfPart(const fs::path& target, const std::string& name)
{
    const std::string prefix = PartPrefixOf(target);
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 9) return std::nullopt;
    long pid = 0;
    for (const char c : std::string_view(name).substr(prefix.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// Whether a process of that number runs (another user's too).
bool ProcessRuns(long pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// Whether a font's own name table names the face: its full name, or family and style, or its family alone
// for the regular style (the bold style of "Courier Kiv" is the face "Courier Kiv Bold", not "Courier Kiv").
bool NamesFace(std::string_view bytes, const std::string& face)
{
    const std::optional<TrueTypeInfo> info = ReadTrueTypeBytes(bytes);
    if (!info || !info->nameTableRead) return false;
    const std::string family = NameString(*info, 1);
    const std::string style = NameString(*info, 2);
    if (family == face && (style.empty() || style == "Regular")) return true;
    return family + " " + style == face || NameString(*info, 4) == face;
}

// Whether the file is a file (not a link) holding exactly `bytes`, last written at the calendar time given. A
// copy that cannot be read is written anew, so its read failing is nothing to report here.
bool HoldsStamped(const fs::path& file, std::string_view bytes, const FileTime& t, const FontFileSteps& steps)
{
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (st.st_mtime != TimeOf(t) || static_cast<std::size_t>(st.st_size) != bytes.size()) return false;
    const std::optional<std::string> there = steps.read(file).bytes;
    return there && *there == bytes;
}

// What stood in the way of writing `file` through `temporary` beside it, with the path it concerns.
std::string WriteFailureCause(const fs::path& file, const fs::path& temporary)
{
    std::error_code ec;
    const fs::path folder = file.parent_path();
    const fs::file_status folderStatus = fs::status(folder, ec);
    if (!fs::exists(folderStatus)) return "the folder could not be made: " + folder.string();
    if (!fs::is_directory(folderStatus)) return "a file stands where the folder goes: " + folder.string();
    if (fs::is_directory(fs::symlink_status(temporary, ec)))
        return "a folder is in the way: " + temporary.string();
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return "the folder cannot be written: " + folder.string();
    if (fs::is_directory(fs::symlink_status(file, ec))) return "a folder is in the way: " + file.string();
    return "the disk is full or a write failed: " + file.string();
}

// What a link under a font's name leads to when that is no file: what stands in the way, with the link's path and
// where it leads; empty for a link to a file (the user's own copy, as far as anyone knows).
std::string LinkInTheWay(const fs::path& link)
{
    std::error_code ec;
    const fs::path written = fs::read_symlink(link, ec);
    const std::string leadsTo = ", a link to " + written.string();
    struct stat st {};
    if (::stat(link.c_str(), &st) != 0) {
        const int error = errno;
        if (error == ELOOP) return "a link that loops is in the way: " + link.string() + leadsTo;
        if (error == ENOENT || error == ENOTDIR)
            return "a link to a missing file is in the way: " + link.string() + leadsTo;
        return "a link whose target cannot be reached is in the way: " + link.string() + leadsTo;
    }
    if (S_ISREG(st.st_mode)) return {};
    const fs::path target = fs::canonical(link, ec);
    const std::string to = ec ? leadsTo : ", a link to " + target.string();
    if (S_ISDIR(st.st_mode)) return "a link to a folder is in the way: " + link.string() + to;
    return "a link to a pipe, socket or device is in the way: " + link.string() + to;
}

bool IconvConvertsIbm857()
{
    iconv_t cd = iconv_open("UTF-8", "IBM857");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char in[] = "\xA7";  // small g with breve
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    return ok && std::string(out) == "\xC4\x9F";
}

}  // namespace

fs::path PartFileOf(const fs::path& target)
{
    return target.parent_path() / (PartPrefixOf(target) + std::to_string(::getpid()));
}

FontFileSteps SystemFontFileSteps()
{
    FontFileSteps steps;
    steps.read = ReadFontFile;
    steps.writeNew = [](const fs::path& file, std::string_view bytes) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        bool ok = platform::textfile::writeAllBytes(fd, bytes);
        ok = ::fsync(fd) == 0 && ok;  // whole on the disk before it takes the font's name
        return ::close(fd) == 0 && ok;
    };
    steps.remove = [](const fs::path& file) {
        std::error_code ec;
        fs::remove(file, ec);
        return !ec;
    };
    return steps;
}

FontInstaller::FontInstaller(InstallerFolders folders, platform::textfile::RegistryStore& registry,
                             FontSystem& fonts, ResourceBytes resources)
    : folders_(std::move(folders)),
      registry_(registry),
      fonts_(fonts),
      resources_(std::move(resources)),
      reader_([this](const std::string& face) { return fonts_.FaceKnown(face); })
{
}

bool FontInstaller::Owns(const std::string& key, const std::string& name) const
{
    return registry_.Read(key, name).has_value();
}

std::optional<std::string> FontInstaller::RecordTextOf(const std::string& name) const
{
    for (const auto& [recorded, text] : registry_.Values(kOwnFilesKey))
        if (recorded == name) return text;
    return std::nullopt;
}

void FontInstaller::DropRecord(const std::string& name)
{
    if (RecordTextOf(name)) registry_.Delete(kOwnFilesKey, name);
}

FileRead FontInstaller::ReadNamingFailure(const fs::path& file)
{
    FileRead read = steps_.read(file);
    if (!read.failure.empty()) {
        errorFlag_ = true;
        fileReadFailed_ = true;
        const std::string step = file.filename().string() + " could not be read, " + read.failure + ": " + file.string();
        if (std::find(failedSteps_.begin(), failedSteps_.end(), step) == failedSteps_.end()) failedSteps_.push_back(step);
    }
    return read;
}

std::optional<std::string> FontInstaller::ReadFile(const fs::path& file)
{
    return ReadNamingFailure(file).bytes;
}

bool FontInstaller::ReadVersion(const fs::path& file, std::string& versionText)
{
    const std::optional<std::string> bytes = ReadFile(file);
    return reader_.ReadBytes(bytes.value_or(std::string()), versionText);
}

bool FontInstaller::FileNamesFace(const fs::path& file, const std::string& face)
{
    // Only a file is read (a link's, too): a pipe or a device under the name is no font.
    const std::optional<std::string> bytes = ReadFile(file);
    return bytes && NamesFace(*bytes, face);
}

FontInstaller::Ownership FontInstaller::OwnershipOf(const fs::path& file)
{
    const std::string name = file.filename().string();
    const FontSlot* row = RowOfFile(name);
    const std::optional<std::string> recordText = RecordTextOf(name);
    const FileRead read = ReadNamingFailure(file);
    // A file that cannot be read now may be whole again later: the installer's record of it stays.
    if (!read.failure.empty()) return recordText ? Ownership::Unreadable : Ownership::NotRecorded;
    const std::optional<std::string>& bytes = read.bytes;
    // The font this installation carries for that name, whole or cut short, is the installer's copy whatever
    // the records say: an installation ended before its record was written, or in the middle of a copy.
    const std::optional<std::string> carried = row ? OwnBytesOf(*row) : std::nullopt;
    if (bytes && carried) {
        if (*bytes == *carried) {
            const std::string text = RecordText(RecordOfBytes(*bytes));
            if (recordText != text) registry_.Write(kOwnFilesKey, name, text);
            return Ownership::Installers;
        }
        if (bytes->size() < carried->size() && carried->compare(0, bytes->size(), *bytes) == 0)
            return Ownership::CutShort;
    }
    if (!recordText) return Ownership::NotRecorded;
    if (!bytes) return Ownership::ChangedSince;  // unreadable: never touched
    const InstalledFileRecord now = RecordOfBytes(*bytes);
    if (const std::optional<InstalledFileRecord> recorded = ParseRecordText(*recordText))
        return *recorded == now ? Ownership::Installers : Ownership::ChangedSince;
    // A record of the older layout holds the name alone: the file is still the installer's while it holds
    // what this installation carries or its own name table names the suite's face for that file.
    if (row && NamesFace(*bytes, row->face)) {
        registry_.Write(kOwnFilesKey, name, RecordText(now));
        return Ownership::Installers;
    }
    return Ownership::ChangedSince;
}

void FontInstaller::RecordInstalled(const fs::path& file)
{
    if (const std::optional<std::string> bytes = ReadFile(file))
        registry_.Write(kOwnFilesKey, file.filename().string(), RecordText(RecordOfBytes(*bytes)));
}

std::optional<std::string> FontInstaller::OwnBytesOf(const FontSlot& row)
{
    if (resources_)
        if (std::optional<std::string> carried = resources_(row.resource)) return carried;
    return ReadFile(folders_.install / row.file);
}

void FontInstaller::WriteFailed(const std::string& step, const fs::path& file, const fs::path& temporary)
{
    errorFlag_ = true;
    failedSteps_.push_back(step + ", " + WriteFailureCause(file, temporary));
}

void FontInstaller::RemoveLeftoverParts(const fs::path& target)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
        const std::optional<long> writer = WriterOfPart(target, entry.path().filename().string());
        // Another copy at work (another user's, in a shared program folder) keeps its file.
        if (!writer || (*writer != ::getpid() && ProcessRuns(*writer))) continue;
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            steps_.remove(entry.path());
    }
}

bool FontInstaller::WriteThroughTemporary(const fs::path& target, std::string_view bytes, const FileTime* stamp)
{
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // Temporary files left by steps that were ended go first.
    RemoveLeftoverParts(target);
    const fs::path temporary = PartFileOf(target);
    if (!steps_.writeNew(temporary, bytes) || (stamp && !StampFileTime(temporary, *stamp))) {
        steps_.remove(temporary);
        return false;
    }
    // The rename replaces a name, never writes through it: the file is in place whole or not at all.
    fs::rename(temporary, target, ec);
    if (ec) {
        steps_.remove(temporary);
        return false;
    }
    return true;
}

bool FontInstaller::PutInPlace(std::string_view bytes, const fs::path& target)
{
    if (!WriteThroughTemporary(target, bytes)) {
        WriteFailed(target.filename().string() + " not installed", target, PartFileOf(target));
        return false;
    }
    RecordInstalled(target);
    Save();  // each file is recorded as it lands, so that an installation ended later still knows it
    return true;
}

void FontInstaller::Keep(const std::string& file)
{
    if (std::find(keptFiles_.begin(), keptFiles_.end(), file) == keptFiles_.end()) keptFiles_.push_back(file);
}

bool FontInstaller::Save()
{
    // The store is written whole on every save: one that succeeds makes up for an earlier one that failed.
    recordsNotWritten_ = !registry_.Save();
    return !recordsNotWritten_;
}

RecordsFault FontInstaller::RecordsFaultOf() const
{
    if (registry_.LoadFailed()) return RecordsFault::NotRead;
    return recordsNotWritten_ ? RecordsFault::NotWritten : RecordsFault::None;
}

bool FontInstaller::ExtractFontResource(const fs::path& target, int resource, const FileTime& time)
{
    const std::optional<std::string> bytes = resources_ ? resources_(resource) : std::nullopt;
    if (!bytes) {
        errorFlag_ = true;
        failedSteps_.push_back("Program folder copy not written, the program does not carry it: " + target.string());
        return false;
    }
    if (HoldsStamped(target, *bytes, time, steps_)) return true;  // nothing to do: a folder of another user stays fine
    // The copy is written and stamped under a hidden name, and takes the font's name only once whole.
    if (WriteThroughTemporary(target, *bytes, &time)) return true;
    WriteFailed("Program folder copy of " + target.filename().string() + " not written", target,
                PartFileOf(target));
    return false;
}

void FontInstaller::NoteCacheNotRefreshed(const std::string& why)
{
    cacheNotRefreshed_ = true;
    errorFlag_ = true;
    if (std::find(failedSteps_.begin(), failedSteps_.end(), why) == failedSteps_.end()) failedSteps_.push_back(why);
}

void FontInstaller::InstallAllFonts()
{
    errorFlag_ = false;
    recordsNotWritten_ = false;
    fileReadFailed_ = false;
    cacheNotRefreshed_ = false;
    failedSteps_.clear();
    keptFiles_.clear();
    if (const std::string problem = fonts_.Problem(); !problem.empty()) {
        errorFlag_ = true;
        failedSteps_.push_back(problem);
    }
    for (int slot = 0; slot < kFontCount; ++slot) {
        const FontSlot& row = FontTable()[slot];
        const fs::path source = folders_.install / row.file;
        std::error_code ec;
        const bool carried = resources_ && resources_(row.resource).has_value();
        // A font the program does not carry is installed only when such a file is in the install folder.
        if (carried)
            ExtractFontResource(source, row.resource, row.time);
        InstallFont(slot);
        statuses_[slot].partOfInstallation = carried || fs::exists(source, ec);
    }
    // The font services may have failed part-way (fontconfig held by a pipe come into a fonts folder since it
    // first answered): why the remaining faces are not installed is a failed step too.
    if (const std::string problem = fonts_.Problem();
        !problem.empty() && std::find(failedSteps_.begin(), failedSteps_.end(), problem) == failedSteps_.end()) {
        errorFlag_ = true;
        failedSteps_.push_back(problem);
    }
    Save();
}

void FontInstaller::InstallFont(int slot)
{
    const FontSlot& row = FontTable()[slot];
    FontStatus& status = statuses_[slot];
    status = {};
    status.face = row.face;
    const fs::path source = folders_.install / row.file;
    const fs::path installed = folders_.fonts / row.file;
    std::error_code ec;
    // Only the suite's own bytes are ever put in place: a copy in the install folder that a failed write cut
    // short, or that someone changed, is not. Without a sound copy there, a copy of the suite's own already in
    // the fonts folder still provides the face.
    const std::optional<std::string> own = OwnBytesOf(row);
    if (!own) return;
    // A folder or a pipe in the copy's place is no copy (its write failed, and says why); nothing is read
    // from it. A copy whose read fails is named.
    const std::optional<std::string> sourceBytes = ReadFile(source);
    const bool sourceIsOwn = own && sourceBytes && *own == *sourceBytes;
    const auto sourceLength = sourceBytes ? sourceBytes->size() : 0;
    std::string sourceVersion;
    const bool sourceRead = reader_.ReadBytes(sourceBytes.value_or(std::string()), sourceVersion);
    status.sourceVersion = sourceVersion;

    bool installersCopy = false;  // the installer's copy, whole, is in place
    bool put = false;             // the font carried goes in place
    const fs::file_status there = fs::symlink_status(installed, ec);
    if (!fs::exists(there)) {
        put = true;
    } else if (fs::is_symlink(there)) {
        // A link, never written through, is the user's, not the installer's to change; one that leads to no file
        // (nowhere, round in a loop, to a folder or a pipe) is no copy of anyone's font, and stands in the way.
        if (const std::string inTheWay = LinkInTheWay(installed); inTheWay.empty()) {
            Keep(row.file);
        } else {
            errorFlag_ = true;
            failedSteps_.push_back(std::string(row.file) + " not installed, " + inTheWay);
        }
    } else if (!fs::is_regular_file(there)) {
        // A folder, or a pipe, socket or device, where the font goes is no copy of anyone's font: the font cannot
        // go in, and what stands in its way is named with its path. It is left as it is.
        errorFlag_ = true;
        failedSteps_.push_back(std::string(row.file) + " not installed, " +
                               (fs::is_directory(there) ? "a folder" : "a pipe, socket or device") +
                               " is in the way: " + installed.string());
    } else {
        const auto installedLength = fs::file_size(installed, ec);
        std::string installedVersion;
        const bool installedRead = ReadVersion(installed, installedVersion);
        status.installedVersion = installedVersion;
        const bool outdated = !sourceRead || !installedRead || sourceLength != installedLength ||
                              CompareVersionTexts(sourceVersion, installedVersion) > 0;
        switch (OwnershipOf(installed)) {
        case Ownership::Installers:
            installersCopy = true;
            // Only a copy this installer put there, unchanged, whose own name table was read, is ever replaced.
            put = outdated && installedRead;
            break;
        case Ownership::CutShort:  // no one's work: an unfinished copy of the installer's
            put = true;
            break;
        case Ownership::ChangedSince:  // changed since the installer put it there: the user's from now on
            DropRecord(row.file);
            Keep(row.file);
            break;
        case Ownership::NotRecorded:
        case Ownership::Unreadable:  // named as a failed read; the record stays for a later run
            Keep(row.file);
            break;
        }
    }
    if (put && sourceIsOwn) {
        fonts_.RemoveFont(installed);
        if (PutInPlace(*own, installed)) {
            installersCopy = true;
            std::string version;
            if (ReadVersion(installed, version)) status.installedVersion = version;
            fonts_.FontsChanged();
        }
        // A failed step is among FailedSteps(), and the next run repairs what it left.
    }

    const std::string valueName = std::string(row.face) + " (TrueType)";
    status.state = FontState::AlreadyInstalled;
    const std::string current = registry_.Read(kFontKey, valueName).value_or("");
    // A file kept in the font's place provides the face only when its own name table names it.
    const bool faceThere = installersCopy || FileNamesFace(installed, row.face);
    const bool loaded = faceThere && fonts_.AddFont(installed);
    status.state = loaded ? FontState::Installed : FontState::NotInstalled;
    // The font services answered, and would not take the file (a font whose tables its own reader refuses, or one
    // the user's configuration rejects): the face is missing for that cause. Font services that could not be
    // asked are named once, at the pass's end.
    if (faceThere && !loaded && fonts_.Problem().empty()) {
        errorFlag_ = true;
        failedSteps_.push_back(std::string(row.file) + " not installed, " +
                               (fonts_.LastFontRejected() ? "fontconfig's configuration rejects it: "
                                                          : "fontconfig could not read it as a font: ") +
                               installed.string());
    }
    if (current.empty() && loaded) {
        registry_.Write(kFontKey, valueName, row.file);
        registry_.Write(kOwnValuesKey, valueName, row.file);
        fonts_.FontsChanged();
    }
}

bool FontInstaller::ClearInstalledFonts()
{
    std::error_code ec;
    keptFiles_.clear();
    notRemovedFiles_.clear();
    // Without its records the clear cannot tell which values go with a file, nor write down what it removed.
    if (registry_.LoadFailed()) {
        errorFlag_ = true;
        return false;
    }
    const auto notRemoved = [this](const std::string& name) {
        if (std::find(notRemovedFiles_.begin(), notRemovedFiles_.end(), name) == notRemovedFiles_.end())
            notRemovedFiles_.push_back(name);
    };
    bool folderRead = true;
    for (const FontSlot& row : FontTable()) {
        RemoveLeftoverParts(folders_.fonts / row.file);  // left by an installation that was ended
        const std::string file = row.file;
        const auto dot = file.find('.');
        if (dot == std::string::npos) continue;
        const std::string stem = file.substr(0, dot);
        std::vector<fs::path> matches;
        fs::directory_iterator entries(folders_.fonts, ec);
        if (ec && ec != std::errc::no_such_file_or_directory) folderRead = false;
        for (const auto& entry : entries) {
            // A link is not the installer's: it never puts one there, and the file it names lies elsewhere.
            const fs::file_status status = entry.symlink_status(ec);
            if (fs::is_regular_file(status) && StartsWithIgnoringCase(entry.path().filename().string(), stem))
                matches.push_back(entry.path());
        }
        for (const fs::path& match : matches) {
            const std::string name = match.filename().string();
            const Ownership owner = OwnershipOf(match);
            if (owner == Ownership::NotRecorded) continue;  // a file of the same name that someone else put there
            if (owner == Ownership::Unreadable) {            // the installer's, as far as anyone knows: it stays
                notRemoved(name);
                continue;
            }
            if (owner == Ownership::ChangedSince) {        // the user's own file now: left in place
                DropRecord(name);
                Keep(name);
                continue;
            }
            std::string version;
            if (owner == Ownership::Installers && !ReadVersion(match, version)) continue;
            if (!steps_.remove(match)) {  // still there: its record stays, for a later clear to remove it
                notRemoved(name);
                continue;
            }
            fonts_.RemoveFont(match);
            DropRecord(name);
            // The values the installer wrote for this file go with it.
            for (const auto& [valueName, data] : registry_.Values(kOwnValuesKey)) {
                if (data != name) continue;
                if (registry_.Read(kFontKey, valueName).value_or("") == data) registry_.Delete(kFontKey, valueName);
                registry_.Delete(kOwnValuesKey, valueName);
            }
        }
    }
    // A file one row's pass could not remove may have gone in a later row's pass (the name-prefix match of
    // "Courkiv" takes "Courkivbd.ttf" too): only what is still there is named.
    std::erase_if(notRemovedFiles_, [this](const std::string& name) {
        std::error_code gone;
        const fs::file_status status = fs::symlink_status(folders_.fonts / name, gone);
        return status.type() == fs::file_type::not_found;
    });
    // A fonts folder that cannot be read leaves every file recorded in it in place, as far as anyone knows.
    if (!folderRead)
        for (const auto& [name, text] : registry_.Values(kOwnFilesKey)) notRemoved(name);
    fonts_.FontsChanged();
    const bool saved = Save();
    return saved && notRemovedFiles_.empty();
}

void FontInstaller::SyncFontRegistry(int mode)
{
    std::vector<std::string> found;
    std::vector<bool> known;
    for (const auto& [name, data] : registry_.Values(kFontKey)) {
        if (data.empty()) continue;
        for (const FontSlot& row : FontTable()) {
            if (AsciiUpperCase(data).find(AsciiUpperCase(row.file)) == std::string::npos) continue;
            found.push_back(name);
            bool isKnown = false;
            for (const FontSlot& r : FontTable())
                if (AsciiUpperCase(name).find(AsciiUpperCase(r.regName)) != std::string::npos) isKnown = true;
            known.push_back(isKnown);
        }
    }
    if (mode == 1 || mode == 2) {
        for (std::size_t j = 0; j < found.size(); ++j) {
            if (mode == 1 && known[j]) continue;
            if (!Owns(kOwnValuesKey, found[j])) continue;  // written by something else: left alone
            registry_.Delete(kFontKey, found[j]);
            registry_.Delete(kOwnValuesKey, found[j]);
        }
    }
    if (mode == 2) {
        for (const FontSlot& row : FontTable()) {
            // A value of that name written by something else is left as it is.
            if (registry_.Read(kFontKey, row.regName) && !Owns(kOwnValuesKey, row.regName)) continue;
            registry_.Write(kFontKey, row.regName, row.file);
            registry_.Write(kOwnValuesKey, row.regName, row.file);
        }
        EnsureCodePage857();
    }
    Save();
}

bool FontInstaller::EnsureCodePage857()
{
    const std::string current = registry_.Read(kCodePageKey, "857").value_or("");
    if (!platform::text::EqualsIgnoringCase(current, "c_857.nls")) {
        registry_.Write(kCodePageKey, "857", "c_857.nls");
        Save();
    }
    if (IconvConvertsIbm857()) return true;
    errorFlag_ = true;
    failedSteps_.push_back("Code page 857 cannot be converted: iconv does not know IBM857");
    return false;
}

}  // namespace installers::fonts
