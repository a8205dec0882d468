#include "spaceframe/print/print_file_viewer.h"

#include "spaceframe/model/pick_language_text.h"
#include "platform/print/print_files.h"

namespace kiv3d {

using platform::print::NewerPrintFile;
using platform::print::OpenInPrintFileViewer;
using platform::print::PrintFileName;
using platform::print::ViewerLaunchers;

void OpenPrintFileViewer(ProgramState& s, const ViewerLaunchers& launchers)
{
    const auto chosen = NewerPrintFile(PrintFileName(s.ModelPath, ".GPR"), PrintFileName(s.ModelPath, ".PRN"));
    if (!chosen) return;
    if (OpenInPrintFileViewer(s.ProgramFolder, *chosen, launchers)) return;
    s.Host().ShowMessage(PickLanguageText(s, "Yazici dosyasi acilamadi: ", "The print file could not be opened: ") +
                         chosen->string());
}

}  // namespace kiv3d
