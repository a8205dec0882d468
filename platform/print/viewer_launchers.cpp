#include "platform/print/viewer_launchers.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace platform::print {

ViewerLaunchers DefaultViewerLaunchers()
{
    ViewerLaunchers l;
    l.Start = [](const std::string& program, const std::vector<std::string>& arguments) {
        QStringList list;
        for (const auto& a : arguments) list << QString::fromStdString(a);
        return QProcess::startDetached(QString::fromStdString(program), list);
    };
    l.Open = [](const std::filesystem::path& file) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    };
    return l;
}

bool OpenInPrintFileViewer(const std::string& programFolder, const std::filesystem::path& file,
                           const ViewerLaunchers& launchers)
{
    const std::filesystem::path folder(programFolder);
    for (const char* name : {"Pagora", "Pagora.EXE", "pagora"}) {
        std::error_code error;
        const auto viewer = folder / name;
        if (!programFolder.empty() && std::filesystem::is_regular_file(viewer, error) && launchers.Start &&
            launchers.Start(viewer.string(), {file.string()}))
            return true;
    }
    return launchers.Open && launchers.Open(file);
}

}  // namespace platform::print
