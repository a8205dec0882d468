// The programs' window and scenario tests start a program in a scratch program folder of its own: the
// repository's data files copied in, settings in a scratch file, and every message box answered and kept
// for the test to read.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/app_settings.h"
#include "platform/qt/dialogs.h"
#include "tests/support/scratch_files.h"

namespace test_support {

struct TestProgramFolders {
    std::filesystem::path folder;         // the test's scratch folder
    std::filesystem::path programFolder;  // folder / "program"
};

// Message boxes append their text to `messages` and are answered with what `answer` gives (OK when empty).
inline void RecordMessageBoxes(std::vector<std::string>& messages, std::function<int()> answer = {})
{
    platform::DialogResponder responder;
    responder.message = [&messages, answer](const std::string& text, int, const std::string&) {
        messages.push_back(text);
        return answer ? answer() : 1;
    };
    platform::setDialogResponder(responder);
}

// The scratch folder of this test with a program folder holding `files` of the data folder (all of it when
// empty), the settings file beside it, and the message boxes recorded.
inline TestProgramFolders PrepareTestProgramFolder(const std::string& area, std::vector<std::string>& messages,
                                                   const std::vector<std::string>& files = {},
                                                   std::function<int()> answer = {})
{
    TestProgramFolders f;
    f.folder = ScratchFolderOfThisTest(area);
    f.programFolder = f.folder / "program";
    if (files.empty()) {
        std::filesystem::copy(KIV_DATA_DIR, f.programFolder, std::filesystem::copy_options::recursive);
    } else {
        std::filesystem::create_directories(f.programFolder);
        for (const std::string& name : files)
            std::filesystem::copy_file(std::filesystem::path(KIV_DATA_DIR) / name, f.programFolder / name);
    }
    platform::setSettingsFile((f.folder / "settings.ini").string());
    RecordMessageBoxes(messages, std::move(answer));
    return f;
}

// Kiv1's program folder: its options, working-folder pointer and section libraries.
inline TestProgramFolders PrepareKiv1ProgramFolder(const std::string& area, std::vector<std::string>& messages)
{
    return PrepareTestProgramFolder(area, messages, {"KIVCARD.OPS", "WORKING.DIR", "KIV1.PRO", "GRUP.PRO"});
}

}  // namespace test_support
