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

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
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

    // A caller that connects, sends `said` and hangs up at once, without waiting for the answer.
    void CallAndHangUp(const std::string& said)
    {
        const std::string path = platform::RunningCopySocketPath(kName);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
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
    bool CallAsALaterStart()
    {
        std::future<bool> answered = std::async(std::launch::async, [] { return platform::AskRunningCopyToComeForward(kName); });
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
