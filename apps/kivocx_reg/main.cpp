// KIVocx_Reg: registers the controls the suite's programs use, with the commands set for them in the
// registry store (none by default: on Linux they are built into the programs).

#include "installers/registrar/registration_window.h"
#include "platform/qt/application.h"
#include "platform/textfile/program_folder.h"
#include "platform/textfile/registry_store.h"

#include <iostream>
#include <string>

int main()
{
    // Ended by a signal during a pass, the program ends the running command with it.
    installers::registrar::EndCommandsOnSignals();
    platform::ensureApplication();
    platform::textfile::RegistryStore settings(platform::textfile::RegistryStore::DefaultFile());
    settings.Load();  // settings that cannot be read stop a pass with a message (the commands are unknown)
    const std::filesystem::path installFolder =
        platform::textfile::FindProgramFolder(platform::textfile::ExecutableFolder());
    installers::registrar::RegistrationWindow window(installFolder, settings);
    window.Closed = [] { platform::quitApplication(0); };
    window.EndedOnClose = [](const std::string& line) { std::cerr << line << "\n"; };
    window.show();
    return platform::runEventLoop();
}
