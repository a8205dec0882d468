// Glyphin: writes the suite's fonts into the program folder's "fonts" folder, puts them in the user's fonts
// folder, makes them known to fontconfig and keeps their registry values in order; then ends (command
// line "1" or "2") or shows the status window. With "1" it ends with 1 when a face could not be installed (or
// fontconfig did not answer in time, or a font file could not be read), with "2" then too and when a font
// could not be removed, and either writes the status list to standard error then; the window, once closed,
// ends it with 1 when its list shows such a failure. With another copy running it ends at once with 2.
// fontconfig is asked in a child process, each question within the deadline; the toolkit's own listing of the
// fonts, when the window starts, is watched with the same deadline. Held there, or by the cache refresh, the run
// ends with 1 naming what holds fontconfig.

#include "installers/fonts/command_line.h"
#include "installers/fonts/deadline_watch.h"
#include "installers/fonts/font_installer.h"
#include "installers/fonts/fontconfig_font_system.h"
#include "installers/fonts/glyphin_window.h"
#include "installers/fonts/status_list.h"
#include "platform/textfile/single_instance.h"
#include "platform/qt/application.h"
#include "platform/textfile/program_folder.h"
#include "platform/textfile/registry_store.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace {

using namespace installers::fonts;

// The embedded file of a resource identifier of the font table.
std::optional<std::string> EmbeddedFile(int resource)
{
    for (const FontSlot& row : FontTable()) {
        if (row.resource != resource) continue;
        QFile file(QString(":/glyphin/") + row.file);
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray bytes = file.readAll();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return std::nullopt;
}

// fontconfig's services, and Qt's font database once the window's application runs.
class DesktopFontSystem : public FontconfigFontSystem {
public:
    using FontconfigFontSystem::FontconfigFontSystem;
    bool AddFont(const std::filesystem::path& file) override
    {
        const bool added = FontconfigFontSystem::AddFont(file);
        if (added && qGuiApp) QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
        return added;
    }
};

// What a run without a window did not do, for whoever started it: the list, and why fontconfig could not be used
// when that came after the pass (the cache refresh held).
void ReportToStandardError(const FontInstaller& installer, const FontconfigFontSystem& fontSystem)
{
    for (const StatusLine& line : FontStatusLines(installer)) std::cerr << line.text << "\n";
    const std::vector<std::string>& steps = installer.FailedSteps();
    if (const std::string problem = fontSystem.Problem();
        !problem.empty() && std::find(steps.begin(), steps.end(), problem) == steps.end())
        std::cerr << problem << "\n";
    std::cerr.flush();
}

// The run's end without a window: 0 when nothing was lost, after naming any step that failed without losing
// anything (a program-folder copy not rewritten); else 1 with the list.
int EndOfRun(const FontInstaller& installer, const FontconfigFontSystem& fontSystem, bool failed)
{
    if (!failed && fontSystem.Problem().empty()) {
        for (const std::string& step : installer.FailedSteps()) std::cerr << step << "\n";
        return kExitDone;
    }
    ReportToStandardError(installer, fontSystem);
    return kExitFailed;
}

}  // namespace

int main(int argc, char** argv)
{
    // Started without $HOME (by a service, say), the program, fontconfig, fc-cache and the toolkit all take the
    // account's home folder, one and the same.
    UseOneHomeFolder();
    platform::textfile::SingleInstanceLock lock("Glyphin");
    if (lock.AnotherCopyRuns()) return kExitNotRun;

    std::string commandLine;
    for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);

    const std::filesystem::path programFolder =
        platform::textfile::FindProgramFolder(platform::textfile::ExecutableFolder());
    const InstallerFolders folders{programFolder / "fonts", UserFontsFolder()};
    platform::textfile::RegistryStore registry(platform::textfile::RegistryStore::DefaultFile());
    // Records that cannot be read are left as they are: the store then saves nothing, the installer removes
    // nothing in a clear, and the run reports it as a failed step.
    registry.Load();
    DesktopFontSystem fontSystem(folders.fonts);
    FontInstaller installer(folders, registry, fontSystem, EmbeddedFile);

    // The font cache refreshed after a pass or a clear: one not refreshed fails the run (held, or fc-cache failed).
    const auto refreshCache = [&installer, &fontSystem] {
        const std::string problem = fontSystem.RefreshCache();
        if (!problem.empty()) installer.NoteCacheNotRefreshed(problem);
        return problem.empty();
    };
    installer.SyncFontRegistry(SyncModeOf(commandLine));
    installer.InstallAllFonts();
    installer.EnsureCodePage857();
    refreshCache();

    switch (AfterInstallOf(commandLine)) {
    case AfterInstall::End:
        // A face not installed, records not on disk, or fontconfig held (the cache not refreshed) fails the run,
        // so that a caller (the start script) can say so.
        return EndOfRun(installer, fontSystem, InstallationFailed(installer));
    case AfterInstall::ClearAndEnd: {
        const bool cleared = installer.ClearInstalledFonts();
        refreshCache();
        // The installation pass before the clear fails the run as it fails "1" (fontconfig not answering, a
        // font file that cannot be read, a face not installed), and so does a font the clear could not remove.
        return EndOfRun(installer, fontSystem, !cleared || InstallationFailed(installer));
    }
    case AfterInstall::ShowWindow:
        break;
    }
    // The window's toolkit lists the fonts through fontconfig: when fontconfig did not answer in time, it would
    // wait for ever before the window came up. The list goes to standard error instead, and the run fails.
    if (!fontSystem.Problem().empty()) {
        ReportToStandardError(installer, fontSystem);
        return kExitFailed;
    }
    {
        // The toolkit asks fontconfig in this process, where a pipe come into a fonts folder since fontconfig
        // answered would hold it: its start and its list of the fonts are watched with the same deadline. At
        // the deadline the run ends with 1 naming what holds fontconfig; the pass has saved all it did.
        DeadlineWatch toolkitFonts(fontSystem.Deadline(), [&installer, &fontSystem] {
            for (const StatusLine& line : FontStatusLines(installer)) std::cerr << line.text << "\n";
            std::cerr << fontSystem.HeldProblem() << std::endl;
            std::_Exit(kExitFailed);
        });
        platform::ensureApplication();
        QFontDatabase::families();
    }

    // A clear whose cache refresh failed did not clear for the programs that list fonts: the window says so in
    // its list (and on standard error), keeps the button's first caption, and ends with 1.
    GlyphinWindow window(installer, [&] {
        const bool cleared = installer.ClearInstalledFonts();
        const std::string problem = fontSystem.RefreshCache();
        if (!problem.empty()) {
            installer.NoteCacheNotRefreshed(problem);
            std::cerr << problem << std::endl;
        }
        return cleared && problem.empty();
    });
    // The window's list says how the run ended, and so does the exit code: 1 when it shows a failure.
    window.onUnload = [&installer] { platform::quitApplication(ListShowsFailure(installer) ? kExitFailed : kExitDone); };
    window.show();
    window.ShowFontStatus();
    return platform::runEventLoop();
}
