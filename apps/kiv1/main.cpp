// Kiv1: the plane-frame program. One copy runs at a time: a second copy ends at once, silently. Shows the
// main window, runs the start-up, and runs the event loop until the program ends.
#include "apps/kiv1/kiv1_program.h"
#include "platform/qt/application.h"
#include "platform/textfile/program_folder.h"
#include "platform/textfile/single_instance.h"

int main()
{
    platform::textfile::SingleInstanceLock lock("Kiv1");
    if (lock.AnotherCopyRuns()) return 0;
    platform::ensureApplication();
    kiv1::Kiv1Program program(platform::textfile::ExecutableFolder());
    program.OnEnd = [](int code) { platform::quitApplication(code); };
    if (!program.Start()) return program.EndCode().value_or(1);
    return program.EndCode() ? *program.EndCode() : platform::runEventLoop();
}
