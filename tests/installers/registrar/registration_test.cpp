#include "installers/registrar/registration.h"

#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <chrono>

namespace installers::registrar {
namespace {

namespace fs = std::filesystem;
using platform::textfile::RegistryStore;

class RegistrationTest : public ::testing::Test {
protected:
    fs::path root = test_support::ScratchFolderOfThisTest("installers_registrar");
    RegistryStore settings{root / "registry.ini"};
};

TEST_F(RegistrationTest, NothingIsRunWhenNoCommandIsSet)
{
    const RegistrationStep step = PlanStep("GLXCTL.OCX", root, settings);
    EXPECT_TRUE(step.arguments.empty());
    EXPECT_EQ(StepResultText(step, std::nullopt), "GLXCTL.OCX: programlara yerleşik / built into the programs");
}

TEST_F(RegistrationTest, ASetCommandGetsTheFileInTheInstallFolderAsOneArgument)
{
    const fs::path folder = root / "install folder with blanks";
    settings.Write(kCommandsKey, "GLXCTL.OCX", "/bin/echo");
    settings.Write(kCommandsKey, kRuntimeCaption, (folder / "setup").string());
    EXPECT_EQ(PlanStep("GLXCTL.OCX", folder, settings).arguments,
              (std::vector<std::string>{"/bin/echo", (folder / "GLXCTL.OCX").string()}));
    // The runtime entry runs its program alone.
    EXPECT_EQ(PlanStep(kRuntimeCaption, folder, settings).arguments, (std::vector<std::string>{(folder / "setup").string()}));
}

TEST_F(RegistrationTest, RunAndWaitGivesTheExitCodeAndPassesArgumentsUnchanged)
{
    const fs::path out = root / "args.txt";
    int pumps = 0;
    const auto code = RunAndWait({"/bin/sh", "-c", "printf '%s|' \"$@\" > \"$0\"; exit 3", out.string(),
                                  "a b", "$HOME;rm x"},
                                 [&] { ++pumps; });
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 3);
    EXPECT_EQ(test_support::ReadBytes(out), "a b|$HOME;rm x|");
    EXPECT_GT(pumps, 0);
    EXPECT_FALSE(RunAndWait({(root / "no such program").string()}, {}));
    EXPECT_EQ(StepResultText({"X.OCX", {"/bin/true"}}, 0), "X.OCX: çıkış kodu / exit code 0");
}

TEST_F(RegistrationTest, WaitLastsAtLeastTheTimeAskedOnTheMonotonicClock)
{
    const auto start = std::chrono::steady_clock::now();
    int pumps = 0;
    WaitMilliseconds(30, [&] { ++pumps; });
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_GT(pumps, 0);
}

TEST_F(RegistrationTest, AMissingInstallFolderGivesAMessage)
{
    EXPECT_EQ(InstallFolderProblem(root), "");
    EXPECT_NE(InstallFolderProblem(root / "missing").find("does not exist"), std::string::npos);
}

}  // namespace
}  // namespace installers::registrar
