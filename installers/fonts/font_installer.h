#pragma once
// The font installer's work on files, fonts and the registry store: writing the embedded fonts into the
// install folder, comparing them with the copies in the user's fonts folder, putting new or newer copies
// there, loading and registering them, clearing them, and keeping the font registry values in order.

#include "installers/fonts/font_table.h"
#include "installers/fonts/truetype_info.h"
#include "platform/textfile/registry_store.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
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
};

// The embedded file of a resource identifier; empty when the program does not carry it.
using ResourceBytes = std::function<std::optional<std::string>(int resource)>;

struct InstallerFolders {
    std::filesystem::path install;  // where the embedded fonts are written
    std::filesystem::path fonts;    // the user's fonts folder
};

enum class FontState { NotInstalled = 0, AlreadyInstalled = 1, Installed = 2 };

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
    void InstallAllFonts();
    // Removes the suite's fonts that the installer put in the fonts folder, with the values naming them.
    void ClearInstalledFonts();
    // Keeps the code page 857 value; false (and the error flag set) when iconv cannot convert IBM857.
    bool EnsureCodePage857();

    // Writes the resource to `target` and stamps its last-write time; false (and the error flag) on failure.
    bool ExtractFontResource(const std::filesystem::path& target, int resource, const FileTime& time);

    const std::array<FontStatus, kFontCount>& Statuses() const { return statuses_; }
    bool ErrorFlag() const { return errorFlag_; }
    // The files of the suite's names in the fonts folder that the last pass left in place because they are
    // not the installer's copy (the user's own, or changed since the installer put them there).
    const std::vector<std::string>& KeptFiles() const { return keptFiles_; }

private:
    // Whom a file of the fonts folder belongs to, by the installer's record of it.
    enum class Ownership { Installers, ChangedSince, NotRecorded };

    void InstallFont(int slot);
    bool Owns(const std::string& key, const std::string& name) const;
    Ownership OwnershipOf(const std::filesystem::path& file);
    void RecordInstalled(const std::filesystem::path& file);
    void Keep(const std::string& file);
    void Save();

    InstallerFolders folders_;
    platform::textfile::RegistryStore& registry_;
    FontSystem& fonts_;
    ResourceBytes resources_;
    TrueTypeReader reader_;
    std::array<FontStatus, kFontCount> statuses_{};
    bool errorFlag_ = false;
    std::vector<std::string> keptFiles_;
};

}  // namespace installers::fonts
