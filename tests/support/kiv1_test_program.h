// Kiv1's tests start the program in a scratch program folder of their own: the options, the working-folder
// pointer and the section libraries copied from the repository's data folder, settings in a scratch file,
// and every message box answered with OK and kept for the test to read.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/qt/app_settings.h"
#include "platform/qt/dialogs.h"
#include "tests/support/scratch_files.h"

namespace test_support {

struct Kiv1TestFolders {
    std::filesystem::path folder;         // the test's scratch folder
    std::filesystem::path programFolder;  // folder / "program"
};

inline Kiv1TestFolders PrepareKiv1ProgramFolder(const std::string& area, std::vector<std::string>& messages)
{
    Kiv1TestFolders f;
    f.folder = ScratchFolderOfThisTest(area);
    f.programFolder = f.folder / "program";
    std::filesystem::create_directories(f.programFolder);
    for (const char* name : {"KIVCARD.OPS", "WORKING.DIR", "KIV1.PRO", "GRUP.PRO"})
        std::filesystem::copy_file(std::filesystem::path(KIV_DATA_DIR) / name, f.programFolder / name);
    platform::setSettingsFile((f.folder / "settings.ini").string());
    platform::DialogResponder responder;
    responder.message = [&messages](const std::string& text, int, const std::string&) {
        messages.push_back(text);
        return 1;
    };
    platform::setDialogResponder(responder);
    return f;
}

}  // namespace test_support
