#include "installers/fonts/font_installer.h"

#include "installers/fonts/installed_file_record.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>

namespace installers::fonts {
namespace fs = std::filesystem;
namespace {

std::string Upper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && Upper(text.substr(0, prefix.size())) == Upper(prefix);
}

// Sets the last-write time to the calendar time given, taken as UTC (no time-zone conversion).
bool StampFileTime(const fs::path& file, const FileTime& t)
{
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    const std::time_t when = timegm(&tm);
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = when;
    times[1].tv_nsec = 0;
    return utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
}

// The row of the font table for a file name (in any letter case), or null.
const FontSlot* RowOfFile(const std::string& name)
{
    for (const FontSlot& row : FontTable())
        if (Upper(row.file) == Upper(name)) return &row;
    return nullptr;
}

// Whether the file's own name table names the face.
bool NamesFace(const fs::path& file, const std::string& face)
{
    const std::optional<TrueTypeInfo> info = ReadTrueTypeFile(file);
    if (!info || !info->nameTableRead) return false;
    for (const std::string& candidate : FaceCandidates(*info))
        if (candidate == face) return true;
    return false;
}

bool SameBytes(const fs::path& a, const fs::path& b)
{
    const std::optional<InstalledFileRecord> ra = RecordOfFile(a);
    const std::optional<InstalledFileRecord> rb = RecordOfFile(b);
    return ra && rb && *ra == *rb;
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

FontInstaller::Ownership FontInstaller::OwnershipOf(const fs::path& file)
{
    const std::string name = file.filename().string();
    const std::optional<std::string> recordText = registry_.Read(kOwnFilesKey, name);
    if (!recordText) return Ownership::NotRecorded;
    const std::optional<InstalledFileRecord> now = RecordOfFile(file);
    if (!now) return Ownership::ChangedSince;  // unreadable: never touched
    if (const std::optional<InstalledFileRecord> recorded = ParseRecordText(*recordText))
        return *recorded == *now ? Ownership::Installers : Ownership::ChangedSince;
    // A record of the older layout holds the name alone: the file is still the installer's while it holds
    // what this installation carries or its own name table names the suite's face for that file.
    const FontSlot* row = RowOfFile(name);
    if (row && (SameBytes(file, folders_.install / row->file) || NamesFace(file, row->face))) {
        registry_.Write(kOwnFilesKey, name, RecordText(*now));
        return Ownership::Installers;
    }
    return Ownership::ChangedSince;
}

void FontInstaller::RecordInstalled(const fs::path& file)
{
    if (const std::optional<InstalledFileRecord> record = RecordOfFile(file))
        registry_.Write(kOwnFilesKey, file.filename().string(), RecordText(*record));
}

void FontInstaller::Keep(const std::string& file)
{
    if (std::find(keptFiles_.begin(), keptFiles_.end(), file) == keptFiles_.end()) keptFiles_.push_back(file);
}

void FontInstaller::Save()
{
    if (!registry_.Save()) errorFlag_ = true;
}

bool FontInstaller::ExtractFontResource(const fs::path& target, int resource, const FileTime& time)
{
    std::error_code ec;
    const std::optional<std::string> bytes = resources_ ? resources_(resource) : std::nullopt;
    if (bytes) {
        fs::create_directories(target.parent_path(), ec);
        if (fs::exists(target, ec)) {
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
            fs::remove(target, ec);
        }
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        out.close();
        if (out && StampFileTime(target, time)) return true;
    }
    errorFlag_ = true;
    return false;
}

void FontInstaller::InstallAllFonts()
{
    errorFlag_ = false;
    keptFiles_.clear();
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
    if (!fs::exists(source, ec)) return;

    const auto sourceLength = fs::file_size(source, ec);
    std::string sourceVersion;
    const bool sourceRead = reader_.Read(source, sourceVersion);
    status.sourceVersion = sourceVersion;

    if (fs::exists(installed, ec)) {
        const auto installedLength = fs::file_size(installed, ec);
        std::string installedVersion;
        const bool installedRead = reader_.Read(installed, installedVersion);
        status.installedVersion = installedVersion;
        const bool outdated = !sourceRead || !installedRead || sourceLength != installedLength ||
                              CompareVersionTexts(sourceVersion, installedVersion) > 0;
        const Ownership owner = OwnershipOf(installed);
        // A file changed since the installer put it there is the user's from now on.
        if (owner == Ownership::ChangedSince) registry_.Delete(kOwnFilesKey, row.file);
        // Only a copy this installer put there, unchanged, whose own name table was read, is ever replaced.
        if (outdated && installedRead && owner == Ownership::Installers) {
            fonts_.RemoveFont(installed);
            fs::remove(installed, ec);
            fonts_.FontsChanged();
        } else if (owner != Ownership::Installers && !SameBytes(installed, source)) {
            Keep(row.file);
        }
    }
    if (!fs::exists(installed, ec)) {
        fs::create_directories(folders_.fonts, ec);
        fs::copy_file(source, installed, fs::copy_options::overwrite_existing, ec);
        if (!ec) {
            RecordInstalled(installed);
            std::string version;
            if (reader_.Read(installed, version)) status.installedVersion = version;
            fonts_.FontsChanged();
        }
    }

    const std::string valueName = std::string(row.face) + " (TrueType)";
    status.state = FontState::AlreadyInstalled;
    const std::string current = registry_.Read(kFontKey, valueName).value_or("");
    const bool loaded = fs::exists(installed, ec) && fonts_.AddFont(installed);
    status.state = loaded ? FontState::Installed : FontState::NotInstalled;
    if (current.empty() && loaded) {
        registry_.Write(kFontKey, valueName, row.file);
        registry_.Write(kOwnValuesKey, valueName, row.file);
        fonts_.FontsChanged();
    }
}

void FontInstaller::ClearInstalledFonts()
{
    std::error_code ec;
    keptFiles_.clear();
    for (const FontSlot& row : FontTable()) {
        const std::string file = row.file;
        const auto dot = file.find('.');
        if (dot == std::string::npos) continue;
        const std::string stem = file.substr(0, dot);
        std::vector<fs::path> matches;
        for (const auto& entry : fs::directory_iterator(folders_.fonts, ec))
            if (entry.is_regular_file(ec) && StartsWithIgnoringCase(entry.path().filename().string(), stem))
                matches.push_back(entry.path());
        for (const fs::path& match : matches) {
            const std::string name = match.filename().string();
            const Ownership owner = OwnershipOf(match);
            if (owner == Ownership::NotRecorded) continue;  // a file of the same name that someone else put there
            if (owner == Ownership::ChangedSince) {        // the user's own file now: left in place
                registry_.Delete(kOwnFilesKey, name);
                Keep(name);
                continue;
            }
            std::string version;
            if (!reader_.Read(match, version)) continue;
            fonts_.RemoveFont(match);
            fs::remove(match, ec);
            registry_.Delete(kOwnFilesKey, name);
            // The values the installer wrote for this file go with it.
            for (const auto& [valueName, data] : registry_.Values(kOwnValuesKey)) {
                if (Upper(data) != Upper(name)) continue;
                if (registry_.Read(kFontKey, valueName).value_or("") == data) registry_.Delete(kFontKey, valueName);
                registry_.Delete(kOwnValuesKey, valueName);
            }
        }
    }
    fonts_.FontsChanged();
    Save();
}

void FontInstaller::SyncFontRegistry(int mode)
{
    std::vector<std::string> found;
    std::vector<bool> known;
    for (const auto& [name, data] : registry_.Values(kFontKey)) {
        if (data.empty()) continue;
        for (const FontSlot& row : FontTable()) {
            if (Upper(data).find(Upper(row.file)) == std::string::npos) continue;
            found.push_back(name);
            bool isKnown = false;
            for (const FontSlot& r : FontTable())
                if (Upper(name).find(Upper(r.regName)) != std::string::npos) isKnown = true;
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
    std::string lower = current;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower != "c_857.nls") {
        registry_.Write(kCodePageKey, "857", "c_857.nls");
        Save();
    }
    if (IconvConvertsIbm857()) return true;
    errorFlag_ = true;
    return false;
}

}  // namespace installers::fonts
