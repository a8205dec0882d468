// Glyphin: writes the suite's fonts into the program folder's "fonts" folder, puts them in the user's fonts
// folder, makes them known to fontconfig and keeps their registry values in order; then ends (command
// line "1" or "2") or shows the status window. With "1" it ends with 1 when a face could not be installed (or
// fontconfig did not answer in time, or a font file could not be read), with "2" then too and when a font
// could not be removed, and either writes the status list to standard error then; the window, once closed,
// ends it with 1 when its list shows such a failure. With another copy running it ends at once with 2.

#include "installers/fonts/command_line.h"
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

// What a run without a window did not do, for whoever started it.
void ReportToStandardError(const FontInstaller& installer)
{
    for (const StatusLine& line : FontStatusLines(installer)) std::cerr << line.text << "\n";
}

// The font cache refreshed for every program; should fc-cache not end in time, that is said.
void RefreshCache(FontconfigFontSystem& fontSystem)
{
    if (const std::string problem = fontSystem.RefreshCache(); !problem.empty()) std::cerr << problem << "\n";
}

}  // namespace

int main(int argc, char** argv)
{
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

    installer.SyncFontRegistry(SyncModeOf(commandLine));
    installer.InstallAllFonts();
    installer.EnsureCodePage857();
    RefreshCache(fontSystem);

    switch (AfterInstallOf(commandLine)) {
    case AfterInstall::End:
        // A face not installed, or records not on disk, fails the run, so that a caller (the start script) can
        // say so. A step that failed without losing anything (a program folder copy not rewritten) is named.
        if (!InstallationFailed(installer)) {
            for (const std::string& step : installer.FailedSteps()) std::cerr << step << "\n";
            return kExitDone;
        }
        ReportToStandardError(installer);
        return kExitFailed;
    case AfterInstall::ClearAndEnd: {
        const bool cleared = installer.ClearInstalledFonts();
        RefreshCache(fontSystem);
        // The installation pass before the clear fails the run as it fails "1" (fontconfig not answering, a
        // font file that cannot be read, a face not installed), and so does a font the clear could not remove.
        if (cleared && !InstallationFailed(installer)) {
            for (const std::string& step : installer.FailedSteps()) std::cerr << step << "\n";
            return kExitDone;
        }
        ReportToStandardError(installer);
        return kExitFailed;
    }
    case AfterInstall::ShowWindow:
        break;
    }
    // The window's toolkit lists the fonts through fontconfig: when fontconfig did not answer in time, it would
    // wait for ever before the window came up. The list goes to standard error instead, and the run fails.
    if (!fontSystem.Problem().empty()) {
        ReportToStandardError(installer);
        return kExitFailed;
    }

    platform::ensureApplication();
    GlyphinWindow window(installer, [&] {
        const bool cleared = installer.ClearInstalledFonts();
        RefreshCache(fontSystem);
        return cleared;
    });
    // The window's list says how the run ended, and so does the exit code: 1 when it shows a failure.
    window.onUnload = [&installer] { platform::quitApplication(ListShowsFailure(installer) ? kExitFailed : kExitDone); };
    window.show();
    window.ShowFontStatus();
    return platform::runEventLoop();
}
