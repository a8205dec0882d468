// Calls from later starts to the running copy, on a socket of a test folder of its own. A caller that gave up
// before the copy took its call (the copy was busy or stopped for longer than a start waits), or that says
// something else, is passed over: the copy neither comes forward for it nor ends; the copy wrote its answer to
// the closed socket and died of SIGPIPE, losing the model it held. Callers after it are answered as before.
#include "platform/qt/application.h"
#include "platform/qt/running_copy.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

class RunningCopyCallsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureApplication();
        const char* before = std::getenv("XDG_RUNTIME_DIR");
        runtimeBefore_ = before ? before : "";
        hadRuntime_ = before != nullptr;
        // A runtime folder of the test's own, short as the desktop's is (a socket's path has at most 107 bytes).
        char made[] = "/tmp/kiv-calls-XXXXXX";
        ASSERT_NE(::mkdtemp(made), nullptr);
        runtime_ = made;
        ::setenv("XDG_RUNTIME_DIR", made, 1);
    }
    void TearDown() override
    {
        if (hadRuntime_) ::setenv("XDG_RUNTIME_DIR", runtimeBefore_.c_str(), 1);
        else ::unsetenv("XDG_RUNTIME_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(runtime_, ignored);
    }

    static sockaddr_un Address()
    {
        const std::string path = platform::RunningCopySocketPath(kName);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        EXPECT_LT(path.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.c_str(), std::min(path.size() + 1, sizeof address.sun_path - 1));
        return address;
    }
    // A caller that connects and says nothing; its socket (-1 when it could not connect).
    static int ConnectSilently()
    {
        const sockaddr_un address = Address();
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    // Whether the copy has hung up on the caller `fd` (it reads the end of the stream), as opposed to holding
    // the line open without a word.
    static bool HungUpOn(int fd)
    {
        char c;
        const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    }

    // A caller that connects, sends `said` and hangs up at once, without waiting for the answer.
    void CallAndHangUp(const std::string& said)
    {
        const sockaddr_un address = Address();
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
        if (!said.empty()) {
            ASSERT_EQ(::send(fd, said.data(), said.size(), MSG_NOSIGNAL), static_cast<ssize_t>(said.size()));
        }
        ::close(fd);
    }
    // A later start's call, made from another thread while this one lets the copy's events run: whether the
    // copy answered it.
    bool CallAsALaterStart() { return AnswerToALaterStart().has_value(); }
    // The same call: the copy's answer, if it answered.
    std::optional<platform::RunningCopyAnswer> AnswerToALaterStart()
    {
        std::future<std::optional<platform::RunningCopyAnswer>> answered =
            std::async(std::launch::async, [] { return platform::CallRunningCopyForward(kName); });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (answered.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready &&
               std::chrono::steady_clock::now() < until)
            platform::waitForEvents(20);
        return answered.get();
    }

    static constexpr const char* kName = "KivCallsTest";
    std::filesystem::path runtime_;
    std::string runtimeBefore_;
    bool hadRuntime_ = false;
};

TEST_F(RunningCopyCallsTest, ACallerThatGaveUpOrSaysSomethingElseIsPassedOver)
{
    int forward = 0;
    platform::RunningCopyCalls calls(kName, [&] { ++forward; });
    ASSERT_TRUE(calls.Listening());
    struct Caller {
        const char* what;
        std::string said;
    };
    const Caller callers[] = {
        {"asked and hung up before the answer", "front\n"},
        {"asked for something else", "back\n"},
        {"said half a call", "fro"},
        {"said nothing", ""},
    };
    for (const Caller& c : callers) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(CallAndHangUp(c.said));
        // The copy takes the calls in turn: once the later start is answered, the one before was taken.
        const int before = forward;
        EXPECT_TRUE(CallAsALaterStart()) << "the copy did not answer the start after it";
        EXPECT_EQ(forward, before + 1) << "the copy came forward for a caller that was no longer there";
    }
}

