// Kiv1: the plane-frame program. One copy runs at a time on each display: a second start on the same display
// brings the running copy's window to the front and ends, or, when the running copy does not answer, says that
// it runs; a start on another display of a shared machine runs a copy of its own there. Shows the main
// window, runs the start-up, and runs the event loop until the program ends.
#include <cstdio>
#include <optional>
#include <string>

#include "apps/kiv1/kiv1_program.h"
#include "platform/qt/app_settings.h"
#include "platform/qt/application.h"
#include "platform/qt/dialog_language.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/main_window_placement.h"
#include "platform/qt/running_copy.h"
#include "platform/textfile/program_folder.h"
#include "platform/textfile/single_instance.h"

int main()
{
    // No other process (a later start that gave up waiting, a closed terminal) can end this one through a pipe.
    platform::passOverBrokenPipes();
    // The copy of this display: the running copy's window is on the display the user starts from.
    const std::string copyName = platform::RunningCopyNameOnThisDisplay("Kiv1");
    platform::textfile::SingleInstanceLock lock(copyName);
    if (lock.AnotherCopyRuns()) {
        const std::optional<platform::RunningCopyAnswer> answer = platform::CallRunningCopyForward(copyName);
        // The language of the running copy, as its answer says; without one (no copy answered, or one that names
        // none), the settings as a copy started now reads them.
        const bool english = answer && answer->english
                                 ? *answer->english
                                 : platform::EnglishChosenBy(platform::getSetting("Settings", "KIVlanguage", "0"));
        if (answer) {
            std::fputs(english ? "Kiv1 is already running: its window is brought to the front.\n"
                               : "Kiv1 zaten çalışıyor: penceresi öne getirildi.\n",
                       stderr);
            return 0;
        }
        platform::ensureApplication();
        platform::setDialogLanguage(english);
        platform::messageBox(english ? "Kiv1 is already running." : "Kiv1 zaten çalışıyor.",
                             platform::MessageStyle::Information, "Kiv1");
        return 0;
    }
    platform::ensureApplication();
    kiv1::Kiv1Program program(platform::textfile::ExecutableFolder());
    program.OnEnd = [](int code) { platform::quitApplication(code); };
    if (!program.Start()) return program.EndCode().value_or(1);
    // A later start calls this copy to the front, and speaks the language this copy speaks.
    platform::RunningCopyCalls calls(copyName, [&program] { program.ComeForward(); },
                                     [&program] { return program.State().LanguageFlag != 0; });
    return program.EndCode() ? *program.EndCode() : platform::runEventLoop();
}
