#include "installers/registrar/registration_window.h"

#include "platform/qt/application.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/testing/input_simulation.h"
#include "platform/qt/window_picture.h"
#include "tests/support/gallery.h"
#include "tests/support/scratch_files.h"

#include "platform/qt/timer.h"
#include "tests/installers/registrar/command_processes.h"
#include "tests/installers/registrar/process_state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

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

    // Clicks the install button from the event loop and runs the loop until it is left (the window closed), with
    // `closer` looking at the pass meanwhile.
    void RunPassWhile(platform::Timer& closer)
    {
        closer.setEnabled(true);
        platform::Timer starter(1);
        starter.onTick = [&] {
            starter.setEnabled(false);
            sim::click(window->InstallButton().window(), {10, 10});
        };
        starter.setEnabled(true);
        platform::runEventLoop();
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
    // Each command says what it was given and the folder it runs in.
    test_support::WriteBytes(script, "#!/bin/sh\nprintf '%s in %s\\n' \"$1\" \"$(pwd -P)\" >> '" + log.string() +
                                         "'\nexit 5\n");
    fs::permissions(script, fs::perms::owner_all);
    settings.Write(kCommandsKey, "GLXCTL.OCX", script.string());
    settings.Write(kCommandsKey, "WHMOUSE.OCX", script.string());
    Open(folder);
    sim::click(window->InstallButton().window(), {10, 10});
    const std::string in = " in " + fs::canonical(folder).string() + "\n";
    EXPECT_EQ(test_support::ReadBytes(log),
              (folder / "GLXCTL.OCX").string() + in + (folder / "WHMOUSE.OCX").string() + in);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("GLXCTL.OCX: çıkış kodu / exit code 5"), std::string::npos);
    EXPECT_NE(messages[0].find("MSCOMCTL.OCX: programlara yerleşik"), std::string::npos);
}

// A command whose child stops itself while the command waits for it: the pass does not wait for ever, reports
// it, and goes on to the next ticked entry.
TEST_F(RegistrationWindowTest, ACommandWhoseChildStopsItselfIsEndedAndThePassGoesOn)
{
    const fs::path script = root / "child-stops.sh";
    test_support::WriteBytes(script, "#!/bin/sh\nsh -c 'kill -STOP $$' &\nwait\n");
    fs::permissions(script, fs::perms::owner_all);
    const fs::path log = root / "log.txt";
    const fs::path next = root / "next.sh";
    test_support::WriteBytes(next, "#!/bin/sh\necho ran >> '" + log.string() + "'\nexit 3\n");
    fs::permissions(next, fs::perms::owner_all);
    settings.Write(kCommandsKey, "GLXCTL.OCX", script.string());
    settings.Write(kCommandsKey, "WHMOUSE.OCX", next.string());
    Open(root);
    const auto started = std::chrono::steady_clock::now();
    sim::click(window->InstallButton().window(), {10, 10});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("GLXCTL.OCX: başlattığı bir süreç durdu, sonlandırıldı / a process it started stopped, ended"),
              std::string::npos)
        << messages[0];
    EXPECT_NE(messages[0].find("WHMOUSE.OCX: çıkış kodu / exit code 3"), std::string::npos) << messages[0];
    EXPECT_EQ(test_support::ReadBytes(log), "ran\n");
}

// A command that leaves a process running in its group and ends with 0: the pass ends that process, and the
// report names it beside the exit code instead of saying "exit code 0" alone.
TEST_F(RegistrationWindowTest, WhatACommandLeavesRunningIsEndedAndNamedInTheReport)
{
    const fs::path pid = root / "left.pid";
    const fs::path script = root / "leaves-one.sh";
    test_support::WriteBytes(script, "#!/bin/sh\nsleep 1000 &\necho $! > '" + pid.string() + "'\nexit 0\n");
    fs::permissions(script, fs::perms::owner_all);
    settings.Write(kCommandsKey, "GLXCTL.OCX", script.string());
    Open(root);
    sim::click(window->InstallButton().window(), {10, 10});
    const pid_t left = static_cast<pid_t>(std::stol(test_support::ReadBytes(pid)));
    ASSERT_GT(left, 0);
    const bool gone = test_support::WaitUntilProcessGone(left, std::chrono::seconds(2));
    if (!gone) ::kill(left, SIGKILL);
    EXPECT_TRUE(gone) << "the process the command left runs on";
    ASSERT_EQ(messages.size(), 1u);
    // Named by its program (a shell until it has started sleep) and its number.
    const std::string said = "GLXCTL.OCX: çıkış kodu / exit code 0; bıraktığı süreçler sonlandırıldı / processes it "
                             "left running were ended: ";
    const std::size_t at = messages[0].find(said);
    ASSERT_NE(at, std::string::npos) << messages[0];
    const std::size_t lineEnd = messages[0].find('\n', at);
    EXPECT_TRUE(messages[0].substr(at, lineEnd - at).ends_with(" (" + std::to_string(left) + ")")) << messages[0];
}

