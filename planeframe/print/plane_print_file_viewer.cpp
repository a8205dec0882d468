/*
 * Opens the newer of the model's ".GPR" and ".PRN" print files through the given viewer launchers.
 * When neither exists it does nothing, and when nothing can open the file it returns a message in
 * the program's language.
 */
#include "planeframe/print/plane_print_file_viewer.h"

#include "planeframe/model/pick_language_text.h"
#include "planeframe/model/plane_window_port.h"
#include "planeframe/print/plane_print_run.h"
#include "platform/print/print_files.h"

namespace kiv1 {

std::string OpenPlanePrintFileViewer(PlaneProgramState& s, const platform::print::ViewerLaunchers& launchers)
{
    const auto chosen = platform::print::NewerPrintFile(PlanePrintFile(s, ".GPR"), PlanePrintFile(s, ".PRN"));
    // Neither print file exists: the result is empty and no message is shown.
    if (!chosen) return {};
    if (platform::print::OpenInPrintFileViewer(s.ProgramFolder, *chosen, launchers)) return {};
    const std::string message =
        PickLanguageText(s, "Yazici dosyasi acilamadi: ", "The print file could not be opened: ") + chosen->string();
    if (s.MainWindow) s.MainWindow->showMessage(message);
    return message;
}

}  // namespace kiv1
