#include "platform/textfile/single_instance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/scratch_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::textfile::SingleInstanceLock;

// The lock file lies in the runtime folder the test gives, so that no running program is disturbed.
// The temporary folder ($TMPDIR) is a scratch folder of the test too.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (Saved& v : saved_)
            if (const char* old = std::getenv(v.name)) v.value = old, v.had = true;
        scratch_ = test_support::ScratchFolderOfThisTest("single_instance");
        std::filesystem::create_directories(scratch_ / "run");
        std::filesystem::create_directories(scratch_ / "tmp");
        ::setenv("XDG_RUNTIME_DIR", (scratch_ / "run").c_str(), 1);
        ::setenv("TMPDIR", (scratch_ / "tmp").c_str(), 1);
    }
    void TearDown() override
    {
        for (const Saved& v : saved_)
            if (v.had)
                ::setenv(v.name, v.value.c_str(), 1);
            else
                ::unsetenv(v.name);
    }

    std::filesystem::path scratch_;

private:
    struct Saved {
        const char* name;
        std::string value;
        bool had = false;
    };
    Saved saved_[2] = {{"XDG_RUNTIME_DIR", {}, false}, {"TMPDIR", {}, false}};
};

TEST_F(SingleInstanceTest, SecondCopyIsRefusedUntilTheFirstEnds)
{
    auto first = std::make_unique<SingleInstanceLock>("Kiv1");
    EXPECT_TRUE(first->Acquired());
    {
        SingleInstanceLock second("Kiv1");
        EXPECT_FALSE(second.Acquired());
        EXPECT_TRUE(second.AnotherCopyRuns());
    }
    // Another program's lock is its own.
    SingleInstanceLock other("Glyphin");
    EXPECT_TRUE(other.Acquired());

    first.reset();
    SingleInstanceLock third("Kiv1");
    EXPECT_TRUE(third.Acquired());
    EXPECT_FALSE(third.AnotherCopyRuns());
}

TEST_F(SingleInstanceTest, AMissingRuntimeFolderLocksInTheTemporaryFolder)
{
    ::setenv("XDG_RUNTIME_DIR", (scratch_ / "gone").c_str(), 1);
    SingleInstanceLock first("Kiv1");
    EXPECT_TRUE(first.Acquired());
    EXPECT_FALSE(first.AnotherCopyRuns());
    EXPECT_FALSE(std::filesystem::is_empty(scratch_ / "tmp"));
    SingleInstanceLock second("Kiv1");
    EXPECT_FALSE(second.Acquired());
    EXPECT_TRUE(second.AnotherCopyRuns()) << "the lock in the temporary folder still keeps one copy";
}

// Wherever the first copy put its lock, a later copy finds it: the runtime folder may be made (by the
// toolkit, at the first copy's start) or lost between the two starts.
TEST_F(SingleInstanceTest, ACopyFindsTheLockOfAnotherWhereverThatOnePutIt)
{
    struct Case {
        const char* name;
        bool runtimeAtFirst;
        bool runtimeAtSecond;
    };
    const Case cases[] = {
        {"the runtime folder made after the first copy started", false, true},
        {"the runtime folder there for both", true, true},
        {"the runtime folder gone after the first copy started", true, false},
        {"the runtime folder missing for both", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(scratch_ / "run");
        if (c.runtimeAtFirst) std::filesystem::create_directories(scratch_ / "run");
        auto first = std::make_unique<SingleInstanceLock>("Glyphin");
        ASSERT_TRUE(first->Acquired());
        if (c.runtimeAtSecond)
            std::filesystem::create_directories(scratch_ / "run");
        else
            std::filesystem::remove_all(scratch_ / "run");
        {
            SingleInstanceLock second("Glyphin");
            EXPECT_FALSE(second.Acquired());
            EXPECT_TRUE(second.AnotherCopyRuns());
        }
        // Once the first copy ends, the next one runs.
        first.reset();
        SingleInstanceLock third("Glyphin");
        EXPECT_TRUE(third.Acquired());
        EXPECT_FALSE(third.AnotherCopyRuns());
    }
}

// A lock file that someone else could hold open is no lock of this user's copies: a link planted where the
// lock would go is not followed, and the other folder's lock still keeps one copy.
TEST_F(SingleInstanceTest, ALinkWhereTheLockFileGoesIsPassedOver)
{
    const std::string name = "Kiv1-" + std::to_string(getuid()) + ".lock";
    test_support::WriteBytes(scratch_ / "elsewhere", "");
    std::filesystem::create_symlink(scratch_ / "elsewhere", scratch_ / "run" / name);
    auto first = std::make_unique<SingleInstanceLock>("Kiv1");
    EXPECT_TRUE(first->Acquired());
    EXPECT_TRUE(std::filesystem::is_symlink(scratch_ / "run" / name));
    SingleInstanceLock second("Kiv1");
    EXPECT_TRUE(second.AnotherCopyRuns()) << "the lock in the temporary folder keeps one copy";
    // The planted link's target does not block a copy either once the first ends.
    first.reset();
    SingleInstanceLock third("Kiv1");
    EXPECT_TRUE(third.Acquired());
}

// Another user's file under the lock's name, held open and locked by that user, is not a copy of ours.
TEST_F(SingleInstanceTest, ALockFileOfAnotherUserIsNoCopyOfOurs)
{
    if (::geteuid() != 0) GTEST_SKIP() << "making a file of another user needs root";
    const std::filesystem::path planted = scratch_ / "tmp" / ("Kiv1-" + std::to_string(getuid()) + ".lock");
    test_support::WriteBytes(planted, "");
    ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
    ::chmod(planted.c_str(), 0666);
    const int othersHold = ::open(planted.c_str(), O_RDWR);
    ASSERT_GE(othersHold, 0);
    ASSERT_EQ(::flock(othersHold, LOCK_EX | LOCK_NB), 0);
    {
        SingleInstanceLock mine("Kiv1");
        EXPECT_TRUE(mine.Acquired()) << "the lock in the runtime folder is taken";
        EXPECT_FALSE(mine.AnotherCopyRuns());
    }
    ::close(othersHold);
}

TEST_F(SingleInstanceTest, NoFolderForALockIsNoOtherCopy)
{
    ::setenv("XDG_RUNTIME_DIR", (scratch_ / "gone").c_str(), 1);
    ::setenv("TMPDIR", (scratch_ / "gone too").c_str(), 1);
    SingleInstanceLock first("Kiv1");
    SingleInstanceLock second("Kiv1");
    for (const SingleInstanceLock* lock : {&first, &second}) {
        EXPECT_FALSE(lock->Acquired());
        EXPECT_FALSE(lock->AnotherCopyRuns()) << "both copies run";
    }
}

}  // namespace