// 2850 × 5205 twips are 190 × 347 pixels at 15 twips a pixel; the border is fixed and single.
TEST_F(RegistrationWindowTest, HasAFixedSingleBorder)
{
    Open(root);
    EXPECT_EQ(window->width(), 190);
    EXPECT_EQ(window->height(), 347);
    EXPECT_FALSE(window->userCanResize());
    EXPECT_FALSE(window->hasMinimiseButton());
    EXPECT_FALSE(window->hasMaximiseButton());
}

// A command that does not end keeps the pass waiting with the window live; closing the window then ends the
// program at once (its event loop returns, as the program's own does) and the command with it, and the line
// naming what was ended is heard. So too for a command that has moved itself into the program's own process group
// (where a signal to its own group does not reach it) and ignores SIGTERM.
TEST_F(RegistrationWindowTest, ClosingTheWindowDuringAPassEndsTheProgramAndTheCommand)
{
    struct Case {
        const char* name;
        std::vector<std::string> command;  // its process number goes into the file named last
    };
    const fs::path pidFile = root / "pid.txt";
    const fs::path script = root / "hangs.sh";
    test_support::WriteBytes(script, "#!/bin/sh\necho $$ > \"$1\"\nexec sleep 1000\n");
    fs::permissions(script, fs::perms::owner_all);
    const fs::path joins = root / "joins.py";
    test_support::WriteBytes(joins, "import os, signal, sys, time\n"
                                    "os.setpgid(0, os.getpgid(os.getppid()))\n"
                                    "signal.signal(signal.SIGTERM, signal.SIG_IGN)\n"
                                    "open(sys.argv[1], 'w').write(str(os.getpid()))\n"
                                    "time.sleep(30)\n");
    const std::vector<Case> cases = {
        {"a command in its own group", {script.string()}},
        {"a command that joined the program's group and ignores SIGTERM", {"python3", joins.string()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(pidFile);
        messages.clear();
        // The command's file argument is the entry's file; a wrapper passes it on, with the file for the number.
        const fs::path wrapper = root / "wrapper.sh";
        std::string line = "#!/bin/sh\nexec";
        for (const std::string& part : c.command) line += " '" + part + "'";
        test_support::WriteBytes(wrapper, line + " '" + pidFile.string() + "'\n");
        fs::permissions(wrapper, fs::perms::owner_all);
        settings.Write(kCommandsKey, "GLXCTL.OCX", wrapper.string());
        Open(root);
        bool closedHeard = false;
        std::vector<std::string> endedLines;
        window->Closed = [&] {
            closedHeard = true;
            platform::quitApplication(0);
        };
        window->EndedOnClose = [&](const std::string& said) { endedLines.push_back(said); };
        const auto commandPid = [&]() -> pid_t {
            return fs::exists(pidFile) ? static_cast<pid_t>(std::atoi(test_support::ReadBytes(pidFile).c_str())) : 0;
        };
        // Should the pass not end, the command is ended after a while, so that the test fails instead of hanging.
        std::atomic<bool> done = false;
        std::thread watchdog([&] {
            for (int i = 0; i < 1000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!done && commandPid() > 0) ::kill(commandPid(), SIGKILL);
        });

        std::chrono::steady_clock::time_point closedAt;
        const auto opened = std::chrono::steady_clock::now();
        platform::Timer closer(20);
        closer.onTick = [&] {
            if (commandPid() <= 0) {
                // A command that never came to write its number: the test fails instead of waiting for ever.
                if (std::chrono::steady_clock::now() - opened > std::chrono::seconds(60)) {
                    ADD_FAILURE() << "the command did not start";
                    closer.setEnabled(false);
                    platform::quitApplication(0);
                }
                return;
            }
            closer.setEnabled(false);
            // Still waiting, with the window live: the select buttons work during the wait.
            sim::click(window->SelectButton(1).window(), {10, 10});
            EXPECT_EQ(Ticks(), std::vector<bool>(kEntryCount, false));
            closedAt = std::chrono::steady_clock::now();
            sim::closeFromWindowManager(*window);
        };
        RunPassWhile(closer);
        const auto ended = std::chrono::steady_clock::now();
        done = true;
        watchdog.join();

        EXPECT_TRUE(closedHeard);
        EXPECT_LT(ended - closedAt, std::chrono::seconds(1)) << "the program ends within a second of the close";
        ASSERT_GT(commandPid(), 0);
        EXPECT_TRUE(test_support::WaitUntilProcessGone(commandPid(), std::chrono::milliseconds(0)));
        EXPECT_TRUE(messages.empty()) << "a closed window reports nothing";
        ASSERT_EQ(endedLines.size(), 1u);
        const std::string opening = "GLXCTL.OCX: pencere kapatıldı, sonlandırıldı / the window was closed, ended: ";
        EXPECT_TRUE(endedLines[0].starts_with(opening)) << endedLines[0];
        EXPECT_NE(endedLines[0].find(" (" + std::to_string(commandPid()) + ")"), std::string::npos) << endedLines[0];
        window.reset();
    }
}

// A shell script that runs the command given (its file argument, the entry's file, left aside).
std::string ScriptRunning(const std::vector<std::string>& command)
{
    std::string line = "#!/bin/sh\nexec";
    for (const std::string& part : command) {
        std::string quoted;
        for (const char c : part) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += " '" + quoted + "'";
    }
    return line + "\n";
}

// Closed during a command that ignores SIGTERM and keeps starting processes into groups of their own, or during one
// that has started a daemon (forked twice into a session of its own), the program ends all of it and names on its
// line what it ended, only that: it left one to four such processes running, two of them named as ended, and the
// daemon ran on. A process outside the command still runs.
TEST_F(RegistrationWindowTest, ClosingTheWindowDuringAHardCommandEndsAllOfItAndNamesIt)
{
    struct Case {
        const char* name;
        std::vector<std::string> (*command)(const std::string& mark, const fs::path& pids);
        std::size_t atWork;  // the numbers it has written once it is at work
    };
    const Case cases[] = {
        {"starting a process every 50 ms into a group of its own", test_support::SpawningCommand, 5},
        {"with a daemon", test_support::DaemonCommand, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string mark = std::string("window-close-") + (c.atWork == 2 ? "daemon-" : "spawning-") +
                                 std::to_string(::getpid());
        const fs::path pids = root / (mark + ".pids");
        const fs::path wrapper = root / (mark + ".sh");
        test_support::WriteBytes(wrapper, ScriptRunning(c.command(mark, pids)));
        fs::permissions(wrapper, fs::perms::owner_all);
        settings.Write(kCommandsKey, "GLXCTL.OCX", wrapper.string());
        messages.clear();
        const test_support::Bystander bystander;
        Open(root);
        std::vector<std::string> endedLines;
        window->Closed = [] { platform::quitApplication(0); };
        window->EndedOnClose = [&](const std::string& said) { endedLines.push_back(said); };
        std::chrono::steady_clock::time_point closedAt;
        const auto opened = std::chrono::steady_clock::now();
        platform::Timer closer(20);
        closer.onTick = [&] {
            if (test_support::PidsIn(pids).size() < c.atWork) {
                if (std::chrono::steady_clock::now() - opened > std::chrono::seconds(60)) {
                    ADD_FAILURE() << "the command did not get to work";
                    closer.setEnabled(false);
                    sim::closeFromWindowManager(*window);
                }
                return;
            }
            closer.setEnabled(false);
            closedAt = std::chrono::steady_clock::now();
            sim::closeFromWindowManager(*window);
        };
        RunPassWhile(closer);
        const auto ended = std::chrono::steady_clock::now();

        EXPECT_LT(ended - closedAt, std::chrono::seconds(10)) << "the program ends within moments of the close";
        EXPECT_TRUE(messages.empty()) << "a closed window reports nothing";
        test_support::ExpectEndedAndNamed(mark, pids, test_support::NamedInLine(endedLines.empty() ? "" : endedLines[0]),
                                          bystander);
        ASSERT_EQ(endedLines.size(), 1u);
        const std::string opening = "GLXCTL.OCX: pencere kapatıldı, sonlandırıldı / the window was closed, ended: python3 (" +
                                    std::to_string(test_support::PidsIn(pids).at(0)) + ") ";
        EXPECT_TRUE(endedLines[0].starts_with(opening)) << endedLines[0];
        test_support::EndMarked(mark);
        window.reset();
    }
}

// A first pass's command starts a service and ends: the report says the service runs on. During a second pass the
// service starts a worker, and the window is closed: the second pass's command is ended and named, the service and
// its worker run on and are not named. The worker was ended and named as the second command's.
TEST_F(RegistrationWindowTest, ClosingTheWindowEndsOnlyThePassesCommandNotAnEarlierCommandsService)
{
    const std::string mark = "window-service-" + std::to_string(::getpid());
    const test_support::MarkedProcessesEnder ender({mark, mark + "-earlier"});
    const fs::path servicePids = root / (mark + "-earlier.pids");
    const fs::path trigger = root / (mark + ".trigger");
    const fs::path pids = root / (mark + ".pids");
    const fs::path earlier = root / "earlier.sh";
    test_support::WriteBytes(earlier, ScriptRunning(test_support::ServiceCommand(mark + "-earlier", servicePids, trigger)));
    const fs::path later = root / "later.sh";
    test_support::WriteBytes(later, ScriptRunning(test_support::SpawningCommand(mark, pids)));
    for (const fs::path& script : {earlier, later}) fs::permissions(script, fs::perms::owner_all);

    settings.Write(kCommandsKey, "GLXCTL.OCX", earlier.string());
    Open(root);
    sim::click(window->SelectButton(1).window(), {10, 10});
    window->Box(2).SetValue(true);  // GLXCTL.OCX alone
    sim::click(window->InstallButton().window(), {10, 10});
    ASSERT_GE(test_support::PidsIn(servicePids).size(), 2u);
    const pid_t service = test_support::PidsIn(servicePids)[1];
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "GLXCTL.OCX: çıkış kodu / exit code 0; çalışmayı sürdürüyor / runs on: python3 (" +
                               std::to_string(service) + ")\n");

    settings.Write(kCommandsKey, "GLXCTL.OCX", later.string());
    std::vector<std::string> endedLines;
    window->Closed = [] { platform::quitApplication(0); };
    window->EndedOnClose = [&](const std::string& said) { endedLines.push_back(said); };
    const auto opened = std::chrono::steady_clock::now();
    bool triggered = false;
    platform::Timer closer(20);
    closer.onTick = [&] {
        const bool tooLong = std::chrono::steady_clock::now() - opened > std::chrono::seconds(60);
        if (test_support::PidsIn(pids).empty() && !tooLong) return;
        if (!triggered) {
            test_support::WriteBytes(trigger, "");  // the service starts its worker now, during the pass
            triggered = true;
            return;
        }
        if (test_support::PidsIn(servicePids).size() < 3 && !tooLong) return;
        closer.setEnabled(false);
        sim::closeFromWindowManager(*window);
    };
    RunPassWhile(closer);

    ASSERT_EQ(test_support::PidsIn(servicePids).size(), 3u) << "the service started no worker";
    const pid_t worker = test_support::PidsIn(servicePids)[2];
    EXPECT_TRUE(test_support::Runs(service)) << "the earlier command's service was ended";
    EXPECT_TRUE(test_support::Runs(worker)) << "the service's worker was ended";
    ASSERT_EQ(endedLines.size(), 1u);
    const std::set<pid_t> named = test_support::NamedPids(test_support::NamedInLine(endedLines[0]));
    EXPECT_FALSE(named.count(worker)) << endedLines[0];
    EXPECT_FALSE(named.count(service)) << endedLines[0];
    EXPECT_TRUE(named.count(test_support::PidsIn(pids).at(0))) << endedLines[0];
    EXPECT_EQ(test_support::MarkedProcesses(mark), std::vector<pid_t>{}) << "the second pass's command runs on";
    window.reset();
}

// A pass whose first command starts a service (in a session of its own) and ends with 3, closed during its second
// command: the lines heard name the first step's exit code and the service that runs on, then what the close
// ended. The first step's line was lost with the report, and the service ran on unsaid.
TEST_F(RegistrationWindowTest, ClosingTheWindowDuringAPassSaysTheStepsDoneAndWhatRunsOn)
{
    const std::string mark = "window-steps-done-" + std::to_string(::getpid());
    const test_support::MarkedProcessesEnder ender({mark});
    const fs::path servicePid = root / "service.pid";
    const fs::path hangingPid = root / "hanging.pid";
    const fs::path first = root / "starts-a-service.sh";
    test_support::WriteBytes(first, ScriptRunning(test_support::StartsAServiceAndEnds(mark, servicePid, 3)));
    const fs::path second = root / "hangs.sh";
    test_support::WriteBytes(second, "#!/bin/sh\necho $$ > '" + hangingPid.string() + "'\nexec sleep 1000\n");
    for (const fs::path& script : {first, second}) fs::permissions(script, fs::perms::owner_all);
    settings.Write(kCommandsKey, "GLXCTL.OCX", first.string());
    settings.Write(kCommandsKey, "MSCOMCTL.OCX", second.string());
    Open(root);
    std::vector<std::string> lines;
    window->Closed = [] { platform::quitApplication(0); };
    window->EndedOnClose = [&](const std::string& said) { lines.push_back(said); };
    const auto opened = std::chrono::steady_clock::now();
    platform::Timer closer(20);
    closer.onTick = [&] {
        if (!fs::exists(hangingPid) && std::chrono::steady_clock::now() - opened < std::chrono::seconds(60)) return;
        closer.setEnabled(false);
        sim::closeFromWindowManager(*window);
    };
    RunPassWhile(closer);

    ASSERT_TRUE(fs::exists(servicePid) && fs::exists(hangingPid));
    const pid_t service = static_cast<pid_t>(std::stol(test_support::ReadBytes(servicePid)));
    const pid_t hanging = static_cast<pid_t>(std::stol(test_support::ReadBytes(hangingPid)));
    EXPECT_TRUE(test_support::Runs(service)) << "the service is no command's to end";
    EXPECT_TRUE(test_support::WaitUntilProcessGone(hanging, std::chrono::seconds(2)));
    EXPECT_TRUE(messages.empty()) << "a closed window shows no report";
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "GLXCTL.OCX: çıkış kodu / exit code 3; çalışmayı sürdürüyor / runs on: python3 (" +
                            std::to_string(service) + ")");
    EXPECT_TRUE(lines[1].starts_with("MSCOMCTL.OCX: pencere kapatıldı, sonlandırıldı / the window was closed, ended: "))
        << lines[1];
    EXPECT_EQ(test_support::NamedPids(test_support::NamedInLine(lines[1])), std::set<pid_t>{hanging}) << lines[1];
    window.reset();
}

// While a command runs the window stays live without keeping the processor busy.
TEST_F(RegistrationWindowTest, TheWaitForACommandLeavesTheProcessorFree)
{
    const fs::path script = root / "takes a second.sh";
    test_support::WriteBytes(script, "#!/bin/sh\nsleep 1\n");
    fs::permissions(script, fs::perms::owner_all);
    settings.Write(kCommandsKey, "GLXCTL.OCX", script.string());
    Open(root);
    sim::click(window->SelectButton(1).window(), {10, 10});
    window->Box(2).SetValue(true);  // GLXCTL.OCX alone

    const auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    };
    const auto wallStart = std::chrono::steady_clock::now();
    const auto cpuStart = cpu();
    sim::click(window->InstallButton().window(), {10, 10});
    const auto wall = std::chrono::steady_clock::now() - wallStart;
    const auto used = cpu() - cpuStart;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "GLXCTL.OCX: çıkış kodu / exit code 0\n");
    EXPECT_GE(wall, std::chrono::seconds(1));
    // A wait that spins uses the processor the whole second; one that sleeps, a few hundredths.
    EXPECT_LT(used * 4, wall) << "the wait used " << std::chrono::duration<double>(used).count()
                              << " s of the processor in " << std::chrono::duration<double>(wall).count() << " s";
}

// Settings that cannot be read (a byte no text holds) leave the commands unknown: the pass runs nothing and
// says so, naming the file, instead of reporting each entry as built into the programs. The file stays.
TEST_F(RegistrationWindowTest, SettingsThatCannotBeReadAreReportedAndNothingRuns)
{
    const std::string damaged = "[" + std::string(kCommandsKey) + "]\nGLXCTL.OCX=/usr/bin/touch\n" +
                                std::string(16, '\0') + "\n";
    test_support::WriteBytes(root / "registry.ini", damaged);
    EXPECT_FALSE(settings.Load());
    Open(root);
    sim::click(window->InstallButton().window(), {10, 10});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("could not be read"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find((root / "registry.ini").string()), std::string::npos) << messages[0];
    EXPECT_EQ(messages[0].find("built into the programs"), std::string::npos) << messages[0];
    EXPECT_FALSE(fs::exists(root / "GLXCTL.OCX"));
    EXPECT_TRUE(test_support::ReadBytes(root / "registry.ini") == damaged);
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
