#pragma once
// The font installer's work on files, fonts and the registry store: writing the embedded fonts into the
// install folder, comparing them with the copies in the user's fonts folder, putting new or newer copies
// there, loading and registering them, clearing them, and keeping the font registry values in order.

#include "installers/fonts/font_file_read.h"
#include "installers/fonts/font_table.h"
#include "installers/fonts/truetype_info.h"
#include "platform/textfile/registry_store.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace installers::fonts {

// The platform's font services.
class FontSystem {
public:
    virtual ~FontSystem() = default;
    virtual bool AddFont(const std::filesystem::path& file) = 0;  // make the font known; true on success
    virtual void RemoveFont(const std::filesystem::path& file) = 0;
    virtual bool FaceKnown(const std::string& face) = 0;
    virtual void FontsChanged() = 0;  // refresh the font caches
    // Why the font services cannot be asked at all (empty when they can); the pass names it as a failed step.
    virtual std::string Problem() const { return {}; }
    // Whether the font the last AddFont did not take was read but refused by the services' configuration.
    virtual bool LastFontRejected() const { return false; }
};

// The embedded file of a resource identifier; empty when the program does not carry it.
using ResourceBytes = std::function<std::optional<std::string>(int resource)>;

// The steps on files of the fonts folders that can fail; tests put in ones that fail or stop short.
struct FontFileSteps {
    // Reads the file whole (ReadFontFile: a regular file only, never waiting).
    std::function<FileRead(const std::filesystem::path& file)> read;
    // Writes the bytes into a new file of that name (never through a link); false unless all were written.
    std::function<bool(const std::filesystem::path& file, std::string_view bytes)> writeNew;
    // Removes the file (a link itself, never its target); false when it is still there.
    std::function<bool(const std::filesystem::path& file)> remove;
};
FontFileSteps SystemFontFileSteps();

// The hidden name under which this process writes `target` before renaming it into place: ".<file name>", the
// suite's temporary mark and the process number. A file a person named (".Courkiv.ttf.part", say) never
// carries the mark, and only marked files are ever taken for leftovers.
std::filesystem::path PartFileOf(const std::filesystem::path& target);

struct InstallerFolders {
    std::filesystem::path install;  // where the embedded fonts are written
    std::filesystem::path fonts;    // the user's fonts folder
};

enum class FontState { NotInstalled = 0, AlreadyInstalled = 1, Installed = 2 };

// What became of the installer's records file: kept, not read (and so left as it was), or not written.
enum class RecordsFault { None, NotRead, NotWritten };

struct FontStatus {
    FontState state = FontState::NotInstalled;
    bool partOfInstallation = true;  // false for a font the program does not carry and that is not present
    std::string face;
    std::string sourceVersion;
    std::string installedVersion;
};

class FontInstaller {
public:
    FontInstaller(InstallerFolders folders, platform::textfile::RegistryStore& registry, FontSystem& fonts,
                  ResourceBytes resources);

    // Mode 1 removes values of the suite's files whose names are not the suite's own; mode 2 removes all
    // of them and writes the seven values. Only values the installer wrote are ever removed.
    void SyncFontRegistry(int mode);
    // Puts each font in the fonts folder through a temporary file renamed into place once whole, and records
    // it as it lands. A file identical to the font carried counts as the installer's, recorded or not; a copy
    // cut short (or empty) under the font's name is replaced; a link under it is never written through.
    void InstallAllFonts();
    // Removes the suite's fonts that the installer put in the fonts folder, with the values naming them. False
    // when one of them could not be removed (its record stays, and NotRemovedFiles names it) or the records
    // could not be saved; false at once, removing nothing, when the records could not be read.
    bool ClearInstalledFonts();
    // Keeps the code page 857 value; false (and the error flag set) when iconv cannot convert IBM857.
    bool EnsureCodePage857();

    // Writes the resource to `target` through a hidden temporary file beside it, stamped with its last-write
    // time and renamed into place once whole, so that a write that fails leaves the earlier copy as it was; a
    // link in the target's place is replaced, never written through. A target that already holds the bytes
    // with that time is left alone. False on failure, with the step and its cause among FailedSteps().
    bool ExtractFontResource(const std::filesystem::path& target, int resource, const FileTime& time);