// Many later starts at once while the copy is busy (it takes no call meanwhile): each gives up within its wait
// and says the copy runs. Those past the few the system holds for the copy waited to be let in, with no
// deadline, for as long as the copy was busy: a start that hung with no word.
TEST_F(RunningCopyCallsTest, StartsWhileTheCopyIsBusyEachEndWithinTheirWait)
{
    int forward = 0;
    auto calls = std::make_unique<platform::RunningCopyCalls>(kName, [&] { ++forward; });
    ASSERT_TRUE(calls->Listening());
    constexpr int kStarts = 12;
    constexpr int kWaitMs = 300;
    std::vector<std::future<bool>> starts;
    for (int k = 0; k < kStarts; ++k)
        starts.push_back(std::async(std::launch::async, [] { return platform::AskRunningCopyToComeForward(kName, kWaitMs); }));
    // The copy's events do not run: it is busy. Each start ends well within a generous bound.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int ended = 0;
    for (std::future<bool>& start : starts)
        if (start.wait_until(until) == std::future_status::ready) {
            ++ended;
            EXPECT_FALSE(start.get()) << "a busy copy cannot have answered";
        }
    EXPECT_EQ(ended, kStarts) << kStarts - ended << " starts still wait to be let in";
    // Once the copy ends, any start still waiting is let go.
    calls.reset();
    for (std::future<bool>& start : starts)
        if (start.valid()) start.wait();
    EXPECT_EQ(forward, 0);
}

// The answer names the language the running copy speaks at the moment of the call (the user may have chosen
// another since it started): the later start speaks it, whatever its own settings say.
TEST_F(RunningCopyCallsTest, TheAnswerNamesTheLanguageTheCopySpeaksNow)
{
    bool english = false;
    int forward = 0;
    platform::RunningCopyCalls calls(kName, [&] { ++forward; }, [&] { return english; });
    ASSERT_TRUE(calls.Listening());
    for (const bool now : {false, true, false}) {
        SCOPED_TRACE(now ? "English" : "Turkish");
        english = now;
        const std::optional<platform::RunningCopyAnswer> answer = AnswerToALaterStart();
        ASSERT_TRUE(answer) << "the copy did not answer";
        EXPECT_EQ(answer->english, std::optional<bool>(now));
    }
    EXPECT_EQ(forward, 3);
}

// A copy that was given no language answers in Turkish, the programs' first language.
TEST_F(RunningCopyCallsTest, ACopyGivenNoLanguageAnswersInTurkish)
{
    platform::RunningCopyCalls calls(kName, [] {});
    const std::optional<platform::RunningCopyAnswer> answer = AnswerToALaterStart();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->english, std::optional<bool>(false));
}

