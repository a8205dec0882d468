#include "spaceframe/print/print_file_viewer.h"

#include "spaceframe/model/pick_language_text.h"
#include "spaceframe/print/print_files.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace kiv3d {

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

void OpenPrintFileViewer(ProgramState& s, const ViewerLaunchers& launchers)
{
    const auto chosen = NewerPrintFile(PrintFileName(s.ModelPath, ".GPR"), PrintFileName(s.ModelPath, ".PRN"));
    if (!chosen) return;
    const std::filesystem::path folder(s.ProgramFolder);
    for (const char* name : {"Pagora", "Pagora.EXE", "pagora"}) {
        std::error_code error;
        const auto viewer = folder / name;
        if (!s.ProgramFolder.empty() && std::filesystem::is_regular_file(viewer, error) && launchers.Start &&
            launchers.Start(viewer.string(), {chosen->string()}))
            return;
    }
    if (launchers.Open && launchers.Open(*chosen)) return;
    s.Host().ShowMessage(PickLanguageText(s, "Yazici dosyasi acilamadi: ", "The print file could not be opened: ") +
                         chosen->string());
}

}  // namespace kiv3d
