// The fixture of the tests that drive the running Kiv1: the program object the executable uses, on a
// scratch program folder with its own settings file and a 1024 x 768 screen (or the one a test gives),
// every message box answered with OK and kept in `messages`.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "apps/kiv1/kiv1_program.h"
#include "controls/button.h"
#include "platform/qt/application.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/testing/input_simulation.h"
#include "tests/support/test_program_folder.h"

namespace kiv1 {

class Kiv1ProgramTest : public ::testing::Test {
protected:
    // `area` names the test's scratch folder; the screen is 1024 x 768 and the language Turkish (the
    // setting "KIVlanguage" 0) unless given.
    explicit Kiv1ProgramTest(std::string area, int screenWidth = 1024, int screenHeight = 768, int language = 0)
        : area_(std::move(area)), screenWidth_(screenWidth), screenHeight_(screenHeight), language_(language)
    {
    }

    void SetUp() override
    {
        platform::ensureApplication();
        platform::testing::moveMouseAway();
        programFolder = test_support::PrepareKiv1ProgramFolder(area_, messages).programFolder;

        PlaneMainWindow::Environment env;
        env.screenWidth = screenWidth_;
        env.screenHeight = screenHeight_;
        env.readSetting = [language = std::to_string(language_), settings = settings](const std::string& key,
                                                                                     const std::string& fallback) {
            if (key == "KIVlanguage") return language;
            const auto setting = settings.find(key);
            return setting == settings.end() ? fallback : setting->second;
        };
        program = std::make_unique<Kiv1Program>(programFolder, env);
        PrepareProgram();
        ASSERT_TRUE(program->Start());
        platform::testing::flush();
    }
    void TearDown() override
    {
        program.reset();
        platform::setDialogResponder({});
        platform::testing::flush();
    }
    // What a test puts into the program before it starts (stand-ins for windows or outside programs).
    virtual void PrepareProgram() {}

    PlaneProgramState& s() { return program->State(); }
    PlaneMainWindow& w() { return program->Window(); }

    void clickButton(controls::Button& button)
    {
        platform::testing::click(button.window(), {button.window().width() / 2, button.window().height() / 2});
    }

    // The analysis run from the mode button, with results.
    void analyse()
    {
        ASSERT_TRUE(w().ModeButton(1).enabled());
        clickButton(w().ModeButton(1));
        ASSERT_EQ(s().ResultsMode, 1) << (messages.empty() ? "" : messages.back());
        ASSERT_GT(s().AnalysisElementCount, 0);
    }

    // The save button's name box given `name` and OK.
    void typeSaveName(const std::string& name)
    {
        clickButton(w().Command(22));
        ASSERT_TRUE(program->InputBox().Loaded());
        program->InputBox().Text1().setText("");
        platform::testing::typeText(program->InputBox().Text1(), name);
        platform::testing::click(program->InputBox().TitleBar().OkButton(), {10, 8});
    }

    // The save button's name box given `name` and OK: the file it writes in the model folder, which exists.
    void saveUnderTypedName(const std::string& name, std::filesystem::path& saved)
    {
        ASSERT_NO_FATAL_FAILURE(typeSaveName(name));
        ASSERT_FALSE(program->InputBox().Loaded());
        saved = programFolder / "KIV1" / (name + ".KV1");
        ASSERT_TRUE(std::filesystem::is_regular_file(saved));
    }

    // The model folder's one file opened through the open button (O) and its file list.
    void openTheFile()
    {
        clickButton(w().Command(21));
        ASSERT_TRUE(program->OpenFileDialog().Loaded());
        ASSERT_EQ(program->OpenFileDialog().File1().listCount(), 1);
        platform::testing::doubleClick(program->OpenFileDialog().File1(), {20, 8});
        ASSERT_FALSE(program->OpenFileDialog().Loaded());
    }

    // Further settings the program reads as it starts ("Kiv4MinPix", "Xpixel", ...), set before SetUp.
    std::map<std::string, std::string> settings;
    std::filesystem::path programFolder;
    std::vector<std::string> messages;
    std::unique_ptr<Kiv1Program> program;

private:
    std::string area_;
    int screenWidth_, screenHeight_, language_;
};

}  // namespace kiv1
