// The fixture of the tests that drive the running Kiv3D: the program object the executable uses, on a
// scratch program folder with its own settings file, every message box answered with `answer` and kept in
// `messages`, and the result windows unloaded before the program goes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "apps/kiv3d/kiv3d_program.h"
#include "platform/qt/application.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/testing/input_simulation.h"
#include "tests/support/test_program_folder.h"

namespace kiv3d {

class Kiv3DProgramTest : public ::testing::Test {
protected:
    // `area` names the test's scratch folder.
    explicit Kiv3DProgramTest(std::string area) : area_(std::move(area)) {}

    void SetUp() override
    {
        platform::ensureApplication();
        platform::testing::moveMouseAway();
        const test_support::TestProgramFolders folders =
            test_support::PrepareTestProgramFolder(area_, messages, {}, [this] { return answer; });
        programFolder = folders.programFolder;
        modelFolder = programFolder / "KIV1";
    }
    void TearDown() override
    {
        if (program) {
            CloseOpenWindows();
            program->Window().Analysis().Unload();
            program->Window().MemberResults().Unload();
        }
        program.reset();
        platform::setDialogResponder({});
        platform::testing::flush();
    }
    // What a test leaves open besides the result windows, closed before they are.
    virtual void CloseOpenWindows() {}

    // The program on the scratch program folder, shown, its start-up done without a message.
    void StartProgram()
    {
        program = std::make_unique<Kiv3DProgram>(programFolder);
        program->OnEnd = [this](int code) { endCodes.push_back(code); };
        program->Show();
        ASSERT_TRUE(platform::testing::waitUntil([&] { return S().StartupDone == -1; }));
        platform::testing::flush();
        ASSERT_TRUE(messages.empty()) << messages.front();
    }

    ProgramState& S() { return program->State(); }
    KivMain& W() { return program->Window(); }
    PlanSectionPane& Plan() { return *program->Views().Plan(); }
    PlanSectionPane& Section() { return *program->Views().Section(); }

    std::filesystem::path programFolder, modelFolder;
    std::vector<std::string> messages;
    int answer = 1;               // the answer every message box gets
    std::vector<int> endCodes;    // the codes the program ended with
    std::unique_ptr<Kiv3DProgram> program;

private:
    std::string area_;
};

}  // namespace kiv3d
