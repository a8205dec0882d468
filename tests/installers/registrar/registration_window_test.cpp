#include "installers/registrar/registration_window.h"

#include "platform/qt/application.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "tests/support/gallery.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

namespace installers::registrar {
namespace {

namespace fs = std::filesystem;
namespace sim = platform::testing;

class RegistrationWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        sim::moveMouseAway();
        platform::DialogResponder responder;
        responder.message = [this](const std::string& text, int, const std::string&) {
            messages.push_back(text);
            return 1;
        };
        platform::setDialogResponder(responder);
    }
    void TearDown() override
    {
        window.reset();
        platform::setDialogResponder({});
    }

    void Open(const fs::path& folder)
    {
        window = std::make_unique<RegistrationWindow>(folder, settings);
        window->move(100, 100);
        window->show();
        sim::flush();
    }

    std::vector<bool> Ticks()
    {
        std::vector<bool> t;
        for (int i = 0; i < kEntryCount; ++i) t.push_back(window->Box(i).Value());
        return t;
    }

    fs::path root = test_support::ScratchFolderOfThisTest("installers_registrar");
    platform::textfile::RegistryStore settings{root / "registry.ini"};
    std::unique_ptr<RegistrationWindow> window;
    std::vector<std::string> messages;
};

TEST_F(RegistrationWindowTest, StartsWithThreeTicksAndSelectsAllOrNone)
{
    Open(root);
    EXPECT_EQ(window->caption(), "KIV4 OCX REGISTERY");
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true, true, false, false, false, false, false, true, false, false}));
    // Every box shows inside the frame.
    const platform::Rect frame = window->Frame().window().geometry();
    for (int i = 0; i < kEntryCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(window->Box(i).window().geometry().bottom, frame.height());
        EXPECT_TRUE(window->Box(i).window().isShown());
    }
    gallery::save(platform::windowPicture(*window), "kivocx_reg_window");
    sim::click(window->SelectButton(0).window(), {10, 10});
    EXPECT_EQ(Ticks(), std::vector<bool>(kEntryCount, true));
    sim::click(window->SelectButton(1).window(), {10, 10});
    EXPECT_EQ(Ticks(), std::vector<bool>(kEntryCount, false));
}

TEST_F(RegistrationWindowTest, NothingTickedDoesNothing)
{
    Open(root);
    sim::click(window->SelectButton(1).window(), {10, 10});
    sim::click(window->InstallButton().window(), {10, 10});
    EXPECT_TRUE(messages.empty());
}

TEST_F(RegistrationWindowTest, WithoutCommandsEachTickedEntryIsReportedBuiltIn)
{
    Open(root);
    sim::click(window->InstallButton().window(), {10, 10});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "GLXCTL.OCX: programlara yerleşik / built into the programs\n"
              "MSCOMCTL.OCX: programlara yerleşik / built into the programs\n"
              "WHMOUSE.OCX: programlara yerleşik / built into the programs\n");
}

TEST_F(RegistrationWindowTest, ASetCommandRunsInOrderAndItsExitCodeIsShown)
{
    const fs::path folder = root / "folder with blank";
    fs::create_directories(folder);
    const fs::path log = root / "log.txt";
    const fs::path script = root / "register.sh";
    test_support::WriteBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log.string() + "'\nexit 5\n");
    fs::permissions(script, fs::perms::owner_all);
    settings.Write(kCommandsKey, "GLXCTL.OCX", script.string());
    settings.Write(kCommandsKey, "WHMOUSE.OCX", script.string());
    Open(folder);
    sim::click(window->InstallButton().window(), {10, 10});
    EXPECT_EQ(test_support::ReadBytes(log), (folder / "GLXCTL.OCX").string() + "\n" + (folder / "WHMOUSE.OCX").string() + "\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("GLXCTL.OCX: çıkış kodu / exit code 5"), std::string::npos);
    EXPECT_NE(messages[0].find("MSCOMCTL.OCX: programlara yerleşik"), std::string::npos);
}

TEST_F(RegistrationWindowTest, AMissingInstallFolderIsReportedAndNothingRuns)
{
    settings.Write(kCommandsKey, "GLXCTL.OCX", "/bin/false");
    Open(root / "missing");
    sim::click(window->InstallButton().window(), {10, 10});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("does not exist"), std::string::npos);
}

}  // namespace
}  // namespace installers::registrar
