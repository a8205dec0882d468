/*
 * Builds the status list's lines from the fonts' statuses and what the installer found. It also
 * judges whether the installation is incomplete, failed, or shows a failure. The FontInstaller
 * overload of FontStatusLines gathers every input from the installer's accessors and passes them
 * to the full overload.
 */
#include "installers/fonts/status_list.h"

namespace installers::fonts {
namespace {

std::string StateText(const FontStatus& s)
{
    // A font outside this installation shows this text whatever its state.
    if (!s.partOfInstallation) return "not part of this installation";
    switch (s.state) {
    case FontState::NotInstalled: return "False";
    case FontState::AlreadyInstalled: return "Font Already Installed";
    case FontState::Installed: return "True";
    }
    // Only a state outside the three named ones reaches here, and it reads as not installed.
    return "False";
}

}  // namespace

bool InstallationIncomplete(const std::array<FontStatus, kFontCount>& statuses)
{
    // A font that is not part of the installation never makes it incomplete, even when it is
    // NotInstalled.
    for (const FontStatus& s : statuses)
        if (s.partOfInstallation && s.state == FontState::NotInstalled) return true;
    return false;
}

bool InstallationFailed(const FontInstaller& installer)
{
    return InstallationIncomplete(installer.Statuses()) || installer.RecordsFaultOf() != RecordsFault::None ||
           installer.FileReadFailed() || installer.CacheNotRefreshed();
}

bool ListShowsFailure(const FontInstaller& installer)
{
    // Files a clear could not remove add to the failures. They are listed but do not count as a
    // failed installation.
    return InstallationFailed(installer) || !installer.NotRemovedFiles().empty();
}

std::vector<StatusLine> FontStatusLines(const std::array<FontStatus, kFontCount>& statuses,
                                        const std::vector<std::string>& keptFiles,
                                        const std::vector<std::string>& notRemovedFiles,
                                        RecordsFault recordsFault, const std::filesystem::path& recordsFile,
                                        const std::vector<std::string>& failedSteps)
{
    std::vector<StatusLine> lines;
    for (const FontStatus& s : statuses) {
        // Each font takes four lines, the last one empty. The layout drops these empty lines when
        // the list is too tall for its box.
        lines.push_back({"Font Name: " + s.face + " - " + s.sourceVersion});
        lines.push_back({"Windows Font Version: " + s.installedVersion});
        lines.push_back({"Installed: " + StateText(s)});
        lines.push_back({""});
    }
    for (const std::string& file : keptFiles) lines.push_back({"Your own copy left in place: " + file});
    // The true flag marks a warning line, drawn in dark red.
    for (const std::string& file : notRemovedFiles) lines.push_back({"Could not be removed: " + file, true});
    for (const std::string& step : failedSteps) lines.push_back({step, true});
    // The file's path goes on a line of its own, so that the window's width takes it whole.
    if (recordsFault != RecordsFault::None) {
        lines.push_back({recordsFault == RecordsFault::NotRead ? "Records file could not be read, left as it is:"
                                                                : "Records file could not be written:",
                         true});
        lines.push_back({recordsFile.string(), true});
    }
    // The two closing warnings come only when a face is missing. A records fault or a failed step
    // alone does not add them.
    if (InstallationIncomplete(statuses)) {
        lines.push_back({"Fonts not Installed", true});
        lines.push_back({"Windows Restart and ReInstall", true});
    }
    return lines;
}

std::vector<StatusLine> FontStatusLines(const FontInstaller& installer)
{
    return FontStatusLines(installer.Statuses(), installer.KeptFiles(), installer.NotRemovedFiles(),
                           installer.RecordsFaultOf(), installer.RecordsFile(), installer.FailedSteps());
}

}  // namespace installers::fonts