// What a later start makes of the answers a copy may give: a copy that names no language ("ok" alone) has
// answered, and the start falls back on its own settings; anything else, an answer cut short or none, is no
// answer (the start then says itself that Kiv1 runs).
TEST_F(RunningCopyCallsTest, ALaterStartReadsTheAnswerItGets)
{
    struct Case {
        const char* what;
        std::string answer;
        bool answered;
        std::optional<bool> english;
    };
    const Case cases[] = {
        {"English", "ok en\n", true, true},
        {"Turkish", "ok tr\n", true, false},
        {"no language named", "ok\n", true, std::nullopt},
        {"in two pieces", "ok e|n\n", true, true},
        {"a language it does not know", "ok fr\n", false, std::nullopt},
        {"cut short", "ok en", false, std::nullopt},
        {"something else", "no\n", false, std::nullopt},
        {"nothing", "", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A stand-in copy that answers `c.answer` (its pieces parted by '|') and hangs up.
        const sockaddr_un address = Address();
        ::unlink(address.sun_path);
        const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(listening, 0);
        ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
        ASSERT_EQ(::listen(listening, 1), 0);
        std::thread copy([&] {
            const int call = ::accept(listening, nullptr, nullptr);
            if (call < 0) return;
            char heard[6];
            std::size_t got = 0;
            while (got < sizeof heard) {
                const ssize_t n = ::read(call, heard + got, sizeof heard - got);
                if (n <= 0) break;
                got += static_cast<std::size_t>(n);
            }
            std::string rest = c.answer;
            for (std::size_t bar; (bar = rest.find('|')) != std::string::npos; rest.erase(0, bar + 1)) {
                ::send(call, rest.data(), bar, MSG_NOSIGNAL);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            ::send(call, rest.data(), rest.size(), MSG_NOSIGNAL);
            ::close(call);
        });
        const std::optional<platform::RunningCopyAnswer> answer = platform::CallRunningCopyForward(kName, 20000);
        copy.join();
        ::close(listening);
        ::unlink(address.sun_path);
        EXPECT_EQ(answer.has_value(), c.answered);
        if (answer) {
            EXPECT_EQ(answer->english, c.english);
        }
    }
}

// Twelve callers that connect and say nothing, held open: the copy's windows run on meanwhile (a timer of the
// window thread keeps ticking while none of them has been let go) and a later start is answered at once, with
// all twelve still waiting. Each such caller held the window thread for half a second in turn: twelve made the
// copy deaf for six seconds, and a later start gave up. A silent caller is let go once its time is up.
TEST_F(RunningCopyCallsTest, SilentCallersHoldNeitherTheWindowsNorALaterStart)
{
    int forward = 0;
    // Silent callers are heard for a minute here: long enough that none is let go while the test looks, on
    // any machine.
    auto calls = std::make_unique<platform::RunningCopyCalls>(kName, [&] { ++forward; }, nullptr, 60000);
    ASSERT_TRUE(calls->Listening());
    constexpr int kSilent = 12;
    // Connected from another thread: the system holds only a few callers the copy has not let in.
    std::future<std::vector<int>> connecting = std::async(std::launch::async, [] {
        std::vector<int> fds;
        for (int k = 0; k < kSilent; ++k) fds.push_back(ConnectSilently());
        return fds;
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (connecting.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < until)
        platform::waitForEvents(20);
    ASSERT_EQ(connecting.wait_for(std::chrono::milliseconds(0)), std::future_status::ready) << "the silent callers were not let in";
    const std::vector<int> silent = connecting.get();
    for (const int fd : silent) ASSERT_GE(fd, 0) << "a silent caller could not connect";

    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    const auto tickUntil = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ticks < 10 && std::chrono::steady_clock::now() < tickUntil) platform::waitForEvents(20);
    EXPECT_GE(ticks, 10) << "the window thread's timer stopped";
    EXPECT_TRUE(CallAsALaterStart()) << "a later start was not answered";
    EXPECT_EQ(forward, 1);
    for (const int fd : silent) EXPECT_FALSE(HungUpOn(fd)) << "a silent caller was let go before its time";
    timer.stop();
    for (const int fd : silent) ::close(fd);
}

// A caller that says nothing is let go once its time is up; one that said half its call, too.
TEST_F(RunningCopyCallsTest, ASilentCallerIsLetGoWhenItsTimeIsUp)
{
    int forward = 0;
    platform::RunningCopyCalls calls(kName, [&] { ++forward; }, nullptr, 200);
    for (const std::string said : {"", "fro"}) {
        SCOPED_TRACE("said \"" + said + "\"");
        const int fd = ConnectSilently();
        ASSERT_GE(fd, 0);
        if (!said.empty()) {
            ASSERT_EQ(::send(fd, said.data(), said.size(), MSG_NOSIGNAL), static_cast<ssize_t>(said.size()));
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool hungUp = false;
        while (!(hungUp = HungUpOn(fd)) && std::chrono::steady_clock::now() < until) platform::waitForEvents(20);
        EXPECT_TRUE(hungUp) << "the copy holds the silent caller on";
        ::close(fd);
    }
    EXPECT_EQ(forward, 0);
    EXPECT_TRUE(CallAsALaterStart());
}

// Writes to a pipe whose reader has gone fail with EPIPE rather than end the program; a program started from it
// afterwards has the usual SIGPIPE again (it ends when its reader goes, as `yes | head` relies on).
TEST(BrokenPipesTest, AWriteToAGoneReaderFailsAndLaterProgramsKeepTheirSigpipe)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::passOverBrokenPipes();
        int ends[2];
        if (::pipe(ends) != 0) ::_exit(10);
        ::close(ends[0]);
        const ssize_t written = ::write(ends[1], "x", 1);
        if (written != -1 || errno != EPIPE) ::_exit(11);
        // A program started now: it sends itself SIGPIPE, which ends it unless the signal is ignored.
        const pid_t shell = ::fork();
        if (shell == 0) {
            ::execl("/bin/sh", "sh", "-c", "kill -s PIPE $$; exit 0", static_cast<char*>(nullptr));
            ::_exit(12);
        }
        int status = 0;
        ::waitpid(shell, &status, 0);
        ::_exit(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE ? 0 : 13);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the process ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_NE(WEXITSTATUS(status), 11) << "the write did not fail with EPIPE";
    EXPECT_NE(WEXITSTATUS(status), 13) << "the program started afterwards ignored SIGPIPE";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