    const std::array<FontStatus, kFontCount>& Statuses() const { return statuses_; }
    // Whether a step of the last passes failed (the records file's, too).
    bool ErrorFlag() const { return errorFlag_ || recordsNotWritten_ || registry_.LoadFailed(); }
    // Whether a font file of either folder could not be read (an input/output error, say): a failed step
    // that fails the run, whatever else the pass did.
    bool FileReadFailed() const { return fileReadFailed_; }
    // Notes that the font cache could not be refreshed after a pass or a clear (fc-cache held, or failed), naming
    // why among FailedSteps once: the run has failed, as every program that lists fonts would find them stale or
    // wait where fc-cache waited.
    void NoteCacheNotRefreshed(const std::string& why);
    bool CacheNotRefreshed() const { return cacheNotRefreshed_; }
    // The files of the suite's names in the fonts folder that the last pass left in place because they are
    // not the installer's copy (the user's own, or changed since the installer put them there).
    const std::vector<std::string>& KeptFiles() const { return keptFiles_; }
    // The installer's files that the last clear could not remove.
    const std::vector<std::string>& NotRemovedFiles() const { return notRemovedFiles_; }
    // The steps of the last pass that failed, each naming the file or folder and what stood in the way. A
    // records save that a later save made whole is not among them.
    const std::vector<std::string>& FailedSteps() const { return failedSteps_; }
    // Whether the records file could not be read (then nothing is recorded: the file stays as it was) or the
    // last pass could not write it; either sets the error flag.
    RecordsFault RecordsFaultOf() const;
    const std::filesystem::path& RecordsFile() const { return registry_.File(); }

    void SetFileSteps(FontFileSteps steps) { steps_ = std::move(steps); }

private:
    // Whom a file of the fonts folder belongs to: by its bytes when they are the font carried for its name
    // (whole, or cut short: the installer's copy left unfinished), else by the installer's record of it. A
    // file whose read failed is no one's to judge: left in place with its record.
    enum class Ownership { Installers, CutShort, ChangedSince, NotRecorded, Unreadable };

    void InstallFont(int slot);
    // A file read through the read step; a read that fails is a failed step naming the file.
    FileRead ReadNamingFailure(const std::filesystem::path& file);
    std::optional<std::string> ReadFile(const std::filesystem::path& file);
    // Reads the file's version text through the reader; false when it is no font or cannot be read.
    bool ReadVersion(const std::filesystem::path& file, std::string& versionText);
    // Whether the file is a regular file (a link's, too) whose own name table names the face.
    bool FileNamesFace(const std::filesystem::path& file, const std::string& face);
    bool Owns(const std::string& key, const std::string& name) const;
    Ownership OwnershipOf(const std::filesystem::path& file);
    // The bytes a file of the row's name must hold to be the suite's own: the font the program carries, or the
    // install folder's file for a font it does not carry.
    std::optional<std::string> OwnBytesOf(const FontSlot& row);
    // Notes a step that failed writing `file` (through `temporary`), with the cause found in its folder.
    void WriteFailed(const std::string& step, const std::filesystem::path& file,
                     const std::filesystem::path& temporary);
    // The record of the file of exactly this name (the store itself ignores letter case; the file system not).
    std::optional<std::string> RecordTextOf(const std::string& name) const;
    void DropRecord(const std::string& name);
    // Removes the part files of `target` that ended writers left: marked files (not links, not folders) of the
    // user's own whose process no longer runs, or this process's own.
    void RemoveLeftoverParts(const std::filesystem::path& target);
    // Writes `bytes` to a temporary name beside `target`, stamps it with `stamp` when given and renames it into
    // place; false (with the temporary file gone) when a step fails.
    bool WriteThroughTemporary(const std::filesystem::path& target, std::string_view bytes,
                               const FileTime* stamp = nullptr);
    // Puts `bytes` in place as `target` and records it.
    bool PutInPlace(std::string_view bytes, const std::filesystem::path& target);
    void RecordInstalled(const std::filesystem::path& file);
    void Keep(const std::string& file);
    // Saves the records; a failure sets the error flag.
    bool Save();

    InstallerFolders folders_;
    platform::textfile::RegistryStore& registry_;
    FontSystem& fonts_;
    ResourceBytes resources_;
    TrueTypeReader reader_;
    std::array<FontStatus, kFontCount> statuses_{};
    bool errorFlag_ = false;
    bool recordsNotWritten_ = false;
    bool fileReadFailed_ = false;
    bool cacheNotRefreshed_ = false;
    std::vector<std::string> failedSteps_;
    std::vector<std::string> keptFiles_;
    std::vector<std::string> notRemovedFiles_;
    FontFileSteps steps_ = SystemFontFileSteps();
};

}  // namespace installers::fonts
