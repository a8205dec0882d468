#include "platform/textfile/single_instance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/scratch_files.h"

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
    Saved saved_[2] = {{"XDG_RUNTIME_DIR"}, {"TMPDIR"}};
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
