// Kiv3D: the space-frame program. Shows the main window, whose first activation runs the start-up, and
// runs the event loop until the program ends.
#include "apps/kiv3d/kiv3d_program.h"
#include "platform/qt/application.h"
#include "spaceframe/model/program_folder.h"

int main()
{
    platform::passOverBrokenPipes();
    platform::ensureApplication();
    kiv3d::Kiv3DProgram program(kiv3d::ExecutableFolder());
    program.OnEnd = [](int code) { platform::quitApplication(code); };
    program.Show();
    return program.EndCode() ? *program.EndCode() : platform::runEventLoop();
}
